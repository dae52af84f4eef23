/*
 * Rates fight cards and their pairings, keeps slot access inside 1..4, and reads and writes card
 * files as JSON. Every slot accessor goes through CheckSlot, so the arrays of kSlots + 1 entries
 * are indexed 1..4 and entry 0 is never reached. LoadFromFile fills a fresh card and assigns it to
 * this one only after every key passed, so a refused file leaves the card as it was. Field errors
 * gather the enclosing keys through Within and are then turned into one DataFileError naming the
 * file. SaveToFile writes the same layout through WriteFileAtomically.
 */
#include "outside/fight_card.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "outside/files.h"
#include "outside/record_json.h"
#include "outside/text_services.h"

namespace korvell {
namespace {

using nlohmann::json;

// Entry 0 stands for the unused slot 0; slots 1..4 weigh 0.1, 0.2, 0.3 and 1.0, adding up to 1.6.
constexpr std::array<Single, 5> kSlotWeight = {0.0f, 0.1f, 0.2f, 0.3f, 1.0f};

// Slot 0 is refused as well, though the arrays hold an entry for it.
void CheckSlot(int slot) {
    if (slot < 1 || slot > CFightCard::kSlots) {
        throw std::out_of_range("a card has slots 1 to 4, not " + std::to_string(slot));
    }
}

// The same test as CMatchup::CardRating: a pairing without a description counts as no bout.
bool IsEmptySlot(const CMatchup& m) {
    return m.Description().empty();
}

json OddsToJson(const CMatchup& m) {
    return json{{"OddsLine", m.OddsLine},
                {"OddsRatio", m.OddsRatio},
                {"Favorite", m.Favorite},
                {"Underdog", m.Underdog}};
}

// Keys may come in any order and any may be absent; an absent key leaves the value already in m.
void OddsFromJson(const json& object, CMatchup& m) {
    if (!object.is_object()) throw FieldError("Odds", "expected an object");
    for (const auto& [key, value] : object.items()) {
        if (key == "OddsLine") {
            if (!value.is_string()) throw FieldError(key, "expected a text");
            m.OddsLine = value.get<std::string>();
        } else if (key == "OddsRatio") {
            // The negated comparisons refuse anything outside 1..kMaxOddsRatio, the same bound
            // ParseOddsLine keeps.
            if (!value.is_number() || !(value.get<double>() >= 1) ||
                !(value.get<double>() <= kMaxOddsRatio)) {
                throw FieldError(key, "expected a number from 1 to 15");
            }
            m.OddsRatio = value.get<Single>();
        } else if (key == "Favorite" || key == "Underdog") {
            // Only whole numbers are accepted, so 1.0 or "1" is refused before get<int> would
            // convert it.
            if (!value.is_number_integer() || (value.get<int>() != 1 && value.get<int>() != 2)) {
                throw FieldError(key, "expected 1 or 2");
            }
            (key == "Favorite" ? m.Favorite : m.Underdog) = static_cast<Integer>(value.get<int>());
        } else {
            throw FieldError(key, "unknown key");
        }
    }
    // Checked after the loop, so it compares the final pair, including a value kept from before
    // when the file leaves a key out.
    if (m.Favorite == m.Underdog) throw FieldError("Underdog", "is the favourite as well");
    // The ratio is the line as one number; a file whose two disagree would pay at a line the
    // player never saw, so the line decides.
    if (!m.OddsLine.empty()) {
        const auto line = ParseOddsLine(m.OddsLine);
        if (!line) {
            throw FieldError("OddsLine",
                             "expected a favourite's line such as 12-5, from 1-1 to 15-1");
        }
        // Example: "12-5" sets the ratio to 12 / 5 = 2.4, whatever OddsRatio the file gave; with
        // an empty line the file's ratio stands.
        m.OddsRatio = static_cast<Single>(line->N) / static_cast<Single>(line->D);
    }
}

}  // namespace

// A fighter's share of the purse follows what he brings to the gate: his drawing power (1..10)
// and, at a tenth of the weight, his overall rating (0..100). Two unknowns split it evenly.
Single CMatchup::PurseShare(int k) const {
    // Only fighters 1 and 2 have a share; any other k gets none.
    if (k < 1 || k > 2) return 0.0f;
    auto weight = [&](int f) {
        // Example: drawing power 8 and rating 70 weigh 15, against 5 and 50 weighing 10, so
        // fighter 1 gets 15 / 25 = 0.6.
        return static_cast<Single>(DrawPower[f]) + static_cast<Single>(OverallRating[f]) / 10.0f;
    };
    const Single total = weight(1) + weight(2);
    return total > 0.0f ? weight(k) / total : 0.5f;
}

// A pairing's appeal: 60 points for drawing power (both fighters at 10 fill them), 30 for
// quality (both rated 100) and 20 for a title at stake, held at 100. An empty pairing has none.
Integer CMatchup::CardRating() const {
    if (Description().empty()) return 0;
    const double draw = (DrawPower[1] + DrawPower[2]) / 20.0;
    const double quality = (OverallRating[1] + OverallRating[2]) / 200.0;
    // Example: drawing powers 8 and 6 give 0.7 * 60 = 42, ratings 70 and 50 give 0.6 * 30 = 18, a
    // title adds 20, so 80; the most is 110, which the clamp holds at 100.
    const double appeal = 60.0 * draw + 30.0 * quality + (Bout.TitleId != 0 ? 20.0 : 0.0);
    return static_cast<Integer>(std::clamp(RoundToLong(appeal), 0, 100));
}

CMatchup& CFightCard::Matchup(int slot) {
    CheckSlot(slot);
    return matchups_[static_cast<std::size_t>(slot)];
}

const CMatchup& CFightCard::Matchup(int slot) const {
    CheckSlot(slot);
    return matchups_[static_cast<std::size_t>(slot)];
}

bool CFightCard::DisplayFight(int slot) const {
    CheckSlot(slot);
    return display_[static_cast<std::size_t>(slot)];
}

void CFightCard::SetDisplayFight(int slot, bool shown) {
    CheckSlot(slot);
    display_[static_cast<std::size_t>(slot)] = shown;
}

// The card's appeal is its pairings' appeal weighed as the purses weigh the slots (0.1, 0.2,
// 0.3 and 1.0 for the main event), so a strong main event carries a card and an empty slot
// drags it down.
Integer CFightCard::CardRating() const {
    // Example: a main event rated 80 with three empty slots gives 80 * 1.0 / 1.6 = 50.
    double sum = 0.0;
    double weights = 0.0;
    for (int i = 1; i <= kSlots; ++i) {
        sum += kSlotWeight[static_cast<std::size_t>(i)] * Matchup(i).CardRating();
        // The weights always add up to 1.6, so the division below never meets zero.
        weights += kSlotWeight[static_cast<std::size_t>(i)];
    }
    return static_cast<Integer>(RoundToLong(sum / weights));
}

bool CFightCard::IsFull() const {
    for (int i = 1; i <= kSlots; ++i) {
        // Stops at the first slot without a description.
        if (IsEmptySlot(Matchup(i))) return false;
    }
    return true;
}

void CFightCard::LoadFromFile(const std::string& path) {
    const json document = ReadVersionedJson(path, "korvell-card", kVersion);
    // Every key the file leaves out keeps a fresh card's value, not the current card's.
    CFightCard loaded;
    try {
        for (const auto& [key, value] : document.items()) {
            // The format and version were handed to ReadVersionedJson above; here they are only
            // skipped.
            if (key == "format" || key == "version") continue;
            if (key == "Name") {
                if (!value.is_string()) throw FieldError(key, "expected a text");
                loaded.Name = value.get<std::string>();
            } else if (key == "FightDate") {
                const auto date =
                    value.is_string() ? Date::FromIso(value.get<std::string>()) : std::nullopt;
                if (!date) throw FieldError(key, "expected a date as yyyy-mm-dd");
                loaded.FightDate = *date;
            } else if (key == "HasWagers") {
                if (!value.is_boolean()) throw FieldError(key, "expected true or false");
                loaded.HasWagers = value.get<bool>();
            } else if (key == "Location") {
                try {
                    RecordFromJson(value, loaded.Location);
                } catch (const FieldError& e) {
                    // Rethrown with "Location" wrapped around it, so the message says which nested
                    // field failed.
                    throw e.Within("Location");
                }
            } else if (key == "Slots") {
                // Exactly four entries; element i - 1 of the list fills slot i.
                if (!value.is_array() || value.size() != kSlots) {
                    throw FieldError(key, "expected a list of four slots");
                }
                for (int i = 1; i <= kSlots; ++i) {
                    const json& slot = value[static_cast<std::size_t>(i - 1)];
                    const std::string where = "Slots." + std::to_string(i);
                    if (!slot.is_object()) throw FieldError(where, "expected an object");
                    try {
                        for (const auto& [slotKey, slotValue] : slot.items()) {
                            if (slotKey == "Matchup") {
                                // Matchup and Odds both write into the same CMatchup, in the order
                                // the file lists them.
                                MatchupFromJson(slotValue, loaded.Matchup(i));
                            } else if (slotKey == "Odds") {
                                OddsFromJson(slotValue, loaded.Matchup(i));
                            } else if (slotKey == "DisplayFight") {
                                if (!slotValue.is_boolean()) {
                                    throw FieldError(slotKey, "expected true or false");
                                }
                                loaded.SetDisplayFight(i, slotValue.get<bool>());
                            } else {
                                throw FieldError(slotKey, "unknown key");
                            }
                        }
                    } catch (const FieldError& e) {
                        // The field is wrapped in "Slots.<i>", numbered 1..4 as the slots are.
                        throw e.Within(where);
                    }
                }
            } else {
                throw FieldError(key, "unknown key");
            }
        }
    } catch (const FieldError& e) {
        // Only FieldError is turned into a DataFileError naming the file; errors from
        // ReadVersionedJson leave as they were thrown.
        throw DataFileError(path + ": " + e.what());
    }
    *this = std::move(loaded);
}

void CFightCard::SaveToFile(const std::string& path) const {
    json slots = json::array();
    // Slots go out in order 1..4, which is how LoadFromFile maps list element i - 1 back to slot
    // i.
    for (int i = 1; i <= kSlots; ++i) {
        slots.push_back({{"Matchup", MatchupToJson(Matchup(i))},
                         {"Odds", OddsToJson(Matchup(i))},
                         {"DisplayFight", DisplayFight(i)}});
    }
    const json document = {{"format", "korvell-card"},
                           {"version", kVersion},
                           {"Name", Name},
                           {"FightDate", FightDate.ToIso()},
                           {"Location", RecordToJson(Location)},
                           {"HasWagers", HasWagers},
                           {"Slots", slots}};
    try {
        WriteFileAtomically(path, document.dump(2) + "\n");
    } catch (const FileError& e) {
        // FileError's text already begins with the path, so the DataFileError names the file too.
        throw DataFileError(e.what());
    }
}

std::optional<OddsFraction> ParseOddsLine(const std::string& line) {
    // Splits at the first dash only; a second dash leaves text the second number cannot take, so
    // "12-5-1" is refused.
    const auto dash = line.find('-');
    if (dash == std::string::npos) return std::nullopt;
    const auto number = [](const char* first, const char* last, int& value) {
        // Digits only: from_chars would take a sign.
        return first != last && *first >= '0' && *first <= '9' &&
               std::from_chars(first, last, value).ptr == last && value >= 1 && value <= 99;
    };
    OddsFraction odds;
    const char* text = line.data();
    // Example: "12-5" gives N 12 and D 5; 12 is at least 5 and no more than 15 * 5, so it is a
    // line, while "5-12" (N below D) and "16-1" (above 15 to 1) are not.
    if (!number(text, text + dash, odds.N) ||
        !number(text + dash + 1, text + line.size(), odds.D) || odds.N < odds.D ||
        static_cast<Single>(odds.N) > kMaxOddsRatio * static_cast<Single>(odds.D)) {
        return std::nullopt;
    }
    return odds;
}

std::string SlotHeading(int slot) {
    switch (slot) {
        case 1:
            return "Preliminary Bout";
        case 2:
            return "Opening Bout";
        case 3:
            return "Co-Feature";
        case 4:
            return "Tonight's Main Event!";
        // Any slot other than 1..4 has no heading and gives an empty text.
        default:
            return {};
    }
}

}  // namespace korvell
