// Windows-1252: any bytes convert to UTF-8 and back unchanged, except the five codes the code
// page leaves unassigned; any text converts without harm.
#include <cstdint>

#include "outside/windows1252.h"
#include "tests/fuzz/fuzz_support.h"

using namespace korvell;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    Utf8ToWindows1252(bytes);
    const std::string utf8 = Windows1252ToUtf8(bytes);
    bool assigned = true;
    for (const unsigned char c : bytes) {
        assigned = assigned && c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D;
    }
    if (assigned) fuzz::Require(Utf8ToWindows1252(utf8) == bytes, "bytes round-trip");
    return 0;
}
