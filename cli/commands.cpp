/*
 * Builds the table of korvell-cli subcommands and loads the commentary texts that bout-running
 * commands need. Each row pairs a command name with its usage text, a one-line summary and the
 * function that runs it on a CommandContext. Commands() hands out a span over one constant array,
 * kept in name order, which lives for the whole program. LoadCommentaryTexts checks the required
 * commentary files before loading, so a bout never starts on an incomplete set.
 */
#include "cli/commands.h"

#include <array>

#include "outside/environment.h"
#include "outside/start_up.h"
#include "outside/string_table.h"

namespace korvell::cli {

std::span<const Command> Commands() {
    // A constexpr static array built at compile time; each row must be a Command, so each handler
    // is either a plain function or a capture-free lambda that converts to the CommandFunction
    // pointer.
    static constexpr std::array kCommands = {
        Command{"batch",
                "--fighter1 X --fighter2 Y --repeats N [--rounds R] [--seed S] [--jobs J] "
                "[--json]",
                "fight one pairing N times unattended and print the statistics",
                [](CommandContext& ctx) {
                    // The batch row adapts CmdBatch, which takes loose arguments rather than a
                    // context, by passing the environment's program folder as its home.
                    return CmdBatch(ctx.args, ctx.env.AppPath(), ctx.out, ctx.err);
                }},
        Command{"bench", "[--bouts N] [--seed S]",
                "fight a fixed set of bouts and print their signature and the speed",
                RunBenchCommand},
        Command{"card",
                "[FILE] [--bout ID1,ID2[,ROUNDS]]... [--location ID] [--date YYYY-MM-DD] "
                "[--wager SLOT,FIGHTER,DOLLARS]... [--save FILE] [--seed S] [--update] [--json]",
                "run a fight card of four bouts without display, with purses and wagers", RunCard},
        Command{"dump-commentary", "FILE",
                "write every commentary text (ids 1 to 30000) to FILE, one quoted line each",
                RunDumpCommentary},
        Command{
            "fight",
            "[--fighter1 ID|NAME] [--fighter2 ID|NAME] [--rounds N] [--seed S] [--quiet] [--json]",
            "fight one bout without the ring screen; print its commentary and result", RunFight},
        Command{"list", "KIND [--group ID] [--division N] [--tab N]",
                "list stored fighters, cornermen, referees, judges, announcers, locations, "
                "groups or titles",
                RunList},
        Command{"paths", "", "print the program, data and resources folders", RunPaths},
        Command{"rankings", "[--group ID] [--division N] [--order 0|1] [--json]",
                "print the ranking of one division of one group (order 0 title holders first, "
                "1 by performance points alone)",
                RunRankings},
        Command{"report",
                "fighter ID | rankings --group ID --division N [--order 0|1] | list KIND | "
                "fight --fighter1 X --fighter2 Y [--rounds N] --seed S, then --out FILE.pdf",
                "write a printed report (a fighter's record, a division's rankings, a list, or "
                "a bout's result and commentary sheets) as a PDF file",
                RunReport},
        Command{"roster",
                "export --out FILE [--group ID]... [--division N]... [--csv] | import FILE "
                "[--dry-run] [--replace] [--json]",
                "write the stored fighters to a roster pack (or a CSV), or add a pack's "
                "fighters to the store",
                RunRoster},
        Command{"schedule",
                "[FILE] [--pairing ID1,ID2[,REPEATS]]... [--rounds R] [--save FILE] [--seed S] "
                "[--jobs J] [--update] [--json | --csv]",
                "fight a schedule of pairings, each repeated, without display and print the "
                "summary",
                RunScheduleCommand},
        Command{"setting", "KEY [VALUE]", "print an application setting, or store VALUE",
                RunSetting},
        Command{"stats", "[--bouts N] [--seed S] [--division D] [--json]",
                "run the calibration suite (1000 bouts a pairing, 4000 for one division) and "
                "hold its figures against the realism bands",
                RunStats},
        Command{"text", "ID...", "print commentary texts by id", RunText},
        Command{"tournament",
                "[FILE] [--fighters ID,ID,...] [--rounds R1,R2,...] [--name TEXT] [--save FILE] "
                "[--seed S] [--update] [--json]",
                "run a tournament of 4, 8 or 16 fighters without display to its champion",
                RunTournament},
    };
    // The span views the static array, so it stays valid after the call and no row is copied.
    return kCommands;
}

StringTable LoadCommentaryTexts(const Environment& env) {
    // Empty means every required commentary file is present; otherwise it holds the name of one
    // that is missing.
    const std::string missing = env.FindMissingCommentaryFile();
    // Refusing by name here stops a bout from running on other texts and coming out differently.
    if (!missing.empty()) throw EnvironmentError(MissingFileMessage(missing));
    // Only reached when the check passed, so the folder's full set of files is loaded.
    return StringTable::LoadFolder(env.CommentaryFolder());
}

}  // namespace korvell::cli
