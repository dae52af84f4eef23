/*
 * Runs a fight schedule and turns its results into pages, a chart and CSV text. RunScheduledBouts
 * first checks the whole schedule. Then, pairing by pairing, it prepares both fighters once,
 * carries over career changes from earlier pairings, and has FightRepetitions share the
 * repetitions over threads, each repetition with its own derived seed. Results land in fixed slots
 * and are tallied in repetition order into a MatchupSummary and Details records. Career changes
 * from all pairings are written in one step at the end, after Commentary.txt. The remaining
 * functions read only MatchupSummary and ScheduledBoutResult values, so they can run on stored
 * results.
 */
#include "competitions/scheduler.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "competitions/card_bouts.h"
#include "engine/bout_runner.h"
#include "engine/career.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "outside/files.h"
#include "outside/formats.h"
#include "outside/lookup_tables.h"
#include "outside/random_source.h"

namespace korvell {
namespace {

// The result codes that count as each kind of win, in the order the Summary page lists them.
constexpr std::array<int, 3> kDecisionCodes{1, 2, 3};
// Code 7 (knockout) is kept apart from these codes. A stoppage is a knockout or any of these
// technical results.
constexpr std::array<int, 6> kTechnicalCodes{8, 9, 10, 11, 12, 13};

// Codes without a label give an empty string. Here it is only called with 1 to 3, 7 and 8 to 13.
const char* KindLabel(int code) {
    switch (code) {
        case 1:
            return "Unanimous Decisions:";
        case 2:
            return "Split Decisions:";
        case 3:
            return "Majority Decisions:";
        case 7:
            return "Knockouts:";
        case 8:
            return "Referee's Decision:";
        case 9:
            return "Due to Swelling:";
        case 10:
            return "Due to Cuts:";
        case 11:
            return "Due to Injury:";
        case 12:
            return "Due to Disqualification:";
        case 13:
            return "Due to 3 Knockdowns:";
        default:
            return "";
    }
}

// Indexes WinsBy first by fighter (1 or 2), then by result code.
Long WinsOf(const MatchupSummary& s, int k, int code) {
    return s.WinsBy[static_cast<std::size_t>(k)][static_cast<std::size_t>(code)];
}

Long DecisionWins(const MatchupSummary& s, int k) {
    Long sum = 0;
    for (const int code : kDecisionCodes) sum += WinsOf(s, k, code);
    return sum;
}

Long TechnicalWins(const MatchupSummary& s, int k) {
    Long sum = 0;
    for (const int code : kTechnicalCodes) sum += WinsOf(s, k, code);
    return sum;
}

// A share of the bouts as "0%"; no bouts show 0%.
std::string WinShare(Long wins, Long bouts) {
    // With no bouts the share is formatted from 0.0 instead of dividing by zero.
    return FormatNumber(bouts > 0 ? static_cast<double>(wins) / static_cast<double>(bouts) : 0.0,
                        kFormatPercent);
}

// An average as "0.0#"; nothing to divide by shows 0.
std::string Average(Long sum, Long count) {
    if (count <= 0) return "0";
    return FormatNumber(static_cast<double>(sum) / static_cast<double>(count), kFormatAverage);
}

// A pairing's two bout fighters, read from the store and prepared once for all its
// repetitions.
struct PreparedPairing {
    // The fighters after Prepare; every repetition copies these as its starting state.
    CCombatant Fighter1;
    CCombatant Fighter2;
    CBout Bout;
};

// Preparation draws from the seed of repetition 0 of the pairing, so it is the same on every run
// with the same run seed.
PreparedPairing PreparePairing(Database& db, const CMatchup& m, std::uint64_t seed) {
    NFighters fighters(db);
    NCornermen cornermen(db);
    PreparedPairing prepared;
    for (int k = 1; k <= 2; ++k) {
        CCombatant& f = k == 1 ? prepared.Fighter1 : prepared.Fighter2;
        f.Fighter = fighters.Find(m.FighterId[k]).value();  // CheckSchedule found him
        f.Trainer = cornermen.Item(m.TrainerId[k]);
        f.CutMan = cornermen.Item(m.CutManId[k]);
        f.CareerStage = m.CareerStage[k];
        f.Condition = m.Condition[k];
        f.TrainingFocus = m.TrainingFocus[k];
        // The pairing's style replaces the one stored with the fighter.
        f.Fighter.Style = m.Style[k];
    }
    prepared.Bout = m.Bout;
    prepared.Bout.BoutKind = static_cast<Integer>(BoutKindCode::Scheduler);
    // Marks the bout as a scheduler bout fought without display.
    prepared.Bout.NoDisplay = true;
    SeededRandom preparation(seed);
    // Fighter 1 prepares against a copy of fighter 2 taken before either is prepared; fighter 2
    // then prepares against the already prepared fighter 1. Both draw from one random source in
    // this order, so swapping the two calls changes what each one draws.
    const CCombatant opponent1 = prepared.Fighter2;
    prepared.Fighter1.Prepare(opponent1, prepared.Bout, true, preparation);
    prepared.Fighter2.Prepare(prepared.Fighter1, prepared.Bout, true, preparation);
    return prepared;
}

void NameSummary(MatchupSummary& s, const PreparedPairing& p) {
    // Slot 0 is empty so fighters are indexed 1 and 2, like the summary's arrays.
    const std::array<const CFighter*, 3> f = {nullptr, &p.Fighter1.Fighter, &p.Fighter2.Fighter};
    s.Pairing = f[1]->LastName + " vs " + f[2]->LastName;
    for (std::size_t k = 1; k <= 2; ++k) {
        s.DisplayName[k] = f[k]->DisplayName(0);
        s.FirstName[k] = f[k]->FirstName;
        s.LastName[k] = f[k]->LastName;
    }
    s.ScheduledRounds = p.Bout.ScheduledRounds;
}

// What the run keeps of one repetition until the pairing is tallied.
struct Repetition {
    BoutOutcome Outcome;
    std::string SummaryLine;
    std::vector<std::string> Warnings;
    // With UpdateStats: both fighters' records and history lines as the bout left them.
    std::array<CFighter, 3> After;
    std::array<std::vector<CHistoryEntry>, 3> NewHistory;
    TextLog Commentary;  // the pairing's last repetition only
};

// What the pairing's fought repetitions changed in both fighters: every bout's career figures
// added up, the titles as the latest bout left them (a title bout fought again and again from
// the same start hands the belt to its last winner), and every history line in bout order.
void AddPairingChanges(const PreparedPairing& prepared, const std::vector<Repetition>& repetitions,
                       Long fought, std::vector<CareerChange>& changes) {
    // With nothing fought, no change is added for either fighter.
    if (fought == 0) return;
    const std::array<const CCombatant*, 3> before = {nullptr, &prepared.Fighter1,
                                                     &prepared.Fighter2};
    for (std::size_t k = 1; k <= 2; ++k) {
        // Before and After both start as the prepared record. Every repetition began from that
        // same record, so each one's change is measured against Before and added onto the running
        // After. For example, if wins go 10 to 11 in each of three repetitions, After ends at 13.
        CareerChange change{before[k]->Fighter, before[k]->Fighter, {}};
        for (Long i = 0; i < fought; ++i) {
            const Repetition& r = repetitions[static_cast<std::size_t>(i)];
            CFighter counted = change.After;
            AddCareerChange(change.Before, r.After[k], counted);
            // Titles are not summed: each repetition's titles replace the previous ones, so the
            // last fought repetition decides them.
            counted.TitleIds = r.After[k].TitleIds;
            change.After = std::move(counted);
            change.NewHistory.insert(change.NewHistory.end(), r.NewHistory[k].begin(),
                                     r.NewHistory[k].end());
        }
        changes.push_back(std::move(change));
    }
}

// Fights repetitions 1..n of one pairing, shared over `threads` threads of which the calling
// one is the only one to report progress. Returns how many were fought: all of them, or on a
// cancel the first so many.
Long FightRepetitions(const PreparedPairing& prepared, const CMatchup& matchup, int pairing,
                      const ScheduleRunOptions& options, bool keepCareers, int threads,
                      Long doneBefore, Long scheduled, std::vector<Repetition>& repetitions) {
    const Long repeats = matchup.Repeats;
    // next hands out repetition indices; done counts finished repetitions for progress.
    std::atomic<Long> next{0};
    std::atomic<Long> done{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto cancelled = [&] { return options.Cancel && options.Cancel->load(); };

    auto work = [&](bool reports) {
        try {
            // Built once per thread and reused; only the seed and bout number change between
            // repetitions.
            BoutRunInputs inputs;
            inputs.Fighter1 = prepared.Fighter1;
            inputs.Fighter2 = prepared.Fighter2;
            inputs.Bout = prepared.Bout;
            inputs.Options = options.Options;
            inputs.Texts = options.Texts;
            inputs.Titles = options.Titles;
            inputs.BoutCount = repeats;
            while (!cancelled()) {
                // The atomic post-increment gives each index to exactly one thread. A thread that
                // draws an index of repeats or more stops.
                const Long k = next++;
                if (k >= repeats) break;
                // The seed depends only on the run seed, the pairing and the index, never on the
                // thread, so results do not depend on the number of threads.
                inputs.Seed = ScheduledBoutSeed(options.Seed, pairing, k + 1);
                inputs.BoutNumber = k + 1;
                BoutRunResult result = RunUndisplayedBout(inputs);
                // The caller sized the vector to Repeats, so slot k exists and no other thread
                // writes it.
                Repetition& r = repetitions[static_cast<std::size_t>(k)];
                r.Outcome = {result.BoutResult, result.BoutWinner, result.CurrentRound};
                r.SummaryLine = BoutSummaryLine(result.Fighters, prepared.Bout, r.Outcome);
                r.Warnings = std::move(result.Warnings);
                if (keepCareers) {
                    for (int f = 1; f <= 2; ++f) {
                        const CCombatant& before = f == 1 ? prepared.Fighter1 : prepared.Fighter2;
                        CCombatant& after = result.Fighters[f];
                        const auto index = static_cast<std::size_t>(f);
                        r.After[index] = std::move(after.Fighter);
                        // The bout's own history lines are those past the count the prepared
                        // fighter already carried.
                        r.NewHistory[index].assign(
                            after.NewHistory.begin() +
                                static_cast<std::ptrdiff_t>(before.NewHistory.size()),
                            after.NewHistory.end());
                    }
                }
                // Only the last repetition keeps its commentary; the caller relies on this to pick
                // the run's final commentary.
                if (k == repeats - 1) r.Commentary = std::move(result.Commentary);
                ++done;
                // Only the calling thread reports. It passes done as read at that moment, which
                // may include bouts that helper threads just finished.
                if (reports && options.Progress) options.Progress(doneBefore + done, scheduled);
            }
        } catch (...) {
            // The first exception is kept. Setting next to repeats makes every thread stop at its
            // next draw, and the exception is rethrown after all threads are joined.
            const std::lock_guard<std::mutex> lock(failureLock);
            if (!failure) failure = std::current_exception();
            next = repeats;
        }
    };

    // The caller works too, so helpers is one less than the thread count, capped by the repeats.
    // With 8 threads and 3 repeats, 2 helpers start. With 0 repeats the count is -1, no helper
    // starts and the caller's loop ends at once.
    const int helpers = static_cast<int>(std::min<Long>(threads, repeats)) - 1;
    std::vector<std::thread> pool;
    for (int t = 0; t < helpers; ++t) pool.emplace_back(work, false);
    work(true);
    for (auto& thread : pool) thread.join();
    if (failure) std::rethrow_exception(failure);
    // Every repetition handed out was fought to its end, so those fought are 1..n.
    return std::min<Long>(next.load(), repeats);
}

// The columns must match the cells SummaryCsv writes, in the same order: 9 fixed columns, 15 per
// fighter, then the average rounds, 40 in all.
std::string SummaryCsvHeader() {
    std::vector<std::string> columns = {"No.",       "Pairing",          "Fighter A",
                                        "Fighter B", "Scheduled Rounds", "Bouts",
                                        "Wins A",    "Wins B",           "Draws"};
    for (const char* side : {"A", "B"}) {
        const std::string s = std::string(" ") + side;
        for (const char* name :
             {"Win %", "Average Rounds for Wins", "Decisions", "Unanimous Decisions",
              "Split Decisions", "Majority Decisions", "Stoppages", "Knockouts",
              "Technical Knockouts", "Referee's Decision", "Due to Swelling", "Due to Cuts",
              "Due to Injury", "Due to Disqualification", "Due to 3 Knockdowns"}) {
            columns.push_back(name + s);
        }
    }
    columns.push_back("Average Rounds");
    std::string row;
    for (std::size_t c = 0; c < columns.size(); ++c) row += (c ? "," : "") + CsvField(columns[c]);
    return row + "\r\n";
}

}  // namespace

void AddToMatchupSummary(MatchupSummary& summary, const BoutOutcome& outcome) {
    AddOutcome(summary, outcome);
    // Rounds outside 1 to kMaxRounds are still counted by AddOutcome but not in EndedInRound.
    if (outcome.CurrentRound >= 1 && outcome.CurrentRound <= kMaxRounds) {
        ++summary.EndedInRound[static_cast<std::size_t>(outcome.CurrentRound)];
    }
}

// The seed is derived in two steps, first by pairing and then by repetition. Repetition 0 seeds
// preparation, and bouts use 1 to Repeats.
std::uint64_t ScheduledBoutSeed(std::uint64_t seed, int pairing, Long repetition) {
    return SeededRandom::DeriveSeed(
        SeededRandom::DeriveSeed(seed, static_cast<std::uint64_t>(pairing)),
        static_cast<std::uint64_t>(repetition));
}

void CheckSchedule(Database& db, const NScheduledBouts& schedule) {
    NFighters fighters(db);
    for (int p = 1; p <= schedule.Count(); ++p) {
        const CMatchup& m = schedule.Item(p);
        const std::string where = "pairing " + std::to_string(p);
        const int rounds = m.Bout.ScheduledRounds;
        // Checks run pairing by pairing in this order, and the first failure throws, so a schedule
        // with several faults reports only the earliest.
        if (rounds < kMinRounds || rounds > kMaxRounds) {
            throw ScheduleError(where + " (" + m.Description() + ") is scheduled for " +
                                std::to_string(rounds) + " rounds; a bout has " +
                                std::to_string(kMinRounds) + " to " + std::to_string(kMaxRounds));
        }
        if (m.Repeats < 0 || m.Repeats > NScheduledBouts::kMaxRepeats) {
            throw ScheduleError(where + " is repeated " + std::to_string(m.Repeats) +
                                " times; 0 to 1000 are allowed");
        }
        for (int k = 1; k <= 2; ++k) {
            if (!fighters.Find(m.FighterId[k])) {
                throw ScheduleError(where + ": no fighter has the id " +
                                    std::to_string(m.FighterId[k]) + " (" + m.FighterName(k) + ")");
            }
        }
        // A TitleId of 0 means no title is at stake, and the title store is not read.
        if (m.Bout.TitleId != 0 && !NTitles(db).Find(m.Bout.TitleId)) {
            throw ScheduleError(where + ": no title has the id " + std::to_string(m.Bout.TitleId));
        }
        if (m.FighterId[1] == m.FighterId[2]) {
            throw ScheduleError(where + ": both corners hold the same fighter (" +
                                m.FighterName(1) + ")");
        }
    }
}

ScheduleRunResult RunScheduledBouts(Database& db, const NScheduledBouts& schedule,
                                    const ScheduleRunOptions& options) {
    CheckSchedule(db, schedule);
    ScheduleRunResult run;
    run.Seed = options.Seed;
    Long scheduled = 0;
    for (int p = 1; p <= schedule.Count(); ++p) scheduled += schedule.Item(p).Repeats;
    // Jobs of 0 or less means one thread per core. hardware_concurrency may return 0, so at least
    // 1 thread is used.
    const int threads = options.Jobs > 0
                            ? options.Jobs
                            : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const bool update = schedule.UpdateStats();
    std::vector<CareerChange> changes;
    Long done = 0;
    TextLog lastCommentary;
    // Reports 0 of the total before any pairing starts, so a screen can set its range.
    if (options.Progress) options.Progress(0, scheduled);

    const auto cancelled = [&] { return options.Cancel && options.Cancel->load(); };
    // The total in scheduled is the sum of all Repeats, the fixed denominator for every progress
    // report.
    for (int p = 1; p <= schedule.Count() && !run.Cancelled; ++p) {
        if (cancelled()) {
            run.Cancelled = true;
            break;
        }
        const CMatchup& m = schedule.Item(p);
        PreparedPairing prepared = PreparePairing(db, m, ScheduledBoutSeed(options.Seed, p, 0));
        // A fighter of an earlier pairing starts from his career as that pairing left it.
        for (const CareerChange& change : changes) {
            for (CCombatant* f : {&prepared.Fighter1, &prepared.Fighter2}) {
                if (f->Fighter.FighterId == change.After.FighterId) {
                    AddCareerChange(change.Before, change.After, f->Fighter);
                }
            }
        }
        MatchupSummary summary;
        NameSummary(summary, prepared);
        // Sized before the threads start so that their writes never reallocate it.
        std::vector<Repetition> repetitions(static_cast<std::size_t>(m.Repeats));
        const Long fought = FightRepetitions(prepared, m, p, options, update, threads, done,
                                             scheduled, repetitions);
        // Fewer fought than repeats only happens on a cancel, because a failure would already have
        // thrown.
        if (fought < m.Repeats) {
            run.Cancelled = true;
            // A pairing the cancel stopped before its first bout is not shown at all.
            if (fought == 0) break;
        }
        // Tallied in repetition order whichever thread fought each one, so the summaries and
        // Details order are the same for any thread count.
        for (Long i = 0; i < fought; ++i) {
            Repetition& r = repetitions[static_cast<std::size_t>(i)];
            AddToMatchupSummary(summary, r.Outcome);
            run.Bouts.push_back({p, i + 1, r.Outcome.BoutWinner, r.Outcome.BoutResult,
                                 r.Outcome.CurrentRound, prepared.Bout.ScheduledRounds,
                                 std::move(r.SummaryLine)});
            for (std::string& w : r.Warnings) run.Warnings.push_back(std::move(w));
            // Only a pairing's last repetition carries commentary. If a cancel stops a pairing
            // before that repetition, the commentary from an earlier pairing is kept.
            if (!r.Commentary.empty()) lastCommentary = std::move(r.Commentary);
        }
        // Changes are gathered in pairing order; the next pairing's fighters pick them up in the
        // loop above.
        if (update) AddPairingChanges(prepared, repetitions, fought, changes);
        run.Summaries.push_back(std::move(summary));
        done += fought;
        if (options.Progress) options.Progress(done, scheduled);
    }
    // Commentary.txt first: once the records are written nothing may fail, so a run is never
    // reported as failed after its bouts reached the store.
    if (!options.ProgramFolder.empty() && !lastCommentary.empty()) {
        std::string folder = options.ProgramFolder;
        // The folder may be given with or without a trailing slash.
        if (folder.back() != '/') folder += '/';
        WriteFileAtomically(folder + "Commentary.txt", lastCommentary);
    }
    // Empty when UpdateStats is off or nothing was fought, in which case the store is not written.
    if (!changes.empty()) WriteCareerChanges(db, changes);
    return run;
}

std::vector<SummaryLine> SummaryPageLines(int pairingNumber, const MatchupSummary& s) {
    using K = SummaryLineKind;
    std::vector<SummaryLine> lines;
    // The heading shows wins plus draws, while the share lines below divide by Bouts.
    const Long shown = s.Wins[1] + s.Wins[2] + s.Draws;
    lines.push_back({K::Heading, "\t" + std::to_string(pairingNumber) + "\t" + s.Pairing + "\t" +
                                     std::to_string(s.Wins[1]) + "-" + std::to_string(s.Wins[2]) +
                                     "-" + std::to_string(s.Draws) + "\t" + std::to_string(shown)});
    const auto count = [](K kind, int tabs, const char* label, Long n) {
        return SummaryLine{kind, std::string(static_cast<std::size_t>(tabs), '\t') + label + "\t" +
                                     std::to_string(n)};
    };
    for (int k = 1; k <= 2; ++k) {
        const auto index = static_cast<std::size_t>(k);
        lines.push_back({K::WinShare, "\t\t\t" + s.LastName[index] + " won " +
                                          WinShare(s.Wins[index], s.Bouts) + " of the matches."});
        // Nothing to divide by shows 0: no wins means no rounds in wins.
        const bool none = s.WinRounds[index] + s.Wins[index] < 1;
        lines.push_back(
            {K::AverageForWins,
             "\t\t\t\tAverage rounds for wins:\t" +
                 (none ? std::string("0") : Average(s.WinRounds[index], s.Wins[index]))});
        lines.push_back(count(K::Decisions, 4, "Decisions:", DecisionWins(s, k)));
        for (const int code : kDecisionCodes) {
            if (WinsOf(s, k, code) > 0) {
                lines.push_back(count(K::DecisionDetail, 5, KindLabel(code), WinsOf(s, k, code)));
            }
        }
        const Long technical = TechnicalWins(s, k);
        // Stoppages add knockouts (code 7) to the technical total.
        lines.push_back(count(K::Stoppages, 4, "Stoppages:", WinsOf(s, k, 7) + technical));
        if (WinsOf(s, k, 7) > 0) {
            lines.push_back(count(K::StoppageDetail, 5, KindLabel(7), WinsOf(s, k, 7)));
        }
        // Unlike the detail lines around it, the technical knockout line is shown even at 0.
        lines.push_back(count(K::StoppageDetail, 5, "Technical Knockouts:", technical));
        for (const int code : kTechnicalCodes) {
            if (WinsOf(s, k, code) > 0) {
                lines.push_back(count(K::TechnicalDetail, 6, KindLabel(code), WinsOf(s, k, code)));
            }
        }
    }
    std::string draws;
    // Picks the wording by count: 1 is singular, more is plural, 0 is "no draws".
    if (s.Draws == 1) {
        draws = "There was 1 draw.";
    } else if (s.Draws > 1) {
        draws = "There were " + std::to_string(s.Draws) + " draws.";
    } else {
        draws = "There were no draws.";
    }
    lines.push_back({K::Draws, "\t\t\t" + draws});
    lines.push_back(
        {K::AverageRounds, "\t\t\tAverage number of rounds: \t" + Average(s.TotalRounds, s.Bouts)});
    lines.push_back({K::Blank, ""});
    return lines;
}

std::string SummaryPageText(const std::vector<MatchupSummary>& summaries) {
    std::string text;
    for (std::size_t p = 0; p < summaries.size(); ++p) {
        for (const SummaryLine& line : SummaryPageLines(static_cast<int>(p + 1), summaries[p])) {
            text += line.Text + "\n";
        }
    }
    return text;
}

std::string DetailsPageText(const std::vector<ScheduledBoutResult>& bouts) {
    std::string text = FormatResultsHeading();
    text.reserve(text.size() + bouts.size() * 100);
    for (const ScheduledBoutResult& b : bouts)
        text += FormatResultsRow(b.Repetition, b.SummaryLine);
    return text;
}

PairingChart ChartOf(const MatchupSummary& s) {
    PairingChart chart;
    chart.Pairing = s.Pairing;
    chart.LastName = s.LastName;
    for (int k = 1; k <= 2; ++k) {
        const auto index = static_cast<std::size_t>(k);
        chart.Decisions[index] = DecisionWins(s, k);
        chart.Knockouts[index] = WinsOf(s, k, 7);
        chart.TechnicalKnockouts[index] = TechnicalWins(s, k);
    }
    chart.Draws = s.Draws;
    // Rounds are clamped to 0 through kMaxRounds so the copy stays inside EndedInRound. A 10-round
    // bout gives 10 entries, taken from rounds 1 to 10. A value of 0 or less gives an empty list.
    const int rounds = std::clamp<int>(s.ScheduledRounds, 0, kMaxRounds);
    chart.EndedInRound.assign(s.EndedInRound.begin() + 1, s.EndedInRound.begin() + 1 + rounds);
    return chart;
}

std::string CsvField(const std::string& text) {
    // Only text holding a comma, quote, CR or LF is quoted. For example, a"b becomes "a""b", while
    // plain names pass unchanged.
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string SummaryCsv(const std::vector<MatchupSummary>& summaries) {
    std::string csv = SummaryCsvHeader();
    for (std::size_t p = 0; p < summaries.size(); ++p) {
        const MatchupSummary& s = summaries[p];
        std::vector<std::string> cells = {std::to_string(p + 1),
                                          s.Pairing,
                                          s.DisplayName[1],
                                          s.DisplayName[2],
                                          std::to_string(s.ScheduledRounds),
                                          std::to_string(s.Bouts),
                                          std::to_string(s.Wins[1]),
                                          std::to_string(s.Wins[2]),
                                          std::to_string(s.Draws)};
        for (int k = 1; k <= 2; ++k) {
            const auto index = static_cast<std::size_t>(k);
            // The win percentage here is 100 × wins / bouts with the average format, unlike the
            // percent format on the page. 3 wins in 8 bouts gives 37.5.
            cells.push_back(s.Bouts > 0 ? FormatNumber(100.0 * static_cast<double>(s.Wins[index]) /
                                                           static_cast<double>(s.Bouts),
                                                       kFormatAverage)
                                        : "0");
            // Average guards a fighter with no wins by writing 0.
            cells.push_back(Average(s.WinRounds[index], s.Wins[index]));
            cells.push_back(std::to_string(DecisionWins(s, k)));
            for (const int code : kDecisionCodes)
                cells.push_back(std::to_string(WinsOf(s, k, code)));
            cells.push_back(std::to_string(WinsOf(s, k, 7) + TechnicalWins(s, k)));
            cells.push_back(std::to_string(WinsOf(s, k, 7)));
            cells.push_back(std::to_string(TechnicalWins(s, k)));
            for (const int code : kTechnicalCodes)
                cells.push_back(std::to_string(WinsOf(s, k, code)));
        }
        cells.push_back(Average(s.TotalRounds, s.Bouts));
        for (std::size_t c = 0; c < cells.size(); ++c) csv += (c ? "," : "") + CsvField(cells[c]);
        csv += "\r\n";
    }
    return csv;
}

std::string DetailsCsv(const std::vector<MatchupSummary>& summaries,
                       const std::vector<ScheduledBoutResult>& bouts) {
    std::string csv = "No.,Pairing,Repetition,Winner,Result Code,Result,Round,Scheduled Rounds\r\n";
    csv.reserve(csv.size() + bouts.size() * 80);
    for (const ScheduledBoutResult& b : bouts) {
        const std::size_t p = static_cast<std::size_t>(b.Pairing);
        // A pairing number without a summary gives an empty pairing name and the winner "Draw".
        const MatchupSummary* s = p >= 1 && p <= summaries.size() ? &summaries[p - 1] : nullptr;
        std::string winner = "Draw";
        if (s && (b.Winner == 1 || b.Winner == 2)) {
            // Winner codes other than 1 or 2 are written as "Draw".
            winner = s->DisplayName[static_cast<std::size_t>(b.Winner)];
        }
        csv += std::to_string(b.Pairing) + "," + CsvField(s ? s->Pairing : std::string()) + "," +
               std::to_string(b.Repetition) + "," + CsvField(winner) + "," +
               std::to_string(b.Result) + "," + CsvField(ResultText(b.Result, "", false)) + "," +
               std::to_string(b.Round) + "," + std::to_string(b.ScheduledRounds) + "\r\n";
    }
    return csv;
}

void WriteCsvFile(const std::string& path, const std::string& csv) {
    WriteFileAtomically(path, "\xEF\xBB\xBF" + csv);
}

}  // namespace korvell
