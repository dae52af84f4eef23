#pragma once
// Roster packs: fighters shared between program folders. A pack is one JSON file
//   {"format": "korvell-roster-pack", "version": 1, "groups": [...], "titles": [...],
//    "cornermen": [...], "pictures": [...], "fighters": [...]}
// holding every stored field of each fighter except the ids, with the group, titles, trainer,
// cut man and picture named instead of numbered, and the fighter's bout history. Pictures of the
// user's own (not the program's picture set) travel inside the pack. docs/roster-packs.md gives
// the format field by field.
//
// The same fighters also go out as a CSV (one row per fighter, a header naming every column) for
// spreadsheets, and come back from one; a CSV carries no pictures and no bout histories.
//
// Reading checks the whole file before the store is touched: a damaged, truncated, foreign or
// newer file, or any value the store would refuse, throws DataFileError naming the file, the
// record and the field. Importing is one transaction.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "outside/basic_types.h"
#include "outside/fighter.h"
#include "outside/history_entry.h"
#include "outside/officials.h"

namespace korvell {

class Database;
class Environment;

inline constexpr const char* kRosterPackFormat = "korvell-roster-pack";
inline constexpr int kRosterPackVersion = 1;

// One fighter of a pack: the record with its ids cleared, and its links by name.
struct PackedFighter {
    CFighter Fighter;
    std::string Group;
    std::vector<std::string> Titles;
    std::string Trainer;  // a cornerman's Name, or empty for none
    std::string CutMan;
    std::string Picture;  // a picture of the pack, one of the program's own, or empty
    std::vector<CHistoryEntry> History;  // oldest first
    // False for a CSV row, which carries neither: a fighter it updates keeps his own.
    bool HasPictureAndHistory = true;
};

struct RosterPack {
    std::vector<std::string> Groups;
    std::vector<std::string> Titles;
    std::vector<CCornerman> Cornermen;            // ids cleared, Name composed
    std::map<std::string, std::string> Pictures;  // file name -> the picture's bytes
    std::vector<PackedFighter> Fighters;
    // Exporting only: pictures that fighters name but that are no longer on disk (left out).
    std::vector<std::string> MissingPictures;
};

// The fighters of the given groups and divisions (either list empty: all of them), in list
// order, with what they link to. Reads the store only.
RosterPack ExportRosterPack(Database& db, const Environment& env, const std::vector<Long>& groupIds,
                            const std::vector<int>& divisions);

// The pack as its JSON text, and as CSV (UTF-8, RFC 4180 quoting, CR LF line ends).
std::string RosterPackJson(const RosterPack& pack);
std::string RosterPackCsv(const RosterPack& pack);
// Writes the pack to `path` safely (beside it, then renamed into place), as JSON or as CSV.
// Throws FileError.
void SaveRosterPack(const RosterPack& pack, const std::string& path, bool csv);
// Whether a file name ends in ".csv" (in any case).
bool IsCsvName(const std::string& path);

// Reads a pack, or a CSV: a file whose text starts with "{" is read as a pack, any other as a
// CSV. Throws DataFileError.
RosterPack LoadRosterPack(const std::string& path);
// The CSV's text as a pack; `path` only names the file in messages.
RosterPack ParseRosterCsv(const std::string& text, const std::string& path);

struct ImportOptions {
    bool Replace = false;  // update fighters already stored instead of skipping them
    bool DryRun = false;   // find out what would happen, write nothing
};

// What an import did (or, in a dry run, would do).
struct ImportSummary {
    struct Line {
        std::string Name;  // "First Last"
        std::string Group;
        int Division = 0;
    };
    std::vector<Line> Added;
    std::vector<Line> Updated;
    std::vector<Line> Skipped;  // already stored, left as they were
    std::vector<std::string> GroupsAdded;
    std::vector<std::string> TitlesAdded;
    std::vector<std::string> CornermenAdded;
    std::vector<std::string> PicturesAdded;  // file names written to the pictures folder
    bool DryRun = false;
};

// Adds the pack's fighters as new records, matching groups, titles and cornermen by name and
// adding the missing ones. A fighter already stored (the same full name in the same group and
// division) is skipped, or with Replace updated in place (his history becomes the pack's). The
// ranks of every division touched are recomputed. All of it is one transaction; the pictures
// are written to the pictures folder just before it commits and removed again when it fails.
// A dry run does the same work and rolls it back. Throws StoreError or FileError, with nothing
// changed.
ImportSummary ImportRosterPack(Database& db, const Environment& env, const RosterPack& pack,
                               const ImportOptions& options);

// The summary as lines of text, as the terminal and the import screen show it.
std::string SummaryText(const ImportSummary& summary);

}  // namespace korvell
