// Competition writes on a store another program writes as well: an update adds what its own
// bouts changed to each fighter's record as stored when it writes, so a bout the other program
// wrote meanwhile is kept, and a title the store does not know never reaches a fighter.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

#include "competitions/card_bouts.h"
#include "competitions/tournament_bouts.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "tests/outside/temp_folder.h"

namespace korvell {
namespace {

class SharedStoreTest : public ::testing::Test {
  protected:
    testing::TempFolder folder;
    std::filesystem::path file = folder / "Korvell.db";
    Database db{file, std::filesystem::path(KORVELL_SOURCE_DIR) / "data/roster"};
    NFighters fighters{db};

    // Another program on the same store writes one bout of `id`: a win over three rounds and
    // its history line.
    void WriteBoutElsewhere(Long id) {
        Database other(file, std::filesystem::path(KORVELL_SOURCE_DIR) / "data/roster");
        const CFighter stored = *NFighters(other).Find(id);
        CareerChange change{stored, stored, {}};
        ++change.After.Wins;
        change.After.TotalRounds += 3;
        CHistoryEntry line;
        line.FighterId = id;
        line.Division = "Heavyweight";
        line.FightDate = Date{2001, 1, 1};
        line.Opponent = "A. Nother   (UR)";
        line.WonLostDraw = "W";
        line.Decision = "Knockout";
        line.LastRound = 3;
        line.ScheduledRounds = 10;
        change.NewHistory = {line};
        WriteCareerChanges(other, {change});
    }

    struct Count {
        Long Fights = 0;
        std::size_t History = 0;
    };
    Count CountOf(Long id) {
        return {fighters.Find(id)->TotalFights(), fighters.HistoryRecords(id).size()};
    }
};

TEST_F(SharedStoreTest, ACardUpdateKeepsABoutWrittenWhileItRan) {
    const std::array<std::pair<Long, Long>, 4> pairs = {{{39, 155}, {36, 35}, {4, 6}, {3, 2}}};
    CFightCard card;
    card.Location = NLocations(db).Item(8);
    card.FightDate = Date{2001, 6, 2};
    std::map<Long, Count> before;
    for (int i = 1; i <= 4; ++i) {
        const auto [a, b] = pairs[static_cast<std::size_t>(i - 1)];
        card.SetMatchup(i, MakeCardMatchup(db, *fighters.Find(a), *fighters.Find(b)));
        before[a] = CountOf(a);
        before[b] = CountOf(b);
    }
    auto kept = std::make_unique<CardResults>();
    RunCardUndisplayed(db, card, 5, CardResultsFile(folder.Path()), {}, {}, kept.get());
    WriteBoutElsewhere(39);
    UpdateCardFighters(db, *kept);
    for (const auto& [id, was] : before) {
        const int elsewhere = id == 39 ? 1 : 0;
        EXPECT_EQ(CountOf(id).Fights, was.Fights + 1 + elsewhere) << id;
        EXPECT_EQ(CountOf(id).History, was.History + 1 + elsewhere) << id;
    }
}

TEST_F(SharedStoreTest, ATournamentUpdateKeepsABoutWrittenWhileItRan) {
    CTournament t;
    t.SetLevels(2);
    const std::array<Long, 4> ids = {39, 155, 36, 35};
    std::map<Long, Count> before;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        CMatchup& m = t.FirstStage().Matchup(static_cast<int>(i / 2) + 1);
        m.FighterId[static_cast<int>(i % 2) + 1] = ids[i];
        before[ids[i]] = CountOf(ids[i]);
    }
    for (int level = 1; level <= t.Levels(); ++level) t.Stage(level).Rounds = 4;
    TournamentRun run(db, t, CardResultsFile(folder.Path()), 8);
    while (run.NextLevel() > 0) run.FightLevel(run.NextLevel());
    const Long champion = run.Champion().Fighter.FighterId;
    WriteBoutElsewhere(champion);
    ASSERT_TRUE(run.Update());
    std::map<Long, Long> fought;
    for (const TournamentBout& b : run.Bouts()) {
        for (int k = 1; k <= 2; ++k) ++fought[b.FighterId[k]];
    }
    for (const auto& [id, was] : before) {
        const Long added = fought[id] + (id == champion ? 1 : 0);
        EXPECT_EQ(CountOf(id).Fights, was.Fights + added) << id;
        EXPECT_EQ(CountOf(id).History, was.History + static_cast<std::size_t>(added)) << id;
    }
}

TEST_F(SharedStoreTest, TitlesFollowTheBoutsAndOnlyStoredTitlesAreWritten) {
    struct Case {
        std::string Before;  // as the run read the fighter
        std::string After;   // as his bouts left him
        std::string Stored;  // as stored when the update writes
        std::string Written;
    };
    const std::vector<Case> cases = {
        {"|3|", "", "|3|5|", "|5|"},  // lost, and a title given elsewhere stays
        {"", "|3|", "|5|", "|5|3|"},  // won
        {"|3|", "|3|", "", ""},       // taken away elsewhere while he kept it in the ring
        {"", "|3|", "|3|", "|3|"},    // won here and given elsewhere: held once
        {"", "", "|3|", "|3|"},       // nothing changed in the ring
    };
    for (const Case& c : cases) {
        CFighter before;
        CFighter after;
        CFighter stored;
        before.TitleIds = c.Before;
        after.TitleIds = c.After;
        stored.TitleIds = c.Stored;
        AddCareerChange(before, after, stored);
        EXPECT_EQ(stored.TitleIds, c.Written) << c.Before << " " << c.After << " " << c.Stored;
    }

    // A title the store does not know is refused before a bout, and never written.
    CMatchup m = MakeCardMatchup(db, *fighters.Find(39), *fighters.Find(155));
    CBout rules = m.Bout;
    rules.TitleId = 9999;
    EXPECT_THROW(BuildMatchupBout(db, m, rules, "slot 4"), CompetitionError);
    const CFighter was = *fighters.Find(39);
    CFighter won = was;
    won.TitleIds = "|9999|";
    WriteCareerChanges(db, {{was, won, {}}});
    EXPECT_EQ(fighters.Find(39)->TitleIds, was.TitleIds);
}

}  // namespace
}  // namespace korvell
