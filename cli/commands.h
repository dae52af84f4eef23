#pragma once
// The commands of korvell-cli. Each takes the arguments after its name, the program folder
// (--home, or empty for the default) and the two output streams, and returns the exit code.

#include <iosfwd>
#include <string>
#include <vector>

namespace korvell::cli {

int CmdFight(const std::vector<std::string>& args, const std::string& home, std::ostream& out, std::ostream& err);

}  // namespace korvell::cli
