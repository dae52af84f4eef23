/*
 * Plays a tournament bracket one level at a time, from the widest level down to the final, and
 * maps each bout to the label and box numbers the bracket screens share. TournamentProblem checks
 * a tournament before a TournamentRun accepts it. FightLevel must then be called with NextLevel()
 * each time. It builds each bout with the record a fighter carried out of his previous bout,
 * refights draws with fresh per-attempt seeds and copies each winner into the following level's
 * matchups. Every attempt is appended to the results file, and Update turns the collected
 * snapshots into one career change per fighter.
 */
#include "competitions/tournament_bouts.h"

#include <set>
#include <stdexcept>
#include <utility>

#include "engine/career.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "outside/files.h"
#include "outside/random_source.h"

namespace korvell {
namespace {

// Where each level's labels and boxes start, by level (1 the final).
constexpr std::array<int, 5> kLabelOffset = {0, 28, 24, 16, 0};
// With bout 1, fighter 1 at offset + 1, the final gets labels 29 and 30 and box 15, and level 4
// gets labels 1..16 and boxes 1..8. Entry 0 is never read because CheckLevel rejects level 0.
constexpr std::array<int, 5> kBoxOffset = {0, 14, 12, 8, 0};

// A bout drawn this many times in a row is taken for a fault rather than fought for ever.
constexpr int kMaxAttempts = 1000;

// Guards every lookup into the two offset tables: a level outside 1..kMaxLevels throws
// std::out_of_range instead of reading past them.
void CheckLevel(int level) {
    if (level < 1 || level > CTournament::kMaxLevels) {
        throw std::out_of_range("a bracket has levels 1 to 4, not " + std::to_string(level));
    }
}

std::string Where(int level, int n) {
    return "level " + std::to_string(level) + " bout " + std::to_string(n);
}

}  // namespace

// Level 2, bout 2, fighter 1 gives 24 + 2 + 1 = 27. Only the level is range-checked, not the bout
// or the fighter.
int BracketLabel(int level, int bout, int fighter) {
    CheckLevel(level);
    return kLabelOffset[static_cast<std::size_t>(level)] + 2 * (bout - 1) + fighter;
}

// Level 3, bout 4 gives 8 + 4 = 12, the last box of the level of 8.
int BracketBox(int level, int bout) {
    CheckLevel(level);
    return kBoxOffset[static_cast<std::size_t>(level)] + bout;
}

// Level 2, bout 2 lands on level 1, bout 1, fighter 2, which is label 30. Called with level 1 it
// checks level 0 and throws, since the final has no next level.
int WinnerLabel(int level, int bout) {
    return BracketLabel(level - 1, (bout + 1) / 2, bout % 2 == 1 ? 1 : 2);
}

// For 3 levels this gives first label 17, last label 30, first box 9 and last box 15. The last
// label and box are the final's whatever the size.
BracketRange BracketRangeFor(int levels) {
    CheckLevel(levels);
    return {BracketLabel(levels, 1, 1), BracketLabel(1, 1, 2), BracketBox(levels, 1),
            BracketBox(1, 1)};
}

void AdvanceWinner(const CMatchup& bout, int winner, int n, std::vector<CMatchup>& nextLevel) {
    // Bouts 3 and 4 both map to index 1, which is bout 2 of the next level.
    const auto j = static_cast<std::size_t>((n + 1) / 2 - 1);
    if (n < 1 || j >= nextLevel.size()) {
        throw std::out_of_range("the next level has no bout for the winner of bout " +
                                std::to_string(n));
    }
    // Only the odd bout clears the slot, so bouts must be advanced in ascending order: the even
    // bout then fills fighter 2 of a matchup its odd neighbour has already reset and filled.
    if (n % 2 == 1) nextLevel[j] = CMatchup{};
    bout.CopyEntryTo(nextLevel[j], winner, n % 2 == 1 ? 1 : 2);
}

// Attempt 1 returns the bout's own seed, which is also the seed FightLevel prepares the fighters
// with. Each later attempt derives a new seed from it, so the same run seed repeats every attempt.
std::uint64_t TournamentBoutSeed(std::uint64_t seed, int level, int n, int attempt) {
    const std::uint64_t bout =
        SeededRandom::DeriveSeed(SeededRandom::DeriveSeed(seed, static_cast<std::uint64_t>(level)),
                                 static_cast<std::uint64_t>(n));
    return attempt <= 1 ? bout
                        : SeededRandom::DeriveSeed(bout, static_cast<std::uint64_t>(attempt));
}

// Returns the first problem found. It checks each level's rounds, then the title, then each
// first-level fighter slot; later levels are not checked because FightLevel fills them from the
// winners.
std::optional<std::string> TournamentProblem(Database& db, const CTournament& t) {
    for (int level = 1; level <= t.Levels(); ++level) {
        const Integer rounds = t.Stage(level).Rounds;
        if (rounds < kMinRounds || rounds > kMaxRounds) {
            return "level " + std::to_string(level) + " is scheduled for " +
                   std::to_string(rounds) + " rounds; a bout has " + std::to_string(kMinRounds) +
                   " to " + std::to_string(kMaxRounds);
        }
    }
    if (t.Bout.TitleId != 0 && !NTitles(db).Find(t.Bout.TitleId)) {
        return "no title has the id " + std::to_string(t.Bout.TitleId);
    }
    const CTournamentStage& first = t.FirstStage();
    NFighters fighters(db);
    std::set<Long> seen;
    for (int n = 1; n <= first.BoutCount(); ++n) {
        const CMatchup& m = first.Matchup(n);
        for (int k = 1; k <= 2; ++k) {
            const std::string where = "first-round bout " + std::to_string(n);
            if (m.FighterId[k] == 0) return where + " has no fighter " + std::to_string(k);
            // A repeated id is reported before the store lookup, so an id that is both repeated
            // and missing reads as "in the bracket twice".
            if (!seen.insert(m.FighterId[k]).second) {
                return where + ": " + m.FighterName(k) + " (" + std::to_string(m.FighterId[k]) +
                       ") is in the bracket twice";
            }
            if (!fighters.Find(m.FighterId[k])) {
                return where + ": no fighter has the id " + std::to_string(m.FighterId[k]) + " (" +
                       m.FighterName(k) + ")";
            }
        }
    }
    return std::nullopt;
}

TournamentRun::TournamentRun(Database& db, CTournament& tournament, std::string resultsFile,
                             std::uint64_t seed, CommentaryTextSource texts,
                             std::vector<CTitle> titles)
    : db_(&db),
      tournament_(&tournament),
      resultsFile_(std::move(resultsFile)),
      seed_(seed),
      texts_(std::move(texts)),
      titles_(std::move(titles)) {
    // If this throws, no object exists, so neither the deletion below nor the destructor runs, and
    // an old results file stays.
    if (const auto problem = TournamentProblem(db, tournament)) throw CompetitionError(*problem);
    // Fighting starts at the widest level, numbered Levels(); the final is level 1.
    nextLevel_ = tournament.Levels();
    // A file left by a run that never finished would number this run's lines after its own.
    DeleteFiles({resultsFile_});
}

TournamentRun::~TournamentRun() {
    DeleteFiles({resultsFile_});
}

CardBout TournamentRun::BuildBout(int level, int n) const {
    const CTournamentStage& stage = tournament_->Stage(level);
    // The rules are a copy, so setting the kind and the level's scheduled rounds never changes the
    // tournament's own bout.
    CBout rules = tournament_->Bout;
    rules.BoutKind = static_cast<Integer>(BoutKindCode::Tournament);
    rules.ScheduledRounds = stage.Rounds;
    const CMatchup& m = stage.Matchup(n);
    CardBout bout = BuildMatchupBout(*db_, m, rules, Where(level, n));
    // A fighter who has fought earlier in the run brings his record as that bout left it.
    for (int k = 1; k <= 2; ++k) {
        CCombatant& f = k == 1 ? bout.Fighter1 : bout.Fighter2;
        const auto earlier = records_.find(m.FighterId[k]);
        if (earlier != records_.end()) earlier->second.CopyCareerRecordTo(f.Fighter, true);
    }
    return bout;
}

FighterPair TournamentRun::FightUntilDecided(const CardBout& prepared, bool shown,
                                             const LiveBoutFunction& live,
                                             TournamentBout& record) const {
    FighterPair run;
    BoutOutcome outcome;
    do {
        // Attempts is counted here, so a record must start at 0 for its first attempt to use
        // attempt seed 1. The 1001st attempt throws CompetitionError instead of looping on.
        if (++record.Attempts > kMaxAttempts) {
            throw CompetitionError(Where(record.Level, record.Number) + " was drawn " +
                                   std::to_string(kMaxAttempts) + " times");
        }
        const std::uint64_t seed =
            TournamentBoutSeed(seed_, record.Level, record.Number, record.Attempts);
        CBout rules = prepared.Bout;
        // Each attempt hands the live function fresh copies of the prepared pair, and it fills
        // them and the outcome. Unwatched bouts, or runs with no live function, are fought
        // undisplayed.
        if (shown && live) {
            run[1] = prepared.Fighter1;
            run[2] = prepared.Fighter2;
            rules.NoDisplay = false;
            outcome = live(run, rules, seed);
        } else {
            BoutRunResult r = FightPreparedBout(prepared, seed, texts_, titles_);
            run = std::move(r.Fighters);
            outcome = {r.BoutResult, r.BoutWinner, r.CurrentRound};
        }
        // Drawn attempts are logged too, so the file can hold more lines than there are bouts.
        AppendBoutSummary(resultsFile_, run, rules, outcome);
    } while (outcome.BoutWinner != 1 && outcome.BoutWinner != 2);
    record.Winner = outcome.BoutWinner;
    record.BoutResult = outcome.BoutResult;
    record.Round = outcome.CurrentRound;
    return run;
}

void TournamentRun::FightLevel(int level, const LiveBoutFunction& live,
                               const BoutDoneFunction& done) {
    // A finished or cancelled run has nextLevel_ 0, so every later call throws std::logic_error.
    // Levels must be fought strictly in NextLevel order.
    if (level != nextLevel_ || level == 0) {
        throw std::logic_error("level " + std::to_string(level) + " is not the next to fight (" +
                               std::to_string(nextLevel_) + ")");
    }
    CTournamentStage& stage = tournament_->Stage(level);
    // The final has no next level, so its vector stays empty. Otherwise there is one entry per
    // pair of bouts: 8 bouts fill 4.
    std::vector<CMatchup> next(level > 1 ? static_cast<std::size_t>(stage.BoutCount() / 2) : 0);
    for (int n = 1; n <= stage.BoutCount(); ++n) {
        CardBout prepared = BuildBout(level, n);
        PrepareCardBout(prepared, TournamentBoutSeed(seed_, level, n, 1));
        // Entry 0 is null so that a winner of 1 or 2 indexes his own prepared fighter directly.
        const std::array<const CCombatant*, 3> before = {nullptr, &prepared.Fighter1,
                                                         &prepared.Fighter2};
        for (const CCombatant* f : {before[1], before[2]}) {
            // emplace leaves an existing entry alone, so start_ keeps the record read for each
            // fighter's first bout, which Update later measures the run against.
            start_.emplace(f->Fighter.FighterId, f->Fighter);
        }
        names_.push_back(prepared.Fighter1.Fighter.DisplayName(0));
        names_.push_back(prepared.Fighter2.Fighter.DisplayName(0));

        TournamentBout record;
        record.Level = level;
        record.Number = n;
        record.FighterId = stage.Matchup(n).FighterId;
        record.Rounds = stage.Rounds;
        const FighterPair run = FightUntilDecided(prepared, stage.DisplayFight(n), live, record);
        const int winner = record.Winner;
        // The winner's name, and for the final the champion, come from the prepared fighters, not
        // from the fighters as they left the ring.
        record.WinnerName = before[static_cast<std::size_t>(winner)]->Fighter.DisplayName(0);
        stage.Matchup(n).Winner = static_cast<Integer>(winner);
        for (int k = 1; k <= 2; ++k) {
            // Overwritten after every bout, so the next BuildBout for a winner starts from this
            // snapshot.
            records_[run[k].Fighter.FighterId] = run[k].Fighter;
            results_.push_back(run[k]);
        }
        winnerName_ = record.WinnerName;
        if (level > 1) {
            AdvanceWinner(stage.Matchup(n), winner, n, next);
        } else {
            champion_ = *before[static_cast<std::size_t>(winner)];
        }
        bouts_.push_back(std::move(record));
        // done receives the element stored in bouts_, which stays valid until bouts_ next grows.
        if (done) done(bouts_.back());
    }
    if (level > 1) {
        CTournamentStage& following = tournament_->Stage(level - 1);
        for (int j = 1; j <= following.BoutCount(); ++j) {
            following.Matchup(j) = next[static_cast<std::size_t>(j - 1)];
        }
        nextLevel_ = level - 1;
    } else {
        // Names() ends with the champion only after the final.
        names_.push_back(winnerName_);
        finished_ = true;
        nextLevel_ = 0;
    }
}

void TournamentRun::Cancel() {
    cancelled_ = true;
    // Zeroing nextLevel_ makes any later FightLevel throw. Matchups already written into the
    // tournament stay as they are.
    nextLevel_ = 0;
    DeleteFiles({resultsFile_});
}

bool TournamentRun::Update() {
    // updated_ is set only after the write returns, so a write that throws leaves Update able to
    // try again.
    if (updated_ || cancelled_) return false;
    UpdateTournamentRecords(*db_, results_, start_);
    updated_ = true;
    return true;
}

void UpdateTournamentRecords(Database& db, const std::vector<CCombatant>& results,
                             const std::map<Long, CFighter>& start) {
    // One change per fighter: the last snapshot holds every bout of his run, and each snapshot
    // its own bout's history line.
    std::vector<CareerChange> changes;
    std::map<Long, std::size_t> index;
    // results holds two snapshots per bout in the order fought, so a fighter's later snapshots
    // come after his earlier ones.
    for (const CCombatant& f : results) {
        const Long id = f.Fighter.FighterId;
        const auto first = start.find(id);
        if (first == start.end()) {
            throw std::logic_error("the run did not keep the record it read for fighter " +
                                   std::to_string(id));
        }
        const auto [at, added] = index.emplace(id, changes.size());
        // A fighter's first snapshot opens his change, measured against his start record. Later
        // ones only replace After and add their history. A fighter with three bouts yields one
        // change: the last bout's record plus the history of all three, in bout order.
        if (added) changes.push_back({first->second, f.Fighter, {}});
        CareerChange& change = changes[at->second];
        change.After = f.Fighter;
        change.NewHistory.insert(change.NewHistory.end(), f.NewHistory.begin(), f.NewHistory.end());
    }
    WriteCareerChanges(db, changes);
}

}  // namespace korvell
