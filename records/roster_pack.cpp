/*
 * Moves fighters between program folders as a roster pack. ExportRosterPack turns stored fighters
 * into PackedFighter values whose group, titles, cornermen and picture are names rather than ids,
 * and gathers everything they name. RosterPackJson and RosterPackCsv write the pack;
 * LoadRosterPack reads either form back through PackFromJson or ParseRosterCsv, both of which end
 * in FighterFromJson. ImportRosterPack then maps the names to ids of the importing store and adds
 * whatever is missing. kLinkKeys is the one table of fighter members that never travel as stored.
 */
#include "records/roster_pack.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "competitions/scheduler.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "outside/environment.h"
#include "outside/files.h"
#include "outside/lookup_tables.h"
#include "outside/record_fields.h"
#include "outside/record_json.h"
#include "outside/text_services.h"

namespace korvell {
namespace {

using nlohmann::json;

// The fighter's members that a pack does not carry as they are stored: ids mean nothing in
// another program folder, so the links go by name under their own key, and the rank is the
// importing store's to work out. Every other member of the field table travels as it is, so a
// member added to the fighter record is in the next pack without a change here.
struct LinkKey {
    // The fighter member's name as the field table spells it.
    const char* Member;
    const char* PackKey;  // the key that replaces it; empty when nothing does
    // Whether the CSV gets a column for the link; the picture and the bare ids do not.
    bool InCsv;
};
// FighterId and Rank have no pack key at all. The other five members are carried by name, and four
// of those also as CSV columns.
constexpr std::array<LinkKey, 7> kLinkKeys = {{
    {"FighterId", "", false},
    {"GroupId", "Group", true},
    {"Rank", "", false},
    {"TitleIds", "Titles", true},
    {"PicturePath", "Picture", false},
    {"TrainerId", "Trainer", true},
    {"CutManId", "CutMan", true},
}};
constexpr const char* kHistoryKey = "History";
constexpr const char* kTitleSeparator = "|";
// Pictures above 16 MiB are refused when a pack is read.
constexpr std::size_t kMaxPictureBytes = 16u << 20;

// Returns the table entry for a member, or null for a member that travels as it is.
const LinkKey* LinkOf(const std::string& member) {
    for (const auto& link : kLinkKeys) {
        if (member == link.Member) return &link;
    }
    return nullptr;
}

// --- base64 (pictures inside the JSON text) -------------------------------------------------
constexpr std::string_view kBase64 =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Every three bytes give four characters. A last group of 1 byte ends with "==" and one of 2 bytes
// with "=", so 5 bytes give 8 characters.
std::string Base64Encode(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t chunk = std::uint32_t(std::uint8_t(bytes[i])) << 16;
        if (n > 1) chunk |= std::uint32_t(std::uint8_t(bytes[i + 1])) << 8;
        if (n > 2) chunk |= std::uint8_t(bytes[i + 2]);
        text += kBase64[chunk >> 18 & 63];
        text += kBase64[chunk >> 12 & 63];
        text += n > 1 ? kBase64[chunk >> 6 & 63] : '=';
        text += n > 2 ? kBase64[chunk & 63] : '=';
    }
    return text;
}

// The bytes, or false when the text is not base64 with its padding.
bool Base64Decode(std::string_view text, std::string& bytes) {
    // Padding is accepted only in the last group, at its third or fourth place, and a letter after
    // "=" is refused. "QQ==" therefore yields one byte, since two pads drop the two low bytes.
    if (text.size() % 4 != 0) return false;
    bytes.clear();
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t chunk = 0;
        int padding = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            std::uint32_t value = 0;
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                ++padding;
            } else {
                const auto at = kBase64.find(c);
                if (at == std::string_view::npos || padding > 0) return false;
                value = std::uint32_t(at);
            }
            chunk = chunk << 6 | value;
        }
        bytes += char(chunk >> 16 & 0xFF);
        if (padding < 2) bytes += char(chunk >> 8 & 0xFF);
        if (padding < 1) bytes += char(chunk & 0xFF);
    }
    return true;
}

// A name that stays inside the folder it is written to.
bool IsPlainFileName(const std::string& name) {
    // Besides empty, "." and "..", names over 200 characters and names holding a slash, backslash
    // or control character are refused, so a name joined to a folder path names a file directly in
    // that folder.
    if (name.empty() || name == "." || name == ".." || name.size() > 200) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || (static_cast<unsigned char>(c) < 0x20);
    });
}

// Unlike a leading-only trim, both ends lose their spaces, so " Ann " becomes "Ann" and a text of
// only spaces becomes empty.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// --- writing -------------------------------------------------------------------------------
json FighterToJson(const PackedFighter& p) {
    // Every field the record writer gives is kept except the seven link members, whose name-keyed
    // entries follow. The picture and history keys are always written, as an empty text or an
    // empty list when there are none.
    json object = RecordToJson(p.Fighter);
    for (const auto& link : kLinkKeys) object.erase(link.Member);
    object["Group"] = p.Group;
    object["Titles"] = p.Titles;
    object["Trainer"] = p.Trainer;
    object["CutMan"] = p.CutMan;
    object["Picture"] = p.Picture;
    json history = json::array();
    for (const CHistoryEntry& line : p.History) {
        json entry = RecordToJson(line);
        // History lines lose their own id and the fighter's id, which would mean nothing in
        // another store.
        entry.erase("HistoryId");
        entry.erase("FighterId");
        history.push_back(std::move(entry));
    }
    object[kHistoryKey] = std::move(history);
    return object;
}

