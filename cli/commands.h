#pragma once
// The subcommands of korvell-cli. Adding one takes a file cli/cmd_<name>.cpp defining its
// function and one row in the table of cli/commands.cpp.

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

namespace korvell {
class Environment;
class StringTable;
}  // namespace korvell

namespace korvell::cli {

// What a command gets: the prepared environment (program folder set up), its own arguments
// (after the command name) and the two output streams. It returns the exit code.
struct CommandContext {
    Environment& env;
    const std::vector<std::string>& args;
    std::ostream& out;
    std::ostream& err;
};

using CommandFunction = int (*)(CommandContext&);

struct Command {
    const char* name;
    const char* usage;  // arguments, shown by --help
    const char* summary;
    CommandFunction run;
};

std::span<const Command> Commands();

// The commentary texts of the program, after the same check of the required commentary files
// the desktop program makes at start: a missing one is refused by name (EnvironmentError), as
// a bout without it would run on other texts and come out differently.
StringTable LoadCommentaryTexts(const Environment& env);

int RunPaths(CommandContext& ctx);
int RunText(CommandContext& ctx);
int RunSetting(CommandContext& ctx);
int RunFight(CommandContext& ctx);
// card [FILE] [--bout ID1,ID2[,ROUNDS]]... [--location ID] [--date YYYY-MM-DD]
//      [--wager SLOT,FIGHTER,DOLLARS]... [--save FILE] [--seed S] [--update] [--json]
int RunCard(CommandContext& ctx);
// tournament [FILE] [--fighters ID,ID,...] [--rounds R1,R2,...] [--name TEXT] [--save FILE]
//            [--seed S] [--update] [--json]
int RunTournament(CommandContext& ctx);
// schedule [FILE] [--pairing ID1,ID2[,REPEATS]]... [--rounds R] [--save FILE] [--seed S]
//          [--jobs J] [--update] [--json | --csv]
int RunScheduleCommand(CommandContext& ctx);
int RunDumpCommentary(CommandContext& ctx);
int RunList(CommandContext& ctx);
// rankings [--group ID] [--division N] [--order 0|1] [--json]: the ranking text of one division
// of one group (group 1 and division 0 unless told), or with --json an array of objects with
// rank ("C" for a title holder), points, id, name, rating, style and titles.
int RunRankings(CommandContext& ctx);
// report fighter ID | rankings --group ID --division N [--order 0|1] | list KIND |
//        fight --fighter1 X --fighter2 Y [--rounds N] --seed S, then --out FILE.pdf: one printed
// report written as PDF without a screen.
int RunReport(CommandContext& ctx);
// roster export --out FILE [--group ID]... [--division N]... [--csv] |
//        import FILE [--dry-run] [--replace] [--json]: roster packs (records/roster_pack.h).
int RunRoster(CommandContext& ctx);
// stats [--bouts N] [--seed S] [--division D] [--json]: the calibration suite over the store.
int RunStats(CommandContext& ctx);
// bench [--bouts N] [--seed S]: bouts fought, their signature and the speed.
int RunBenchCommand(CommandContext& ctx);

// list fighters|cornermen|referees|judges|announcers|locations|groups|titles
//      [--group ID] [--division N] [--tab N]
// One tab-separated line per record, the id first. Fighters: id, display name, group id,
// division, overall rating, record. Officials, cornermen and locations: id, name, tab (Era).
// Groups and titles: id, name. A missing store is built from the seed roster in `rosterFolder`
// (by default data/roster beside the executable).
int CmdList(const std::vector<std::string>& args, const std::string& databasePath,
            std::ostream& out, std::ostream& err);
int CmdList(const std::vector<std::string>& args, const std::string& databasePath,
            const std::string& rosterFolder, std::ostream& out, std::ostream& err);
int CmdBatch(const std::vector<std::string>& args, const std::string& home, std::ostream& out,
             std::ostream& err);

}  // namespace korvell::cli
