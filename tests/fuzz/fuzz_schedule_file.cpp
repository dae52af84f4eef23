// Schedule files: any file is loaded or refused by name; a refused file leaves the schedule as it
// was (its pairings, name and update choice, and its bound list is not told of a change), and a
// loaded one saves and loads back to the same schedule.
#include <cstdint>
#include <cstdlib>

#include "outside/files.h"
#include "outside/record_json.h"
#include "outside/scheduled_bouts.h"
#include "tests/fuzz/fuzz_support.h"

using namespace korvell;

namespace {

std::string AsJson(const NScheduledBouts& s) {
    nlohmann::json all = nlohmann::json::array();
    for (int i = 1; i <= s.Count(); ++i) all.push_back(MatchupToJson(s.Item(i)));
    return s.Name() + "|" + std::to_string(s.UpdateStats()) + "|" + all.dump();
}

}  // namespace

// Seeds: schedules saved by the program itself.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* seeds = std::getenv("KORVELL_FUZZ_SEED_DIR");
    if (!seeds) return 0;
    NScheduledBouts schedule;
    schedule.SetName("Saved schedule");
    schedule.SetUpdateStats(true);
    CMatchup m;
    m.FighterId = {0, 3, 7};
    m.FirstName = {"", "Ann", "Bea"};
    m.LastName = {"", "Able", "Cole"};
    m.Condition[2] = -1;
    m.Repeats = 1000;
    m.Bout.ScheduledRounds = 12;
    schedule.Add(m);
    m.Repeats = 0;
    m.Bout.TitleId = 2;
    schedule.Add(m);
    schedule.SaveToFile(std::string(seeds) + "/seed-saved.schedule");
    NScheduledBouts().SaveToFile(std::string(seeds) + "/seed-empty.schedule");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::Scratch() + "input.schedule";
    WriteFileAtomically(path, fuzz::Bytes(data, size));
    NScheduledBouts schedule;
    schedule.SetName("before");
    CMatchup kept;
    kept.LastName[1] = "Unchanged";
    schedule.Add(kept);
    int told = 0;
    schedule.BindList([&](const std::vector<std::string>&) { ++told; });
    const std::string before = AsJson(schedule);
    try {
        schedule.LoadFromFile(path);
    } catch (const DataFileError&) {
        fuzz::Require(AsJson(schedule) == before, "a refused file changes nothing");
        fuzz::Require(told == 1, "a refused file tells the list nothing");
        return 0;
    }
    fuzz::Require(told == 2, "a loaded file tells the list once");
    fuzz::Require(static_cast<int>(schedule.ListLines().size()) == schedule.Count(),
                  "one list line per pairing");
    for (int i = 1; i <= schedule.Count(); ++i) {
        const Integer repeats = schedule.Item(i).Repeats;
        fuzz::Require(repeats >= 0 && repeats <= NScheduledBouts::kMaxRepeats,
                      "repeats stay within 0..1000");
    }
    const std::string again = fuzz::Scratch() + "again.schedule";
    schedule.SaveToFile(again);
    NScheduledBouts reloaded;
    reloaded.LoadFromFile(again);
    fuzz::Require(AsJson(reloaded) == AsJson(schedule), "the schedule survives a save");
    return 0;
}
