// Roster packs and roster CSV files: any file is read or refused by name, and one that is read
// writes back (as the same kind of file) to a file that reads as the same pack.
#include <cstdint>
#include <cstdlib>

#include "outside/database.h"
#include "outside/environment.h"
#include "outside/files.h"
#include "outside/record_json.h"
#include "records/roster_pack.h"
#include "tests/fuzz/fuzz_support.h"

using namespace korvell;

// Seeds: the fixture roster exported by the program itself, as a pack and as a CSV.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* seeds = std::getenv("KORVELL_FUZZ_SEED_DIR");
    if (!seeds) return 0;
    Database db(fuzz::Scratch() + "seed.db", fuzz::SourceDir() + "/tests/outside/fixtures/roster");
    const Environment env(fuzz::Scratch(), fuzz::SourceDir() + "/data/");
    const RosterPack pack = ExportRosterPack(db, env, {}, {});
    SaveRosterPack(pack, std::string(seeds) + "/seed-pack.json", false);
    SaveRosterPack(pack, std::string(seeds) + "/seed-roster.csv", true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::Scratch() + "input";
    const std::string_view text = fuzz::Bytes(data, size);
    WriteFileAtomically(path, text);
    RosterPack pack;
    try {
        pack = LoadRosterPack(path);
    } catch (const DataFileError&) {
        return 0;
    }
    // A CSV names cornermen without listing them, so it goes back out as a CSV.
    const auto first = text.find_first_not_of(" \t\r\n");
    const bool csv = first == std::string_view::npos || text[first] != '{';
    const std::string again = fuzz::Scratch() + "again";
    SaveRosterPack(pack, again, csv);
    const RosterPack reloaded = LoadRosterPack(again);
    fuzz::Require(csv ? RosterPackCsv(reloaded) == RosterPackCsv(pack)
                      : RosterPackJson(reloaded) == RosterPackJson(pack),
                  "a pack read survives a save");
    return 0;
}
