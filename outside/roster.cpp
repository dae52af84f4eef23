/*
 * Loads the seed roster from one JSON file per kind, checks each record and inserts the result
 * into a fresh store. LoadKind reads a file, refuses unknown top-level keys, reads each record
 * strictly, requires keys that are positive and unique, and runs a per-kind check. It turns any
 * FieldError into a DataFileError naming the file and the record's position. Fighters are loaded
 * last because their check looks up the ids of the groups, titles and cornermen already loaded.
 * SeedStore shifts the fighters' last-fight dates, inserts the other kinds before the fighters,
 * then recomputes all ranks.
 */
#include "outside/roster.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "outside/collections.h"
#include "outside/record_json.h"

namespace korvell {
namespace {

std::string Where(const std::filesystem::path& file, std::size_t index) {
    // Positions are reported counting from 1: index 0 becomes "record 1".
    return file.string() + ": record " + std::to_string(index + 1);
}

// Reads one roster file into records; `check` adds the checks of that kind of record.
template <class R, class Check>
std::vector<R> LoadKind(const std::filesystem::path& folder, Check check) {
    const std::string kind = RecordTraits<R>::Kind;
    const auto file = folder / (kind + ".json");
    // For kind "groups" this reads <folder>/groups.json with format "korvell-roster", accepting
    // versions up to kRosterVersion.
    const auto document = ReadVersionedJson(file.string(), "korvell-roster", kRosterVersion);
    for (const auto& [key, value] : document.items()) {
        if (key != "format" && key != "version" && key != kind) {
            throw DataFileError(file.string() + ": unknown key \"" + key + "\"");
        }
    }
    const auto list = document.find(kind);
    if (list == document.end() || !list->is_array()) {
        throw DataFileError(file.string() + ": expected a list \"" + kind + "\"");
    }
    std::vector<R> records;
    std::set<Long> ids;
    for (std::size_t i = 0; i < list->size(); ++i) {
        // Each record starts default-constructed, so keys absent from its object keep their
        // defaults.
        R record{};
        try {
            RecordFromJson((*list)[i], record);
            const Long id = RecordTraits<R>::Key(record);
            if (id <= 0)
                throw FieldError(RecordTraits<R>::Fields().front().Name, "needs an id above 0");
            if (!ids.insert(id).second) {
                throw FieldError(RecordTraits<R>::Fields().front().Name,
                                 "the id " + std::to_string(id) + " is used twice");
            }
            ComposeName(record);
            // The kind's check runs after ComposeName has been applied to the record.
            check(record);
        } catch (const FieldError& e) {
            throw DataFileError(Where(file, i) + ": " + e.what());
        }
        records.push_back(std::move(record));
    }
    return records;
}

template <class R>
std::set<Long> IdsOf(const std::vector<R>& records) {
    std::set<Long> ids;
    for (const auto& r : records) ids.insert(RecordTraits<R>::Key(r));
    return ids;
}

// Accepts a record of any kind and checks nothing.
const auto kNoCheck = [](const auto&) {};

}  // namespace

Roster LoadRoster(const std::filesystem::path& folder) {
    if (!std::filesystem::is_directory(folder)) {
        throw DataFileError(folder.string() + ": the seed roster folder is missing");
    }
    Roster roster;
    roster.Groups = LoadKind<CGroup>(folder, kNoCheck);
    roster.Titles = LoadKind<CTitle>(folder, kNoCheck);
    roster.Cornermen = LoadKind<CCornerman>(folder, kNoCheck);
    roster.Referees = LoadKind<CReferee>(folder, kNoCheck);
    roster.Judges = LoadKind<CJudge>(folder, kNoCheck);
    roster.Announcers = LoadKind<CAnnouncer>(folder, kNoCheck);
    roster.Locations = LoadKind<CLocation>(folder, kNoCheck);

    const auto groups = IdsOf(roster.Groups);
    const auto titles = IdsOf(roster.Titles);
    const auto cornermen = IdsOf(roster.Cornermen);
    // The lambda captures the three id sets by reference; LoadKind runs it on each record before
    // returning, while the sets are still in scope.
    roster.Fighters = LoadKind<CFighter>(folder, [&](const CFighter& f) {
        if (!groups.contains(f.GroupId)) throw FieldError("GroupId", "no such group");
        // An id of 0 means none and skips the lookup; GroupId has no such exception and must
        // always name a loaded group.
        if (f.TrainerId != 0 && !cornermen.contains(f.TrainerId)) {
            throw FieldError("TrainerId", "no such cornerman");
        }
        if (f.CutManId != 0 && !cornermen.contains(f.CutManId)) {
            throw FieldError("CutManId", "no such cornerman");
        }
        for (Long id : f.TitleIdList()) {
            if (!titles.contains(id))
                throw FieldError("TitleIds", "no title has the id " + std::to_string(id));
        }
        // "|3|17|" passes this test, while "3|17" is refused; empty text means no titles at all.
        if (!f.TitleIds.empty() && (f.TitleIds.front() != '|' || f.TitleIds.back() != '|')) {
            throw FieldError("TitleIds", "expected ids between bars, as in |3|17|");
        }
        // The 0.001 tolerance allows for rounding in the sum of ten Single shares.
        if (std::abs(f.PunchShareTotal() - 100.0F) > 0.001F) {
            throw FieldError("Jabs2Pt..Uppercuts3Pt", "the ten punch shares add up to " +
                                                          std::to_string(f.PunchShareTotal()) +
                                                          ", not 100");
        }
        // For example, 10 wins with 6 knockouts and 5 TKOs is refused, since 11 > 10.
        if (f.Knockouts + f.TKOs > f.Wins) {
            throw FieldError("Knockouts", "more wins inside the distance than wins");
        }
    });
    return roster;
}

void MoveLastFightsTo(std::vector<CFighter>& fighters, const Date& today) {
    Date latest;
    for (const CFighter& f : fighters) latest = std::max(latest, f.LastFightDate);
    // Nothing moves when no fighter has a valid date or the latest date is already today or later,
    // so dates are never shifted backwards.
    if (!latest.IsValid() || latest >= today) return;
    // With a latest date of 2001-03-10 and today 2001-03-15, days is 5 and every valid date moves
    // forward 5 days; unset dates stay as they are.
    const std::int64_t days = today.DayNumber() - latest.DayNumber();
    for (CFighter& f : fighters) {
        if (f.LastFightDate.IsValid()) f.LastFightDate = f.LastFightDate.AddDays(days);
    }
}

void SeedStore(Database& db, const std::filesystem::path& rosterFolder) {
    Roster roster = LoadRoster(rosterFolder);
    MoveLastFightsTo(roster.Fighters, Date::Today());
    // Groups, titles and cornermen are inserted before the fighters that name their ids.
    for (const auto& r : roster.Groups) NGroups(db).Insert(r);
    for (const auto& r : roster.Titles) NTitles(db).Insert(r);
    for (const auto& r : roster.Cornermen) NCornermen(db).Insert(r);
    for (const auto& r : roster.Referees) NReferees(db).Insert(r);
    for (const auto& r : roster.Judges) NJudges(db).Insert(r);
    for (const auto& r : roster.Announcers) NAnnouncers(db).Insert(r);
    for (const auto& r : roster.Locations) NLocations(db).Insert(r);
    for (const auto& r : roster.Fighters) NFighters(db).Insert(r);
    // The roster's ranks are recomputed by the rankings' own rule, so the pre-fight screens and
    // the rankings screen agree from the first start.
    NFighters(db).UpdateAllRanks(false);
}

}  // namespace korvell
