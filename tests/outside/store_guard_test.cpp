// The store against what it may meet outside the program's own writes: programs starting
// together on a new folder, empty and foreign files, and values that no write of ours makes.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "outside/collections.h"
#include "outside/database.h"
#include "tests/outside/roster_fixture.h"
#include "tests/outside/temp_folder.h"

namespace korvell {
namespace {

using testing::FixtureRoster;
using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

// Each test gets its own empty temporary folder. The store path sits in a Data subfolder that does
// not exist yet, so opening the store must create it.
class StoreGuardTest : public ::testing::Test {
  protected:
    TempFolder folder;
    std::filesystem::path file = folder / "Data/Korvell.db";
};

TEST_F(StoreGuardTest, ProgramsStartingTogetherOnANewFolderAllGetTheSameStore) {
    constexpr int kPrograms = 6;
    std::vector<pid_t> children;
    for (int i = 0; i < kPrograms; ++i) {
        // Each child opens the store on its own, so all six race to create and seed the same new
        // file.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int code = 0;
            try {
                Database db(file, FixtureRoster());
                // The exit code tells the parent what went wrong: 3 for a wrong fighter count and
                // 4 for an exception, whose text goes to stderr.
                code = NFighters(db).Count() == 4 ? 0 : 3;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "program %d: %s\n", i, e.what());
                code = 4;
            }
            ::_exit(code);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    Database db(file, FixtureRoster());
    // After the race one of the children has seeded the store, so this later open must find it
    // rather than create it.
    EXPECT_FALSE(db.Created());
    EXPECT_EQ(NFighters(db).Count(), 4u);
    // Seeding goes through a side file and its WAL companion, and neither may outlive a successful
    // open.
    EXPECT_FALSE(std::filesystem::exists(folder / "Data/Korvell.db.seeding"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Data/Korvell.db.seeding-wal"));
}

TEST_F(StoreGuardTest, AnEmptyFileIsSeededLikeAMissingOne) {
    std::filesystem::create_directories(file.parent_path());
    // A zero-byte file must be treated as missing and seeded, not refused as foreign.
    WriteText(file, "");
    Database db(file, FixtureRoster());
    EXPECT_TRUE(db.Created());
    EXPECT_EQ(NFighters(db).Count(), 4u);
}

TEST_F(StoreGuardTest, AForeignDatabaseIsRefusedBeforeAnythingInItChanges) {
    std::filesystem::create_directories(file.parent_path());
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('x')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    // The byte snapshot proves below that the refusal changed nothing in the file.
    const std::string before = ReadText(file);

    try {
        Database db(file, FixtureRoster());
        FAIL() << "a foreign database was opened";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("not a Korvell store"), std::string::npos);
    }
    // Bytes 18 and 19 of the header say 2 once a file is switched to the WAL journal.
    EXPECT_EQ(ReadText(file), before);
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
}

// A store written before the schema held the field ranges (version 1, built by that program
// from the fixture roster).
std::filesystem::path VersionOneStore() {
    return std::filesystem::path(KORVELL_SOURCE_DIR) / "tests/outside/fixtures/store-v1.db";
}

TEST_F(StoreGuardTest, AnOlderStoreGainsTheRangeChecksAndKeepsItsRecords) {
    std::filesystem::create_directories(file.parent_path());
    // The copy starts from a store at schema version 1.
    std::filesystem::copy_file(VersionOneStore(), file);
    {
        // Two bouts of fighter 2 on record: his career takes the later one's day.
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw,
                               "INSERT INTO history VALUES (NULL, 2, 'H', '2001-02-03', 'X', 'W', "
                               "'KO', 3, 10, ''), (NULL, 2, 'H', '2000-03-04', 'X', 'L', 'KO', 3, "
                               "10, '')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    // Opening brings the old schema up to the current version in place.
    Database db(file, FixtureRoster());
    EXPECT_FALSE(db.Created());
    EXPECT_EQ(db.SchemaVersion(), Database::kSchemaVersion);
    NFighters fighters(db);
    ASSERT_EQ(fighters.Count(), 4u);
    // Records survive the upgrade, and the career's last fight day is taken from the later of the
    // two bouts inserted above. Fighter 4 has no bouts, so his day stays invalid.
    EXPECT_EQ(fighters.Item(4).Wins, 40);
    EXPECT_EQ(fighters.Item(2).LastFightDate, (Date{2001, 2, 3}));
    EXPECT_FALSE(fighters.Item(4).LastFightDate.IsValid());
    // The store itself now refuses what the program would refuse on reading.
    for (const char* change :
         {"UPDATE fighters SET Jabs2Pt = 536870880 WHERE FighterId = 2",
          "UPDATE fighters SET Defense = 1 WHERE FighterId = 2",
          "UPDATE fighters SET Modified = 2 WHERE FighterId = 2",
          "UPDATE fighters SET LastFightDate = '0000-05-01' WHERE FighterId = 2",
          "UPDATE cornermen SET CloseCuts = 14 WHERE Id = 1",
          "INSERT INTO history VALUES (NULL, 2, 'H', '0000-01-28', 'X', 'W', 'KO', 3, 10, '')"}) {
        // Each statement breaks a check that the upgrade added, so Execute must throw StoreError.
        EXPECT_THROW(db.Execute(change), StoreError) << change;
    }
    // Deleting a fighter still takes his history along.
    db.Execute(
        "INSERT INTO history VALUES (NULL, 3, 'H', '2001-01-28', 'X', 'W', 'KO', 3, 10, '')");
    // Removing with the commit flag set must also remove the history row inserted just above.
    fighters.Remove(3, true);
    EXPECT_TRUE(fighters.HistoryRecords(3).empty());
}

TEST_F(StoreGuardTest, AnOlderStoreWithAValueOutOfRangeIsRefusedAndLeftAsItWas) {
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::copy_file(VersionOneStore(), file);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "UPDATE fighters SET Endurance = 40000 WHERE FighterId = 3",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    // The upgrade checks every stored value before it changes anything, so one bad row leaves the
    // file byte-identical.
    const std::string before = ReadText(file);
    try {
        Database db(file, FixtureRoster());
        FAIL() << "the store was brought up to date";
    } catch (const StoreError& e) {
        // Refusals follow the pattern "<table> record <id>: <field> <value> is outside
        // <lo>..<hi>".
        EXPECT_NE(std::string(e.what()).find("fighters record 3: Endurance 40000 is outside 5..10"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(ReadText(file), before);
}

// A row changed behind the program's back, with the schema's own checks switched off as an
// older program or a hand edit would have done.
struct StoredValueCase {
    const char* Update;
    const char* Expected;  // the refusal names the record, the field and the value
};

// This combines the store fixture with one parameter per bad stored value.
class StoredValueTest : public StoreGuardTest,
                        public ::testing::WithParamInterface<StoredValueCase> {};

TEST_P(StoredValueTest, IsRefusedNamingRecordFieldAndValue) {
    {
        Database db(file, FixtureRoster());
        db.Execute("PRAGMA ignore_check_constraints = ON");
        db.Execute(GetParam().Update);
    }
    Database db(file, FixtureRoster());
    try {
        // These reads touch fighters, history and cornermen, and whichever one meets the bad row
        // must throw before the FAIL line is reached.
        NFighters fighters(db);
        fighters.Item(2);
        fighters.HistoryRecords(2);
        NCornermen(db).All();
        FAIL() << "the value was read";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().Expected), std::string::npos) << e.what();
    }
}

// Numbers in the messages use six significant digits, so 536870880 reads as 5.36871e+08. A history
// date must also be a real calendar day.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, StoredValueTest,
    ::testing::Values(StoredValueCase{"UPDATE fighters SET Jabs2Pt = 536870880 WHERE FighterId = 2",
                                      "fighters record 2: Jabs2Pt 5.36871e+08 is outside 0..100"},
                      StoredValueCase{"UPDATE fighters SET Hooks3Pt = 10.1 WHERE FighterId = 2",
                                      "fighters record 2: Hooks3Pt 10.1 is not a step of 0.25"},
                      StoredValueCase{"UPDATE fighters SET Endurance = 40000 WHERE FighterId = 2",
                                      "fighters record 2: Endurance 40000 is outside 5..10"},
                      StoredValueCase{"UPDATE fighters SET Wins = 4294967297 WHERE FighterId = 2",
                                      "fighters record 2: Wins 4.29497e+09 is outside 0..1e+09"},
                      StoredValueCase{"UPDATE fighters SET Modified = 7 WHERE FighterId = 2",
                                      "fighters record 2: Modified 7 is not 0 or 1"},
                      StoredValueCase{"UPDATE cornermen SET CloseCuts = -1 WHERE Id = 1",
                                      "cornermen record 1: CloseCuts -1 is outside 0..13"},
                      StoredValueCase{
                          "INSERT INTO history VALUES (7, 2, 'Heavyweight', '2001-02-30', 'X', "
                          "'W', 'KO', 3, 10, '')",
                          "history record 7: FightDate '2001-02-30' is not a date"}));

}  // namespace
}  // namespace korvell
