// The commentary table loader: any text is loaded or refused with file, line and reason; a
// refused text leaves the table as it was.
#include <cstdint>

#include "outside/string_table.h"
#include "tests/fuzz/fuzz_support.h"

using namespace korvell;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StringTable table;
    table.LoadText("1: kept\n", "base.txt");
    try {
        table.LoadText(fuzz::Bytes(data, size), "fuzz.txt");
    } catch (const StringTableError& e) {
        fuzz::Require(e.File() == "fuzz.txt" && e.Line() >= 0, "the refusal names the file");
        fuzz::Require(table.Size() == 1 && table.Text(1) == "kept", "a refusal changes nothing");
        return 0;
    }
    for (const std::int32_t id : table.Ids()) fuzz::Require(table.Has(id), "listed ids are held");
    return 0;
}
