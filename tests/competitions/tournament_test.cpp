// Tournaments: the bracket record and its file, the shared bracket numbering, and runs of real
// bouts over the seed roster, level by level, with draws fought again, cancels and Update.

#include "outside/tournament.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "competitions/card_bouts.h"
#include "competitions/tournament_bouts.h"
#include "engine/bout_state.h"
#include "engine/history_file.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "outside/record_json.h"
#include "tests/outside/roster_fixture.h"
#include "tests/outside/temp_folder.h"

namespace korvell {
namespace {

using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

// Fighters of the seed roster: four middleweights, then four heavyweights.
const std::vector<Long> kEight = {39, 155, 36, 35, 4, 6, 3, 2};

// Entry fills only slots 1 and 2 of each per-corner array and leaves slot 0 empty. Last names are
// "F" plus the id, so id 39 becomes "F39". Both conditions are -2.
CMatchup Entry(Long id1, Long id2) {
    CMatchup m;
    m.FighterId = {0, id1, id2};
    m.LastName = {"", "F" + std::to_string(id1), "F" + std::to_string(id2)};
    m.Condition = {0, -2, -2};
    return m;
}

// The size of the id list picks the number of levels: 4 ids give 2 levels, 8 give 3, and any other
// count gives 4. Ids are paired in order into the first stage, so ids[0] and ids[1] form bout 1,
// and with eight ids ids[6] and ids[7] form bout 4.
CTournament Bracket(const std::vector<Long>& ids) {
    CTournament t;
    t.Name = "Harbor Cup";
    t.SetLevels(ids.size() == 4 ? 2 : ids.size() == 8 ? 3 : 4);
    for (std::size_t i = 0; i < ids.size(); i += 2) {
        t.FirstStage().Matchup(static_cast<int>(i / 2) + 1) = Entry(ids[i], ids[i + 1]);
    }
    // Every level gets 4 rounds in place of the defaults (15, 12, 10, 10), which keeps the bouts
    // of each run short.
    for (int level = 1; level <= t.Levels(); ++level) t.Stage(level).Rounds = 4;
    return t;
}

// --- The record and its file ------------------------------------------------------------------
TEST(Tournament, LevelsHalveFromTheFirstRoundToTheFinal) {
    // A default tournament has four levels and 16 fighters. Level 1 is the final, and each level
    // above it doubles the fighters, so level n holds 1 << n of them.
    CTournament t;
    EXPECT_EQ(t.Levels(), 4);
    EXPECT_EQ(t.FighterCount(), 16);
    EXPECT_EQ(t.Bout.BoutKind, 2);
    const std::vector<std::pair<int, int>> rounds = {{1, 15}, {2, 12}, {3, 10}, {4, 10}};
    for (const auto& [level, r] : rounds) {
        EXPECT_EQ(t.Stage(level).FighterCount(), 1 << level);
        EXPECT_EQ(t.Stage(level).Rounds, r);
    }
    EXPECT_FALSE(t.IsFull());
    // Stage accepts only levels 1..Levels(). Level 2 has two bouts, so asking it for bout 3
    // throws.
    EXPECT_THROW(t.Stage(0), std::out_of_range);
    EXPECT_THROW(t.Stage(5), std::out_of_range);
    EXPECT_THROW(t.Stage(2).Matchup(3), std::out_of_range);
    // Four levels is the largest size, so SetLevels(5) throws.
    EXPECT_THROW(t.SetLevels(5), std::out_of_range);
    // The first stage is always the highest-numbered level: after SetLevels(2) it is level 2.
    t.SetLevels(2);
    EXPECT_EQ(&t.FirstStage(), &t.Stage(2));
    // An empty default bracket is not full; Bracket fills both slots of every first-level bout,
    // which makes it full.
    EXPECT_TRUE(Bracket({1, 2, 3, 4}).IsFull());
}

TEST(TournamentFile, SavesAndLoadsEveryMember) {
    TempFolder folder;
    const std::string path = folder / "cup.tournament";
    CTournament t = Bracket(kEight);
    // Each change puts a different member off its default, so a member the file loses shows up in
    // the comparison.
    t.Stage(3).Rounds = 6;
    t.Stage(1).Rounds = 12;
    t.Stage(3).SetDisplayFight(4, true);
    t.Stage(3).Matchup(2).TrainerId[1] = 7;
    // A filled level-2 bout checks that the file keeps later levels, not only the first.
    t.Stage(2).Matchup(1) = Entry(39, 36);  // a level already fought
    t.Bout.ScheduledRounds = 9;
    t.Bout.Location.Name = "Harbor Hall";
    t.SaveToFile(path);
    CTournament loaded;
    loaded.LoadFromFile(path);
    EXPECT_EQ(loaded.Name, "Harbor Cup");
    EXPECT_EQ(loaded.Levels(), 3);
    // The comparisons go through the JSON forms, so every member of a bout or matchup counts.
    EXPECT_EQ(BoutToJson(loaded.Bout), BoutToJson(t.Bout));
    for (int level = 1; level <= 3; ++level) {
        EXPECT_EQ(loaded.Stage(level).Rounds, t.Stage(level).Rounds) << level;
        for (int n = 1; n <= loaded.Stage(level).BoutCount(); ++n) {
            EXPECT_EQ(MatchupToJson(loaded.Stage(level).Matchup(n)),
                      MatchupToJson(t.Stage(level).Matchup(n)));
            // Only bout 4 of level 3 was flagged, so every other bout must load without the flag.
            EXPECT_EQ(loaded.Stage(level).DisplayFight(n), level == 3 && n == 4);
        }
    }
}

// Each bad file must raise DataFileError with the file name and the problem in its message, and
// must leave the tournament it was loaded into unchanged.
TEST(TournamentFile, RefusesABadFileByNameAndKeepsTheLoadedTournament) {
    TempFolder folder;
    const std::string good = folder / "good.tournament";
    Bracket({39, 155, 36, 35}).SaveToFile(good);
    const std::string text = ReadText(good);
    // edited replaces only the first match. It expects the text to be there, so a change in the
    // file format fails this check rather than quietly testing the good file again.
    auto edited = [&](const std::string& from, const std::string& to) {
        std::string s = text;
        const auto at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    struct Case {
        std::string Name;
        std::string Content;  // empty: the file is missing
        std::string Problem;
    };
    // A Problem of "" checks only the file name, because find("") always matches at 0. The first
    // "Rounds": 4 in the text belongs to stage 1. Fighter 39 of the two-level bracket sits in
    // Stages.2 (the first stage), bout 1, fighter 1.
    const std::vector<Case> cases = {
        {"missing.tournament", "", ""},
        {"truncated.tournament", text.substr(0, text.size() / 2), ""},
        {"newer.tournament", edited("\"version\": 1", "\"version\": 2"), "newer"},
        {"foreign.tournament", edited("korvell-tournament", "korvell-card"), ""},
        {"size.tournament", edited("\"Levels\": 2", "\"Levels\": 5"), "Levels"},
        {"stages.tournament", edited("\"Levels\": 2", "\"Levels\": 3"), "Stages"},
        {"rounds.tournament", edited("\"Rounds\": 4", "\"Rounds\": 16"), "Stages.1.Rounds"},
        {"unknown.tournament", edited("\"Name\"", "\"Nmae\""), "Nmae"},
        {"fighter.tournament", edited("\"FighterId\": 39", "\"FighterId\": -39"),
         "Stages.2.Bouts.1.Fighters.1.FighterId"},
    };
    for (const Case& c : cases) {
        const std::string path = folder / c.Name;
        // The missing case writes nothing, so the path does not exist.
        if (!c.Content.empty()) WriteText(path, c.Content);
        // The target is an eight-fighter bracket, unlike the saved four-fighter one. A partial
        // load would therefore change Levels() or fighter 2 of bout 4, which is id 2 from kEight.
        CTournament t = Bracket(kEight);
        t.Name = "Untouched";
        try {
            t.LoadFromFile(path);
            // ADD_FAILURE does not end the test, so the loop goes on and the checks below still
            // run for this case.
            ADD_FAILURE() << c.Name << " was accepted";
        } catch (const DataFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Name), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.Problem), std::string::npos) << e.what();
        }
        EXPECT_EQ(t.Name, "Untouched") << c.Name;
        EXPECT_EQ(t.Levels(), 3) << c.Name;
        EXPECT_EQ(t.FirstStage().Matchup(4).FighterId[2], 2) << c.Name;
    }
}

