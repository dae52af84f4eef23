#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace korvell::cli {

// Exit codes: 0 success, 1 a failure while doing the work, 2 a usage error.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

int Run(int argc, char** argv);
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace korvell::cli
