#pragma once
// Runs the built korvell-cli with the given arguments through the shell and collects what it
// printed on both streams, for tests that check the program as a user calls it.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace korvell::testing {

struct CliRun {
    int Status;
    std::string Out;
};

inline CliRun RunCli(const std::string& arguments) {
    const std::string command = std::string(KORVELL_CLI) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) out += buffer.data();
    const int status = pclose(pipe);
    return {WEXITSTATUS(status), out};
}

}  // namespace korvell::testing