// --- Bracket numbering ------------------------------------------------------------------------
TEST(Bracket, LabelsAndBoxesShareOneNumberingAcrossTheThreeSizes) {
    // Every position of a 16-bracket has its own label 1..30 and every bout its own box 1..15.
    std::set<int> labels;
    std::set<int> boxes;
    // A 16-bracket has levels 4 down to 1, with 2^(level-1) bouts at each level, two labels per
    // bout and one box per bout.
    for (int level = 4; level >= 1; --level) {
        for (int n = 1; n <= 1 << (level - 1); ++n) {
            labels.insert(BracketLabel(level, n, 1));
            labels.insert(BracketLabel(level, n, 2));
            boxes.insert(BracketBox(level, n));
        }
    }
    // 16+8+4+2 positions give 30 labels, and 8+4+2+1 bouts give 15 boxes, with no number reused.
    EXPECT_EQ(labels.size(), 30u);
    EXPECT_EQ(*labels.begin(), 1);
    EXPECT_EQ(*labels.rbegin(), 30);
    EXPECT_EQ(boxes.size(), 15u);
    EXPECT_EQ(*boxes.rbegin(), 15);
    struct Case {
        int Level, Bout, Fighter, Label, Box;
    };
    // Labels run level by level from the first round: level 4 bout n fighter k gets 2(n-1)+k,
    // level 3 starts at 17, level 2 at 25, and the final holds 29-30. For example, level 3 bout 4
    // fighter 2 is 17+6+1 = 24. Boxes run the same way: 1-8, 9-12, 13-14, 15.
    const std::vector<Case> cases = {
        {4, 1, 1, 1, 1},   {4, 8, 2, 16, 8},  {3, 1, 1, 17, 9},  {3, 3, 1, 21, 11},
        {3, 4, 2, 24, 12}, {2, 1, 1, 25, 13}, {2, 2, 1, 27, 14}, {1, 1, 2, 30, 15},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BracketLabel(c.Level, c.Bout, c.Fighter), c.Label) << c.Level << " " << c.Bout;
        EXPECT_EQ(BracketBox(c.Level, c.Bout), c.Box) << c.Level << " " << c.Bout;
    }
    // The winner of bout 3 of eight shows in label 27; of the first bout of sixteen in 17.
    EXPECT_EQ(WinnerLabel(3, 3), 27);
    // A winner's label is the slot it takes at the next level: bout n goes to bout (n+1)/2, as
    // fighter 1 if n is odd and fighter 2 if even. Bout 8 of level 4 therefore goes to level 3
    // bout 4 fighter 2, label 24.
    EXPECT_EQ(WinnerLabel(4, 1), 17);
    EXPECT_EQ(WinnerLabel(4, 8), 24);
    EXPECT_EQ(WinnerLabel(2, 2), 30);
    // Smaller brackets use the tail of the 16-bracket numbering. For example, four fighters use
    // only labels 25-30 and boxes 13-15.
    const std::vector<std::pair<int, BracketRange>> ranges = {
        {2, {25, 30, 13, 15}}, {3, {17, 30, 9, 15}}, {4, {1, 30, 1, 15}}};
    for (const auto& [levels, r] : ranges) {
        const BracketRange got = BracketRangeFor(levels);
        EXPECT_EQ(got.FirstLabel, r.FirstLabel) << levels;
        EXPECT_EQ(got.LastLabel, r.LastLabel) << levels;
        EXPECT_EQ(got.FirstBox, r.FirstBox) << levels;
        EXPECT_EQ(got.LastBox, r.LastBox) << levels;
    }
}

