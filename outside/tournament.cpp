/*
 * Stores a bracket as four stages in slots 1 to 4 (slot 0 unused) and moves it to and from JSON
 * files and the program's settings. LoadFromFile checks the document with StageFromJson and the
 * bout and matchup readers, giving each FieldError its place. It copies the result in only once
 * every part has been read. SaveToFile writes the stages in use through StageToJson, and the
 * settings functions read, write and apply the bracket size and each level's rounds one key at a
 * time.
 */
#include "outside/tournament.h"

#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "outside/files.h"
#include "outside/record_json.h"
#include "outside/settings_store.h"

namespace korvell {
namespace {

using nlohmann::json;

// Fills a stage that already has its fighter count, so the expected number of bouts comes from the
// stage, not from the file. Keys missing from the object leave the stage's values as they are, and
// any other key is refused.
void StageFromJson(const json& object, CTournamentStage& stage) {
    if (!object.is_object()) throw FieldError("", "expected an object");
    for (const auto& [key, value] : object.items()) {
        if (key == "Rounds") {
            // The range is checked on the 64-bit value before narrowing, so a huge number in the
            // file is refused instead of wrapping to a small one.
            if (!value.is_number_integer() || value.get<std::int64_t>() < 1 ||
                value.get<std::int64_t>() > kMaxRounds) {
                throw FieldError(key,
                                 "expected a whole number from 1 to " + std::to_string(kMaxRounds));
            }
            stage.Rounds = static_cast<Integer>(value.get<int>());
        } else if (key == "Bouts") {
            // A level of 8 fighters, for example, needs exactly 4 entries, and the first entry is
            // bout 1.
            if (!value.is_array() || value.size() != static_cast<std::size_t>(stage.BoutCount())) {
                throw FieldError(
                    key, "expected a list of " + std::to_string(stage.BoutCount()) + " bouts");
            }
            for (int n = 1; n <= stage.BoutCount(); ++n) {
                const json& bout = value[static_cast<std::size_t>(n - 1)];
                const std::string where = key + "." + std::to_string(n);
                if (!bout.is_object()) throw FieldError(where, "expected an object");
                try {
                    for (const auto& [boutKey, boutValue] : bout.items()) {
                        if (boutKey == "Matchup") {
                            MatchupFromJson(boutValue, stage.Matchup(n));
                        } else if (boutKey == "DisplayFight") {
                            if (!boutValue.is_boolean()) {
                                throw FieldError(boutKey, "expected true or false");
                            }
                            stage.SetDisplayFight(n, boutValue.get<bool>());
                        } else {
                            throw FieldError(boutKey, "unknown key");
                        }
                    }
                } catch (const FieldError& e) {
                    // An error inside a bout is rethrown through Within with the bout's place,
                    // such as Bouts.3. The object check above already names that place and sits
                    // outside this try.
                    throw e.Within(where);
                }
            }
        } else {
            throw FieldError(key, "unknown key");
        }
    }
}

// Writes Rounds and one object per bout in bout order, the keys StageFromJson accepts back.
json StageToJson(const CTournamentStage& stage) {
    json bouts = json::array();
    for (int n = 1; n <= stage.BoutCount(); ++n) {
        bouts.push_back({{"Matchup", MatchupToJson(stage.Matchup(n))},
                         {"DisplayFight", stage.DisplayFight(n)}});
    }
    return json{{"Rounds", stage.Rounds}, {"Bouts", bouts}};
}

}  // namespace

// For a level of 4 fighters and n = 3 the message reads "a level of 4 fighters has bouts 1 to 2,
// not 3".
void CTournamentStage::CheckBout(int n) const {
    if (n < 1 || n > BoutCount()) {
        throw std::out_of_range("a level of " + std::to_string(fighterCount_) +
                                " fighters has bouts 1 to " + std::to_string(BoutCount()) +
                                ", not " + std::to_string(n));
    }
}

CMatchup& CTournamentStage::Matchup(int n) {
    CheckBout(n);
    // The arrays hold kMaxBouts + 1 slots with slot 0 unused, so bout n sits at index n once
    // CheckBout has passed.
    return matchups_[static_cast<std::size_t>(n)];
}

const CMatchup& CTournamentStage::Matchup(int n) const {
    CheckBout(n);
    return matchups_[static_cast<std::size_t>(n)];
}

bool CTournamentStage::DisplayFight(int n) const {
    CheckBout(n);
    return display_[static_cast<std::size_t>(n)];
}

void CTournamentStage::SetDisplayFight(int n, bool shown) {
    CheckBout(n);
    display_[static_cast<std::size_t>(n)] = shown;
}

CTournament::CTournament() {
    // The final is the longest bout of the bracket, the semi-finals next.
    constexpr std::array<Integer, kMaxLevels + 1> kRounds = {0, 15, 12, 10, 10};
    // Level l holds 2^l fighters: 2 at the final, then 4, 8, and 16 at level 4, each with its
    // built-in rounds.
    for (int level = 1; level <= kMaxLevels; ++level) {
        const auto l = static_cast<std::size_t>(level);
        stages_[l] = CTournamentStage(static_cast<Integer>(1 << level));
        stages_[l].Rounds = kRounds[l];
    }
    Bout.BoutKind = static_cast<Integer>(BoutKindCode::Tournament);
}

void CTournament::SetLevels(Integer levels) {
    if (levels < kMinLevels || levels > kMaxLevels) {
        throw std::out_of_range("a tournament has 2 to 4 levels, not " + std::to_string(levels));
    }
    // Only the count changes; every stage keeps its matchups and rounds, so growing the bracket
    // again brings back what was set.
    levels_ = levels;
}

CTournamentStage& CTournament::Stage(int level) {
    // Shares the range check of the const overload; the reference it returns points into this
    // object's own array.
    return const_cast<CTournamentStage&>(std::as_const(*this).Stage(level));
}

const CTournamentStage& CTournament::Stage(int level) const {
    if (level < 1 || level > kMaxLevels) {
        throw std::out_of_range("a tournament has levels 1 to 4, not " + std::to_string(level));
    }
    return stages_[static_cast<std::size_t>(level)];
}

bool CTournament::IsFull() const {
    const CTournamentStage& first = FirstStage();
    // Only the bracket's starting level is checked, and a fighter id of 0 in either slot 1 or slot
    // 2 counts as not chosen.
    for (int n = 1; n <= first.BoutCount(); ++n) {
        if (first.Matchup(n).FighterId[1] == 0 || first.Matchup(n).FighterId[2] == 0) return false;
    }
    return true;
}

void CTournament::LoadFromFile(const std::string& path) {
    const json document = ReadVersionedJson(path, "korvell-tournament", kVersion);
    // Everything is read into a fresh tournament, so an error leaves this one untouched. Levels
    // the file does not carry keep the constructor's rounds, not this object's.
    CTournament loaded;
    try {
        const json* stages = nullptr;
        for (const auto& [key, value] : document.items()) {
            if (key == "format" || key == "version") continue;
            if (key == "Name") {
                if (!value.is_string()) throw FieldError(key, "expected a text");
                loaded.Name = value.get<std::string>();
            } else if (key == "Levels") {
                if (!value.is_number_integer() || value.get<std::int64_t>() < kMinLevels ||
                    value.get<std::int64_t>() > kMaxLevels) {
                    throw FieldError(key, "expected 2, 3 or 4");
                }
                loaded.SetLevels(static_cast<Integer>(value.get<int>()));
            } else if (key == "Bout") {
                try {
                    BoutFromJson(value, loaded.Bout);
                } catch (const FieldError& e) {
                    throw e.Within("Bout");
                }
            } else if (key == "Stages") {
                stages = &value;
            } else {
                throw FieldError(key, "unknown key");
            }
        }
        // The stages are read once the bracket size is known, whatever the order of the keys.
        if (!stages) throw FieldError("Stages", "missing");
        // With Levels missing, the fresh tournament's 4 applies, so the list must then hold 4
        // stages; entry 1 is the final.
        if (!stages->is_array() || stages->size() != static_cast<std::size_t>(loaded.Levels())) {
            throw FieldError("Stages", "expected a list of " + std::to_string(loaded.Levels()) +
                                           " levels, the final first");
        }
        for (int level = 1; level <= loaded.Levels(); ++level) {
            try {
                StageFromJson((*stages)[static_cast<std::size_t>(level - 1)], loaded.Stage(level));
            } catch (const FieldError& e) {
                throw e.Within("Stages." + std::to_string(level));
            }
        }
    } catch (const FieldError& e) {
        // Only field errors get the file's path in front; anything else thrown while reading
        // passes up as it is.
        throw DataFileError(path + ": " + e.what());
    }
    // Set after reading so that the rules read from the file cannot give the bout another kind.
    loaded.Bout.BoutKind = static_cast<Integer>(BoutKindCode::Tournament);
    *this = std::move(loaded);
}

void CTournament::SaveToFile(const std::string& path) const {
    json stages = json::array();
    // Only levels 1 to Levels are written, so rounds kept for unused levels are not in the file.
    for (int level = 1; level <= levels_; ++level) stages.push_back(StageToJson(Stage(level)));
    const json document = {{"format", "korvell-tournament"},
                           {"version", kVersion},
                           {"Name", Name},
                           {"Levels", levels_},
                           {"Bout", BoutToJson(Bout)},
                           {"Stages", stages}};
    try {
        WriteFileAtomically(path, document.dump(2) + "\n");
    } catch (const FileError& e) {
        throw DataFileError(e.what());
    }
}

namespace {

constexpr std::string_view kLevelsKey = "TournamentLevels";

std::string RoundsKey(int level) {
    return "TournamentRounds" + std::to_string(level);
}

// The stored number, or nothing when it is missing or outside what the setting takes.
std::optional<Integer> StoredNumber(const Environment& env, std::string_view key) {
    const std::string text = GetAppSetting(env, key);
    // An empty text is a missing setting, and text AppSettingProblem objects to is ignored too, so
    // stoi only sees text already accepted.
    if (text.empty() || AppSettingProblem(key, text)) return std::nullopt;
    return static_cast<Integer>(std::stoi(text));
}

}  // namespace

// Each stored value replaces its built-in one on its own, so a missing key keeps its default (15
// for the final, for example) while the others load.
TournamentDefaults LoadTournamentDefaults(const Environment& env) {
    TournamentDefaults defaults;
    if (const auto levels = StoredNumber(env, kLevelsKey)) {
        defaults.Levels = *levels;
    }
    for (int level = 1; level <= CTournament::kMaxLevels; ++level) {
        if (const auto rounds = StoredNumber(env, RoundsKey(level))) {
            defaults.Rounds[static_cast<std::size_t>(level)] = *rounds;
        }
    }
    return defaults;
}

void SaveTournamentDefaults(const Environment& env, const TournamentDefaults& defaults) {
    // The rounds of all four levels are saved whatever the bracket size, matching how the
    // tournament keeps every stage.
    SaveAppSetting(env, kLevelsKey, std::int64_t{defaults.Levels});
    for (int level = 1; level <= CTournament::kMaxLevels; ++level) {
        SaveAppSetting(env, RoundsKey(level),
                       std::int64_t{defaults.Rounds[static_cast<std::size_t>(level)]});
    }
}

void ApplyTournamentDefaults(CTournament& tournament, const TournamentDefaults& defaults) {
    // SetLevels runs first, so defaults with a level count outside 2 to 4 throw before any rounds
    // change.
    tournament.SetLevels(defaults.Levels);
    for (int level = 1; level <= CTournament::kMaxLevels; ++level) {
        tournament.Stage(level).Rounds = defaults.Rounds[static_cast<std::size_t>(level)];
    }
}

}  // namespace korvell
