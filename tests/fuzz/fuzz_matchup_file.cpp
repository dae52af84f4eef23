// Fight files: any file is loaded or refused by name; a refused file leaves the pairing as it
// was, and a loaded one saves and loads back to the same pairing.
#include <cstdint>
#include <cstdlib>

#include "outside/files.h"
#include "outside/matchup.h"
#include "outside/record_json.h"
#include "tests/fuzz/fuzz_support.h"

using namespace korvell;

// Seeds: pairings saved by the program itself.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* seeds = std::getenv("KORVELL_FUZZ_SEED_DIR");
    if (!seeds) return 0;
    CMatchupFile file;
    file.Name = "Saved pairing";
    file.Matchup.FighterId[1] = 3;
    file.Matchup.FirstName[1] = "Ann";
    file.Matchup.LastName[1] = "Able";
    file.Matchup.FighterId[2] = 7;
    file.Matchup.Condition[2] = -1;
    file.Matchup.Bout.ScheduledRounds = 12;
    file.SaveToFile(std::string(seeds) + "/seed-saved.fight");
    CMatchupFile().SaveToFile(std::string(seeds) + "/seed-empty.fight");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::Scratch() + "input.fight";
    WriteFileAtomically(path, fuzz::Bytes(data, size));
    CMatchupFile file;
    file.Name = "before";
    file.Matchup.FirstName[1] = "Unchanged";
    const auto before = MatchupToJson(file.Matchup);
    try {
        file.LoadFromFile(path);
    } catch (const DataFileError&) {
        fuzz::Require(file.Name == "before" && MatchupToJson(file.Matchup) == before,
                      "a refused file changes nothing");
        return 0;
    }
    const std::string again = fuzz::Scratch() + "again.fight";
    file.SaveToFile(again);
    CMatchupFile reloaded;
    reloaded.LoadFromFile(again);
    fuzz::Require(reloaded.Name == file.Name, "the name survives a save");
    fuzz::Require(MatchupToJson(reloaded.Matchup) == MatchupToJson(file.Matchup),
                  "the pairing survives a save");
    return 0;
}