TEST(Bracket, WinnersAdvancePairwise) {
    // The next-level vector is 0-based, so bouts 3 and 4 both feed next[1].
    std::vector<CMatchup> next(2);
    CMatchup bout3 = Entry(4, 6);
    bout3.TrainerId[2] = 8;
    bout3.CutManId[2] = 9;
    // Fighter 2 wins bout 3 and lands as fighter 1 of next[1], bringing the trainer and cut man of
    // that corner.
    AdvanceWinner(bout3, 2, 3, next);
    AdvanceWinner(Entry(3, 2), 1, 4, next);
    EXPECT_EQ(next[1].FighterId[1], 6);
    EXPECT_EQ(next[1].TrainerId[1], 8);
    EXPECT_EQ(next[1].CutManId[1], 9);
    EXPECT_EQ(next[1].FighterId[2], 3);
    // Bout 2 of the next level (next[0]) is left empty.
    EXPECT_EQ(next[0].FighterId[1], 0);
    // Bout 5 would need next[2], past the end of a two-entry vector.
    EXPECT_THROW(AdvanceWinner(bout3, 1, 5, next), std::out_of_range);
}

// --- Runs -------------------------------------------------------------------------------------
class TournamentRunTest : public ::testing::Test {
  protected:
    // Members are built in declaration order, so the folder exists before the database and the
    // results file are placed inside it.
    TempFolder folder;
    Database db{folder / "Korvell.db", std::filesystem::path(KORVELL_SOURCE_DIR) / "data/roster"};
    const std::string file = CardResultsFile(folder.Path());

