#pragma once
// Pieces the fuzz harnesses share: a scratch folder that lives as long as the process, and the
// property checks' way of failing (an abort, which libFuzzer reports with the input).

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace korvell::fuzz {

// A folder of its own under the temporary folder, removed when the process ends normally. The
// name is never destroyed, as the removal runs among the exit handlers.
inline const std::string& Scratch() {
    static const std::string* folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "korvell-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        const auto* name = new std::string(pattern + "/");
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Scratch(), ec);
        });
        return name;
    }();
    return *folder;
}

inline std::string SourceDir() {
    return KORVELL_SOURCE_DIR;
}

// A property the harness checks; a broken one aborts with a line saying which.
inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace korvell::fuzz