// The CSV columns: the fighter's fields in the order of the field table, each link under its
// name-key in its member's place (pictures and histories stay out of a spreadsheet).
std::vector<std::string> CsvColumns() {
    // A field table running FirstName, GroupId, TitleIds, PicturePath, for example, gives the
    // columns FirstName, Group, Titles.
    std::vector<std::string> columns;
    for (const auto& field : RecordTraits<CFighter>::Fields()) {
        const LinkKey* link = LinkOf(field.Name);
        if (!link) {
            columns.emplace_back(field.Name);
        } else if (link->InCsv) {
            columns.emplace_back(link->PackKey);
        }
    }
    return columns;
}

// Texts go in bare, true and false as 1 and 0, the title list joined by "|" (titles A and B give
// "A|B"), and numbers as their JSON text.
std::string CsvCell(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
    if (value.is_array()) {
        std::string joined;
        for (const auto& item : value) {
            joined += (joined.empty() ? "" : kTitleSeparator) + item.get<std::string>();
        }
        return joined;
    }
    return value.dump();
}

// --- reading -------------------------------------------------------------------------------
// The text under a key of a fighter; a missing optional key reads as empty.
std::string TextOf(const json& object, const char* key, bool required) {
    const auto it = object.find(key);
    if (it == object.end()) {
        if (required) throw FieldError(key, "is missing");
        return {};
    }
    // A key that is present but not a text is an error, even when the key is optional.
    if (!it->is_string()) throw FieldError(key, "expected a text");
    return it->get<std::string>();
}

std::vector<std::string> TextsOf(const json& object, const char* key) {
    std::vector<std::string> texts;
    const auto it = object.find(key);
    if (it == object.end()) return texts;
    if (!it->is_array()) throw FieldError(key, "expected a list of names");
    for (const auto& item : *it) {
        // Blank or non-text entries are refused; the names are kept as given, untrimmed.
        if (!item.is_string() || Trimmed(item.get<std::string>()).empty()) {
            throw FieldError(key, "expected a list of names");
        }
        texts.push_back(item.get<std::string>());
    }
    return texts;
}

// Shared by the JSON and the CSV reader. It checks the link keys, reads the remaining object as a
// fighter record and returns the fighter with every id-bearing link member cleared, for the
// importer to fill.
PackedFighter FighterFromJson(const json& object) {
    if (!object.is_object()) throw FieldError("", "expected an object");
    PackedFighter p;
    json plain = object;
    // A pack that carries a raw link member such as GroupId is refused, since that id belongs to
    // another store.
    for (const auto& link : kLinkKeys) {
        if (plain.contains(link.Member)) throw FieldError(link.Member, "unknown key");
    }
    p.Group = TextOf(plain, "Group", true);
    // The group is the one link every fighter must have; trainer, cut man and picture may be
    // empty.
    if (Trimmed(p.Group).empty()) throw FieldError("Group", "needs a group's name");
    p.Titles = TextsOf(plain, "Titles");
    p.Trainer = TextOf(plain, "Trainer", false);
    p.CutMan = TextOf(plain, "CutMan", false);
    p.Picture = TextOf(plain, "Picture", false);
    // An empty picture means none; any other value must be a bare file name.
    if (!p.Picture.empty() && !IsPlainFileName(p.Picture)) {
        throw FieldError("Picture", "expected a picture's file name");
    }
    if (const auto it = plain.find(kHistoryKey); it != plain.end()) {
        if (!it->is_array()) throw FieldError(kHistoryKey, "expected a list of bouts");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& line = (*it)[i];
            CHistoryEntry entry;
            try {
                // Ids inside a history line are refused for the same reason as the fighter's own
                // link ids.
                if (line.is_object() &&
                    (line.contains("HistoryId") || line.contains("FighterId"))) {
                    throw FieldError(line.contains("HistoryId") ? "HistoryId" : "FighterId",
                                     "unknown key");
                }
                RecordFromJson(line, entry);
            } catch (const FieldError& e) {
                // Errors name the line counted from 1, such as History.2 for the second line.
                throw e.Within(std::string(kHistoryKey) + "." + std::to_string(i + 1));
            }
            p.History.push_back(std::move(entry));
        }
    }
    // The pack's own keys are removed so the record reader sees only fighter fields.
    for (const char* key : {"Group", "Titles", "Trainer", "CutMan", "Picture", kHistoryKey}) {
        plain.erase(key);
    }
    RecordFromJson(plain, p.Fighter);
    // What the fighter editor asks of every fighter before it stores him.
    for (const auto* name : {&p.Fighter.FirstName, &p.Fighter.LastName}) {
        if (Trimmed(*name).empty()) {
            throw FieldError(name == &p.Fighter.FirstName ? "FirstName" : "LastName",
                             "must not be empty");
        }
    }
    // The link members are set to zero or empty here, whatever the record reader left in them.
    p.Fighter.FighterId = 0;
    p.Fighter.GroupId = 0;
    p.Fighter.Rank = 0;
    p.Fighter.TitleIds.clear();
    p.Fighter.PicturePath.clear();
    p.Fighter.TrainerId = 0;
    p.Fighter.CutManId = 0;
    return p;
}

