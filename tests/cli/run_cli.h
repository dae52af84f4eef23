#pragma once
// Runs the built korvell-cli with the given arguments through the shell and collects what it
// printed on both streams, for tests that check the program as a user calls it.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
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

// Wraps a text in single quotes for the shell.
inline std::string ShellQuote(const std::string& s) {
    std::string q = "'";
    for (const char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// What a run printed on each stream, and its exit status.
struct CliResult {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs a shell command line, its standard output caught (`err` is left empty).
inline CliResult RunShellCommand(const std::string& command) {
    CliResult r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    std::size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
    const int status = ::pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Runs korvell-cli with KORVELL_HOME unset, standard error caught in `errFile`.
inline CliResult RunCliApart(const std::string& arguments, const std::string& errFile) {
    CliResult r = RunShellCommand("env -u KORVELL_HOME " + ShellQuote(KORVELL_CLI) + " " +
                                  arguments + " 2>" + ShellQuote(errFile));
    std::ifstream err(errFile);
    r.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return r;
}

}  // namespace korvell::testing
