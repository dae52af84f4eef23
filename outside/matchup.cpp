/*
 * Converts a matchup between CMatchup and JSON, and saves and loads it as a matchup file.
 * EntryFields describes the per-fighter members once, as names, pointers to members and ranges.
 * EntryToJson, EntryFromJson and CopyEntryTo all walk that table through std::visit, so a member
 * added there is written, read and copied. CMatchupFile adds a format tag and a version around
 * MatchupToJson and MatchupFromJson, and turns FieldError and FileError into DataFileError.
 */
#include "outside/matchup.h"

#include <algorithm>
#include <variant>

#include "outside/files.h"

namespace korvell {
namespace {

using nlohmann::json;

// Where points at one per-fighter member of CMatchup as one of three element types, so one visit
// reaches the member with its own type. The defaults Min 0 and Max -1 mean no range, because
// EntryFromJson checks a range only when Min <= Max; the text fields rely on this.
struct EntryField {
    const char* Name;
    std::variant<CMatchup::PerFighter<Long> CMatchup::*, CMatchup::PerFighter<Integer> CMatchup::*,
                 CMatchup::PerFighter<std::string> CMatchup::*>
        Where;
    std::int64_t Min = 0;
    std::int64_t Max = -1;
};

// The members of one fighter entry, in the order the files list them.
const std::vector<EntryField>& EntryFields() {
    using M = CMatchup;
    // Built on first use and shared by every later call.
    static const std::vector<EntryField> fields = {
        {"FighterId", &M::FighterId, 0, 1000000000},
        {"FirstName", &M::FirstName},
        {"LastName", &M::LastName},
        {"CareerStage", &M::CareerStage, 0, 4},
        {"Condition", &M::Condition, -2, 11},
        {"TrainingFocus", &M::TrainingFocus, 0, 5},
        {"Style", &M::Style, 0, 2},
        {"DrawPower", &M::DrawPower, 0, 10},
        {"OverallRating", &M::OverallRating, 0, 100},
        {"TrainerId", &M::TrainerId, 0, 1000000000},
        {"CutManId", &M::CutManId, 0, 1000000000},
        {"Wager", &M::Wager, 0, 2000000000},
    };
    return fields;
}

json EntryToJson(const CMatchup& m, int k) {
    json entry = json::object();
    for (const auto& field : EntryFields()) {
        std::visit([&](auto member) { entry[field.Name] = (m.*member)[k]; }, field.Where);
    }
    return entry;
}

void EntryFromJson(const json& entry, CMatchup& m, int k) {
    if (!entry.is_object()) throw FieldError("", "expected an object");
    // Keys may arrive in any order, and any key may be missing. A missing key leaves side k with
    // the value it held before the call.
    for (const auto& item : entry.items()) {
        // Plain references: a lambda may not capture structured bindings before C++20's fix.
        const std::string& key = item.key();
        const json& value = item.value();
        const auto field = std::find_if(EntryFields().begin(), EntryFields().end(),
                                        [&](const EntryField& f) { return key == f.Name; });
        if (field == EntryFields().end()) throw FieldError(key, "unknown key");
        std::visit(
            [&](auto member) {
                using T = typename std::remove_cvref_t<decltype(m.*member)>::value_type;
                if constexpr (std::is_same_v<T, std::string>) {
                    if (!value.is_string()) throw FieldError(key, "expected a text");
                    (m.*member)[k] = value.get<std::string>();
                } else {
                    if (!value.is_number_integer())
                        throw FieldError(key, "expected a whole number");
                    const auto v = value.get<std::int64_t>();
                    // The range is checked on the 64-bit value before the cast below, so an
                    // out-of-range number is reported instead of being narrowed.
                    if (field->Min <= field->Max && (v < field->Min || v > field->Max)) {
                        throw FieldError(key, std::to_string(v) + " is outside " +
                                                  std::to_string(field->Min) + ".." +
                                                  std::to_string(field->Max));
                    }
                    (m.*member)[k] = static_cast<T>(v);
                }
            },
            field->Where);
    }
    // Only an empty place may have no draw power; a fighter's is 1..10 as the store keeps it.
    const bool empty = m.FighterId[k] == 0 && m.FirstName[k].empty() && m.LastName[k].empty();
    // This check runs after every key has been read, so it sees the final values. A DrawPower of
    // 0, which the 0..10 range above accepts, is refused here for any side that has an id or a
    // name.
    if (!empty && m.DrawPower[k] < 1) {
        throw FieldError("DrawPower", std::to_string(m.DrawPower[k]) + " is outside 1..10");
    }
}

}  // namespace

void CMatchup::CopyEntryTo(CMatchup& target, int from, int to) const {
    // The pair (0, 0) copies the whole matchup, bout included. Any other pair must name side 1 or
    // 2 on both ends; otherwise nothing is copied.
    if (from == 0 && to == 0) {
        target = *this;
        return;
    }
    if (from < 1 || from > 2 || to < 1 || to > 2) return;
    for (const auto& field : EntryFields()) {
        if (std::string_view(field.Name) == "Wager") continue;  // a wager belongs to its card
        std::visit([&](auto member) { (target.*member)[to] = (this->*member)[from]; }, field.Where);
    }
}

std::string CMatchup::FighterName(int k, bool lastNameFirst) const {
    if (k < 1 || k > 2) return {};
    const std::string& first = FirstName[k];
    const std::string& last = LastName[k];
    // When either name part is missing, the other is returned alone with no comma or space. When
    // both are missing, the result is empty.
    if (first.empty() || last.empty()) return first + last;
    return lastNameFirst ? last + ", " + first : first + " " + last;
}

std::string CMatchup::Description(bool compact, bool lastNameFirst, bool withRounds) const {
    auto side = [&](int k) -> std::string {
        const std::string name = compact ? LastName[k] : FighterName(k, lastNameFirst);
        return name.empty() ? "Fighter " + std::to_string(k) : name;
    };
    const bool empty1 = FighterId[1] == 0 && FirstName[1].empty() && LastName[1].empty();
    const bool empty2 = FighterId[2] == 0 && FirstName[2].empty() && LastName[2].empty();
    // A side counts as empty only with id 0 and both names empty. Only two empty sides give an
    // empty text; a single empty side shows as "Fighter 1" or "Fighter 2".
    if (empty1 && empty2) return {};
    std::string text = side(1) + " vs " + side(2);
    if (withRounds) text += " (" + std::to_string(Bout.ScheduledRounds) + " Rounds)";
    return text;
}

json MatchupToJson(const CMatchup& matchup) {
    return json{{"Fighters", json::array({EntryToJson(matchup, 1), EntryToJson(matchup, 2)})},
                {"Bout", BoutToJson(matchup.Bout)},
                {"Repeats", matchup.Repeats},
                {"Winner", matchup.Winner}};
}

void MatchupFromJson(const json& object, CMatchup& matchup) {
    if (!object.is_object()) throw FieldError("Matchup", "expected an object");
    for (const auto& [key, value] : object.items()) {
        if (key == "Fighters") {
            if (!value.is_array() || value.size() != 2) {
                throw FieldError(key, "expected a list of two fighters");
            }
            for (int k = 1; k <= 2; ++k) {
                try {
                    // The first list entry goes to side 1 and the second to side 2. Any FieldError
                    // is rethrown through Within with "Fighters.1" or "Fighters.2".
                    EntryFromJson(value[k - 1], matchup, k);
                } catch (const FieldError& e) {
                    throw e.Within("Fighters." + std::to_string(k));
                }
            }
        } else if (key == "Bout") {
            try {
                BoutFromJson(value, matchup.Bout);
            } catch (const FieldError& e) {
                throw e.Within("Bout");
            }
        } else if (key == "Repeats" || key == "Winner") {
            const int max = key == "Repeats" ? 1000 : 2;
            // The value is range-checked as a 64-bit number before get<int>, so the assignment
            // below only ever sees 0..1000 or 0..2.
            if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
                value.get<std::int64_t>() > max) {
                throw FieldError(key, "expected a whole number from 0 to " + std::to_string(max));
            }
            (key == "Repeats" ? matchup.Repeats : matchup.Winner) =
                static_cast<Integer>(value.get<int>());
        } else {
            throw FieldError(key, "unknown key");
        }
    }
}