// Gives, for instance, "fighter 3 (First Last)", or just "fighter 3" when either name is missing
// or is not a text.
std::string FighterWhere(const char* what, std::size_t number, const json& object) {
    std::string where = std::string(what) + " " + std::to_string(number);
    if (object.is_object()) {
        const auto first = object.find("FirstName");
        const auto last = object.find("LastName");
        if (first != object.end() && last != object.end() && first->is_string() &&
            last->is_string()) {
            where += " (" + first->get<std::string>() + " " + last->get<std::string>() + ")";
        }
    }
    return where;
}

// A missing list reads as empty; the entries must be distinct, non-blank texts and keep the file's
// order.
std::vector<std::string> NameList(const json& document, const char* key, const std::string& path) {
    std::vector<std::string> names;
    const auto it = document.find(key);
    if (it == document.end()) return names;
    if (!it->is_array()) throw DataFileError(path + ": expected a list \"" + key + "\"");
    std::set<std::string> seen;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json& name = (*it)[i];
        if (!name.is_string() || Trimmed(name.get<std::string>()).empty()) {
            throw DataFileError(path + ": " + key + " " + std::to_string(i + 1) +
                                ": expected a name");
        }
        if (!seen.insert(name.get<std::string>()).second) {
            throw DataFileError(path + ": " + key + " " + std::to_string(i + 1) + ": \"" +
                                name.get<std::string>() + "\" is listed twice");
        }
        names.push_back(name.get<std::string>());
    }
    return names;
}

// Checks the whole document before anything is stored: first that only the seven known keys
// appear, then groups and titles, cornermen, pictures and finally fighters, whose links must name
// entries of those lists. Every error becomes a DataFileError with the path and the item's place,
// counted from 1.
RosterPack PackFromJson(const json& document, const std::string& path) {
    for (const auto& [key, value] : document.items()) {
        static const std::set<std::string> kKeys = {"format",    "version",  "groups",  "titles",
                                                    "cornermen", "pictures", "fighters"};
        if (!kKeys.contains(key)) throw DataFileError(path + ": unknown key \"" + key + "\"");
    }
    RosterPack pack;
    pack.Groups = NameList(document, "groups", path);
    pack.Titles = NameList(document, "titles", path);

    // A missing list reads as the static empty array, so the loops below do not run.
    const auto list = [&](const char* key) -> const json& {
        static const json kEmpty = json::array();
        const auto it = document.find(key);
        if (it == document.end()) return kEmpty;
        if (!it->is_array()) throw DataFileError(path + ": expected a list \"" + key + "\"");
        return *it;
    };
    std::set<std::string> cornermen;
    const json& packedCornermen = list("cornermen");
    for (std::size_t i = 0; i < packedCornermen.size(); ++i) {
        const json& object = packedCornermen[i];
        const std::string where = path + ": cornerman " + std::to_string(i + 1);
        CCornerman c;
        try {
            // A cornerman with an Id key is refused, since ids are not carried.
            if (object.is_object() && object.contains("Id")) throw FieldError("Id", "unknown key");
            RecordFromJson(object, c);
        } catch (const FieldError& e) {
            throw DataFileError(where + ": " + e.what());
        }
        c.Id = 0;
        // The name that identifies a cornerman is the one ComposeName builds; it must be non-blank
        // and differ from every other cornerman's name in the pack.
        ComposeName(c);
        if (Trimmed(c.Name).empty()) throw DataFileError(where + ": needs a name");
        if (!cornermen.insert(c.Name).second) {
            throw DataFileError(where + ": \"" + c.Name + "\" is listed twice");
        }
        pack.Cornermen.push_back(std::move(c));
    }

    const json& pictures = list("pictures");
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const json& object = pictures[i];
        const std::string where = path + ": picture " + std::to_string(i + 1);
        // A picture entry must be an object holding exactly the two text keys Name and Data.
        if (!object.is_object() || object.size() != 2 || !object.contains("Name") ||
            !object.contains("Data") || !object["Name"].is_string() ||
            !object["Data"].is_string()) {
            throw DataFileError(where + ": expected {\"Name\": ..., \"Data\": ...}");
        }
        const std::string name = object["Name"].get<std::string>();
        if (!IsPlainFileName(name))
            throw DataFileError(where + ": \"" + name + "\" is no file name");
        const std::string& data = object["Data"].get_ref<const std::string&>();
        std::string bytes;
        // The decoded size is estimated from the text's length first, so a text over the limit is
        // refused before any decoding.
        if (data.size() / 4 * 3 > kMaxPictureBytes || !Base64Decode(data, bytes)) {
            throw DataFileError(where + " (" + name + "): the picture's data is damaged");
        }
        // Picture names key the map, so a second entry with the same name is refused.
        if (!pack.Pictures.emplace(name, std::move(bytes)).second) {
            throw DataFileError(where + ": \"" + name + "\" is listed twice");
        }
    }

    const json& fighters = list("fighters");
    const std::set<std::string> groups(pack.Groups.begin(), pack.Groups.end());
    const std::set<std::string> titles(pack.Titles.begin(), pack.Titles.end());
    for (std::size_t i = 0; i < fighters.size(); ++i) {
        const json& object = fighters[i];
        try {
            PackedFighter p = FighterFromJson(object);
            // A pack lists everything its fighters link to; a link to nothing is a damaged pack.
            if (!groups.contains(p.Group)) throw FieldError("Group", "not among the pack's groups");
            for (const auto& title : p.Titles) {
                if (!titles.contains(title)) {
                    throw FieldError("Titles", "\"" + title + "\" is not among the pack's titles");
                }
            }
            // Trainer and cut man may be empty, but a non-empty one must be a cornerman listed
            // above. Pictures are not checked here: at import, one missing from the pack is looked
            // for in the importing program's folder.
            for (const auto* key : {"Trainer", "CutMan"}) {
                const std::string& name = key[0] == 'T' ? p.Trainer : p.CutMan;
                if (!name.empty() && !cornermen.contains(name)) {
                    throw FieldError(key, "\"" + name + "\" is not among the pack's cornermen");
                }
            }
            pack.Fighters.push_back(std::move(p));
        } catch (const FieldError& e) {
            // The fighter's number and names go in front of the field error.
            throw DataFileError(path + ": " + FighterWhere("fighter", i + 1, object) + ": " +
                                e.what());
        }
    }
    return pack;
}

