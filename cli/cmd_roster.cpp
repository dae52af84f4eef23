// korvell-cli roster: writes the stored fighters to a roster pack (or a CSV) and reads one back
// into the store. The file is read and checked whole before the store is opened, so a refused
// file (exit status 2) changes nothing.

#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/options.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "outside/environment.h"
#include "outside/files.h"
#include "outside/lookup_tables.h"
#include "outside/record_json.h"
#include "records/roster_pack.h"

namespace korvell::cli {
namespace {

constexpr const char* kRosterUsage =
    "usage: korvell-cli roster export --out FILE [--group ID]... [--division N]... [--csv]\n"
    "       korvell-cli roster import FILE [--dry-run] [--replace] [--json]\n";

// Prints the message after the command's prefix on the error stream and returns the usage exit
// status, which every refusal in this file gives back unchanged.
int Refuse(CommandContext& ctx, const std::string& message) {
    ctx.err << "korvell-cli roster: " << message << "\n";
    return kExitUsage;
}

// Opens the store with the same database file and resources folder that the schedule, stats and
// tournament commands pass; each call makes a new Database.
Database OpenStore(const Environment& env) {
    return Database(env.DatabaseFile(), env.ResourcesPath() + "roster");
}

int Export(CommandContext& ctx) {
    const auto& args = ctx.args;
    std::string out;
    std::vector<Long> groups;
    std::vector<int> divisions;
    bool csv = false;
    // Starts at 1 because args[0] is the verb "export" that RunRoster matched.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::optional<std::string> problem;
        if (arg == "--csv") {
            csv = true;
        } else if (arg == "--out") {
            // A missing or empty value after --out is refused here, so out can only be empty below
            // when --out was never given.
            if (i + 1 >= args.size() || args[i + 1].empty())
                return Refuse(ctx, "--out needs a file");
            out = args[++i];
        } else if (arg == "--group") {
            // Each --group or --division appends a slot that ReadNumberOption fills from the next
            // argument within the bounds; a bad value gives a problem that is refused at the end
            // of this pass. Group ids start at 1, and divisions run from 0 to kDivisionCount - 1.
            problem = ReadNumberOption(args, i, Long{1}, std::numeric_limits<Long>::max(),
                                       groups.emplace_back());
        } else if (arg == "--division") {
            problem = ReadNumberOption(args, i, 0, kDivisionCount - 1, divisions.emplace_back());
        } else {
            return Refuse(ctx, "unexpected '" + arg + "'\n" + kRosterUsage);
        }
        if (problem) return Refuse(ctx, *problem);
    }
    if (out.empty()) return Refuse(ctx, std::string("export needs --out FILE\n") + kRosterUsage);

    Database db = OpenStore(ctx.env);
    NGroups stored(db);
    // Every requested group must already be stored, so an unknown id is refused before anything is
    // written to disk.
    for (Long id : groups) {
        if (!stored.Find(id)) return Refuse(ctx, "no group has the id " + std::to_string(id));
    }
    const RosterPack pack = ExportRosterPack(db, ctx.env, groups, divisions);
    try {
        SaveRosterPack(pack, out, csv);
    } catch (const FileError& e) {
        // The disk or its permissions failed, as for every other save: exit 1, not a refusal.
        ctx.err << "korvell-cli roster: " << e.what() << "\n";
        return kExitFailure;
    }
    // Missing pictures are listed only after the save has succeeded, on the output stream, and the
    // command still exits with kExitOk.
    for (const auto& missing : pack.MissingPictures) {
        ctx.out << "picture not found, left out: " << missing << "\n";
    }
    // The word is singular only for exactly one: 1 prints "wrote 1 fighter", while 0 or 3 print
    // "fighters".
    ctx.out << "wrote " << pack.Fighters.size()
            << (pack.Fighters.size() == 1 ? " fighter" : " fighters") << " to " << out << "\n";
    return kExitOk;
}

nlohmann::json SummaryJson(const ImportSummary& s) {
    // Turns one list into an array of name, group and division objects; starting from
    // json::array() makes an empty list print as [] rather than null. nlohmann::json keeps its
    // keys sorted, so the dump lists them alphabetically, not in the order written here.
    const auto lines = [](const std::vector<ImportSummary::Line>& list) {
        nlohmann::json array = nlohmann::json::array();
        for (const auto& l : list) {
            array.push_back({{"name", l.Name}, {"group", l.Group}, {"division", l.Division}});
        }
        return array;
    };
    return {{"dryRun", s.DryRun},
            {"added", lines(s.Added)},
            {"updated", lines(s.Updated)},
            {"skipped", lines(s.Skipped)},
            {"groupsAdded", s.GroupsAdded},
            {"titlesAdded", s.TitlesAdded},
            {"cornermenAdded", s.CornermenAdded},
            {"picturesAdded", s.PicturesAdded}};
}

int Import(CommandContext& ctx) {
    const auto& args = ctx.args;
    std::string file;
    ImportOptions options;
    bool json = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--dry-run") {
            options.DryRun = true;
        } else if (arg == "--replace") {
            options.Replace = true;
        } else if (arg == "--json") {
            json = true;
        } else if (file.empty() && !arg.empty() && arg[0] != '-') {
            file = arg;
        } else {
            return Refuse(ctx, "unexpected '" + arg + "'\n" + kRosterUsage);
        }
    }
    if (file.empty()) return Refuse(ctx, std::string("import needs a FILE\n") + kRosterUsage);

    ImportSummary summary;
    try {
        const RosterPack pack = LoadRosterPack(file);
        Database db = OpenStore(ctx.env);
        summary = ImportRosterPack(db, ctx.env, pack, options);
    } catch (const DataFileError& e) {
        // For file "a.pack" and a message that does not start with it, the refusal reads "a.pack:
        // " followed by the message; a message that already begins with the file name is kept as
        // it is.
        const std::string message = e.what();
        // Problems found only against the store (a picture the program does not have) come
        // without the file's name.
        return Refuse(ctx, message.starts_with(file) ? message : file + ": " + message);
    }
    if (json) {
        ctx.out << SummaryJson(summary).dump(2) << "\n";
    } else {
        ctx.out << SummaryText(summary);
    }
    return kExitOk;
}

}  // namespace

int RunRoster(CommandContext& ctx) {
    // With no arguments the verb is empty and, like any other unknown verb, gets the usage text on
    // the error stream.
    const std::string verb = ctx.args.empty() ? std::string() : ctx.args.front();
    if (verb == "export") return Export(ctx);
    if (verb == "import") return Import(ctx);
    ctx.err << kRosterUsage;
    return kExitUsage;
}

}  // namespace korvell::cli
