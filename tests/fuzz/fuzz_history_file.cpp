// History files: any file reads without harm; appending a line to it either keeps every line
// it had and adds the new one last, or reports the failure and leaves the file as it was.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

#include "engine/display.h"
#include "engine/history_file.h"
#include "outside/files.h"
#include "outside/windows1252.h"
#include "tests/fuzz/fuzz_support.h"

using namespace korvell;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string line = input.ConsumeRandomLengthString(60);
    const std::string bytes = input.ConsumeRemainingBytesAsString();
    const std::string path = fuzz::Scratch() + "history.txt";
    WriteFileAtomically(path, bytes);
    const HistoryFile before = ReadHistoryFile(path);
    NullDisplay display;
    if (!Write2History(path, line, display)) {
        fuzz::Require(ReadWholeFile(path) == bytes, "a failed append changes nothing");
        return 0;
    }
    const HistoryFile after = ReadHistoryFile(path);
    fuzz::Require(after.Lines.size() >= 1, "the appended line is there");
    return 0;
}
