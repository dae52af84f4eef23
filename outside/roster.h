#pragma once
// The seed roster: the plain-text files a fresh store is built from. The folder holds
// groups.json, titles.json, fighters.json, cornermen.json, referees.json, judges.json,
// announcers.json and locations.json, each
//   {"format": "korvell-roster", "version": 1, "<kind>": [ {...}, ... ]}
// with <kind> the file's stem and every object keyed by the record's member names ("FighterId"
// for fighters, "Id" for the rest). A key left out keeps the record's default. Anything else, an
// id used twice, a reference to a group, title or cornerman that is not there, or a punch mix
// that does not add up to 100 is refused with the file, the record's position and the key.

#include <filesystem>
#include <vector>

#include "outside/fighter.h"
#include "outside/officials.h"

namespace korvell {

class Database;

struct Roster {
    std::vector<CGroup> Groups;
    std::vector<CTitle> Titles;
    std::vector<CFighter> Fighters;
    std::vector<CCornerman> Cornermen;
    std::vector<CReferee> Referees;
    std::vector<CJudge> Judges;
    std::vector<CAnnouncer> Announcers;
    std::vector<CLocation> Locations;
};

constexpr int kRosterVersion = 1;

// Reads and checks the whole roster; throws DataFileError.
Roster LoadRoster(const std::filesystem::path& folder);
// The roster's careers end on the days their last bouts were written for; a new store moves
// them all by the same number of days so the latest falls on `today`. Bouts fought from then on
// are dated today, and the rankings judge who is idle by how long before the division's latest
// bout a fighter last fought.
void MoveLastFightsTo(std::vector<CFighter>& fighters, const Date& today);
// Stores a roster into an empty store, keeping its ids (inside the caller's batch).
void SeedStore(Database& db, const std::filesystem::path& rosterFolder);

}  // namespace korvell
