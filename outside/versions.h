#pragma once
// Version numbers of the program and of each service library it leans on; the main menu's
// version panel and `korvell-cli --version` list them.

#include <cstdint>
#include <string>
#include <vector>

namespace korvell {

struct VersionInfo {
    std::string Name;
    std::int16_t Major = 0;
    std::int16_t Minor = 0;
    std::int16_t Revision = 0;

    std::string Text() const;  // "Name 1.2.3"
};

VersionInfo ProgramVersion();
// The program first, then every service in a fixed order.
std::vector<VersionInfo> AllVersions();

}  // namespace korvell
