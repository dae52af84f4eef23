// Fight card files: any file is loaded or refused by name; a refused file leaves the card as it
// was, and a loaded one saves and loads back to the same card.
#include <cstdint>
#include <cstdlib>

#include "outside/fight_card.h"
#include "outside/files.h"
#include "outside/matchup.h"
#include "outside/record_json.h"
#include "tests/fuzz/fuzz_support.h"

using namespace korvell;

namespace {

// Everything the card file holds, as one JSON value to compare.
nlohmann::json Contents(const CFightCard& card) {
    nlohmann::json slots = nlohmann::json::array();
    for (int slot = 1; slot <= CFightCard::kSlots; ++slot) {
        slots.push_back({MatchupToJson(card.Matchup(slot)), card.DisplayFight(slot)});
    }
    return {card.Name, RecordToJson(card.Location), card.FightDate.ToIso(), card.HasWagers, slots};
}

}  // namespace

// Seeds: cards saved by the program itself.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* seeds = std::getenv("KORVELL_FUZZ_SEED_DIR");
    if (!seeds) return 0;
    CFightCard card;
    card.Name = "Friday Night";
    card.Location.Id = 8;
    card.Location.Name = "Harbor Hall";
    card.FightDate = Date::FromIso("2001-06-16").value();
    for (int slot = 1; slot <= CFightCard::kSlots; ++slot) {
        CMatchup& m = card.Matchup(slot);
        m.FighterId = {0, 2 * slot - 1, 2 * slot};
        m.LastName = {"", "Able", "Baker"};
        m.OddsLine = "7-5";
        m.OddsRatio = 1.4f;
        m.Wager = {0, 100 * slot, 0};
    }
    card.SetDisplayFight(4, true);
    card.HasWagers = true;
    card.SaveToFile(std::string(seeds) + "/seed-full.fightcard");
    CFightCard().SaveToFile(std::string(seeds) + "/seed-new.fightcard");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::Scratch() + "input.fightcard";
    WriteFileAtomically(path, fuzz::Bytes(data, size));
    CFightCard card;
    card.Name = "before";
    card.Matchup(2).FirstName[1] = "Unchanged";
    const auto before = Contents(card);
    try {
        card.LoadFromFile(path);
    } catch (const DataFileError&) {
        fuzz::Require(Contents(card) == before, "a refused file changes nothing");
        return 0;
    }
    const std::string again = fuzz::Scratch() + "again.fightcard";
    card.SaveToFile(again);
    CFightCard reloaded;
    reloaded.LoadFromFile(again);
    fuzz::Require(Contents(reloaded) == Contents(card), "the card survives a save");
    return 0;
}
