/*
 * Implements the list command, which prints one kind of stored record as tab-separated rows.
 * CmdList checks the kind and its options, opens the store and dispatches to the matching
 * collection. Fighters get id, name, group, division, rating and record; the five tabbed kinds get
 * id, name and Era; groups and titles get only id and name. RunList and the shorter overload
 * differ only in the roster folder they pass on.
 */
#include <filesystem>
#include <optional>
#include <ostream>

#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/options.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "outside/environment.h"
#include "outside/record_json.h"

namespace korvell::cli {
namespace {

constexpr const char* kListUsage =
    "usage: korvell-cli list fighters|cornermen|referees|judges|announcers|locations|groups|"
    "titles [--group ID] [--division N] [--tab N]\n";

// A tab below 0 prints every record; otherwise only records whose Era equals tab are printed, for
// example --tab 1 keeps Era 1.
template <class Collection>
void ListWithTab(Database& db, int tab, std::ostream& out) {
    for (const auto& r : Collection(db).All()) {
        if (tab >= 0 && r.Era != tab) continue;
        out << r.Id << "\t" << r.Name << "\t" << r.Era << "\n";
    }
}

template <class Collection>
void ListPlain(Database& db, std::ostream& out) {
    for (const auto& r : Collection(db).All()) out << r.Id << "\t" << r.Name << "\n";
}

}  // namespace

int RunList(CommandContext& ctx) {
    return CmdList(ctx.args, ctx.env.DatabaseFile(), ctx.env.ResourcesPath() + "roster", ctx.out,
                   ctx.err);
}

// Uses the default resources folder instead of the environment's resources path.
int CmdList(const std::vector<std::string>& args, const std::string& databasePath,
            std::ostream& out, std::ostream& err) {
    return CmdList(args, databasePath, Environment::DefaultResourcesFolder() + "roster", out, err);
}

int CmdList(const std::vector<std::string>& args, const std::string& databasePath,
            const std::string& rosterFolder, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << kListUsage;
        return kExitUsage;
    }
    const std::string& kind = args[0];
    // When no option is given these defaults go to the store unchanged, and a tab of -1 means no
    // Era filter.
    Long group = 0;
    Long division = -1;
    Long tab = -1;
    bool filtersFighters = false;
    bool filtersTab = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Every option needs a following value, so an option given as the last word is refused as
        // unexpected.
        if ((option != "--group" && option != "--division" && option != "--tab") ||
            i + 1 >= args.size()) {
            err << "korvell-cli list: unexpected '" << option << "'\n" << kListUsage;
            return kExitUsage;
        }
        Long& value = option == "--group" ? group : option == "--division" ? division : tab;
        // The limits are 0 to 1000000000 for the group, 0 to 16 for the division and 0 to 1 for
        // the tab, so --tab 2 is refused.
        const Long max = option == "--group" ? 1000000000 : option == "--division" ? 16 : 1;
        if (const auto problem = ReadNumberOption(args, i, Long{0}, max, value)) {
            err << "korvell-cli list: " << *problem << "\n";
            return kExitUsage;
        }
        (option == "--tab" ? filtersTab : filtersFighters) = true;
    }
    const bool hasTabs = kind == "cornermen" || kind == "referees" || kind == "judges" ||
                         kind == "announcers" || kind == "locations";
    const bool known = hasTabs || kind == "fighters" || kind == "groups" || kind == "titles";
    // --group and --division apply only to fighters, and --tab applies only to the five tabbed
    // kinds: "list groups --tab 1" is refused "with those options".
    if (!known || (filtersFighters && kind != "fighters") || (filtersTab && !hasTabs)) {
        err << "korvell-cli list: cannot list '" << kind << "'"
            << (known ? " with those options" : "") << "\n"
            << kListUsage;
        return kExitUsage;
    }

    // A store that cannot be opened or read exits with kExitFailure, not kExitUsage.
    try {
        Database db(databasePath, rosterFolder);
        const int t = static_cast<int>(tab);
        if (kind == "fighters") {
            for (const auto& f : NFighters(db).Fighters(group, static_cast<int>(division))) {
                out << f.FighterId << "\t" << f.DisplayName(0) << "\t" << f.GroupId << "\t"
                    << f.Division << "\t" << f.OverallRating() << "\t" << f.RecordText() << "\n";
            }
        } else if (kind == "cornermen") {
            ListWithTab<NCornermen>(db, t, out);
        } else if (kind == "referees") {
            ListWithTab<NReferees>(db, t, out);
        } else if (kind == "judges") {
            ListWithTab<NJudges>(db, t, out);
        } else if (kind == "announcers") {
            ListWithTab<NAnnouncers>(db, t, out);
        } else if (kind == "locations") {
            ListWithTab<NLocations>(db, t, out);
        } else if (kind == "groups") {
            ListPlain<NGroups>(db, out);
        } else {
            ListPlain<NTitles>(db, out);
        }
    } catch (const std::exception& e) {
        err << "korvell-cli list: " << e.what() << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace korvell::cli
