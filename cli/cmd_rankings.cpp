/*
 * Prints the fighter rankings of one group and one division, either as the store's own text or as
 * an indented JSON array. Options are checked before the store is opened. The group is then
 * resolved: it defaults to the first stored group, 0 means every group, and any other id must
 * exist. The text form comes from RankingText, while the JSON is built entry by entry from
 * Ranking.
 */
#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/options.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "outside/environment.h"
#include "outside/lookup_tables.h"

namespace korvell::cli {
namespace {

constexpr const char* kRankingsUsage =
    "usage: korvell-cli rankings [--group ID] [--division N] [--order 0|1] [--json]";

// Wraps StyleName so it can be passed to RankingText to name each fighter's style.
std::string Style(Integer style) {
    return StyleName(style);
}

}  // namespace

int RunRankings(CommandContext& ctx) {
    const auto& args = ctx.args;
    Long group = -1;  // the first stored group unless told; 0 every group
    Long division = 0;
    Long order = 0;
    bool json = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // --json takes no value and may appear anywhere among the options.
        if (option == "--json") {
            json = true;
            continue;
        }
        if ((option != "--group" && option != "--division" && option != "--order") ||
            i + 1 >= args.size()) {
            ctx.err << "korvell-cli rankings: unexpected '" << option << "' (" << kRankingsUsage
                    << ")\n";
            return kExitUsage;
        }
        Long& value = option == "--group" ? group : option == "--division" ? division : order;
        // The group may be 0 to 1000000000, the division 0 to 16 and the order 0 or 1; the same
        // parse applies to every option.
        const Long max = option == "--group" ? 1000000000 : option == "--division" ? 16 : 1;
        if (const auto problem = ReadNumberOption(args, i, Long{0}, max, value)) {
            ctx.err << "korvell-cli rankings: " << *problem << "\n";
            return kExitUsage;
        }
    }
    try {
        Database db(ctx.env.DatabaseFile(), ctx.env.ResourcesPath() + "roster");
        NFighters fighters(db);
        NTitles titles(db);
        // A group still at -1 becomes the first stored group, or 0 (every group) when none is
        // stored; an explicit id other than 0 that no group has is a usage error.
        if (group < 0) {
            const auto groups = NGroups(db).All();
            group = groups.empty() ? 0 : groups.front().Id;
        } else if (group != 0 && !NGroups(db).Find(group)) {
            ctx.err << "korvell-cli rankings: no group has the id " << group << "\n";
            return kExitUsage;
        }
        const int d = static_cast<int>(division);
        const int o = static_cast<int>(order);
        if (!json) {
            const std::string text = fighters.RankingText(group, d, o, titles, Style);
            // An empty ranking prints nothing at all, not even a newline.
            ctx.out << text << (text.empty() ? "" : "\n");
            return kExitOk;
        }
        // ordered_json keeps the keys in the order they are inserted here, and dump(2) indents the
        // output by two spaces.
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& p : fighters.Ranking(group, d, o)) {
            const CFighter& f = p.Fighter;
            // A negative Position is shown as "C" instead of a number.
            list.push_back({{"rank", p.Position < 0 ? nlohmann::ordered_json("C")
                                                    : nlohmann::ordered_json(p.Position)},
                            {"points", p.Points},
                            {"id", f.FighterId},
                            {"name", f.DisplayName(0)},
                            {"rating", f.OverallRating()},
                            {"style", StyleName(f.Style)},
                            {"titles", titles.TitleNames(f)}});
        }
        ctx.out << list.dump(2) << "\n";
    } catch (const std::exception& e) {
        ctx.err << "korvell-cli rankings: " << e.what() << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace korvell::cli