void CMatchupFile::LoadFromFile(const std::string& path) {
    const json document = ReadVersionedJson(path, "korvell-matchup", kVersion);
    // The file is read into a fresh object, which is assigned only after every key has succeeded.
    // A failing file therefore leaves this object unchanged, and any key the file lacks keeps the
    // fresh object's default.
    CMatchupFile loaded;
    try {
        for (const auto& [key, value] : document.items()) {
            // SaveToFile writes format and version; here they are skipped, and only Name and
            // Matchup are read as data.
            if (key == "format" || key == "version") continue;
            if (key == "Name") {
                if (!value.is_string()) throw FieldError(key, "expected a text");
                loaded.Name = value.get<std::string>();
            } else if (key == "Matchup") {
                MatchupFromJson(value, loaded.Matchup);
            } else {
                throw FieldError(key, "unknown key");
            }
        }
    } catch (const FieldError& e) {
        // Each FieldError gets the path in front of its message. Errors thrown by
        // ReadVersionedJson are not caught here and pass up unchanged.
        throw DataFileError(path + ": " + e.what());
    }
    *this = std::move(loaded);
}

void CMatchupFile::SaveToFile(const std::string& path) const {
    const json document = {{"format", "korvell-matchup"},
                           {"version", kVersion},
                           {"Name", Name},
                           {"Matchup", MatchupToJson(Matchup)}};
    try {
        // Written with two-space indentation and a final newline. A write failure keeps its
        // message and is rethrown as a DataFileError.
        WriteFileAtomically(path, document.dump(2) + "\n");
    } catch (const FileError& e) {
        throw DataFileError(e.what());
    }
}

}  // namespace korvell