// RFC 4180: fields separated by commas, a quoted field may hold commas, quotes (doubled) and
// line breaks; rows end with CR LF or LF. Throws DataFileError for a quote left open.
std::vector<std::vector<std::string>> CsvRows(std::string_view text, const std::string& path) {
    // A leading run of these three bytes is dropped so that it does not become part of the first
    // column's name.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    bool wasQuoted = false;
    // endField moves the field into the row and clears the quoted flag for the next field.
    const auto endField = [&] {
        row.push_back(std::move(field));
        field.clear();
        wasQuoted = false;
    };
    const auto endRow = [&] {
        endField();
        // Blank lines (a spreadsheet's trailing ones) hold no fighter.
        if (!(row.size() == 1 && row.front().empty())) rows.push_back(std::move(row));
        row.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Inside quotes everything is text, line breaks included; a doubled quote is one quote,
        // and a single quote closes the field.
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"' && field.empty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            if (c == '\r') ++i;
            endRow();
        } else {
            field += c;
        }
    }
    if (quoted) {
        // The row number counts the rows kept so far plus one; blank lines are not counted.
        throw DataFileError(path + ": row " + std::to_string(rows.size() + 1) +
                            ": a quoted field is not closed (the file is damaged or incomplete)");
    }
    // A last row with no line break after it is still kept.
    if (!field.empty() || !row.empty() || wasQuoted) endRow();
    return rows;
}

// One CSV cell as the JSON value a pack holds for that field; a cell that does not read as its
// type stays text, so the record reader names the field and what it expected.
template <class R>
json CellValue(const FieldInfo<R>& field, const std::string& cell) {
    // Chooses the conversion by the member's type: texts and dates keep the cell as it is,
    // booleans read 1, 0, true, false, TRUE or FALSE, and decimals and whole numbers are read only
    // when the whole cell parses.
    return std::visit(
        [&](auto member) -> json {
            using T = std::remove_cvref_t<decltype(std::declval<R>().*member)>;
            if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, Date>) {
                return cell;
            } else if constexpr (std::is_same_v<T, bool>) {
                if (cell == "1" || cell == "true" || cell == "TRUE") return true;
                if (cell == "0" || cell == "false" || cell == "FALSE") return false;
                return cell;
            } else if constexpr (std::is_same_v<T, Single>) {
                // "3.5" gives 3.5, while "3.5kg", "nan" or "inf" stays text for the reader to
                // reject.
                double value = 0;
                const auto [end, error] =
                    std::from_chars(cell.data(), cell.data() + cell.size(), value);
                if (error != std::errc() || end != cell.data() + cell.size() ||
                    !std::isfinite(value)) {
                    return cell;
                }
                return value;
            } else {
                // Any other member type is read as a whole number over the full 64-bit range.
                const auto value =
                    ParseWholeNumber<std::int64_t>(cell, std::numeric_limits<std::int64_t>::min(),
                                                   std::numeric_limits<std::int64_t>::max());
                if (!value) return cell;
                return *value;
            }
        },
        field.Where);
}

