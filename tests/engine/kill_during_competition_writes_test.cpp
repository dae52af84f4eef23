// A program killed while a competition writes must leave each write whole: a child process
// runs fight cards (the wagers settled and the eight fighters' records updated together), four-man
// tournaments with their Update and scheduler runs that update the records, one after another,
// and is killed with SIGKILL at random moments. After each kill the store checks clean, every
// fighter's counters and history lines agree, each kind of write is there whole or not at all,
// the account matches its betting history, and nothing committed before is lost.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <thread>

#include "competitions/betting.h"
#include "competitions/card_bouts.h"
#include "competitions/scheduler.h"
#include "competitions/tournament_bouts.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "outside/text_services.h"
#include "tests/outside/temp_folder.h"

namespace korvell {
namespace {

const std::filesystem::path kRoster = std::filesystem::path(KORVELL_SOURCE_DIR) / "data/roster";

// Each competition has its own fighters, so each one's share of the writes can be counted.
constexpr std::array<Long, 8> kCardFighters = {39, 155, 36, 35, 4, 6, 3, 2};
constexpr std::array<Long, 4> kTournamentFighters = {5, 7, 8, 9};
constexpr std::array<Long, 2> kScheduleFighters = {10, 11};

CFightCard Card(Database& db) {
    NFighters fighters(db);
    CFightCard card;
    card.Location = NLocations(db).Item(8);
    card.FightDate = Date{2001, 6, 2};
    for (int i = 1; i <= 4; ++i) {
        const auto at = static_cast<std::size_t>(2 * (i - 1));
        CMatchup m = MakeCardMatchup(db, *fighters.Find(kCardFighters[at]),
                                     *fighters.Find(kCardFighters[at + 1]), 4);
        m.OddsLine = "1-1";
        m.OddsRatio = 1.0f;
        m.Favorite = 1;
        m.Underdog = 2;
        card.SetMatchup(i, m);
    }
    card.Matchup(1).Wager = {0, 10, 0};
    card.HasWagers = true;
    return card;
}

void RunCard(Database& db, const std::string& resultsFile, std::uint64_t seed) {
    CFightCard card = Card(db);
    auto kept = std::make_unique<CardResults>();
    RunCardUndisplayed(db, card, seed, resultsFile, {}, {}, kept.get());
    CBettor(db).Settle(card, false);
    UpdateCardFighters(db, *kept);
}

void RunTournament(Database& db, const std::string& resultsFile, std::uint64_t seed) {
    CTournament t;
    t.SetLevels(2);
    for (std::size_t i = 0; i < kTournamentFighters.size(); ++i) {
        CMatchup& m = t.FirstStage().Matchup(static_cast<int>(i / 2) + 1);
        m.FighterId[static_cast<int>(i % 2) + 1] = kTournamentFighters[i];
    }
    t.Stage(1).Rounds = 4;
    t.Stage(2).Rounds = 4;
    TournamentRun run(db, t, resultsFile, seed);
    while (run.NextLevel() > 0) run.FightLevel(run.NextLevel());
    run.Update();
}

void RunSchedule(Database& db, std::uint64_t seed) {
    NFighters fighters(db);
    CMatchup m = MakeCardMatchup(db, *fighters.Find(kScheduleFighters[0]),
                                 *fighters.Find(kScheduleFighters[1]), 4);
    m.Repeats = 3;
    NScheduledBouts schedule;
    schedule.Add(m);
    schedule.SetUpdateStats(true);
    ScheduleRunOptions options;
    options.Seed = seed;
    options.Jobs = 1;
    RunScheduledBouts(db, schedule, options);
}

[[noreturn]] void RunCompetitionsForever(const std::filesystem::path& file,
                                         const std::string& resultsFile, std::uint64_t seed) {
    try {
        Database db(file, kRoster);
        for (;; ++seed) {
            RunCard(db, resultsFile, seed);
            RunTournament(db, resultsFile, seed);
            RunSchedule(db, seed);
        }
    } catch (...) {
        ::_exit(3);
    }
}

struct Tally {
    std::map<Long, Long> Fights;  // by fighter, over the counters
    std::map<Long, Long> Lines;   // by fighter, over the history
    std::int64_t Bets = 0;        // betting history rows
    std::int64_t Bankroll = 0;
    std::int64_t ExpectedBankroll = 0;  // the first bankroll and what the rows won and lost
};

Tally Read(Database& db) {
    Tally t;
    NFighters fighters(db);
    for (const CFighter& f : fighters.All()) {
        t.Fights[f.FighterId] = f.TotalFights();
        t.Lines[f.FighterId] = static_cast<Long>(fighters.HistoryRecords(f.FighterId).size());
    }
    t.Bankroll = CBettor(db).Bankroll();
    t.ExpectedBankroll = CBettor::kFirstBankroll;
    auto rows = db.Prepare("SELECT Wager, AmountWon FROM betting_history");
    while (rows.Step()) {
        ++t.Bets;
        t.ExpectedBankroll += static_cast<std::int64_t>(RoundHalfEven(rows.Real(1))) - rows.Int(0);
    }
    return t;
}

template <std::size_t N>
Long Added(const Tally& now, const Tally& start, const std::array<Long, N>& ids) {
    Long sum = 0;
    for (Long id : ids) sum += now.Fights.at(id) - start.Fights.at(id);
    return sum;
}

TEST(KillDuringCompetitionWrites, EveryCardTournamentAndScheduleWriteIsWhole) {
    testing::TempFolder folder;
    const std::filesystem::path file = folder / "Data/Korvell.db";
    Tally start;
    {
        Database db(file, kRoster);
        start = Read(db);
    }
    std::mt19937 moments(36);  // the kill moments vary with the machine's speed in any case
    Tally last = start;
    // Twelve kills at random moments, then more (each waiting longer) until every kind of run
    // has committed at least once, so a slow or busy machine still checks whole writes of all
    // three.
    auto everyKindWrote = [&] {
        return Added(last, start, kCardFighters) > 0 &&
               Added(last, start, kTournamentFighters) > 0 &&
               Added(last, start, kScheduleFighters) > 0;
    };
    int extraWait = 0;
    for (int kill = 0; kill < 12 || (!everyKindWrote() && kill < 40); ++kill) {
        if (kill >= 12) extraWait = std::min(extraWait + 500, 8000);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RunCompetitionsForever(file, CardResultsFile(folder.Path()),
                                   static_cast<std::uint64_t>(kill) * 1000000);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50 + moments() % 400 + extraWait));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the runs stopped by themselves, status " << status;

