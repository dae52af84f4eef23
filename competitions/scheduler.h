#pragma once
// The fight scheduler's run and what it shows: every pairing of a schedule fought its Repeats
// times undisplayed, each repetition from the same prepared fighters; the per-pairing summary
// (MatchupSummary), the Summary page, the Details lines, the chart figures and the CSV exports.
//
// The repetitions of a pairing are shared out over threads, yet the run's figures, its Details
// lines and their order depend only on the schedule, the store and the run's seed: repetition i
// of pairing p is fought with ScheduledBoutSeed(seed, p, i) whichever thread fights it, and the
// results are tallied in repetition order.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/bout_context.h"
#include "engine/engine_options.h"
#include "engine/schedule_statistics.h"
#include "outside/scheduled_bouts.h"

namespace korvell {

class Database;

// A schedule that cannot be run as it stands (a fighter no longer stored, a bout of an
// impossible length); the message names the pairing and what is wrong.
class ScheduleError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One pairing's tally: the schedule statistics (names, bouts, wins, rounds in wins, rounds in
// all bouts, wins by each result code, draws) and how many bouts ended in each round.
struct MatchupSummary : ScheduleStatistics {
    std::array<Long, kMaxRounds + 1> EndedInRound{};  // [round 1..15]
};

// Counts one bout of the pairing (the names are set when the pairing is prepared).
void AddToMatchupSummary(MatchupSummary& summary, const BoutOutcome& outcome);

// One fought bout as the Details page and the Details export show it.
struct ScheduledBoutResult {
    int Pairing = 0;      // 1..pairings
    Long Repetition = 0;  // 1..Repeats
    Integer Winner = 0;   // 0 draw, 1 or 2
    Integer Result = 0;   // result code 1..14
    Integer Round = 0;    // the round the bout ended in
    Integer ScheduledRounds = 0;
    std::string SummaryLine;  // BoutSummaryLine
};

struct ScheduleRunOptions {
    std::uint64_t Seed = 0;
    // Threads to fight on; 0 means one per core. The figures never depend on it.
    int Jobs = 0;
    // Called on the thread that called RunScheduledBouts, never from two places at once, with
    // the bouts fought so far and the bouts the schedule holds; the figures never go down. A
    // screen may pump its events here to stay responsive.
    std::function<void(Long done, Long scheduled)> Progress;
    // When set and raised, no further bout is started; the run returns what was fought (the
    // pairings begun, the last of them counting its repetitions 1..n fought so far), writes
    // back those bouts when the schedule asks for it, and says it was cancelled.
    const std::atomic<bool>* Cancel = nullptr;
    EngineOptions Options;
    CommentaryTextSource Texts;
    std::vector<CTitle> Titles;
    // When set, Commentary.txt is written there once, after the run, with the last bout's
    // commentary.
    std::string ProgramFolder;
};

struct ScheduleRunResult {
    std::uint64_t Seed = 0;
    std::vector<MatchupSummary> Summaries;   // [pairing 1..n at 0..n-1]
    std::vector<ScheduledBoutResult> Bouts;  // in pairing, then repetition order
    std::vector<std::string> Warnings;       // message boxes of impossible states, in order
    bool Cancelled = false;
};

// The seed of repetition i (1-based) of pairing p (1-based) in a run with `seed`; the
// preparation of pairing p draws from repetition 0's.
std::uint64_t ScheduledBoutSeed(std::uint64_t seed, int pairing, Long repetition);

// Throws ScheduleError naming the first pairing that cannot be fought: a fighter not in the
// store, both corners the same fighter, a bout of other than 3 to 15 rounds, a title at stake
// that is not stored.
void CheckSchedule(Database& db, const NScheduledBouts& schedule);

// Fights the schedule in pairing order (after CheckSchedule, so a refused schedule fights
// nothing and writes nothing). Each pairing's fighters are read from the store and prepared
// once (a fighter of an earlier pairing with his career as that pairing left it); with the
// schedule's UpdateStats every bout's career figures and history lines are added to both stored
// fighters in bout order at the end of the run, in one transaction that reads the records again,
// after Commentary.txt is written. Without it the store is not touched.
ScheduleRunResult RunScheduledBouts(Database& db, const NScheduledBouts& schedule,
                                    const ScheduleRunOptions& options);

// --- The Summary page ---------------------------------------------------------------------
// Which block a line of the Summary page belongs to; each block has its own tab stops and
// colour on the screen.
enum class SummaryLineKind {
    Heading,          // number, pairing, won-lost-drawn, bouts
    WinShare,         // "Last won 60% of the matches."
    AverageForWins,   // "Average rounds for wins:"
    Decisions,        // "Decisions:"
    DecisionDetail,   // "Unanimous Decisions:" ...
    Stoppages,        // "Stoppages:"
    StoppageDetail,   // "Knockouts:", "Technical Knockouts:"
    TechnicalDetail,  // "Referee's Decision:" ... "Due to 3 Knockdowns:"
    Draws,            // "There were no draws."
    AverageRounds,    // "Average number of rounds: "
    Blank,
};

struct SummaryLine {
    SummaryLineKind Kind;
    std::string Text;  // with its leading tabs, without a line break
};

// Pairing p's block of the Summary page, line by line.
std::vector<SummaryLine> SummaryPageLines(int pairingNumber, const MatchupSummary& summary);
// Every pairing's block, one line each ending in "\n": the Summary page as text.
std::string SummaryPageText(const std::vector<MatchupSummary>& summaries);

// --- The Details page ---------------------------------------------------------------------
// The results-text headings, then one row per bout: its repetition number and summary line.
std::string DetailsPageText(const std::vector<ScheduledBoutResult>& bouts);

// --- The chart ----------------------------------------------------------------------------
// How a pairing's bouts ended, for its chart: each fighter's wins by decision (codes 1..3),
// knockout (7) and technical knockout (8..13), the draws, and the bouts that ended in each round
// 1..scheduled rounds.
struct PairingChart {
    std::string Pairing;
    std::array<std::string, 3> LastName;  // [fighter 1..2]
    std::array<Long, 3> Decisions{};
    std::array<Long, 3> Knockouts{};
    std::array<Long, 3> TechnicalKnockouts{};
    Long Draws = 0;
    std::vector<Long> EndedInRound;  // [round - 1]
};
PairingChart ChartOf(const MatchupSummary& summary);

// --- Exports ------------------------------------------------------------------------------
// CSV as spreadsheets read it: a header row, fields separated by commas, a field holding a
// comma, a quote or a line break wrapped in quotes with its quotes doubled, CR LF after every
// row.
std::string CsvField(const std::string& text);
// One row per pairing, one column per figure of the Summary page.
std::string SummaryCsv(const std::vector<MatchupSummary>& summaries);
// One row per bout: pairing number and name, repetition, winner, result code and text, round,
// scheduled rounds.
std::string DetailsCsv(const std::vector<MatchupSummary>& summaries,
                       const std::vector<ScheduledBoutResult>& bouts);
// Writes a CSV text as UTF-8 with a byte-order mark (so a spreadsheet opens it as UTF-8),
// beside its place and renamed into it. Throws FileError.
void WriteCsvFile(const std::string& path, const std::string& csv);

}  // namespace korvell