// Keeps the first place of each item; the search is linear.
template <class T>
void AddOnce(std::vector<T>& list, const T& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

// The extension is compared without regard to case, so "a.CSV" counts and "a.csv.bak" does not.
bool IsCsvName(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension == ".csv";
}

// --- export --------------------------------------------------------------------------------
RosterPack ExportRosterPack(Database& db, const Environment& env, const std::vector<Long>& groupIds,
                            const std::vector<int>& divisions) {
    // Gathers fighters into a pack: each fighter kept gets its links as names, and each group,
    // title, cornerman and picture it names is added to the pack once.
    RosterPack pack;
    NFighters fighters(db);
    NGroups groupStore(db);
    NTitles titleStore(db);
    NCornermen cornermanStore(db);
    // Pictures in the program's own pictures folder travel by name only and are not embedded; the
    // importing program looks them up in its own folder.
    const std::string ownPictures = env.ResourcesPath() + "pictures/";
    std::map<std::string, std::string> pictureNames;  // path -> name in the pack
    std::set<std::string> cornermen;

    // An id of 0, or one the store cannot find, gives an empty name. A found cornerman is packed
    // once, by name, with his id cleared.
    const auto cornermanName = [&](Long id) -> std::string {
        if (id == 0) return {};
        const auto c = cornermanStore.Find(id);
        if (!c) return {};
        if (cornermen.insert(c->Name).second) {
            CCornerman packed = *c;
            packed.Id = 0;
            pack.Cornermen.push_back(packed);
        }
        return c->Name;
    };
    const auto pictureName = [&](const std::string& path) -> std::string {
        if (path.empty()) return {};
        // Only a file lying directly in that folder counts; one in a subfolder fails
        // IsPlainFileName and is embedded.
        if (path.starts_with(ownPictures) && IsPlainFileName(path.substr(ownPictures.size()))) {
            return path.substr(ownPictures.size());
        }
        if (const auto known = pictureNames.find(path); known != pictureNames.end()) {
            return known->second;
        }
        // A picture that cannot be read is noted once in MissingPictures, and the fighter goes
        // without one.
        std::string bytes;
        try {
            bytes = ReadWholeFile(path);
        } catch (const FileError&) {
            AddOnce(pack.MissingPictures, path);
            return {};
        }
        // Two pictures of one name from different folders get names of their own.
        const std::filesystem::path file(path);
        std::string name = file.filename().string();
        // A face.jpg from a second folder with different bytes becomes face-2.jpg, then
        // face-3.jpg; a file with the same bytes shares the first name.
        for (int n = 2; pack.Pictures.contains(name) && pack.Pictures[name] != bytes; ++n) {
            name = file.stem().string() + "-" + std::to_string(n) + file.extension().string();
        }
        pack.Pictures[name] = std::move(bytes);
        pictureNames[path] = name;
        return name;
    };

    // A fighter is kept when its group is among groupIds and its division among divisions; an
    // empty list lets every value through.
    for (CFighter& f : fighters.Fighters(0, -1)) {
        const bool inGroup = groupIds.empty() || std::find(groupIds.begin(), groupIds.end(),
                                                           f.GroupId) != groupIds.end();
        const bool inDivision = divisions.empty() || std::find(divisions.begin(), divisions.end(),
                                                               int(f.Division)) != divisions.end();
        if (!inGroup || !inDivision) continue;
        PackedFighter p;
        p.Group = groupStore.Item(f.GroupId).Name;
        AddOnce(pack.Groups, p.Group);
        for (const auto& row : titleStore.FillTitleList(f)) {
            p.Titles.push_back(row.Text);
            AddOnce(pack.Titles, row.Text);
        }
        p.Trainer = cornermanName(f.TrainerId);
        p.CutMan = cornermanName(f.CutManId);
        p.Picture = pictureName(f.PicturePath);
        // The fighter's history travels with him, stripped of ids, and his own ids, rank and link
        // members are cleared.
        p.History = fighters.HistoryRecords(f.FighterId);
        for (auto& line : p.History) line.HistoryId = line.FighterId = 0;
        f.FighterId = f.GroupId = f.Rank = f.TrainerId = f.CutManId = 0;
        f.TitleIds.clear();
        f.PicturePath.clear();
        p.Fighter = std::move(f);
        pack.Fighters.push_back(std::move(p));
    }
    // Names in a fixed order, whatever ids the exporting store gave them.
    std::sort(pack.Groups.begin(), pack.Groups.end());
    std::sort(pack.Titles.begin(), pack.Titles.end());
    // Cornermen are sorted by the name that links to them.
    std::sort(pack.Cornermen.begin(), pack.Cornermen.end(),
              [](const CCornerman& a, const CCornerman& b) { return a.Name < b.Name; });
    return pack;
}

// Pictures come out in name order, since the map keeps them sorted.
std::string RosterPackJson(const RosterPack& pack) {
    json cornermen = json::array();
    for (const CCornerman& c : pack.Cornermen) {
        json object = RecordToJson(c);
        object.erase("Id");
        cornermen.push_back(std::move(object));
    }
    json pictures = json::array();
    for (const auto& [name, bytes] : pack.Pictures) {
        pictures.push_back({{"Name", name}, {"Data", Base64Encode(bytes)}});
    }
    json fighters = json::array();
    for (const PackedFighter& p : pack.Fighters) fighters.push_back(FighterToJson(p));
    const json document = {{"format", kRosterPackFormat}, {"version", kRosterPackVersion},
                           {"groups", pack.Groups},       {"titles", pack.Titles},
                           {"cornermen", cornermen},      {"pictures", pictures},
                           {"fighters", fighters}};
    return document.dump(2) + "\n";
}

std::string RosterPackCsv(const RosterPack& pack) {
    // Header and rows follow CsvColumns, with each field written through CsvField and every line
    // ending in CR LF.
    const std::vector<std::string> columns = CsvColumns();
    std::string csv;
    for (std::size_t c = 0; c < columns.size(); ++c) csv += (c ? "," : "") + CsvField(columns[c]);
    csv += "\r\n";
    for (const PackedFighter& p : pack.Fighters) {
        const json object = FighterToJson(p);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // Each cell is the JSON value the pack would hold, turned to text by CsvCell.
            csv += (c ? "," : "") + CsvField(CsvCell(object.at(columns[c])));
        }
        csv += "\r\n";
    }
    return csv;
}