    // Fights every level; returns the bouts.
    static void FightAll(TournamentRun& run, const LiveBoutFunction& live = {}) {
        while (run.NextLevel() > 0) run.FightLevel(run.NextLevel(), live);
    }
};

TEST_F(TournamentRunTest, FourFightersThreeBoutsNamesAndResultsInOrder) {
    // A seed whose bouts have winners the first time (most have).
    for (std::uint64_t seed = 1;; ++seed) {
        // At most 49 seeds are tried before the test fails.
        ASSERT_LT(seed, 50u);
        CTournament t = Bracket({39, 155, 36, 35});
        TournamentRun run(db, t, file, seed);
        FightAll(run);
        // Three attempts over three bouts means no bout was fought again after a draw.
        if (run.Bouts().size() != 3 ||
            run.Bouts()[0].Attempts + run.Bouts()[1].Attempts + run.Bouts()[2].Attempts != 3) {
            continue;
        }
        EXPECT_TRUE(run.Finished());
        // Seven names are the 4 semi-finalists, the 2 finalists and the champion; six results are
        // two for each of the three bouts.
        ASSERT_EQ(run.Names().size(), 7u);
        ASSERT_EQ(run.Results().size(), 6u);
        // The first four results follow first-level bout order.
        const std::vector<Long> semiIds = {39, 155, 36, 35};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(run.Results()[i].Fighter.FighterId, semiIds[i]);
            EXPECT_EQ(run.Names()[i], run.Results()[i].Fighter.DisplayName(0));
        }
        // The final is the two semi-final winners, in bout order; the champion comes last.
        const TournamentBout& final = run.Bouts()[2];
        EXPECT_EQ(final.Level, 1);
        EXPECT_EQ(final.FighterId[1], run.Bouts()[0].FighterId[run.Bouts()[0].Winner]);
        EXPECT_EQ(final.FighterId[2], run.Bouts()[1].FighterId[run.Bouts()[1].Winner]);
        // The run writes the final's pairing back into the tournament it was given.
        EXPECT_EQ(t.Stage(1).Matchup(1).FighterId, final.FighterId);
        EXPECT_EQ(run.Names()[6], final.WinnerName);
        EXPECT_EQ(run.WinnerName(), final.WinnerName);
        EXPECT_EQ(run.Champion().Fighter.FighterId, final.FighterId[final.Winner]);
        EXPECT_EQ(run.Champion().Fighter.DisplayName(0), run.Names()[6]);
        // The history file holds one line per attempt, numbered from 1, and the bout length comes
        // from Bracket's 4 rounds.
        const HistoryFile lines = ReadHistoryFile(file);
        ASSERT_EQ(lines.Lines.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(lines.Lines[i].Number, Long(i + 1));
        EXPECT_NE(lines.Lines[2].Text.find(" 4 Rounds"), std::string::npos) << lines.Lines[2].Text;
        // The same seed fights the same bracket.
        const std::string text = FormatResultsText(file);
        // A fresh bracket, the same seed and another file must give identical results text.
        CTournament again = Bracket({39, 155, 36, 35});
        TournamentRun second(db, again, folder / "again.tmp", seed);
        FightAll(second);
        EXPECT_EQ(FormatResultsText(folder / "again.tmp"), text);
        return;
    }
}

