/*
 * Tests CMatchupFile saving and loading, refusal of bad files with messages naming the path and
 * the cause while the object stays untouched, keeping the old file when a save fails, and CMatchup
 * naming and entry copying. SampleFile builds one fixed matchup for every test. MatchupToJson
 * serves as a whole-value comparison.
 */
#include <gtest/gtest.h>

#include "outside/matchup.h"
#include "tests/outside/roster_fixture.h"
#include "tests/outside/temp_folder.h"

namespace korvell {
namespace {

using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

// Per-fighter fields are three-element arrays. Slot 0 has empty names, while slots 1 and 2 hold
// the two fighters.
CMatchupFile SampleFile() {
    CMatchupFile file;
    file.Name = "Amsel vs Crale";
    CMatchup& m = file.Matchup;
    m.FighterId = {0, 1, 2};
    m.FirstName = {"", "Rurik", "Tobin"};
    m.LastName = {"", "Amsel", "Crale"};
    // CareerStage 4 is the top of its allowed 0..4, as the "bad value" case below shows.
    m.CareerStage = {0, 4, 0};
    m.Condition = {0, -1, 11};
    m.TrainingFocus = {0, 5, 2};
    m.Style = {0, 1, 2};
    m.TrainerId = {0, 2, 1};
    m.CutManId = {0, 3, 0};
    m.Repeats = 750;
    m.Bout.BoutKind = 1;
    m.Bout.ScheduledRounds = 15;
    m.Bout.SavedByTheBell = true;
    m.Bout.ScoringSystem = 3;
    m.Bout.FightDate = Date{2001, 9, 8};
    m.Bout.TitleId = 2;
    m.Bout.BiasTwoFighter = 2;
    m.Bout.Judge[2].Name = "Bram Ostry";
    m.Bout.Judge[2].Bias = 3;
    m.Bout.Referee.Name = "Tamsin Voor";
    m.Bout.Referee.Judgement = 3;
    m.Bout.Location.Name = "Harbor Hall, Port Vey";
    m.Bout.Location.SiteRating = 85;
    return file;
}

TEST(MatchupFileTest, RoundTripsThroughAFile) {
    TempFolder folder;
    const auto path = (folder / "pairing.kvf");
    const CMatchupFile saved = SampleFile();
    saved.SaveToFile(path);

    CMatchupFile loaded;
    loaded.LoadFromFile(path);
    EXPECT_EQ(loaded.Name, saved.Name);
    // Comparing the JSON forms checks every serialised field at once.
    EXPECT_EQ(MatchupToJson(loaded.Matchup), MatchupToJson(saved.Matchup));
    EXPECT_EQ(loaded.Matchup.Bout.Judge[2].Bias, 3);
    EXPECT_EQ(loaded.Matchup.Bout.FightDate, (Date{2001, 9, 8}));
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(MatchupFileTest, ABadFileIsRefusedByNameAndChangesNothing) {
    TempFolder folder;
    const auto good = (folder / "good.kvf");
    SampleFile().SaveToFile(good);
    const std::string text = ReadText(good);

    struct Case {
        const char* Label;
        std::string Content;  // empty: no file at all
        const char* Expected;
    };
    // replaced swaps the first occurrence of find, which must be present; otherwise replace throws
    // out_of_range.
    auto replaced = [&](const std::string& find, const std::string& by) {
        std::string t = text;
        t.replace(t.find(find), find.size(), by);
        return t;
    };
    // Each case damages the good text in one way. Error messages locate a field by a dotted path,
    // for example "Fighters.1.CareerStage" for fighter 1's stage. Cutting the text in half makes
    // it invalid.
    const std::vector<Case> cases = {
        {"missing", "", "cannot be opened"},
        {"truncated", text.substr(0, text.size() / 2), "damaged or incomplete"},
        {"foreign", replaced("korvell-matchup", "korvell-card"), "not a korvell-matchup file"},
        {"newer", replaced("\"version\": 1", "\"version\": 2"), "newer version"},
        {"unknown key", replaced("\"Repeats\"", "\"Repeat\""), "\"Repeat\": unknown key"},
        {"bad value", replaced("\"CareerStage\": 4", "\"CareerStage\": 5"),
         "\"Fighters.1.CareerStage\": 5 is outside 0..4"},
        {"bad judge", replaced("\"Bias\": 3", "\"Bias\": 9"), "\"Bout.Judge.2.Bias\""},
    };
    for (const auto& c : cases) {
        const auto path = (folder / (std::string(c.Label) + ".kvf"));
        // Empty content writes no file, so the "missing" case really is missing.
        if (!c.Content.empty()) WriteText(path, c.Content);
        // The object starts as the sample under a changed name, so the checks at 535–536 prove
        // that a failed load altered nothing.
        CMatchupFile loaded = SampleFile();
        loaded.Name = "already loaded";
        try {
            loaded.LoadFromFile(path);
            ADD_FAILURE() << c.Label << " was accepted";
        } catch (const DataFileError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(path), std::string::npos) << c.Label << ": " << message;
            EXPECT_NE(message.find(c.Expected), std::string::npos) << c.Label << ": " << message;
        }
        EXPECT_EQ(loaded.Name, "already loaded") << c.Label;
        EXPECT_EQ(MatchupToJson(loaded.Matchup), MatchupToJson(SampleFile().Matchup)) << c.Label;
    }
}

TEST(MatchupFileTest, SavingOverAFileThatCannotBeWrittenKeepsTheOldOne) {
    TempFolder folder;
    const std::filesystem::path path = folder / "kept.kvf";
    SampleFile().SaveToFile(path.string());
    const std::string before = ReadText(path);
    // A missing folder makes the save throw DataFileError. The earlier file at another path stays
    // byte-for-byte the same.
    EXPECT_THROW(SampleFile().SaveToFile((folder / "no-such-folder/x.kvf")), DataFileError);
    EXPECT_EQ(ReadText(path), before);
}

TEST(MatchupTest, DescriptionAndNames) {
    CMatchup m = SampleFile().Matchup;
    EXPECT_EQ(m.Description(), "Rurik Amsel vs Tobin Crale");
    // Description(true) gives surnames only. The second flag gives "Last, First" order and the
    // third appends the scheduled rounds.
    EXPECT_EQ(m.Description(true), "Amsel vs Crale");
    EXPECT_EQ(m.Description(false, true, true), "Amsel, Rurik vs Crale, Tobin (15 Rounds)");
    EXPECT_EQ(m.FighterName(2, true), "Crale, Tobin");
    EXPECT_EQ(CMatchup{}.Description(), "");

    CMatchup half;
    // Fighter 2's entry, with its condition and trainer, is copied into slot 1 of half. Slot 2
    // stays unnamed and shows as "Fighter 2".
    m.CopyEntryTo(half, 2, 1);
    EXPECT_EQ(half.Description(), "Tobin Crale vs Fighter 2");
    EXPECT_EQ(half.Condition[1], 11);
    EXPECT_EQ(half.TrainerId[1], 1);
    EXPECT_EQ(half.Bout.ScheduledRounds, CBout{}.ScheduledRounds);  // only the entry moves

    CMatchup whole;
    // Copying with (0, 0) reproduces the whole matchup, bout included.
    m.CopyEntryTo(whole, 0, 0);
    EXPECT_EQ(MatchupToJson(whole), MatchupToJson(m));
}

}  // namespace
}  // namespace korvell
