/*
 * Drives korvell-cli roster export and import on temporary program folders seeded with the fixture
 * roster. It covers JSON pack and CSV round trips, refusals of damaged input, and skipping,
 * replacing and dry runs. Home gives each test its own folder and store. Decorate adds the
 * picture, titles, cornerman and bout history a pack must carry. Snapshot reads back everything an
 * import may touch, so a test can prove a refused or dry-run import left the store exactly as it
 * was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "outside/collections.h"
#include "outside/database.h"
#include "outside/record_json.h"
#include "tests/cli/run_cli.h"
#include "tests/outside/roster_fixture.h"
#include "tests/outside/temp_folder.h"

namespace korvell {
namespace {

using nlohmann::json;
using testing::FixtureRoster;
using testing::ReadText;
using testing::RunCli;
using testing::ShellQuote;
using testing::TempFolder;
using testing::WriteText;

// A program folder whose store holds the small fixture roster.
struct Home {
    // Seeds the store before any command runs, so a fresh Home already holds every fixture
    // fighter.
    Home() { Database(Db(), FixtureRoster()); }
    std::string Db() const { return folder / "Data/Korvell.db"; }
    std::string Arg() const { return "--home " + ShellQuote(folder.Path()); }
    // Joins a name under the folder, as in a / "one.json".
    std::string operator/(const std::string& name) const { return folder / name; }
    TempFolder folder;
};

// Everything an import may change, as one comparable value.
json Snapshot(const Home& home) {
    // Opens the store the same way Home does, so the fixture roster passed here matches the one
    // the store was built from.
    Database db(home.Db(), FixtureRoster());
    json all;
    NFighters fighters(db);
    for (const auto& f : fighters.All()) {
        json entry = RecordToJson(f);
        // Bout lines are nested under their fighter's entry, so a changed or lost bout also makes
        // two snapshots differ.
        for (const auto& line : fighters.HistoryRecords(f.FighterId)) {
            entry["History"].push_back(RecordToJson(line));
        }
        all["fighters"].push_back(entry);
    }
    // Groups, titles and cornermen are the other records an import can add.
    for (const auto& r : NGroups(db).All()) all["groups"].push_back(RecordToJson(r));
    for (const auto& r : NTitles(db).All()) all["titles"].push_back(RecordToJson(r));
    for (const auto& r : NCornermen(db).All()) all["cornermen"].push_back(RecordToJson(r));
    return all;
}

// A fighter of group 1 with what a pack must carry beyond the plain record: a bout history, a
// picture of the user's own (every byte value in it), a title and a cornerman.
void Decorate(const Home& home) {
    // 512 bytes where i % 256 runs through every byte value twice, NUL included, so the pack's
    // picture encoding must carry arbitrary binary.
    std::string picture;
    for (int i = 0; i < 512; ++i) picture += char(i % 256);
    std::filesystem::create_directories(home / "Data/Pictures");
    WriteText(home / "Data/Pictures/Amsel Portrait.png", picture);
    Database db(home.Db(), FixtureRoster());
    NFighters fighters(db);
    CFighter f = *fighters.Find(1);
    f.PicturePath = home / "Data/Pictures/Amsel Portrait.png";
    // Two title ids held in one bar-delimited string, so the pack must resolve both.
    f.TitleIds = "|2|1|";
    f.CutManId = 3;
    fighters.Update(f, true);
    CHistoryEntry line;
    line.FighterId = 1;
    line.Division = "Heavyweight";
    line.FightDate = Date{2001, 5, 12};
    line.Opponent = "Tomas Crale (3)";
    line.WonLostDraw = "W";
    // The comma and the embedded quotes must survive both JSON and CSV quoting; the round-trip
    // test reads this text back.
    line.Decision = "Knockout, \"clean\"";
    line.LastRound = 4;
    line.ScheduledRounds = 10;
    fighters.AddHistory(line);
}

TEST(RosterCommand, PackRoundTripGivesTheSamePack) {
    Home a;
    Decorate(a);
    const auto exported =
        RunCli(a.Arg() + " roster export --group 1 --out " + ShellQuote(a / "one.json"));
    ASSERT_EQ(exported.Status, 0) << exported.Out;
    // Group 1 holds three of the fixture's four fighters.
    EXPECT_NE(exported.Out.find("wrote 3 fighters"), std::string::npos) << exported.Out;
    const json pack = json::parse(ReadText(a / "one.json"));
    EXPECT_EQ(pack["format"], "korvell-roster-pack");
    // Groups travel by name, not by id, so another store can match them to its own.
    EXPECT_EQ(pack["groups"], json({"Test Circuit"}));
    // Only the portrait is referenced by a group 1 fighter, so the pack carries exactly one
    // picture.
    EXPECT_EQ(pack["pictures"].size(), 1u);

    // A fresh folder already holds these fighters: --replace writes them over in place.
    Home b;
    const auto imported =
        RunCli(b.Arg() + " roster import --replace " + ShellQuote(a / "one.json"));
    ASSERT_EQ(imported.Status, 0) << imported.Out;
    // Folder b already holds the same fixture fighters, so all three match stored ones and are
    // updated in place rather than added.
    EXPECT_NE(imported.Out.find("Added 0 fighters, updated 3, skipped 0."), std::string::npos)
        << imported.Out;
    EXPECT_NE(imported.Out.find("New pictures: Amsel Portrait.png"), std::string::npos);
    // The picture lands under its own file name in the second folder's Pictures, byte for byte.
    EXPECT_EQ(ReadText(b / "Data/Pictures/Amsel Portrait.png"),
              ReadText(a / "Data/Pictures/Amsel Portrait.png"));
    ASSERT_EQ(
        RunCli(b.Arg() + " roster export --group 1 --out " + ShellQuote(b / "again.json")).Status,
        0);
    // A byte-identical re-export shows the picture, titles, cornerman and history all crossed
    // over, and that export output is deterministic.
    EXPECT_EQ(ReadText(b / "again.json"), ReadText(a / "one.json"));
    EXPECT_EQ(Snapshot(b)["fighters"][0]["History"][0]["Decision"], "Knockout, \"clean\"");
}

TEST(RosterCommand, CsvRoundTripKeepsRatingsAndCareers) {
    Home a;
    Decorate(a);
    ASSERT_EQ(RunCli(a.Arg() + " roster export --csv --out " + ShellQuote(a / "all.csv")).Status,
              0);
    const std::string csv = ReadText(a / "all.csv");
    // Skips the file's first three bytes and checks that the header row, which ends at the first
    // CRLF, starts with the name columns.
    EXPECT_EQ(csv.substr(3, csv.find("\r\n") - 3).find("FirstName,LastName,ThirdName,Group,"), 0u);

    // Everyone's ratings and careers changed in the second folder, then brought back.
    Home b;
    {
        Database db(b.Db(), FixtureRoster());
        NFighters fighters(db);
        for (CFighter f : fighters.All()) {
            // Changes a rating and a career figure for every fighter, so only a full restore from
            // the CSV makes the re-export match.
            f.Recovery = 9;
            f.Wins += 7;
            fighters.Update(f, true);
        }
        // A bout stored only in b, on fighter 2, that the CSV import must neither drop nor
        // duplicate.
        CHistoryEntry line;
        line.FighterId = 2;
        line.Opponent = "Kept Bout";
        fighters.AddHistory(line);
    }
    const auto imported = RunCli(b.Arg() + " roster import --replace " + ShellQuote(a / "all.csv"));
    ASSERT_EQ(imported.Status, 0) << imported.Out;
    ASSERT_EQ(RunCli(b.Arg() + " roster export --csv --out " + ShellQuote(b / "again.csv")).Status,
              0);
    // Matching a's CSV byte for byte shows every column was written back.
    EXPECT_EQ(ReadText(b / "again.csv"), csv);
    // A spreadsheet carries no histories: the one stored stays.
    Database db(b.Db(), FixtureRoster());
    ASSERT_EQ(NFighters(db).HistoryRecords(2).size(), 1u);
    EXPECT_EQ(NFighters(db).HistoryRecords(2).front().Opponent, "Kept Bout");
}

// The pack exported from the fixture, for the refusals to damage.
std::string FixturePack(const Home& home) {
    // EXPECT rather than ASSERT, because a fatal assertion cannot return from a function that
    // returns a string. Without --group, the whole store is exported.
    EXPECT_EQ(RunCli(home.Arg() + " roster export --out " + ShellQuote(home / "pack.json")).Status,
              0);
    return ReadText(home / "pack.json");
}

TEST(RosterCommand, RefusesBadPacksNamingTheProblemWithTheStoreUnchanged) {
    Home home;
    Decorate(home);
    const std::string pack = FixturePack(home);
    json newer = json::parse(pack);
    // A pack version above what the importer reads.
    newer["version"] = 2;
    json foreign = json::parse(pack);
    foreign["format"] = "korvell-matchup";
    json outOfRange = json::parse(pack);
    // Recovery accepts 0..10. The second fighter in the pack is the one reported as fighter 2.
    outOfRange["fighters"][1]["Recovery"] = 11;
    json unknownGroup = json::parse(pack);
    // A group named neither in the pack nor in the store.
    unknownGroup["fighters"][0]["Group"] = "Nowhere";
    json badPicture = json::parse(pack);
    // Text that cannot decode as picture data.
    badPicture["pictures"][0]["Data"] = "***";
    json escaping = json::parse(pack);
    // A picture path climbing out of the Pictures folder must be refused as the fighter's Picture
    // field.
    escaping["fighters"][0]["Picture"] = "../../settings.ini";
    std::string damaged = pack;
    // Puts a closing bracket just past the "fighters" key, so the text no longer parses as the
    // pack's JSON.
    damaged[damaged.find("\"fighters\"") + 12] = ']';

    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> says;
    } cases[] = {
        {"damaged", damaged, {"damaged or incomplete"}},
        {"truncated", pack.substr(0, pack.size() / 2), {"damaged or incomplete"}},
        {"foreign", foreign.dump(), {"not a korvell-roster-pack file"}},
        {"newer", newer.dump(), {"newer version", "file version 2"}},
        {"out of range", outOfRange.dump(), {"fighter 2 (", "\"Recovery\"", "11 is outside 0..10"}},
        {"unknown group", unknownGroup.dump(), {"fighter 1 (", "\"Group\""}},
        {"bad picture", badPicture.dump(), {"picture 1 (Amsel Portrait.png)", "damaged"}},
        {"escaping picture", escaping.dump(), {"fighter 1 (", "\"Picture\""}},
        {"empty", "", {"empty"}},
    };
    // Taken once; every refusal below must leave the store equal to it, checked after the loop.
    const json before = Snapshot(home);
    for (const auto& c : cases) {
        const std::string file = home / (std::string(c.name) + ".json");
        WriteText(file, c.text);
        const auto run = RunCli(home.Arg() + " roster import --replace " + ShellQuote(file));
        EXPECT_EQ(run.Status, 2) << c.name << ": " << run.Out;
        // One line exactly, naming the file and the words the case expects.
        EXPECT_EQ(std::count(run.Out.begin(), run.Out.end(), '\n'), 1) << c.name << ": " << run.Out;
        EXPECT_NE(run.Out.find(file), std::string::npos) << c.name << ": " << run.Out;
        for (const auto& words : c.says) {
            EXPECT_NE(run.Out.find(words), std::string::npos) << c.name << ": " << run.Out;
        }
    }
    EXPECT_EQ(Snapshot(home), before);
}

TEST(RosterCommand, RefusesBadCsvNamingRowAndField) {
    Home home;
    ASSERT_EQ(
        RunCli(home.Arg() + " roster export --csv --out " + ShellQuote(home / "all.csv")).Status,
        0);
    const std::string csv = ReadText(home / "all.csv");
    std::string missing = csv;
    // Drops the Recovery column from the header, which is reported as row 1.
    missing.replace(missing.find("Recovery,"), 9, "");
    // Row 3 is the second fighter; its Recovery cell follows the two chin cells.
    std::string outOfRange = csv;
    {
        // header is the start of row 2, the first fighter; row3 is the start of the next row.
        const auto header = outOfRange.find("\r\n") + 2;
        const auto row3 = outOfRange.find("\r\n", header) + 2;
        std::size_t cell = row3;
        const auto columnsBefore = [&] {
            // The commas before "Recovery" in the header give its column index. For example, with
            // four columns before it, four commas precede it, so four hops from the row start land
            // on its cell.
            const std::string head = csv.substr(0, csv.find("Recovery"));
            return std::count(head.begin(), head.end(), ',');
        }();
        for (int i = 0; i < columnsBefore; ++i) cell = outOfRange.find(',', cell) + 1;
        // Replaces that cell up to its following comma with 11, outside Recovery's 0..10.
        outOfRange.replace(cell, outOfRange.find(',', cell) - cell, "11");
    }
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> says;
    } cases[] = {
        {"missing", missing, {"row 1", "\"Recovery\"", "missing"}},
        {"out of range", outOfRange, {"row 3 (", "field \"Recovery\"", "11 is outside 0..10"}},
        {"open quote", csv + "\"Ann,", {"quoted field is not closed"}},
    };
    const json before = Snapshot(home);
    for (const auto& c : cases) {
        const std::string file = home / (std::string(c.name) + ".csv");
        WriteText(file, c.text);
        // Without --replace, each refusal must still come before any write.
        const auto run = RunCli(home.Arg() + " roster import " + ShellQuote(file));
        EXPECT_EQ(run.Status, 2) << c.name << ": " << run.Out;
        for (const auto& words : c.says) {
            EXPECT_NE(run.Out.find(words), std::string::npos) << c.name << ": " << run.Out;
        }
    }
    EXPECT_EQ(Snapshot(home), before);
}

TEST(RosterCommand, SkipsReplacesAndDryRuns) {
    Home home;
    json pack = json::parse(FixturePack(home));
    const json before = Snapshot(home);

    // Everyone is already stored: named and skipped.
    const auto again = RunCli(home.Arg() + " roster import " + ShellQuote(home / "pack.json"));
    EXPECT_EQ(again.Status, 0) << again.Out;
    // Without --replace, each of the four fighters already stored is skipped, and nothing is added
    // or updated.
    EXPECT_NE(again.Out.find("Added 0 fighters, updated 0, skipped 4."), std::string::npos);
    // Each skipped fighter is listed, indented, with his group and division.
    EXPECT_NE(again.Out.find("  Rurik Amsel (Test Circuit, Heavyweight)"), std::string::npos)
        << again.Out;
    EXPECT_EQ(Snapshot(home), before);

    // One changed, one new in a new group with a new title and a cornerman the pack brings.
    pack["fighters"][0]["Recovery"] = 1;
    // Copies the second fighter but gives him a new last name and group, so he matches no stored
    // fighter and is added.
    json newcomer = pack["fighters"][1];
    newcomer["LastName"] = "Newcome";
    newcomer["Group"] = "Night League";
    newcomer["Titles"] = {"Night Belt"};
    newcomer["Trainer"] = "Ada Stone";
    // A cornerman entry renamed to Ada Stone, so the newcomer's Trainer name resolves within the
    // pack.
    json trainer = pack["cornermen"][0];
    trainer["FirstName"] = "Ada";
    trainer["LastName"] = "Stone";
    trainer["Name"] = "Ada Stone";
    pack["cornermen"].push_back(trainer);
    // The new group and title names must also be listed at the pack's top level.
    pack["groups"].push_back("Night League");
    pack["titles"].push_back("Night Belt");
    pack["fighters"].push_back(newcomer);
    WriteText(home / "changed.json", pack.dump());

    const auto dry = RunCli(home.Arg() + " roster import --replace --dry-run --json " +
                            ShellQuote(home / "changed.json"));
    ASSERT_EQ(dry.Status, 0) << dry.Out;
    const json said = json::parse(dry.Out);
    EXPECT_EQ(said["dryRun"], true);
    EXPECT_EQ(said["added"].size(), 1u);
    EXPECT_EQ(said["added"][0]["group"], "Night League");
    // With --replace, all four matched fighters count as updated, not only the one whose Recovery
    // changed.
    EXPECT_EQ(said["updated"].size(), 4u);
    EXPECT_EQ(said["groupsAdded"], json({"Night League"}));
    EXPECT_EQ(said["titlesAdded"], json({"Night Belt"}));
    EXPECT_EQ(said["cornermenAdded"], json({"Ada Stone"}));
    // The dry run reported everything but wrote nothing.
    EXPECT_EQ(Snapshot(home), before);

    const auto real =
        RunCli(home.Arg() + " roster import --replace --json " + ShellQuote(home / "changed.json"));
    ASSERT_EQ(real.Status, 0) << real.Out;
    json done = json::parse(real.Out);
    // Only dryRun may differ, so setting it makes the whole reports comparable.
    done["dryRun"] = true;
    EXPECT_EQ(done, said);  // the dry run said exactly what the import then did

    Database db(home.Db(), FixtureRoster());
    NFighters fighters(db);
    // Four fixture fighters plus the one newcomer.
    EXPECT_EQ(fighters.Count(), 5u);
    const CFighter updated = *fighters.Find(1);  // Rurik Amsel, first in list order
    EXPECT_EQ(updated.Recovery, 1);              // updated in place, under its own id
    const auto added = fighters.Fighters(0, -1);
    const auto it = std::find_if(added.begin(), added.end(),
                                 [](const CFighter& f) { return f.LastName == "Newcome"; });
    ASSERT_NE(it, added.end());
    // The newcomer gets a fresh id above the four stored ones.
    EXPECT_GT(it->FighterId, 4);
    EXPECT_EQ(NGroups(db).Item(it->GroupId).Name, "Night League");
    EXPECT_EQ(NTitles(db).TitleNames(*it), "Night Belt");
    EXPECT_EQ(NCornermen(db).Item(it->TrainerId).Name, "Ada Stone");
    EXPECT_EQ(it->Rank, -1);  // the only fighter of his division, and a title holder
}

TEST(RosterCommand, RefusesBadArguments) {
    Home home;
    EXPECT_EQ(RunCli(home.Arg() + " roster").Status, 2);
    EXPECT_EQ(RunCli(home.Arg() + " roster export").Status, 2);
    // Division 17 lies outside the accepted range.
    EXPECT_EQ(RunCli(home.Arg() + " roster export --out x.json --division 17").Status, 2);
    const auto group = RunCli(home.Arg() + " roster export --out x.json --group 9");
    EXPECT_EQ(group.Status, 2);
    EXPECT_NE(group.Out.find("no group has the id 9"), std::string::npos);
    EXPECT_EQ(RunCli(home.Arg() + " roster import").Status, 2);
    // The file does not exist, so the import fails on opening it.
    const auto missing = RunCli(home.Arg() + " roster import " + ShellQuote(home / "none.json"));
    EXPECT_EQ(missing.Status, 2);
    EXPECT_NE(missing.Out.find("cannot be opened"), std::string::npos);
}

}  // namespace
}  // namespace korvell
