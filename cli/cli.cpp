#include "cli/cli.h"

#include <iostream>

#include "cli/commands.h"
#include "outside/versions.h"

namespace korvell::cli {
namespace {

constexpr const char* kUsage =
    "Usage: korvell-cli [--home DIR] COMMAND [options]\n"
    "\n"
    "Commands:\n"
    "  fight [--fighter1 ID|NAME] [--fighter2 ID|NAME] [--rounds N] [--seed S]\n"
    "        [--quiet] [--json]\n"
    "                 fight one bout without the ring screen and print it\n"
    "\n"
    "Options:\n"
    "  --home DIR     use DIR as the program folder (default: KORVELL_HOME or the\n"
    "                 executable's folder)\n"
    "  --version      print the version of the program and of each service\n"
    "  --help         print this text\n";

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string home;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--version") {
            for (const auto& v : AllVersions()) out << v.Text() << "\n";
            return kExitOk;
        }
        if (arg == "--help" || arg == "-h") {
            out << kUsage;
            return kExitOk;
        }
        if (arg == "--home") {
            if (i + 1 >= args.size()) {
                err << "korvell-cli: --home needs a folder\n";
                return kExitUsage;
            }
            home = args[++i];
            continue;
        }
        if (arg == "fight") {
            return CmdFight({args.begin() + static_cast<long>(i) + 1, args.end()}, home, out, err);
        }
        err << "korvell-cli: unknown option or command '" << arg << "' (try --help)\n";
        return kExitUsage;
    }
    out << kUsage;
    return kExitOk;
}

int Run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return Run(args, std::cout, std::cerr);
}

}  // namespace korvell::cli