void SaveRosterPack(const RosterPack& pack, const std::string& path, bool csv) {
    if (csv) {
        WriteCsvFile(path, RosterPackCsv(pack));
    } else {
        WriteFileAtomically(path, RosterPackJson(pack));
    }
}

// --- reading -------------------------------------------------------------------------------
RosterPack LoadRosterPack(const std::string& path) {
    // A wrong name is the user's; a file that is there and cannot be read (FileError) is the
    // system's failure and goes up as it is.
    if (FolderExists(path)) throw DataFileError(path + ": is a folder, not a roster file");
    if (!FileExists(path)) throw DataFileError(path + ": the file cannot be opened (no such file)");
    const std::string text = ReadWholeFile(path);
    // The form is chosen by the first character that is not white space: "{" means a JSON pack,
    // anything else a CSV.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) throw DataFileError(path + ": the file is empty");
    if (text[first] != '{') return ParseRosterCsv(text, path);
    return PackFromJson(ReadVersionedJson(path, kRosterPackFormat, kRosterPackVersion), path);
}

RosterPack ParseRosterCsv(const std::string& text, const std::string& path) {
    const auto rows = CsvRows(text, path);
    // An empty or all-blank text has no rows, so even the header is missing.
    if (rows.empty()) throw DataFileError(path + ": row 1: the header is missing");
    const std::vector<std::string>& header = rows.front();
    const std::vector<std::string> columns = CsvColumns();
    std::map<std::string, std::size_t> where;
    // Header names are trimmed and must each be a column of CsvColumns, with none twice and none
    // missing; their order is free.
    for (std::size_t c = 0; c < header.size(); ++c) {
        const std::string name = Trimmed(header[c]);
        if (std::find(columns.begin(), columns.end(), name) == columns.end()) {
            throw DataFileError(path + ": row 1: unknown column \"" + name + "\"");
        }
        if (!where.emplace(name, c).second) {
            throw DataFileError(path + ": row 1: the column \"" + name + "\" is there twice");
        }
    }
    for (const auto& column : columns) {
        if (!where.contains(column)) {
            throw DataFileError(path + ": row 1: the column \"" + column + "\" is missing");
        }
    }

    RosterPack pack;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const auto& row = rows[r];
        const std::string rowName = "row " + std::to_string(r + 1);
        // Every row needs as many fields as the header; row numbers count the header as row 1.
        if (row.size() != header.size()) {
            throw DataFileError(path + ": " + rowName + ": " + std::to_string(row.size()) +
                                " fields where the header has " + std::to_string(header.size()));
        }
        const auto cell = [&](const std::string& column) -> const std::string& {
            return row[where.at(column)];
        };
        json object = json::object();
        for (const auto& field : RecordTraits<CFighter>::Fields()) {
            // Plain fields are converted by type, while Group, Trainer and CutMan go in as the
            // cell's text.
            if (!LinkOf(field.Name)) object[field.Name] = CellValue(field, cell(field.Name));
        }
        object["Group"] = cell("Group");
        object["Trainer"] = cell("Trainer");
        object["CutMan"] = cell("CutMan");
        json titles = json::array();
        const std::string& titleCell = cell("Titles");
        // The titles cell is split at "|" and each piece trimmed, with empty pieces dropped, so "
        // A | |B" gives A and B.
        for (std::size_t start = 0; start <= titleCell.size();) {
            auto end = titleCell.find(kTitleSeparator, start);
            if (end == std::string::npos) end = titleCell.size();
            const std::string title = Trimmed(titleCell.substr(start, end - start));
            if (!title.empty()) titles.push_back(title);
            start = end + 1;
        }
        object["Titles"] = titles;
        try {
            PackedFighter p = FighterFromJson(object);
            // A CSV carries neither picture nor history, which tells the importer to keep a stored
            // fighter's picture and history.
            p.HasPictureAndHistory = false;
            // Groups and titles are gathered in first-seen order. Cornermen stay unlisted, so the
            // importer creates any it lacks with defaults.
            AddOnce(pack.Groups, p.Group);
            for (const auto& title : p.Titles) AddOnce(pack.Titles, title);
            pack.Fighters.push_back(std::move(p));
        } catch (const FieldError& e) {
            // The row number counts the header, so the first fighter is row 2.
            throw DataFileError(path + ": " + FighterWhere("row", r + 1, object) + ", field \"" +
                                e.Key() + "\": " + e.Problem());
        }
    }
    return pack;
}

