/*
 * Parses the korvell-cli command line and dispatches it. Options before the command are handled as
 * they come: --version and --help print and return at once, and --home sets the program folder.
 * The first argument that does not start with '-' is looked up among Commands(). Any --home after
 * it is taken out of the arguments the command receives. The environment is then located and its
 * program folder prepared before the command runs, with any exception reported as exit code 1,
 * while usage mistakes return 2.
 */
#include "cli/cli.h"

#include <exception>
#include <iostream>
#include <string_view>

#include "cli/commands.h"
#include "outside/environment.h"
#include "outside/versions.h"

namespace korvell::cli {
namespace {

void PrintUsage(std::ostream& out) {
    out << "Usage: korvell-cli [--home DIR] COMMAND [arguments]\n"
           "\n"
           "Options:\n"
           "  --home DIR     use DIR as the program folder (see Folders below); a new folder\n"
           "                 is set up on first use; it may also follow the command\n"
           "  --version      print the version of the program and of each service\n"
           "  --help         print this text\n"
           "\n"
           "Commands:\n";
    for (const auto& c : Commands()) {
        // The usage text is separated from the name by a space only when usage is not empty.
        std::string head = std::string(c.name) + (*c.usage ? " " : "") + c.usage;
        // Heads shorter than 20 characters are padded to 20, so every summary starts at column 23
        // (two spaces of indent, 20 of head, one space); a longer head puts its summary on the
        // next line, indented by 23 spaces.
        if (head.size() < 20) {
            head.resize(20, ' ');
            out << "  " << head << " " << c.summary << "\n";
        } else {
            out << "  " << head << "\n" << std::string(23, ' ') << c.summary << "\n";
        }
    }
    out << "\nFolders:\n" << kFolderRulesHelp;
}

enum class HomeOption { None, Separate, Joined, Missing };

// Whether args[i] names the program folder, as "--home DIR" or "--home=DIR".
HomeOption ReadHomeOption(const std::vector<std::string>& args, std::size_t i) {
    // "--home" is Missing when it is the last argument or the next argument is empty; "--home="
    // with nothing after its 7 characters is Missing as well.
    const std::string& arg = args[i];
    if (arg == "--home") {
        return i + 1 < args.size() && !args[i + 1].empty() ? HomeOption::Separate
                                                           : HomeOption::Missing;
    }
    if (arg.rfind("--home=", 0) == 0) {
        return arg.size() > 7 ? HomeOption::Joined : HomeOption::Missing;
    }
    return HomeOption::None;
}

int HomeNeedsAFolder(std::ostream& err) {
    err << "korvell-cli: --home needs a folder\n";
    return kExitUsage;
}

const Command* FindCommand(std::string_view name) {
    for (const auto& c : Commands()) {
        if (name == c.name) return &c;
    }
    return nullptr;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string home;
    std::size_t i = 0;
    // The loop stops at the first argument that is not an option, so --version and --help only
    // count when they come before the command.
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--version") {
            for (const auto& v : AllVersions()) out << v.Text() << "\n";
            return kExitOk;
        }
        if (arg == "--help" || arg == "-h") {
            PrintUsage(out);
            return kExitOk;
        }
        if (const HomeOption h = ReadHomeOption(args, i); h != HomeOption::None) {
            if (h == HomeOption::Missing) return HomeNeedsAFolder(err);
            // Separate consumes the next argument through ++i; a later --home replaces an earlier
            // one, and substr(7) drops the "--home=" prefix.
            home = h == HomeOption::Separate ? args[++i] : arg.substr(7);
            continue;
        }
        // Only a leading --home is caught here, so any other dash argument before the command is
        // refused with exit code 2.
        if (!arg.empty() && arg[0] == '-') {
            err << "korvell-cli: unknown option '" << arg << "' (try --help)\n";
            return kExitUsage;
        }
        break;
    }
    // With no command left, usage is printed and the run still counts as a success.
    if (i == args.size()) {
        PrintUsage(out);
        return kExitOk;
    }
    const Command* command = FindCommand(args[i]);
    if (!command) {
        err << "korvell-cli: unknown command '" << args[i] << "' (try --help)\n";
        return kExitUsage;
    }
    // The program folder may also be named after the command ("stats --home DIR"); the
    // command never sees it.
    std::vector<std::string> rest;
    // After the command, only --home is taken out; --help, --version and unknown options pass
    // through to the command as they are.
    for (std::size_t j = i + 1; j < args.size(); ++j) {
        if (const HomeOption h = ReadHomeOption(args, j); h != HomeOption::None) {
            if (h == HomeOption::Missing) return HomeNeedsAFolder(err);
            home = h == HomeOption::Separate ? args[++j] : args[j].substr(7);
            continue;
        }
        rest.push_back(args[j]);
    }
    // Failures while locating or preparing the folder, and exceptions the command lets escape, all
    // end here as exit code 1.
    try {
        Environment env = Environment::Locate(home);
        env.PrepareProgramFolder();
        CommandContext ctx{env, rest, out, err};
        return command->run(ctx);
    } catch (const std::exception& e) {
        err << "korvell-cli: " << e.what() << "\n";
        return kExitFailure;
    }
}

int Run(int argc, char** argv) {
    // argv[0], the program name, is left out of the arguments.
    std::vector<std::string> args(argv + 1, argv + argc);
    return Run(args, std::cout, std::cerr);
}

}  // namespace korvell::cli
