#pragma once
// The batch command over a roster already loaded: fights one pairing many times unattended,
// writes Commentary.txt with the last repeat's commentary and prints the pairing's figures as
// text or as one JSON object.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/fight_command.h"

namespace korvell {
struct BatchStatistics;
}

namespace korvell::cli {

// home is the program folder that receives Commentary.txt (none when empty); texts is the
// commentary string table.
int RunBatchCommand(const std::vector<std::string>& args, const std::string& home,
                    const FightRoster& roster, std::ostream& out, std::ostream& err,
                    CommentaryTextSource texts = {});

// The figures as the batch command prints them.
std::string BatchStatisticsText(const BatchStatistics& statistics, std::uint64_t seed);
std::string BatchStatisticsJson(const BatchStatistics& statistics, std::uint64_t seed);

}  // namespace korvell::cli