        Database db(file, kRoster);
        auto check = db.Prepare("PRAGMA integrity_check");
        ASSERT_TRUE(check.Step());
        EXPECT_EQ(check.Text(0), "ok");
        const Tally now = Read(db);
        for (const auto& [id, fights] : now.Fights) {
            EXPECT_EQ(fights - start.Fights.at(id), now.Lines.at(id) - start.Lines.at(id)) << id;
            EXPECT_GE(fights, last.Fights.at(id)) << id << ": a committed bout was lost";
        }
        // A card: one bout for each of its eight fighters and one wager, together.
        const Long cards = now.Fights.at(kCardFighters[0]) - start.Fights.at(kCardFighters[0]);
        EXPECT_EQ(Added(now, start, kCardFighters), 8 * cards);
        EXPECT_EQ(now.Bets, cards);
        EXPECT_EQ(now.Bankroll, now.ExpectedBankroll);
        // A tournament: three bouts; a schedule run: three bouts of one pairing.
        EXPECT_EQ(Added(now, start, kTournamentFighters) % 6, 0);
        const Long scheduled = Added(now, start, kScheduleFighters);
        EXPECT_EQ(scheduled % 6, 0);
        EXPECT_EQ(now.Fights.at(kScheduleFighters[0]) - start.Fights.at(kScheduleFighters[0]),
                  scheduled / 2);
        last = now;
    }
    EXPECT_GT(Added(last, start, kCardFighters), 0);
    EXPECT_GT(Added(last, start, kTournamentFighters), 0);
    EXPECT_GT(Added(last, start, kScheduleFighters), 0);
}

}  // namespace
}  // namespace korvell
