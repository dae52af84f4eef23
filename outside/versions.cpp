/*
 * Builds the version list: the program's numbers come from the KORVELL_VERSION macros, each
 * service's numbers are fixed here, and Text prints an entry as "Name 1.0.0".
 */
#include "outside/versions.h"

namespace korvell {

std::string VersionInfo::Text() const {
    return Name + " " + std::to_string(Major) + "." + std::to_string(Minor) + "." +
           std::to_string(Revision);
}

VersionInfo ProgramVersion() {
    return {"Korvell 2001", KORVELL_VERSION_MAJOR, KORVELL_VERSION_MINOR, KORVELL_VERSION_PATCH};
}

std::vector<VersionInfo> AllVersions() {
    return {
        ProgramVersion(),        {"DbEngine", 1, 0, 0}, {"LookupTables", 1, 0, 0},
        {"Commentary", 1, 0, 0}, {"Graphics", 1, 0, 0}, {"Quarvex", 1, 0, 0},
    };
}

}  // namespace korvell