// --- import --------------------------------------------------------------------------------
ImportSummary ImportRosterPack(Database& db, const Environment& env, const RosterPack& pack,
                               const ImportOptions& options) {
    // Imports inside one database batch. A fighter whose display name already stands in the same
    // group and division is skipped, or updated when Replace is set; every other fighter is added.
    ImportSummary summary;
    summary.DryRun = options.DryRun;
    // Pictures are only queued during the work, and are written once the database work has
    // succeeded and the run is not dry.
    std::vector<std::pair<std::string, std::string>> pictureWrites;  // path, bytes
    std::vector<std::string> written;

    const auto work = [&] {
        NFighters fighters(db);
        NGroups groups(db);
        NTitles titles(db);
        NCornermen cornermen(db);
        std::map<std::string, Long> groupIds;
        std::map<std::string, Long> titleIds;
        std::map<std::string, Long> cornermanIds;
        std::map<std::string, std::string> picturePaths;  // name in the pack -> path here
        std::set<std::pair<Long, int>> touched;
        // What the store holds is read inside the transaction, so a second program writing
        // at the same time cannot slip a record in between the look and the write.
        for (const auto& g : groups.All()) groupIds.emplace(g.Name, g.Id);
        for (const auto& t : titles.All()) titleIds.emplace(t.Name, t.Id);
        for (const auto& c : cornermen.All()) cornermanIds.emplace(c.Name, c.Id);

        // A group or title not yet stored is added once and remembered, so later fighters naming
        // it get the same id.
        const auto groupId = [&](const std::string& name) {
            if (const auto it = groupIds.find(name); it != groupIds.end()) return it->second;
            CGroup g;
            g.Name = name;
            summary.GroupsAdded.push_back(name);
            return groupIds[name] = groups.Add(g, false);
        };
        const auto titleId = [&](const std::string& name) {
            if (const auto it = titleIds.find(name); it != titleIds.end()) return it->second;
            CTitle t;
            t.Name = name;
            summary.TitlesAdded.push_back(name);
            return titleIds[name] = titles.Add(t, false);
        };
        // A cornerman the pack lists comes with his ratings; one only named (as in a CSV) is
        // added with the editor's defaults, his name split at its first space.
        const auto cornermanId = [&](const std::string& name, Integer specialty) -> Long {
            // An empty name means no cornerman. For one created from a name alone, the trainer
            // link passes specialty 0 and the cut-man link passes 1.
            if (name.empty()) return 0;
            if (const auto it = cornermanIds.find(name); it != cornermanIds.end()) {
                return it->second;
            }
            CCornerman c;
            const auto packed = std::find_if(pack.Cornermen.begin(), pack.Cornermen.end(),
                                             [&](const CCornerman& p) { return p.Name == name; });
            if (packed != pack.Cornermen.end()) {
                c = *packed;
            } else {
                // "A B C" gives first name A and last name "B C"; a single word leaves the last
                // name empty.
                const auto space = name.find(' ');
                c.FirstName = name.substr(0, space);
                c.LastName = space == std::string::npos ? std::string() : name.substr(space + 1);
                c.Specialty = specialty;
                c.Era = 1;
            }
            c.Name = name;
            summary.CornermenAdded.push_back(name);
            return cornermanIds[name] = cornermen.Add(c, false);
        };
        // A picture that is named but not embedded must already be in the program's own pictures
        // folder, or the import stops with an error.
        const auto picturePath = [&](std::size_t index, const std::string& name) -> std::string {
            if (name.empty()) return {};
            if (const auto it = picturePaths.find(name); it != picturePaths.end()) {
                return it->second;
            }
            const auto embedded = pack.Pictures.find(name);
            if (embedded == pack.Pictures.end()) {
                const std::string own = env.ResourcesPath() + "pictures/" + name;
                if (!FileExists(own)) {
                    throw DataFileError("fighter " + std::to_string(index + 1) +
                                        ": key \"Picture\": no picture named \"" + name + "\"");
                }
                return picturePaths[name] = own;
            }
            // The same picture already there is used as it is; another one of the same name
            // keeps its file, and this one gets a name of its own.
            const std::filesystem::path file(name);
            std::string target = env.PicturesFolder() + name;
            // Tries face.jpg, then face-2.jpg and so on, and stops at the first free name or at a
            // file with the same bytes; an unreadable file compares as empty.
            for (int n = 2;; ++n) {
                if (!FileExists(target)) {
                    pictureWrites.emplace_back(target, embedded->second);
                    summary.PicturesAdded.push_back(
                        std::filesystem::path(target).filename().string());
                    break;
                }
                std::string bytes;
                try {
                    bytes = ReadWholeFile(target);
                } catch (const FileError&) {
                }
                if (bytes == embedded->second) break;
                target = env.PicturesFolder() + file.stem().string() + "-" + std::to_string(n) +
                         file.extension().string();
            }
            return picturePaths[name] = target;
        };

        for (std::size_t i = 0; i < pack.Fighters.size(); ++i) {
            const PackedFighter& p = pack.Fighters[i];
            CFighter f = p.Fighter;
            f.GroupId = groupId(p.Group);
            const ImportSummary::Line line{f.DisplayName(0), p.Group, int(f.Division)};
            std::optional<CFighter> stored;
            // A fighter counts as stored when a fighter of the same group and division has the
            // same display name.
            for (const CFighter& s : fighters.Fighters(f.GroupId, f.Division)) {
                if (s.DisplayName(0) == line.Name) {
                    stored = s;
                    break;
                }
            }
            if (stored && !options.Replace) {
                summary.Skipped.push_back(line);
                continue;
            }
            f.TitleIds.clear();
            // Titles with ids 3 and 7 give "|3|7|"; no titles give an empty text.
            for (const auto& title : p.Titles) f.TitleIds += "|" + std::to_string(titleId(title));
            if (!f.TitleIds.empty()) f.TitleIds += "|";
            f.TrainerId = cornermanId(p.Trainer, 0);
            f.CutManId = cornermanId(p.CutMan, 1);
            f.PicturePath = picturePath(i, p.Picture);
            // A replaced fighter keeps his stored id and rank, and a CSV row also keeps the stored
            // picture path.
            if (stored) {
                f.FighterId = stored->FighterId;
                f.Rank = stored->Rank;
                if (!p.HasPictureAndHistory) f.PicturePath = stored->PicturePath;
                fighters.Update(f, false);
                // Old history is cleared only when the pack carries history, so a CSV import
                // leaves it as it was.
                if (p.HasPictureAndHistory) fighters.ClearHistory(f.FighterId, false);
                summary.Updated.push_back(line);
            } else {
                fighters.Add(f, false);
                summary.Added.push_back(line);
            }
            // History lines are added with fresh ids under the fighter's id.
            for (CHistoryEntry entry : p.History) {
                entry.HistoryId = 0;
                entry.FighterId = f.FighterId;
                fighters.AddHistory(entry, false);
            }
            touched.insert({f.GroupId, int(f.Division)});
        }
        // Ranks are worked out again once for each group and division that gained or changed a
        // fighter; skipped fighters touch none.
        for (const auto& [group, division] : touched) fighters.UpdateRanks(group, division, false);
        // A dry run stops here, before writing any picture.
        if (options.DryRun) return;
        for (const auto& [path, bytes] : pictureWrites) {
            CreateFolder(env.PicturesFolder());
            WriteFileAtomically(path, bytes);
            written.push_back(path);
        }
    };

    try {
        db.Batch(!options.DryRun, work);
        db.CancelBatch();  // a dry run's work is undone; a real one is committed by now
    } catch (...) {
        // Any failure removes the pictures this run has already written, then passes the error on.
        DeleteFiles(written);
        throw;
    }
    return summary;
}

