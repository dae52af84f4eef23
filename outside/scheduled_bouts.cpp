/*
 * Keeps the schedule's pairings, name and stats choice in one Data value, and pushes a fresh set
 * of list lines to the bound list after each change to the pairings, each load and each rebinding.
 * Callers use indices from 1; CheckIndex turns them into vector positions or throws. LoadFromFile
 * builds a whole new Data before it touches data_, so a file refused part way leaves the schedule
 * as it was. SaveToFile writes the same keys that LoadFromFile reads.
 */
#include "outside/scheduled_bouts.h"

#include <stdexcept>
#include <utility>

#include "outside/files.h"
#include "outside/record_json.h"

namespace korvell {

using nlohmann::json;

void NScheduledBouts::Add(const CMatchup& matchup, const std::string& /*key*/) {
    data_.Matchups.push_back(matchup);
    Changed();
}

void NScheduledBouts::Clear() {
    data_.Matchups.clear();
    Changed();
}

// Maps 1..Count to 0..Count-1. With an empty schedule every index throws, 0 included.
int NScheduledBouts::CheckIndex(int index) const {
    if (index < 1 || index > Count()) {
        throw std::out_of_range("the schedule has pairings 1 to " + std::to_string(Count()) +
                                ", not " + std::to_string(index));
    }
    return index - 1;
}

CMatchup& NScheduledBouts::Item(int index) {
    return data_.Matchups[static_cast<std::size_t>(CheckIndex(index))];
}

const CMatchup& NScheduledBouts::Item(int index) const {
    return data_.Matchups[static_cast<std::size_t>(CheckIndex(index))];
}

void NScheduledBouts::Remove(int index) {
    data_.Matchups.erase(data_.Matchups.begin() + CheckIndex(index));
    Changed();
}

void NScheduledBouts::BindList(ListBinding binding) {
    binding_ = std::move(binding);
    Changed();
}

// Numbers start at 1, as in Item and Remove, so the list's line k names pairing Item(k).
std::vector<std::string> NScheduledBouts::ListLines() const {
    std::vector<std::string> lines;
    lines.reserve(data_.Matchups.size());
    for (std::size_t i = 0; i < data_.Matchups.size(); ++i) {
        lines.push_back(std::to_string(i + 1) + "\t" +
                        data_.Matchups[i].Description(false, false, true));
    }
    return lines;
}

// Runs only after data_ has changed, so the bound list always sees the new lines. Without a
// binding it does nothing.
void NScheduledBouts::Changed() const {
    if (binding_) binding_(ListLines());
}

void NScheduledBouts::LoadFromFile(const std::string& path) {
    const json document = ReadVersionedJson(path, "korvell-schedule", kVersion);
    Data loaded;
    try {
        // Keys may come in any order. Format and version are skipped here, and any other unknown
        // key refuses the whole file, so a misspelt key is not silently dropped.
        for (const auto& [key, value] : document.items()) {
            if (key == "format" || key == "version") continue;
            if (key == "Name") {
                if (!value.is_string()) throw FieldError(key, "expected a text");
                loaded.Name = value.get<std::string>();
            } else if (key == "UpdateStats") {
                if (!value.is_boolean()) throw FieldError(key, "expected true or false");
                loaded.UpdateStats = value.get<bool>();
            } else if (key == "Matchups") {
                if (!value.is_array()) throw FieldError(key, "expected a list of pairings");
                for (std::size_t i = 0; i < value.size(); ++i) {
                    CMatchup matchup;
                    try {
                        MatchupFromJson(value[i], matchup);
                    } catch (const FieldError& e) {
                        // Adds the pairing's place from 1 to the field error, "Matchups.3" for the
                        // third.
                        throw e.Within("Matchups." + std::to_string(i + 1));
                    }
                    loaded.Matchups.push_back(std::move(matchup));
                }
            } else {
                throw FieldError(key, "unknown key");
            }
        }
    } catch (const FieldError& e) {
        throw DataFileError(path + ": " + e.what());
    }
    // Reached only when every key was read. A key absent from the file keeps Data's default: no
    // name, no pairings, UpdateStats false.
    data_ = std::move(loaded);
    Changed();
}

void NScheduledBouts::SaveToFile(const std::string& path) const {
    json matchups = json::array();
    for (const CMatchup& m : data_.Matchups) matchups.push_back(MatchupToJson(m));
    const json document = {{"format", "korvell-schedule"},
                           {"version", kVersion},
                           {"Name", data_.Name},
                           {"UpdateStats", data_.UpdateStats},
                           {"Matchups", matchups}};
    try {
        // Written with two-space indents and a final newline. A FileError is rethrown as
        // DataFileError, so callers catch one kind of error for both load and save.
        WriteFileAtomically(path, document.dump(2) + "\n");
    } catch (const FileError& e) {
        throw DataFileError(e.what());
    }
}

}  // namespace korvell
