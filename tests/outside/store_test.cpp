/*
 * Exercises the SQLite-backed store from end to end. The first open seeds it from a roster folder,
 * and its tables must match each record type's field list. Records must round-trip unchanged, and
 * values the reader would refuse must be refused on write. Adds, updates and removes take a commit
 * flag: false leaves the change in an open batch, true commits it, and a failure rolls back the
 * whole batch. The fighter tests cover lists and history, then the ranking: career points, recent
 * form, the idle and retired rules, and the ranks written back. The roster loader's error messages
 * close the file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <sstream>

#include "outside/collections.h"
#include "outside/database.h"
#include "outside/record_fields.h"
#include "outside/record_json.h"
#include "outside/roster.h"
#include "tests/outside/roster_fixture.h"
#include "tests/outside/temp_folder.h"

namespace korvell {
namespace {

using testing::FixtureRoster;
using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

// The store lives in a Data subfolder of a fresh temporary folder for each test.
class StoreTest : public ::testing::Test {
  protected:
    TempFolder folder;
    std::filesystem::path file = folder / "Data/Korvell.db";
};

TEST_F(StoreTest, FirstOpenSeedsFromTheRosterAndASecondOpenReusesTheFile) {
    {
        Database db(file, FixtureRoster());
        EXPECT_TRUE(db.Created());
        EXPECT_EQ(db.SchemaVersion(), Database::kSchemaVersion);
        // The fixture roster holds four fighters.
        EXPECT_EQ(NFighters(db).Count(), 4u);
        EXPECT_EQ(NCornermen(db).Item(1).Name, "Generic Trainer");
        EXPECT_EQ(NLocations(db).Item(1).Name, "Harbor Hall, Port Vey");
        CFighter changed = NFighters(db).Item(2);
        changed.Wins = 99;
        // A second argument of true commits at once, so the change is on disk before the block
        // closes the store.
        NFighters(db).Update(changed, true);
    }
    // The seeding side file must be gone once the store is closed.
    EXPECT_FALSE(std::filesystem::exists(folder / "Data/Korvell.db.seeding"));
    // The second open finds the file and neither reseeds nor needs the roster.
    Database again(file, folder / "no-roster-here");
    EXPECT_FALSE(again.Created());
    EXPECT_EQ(NFighters(again).Item(2).Wins, 99);
}

TEST_F(StoreTest, ABadSeedLeavesNoStoreBehind) {
    // A missing roster makes seeding fail with DataFileError, and no half-made store may remain at
    // the path.
    EXPECT_THROW(Database(file, folder / "missing"), DataFileError);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(StoreTest, ForeignAndNewerStoresAreRefused) {
    std::filesystem::create_directories(file.parent_path());
    WriteText(file, "this is not a database, just some text that is long enough to be read");
    // A non-empty file that is not a database is refused with StoreError, unlike an empty file,
    // which is seeded.
    EXPECT_THROW(Database(file, FixtureRoster()), StoreError);

    std::filesystem::remove(file);
    {
        Database db(file, FixtureRoster());
        // Raising the stored schema version makes the next open see a store from a newer program.
        db.Execute("UPDATE schema_version SET version = 99");
    }
    try {
        Database db(file, FixtureRoster());
        FAIL() << "a newer store was opened";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("newer version"), std::string::npos) << e.what();
    }
}

TEST_F(StoreTest, TheSchemaHoldsEveryFieldOfEveryRecord) {
    Database db(file, FixtureRoster());
    auto columns = [&](const std::string& table) {
        std::vector<std::string> names;
        auto s = db.Prepare("SELECT name FROM pragma_table_info('" + table + "')");
        while (s.Step()) names.push_back(s.Text(0));
        return names;
    };
    auto fieldNames = [](const auto& fields) {
        std::vector<std::string> names;
        for (const auto& f : fields) names.push_back(f.Name);
        return names;
    };
    // Every table must have exactly its record's fields, in the same order, so adding a field to a
    // record requires a matching column.
    EXPECT_EQ(columns("fighters"), fieldNames(RecordTraits<CFighter>::Fields()));
    EXPECT_EQ(columns("announcers"), fieldNames(RecordTraits<CAnnouncer>::Fields()));
    EXPECT_EQ(columns("cornermen"), fieldNames(RecordTraits<CCornerman>::Fields()));
    EXPECT_EQ(columns("judges"), fieldNames(RecordTraits<CJudge>::Fields()));
    EXPECT_EQ(columns("referees"), fieldNames(RecordTraits<CReferee>::Fields()));
    EXPECT_EQ(columns("locations"), fieldNames(RecordTraits<CLocation>::Fields()));
    EXPECT_EQ(columns("groups"), fieldNames(RecordTraits<CGroup>::Fields()));
    EXPECT_EQ(columns("titles"), fieldNames(RecordTraits<CTitle>::Fields()));
    EXPECT_EQ(columns("history"), fieldNames(RecordTraits<CHistoryEntry>::Fields()));
}

// Every field set to a value unlike its default survives Add and Item unchanged.
template <class R>
void ExpectRoundTrip(Database& db, R record) {
    // The collection is the generic one for the record type, so the same path is exercised for
    // every record kind.
    NRecords<R> collection(db);
    // Add fills in the new id and the composed name in `record` itself, as
    // NamesAreComposedFromTheirParts shows. That is why the JSON of the input can match the stored
    // row.
    const Long id = collection.Add(record, true);
    ASSERT_GT(id, 0);
    const auto stored = collection.Find(id);
    ASSERT_TRUE(stored.has_value());
    // The JSON form covers every field, so one comparison checks all of them.
    EXPECT_EQ(RecordToJson(*stored), RecordToJson(record));
}

// The values are chosen to differ from each field's default, so a field that was dropped or
// swapped would show up.
TEST_F(StoreTest, EveryRecordRoundTripsThroughTheStore) {
    Database db(file, FixtureRoster());
    CFighter f;
    f.FirstName = "Zeno";
    f.LastName = "Marr";
    f.ThirdName = "III";
    f.GroupId = 2;
    f.Division = 16;
    f.Rank = -3;
    f.TitleIds = "|1|2|";
    f.PicturePath = "pics/zeno.png";
    f.TrainerId = 2;
    f.CutManId = 0;
    f.CFvsBoxer = 15;
    f.Defense = -6;
    f.Punching = 46;
    // Fractional values such as 12.25 must survive the store exactly.
    f.Jabs2Pt = 12.25F;
    f.Uppercuts3Pt = 7.75F;
    f.Wins = 123456;
    f.PerformanceRating = -40;
    f.Modified = true;
    f.IsFemale = 1;
    ExpectRoundTrip(db, f);

    CCornerman c;
    c.FirstName = "Pia";
    c.LastName = "Dorn";
    c.Era = 1;
    c.Specialty = 2;
    c.CloseCuts = 13;
    c.TrainingAverage = 12;
    ExpectRoundTrip(db, c);

    CJudge j;
    j.FirstName = "Lev";
    j.LastName = "Ott";
    j.Bias = 4;
    ExpectRoundTrip(db, j);

    CReferee r;
    r.FirstName = "Sol";
    r.LastName = "Vance";
    r.Fouls = 2;
    r.Stoppage = 0;
    r.Judgement = 77;
    ExpectRoundTrip(db, r);

    CAnnouncer a;
    a.FirstName = "Ines";
    a.LastName = "Kall";
    a.Era = 1;
    ExpectRoundTrip(db, a);

    CLocation l;
    l.Arena = "Quarry Dome";
    l.City = "Lowmere";
    l.Country = "Testland";
    l.PriceIndex = 5;
    l.SiteRating = 95;
    ExpectRoundTrip(db, l);

    ExpectRoundTrip(db, CGroup{0, "Night League"});
    ExpectRoundTrip(db, CTitle{0, "Lowmere Belt"});

    NFighters fighters(db);
    CHistoryEntry h;
    h.FighterId = 1;
    h.Division = "Heavyweight";
    h.FightDate = Date{1999, 12, 31};
    h.Opponent = "T. Crale   (1)";
    h.WonLostDraw = "W";
    h.Decision = "Knockout";
    h.LastRound = 7;
    h.ScheduledRounds = 12;
    h.Notes = "Scheduler Bout: 1 of 3";
    // History rows go in through the fighter collection rather than through a collection of their
    // own.
    fighters.AddHistory(h);
    const auto history = fighters.HistoryRecords(1);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(RecordToJson(history[0]), RecordToJson(h));
}

TEST_F(StoreTest, NamesAreComposedFromTheirParts) {
    Database db(file, FixtureRoster());
    CJudge j;
    j.Name = "stale";
    j.FirstName = " Ana ";
    j.LastName = "Reyes";
    NJudges(db).Add(j, true);
    // Add writes the trimmed first and last names, joined by a space, over the stale Name.
    EXPECT_EQ(j.Name, "Ana Reyes");
    CLocation arenaOnly;
    arenaOnly.Arena = "The Pit";
    NLocations(db).Add(arenaOnly, true);
    // A location with only an arena takes the arena as its name.
    EXPECT_EQ(arenaOnly.Name, "The Pit");
}

TEST_F(StoreTest, ABatchIsCommittedByItsLastStep) {
    Database db(file, FixtureRoster());
    NReferees referees(db);
    CReferee a, b;
    a.FirstName = b.FirstName = "New";
    a.LastName = "One";
    b.LastName = "Two";
    // A false flag leaves the add pending in an open batch. The next call with true commits both
    // adds, which brings the two fixture referees up to four.
    referees.Add(a, false);
    referees.Add(b, true);
    EXPECT_EQ(referees.Count(), 4u);
    // A batch left open is not committed: another connection sees nothing of it.
    referees.Remove(a.Id, false);
    {
        Database other(file, FixtureRoster());
        EXPECT_EQ(NReferees(other).Count(), 4u);
    }
    // Cancelling rolls back the pending removal, so the count stays at four.
    db.CancelBatch();
    EXPECT_EQ(referees.Count(), 4u);
}

TEST_F(StoreTest, ABatchThatFailsMidwayLeavesTheStoreAsBefore) {
    Database db(file, FixtureRoster());
    NFighters fighters(db);
    const auto before = fighters.All();

    CFighter moved = fighters.Item(1);
    moved.Division = 5;
    fighters.Update(moved, false);
    CFighter added;
    added.FirstName = "Brand";
    added.LastName = "New";
    fighters.Add(added, false);
    fighters.Remove(2, false);
    // The last step fails on an unknown id. The update, add and remove before it must all be
    // rolled back with it, and the batch must be closed.
    EXPECT_THROW(fighters.Remove(999, true), StoreError);  // no such fighter: the batch fails

    EXPECT_FALSE(db.InBatch());
    const auto after = fighters.All();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(RecordToJson(after[i]), RecordToJson(before[i]));
    }
    // The store goes on working after the failed batch.
    fighters.Add(added, true);
    EXPECT_EQ(fighters.Count(), before.size() + 1);
}

TEST_F(StoreTest, ARecordThatCouldNotBeReadBackIsNotWritten) {
    Database db(file, FixtureRoster());
    NFighters fighters(db);
    CFighter f = fighters.Item(2);
    const CFighter before = f;
    // 12.3 is not a multiple of 0.5, so the record is refused before it is written and the message
    // names the field.
    f.PerformanceRating = 12.3f;  // performance points come in halves
    try {
        fighters.Update(f, true);
        ADD_FAILURE() << "stored";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("PerformanceRating"), std::string::npos) << e.what();
    }
    const std::size_t count = fighters.Count();
    CFighter added = before;
    added.Defense = 9;
    // The added copy carries a Defense of 9, which is refused too, so the fighter count must not
    // change.
    EXPECT_THROW(fighters.Add(added, true), StoreError);
    EXPECT_EQ(fighters.Item(2).PerformanceRating, before.PerformanceRating);
    EXPECT_EQ(fighters.Count(), count);
}

TEST_F(StoreTest, UpdatingOrRemovingAnUnknownRecordIsRefused) {
    Database db(file, FixtureRoster());
    CTitle ghost{77, "Ghost"};
    EXPECT_THROW(NTitles(db).Update(ghost, true), StoreError);
    EXPECT_THROW(NTitles(db).Remove(77, true), StoreError);
    EXPECT_FALSE(NTitles(db).Find(77).has_value());
    // Item on an unknown id returns a default record rather than throwing. Find is the way to
    // detect a missing record.
    EXPECT_EQ(NTitles(db).Item(77).Name, "");
}

TEST_F(StoreTest, ListsFollowTheirFilters) {
    Database db(file, FixtureRoster());
    NFighters fighters(db);
    // Each row shows "Last, First", a tab and the won-lost-drawn record, together with the
    // fighter's id. The arguments are the group and the division.
    EXPECT_EQ(fighters.FillList(1, 0),
              (std::vector<ListRow>{{"Amsel, Rurik\t20-2-1", 1}, {"Crale, Tobin\t15-5-0", 2}}));
    EXPECT_EQ(fighters.FillList(1, 3).size(), 1u);
    EXPECT_EQ(fighters.FillList(2, 0).front().Id, 4);
    // A group of 0 means every group, but still only division 0.
    EXPECT_EQ(fighters.FillList(0, 0).size(), 3u);   // every group
    // A division of -1 widens the list to every division as well, which takes in all four fixture
    // fighters.
    EXPECT_EQ(fighters.FillList(0, -1).size(), 4u);  // every group and division
    EXPECT_EQ(NJudges(db).FillList(1), (std::vector<ListRow>{{"Bram Ostry", 2}, {"Ada Quell", 1}}));
    EXPECT_EQ(NJudges(db).FillList(0), (std::vector<ListRow>{{"Cora Wend", 3}}));
    // With no filter argument, all three judges are listed.
    EXPECT_EQ(NJudges(db).FillList().size(), 3u);
    EXPECT_EQ(NGroups(db).FillList(),
              (std::vector<ListRow>{{"Test Circuit", 1}, {"Old Timers", 2}}));
    // The title list built for fighter 1 holds only title 1.
    EXPECT_EQ(NTitles(db).FillTitleList(fighters.Item(1)),
              (std::vector<ListRow>{{"Test Belt", 1}}));
}

TEST_F(StoreTest, HistoryIsClearedAndFollowsItsFighter) {
    Database db(file, FixtureRoster());
    NFighters fighters(db);
    CHistoryEntry h;
    h.FighterId = 2;
    h.FightDate = Date{2001, 3, 4};
    fighters.AddHistory(h);
    h.FightDate = Date{2000, 1, 2};
    fighters.AddHistory(h);
    const auto history = fighters.HistoryRecords(2);
    ASSERT_EQ(history.size(), 2u);
    // The two bouts were added newest first, but HistoryRecords returns them in date order.
    EXPECT_EQ(history[0].FightDate, (Date{2000, 1, 2}));  // oldest first
    fighters.ClearHistory(2);
    EXPECT_TRUE(fighters.HistoryRecords(2).empty());

    fighters.AddHistory(h);
    fighters.Remove(2, true);
    // This queries the table directly to prove that Remove deleted the fighter's history rather
    // than just hiding it.
    auto orphans = db.Prepare("SELECT COUNT(*) FROM history WHERE FighterId = 2");
    orphans.Step();
    EXPECT_EQ(orphans.Int(0), 0);
}

TEST_F(StoreTest, CompiledStatsWriteBackTheCareerButNotTheBoutRatings) {
    Database db(file, FixtureRoster());
    NFighters fighters(db);
    CFighter afterBout = fighters.Item(2);
    afterBout.Endurance = 5;  // lowered for the bout only
    afterBout.Wins += 1;
    afterBout.TotalRounds += 12;
    afterBout.Modified = true;
    afterBout.TitleIds = "|1|";
    // A second argument of 0 writes back the career counts only. The bout-time Endurance and the
    // new title list are left as stored, so fixture fighter 2 goes from 15 to 16 wins.
    fighters.UpdateCompiledStats(afterBout, 0);
    CFighter stored = fighters.Item(2);
    EXPECT_EQ(stored.Wins, 16);
    EXPECT_EQ(stored.TotalRounds, 12);
    EXPECT_EQ(stored.Endurance, CFighter{}.Endurance);
    EXPECT_EQ(stored.TitleIds, "");
    // With 2 the title list is written as well.
    fighters.UpdateCompiledStats(afterBout, 2);
    EXPECT_EQ(fighters.Item(2).TitleIds, "|1|");
}

// Division 0 of group 1 holds the champion Amsel (20-2-1, World title) and Crale (15-5); the
// tests add contenders with careers of their own and their last bouts' days.
class RankingTest : public StoreTest {
  protected:
    // A career against men rated `opposition` on average: the performance rating every bout
    // adds to (a win the opponent's rating plus 10, a loss less 15, a draw half plus 5).
    Long AddContender(const std::string& last, Long wins, Long losses, Long draws = 0,
                      double opposition = 60, Date lastFight = kRecent, Integer status = 0,
                      const std::string& titles = "", Long group = 1) {
        // Copying fixture fighter 2 gives every other field a valid value. Setting the id to 0
        // makes Add assign a new one, which is returned.
        CFighter f = fighters.Item(2);
        f.FighterId = 0;
        f.LastName = last;
        f.GroupId = group;
        f.TitleIds = titles;
        f.Wins = wins;
        f.Losses = losses;
        f.Draws = draws;
        // The rating is rounded to halves, the step the store accepts. For example, 25-2 at 60
        // gives 25 × 70 + 2 × 45 = 1840. A 23-6-1 record at 52 gives 23 × 62 + 6 × 37 + 1 × 31 =
        // 1679.
        f.PerformanceRating =
            Single(std::round(2 * (wins * (opposition + 10) + losses * (opposition - 15) +
                                   draws * (opposition / 2 + 5))) /
                   2);
        f.LastFightDate = lastFight;
        f.CareerStatus = status;
        return fighters.Add(f, true);
    }
    void AddBout(Long fighter, const Date& date, const std::string& result,
                 const std::string& decision, const std::string& opponent) {
        CHistoryEntry bout;
        bout.FighterId = fighter;
        bout.FightDate = date;
        bout.WonLostDraw = result;
        bout.Decision = decision;
        bout.Opponent = opponent;
        fighters.AddHistory(bout);
    }
    // The names of one division in ranking order, with "C " before a title holder.
    std::vector<std::string> Names(int order, Long group = 1) {
        std::vector<std::string> names;
        for (const auto& p : fighters.Ranking(group, 0, order)) {
            names.push_back((p.Position < 0 ? "C " : "") + p.Fighter.LastName);
        }
        return names;
    }
    // The two fixture fighters are idle since long ago, out of the way of these tests.
    void SetUp() override {
        for (Long id : {1, 2}) {
            CFighter f = fighters.Item(id);
            f.LastFightDate = kLongAgo;
            fighters.Update(f, true);
        }
    }

    static constexpr Date kRecent{2001, 6, 1};
    static constexpr Date kLongAgo{1990, 1, 1};
    // Default member initializers run after the StoreTest base is built, so `file` is already set
    // when the store opens here.
    Database db{file, FixtureRoster()};
    NFighters fighters{db};
    NTitles titles{db};
};

TEST_F(RankingTest, TitleHoldersStandByTheirHighestTitleThenContendersByPoints) {
    CTitle third{0, "Third Belt"};
    // The new belt gets the next id after the fixture's two titles, which makes it the
    // lowest-ranked belt.
    const Long thirdId = titles.Add(third, true);
    // The lesser belts' holders have the better records: the titles still come first.
    AddContender("Second", 30, 1, 0, 60, kRecent, 0, "|2|");
    AddContender("Lesser", 35, 0, 0, 60, kRecent, 0, "|" + std::to_string(thirdId) + "|");
    AddContender("World", 18, 3, 0, 55, kRecent, 0, "|1|");
    // Holding the third and the first belt, he stands by the first, ahead of the other World
    // holder on points.
    AddContender("Double", 20, 2, 0, 55, kRecent, 0, "|" + std::to_string(thirdId) + "|1|");
    AddContender("Stray", 40, 0, 0, 60, kRecent, 0, "|99|");  // a title no longer stored
    AddContender("Contender", 25, 2);
    AddContender("Prospect", 9, 0, 0, 45);
    // In order 0, holders come first, by their lowest-numbered title and then by points. The
    // holder of title 99, which no longer exists, is still marked as a holder but comes after
    // every stored belt.
    EXPECT_EQ(Names(0), (std::vector<std::string>{"C Double", "C World", "C Second", "C Lesser",
                                                  "C Stray", "Contender", "Prospect"}));
    // Order 1 ignores titles and ranks everyone by points alone.
    EXPECT_EQ(Names(1), (std::vector<std::string>{"Stray", "Lesser", "Second", "Contender",
                                                  "Double", "World", "Prospect"}));
    // The text: "C" for every holder, the contenders numbered from 1.
    std::istringstream text(fighters.RankingText(1, 0, 0, titles));
    std::vector<std::string> ranks;
    for (std::string line; std::getline(text, line);) ranks.push_back(line.substr(0, 2));
    // Each text line starts with its rank and a tab: "C" for every holder, then the contenders
    // numbered from 1.
    EXPECT_EQ(ranks, (std::vector<std::string>{"C\t", "C\t", "C\t", "C\t", "C\t", "1\t", "2\t"}));
    fighters.UpdateRanks(1, 0);
    // UpdateRanks stores the contender numbers in Rank, so the last of the two contenders gets 2.
    EXPECT_EQ(fighters.Item(fighters.Ranking(1, 0, 0).back().Fighter.FighterId).Rank, 2);
}

TEST_F(RankingTest, ALossCostsAboutWhatAWinEarnsAndTheUnbeatenLeadTheBetterRecords) {
    // Between two evenly matched men a win and a loss move the record by about the same.
    CFighter even;
    even.Wins = 10;
    even.Losses = 10;
    // RecordStrength is static and works on the record alone, so no store is involved.
    const double base = NFighters::RecordStrength(even);
    even.Wins = 11;
    const double won = NFighters::RecordStrength(even) - base;
    even.Wins = 10;
    even.Losses = 11;
    const double lost = base - NFighters::RecordStrength(even);
    EXPECT_GT(won, 0);
    // From 10-10, one more win raises the strength by as much as one more loss lowers it.
    EXPECT_NEAR(won, lost, 1e-9);
    // A stored bout: the same opponent and manner earn for a win what they cost for a loss.
    const std::vector<CHistoryEntry> win = {
        {0, 0, "", kRecent, "R. Amsel   (C )", "W", "Knockout", 0, 0, ""}};
    const std::vector<CHistoryEntry> loss = {
        {0, 0, "", kRecent, "R. Amsel   (C )", "L", "Knockout", 0, 0, ""}};
    // A knockout win over the champion on the reference day is worth 6 × 2.2 × 1.3 = 17.16. The
    // same bout lost costs exactly as much.
    EXPECT_DOUBLE_EQ(NFighters::FormPoints(win, kRecent), 6 * 2.2 * 1.3);
    EXPECT_DOUBLE_EQ(NFighters::FormPoints(loss, kRecent), -6 * 2.2 * 1.3);

    // The long records with losses, an unbeaten man with 15 wins, and the same unbeaten record
    // against weaker men: the opposition counts.
    AddContender("ThirtySix", 30, 6);
    AddContender("TwentyFive", 25, 4);
    AddContender("Unbeaten", 15, 0);
    AddContender("Padded", 15, 0, 0, 40);
    AddContender("Journeyman", 23, 6, 1, 52);
    // An unbeaten 15-0 at 60 outranks the longer records with losses. The same 15-0 against men
    // rated 40 falls to last.
    EXPECT_EQ(Names(1), (std::vector<std::string>{"Unbeaten", "TwentyFive", "ThirtySix",
                                                  "Journeyman", "Padded"}));
    // The career points are the opposition plus 15 x the record's strength: 60 + 15 ln(18 / 3).
    const auto top = fighters.Ranking(1, 0, 1).front();
    // Opposition recovers the 60 from the rating AddContender built: 15 × (60 + 10) = 1050.
    EXPECT_NEAR(NFighters::Opposition(top.Fighter), 60.0, 1e-9);
    // 60 + 15 × ln 6 is about 86.88.
    EXPECT_NEAR(top.Points, 60 + 15 * std::log(6.0), 0.05);
}

TEST_F(RankingTest, RecentBoutsWeighByOpponentMannerAndAge) {
    const Long puncher = AddContender("Puncher", 20, 2);
    AddBout(puncher, kRecent, "W", "Knockout", "R. Amsel   (C )");
    const Long boxer = AddContender("Boxer", 20, 2);
    AddBout(boxer, kRecent, "W", "Unanimous Decision", "T. Crale   (UR)");
    // Three and a half years before the division's latest bout: past the form's reach.
    const Long veteran = AddContender("Veteran", 20, 2, 0, 60, Date{});
    AddBout(veteran, Date{1997, 12, 1}, "W", "Knockout", "R. Amsel   (C )");
    AddBout(veteran, Date{2000, 5, 1}, "L", "Split Decision", "T. Crale   (3)");
    const Long loser = AddContender("Loser", 20, 2);
    AddBout(loser, kRecent, "L", "Split Decision", "T. Crale   (UR)");
    const auto ranked = fighters.Ranking(1, 0, 1);
    ASSERT_EQ(ranked.size(), 4u);
    // All four share the same 20-2 career at 60, so taking the puncher's one bout (17.16) off his
    // points gives the career base for each of them.
    const double career = ranked[0].Points - 6 * 2.2 * 1.3;
    EXPECT_EQ(ranked[0].Fighter.FighterId, puncher);
    EXPECT_EQ(ranked[1].Fighter.FighterId, boxer);
    // A unanimous decision win over an unranked man adds exactly the 6-point base.
    EXPECT_NEAR(ranked[1].Points, career + 6, 0.11);
    EXPECT_EQ(ranked[2].Fighter.FighterId, loser);
    // A split decision loss to an unranked man costs 6 × 0.85 = 5.1.
    EXPECT_NEAR(ranked[2].Points, career - 6 * 0.85, 0.11);
    EXPECT_EQ(ranked[3].Fighter.FighterId, veteran);  // over a year old, worth 0.6
    // His older bout is past the form's reach and adds nothing. The other bout, a loss, costs 0.6
    // × 6 × 1.8 × 0.85 = 5.508.
    EXPECT_NEAR(ranked[3].Points, career - 0.6 * 6 * 1.8 * 0.85, 0.11);
}

TEST_F(RankingTest, TheIdleAreLeftOutByTheirCareerOrHistoryAlike) {
    AddContender("Busy", 20, 2, 0, 60, Date{2001, 5, 1});
    // The reference is the division's latest bout, which is Busy's. The cutoff of two years is
    // inclusive, so Edge stays and Idle, one day further back, drops out.
    AddContender("Idle", 30, 0, 0, 60, Date{1999, 4, 30});  // two years and a day before
    AddContender("Edge", 20, 1, 0, 60, Date{1999, 5, 1});   // two years to the day
    // A stored career date long ago, but a bout in the history since.
    const Long back = AddContender("Back", 20, 3, 0, 60, Date{1995, 1, 1});
    // His history bout is more recent than his stored career date, and it keeps him in.
    AddBout(back, Date{2000, 1, 1}, "W", "Knockout", "T. Crale   (UR)");
    // Fought once in the program, three years before the division's latest bout.
    const Long once = AddContender("Once", 5, 0, 0, 60, Date{});
    AddBout(once, Date{1998, 5, 1}, "W", "Knockout", "T. Crale   (UR)");
    // A new man with no bout on record is not idle.
    AddContender("Newcomer", 0, 0, 0, 0, Date{});
    // The men left out by the idle rule are absent, and the order among the rest is by points.
    EXPECT_EQ(Names(1), (std::vector<std::string>{"Edge", "Back", "Busy", "Newcomer"}));
    // Men left out of the ranking get a Rank of 0 when ranks are written.
    fighters.UpdateRanks(1, 0);
    for (const CFighter& f : fighters.Fighters(1, 0)) {
        if (f.LastName == "Idle" || f.LastName == "Once") {
            EXPECT_EQ(f.Rank, 0) << f.LastName;
        }
    }
}

TEST_F(RankingTest, AGroupOfTheRetiredIsRankedAllTimeOthersLeaveTheRetiredOut) {
    // Group 1 has active men: its retired are left out, however good.
    AddContender("Retired", 50, 0, 0, 70, kRecent, 1);
    AddContender("Active", 10, 2);
    EXPECT_EQ(Names(1), (std::vector<std::string>{"Active"}));
    // Group 2 holds only retired men, their last bouts decades apart: all ranked on the career.
    CFighter holt = fighters.Item(4);
    holt.CareerStatus = 1;
    holt.LastFightDate = Date{1961, 3, 1};
    fighters.Update(holt, true);
    AddContender("Legend", 45, 0, 1, 65, Date{1978, 1, 1}, 1, "", 2);
    AddContender("Great", 40, 3, 0, 64, Date{1950, 1, 1}, 1, "", 2);
    EXPECT_TRUE(fighters.AllRetired(2));
    EXPECT_FALSE(fighters.AllRetired(1));
    // In an all-retired group the idle rule does not apply, and men whose last bouts are far apart
    // are all ranked on their careers.
    EXPECT_EQ(Names(1, 2), (std::vector<std::string>{"Legend", "Great", "Holt"}));
    EXPECT_EQ(Names(0, 2), (std::vector<std::string>{"C Holt", "Legend", "Great"}));
    fighters.UpdateRanks(2, 0);
    // A title holder gets a Rank of -1.
    EXPECT_EQ(fighters.Item(4).Rank, -1);
}

TEST_F(RankingTest, ABoutWrittenBackMovesTheDivisionsRanksAndTheLastBoutsDay) {
    const Long champion = AddContender("Champion", 20, 0, 0, 60, kRecent, 0, "|1|");
    const Long first = AddContender("First", 20, 1);
    const Long rival = AddContender("Rival", 18, 2);
    // After the first ranking, First is contender 1 and Rival is contender 2.
    fighters.UpdateRanks(1, 0);
    EXPECT_EQ(fighters.Item(first).Rank, 1);
    EXPECT_EQ(fighters.Item(rival).Rank, 2);
    AddBout(rival, Date{2001, 7, 1}, "W", "Knockout", "T. First   (1)");
    CFighter after = fighters.Item(rival);
    after.Wins += 1;
    // 70 is what a win over a man rated 60 adds, using the rule given above AddContender.
    after.PerformanceRating += 70;
    // Writing back the compiled stats re-ranks the whole division and takes the last fight day
    // from the newest history bout.
    fighters.UpdateCompiledStats(after, 0);
    EXPECT_EQ(fighters.Item(rival).Rank, 1);
    EXPECT_EQ(fighters.Item(first).Rank, 2);
    EXPECT_EQ(fighters.Item(champion).Rank, -1);
    EXPECT_EQ(fighters.Item(rival).LastFightDate, (Date{2001, 7, 1}));
    // A division with no fighters gives empty ranking text.
    EXPECT_EQ(fighters.RankingText(1, 5, 0, titles), "");  // an empty division
}

TEST(SeedRosterRanking, MovesTheLastBoutsSoTheLatestIsTheDayTheStoreIsMade) {
    std::vector<CFighter> fighters(3);
    fighters[0].LastFightDate = Date{2001, 5, 31};
    fighters[1].LastFightDate = Date{1970, 2, 28};
    // Every valid date moves by the same number of days, so the latest lands on the target day,
    // the gaps between dates are kept, and invalid dates stay invalid.
    MoveLastFightsTo(fighters, Date{2026, 12, 14});
    EXPECT_EQ(fighters[0].LastFightDate, (Date{2026, 12, 14}));
    const auto span = Date{2001, 5, 31}.DayNumber() - Date{1970, 2, 28}.DayNumber();
    EXPECT_EQ(fighters[0].LastFightDate.DayNumber() - fighters[1].LastFightDate.DayNumber(), span);
    EXPECT_FALSE(fighters[2].LastFightDate.IsValid());
    // A roster newer than the day (a clock set back) is left as it is.
    MoveLastFightsTo(fighters, Date{2020, 1, 1});
    EXPECT_EQ(fighters[0].LastFightDate, (Date{2026, 12, 14}));
}

// The seed roster as a fan reads it: in every division of every group the World champion (or the
// group's best belt) leads the holders, every unbeaten man with 15 wins or more is in the top
// three by points, and the legends' divisions are ranked.
TEST(SeedRosterRanking, ChampionsLeadUnbeatenMenAreInTheTopThreeAndLegendsAreRanked) {
    TempFolder folder;
    Database db(folder / "Data/Korvell.db",
                std::filesystem::path(KORVELL_SOURCE_DIR) / "data/roster");
    NFighters fighters(db);
    int divisions = 0;
    for (const CGroup& group : NGroups(db).All()) {
        // The loop scans division numbers 0 through 16 and skips the empty ones.
        for (int d = 0; d <= 16; ++d) {
            const auto all = fighters.Fighters(group.Id, d);
            if (all.empty()) continue;
            ++divisions;
            const auto byTitles = fighters.Ranking(group.Id, d, 0);
            const auto byPoints = fighters.Ranking(group.Id, d, 1);
            EXPECT_EQ(byPoints.size(), all.size()) << group.Name << " " << d;
            const std::string where = group.Name + " division " + std::to_string(d);
            // The maximum Long means no title is held in the division. Otherwise it is the lowest
            // title id held there.
            Long best = std::numeric_limits<Long>::max();
            for (const CFighter& f : all) {
                for (Long id : f.TitleIdList()) best = std::min(best, id);
            }
            ASSERT_FALSE(byTitles.empty()) << where;
            if (best != std::numeric_limits<Long>::max()) {
                const auto held = byTitles.front().Fighter.TitleIdList();
                // The first man ranked by titles must hold that lowest id.
                EXPECT_EQ(*std::min_element(held.begin(), held.end()), best) << where;
            }
            for (std::size_t place = 0; place < byPoints.size(); ++place) {
                const CFighter& f = byPoints[place].Fighter;
                // Every unbeaten man with at least 15 wins must be within the first three places
                // by points.
                if (f.Losses == 0 && f.Wins >= 15) {
                    EXPECT_LT(place, 3u)
                        << where << ": " << f.DisplayName(0) << " " << f.RecordText();
                }
            }
        }
    }
    // The count of non-empty divisions is exact, so any change to the shipped roster's divisions
    // changes this number.
    EXPECT_EQ(divisions, 17 + 6 + 3);
}

TEST_F(StoreTest, BoutDefaultsAreKeptPerKind) {
    Database db(file, FixtureRoster());
    CBout rules;
    rules.BoutKind = 1;
    rules.ScheduledRounds = 15;
    rules.ScoringSystem = 2;
    rules.RepeatBout = 250;
    rules.Referee = NReferees(db).Item(1);
    rules.TitleId = 1;
    // Defaults are saved under the bout's own kind.
    rules.SaveDefaults(db);

    CBout scheduler;
    scheduler.LoadDefaults(db, 1);
    EXPECT_EQ(scheduler.BoutKind, 1);
    EXPECT_EQ(scheduler.ScheduledRounds, 15);
    EXPECT_EQ(scheduler.ScoringSystem, 2);
    EXPECT_EQ(scheduler.RepeatBout, 250);
    // The referee is stored by reference and comes back as the full record of referee 1.
    EXPECT_EQ(scheduler.Referee.Name, "Tamsin Voor");
    // The title and the fight date are not stored as defaults, so loading gives no title and
    // today's date.
    EXPECT_EQ(scheduler.TitleId, 0);  // a title is never a default
    EXPECT_EQ(scheduler.FightDate, Date::Today());

    CBout tournament;
    // A kind with nothing stored gets the built-in rules but still takes the kind it asked for.
    tournament.LoadDefaults(db, 2);  // nothing stored: the built-in rules
    EXPECT_EQ(tournament.ScheduledRounds, CBout{}.ScheduledRounds);
    EXPECT_EQ(tournament.BoutKind, 2);
}

// --- the seed roster's checks -------------------------------------------------------

struct BadRosterCase {
    const char* File;
    const char* Find;
    const char* Replace;
    const char* Expected;  // part of the message
};

class BadRosterTest : public ::testing::TestWithParam<BadRosterCase> {};

TEST_P(BadRosterTest, IsRefusedNamingFileRecordAndKey) {
    const auto& c = GetParam();
    TempFolder folder;
    const std::filesystem::path roster = folder / "roster";
    // The fixture is copied so the edit never touches the source tree's files.
    std::filesystem::copy(FixtureRoster(), roster);
    const auto target = roster / c.File;
    std::string text = ReadText(target);
    // Only the first match in the file is replaced. The ASSERT stops the case if the fixture no
    // longer contains the searched text.
    const auto at = text.find(c.Find);
    ASSERT_NE(at, std::string::npos) << c.Find;
    text.replace(at, std::string(c.Find).size(), c.Replace);
    WriteText(target, text);
    try {
        LoadRoster(roster);
        FAIL() << "accepted: " << c.Replace;
    } catch (const DataFileError& e) {
        const std::string message = e.what();
        // The message must name the file and contain the case's expected fragment.
        EXPECT_NE(message.find(c.File), std::string::npos) << message;
        EXPECT_NE(message.find(c.Expected), std::string::npos) << message;
    }
}

// The cases cover a range, an unknown key, a wrong type, a step, a range over a span of keys,
// unknown group and title ids, a duplicate id, the file's marker and version, a cut-off file, and
// a misspelled top-level key.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRosterTest,
    ::testing::Values(
        BadRosterCase{"fighters.json", "\"HittingPower\": 10", "\"HittingPower\": 14",
                      "record 1: key \"HittingPower\": 14 is outside 0..13"},
        BadRosterCase{"fighters.json", "\"Style\": 0", "\"Stlye\": 0",
                      "record 2: key \"Stlye\": unknown key"},
        BadRosterCase{"fighters.json", "\"Punching\": 40", "\"Punching\": \"40\"",
                      "record 2: key \"Punching\": expected a whole number"},
        BadRosterCase{"fighters.json", "\"Punching\": 40", "\"Punching\": 41",
                      "key \"Punching\": 41 is not a step of 2"},
        BadRosterCase{"fighters.json", "\"Jabs2Pt\": 30", "\"Jabs2Pt\": 31",
                      "record 3: key \"Jabs2Pt..Uppercuts3Pt\""},
        BadRosterCase{"fighters.json", "\"GroupId\": 2", "\"GroupId\": 9",
                      "record 4: key \"GroupId\": no such group"},
        BadRosterCase{"fighters.json", "\"TitleIds\": \"|2|\"", "\"TitleIds\": \"|5|\"",
                      "key \"TitleIds\": no title has the id 5"},
        BadRosterCase{"fighters.json", "\"FighterId\": 2,", "\"FighterId\": 1,",
                      "record 2: key \"FighterId\": the id 1 is used twice"},
        BadRosterCase{"locations.json", "\"SiteRating\": 85", "\"SiteRating\": 87",
                      "record 1: key \"SiteRating\""},
        BadRosterCase{"judges.json", "\"Bias\": 5", "\"Bias\": 6", "record 3: key \"Bias\""},
        BadRosterCase{"groups.json", "korvell-roster", "other-roster", "not a korvell-roster"},
        BadRosterCase{"titles.json", "\"version\": 1", "\"version\": 2", "newer version"},
        BadRosterCase{"titles.json", "]}", "]", "damaged or incomplete"},
        BadRosterCase{"referees.json", "\"referees\"", "\"referee\"", "unknown key"}));

TEST(RosterTest, TheFixtureLoadsWithDefaultsForKeysLeftOut) {
    const Roster roster = LoadRoster(FixtureRoster());
    ASSERT_EQ(roster.Fighters.size(), 4u);
    // The third fighter record carries its own third name, and keys left out of the file take
    // CFighter's defaults.
    EXPECT_EQ(roster.Fighters[2].ThirdName, "Jr.");
    EXPECT_EQ(roster.Fighters[2].Endurance, CFighter{}.Endurance);
    EXPECT_EQ(roster.Cornermen[2].Name, "Generic Cut Man");
}

}  // namespace
}  // namespace korvell

namespace korvell {
namespace {

TEST(RosterTest, TheShippedRosterSeedsAStore) {
    testing::TempFolder folder;
    // This store sits directly in the temporary folder, not in a Data subfolder.
    Database db(folder / "Korvell.db", std::filesystem::path(KORVELL_SOURCE_DIR) / "data/roster");
    EXPECT_TRUE(db.Created());
    // The shipped roster must seed at least 136 fighters.
    EXPECT_GE(NFighters(db).Count(), 17u * 8u);
    EXPECT_NE(NCornermen(db).Item(1).Name.find("generic"), std::string::npos);
}

}  // namespace
}  // namespace korvell
