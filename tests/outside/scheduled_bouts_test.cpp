/*
 * Exercises NScheduledBouts, an ordered list of CMatchup entries numbered from 1 that also carries
 * a name and an UpdateStats flag. The tests edit it through Add, Remove, Item and Clear while a
 * bound callback receives the whole rendered list after each change. They save it to a versioned
 * JSON file and load it back, and they check that a bad file is refused with a DataFileError
 * naming the path and the problem. Schedules are compared as text built from the name, the flag
 * and MatchupToJson of each entry.
 */
#include "outside/scheduled_bouts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "outside/record_json.h"
#include "tests/outside/roster_fixture.h"
#include "tests/outside/temp_folder.h"

namespace korvell {
namespace {

using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

// Builds a minimal matchup: slot 0 of each per-corner array is left blank, the two fighters sit in
// slots 1 and 2, and the bout is set to 10 rounds.
CMatchup Pairing(Long id1, const std::string& last1, Long id2, const std::string& last2,
                 Integer repeats) {
    CMatchup m;
    m.FighterId = {0, id1, id2};
    m.FirstName = {"", "Al", "Bo"};
    m.LastName = {"", last1, last2};
    m.Repeats = repeats;
    m.Bout.ScheduledRounds = 10;
    return m;
}

// Three matchups that carry edge values: Repeats of 0 and 1000, 1000 being the highest the loader
// accepts, a negative Condition, a Style, 12 rounds and a TitleId.
NScheduledBouts SampleSchedule() {
    NScheduledBouts schedule;
    schedule.SetName("Harbor Questions");
    schedule.SetUpdateStats(true);
    schedule.Add(Pairing(1, "Amsel", 2, "Crale", 250));
    CMatchup second = Pairing(3, "Dorn", 4, "Evers", 0);
    second.Condition[2] = -1;
    second.Style[1] = 1;
    second.Bout.ScheduledRounds = 12;
    second.Bout.TitleId = 3;
    schedule.Add(second);
    schedule.Add(Pairing(5, "Fitch", 6, "Gale", 1000));
    return schedule;
}

// Flattens name, flag (0 or 1 via to_string) and every matchup into one string, so two schedules
// compare with a single EXPECT_EQ.
std::string AsJson(const NScheduledBouts& s) {
    nlohmann::json all = nlohmann::json::array();
    for (int i = 1; i <= s.Count(); ++i) all.push_back(MatchupToJson(s.Item(i)));
    return s.Name() + "|" + std::to_string(s.UpdateStats()) + "|" + all.dump();
}

// Binding calls back at once with the current list, here empty. After that, every Add, Remove and
// Clear sends the full renumbered list, one line per matchup in the form "n\tFirst Last vs First
// Last (R Rounds)".
TEST(ScheduledBouts, ListKeepsOrderAndTellsTheBoundListEveryChange) {
    NScheduledBouts schedule;
    std::vector<std::vector<std::string>> shown;
    schedule.BindList([&](const std::vector<std::string>& lines) { shown.push_back(lines); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown.back().empty());

    schedule.Add(Pairing(1, "Amsel", 2, "Crale", 5), "");
    schedule.Add(Pairing(3, "Dorn", 4, "Evers", 7));
    schedule.Add(Pairing(5, "Fitch", 6, "Gale", 9));
    EXPECT_EQ(schedule.Count(), 3);
    EXPECT_EQ(shown.back(), (std::vector<std::string>{"1\tAl Amsel vs Bo Crale (10 Rounds)",
                                                      "2\tAl Dorn vs Bo Evers (10 Rounds)",
                                                      "3\tAl Fitch vs Bo Gale (10 Rounds)"}));
    // Removing entry 2 moves the third entry down to Item(2), and the lines are renumbered to
    // match.
    schedule.Remove(2);
    EXPECT_EQ(schedule.Item(2).LastName[1], "Fitch");
    EXPECT_EQ(shown.back(), (std::vector<std::string>{"1\tAl Amsel vs Bo Crale (10 Rounds)",
                                                      "2\tAl Fitch vs Bo Gale (10 Rounds)"}));
    // Item returns a writable reference, so a change through it stays in the schedule.
    schedule.Item(1).Repeats = 40;
    EXPECT_EQ(schedule.Item(1).Repeats, 40);
    // Valid indexes run from 1 to Count. Both 0 and Count + 1 throw, for Item and for Remove
    // alike.
    EXPECT_THROW(schedule.Item(0), std::out_of_range);
    EXPECT_THROW(schedule.Item(3), std::out_of_range);
    EXPECT_THROW(schedule.Remove(3), std::out_of_range);

    // A copy is not bound; the original still is, until unbound.
    const std::size_t before = shown.size();
    NScheduledBouts copy = schedule;
    copy.Clear();
    EXPECT_EQ(shown.size(), before);
    EXPECT_EQ(schedule.Count(), 2);
    schedule.Clear();
    EXPECT_TRUE(shown.back().empty());
    // Binding an empty function unbinds. The single extra callback counted after before is the one
    // from schedule.Clear.
    schedule.BindList({});
    schedule.Add(Pairing(1, "Amsel", 2, "Crale", 5));
    EXPECT_EQ(shown.size(), before + 1);
}

TEST(ScheduledBouts, SavesAndLoadsEveryMember) {
    TempFolder folder;
    const NScheduledBouts saved = SampleSchedule();
    saved.SaveToFile(folder / "harbor.schedule");
    NScheduledBouts loaded;
    int told = 0;
    loaded.BindList([&](const std::vector<std::string>&) { ++told; });
    loaded.LoadFromFile(folder / "harbor.schedule");
    EXPECT_EQ(AsJson(loaded), AsJson(saved));
    EXPECT_EQ(loaded.Item(2).Bout.TitleId, 3);
    EXPECT_EQ(loaded.Item(3).Repeats, 1000);
    // Loading sends the list once, on top of the call made when it was bound.
    EXPECT_EQ(told, 2);  // bound, then loaded
    const std::string text = ReadText(folder / "harbor.schedule");
    EXPECT_NE(text.find("\"format\": \"korvell-schedule\""), std::string::npos);
    EXPECT_NE(text.find("\"version\": 1"), std::string::npos);
    // Saving leaves no temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

// Each case writes a damaged form of a good file, or none at all, then loads it into a schedule
// that differs from the file. It expects a DataFileError whose message begins with the path and
// contains the problem, and it expects the schedule to be unchanged.
TEST(ScheduledBouts, RefusesBadFilesByNameAndKeepsTheLoadedSchedule) {
    TempFolder folder;
    SampleSchedule().SaveToFile(folder / "good.schedule");
    const std::string good = ReadText(folder / "good.schedule");
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        // from must occur in good; only its first occurrence is replaced.
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        std::string Name;
        std::optional<std::string> Text;  // none: the file is missing
        std::string Problem;
    };
    const std::vector<Case> cases = {
        {"missing", std::nullopt, "cannot be opened"},
        {"empty", "", "damaged or incomplete"},
        {"truncated", good.substr(0, good.size() / 2), "damaged or incomplete"},
        {"foreign", replaced("korvell-schedule", "korvell-card"), "not a korvell-schedule file"},
        {"newer", replaced("\"version\": 1", "\"version\": 2"), "newer version"},
        {"no version", replaced("\"version\": 1", "\"version\": \"1\""), "no valid version"},
        {"repeats", replaced("\"Repeats\": 1000", "\"Repeats\": 1001"),
         "Matchups.3.Repeats\": expected a whole number from 0 to 1000"},
        {"matchups", replaced("\"Matchups\": [", "\"Matchups\": 4, \"x\": ["),
         "Matchups\": expected a list"},
        {"update", replaced("\"UpdateStats\": true", "\"UpdateStats\": 1"),
         "UpdateStats\": expected true or false"},
        {"unknown", replaced("\"UpdateStats\": true", "\"UpdateStats\": true, \"Extra\": 0"),
         "\"Extra\": unknown key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = folder / (c.Name + ".schedule");
        if (c.Text) WriteText(path, *c.Text);
        NScheduledBouts schedule = SampleSchedule();
        // Dropping the first entry makes the in-memory schedule differ from every file, so a
        // partial load would show up in the comparison.
        schedule.Remove(1);
        const std::string before = AsJson(schedule);
        try {
            schedule.LoadFromFile(path);
            ADD_FAILURE() << "loaded";
        } catch (const DataFileError& e) {
            const std::string message = e.what();
            // rfind with position 0 only matches at the start, so this checks that the message
            // begins with the path.
            EXPECT_EQ(message.rfind(path, 0), 0u) << message;
            EXPECT_NE(message.find(c.Problem), std::string::npos) << message;
        }
        EXPECT_EQ(AsJson(schedule), before);
    }
}

// The parent folder does not exist, so saving must throw and the message must name that folder.
TEST(ScheduledBouts, SavingWhereNoFileCanBeWrittenIsRefusedByName) {
    TempFolder folder;
    const std::string path = folder / "no-such-folder/x.schedule";
    try {
        SampleSchedule().SaveToFile(path);
        ADD_FAILURE() << "saved";
    } catch (const DataFileError& e) {
        EXPECT_NE(std::string(e.what()).find("no-such-folder"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace korvell
