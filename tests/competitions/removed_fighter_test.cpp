// A fighter removed in the records editor may still be named by a saved card, tournament or
// schedule. Those files keep loading; running them names the missing fighter.

#include <gtest/gtest.h>

#include <functional>

#include "competitions/card_bouts.h"
#include "competitions/scheduler.h"
#include "competitions/tournament_bouts.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "outside/fight_card.h"
#include "outside/scheduled_bouts.h"
#include "outside/tournament.h"
#include "tests/outside/temp_folder.h"

namespace korvell {
namespace {

// Gives each test its own database in a temporary folder, built from the roster data, with an
// NFighters over it.
class RemovedFighterTest : public ::testing::Test {
  protected:
    testing::TempFolder folder;
    Database db{folder / "Korvell.db", std::filesystem::path(KORVELL_SOURCE_DIR) / "data/roster"};
    NFighters fighters{db};

    // Copies only the id and names of the two fighters, read at call time, into a 6-round matchup,
    // so a matchup made before a removal still carries the removed fighter's names.
    CMatchup Pairing(Long id1, Long id2) {
        CMatchup m;
        for (int k = 1; k <= 2; ++k) {
            const CFighter f = fighters.Item(k == 1 ? id1 : id2);
            m.FighterId[k] = f.FighterId;
            m.FirstName[k] = f.FirstName;
            m.LastName[k] = f.LastName;
        }
        m.Bout.ScheduledRounds = 6;
        return m;
    }

    // Passes only if run throws a std::exception whose message contains name; returning normally
    // adds a failure.
    static void ExpectNamed(const std::function<void()>& run, const std::string& name) {
        try {
            run();
            ADD_FAILURE() << "ran without " << name;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
};

TEST_F(RemovedFighterTest, SavedFilesLoadAndTheirRunsNameTheMissingFighter) {
    const CFighter gone = fighters.Item(39);
    const std::string name = gone.FirstName + " " + gone.LastName;
    // A non-empty last name keeps the searched name from being little more than a space.
    ASSERT_FALSE(gone.LastName.empty());

    CFightCard card;
    card.Name = "Harbor Night";
    card.SetMatchup(1, MakeCardMatchup(db, gone, fighters.Item(155), 6));
    const std::string cardFile = folder.Path() + "night.card";
    card.SaveToFile(cardFile);

    CTournament tournament;
    tournament.Name = "Harbor Cup";
    tournament.SetLevels(2);
    tournament.FirstStage().Matchup(1) = Pairing(39, 155);
    tournament.FirstStage().Matchup(2) = Pairing(36, 35);
    for (int level = 1; level <= 2; ++level) tournament.Stage(level).Rounds = 4;
    const std::string tournamentFile = folder.Path() + "cup.tournament";
    tournament.SaveToFile(tournamentFile);

    NScheduledBouts schedule;
    schedule.Add(Pairing(36, 39));
    const std::string scheduleFile = folder.Path() + "week.schedule";
    schedule.SaveToFile(scheduleFile);

    // The removal comes after all three files are saved, so each file names fighter 39 though the
    // store no longer holds him.
    fighters.Remove(39, true);

    CFightCard loadedCard;
    // Loading must succeed; the missing fighter is expected to surface only when the card's bout
    // is built.
    ASSERT_NO_THROW(loadedCard.LoadFromFile(cardFile));
    ExpectNamed([&] { BuildCardBout(db, loadedCard, 1); }, name);

    CTournament loadedTournament;
    ASSERT_NO_THROW(loadedTournament.LoadFromFile(tournamentFile));
    const std::string results = CardResultsFile(folder.Path());
    // Constructing the run is enough to throw.
    ExpectNamed([&] { TournamentRun run(db, loadedTournament, results, 1); }, name);

    NScheduledBouts loadedSchedule;
    ASSERT_NO_THROW(loadedSchedule.LoadFromFile(scheduleFile));
    ExpectNamed([&] { CheckSchedule(db, loadedSchedule); }, name);
}

}  // namespace
}  // namespace korvell
