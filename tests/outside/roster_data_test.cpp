// The seed roster under data/roster/ is edited by hand, so these checks hold it to the rules the
// program relies on: known members only, values inside the editors' ranges, references that
// resolve, and enough records for every division, list and picker.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "outside/date.h"

namespace korvell {
namespace {

using nlohmann::json;

// The eight roster kinds the tests walk. Each names both a file under data/roster/ and the member
// of that file that holds its array of records.
const std::vector<std::string> kKinds = {"groups",   "titles", "fighters",   "cornermen",
                                         "referees", "judges", "announcers", "locations"};

// Reads data/roster/<kind>.json under the source tree and returns the member named after the kind.
// A file lacking "format" or "version" is refused too, because value() then yields "" or 0. A file
// without the kind's member makes at() throw, which fails whichever test asked for it.
json LoadRoster(const std::string& kind) {
    const std::string path = std::string(KORVELL_SOURCE_DIR) + "/data/roster/" + kind + ".json";
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    const json file = json::parse(in);
    if (file.value("format", "") != "korvell-roster" || file.value("version", 0) != 1)
        throw std::runtime_error(path + " is not a version 1 roster file");
    return file.at(kind);
}

// Parses each kind once per test run and keeps it in a function-local map, so later tests reuse
// it. The returned reference stays valid as more kinds are added, because std::map never moves its
// elements on insert.
const json& Roster(const std::string& kind) {
    static std::map<std::string, json> cache;
    auto it = cache.find(kind);
    // Loading happens only on the first request for a kind, so a missing or foreign file throws
    // inside whichever test reaches that kind first.
    if (it == cache.end()) it = cache.emplace(kind, LoadRoster(kind)).first;
    return it->second;
}

using Members = std::set<std::string>;

// Members shared by the people kinds. Announcers use it as is, while cornermen, judges and
// referees extend it through With.
const Members kPerson = {"Id", "Name", "FirstName", "LastName", "Era"};

// Takes base by value so the union is built in a copy and kPerson stays unchanged for the next
// kind that extends it.
Members With(Members base, const Members& more) {
    base.insert(more.begin(), more.end());
    return base;
}

// The exact member set each kind's records must carry, no more and no fewer. Fighters alone key on
// FighterId rather than Id and carry no Name or Era.
const std::map<std::string, Members>& RecordMembers() {
    static const std::map<std::string, Members> members = {
        {"groups", {"Id", "Name"}},
        {"titles", {"Id", "Name"}},
        {"announcers", kPerson},
        {"cornermen", With(kPerson, {"Discipline", "Specialty", "Motivate", "Strategy", "CloseCuts",
                                     "ReduceSwelling", "TrainingOffense", "TrainingDefense",
                                     "TrainingAverage"})},
        {"judges", With(kPerson, {"Bias"})},
        {"referees", With(kPerson, {"Fouls", "Stoppage", "Judgement"})},
        {"locations",
         {"Id", "Name", "Arena", "City", "Country", "Era", "PriceIndex", "SiteRating"}},
        {"fighters",
         {"FighterId",
          "FirstName",
          "LastName",
          "ThirdName",
          "GroupId",
          "Division",
          "Rank",
          "TitleIds",
          "PicturePath",
          "TrainerId",
          "CutManId",
          "CFvsBoxer",
          "CFvsSlugger",
          "HittingPower",
          "ChinVsKnockdown",
          "ChinVsKnockout",
          "Recovery",
          "ResistanceToCuts",
          "AbsorbPunishment",
          "KillerInstinct",
          "Aggressiveness",
          "Endurance",
          "Defense",
          "FastStarter",
          "FightOnRopes",
          "Punching",
          "Counterpunching",
          "PunchesMissed",
          "Clinching",
          "Conditioning",
          "Intellect",
          "Proficiency",
          "FightInside",
          "FightOutside",
          "CoverUp",
          "GoForKnockout",
          "DrawPower",
          "Handedness",
          "CareerStatus",
          "Heritage",
          "IsFemale",
          "Style",
          "Fouls",
          "Jabs2Pt",
          "Jabs3Pt",
          "Hooks2Pt",
          "Hooks3Pt",
          "Crosses2Pt",
          "Crosses3Pt",
          "Combinations2Pt",
          "Combinations3Pt",
          "Uppercuts2Pt",
          "Uppercuts3Pt",
          "Wins",
          "Losses",
          "Draws",
          "Knockouts",
          "TKOs",
          "KnockdownsFor",
          "KnockdownsAgainst",
          "TotalPl",
          "TotalPm",
          "OpTotalPl",
          "OpTotalPm",
          "Cuts",
          "OpCuts",
          "TotalRounds",
          "PerformanceRating",
          "Modified",
          "LastFightDate"}},
    };
    return members;
}

// One spinner's limits. A value passes when it lies in [min, max] and is min plus a whole number
// of steps. For example, Defense -6..6 step 2 allows -6, -4, ..., 6, so 0 passes and -5 fails
// because (-5 - -6) % 2 is 1.
struct Range {
    const char* member;
    int min;
    int max;
    int step;
};

// The ranges and steps of the record editors' spinners.
const std::map<std::string, std::vector<Range>>& Ranges() {
    // Only members edited by spinners appear here. Groups and titles have no entry, so the range
    // test never visits them.
    static const std::map<std::string, std::vector<Range>> ranges = {
        {"fighters",
         {{"Division", 0, 16, 1},
          {"CFvsBoxer", 1, 15, 1},
          {"CFvsSlugger", 1, 15, 1},
          {"HittingPower", 0, 13, 1},
          {"ChinVsKnockdown", 0, 10, 1},
          {"ChinVsKnockout", 0, 10, 1},
          {"Recovery", 0, 10, 1},
          {"ResistanceToCuts", 1, 4, 1},
          {"AbsorbPunishment", 1, 5, 1},
          {"KillerInstinct", 2, 10, 1},
          {"Aggressiveness", 1, 10, 1},
          {"Endurance", 5, 10, 1},
          {"Defense", -6, 6, 2},
          {"FastStarter", 0, 4, 1},
          {"FightOnRopes", 0, 4, 1},
          {"Punching", 22, 46, 2},
          {"Counterpunching", 22, 46, 2},
          {"PunchesMissed", 20, 78, 1},
          {"Clinching", 20, 78, 1},
          {"Conditioning", 1, 12, 1},
          {"Intellect", 1, 10, 1},
          {"Proficiency", 4, 10, 2},
          {"FightInside", 0, 4, 1},
          {"FightOutside", 0, 4, 1},
          {"CoverUp", 0, 4, 1},
          {"GoForKnockout", 0, 4, 1},
          {"DrawPower", 1, 10, 1},
          {"Handedness", 0, 1, 1},
          {"CareerStatus", 0, 1, 1},
          {"Heritage", 0, 3, 1},
          {"IsFemale", 0, 1, 1},
          {"Style", 0, 2, 1},
          {"Fouls", 0, 2, 1},
          {"Wins", 0, 10000, 1},
          {"Losses", 0, 10000, 1},
          {"Draws", 0, 10000, 1},
          {"Knockouts", 0, 10000, 1},
          {"TKOs", 0, 10000, 1}}},
        {"cornermen",
         {{"Era", 0, 1, 1},
          {"Discipline", 0, 10, 1},
          {"Specialty", 0, 2, 1},
          {"Motivate", 0, 10, 1},
          {"Strategy", 0, 10, 1},
          {"CloseCuts", 0, 13, 1},
          {"ReduceSwelling", 0, 10, 1},
          {"TrainingOffense", 0, 10, 1},
          {"TrainingDefense", 0, 10, 1},
          {"TrainingAverage", 0, 12, 1}}},
        {"judges", {{"Era", 0, 1, 1}, {"Bias", 0, 5, 1}}},
        {"referees",
         {{"Era", 0, 1, 1}, {"Fouls", 0, 2, 1}, {"Stoppage", 0, 2, 1}, {"Judgement", 0, 100, 1}}},
        {"announcers", {{"Era", 0, 1, 1}}},
        {"locations", {{"Era", 0, 1, 1}, {"PriceIndex", 1, 5, 1}, {"SiteRating", 5, 100, 5}}},
    };
    return ranges;
}

// Labels a record in failure messages by its FighterId when present, otherwise by its Id. A record
// lacking both prints as "record null", since value() falls back to a null json.
std::string Describe(const json& record) {
    return record.contains("FighterId") ? "fighter " + record["FighterId"].dump()
                                        : "record " + record.value("Id", json()).dump();
}

// Indexes a kind's records by Id for reference lookups. A repeated Id keeps the last record, and a
// record without Id makes at() throw, so fighters, keyed by FighterId, cannot be indexed this way.
std::map<long, json> ById(const std::string& kind) {
    std::map<long, json> byId;
    for (const json& record : Roster(kind)) byId[record.at("Id").get<long>()] = record;
    return byId;
}

// Compares each record's keys against RecordMembers in both directions. It gathers every unknown
// and missing name into strings, so one failure lists all offenders of that record instead of
// stopping at the first.
TEST(RosterData, EveryRecordHasExactlyTheMembersOfItsRecord) {
    for (const std::string& kind : kKinds) {
        const json& records = Roster(kind);
        // ASSERT ends the test here, because walking a non-array would make every per-record check
        // below meaningless.
        ASSERT_TRUE(records.is_array()) << kind;
        const Members& expected = RecordMembers().at(kind);
        for (const json& record : records) {
            std::string unknown, missing;
            for (const auto& item : record.items())
                if (!expected.count(item.key())) unknown += " " + item.key();
            for (const std::string& member : expected)
                if (!record.contains(member)) missing += " " + member;
            EXPECT_EQ(unknown + missing, "") << kind << " " << Describe(record) << ": unknown ["
                                             << unknown << " ], missing [" << missing << " ]";
        }
    }
}

// Checks three things for each kind: ids are positive and unique, text members fit their boxes,
// and fighters have non-empty first and last names that together are unique.
TEST(RosterData, IdsAreUniqueAndTextsFitTheirBoxes) {
    for (const std::string& kind : kKinds) {
        // Fighters are keyed by FighterId and every other kind by Id, matching the members
        // RecordMembers requires.
        const std::string key = kind == "fighters" ? "FighterId" : "Id";
        std::set<long> ids;
        for (const json& record : Roster(kind)) {
            EXPECT_GT(record.at(key).get<long>(), 0) << kind;
            // set::insert reports false in .second when the id is already present, which is how a
            // repeat is caught within one kind; ids may still repeat across kinds.
            EXPECT_TRUE(ids.insert(record.at(key).get<long>()).second)
                << kind << " repeats id " << record.at(key);
            // Each limit is a byte count, as std::string::size measures, so an accented letter
            // stored as two UTF-8 bytes uses two of the allowed characters. A member is checked in
            // whichever kind carries it.
            for (const auto& [member, limit] : std::map<std::string, size_t>{{"FirstName", 25},
                                                                             {"LastName", 25},
                                                                             {"ThirdName", 30},
                                                                             {"Arena", 25},
                                                                             {"City", 25},
                                                                             {"Country", 30}}) {
                if (record.contains(member)) {
                    EXPECT_LE(record[member].get<std::string>().size(), limit)
                        << kind << " " << Describe(record) << " " << member;
                }
            }
            // Group and title names have their own 25-byte limit. The Name of the other kinds is
            // built from other members and is checked for that in the completeness test.
            if (kind == "groups" || kind == "titles") {
                EXPECT_LE(record.at("Name").get<std::string>().size(), 25u) << kind;
            }
        }
    }
    // Full names are first and last name joined by a space; ThirdName plays no part, so two
    // fighters differing only there still clash.
    std::set<std::string> fullNames;
    for (const json& f : Roster("fighters")) {
        const std::string name =
            f["FirstName"].get<std::string>() + " " + f["LastName"].get<std::string>();
        EXPECT_FALSE(f["FirstName"].get<std::string>().empty()) << Describe(f);
        EXPECT_FALSE(f["LastName"].get<std::string>().empty()) << Describe(f);
        EXPECT_TRUE(fullNames.insert(name).second) << "two fighters named " << name;
    }
}

// Visits only kinds listed in Ranges. get<int> throws if a member is not an integer, and the step
// is measured from min so that negative minimums work.
TEST(RosterData, ValuesStayInsideTheEditorsRanges) {
    for (const auto& [kind, ranges] : Ranges()) {
        for (const json& record : Roster(kind)) {
            for (const Range& range : ranges) {
                const int value = record.at(range.member).get<int>();
                EXPECT_GE(value, range.min)
                    << kind << " " << Describe(record) << " " << range.member;
                EXPECT_LE(value, range.max)
                    << kind << " " << Describe(record) << " " << range.member;
                // For example, SiteRating 5..100 step 5: 35 gives (35 - 5) % 5 = 0 and passes,
                // while 37 leaves 2 and fails.
                EXPECT_EQ((value - range.min) % range.step, 0)
                    << kind << " " << Describe(record) << " " << range.member << " off its step";
            }
        }
    }
}

TEST(RosterData, FightersHavePlausibleActionBandsPunchSharesAndRecords) {
    const char* shares[] = {"Jabs2Pt",      "Jabs3Pt",     "Hooks2Pt",        "Hooks3Pt",
                            "Crosses2Pt",   "Crosses3Pt",  "Combinations2Pt", "Combinations3Pt",
                            "Uppercuts2Pt", "Uppercuts3Pt"};
    for (const json& f : Roster("fighters")) {
        const std::string who = Describe(f);
        // The action roll's thresholds rise from Punching to PunchesMissed to Clinching, so a
        // fighter needs room for misses above his punches.
        EXPECT_LT(f["Punching"].get<int>(), f["PunchesMissed"].get<int>()) << who;
        // Misses and clinching may share a threshold, unlike punches and misses, which must
        // differ.
        EXPECT_LE(f["PunchesMissed"].get<int>(), f["Clinching"].get<int>()) << who;

        // Each of the ten shares must be a non-negative whole quarter, and together they must sum
        // to exactly 100. For example, 12.25 times 4 is 49 and passes, while 12.3 gives 49.2 and
        // fails. Exact equality on the total is sound because quarters up to 100 are exact in a
        // double.
        double total = 0;
        for (const char* share : shares) {
            const double value = f.at(share).get<double>();
            EXPECT_GE(value, 0.0) << who << " " << share;
            EXPECT_EQ(value * 4, std::floor(value * 4)) << who << " " << share << " not a quarter";
            total += value;
        }
        EXPECT_EQ(total, 100.0) << who;

        // Reads the counts through json's implicit conversion to long. Knockouts plus TKOs may not
        // exceed wins, and TotalRounds must be at least the number of recorded bouts, one round
        // each.
        const long wins = f["Wins"], losses = f["Losses"], draws = f["Draws"];
        EXPECT_LE(f["Knockouts"].get<long>() + f["TKOs"].get<long>(), wins) << who;
        EXPECT_GE(f["TotalRounds"].get<long>(), wins + losses + draws) << who;
        for (const char* counter : {"KnockdownsFor", "KnockdownsAgainst", "TotalPl", "TotalPm",
                                    "OpTotalPl", "OpTotalPm", "Cuts", "OpCuts"})
            EXPECT_GE(f.at(counter).get<long>(), 0) << who << " " << counter;
        // A fighter with any rounds on record needs a positive TotalPl, while one with none may
        // hold zero.
        if (f["TotalRounds"].get<long>() > 0) {
            EXPECT_GT(f["TotalPl"].get<long>(), 0) << who;
        }
        // No seed record may start marked as Modified.
        EXPECT_FALSE(f["Modified"].get<bool>()) << who;
        // Every career has the day of its last bout, so the rankings can tell who is idle.
        EXPECT_TRUE(Date::FromIso(f["LastFightDate"].get<std::string>())) << who;
    }
}

// Resolves each fighter's GroupId, every id listed in TitleIds, and the TrainerId and CutManId
// against the records of the other kinds.
TEST(RosterData, FightersReferToExistingGroupsTitlesAndCornermen) {
    const auto groups = ById("groups");
    const auto titles = ById("titles");
    const auto cornermen = ById("cornermen");
    // TitleIds is either empty or ids each closed by bars, such as "|3|12|". Both "3|12" and "||"
    // fail the match.
    const std::regex titleList(R"((\|[0-9]+)+\|)");
    for (const json& f : Roster("fighters")) {
        const std::string who = Describe(f);
        EXPECT_TRUE(groups.count(f["GroupId"].get<long>())) << who;

        const std::string held = f["TitleIds"];
        if (!held.empty()) {
            EXPECT_TRUE(std::regex_match(held, titleList)) << who << " " << held;
            std::smatch m;
            // Then each run of digits is looked up in titles; every search resumes just past the
            // previous match, until none is left.
            for (auto it = held.cbegin();
                 std::regex_search(it, held.cend(), m, std::regex("[0-9]+")); it = m.suffix().first)
                EXPECT_TRUE(titles.count(std::stol(m.str()))) << who << " " << held;
        }

        // The trainer must exist and not have Specialty 1, and the cut man must exist and not have
        // Specialty 0, so a cornerman with Specialty 2 may fill either role. The ASSERTs end the
        // test at the first unresolved id, because the iterator is dereferenced next.
        const auto trainer = cornermen.find(f["TrainerId"].get<long>());
        ASSERT_NE(trainer, cornermen.end()) << who;
        EXPECT_NE(trainer->second["Specialty"].get<int>(), 1) << who << " trainer is a cut man";
        const auto cutMan = cornermen.find(f["CutManId"].get<long>());
        ASSERT_NE(cutMan, cornermen.end()) << who;
        EXPECT_NE(cutMan->second["Specialty"].get<int>(), 0) << who << " cut man is a trainer";
    }
}

// Groups fighters into fields by GroupId and Division. A negative Rank counts as a champion, who
// must hold a title; positive ranks are collected; and 0 is unranked. Each field must have one
// sex, at most one champion, and ranks exactly 1..n after sorting. For example, {3,1,2} passes,
// {1,3} fails at index 1, and {1,1} fails at index 1.
TEST(RosterData, DivisionsHoldOneSexAChampionAndConsecutiveRanks) {
    struct Field {
        std::vector<long> ranks;
        std::set<int> sexes;
        int champions = 0;
    };
    std::map<std::pair<long, int>, Field> fields;  // by group and division
    for (const json& f : Roster("fighters")) {
        Field& field = fields[{f["GroupId"].get<long>(), f["Division"].get<int>()}];
        field.sexes.insert(f["IsFemale"].get<int>());
        const long rank = f["Rank"];
        if (rank < 0) {
            ++field.champions;
            EXPECT_FALSE(f["TitleIds"].get<std::string>().empty()) << Describe(f);
        } else if (rank > 0) {
            field.ranks.push_back(rank);
        }
    }
    for (auto& [key, field] : fields) {
        const std::string where =
            "group " + std::to_string(key.first) + " division " + std::to_string(key.second);
        EXPECT_EQ(field.sexes.size(), 1u) << where;
        EXPECT_LE(field.champions, 1) << where;
        std::sort(field.ranks.begin(), field.ranks.end());
        for (size_t i = 0; i < field.ranks.size(); ++i)
            EXPECT_EQ(field.ranks[i], static_cast<long>(i + 1)) << where;
    }

    // The main group fills every division; the second group offers a real alternative.
    std::set<int> secondGroupDivisions;
    int secondGroupFighters = 0;
    // fields[] inserts an empty Field for a division with no group 1 fighters, so it reports 0
    // champions rather than throwing.
    for (int division = 0; division < 17; ++division) {
        EXPECT_EQ((fields[{1, division}].champions), 1) << "division " << division;
    }
    std::map<int, int> mainCounts;
    for (const json& f : Roster("fighters")) {
        // Compares the json value with an int directly; GroupId 1 is the main group and 2 the
        // second.
        if (f["GroupId"] == 1) ++mainCounts[f["Division"].get<int>()];
        if (f["GroupId"] == 2) {
            ++secondGroupFighters;
            secondGroupDivisions.insert(f["Division"].get<int>());
        }
    }
    // mainCounts[] likewise yields 0 for an empty division, which fails the minimum of eight.
    for (int division = 0; division < 17; ++division)
        EXPECT_GE(mainCounts[division], 8) << "division " << division;
    EXPECT_GE(secondGroupFighters, 20);
    EXPECT_GE(secondGroupDivisions.size(), 3u);
}

// Cornermen 1 and 3 must be placeholders whose names contain "generic": 1 a trainer with Specialty
// 0 and 3 a cut man with Specialty 1. At least 12 cornermen must be named otherwise.
TEST(RosterData, OfficialsCornermenLocationsGroupsAndTitlesAreComplete) {
    const auto cornermen = ById("cornermen");
    ASSERT_TRUE(cornermen.count(1) && cornermen.count(3));
    EXPECT_NE(cornermen.at(1)["Name"].get<std::string>().find("generic"), std::string::npos);
    EXPECT_EQ(cornermen.at(1)["Specialty"], 0);
    EXPECT_NE(cornermen.at(3)["Name"].get<std::string>().find("generic"), std::string::npos);
    EXPECT_EQ(cornermen.at(3)["Specialty"], 1);
    int named = 0;
    for (const auto& [id, man] : cornermen)
        if (man["Name"].get<std::string>().find("generic") == std::string::npos) ++named;
    EXPECT_GE(named, 12);

    // Each kind needs at least its minimum count, a Name derived from other members, and records
    // in both eras 0 and 1.
    for (const auto& [kind, minimum] : std::map<std::string, size_t>{{"cornermen", 15},
                                                                     {"referees", 10},
                                                                     {"judges", 15},
                                                                     {"announcers", 6},
                                                                     {"locations", 20}}) {
        const json& records = Roster(kind);
        EXPECT_GE(records.size(), minimum) << kind;
        std::set<int> eras;
        for (const json& record : records) {
            eras.insert(record["Era"].get<int>());
            // Locations join Arena and City with ", " and people join first and last names with a
            // space. For example, Arena "Hall" in City "Rome" must be named "Hall, Rome".
            const std::string expectedName =
                kind == "locations"
                    ? record["Arena"].get<std::string>() + ", " + record["City"].get<std::string>()
                    : record["FirstName"].get<std::string>() + " " +
                          record["LastName"].get<std::string>();
            EXPECT_EQ(record["Name"], expectedName) << kind << " " << Describe(record);
        }
        EXPECT_EQ(eras, (std::set<int>{0, 1})) << kind << " lists on both tabs";
    }
    // At least two groups and six titles, and group 1 must exist, since the division checks above
    // rely on it.
    EXPECT_GE(Roster("groups").size(), 2u);
    EXPECT_GE(Roster("titles").size(), 6u);
    EXPECT_TRUE(ById("groups").count(1)) << "the main group is group 1";
}

}  // namespace
}  // namespace korvell