TEST_F(TournamentRunTest, ADrawIsFoughtAgainFromTheSameStartWithConsecutiveNumbers) {
    // The first attempt of the first bout ends in a draw; the bout is fought again from the
    // same prepared fighters, with their chosen corner, and both attempts are listed.
    CTournament t = Bracket({39, 155, 36, 35});
    // A trainer, a cut man and a display flag on bout 1 let the callback check that the chosen
    // corner reaches every attempt.
    t.FirstStage().Matchup(1).TrainerId[1] = 7;
    t.FirstStage().Matchup(1).CutManId[2] = 5;
    t.FirstStage().SetDisplayFight(1, true);
    std::vector<FighterPair> handed;
    std::vector<std::uint64_t> seeds;
    // The callback fights the bout without display and copies the changed fighters back. For its
    // first call it reports a draw with winner 0 over the full scheduled rounds, whatever the
    // engine produced.
    const LiveBoutFunction live = [&](FighterPair& f, CBout& bout, std::uint64_t seed) {
        EXPECT_FALSE(bout.NoDisplay);
        handed.push_back(f);
        seeds.push_back(seed);
        BoutRunInputs in;
        in.Fighter1 = f[1];
        in.Fighter2 = f[2];
        in.Bout = bout;
        in.Seed = seed;
        const BoutRunResult r = RunUndisplayedBout(in);
        f = r.Fighters;
        if (handed.size() == 1) return BoutOutcome{kResultDraw, 0, bout.ScheduledRounds};
        return BoutOutcome{r.BoutResult, r.BoutWinner, r.CurrentRound};
    };
    TournamentRun run(db, t, file, 5);
    run.FightLevel(2, live);
    ASSERT_GE(handed.size(), 2u);
    EXPECT_EQ(handed[0][1].Trainer.Id, 7);
    EXPECT_EQ(handed[0][2].CutMan.Id, 5);
    // The rerun gets a new seed, so it can end differently.
    EXPECT_NE(seeds[0], seeds[1]);
    for (int k = 1; k <= 2; ++k) {
        // The rerun must start from the same record, condition and career stage as the first
        // attempt, not from the fighters the draw changed.
        EXPECT_EQ(RecordToJson(handed[1][k].Fighter), RecordToJson(handed[0][k].Fighter));
        EXPECT_EQ(handed[1][k].Condition, handed[0][k].Condition);
        EXPECT_EQ(handed[1][k].CareerStage, handed[0][k].CareerStage);
    }
    const TournamentBout& first = run.Bouts()[0];
    EXPECT_EQ(first.Attempts, static_cast<int>(handed.size()));
    EXPECT_NE(first.Winner, 0);
    const HistoryFile lines = ReadHistoryFile(file);
    // There is one line per attempt of each of the two first-level bouts.
    ASSERT_EQ(lines.Lines.size(),
              handed.size() + static_cast<std::size_t>(run.Bouts()[1].Attempts));
    for (std::size_t i = 0; i < lines.Lines.size(); ++i) {
        EXPECT_EQ(lines.Lines[i].Number, Long(i + 1));
    }
    EXPECT_NE(lines.Lines[0].Text.find("\tDraw\t"), std::string::npos) << lines.Lines[0].Text;
    // Both attempts of bout 1 share the field before the first tab.
    EXPECT_EQ(lines.Lines[1].Text.substr(0, lines.Lines[1].Text.find('\t')),
              lines.Lines[0].Text.substr(0, lines.Lines[0].Text.find('\t')));
    // One bout in the names and results, whatever the attempts.
    EXPECT_EQ(run.Names().size(), 4u);
    EXPECT_EQ(run.Results().size(), 4u);
}

TEST_F(TournamentRunTest, RealDrawsAreFoughtAgainToo) {
    // Short bouts between evenly matched fighters: a seed with a real draw turns up soon.
    for (std::uint64_t seed = 1; seed < 400; ++seed) {
        CTournament t = Bracket({39, 155, 36, 35});
        TournamentRun run(db, t, file, seed);
        run.FightLevel(2);
        for (const TournamentBout& b : run.Bouts()) {
            if (b.Attempts < 2) continue;
            const HistoryFile lines = ReadHistoryFile(file);
            std::size_t draws = 0;
            for (const HistoryLine& line : lines.Lines) {
                draws += line.Text.find("\tDraw\t") != std::string::npos;
            }
            EXPECT_EQ(lines.Lines.size(),
                      static_cast<std::size_t>(run.Bouts()[0].Attempts + run.Bouts()[1].Attempts));
            // Every attempt except the last one of each of the two bouts was a draw.
            EXPECT_EQ(draws, lines.Lines.size() - 2);
            EXPECT_EQ(lines.Lines.back().Number, Long(lines.Lines.size()));
            return;
        }
    }
    FAIL() << "no drawn bout in 400 seeds";
}

