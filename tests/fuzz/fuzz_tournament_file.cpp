// Tournament files: any file is loaded or refused by name; a refused file leaves the tournament
// as it was, and a loaded one saves and loads back to the same tournament.
#include <cstdint>
#include <cstdlib>

#include "outside/files.h"
#include "outside/record_json.h"
#include "outside/tournament.h"
#include "tests/fuzz/fuzz_support.h"

using namespace korvell;

namespace {

// The tournament with its first `levels` stages as one JSON value to compare.
nlohmann::json Contents(const CTournament& t, int levels) {
    nlohmann::json stages = nlohmann::json::array();
    for (int level = 1; level <= levels; ++level) {
        const CTournamentStage& stage = t.Stage(level);
        nlohmann::json bouts = nlohmann::json::array();
        for (int n = 1; n <= stage.BoutCount(); ++n) {
            bouts.push_back({MatchupToJson(stage.Matchup(n)), stage.DisplayFight(n)});
        }
        stages.push_back({stage.Rounds, bouts});
    }
    return {t.Name, t.Levels(), BoutToJson(t.Bout), stages};
}

}  // namespace

// Seeds: brackets saved by the program itself.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* seeds = std::getenv("KORVELL_FUZZ_SEED_DIR");
    if (!seeds) return 0;
    CTournament eight;
    eight.Name = "Harbor Cup";
    eight.SetLevels(3);
    for (int n = 1; n <= 4; ++n) {
        CMatchup& m = eight.FirstStage().Matchup(n);
        m.FighterId = {0, 2 * n - 1, 2 * n};
        m.LastName = {"", "Able", "Baker"};
    }
    eight.Stage(2).Rounds = 6;
    eight.FirstStage().SetDisplayFight(2, true);
    eight.SaveToFile(std::string(seeds) + "/seed-eight.tournament");
    CTournament().SaveToFile(std::string(seeds) + "/seed-new.tournament");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::Scratch() + "input.tournament";
    WriteFileAtomically(path, fuzz::Bytes(data, size));
    CTournament t;
    t.Name = "before";
    t.SetLevels(2);
    t.Stage(1).Matchup(1).FirstName[1] = "Unchanged";
    const auto before = Contents(t, CTournament::kMaxLevels);
    try {
        t.LoadFromFile(path);
    } catch (const DataFileError&) {
        fuzz::Require(Contents(t, CTournament::kMaxLevels) == before,
                      "a refused file changes nothing");
        return 0;
    }
    const std::string again = fuzz::Scratch() + "again.tournament";
    t.SaveToFile(again);
    CTournament reloaded;
    reloaded.LoadFromFile(again);
    fuzz::Require(Contents(reloaded, t.Levels()) == Contents(t, t.Levels()),
                  "the tournament survives a save");
    return 0;
}
