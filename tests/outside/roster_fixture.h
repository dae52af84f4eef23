#pragma once
// The small roster the store tests seed from, and whole-file reading and writing for tests that
// damage files on purpose.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace korvell::testing {

inline std::filesystem::path FixtureRoster() {
    return std::filesystem::path(KORVELL_SOURCE_DIR) / "tests/outside/fixtures/roster";
}

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace korvell::testing
