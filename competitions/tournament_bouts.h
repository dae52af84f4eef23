#pragma once
// Running a tournament: the levels are fought from the first round to the final, one level per
// call, so the bracket screens can show each level, wait for Begin and show the winners between
// levels. Bouts marked to be watched are handed to the caller's live fighter (the ring screen);
// the others are fought undisplayed. A drawn bout is fought again from the same prepared
// fighters until it has a winner, and every attempt is appended to the temporary results file.
// Winners advance pairwise: the winner of bout n meets the winner of its neighbour (n + 1 or
// n - 1) in bout (n + 1) / 2 of the next level, as fighter 1 when n is odd.
//
// A fighter who wins goes into his next bout with his record as his last bout left it, so after
// the run each fighter's latest snapshot holds every bout of the run exactly once; Update writes
// those records back.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "competitions/card_bouts.h"
#include "outside/tournament.h"

namespace korvell {

class Database;

// --- Bracket numbering -------------------------------------------------------------------------
// The bracket screens share one numbering of their name labels and display boxes. Labels 1..16
// are the first level of a 16-bracket, 17..24 the level of 8, 25..28 the semi-finals and 29..30
// the final; boxes 1..8, 9..12, 13..14 and 15 the bouts of the same levels. A 4-bracket uses
// labels 25..30 and boxes 13..15, an 8-bracket labels 17..30 and boxes 9..15.

// The label of fighter k (1 or 2) of bout n at `level` (1 the final .. 4).
int BracketLabel(int level, int bout, int fighter);
// The display box of bout n at `level`.
int BracketBox(int level, int bout);
// The label where the winner of bout n at `level` (2..4) is shown: his place at the next level.
int WinnerLabel(int level, int bout);
// The first and last label and box a bracket of `levels` levels uses.
struct BracketRange {
    int FirstLabel = 0;
    int LastLabel = 0;
    int FirstBox = 0;
    int LastBox = 0;
};
BracketRange BracketRangeFor(int levels);

// Puts the winner (1 or 2) of bout n into the next level's bouts, which has one entry per
// bout: an odd n fills fighter 1 of bout (n + 1) / 2, an even n fighter 2.
void AdvanceWinner(const CMatchup& bout, int winner, int n, std::vector<CMatchup>& nextLevel);

// --- The run -----------------------------------------------------------------------------------
// A bout fought one attempt: the fighters as they left the ring and how it ended.
struct TournamentBout {
    int Level = 0;
    int Number = 0;  // bout n of its level
    std::array<Long, 3> FighterId{};
    Integer Winner = 0;  // 1 or 2
    Integer BoutResult = 0;
    Integer Round = 0;
    Integer Rounds = 0;  // scheduled
    int Attempts = 0;    // 1, or more when drawn attempts were fought again
    std::string WinnerName;
};

// Fights one attempt of a bout watched live: `fighters` are the prepared pair, to be left as
// they left the ring, `bout` the rules (NoDisplay off) and `seed` the attempt's seed.
using LiveBoutFunction =
    std::function<BoutOutcome(FighterPair& fighters, CBout& bout, std::uint64_t seed)>;

// Told of each bout once it has a winner, so a bracket screen can write the winner into his
// place at the next level (WinnerLabel) while the level is still being fought.
using BoutDoneFunction = std::function<void(const TournamentBout& bout)>;

class TournamentRun {
  public:
    // Checks the tournament (a full first level, each fighter once and stored, 3 to 15 rounds at
    // each level; CompetitionError names the problem) and deletes a results file left by an
    // earlier run, so this run's lines are numbered from 1.
    TournamentRun(Database& db, CTournament& tournament, std::string resultsFile,
                  std::uint64_t seed, CommentaryTextSource texts = {},
                  std::vector<CTitle> titles = {});
    // Deletes the results file, whether or not the run was completed.
    ~TournamentRun();
    TournamentRun(const TournamentRun&) = delete;
    TournamentRun& operator=(const TournamentRun&) = delete;

    // The level to fight next: Levels first, 1 the final, 0 once the final is fought or the run
    // was cancelled.
    int NextLevel() const { return nextLevel_; }
    bool Finished() const { return finished_; }
    bool Cancelled() const { return cancelled_; }

    // Fights every bout of the next level, which `level` must be (std::logic_error otherwise),
    // and fills the level after it. Bouts whose DisplayFight is set go to `live` when one is
    // given; `done` hears of every bout as it ends.
    void FightLevel(int level, const LiveBoutFunction& live = {},
                    const BoutDoneFunction& done = {});
    // Cancel at a level's Begin: the run ends without a champion and the results file is
    // deleted. The levels already fought stay in the tournament.
    void Cancel();

    // "Update": writes every fighter of the run back to the store in one transaction
    // (UpdateTournamentRecords). Only the first call writes, so no bout is counted twice; a
    // cancelled run writes nothing. True when this call wrote.
    bool Update();
    bool Updated() const { return updated_; }

    // Every bout's two fighters in the order fought, then the champion once there is one.
    const std::vector<std::string>& Names() const { return names_; }
    // Both fighters of every bout as they left the ring, in the order fought.
    const std::vector<CCombatant>& Results() const { return results_; }
    const std::vector<TournamentBout>& Bouts() const { return bouts_; }
    // The winner of the last bout fought; after the final, the champion.
    const std::string& WinnerName() const { return winnerName_; }
    // The champion as prepared before the final (valid when Finished()).
    const CCombatant& Champion() const { return champion_; }
    const std::string& ResultsFile() const { return resultsFile_; }
    const CTournament& Tournament() const { return *tournament_; }

  private:
    CardBout BuildBout(int level, int n) const;
    // Fights the bout until it has a winner, every attempt from the same prepared fighters and
    // listed in the results file; fills the record's attempts and outcome and returns the
    // fighters as they left the ring in the deciding attempt.
    FighterPair FightUntilDecided(const CardBout& prepared, bool shown,
                                  const LiveBoutFunction& live, TournamentBout& record) const;

    Database* db_;
    CTournament* tournament_;
    std::string resultsFile_;
    std::uint64_t seed_;
    CommentaryTextSource texts_;
    std::vector<CTitle> titles_;
    int nextLevel_ = 0;
    bool finished_ = false;
    bool cancelled_ = false;
    bool updated_ = false;
    std::vector<std::string> names_;
    std::vector<CCombatant> results_;
    std::vector<TournamentBout> bouts_;
    std::string winnerName_;
    CCombatant champion_;
    // Each fighter's record as his last bout of the run left it, by fighter id.
    std::map<Long, CFighter> records_;
    // Each fighter's record as the run read it from the store for his first bout.
    std::map<Long, CFighter> start_;
};

// The seed of attempt a (1, 2, ...) of bout n at `level` in a run with `seed`; the fighters are
// prepared from the first attempt's seed.
std::uint64_t TournamentBoutSeed(std::uint64_t seed, int level, int n, int attempt);

// "Update": writes back, in one transaction, every bout's history line of every fighter of
// `results` and what the run added to each fighter's career: his record as his last bout left
// it against `start`, his record as the run first read it, added to the record stored now
// (WriteCareerChanges). Any failure leaves the store as it was (StoreError).
void UpdateTournamentRecords(Database& db, const std::vector<CCombatant>& results,
                             const std::map<Long, CFighter>& start);

// What is wrong with the tournament for a run, or nothing when it can be run.
std::optional<std::string> TournamentProblem(Database& db, const CTournament& tournament);

}  // namespace korvell
