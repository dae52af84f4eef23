// The settings file: any file is read without harm, and a value saved into it (with a key made
// from the same input) reads back as saved while every other readable key keeps its value.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

#include "outside/files.h"
#include "outside/settings_store.h"
#include "tests/fuzz/fuzz_support.h"

using namespace korvell;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string key = input.ConsumeRandomLengthString(40);
    const std::string value = input.ConsumeRandomLengthString(80);
    const std::string other = input.ConsumeRandomLengthString(40);
    const std::string file = input.ConsumeRemainingBytesAsString();
    const std::string path = fuzz::Scratch() + "settings.ini";
    WriteFileAtomically(path, file);

    CSettingsStore store(path);
    store.CompanyName = "Korvell Works";
    store.ProductName = "Korvell 2001";
    const std::string before = store.GetValue("", other, "\x01none");
    try {
        store.SaveValue("", key, value);
    } catch (const std::invalid_argument&) {
        fuzz::Require(key.empty(), "only an empty key is refused");
        fuzz::Require(ReadWholeFile(path) == file, "a refused save leaves the file alone");
        return 0;
    }
    fuzz::Require(store.GetValue("", key, "\x01none") == value, "a saved value reads back");
    if (other != key) {
        fuzz::Require(store.GetValue("", other, "\x01none") == before, "other keys keep values");
    }
    return 0;
}