std::string SummaryText(const ImportSummary& s) {
    const auto count = [](std::size_t n, const char* one) {
        return std::to_string(n) + " " + one + (n == 1 ? "" : "s");
    };
    // Only fighters get a plural, for example "Added 1 fighter, updated 0, skipped 2." or, in a
    // dry run, "Would add 3 fighters, ...".
    std::string text = (s.DryRun ? "Would add " : "Added ") + count(s.Added.size(), "fighter") +
                       ", " + (s.DryRun ? "update " : "updated ") +
                       std::to_string(s.Updated.size()) + ", " + (s.DryRun ? "skip " : "skipped ") +
                       std::to_string(s.Skipped.size()) + ".\n";
    const auto lines = [&](const char* heading, const std::vector<ImportSummary::Line>& list) {
        if (list.empty()) return;
        text += heading;
        for (const auto& l : list) {
            text += "\n  " + l.Name + " (" + l.Group + ", " + DivisionName(l.Division, false) + ")";
        }
        text += "\n";
    };
    lines(s.DryRun ? "To add:" : "Added:", s.Added);
    lines(s.DryRun ? "To update:" : "Updated:", s.Updated);
    lines("Already stored, left as they are:", s.Skipped);
    // Each name list goes on one line after its heading, separated by commas.
    const auto names = [&](const char* heading, const std::vector<std::string>& list) {
        if (list.empty()) return;
        text += heading;
        for (std::size_t i = 0; i < list.size(); ++i) text += (i ? ", " : " ") + list[i];
        text += "\n";
    };
    names("New groups:", s.GroupsAdded);
    names("New titles:", s.TitlesAdded);
    names("New corner men:", s.CornermenAdded);
    names("New pictures:", s.PicturesAdded);
    if (s.DryRun) text += "Nothing has been written yet (dry run).\n";
    return text;
}

}  // namespace korvell