TEST_F(TournamentRunTest, EightFightersAdvanceToTheirPlaceAtTheNextLevel) {
    CTournament t = Bracket(kEight);
    TournamentRun run(db, t, file, 17);
    std::map<int, std::string> labels;  // what the bracket screen writes as each bout ends
    // The third argument is called as each bout ends. Here it records winners by label, the way
    // the bracket screen would.
    run.FightLevel(3, {}, [&](const TournamentBout& b) {
        EXPECT_EQ(b.Level, 3);
        labels[WinnerLabel(b.Level, b.Number)] = b.WinnerName;
    });
    ASSERT_EQ(run.Bouts().size(), 4u);
    EXPECT_EQ(labels.size(), 4u);
    EXPECT_EQ(run.NextLevel(), 2);
    for (int n = 1; n <= 4; ++n) {
        const TournamentBout& b = run.Bouts()[static_cast<std::size_t>(n - 1)];
        // Bout n feeds bout (n+1)/2 of level 2, as fighter 1 if n is odd and fighter 2 if even.
        // For example, n = 3 goes to bout 2 as fighter 1.
        const CMatchup& next = t.Stage(2).Matchup((n + 1) / 2);
        const int k = n % 2 == 1 ? 1 : 2;
        EXPECT_EQ(next.FighterId[k], b.FighterId[b.Winner]) << n;
        // The winner is also stored on the level-3 matchup itself.
        EXPECT_EQ(t.Stage(3).Matchup(n).Winner, b.Winner);
        EXPECT_EQ(BracketLabel(2, (n + 1) / 2, k), WinnerLabel(3, n));
    }
    // The winner of bout 3 is fighter 1 of second-level bout 2, in label 27.
    const TournamentBout& third = run.Bouts()[2];
    EXPECT_EQ(t.Stage(2).Matchup(2).FighterId[1], third.FighterId[third.Winner]);
    EXPECT_EQ(labels[27], third.WinnerName);
    EXPECT_EQ(labels[27], NFighters(db).Find(third.FighterId[third.Winner])->DisplayName(0));
    // The final cannot be fought before level 2.
    EXPECT_THROW(run.FightLevel(1), std::logic_error);
    run.FightLevel(2);
    run.FightLevel(1);
    EXPECT_TRUE(run.Finished());
    // Fifteen names are 8+4+2 fighters plus the champion; fourteen results are two for each of the
    // seven bouts.
    EXPECT_EQ(run.Names().size(), 15u);
    EXPECT_EQ(run.Results().size(), 14u);
}

TEST_F(TournamentRunTest, CancelAtTheSecondLevelEndsWithoutAChampionAndDeletesTheFile) {
    CTournament t = Bracket(kEight);
    {
        TournamentRun run(db, t, file, 3);
        run.FightLevel(3);
        ASSERT_TRUE(std::filesystem::exists(file));
        // Cancel deletes the results file and stops the run: nothing more can be fought or
        // applied.
        run.Cancel();
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_FALSE(run.Finished());
        EXPECT_TRUE(run.Cancelled());
        EXPECT_EQ(run.NextLevel(), 0);
        // The eight names are the first-level fighters only.
        EXPECT_EQ(run.Names().size(), 8u);  // no champion
        EXPECT_THROW(run.FightLevel(2), std::logic_error);
        EXPECT_FALSE(run.Update());
    }
    // The level fought stays in the tournament; a finished run deletes its file when it ends.
    EXPECT_NE(t.Stage(2).Matchup(2).FighterId[1], 0);
    {
        // A second run on the same tournament fights to the end. Its file exists until the run is
        // destroyed at the end of this block.
        TournamentRun run(db, t, file, 3);
        FightAll(run);
        EXPECT_TRUE(std::filesystem::exists(file));
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(TournamentRunTest, BracketsThatCannotRunAreRefusedByName) {
    struct Case {
        std::vector<Long> Ids;
        int Rounds;
        std::string Problem;
    };
    // The cases cover a fighter entered twice, an unknown id, an empty slot, and a round count
    // outside 3 to 15.
    const std::vector<Case> cases = {
        {{39, 155, 36, 39}, 4, "twice"},
        {{39, 155, 36, 99999}, 4, "99999"},
        {{39, 155, 36, 0}, 4, "no fighter 2"},
        {{39, 155, 36, 35}, 0, "0 rounds"},
        {{39, 155, 36, 35}, 2, "2 rounds; a bout has 3 to 15"},
    };
    for (const Case& c : cases) {
        CTournament t = Bracket(c.Ids);
        t.Stage(1).Rounds = static_cast<Integer>(c.Rounds);
        if (c.Rounds == 0) t.Stage(2).Rounds = 4;
        // The file is refilled before each case, so a refused run that deleted it would show.
        WriteText(file, "left over");
        try {
            TournamentRun run(db, t, file, 1);
            ADD_FAILURE() << c.Problem;
        } catch (const CompetitionError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Problem), std::string::npos) << e.what();
        }
        EXPECT_TRUE(std::filesystem::exists(file)) << "a refused run deletes nothing";
    }
}

TEST_F(TournamentRunTest, UpdateAppliesEveryBoutOfEachFighterExactlyOnce) {
    NFighters fighters(db);
    const std::vector<Long> ids = {39, 155, 36, 35};
    std::map<Long, CFighter> before;
    std::map<Long, std::size_t> historyBefore;
    for (Long id : ids) {
        // Records and history counts are copied before the run, so the changes can be measured.
        before[id] = *fighters.Find(id);
        historyBefore[id] = fighters.HistoryRecords(id).size();
    }
    CTournament t = Bracket(ids);
    TournamentRun run(db, t, file, 8);
    FightAll(run);
    // Without Update nothing is written.
    for (Long id : ids) EXPECT_EQ(RecordToJson(*fighters.Find(id)), RecordToJson(before[id]));

    // Bouts are counted per fighter, not attempts; won gains 1 only when that corner won.
    std::map<Long, int> fought;
    std::map<Long, int> won;
    for (const TournamentBout& b : run.Bouts()) {
        for (int k = 1; k <= 2; ++k) {
            ++fought[b.FighterId[k]];
            won[b.FighterId[k]] += b.Winner == k;
        }
    }
    EXPECT_TRUE(run.Update());
    EXPECT_FALSE(run.Update());  // the command is spent: nothing is counted twice
    for (Long id : ids) {
        const CFighter after = *fighters.Find(id);
        const CFighter& was = before[id];
        // Wins, losses and draws together grow by the number of bouts fought, and history grows by
        // the same count.
        EXPECT_EQ(after.Wins + after.Losses + after.Draws,
                  was.Wins + was.Losses + was.Draws + fought[id])
            << id;
        EXPECT_EQ(after.Wins, was.Wins + won[id]) << id;
        EXPECT_EQ(fighters.HistoryRecords(id).size(), historyBefore[id] + fought[id]) << id;
    }
    // In a four-fighter bracket the champion fought a semi-final and the final.
    EXPECT_EQ(fought[run.Champion().Fighter.FighterId], 2);
}

TEST_F(TournamentRunTest, AFailedUpdateWritesNothing) {
    CTournament t = Bracket({39, 155, 36, 35});
    TournamentRun run(db, t, file, 8);
    FightAll(run);
    NFighters fighters(db);
    const std::string before = RecordToJson(*fighters.Find(39)).dump();
    const std::size_t history = fighters.HistoryRecords(39).size();
    // The fifth history line of the update fails as a full disk would.
    std::int64_t stored = 0;
    {
        auto count = db.Prepare("SELECT COUNT(*) FROM history");
        ASSERT_TRUE(count.Step());
        stored = count.Int(0);
    }
    // The trigger aborts any insert once history holds stored+4 rows. With 100 rows stored,
    // inserts 101-104 pass and the fifth fails. Update must throw StoreError and leave fighter
    // 39's record and history as they were.
    db.Execute(
        "CREATE TEMP TRIGGER fail_fifth BEFORE INSERT ON history WHEN (SELECT COUNT(*) "
        "FROM history) >= " +
        std::to_string(stored + 4) + " BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(run.Update(), StoreError);
    EXPECT_EQ(RecordToJson(*fighters.Find(39)).dump(), before);
    EXPECT_EQ(fighters.HistoryRecords(39).size(), history);
}

}  // namespace
}  // namespace korvell
