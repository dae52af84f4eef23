// korvell-cli tournament: builds a bracket of 4, 8 or 16 fighters from a tournament file or
// --fighters, fights it level by level without display and prints every bout's summary line
// and the champion. Every check is made before anything is written, so a refused tournament
// leaves the store and the files as they were.

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>

#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/options.h"
#include "competitions/card_bouts.h"
#include "competitions/tournament_bouts.h"
#include "outside/bout_officials.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "outside/environment.h"
#include "outside/random_source.h"
#include "outside/record_json.h"
#include "outside/text_services.h"
#include "outside/tournament.h"

namespace korvell::cli {
namespace {

// Fighters holds the --fighters ids in bracket order, and Rounds holds one count per level when
// --rounds was given. Name, when set, replaces the name from the file or the defaults.
struct TournamentArgs {
    std::string File;
    std::vector<Long> Fighters;
    std::vector<Integer> Rounds;  // from the first round to the final
    std::optional<std::string> Name;
    std::string SaveFile;
    std::optional<std::uint64_t> Seed;
    bool Update = false;
    bool Json = false;
};

TournamentArgs ParseArgs(const std::vector<std::string>& args) {
    TournamentArgs parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Returns the argument after the option and moves i past it, or throws a refusal naming
        // the option when none is left; unlike --save, --name accepts an empty value.
        auto value = [&](const std::string& need) -> const std::string& {
            if (i + 1 >= args.size()) throw Refusal{arg + " needs " + need};
            return args[++i];
        };
        std::optional<std::string> problem;
        if (arg == "--json") {
            parsed.Json = true;
        } else if (arg == "--update") {
            parsed.Update = true;
        } else if (arg == "--fighters") {
            const std::string& list = value("fighter ids as ID,ID,...");
            // Each comma-separated part must be a whole number of at least 1, and one bad part
            // refuses the whole list. Ids from several --fighters options are added in the order
            // given.
            for (const std::string& part : SplitCommas(list)) {
                const auto id = ParseWholeNumber<Long>(part, 1, std::numeric_limits<Long>::max());
                if (!id)
                    throw Refusal{"--fighters needs fighter ids as ID,ID,..., not '" + list + "'"};
                parsed.Fighters.push_back(*id);
            }
        } else if (arg == "--rounds") {
            const std::string& list = value("the rounds of each level as R1,R2,...");
            for (const std::string& part : SplitCommas(list)) {
                // Each level's rounds must lie from kMinRounds to kMaxRounds; the number of levels
                // is checked in BuildTournament once the bracket size is known.
                const auto rounds = ParseWholeNumber<Integer>(part, kMinRounds, kMaxRounds);
                if (!rounds) {
                    throw Refusal{"--rounds needs the rounds of each level from " +
                                  std::to_string(kMinRounds) + " to " + std::to_string(kMaxRounds) +
                                  ", not '" + list + "'"};
                }
                parsed.Rounds.push_back(*rounds);
            }
        } else if (arg == "--name") {
            parsed.Name = value("a name");
        } else if (arg == "--save") {
            parsed.SaveFile = value("a file");
            if (parsed.SaveFile.empty()) throw Refusal{"--save needs a file"};
        } else if (arg == "--seed") {
            problem = ReadNumberOption(args, i, std::uint64_t{0}, UINT64_MAX, parsed.Seed);
        } else if (!arg.empty() && arg[0] == '-') {
            throw Refusal{"tournament: unknown option '" + arg + "'"};
        } else if (parsed.File.empty()) {
            parsed.File = arg;
        } else {
            throw Refusal{"tournament: one tournament file only, not also '" + arg + "'"};
        }
        if (problem) throw Refusal{*problem};
    }
    // A file and --fighters exclude each other, and one of the two is required.
    if (!parsed.File.empty() && !parsed.Fighters.empty()) {
        throw Refusal{"tournament: give a tournament file or --fighters, not both"};
    }
    if (parsed.File.empty() && parsed.Fighters.empty()) {
        throw Refusal{"tournament: give a tournament file or --fighters with 4, 8 or 16 ids"};
    }
    // The 4, 8 or 16 rule is applied here only to --fighters; a file's bracket size is not checked
    // here.
    const std::size_t count = parsed.Fighters.size();
    if (parsed.File.empty() && count != 4 && count != 8 && count != 16) {
        throw Refusal{"tournament: a bracket has 4, 8 or 16 fighters, not " +
                      std::to_string(count)};
    }
    return parsed;
}

// The first-round pairings from the ids: 1 v 2, 3 v 4, ... Each fighter fights as he would be
// set up by default: in his prime, his condition drawn before the bout, no training, his own
// corner, and a fighter of either style in the style his control factors favour.
void FillFirstRound(Database& db, const std::vector<Long>& ids, CTournament& t) {
    NFighters fighters(db);
    std::set<Long> seen;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const auto f = fighters.Find(ids[i]);
        if (!f) throw Refusal{"no fighter has the id " + std::to_string(ids[i])};
        // set::insert reports false for an id already seen, so "1,2,3,1" is refused at the fourth
        // id, naming that fighter.
        if (!seen.insert(ids[i]).second) {
            throw Refusal{f->DisplayName(0) + " (" + std::to_string(ids[i]) +
                          ") is given twice; a fighter has one place in the bracket"};
        }
        // Ids fill the matchups two at a time: index i goes to matchup i / 2 + 1 and corner i % 2
        // + 1, so the sixth id (i = 5) lands in matchup 3, corner 2.
        CMatchup& m = t.FirstStage().Matchup(static_cast<int>(i / 2) + 1);
        const int k = static_cast<int>(i % 2) + 1;
        m.FighterId[k] = f->FighterId;
        m.FirstName[k] = f->FirstName;
        m.LastName[k] = f->LastName;
        m.CareerStage[k] = 2;
        m.Condition[k] = -2;
        m.TrainingFocus[k] = 0;
        // Style 2 becomes 0 when CFvsBoxer is at least CFvsSlugger and 1 otherwise, so a tie gives
        // 0.
        m.Style[k] = f->Style != 2 ? f->Style : (f->CFvsBoxer >= f->CFvsSlugger ? 0 : 1);
        m.DrawPower[k] = f->DrawPower;
        m.OverallRating[k] = f->OverallRating();
        m.TrainerId[k] = f->TrainerId;
        m.CutManId[k] = f->CutManId;
    }
}

// Builds and checks the tournament: every refusal happens here, before anything is written.
CTournament BuildTournament(Database& db, const Environment& env, const TournamentArgs& args) {
    CTournament t;
    if (!args.File.empty()) {
        try {
            // A file that fails to load is refused with the loader's message.
            t.LoadFromFile(args.File);
        } catch (const DataFileError& e) {
            throw Refusal{e.what()};
        }
    } else {
        // The rounds of each level as the settings keep them; the bracket is the fighters given.
        ApplyTournamentDefaults(t, LoadTournamentDefaults(env));
        // 4 fighters give 2 levels, 8 give 3 and 16 give 4.
        t.SetLevels(args.Fighters.size() == 4 ? 2 : args.Fighters.size() == 8 ? 3 : 4);
        t.Bout.LoadDefaults(db, static_cast<Integer>(BoutKindCode::Tournament));
        FillMissingOfficials(db, t.Bout);
        FillFirstRound(db, args.Fighters, t);
    }
    if (!args.Rounds.empty()) {
        // The --rounds list needs exactly one entry per level, and this holds for a file's bracket
        // as well.
        if (args.Rounds.size() != static_cast<std::size_t>(t.Levels())) {
            throw Refusal{"--rounds needs " + std::to_string(t.Levels()) +
                          " levels' rounds (first round to final) for a bracket of " +
                          std::to_string(t.FighterCount()) + ", not " +
                          std::to_string(args.Rounds.size())};
        }
        for (std::size_t i = 0; i < args.Rounds.size(); ++i) {
            // Stages are numbered down to the final: with 3 levels, --rounds 4,6,10 sets Stage(3)
            // to 4, Stage(2) to 6, and Stage(1), the final, to 10.
            t.Stage(t.Levels() - static_cast<int>(i)).Rounds = args.Rounds[i];
        }
    }
    if (args.Name) t.Name = *args.Name;
    // TournamentProblem runs after every override, so it judges the bracket exactly as it will be
    // fought.
    if (const auto problem = TournamentProblem(db, t)) throw Refusal{*problem};
    return t;
}

}  // namespace

int RunTournament(CommandContext& ctx) {
    TournamentArgs args;
    // As in the schedule command, the store is opened only after the arguments parse, and optional
    // carries it past the try.
    std::optional<Database> db;
    CTournament tournament;
    try {
        args = ParseArgs(ctx.args);
        db.emplace(ctx.env.DatabaseFile(), ctx.env.ResourcesPath() + "roster");
        tournament = BuildTournament(*db, ctx.env, args);
    } catch (const Refusal& refusal) {
        ctx.err << "korvell-cli: " << refusal.Message << "\n";
        return kExitUsage;
    }
    if (!args.SaveFile.empty()) {
        try {
            // The tournament is saved after every check has passed and before any bout is fought.
            tournament.SaveToFile(args.SaveFile);
        } catch (const DataFileError& e) {
            // Only a disk or a permission fails a save, as it does for a card or a schedule.
            ctx.err << "korvell-cli: " << e.what() << "\n";
            return kExitFailure;
        }
    }

    const std::uint64_t seed = args.Seed ? *args.Seed : SeededRandom::FreshSeed();
    std::string resultsText;
    std::vector<TournamentBout> bouts;
    std::string champion;
    Long championId = 0;
    {
        // The run lives only in this block, so the results text, bouts, champion name and id are
        // taken out of it before the block ends.
        TournamentRun run(*db, tournament, CardResultsFile(ctx.env.AppDataPath()), seed, {},
                          NTitles(*db).All());
        while (run.NextLevel() > 0) run.FightLevel(run.NextLevel());
        // The results text is taken before Update, which is called only with --update.
        resultsText = FormatResultsText(run.ResultsFile());
        if (args.Update) run.Update();
        bouts = run.Bouts();
        champion = run.WinnerName();
        championId = run.Champion().Fighter.FighterId;
    }

    if (args.Json) {
        nlohmann::json levels = nlohmann::json::array();
        // Levels are listed from the highest number down to 1, so the first round comes first and
        // the final last, and each lists only its own bouts.
        for (int level = tournament.Levels(); level >= 1; --level) {
            nlohmann::json levelBouts = nlohmann::json::array();
            for (const TournamentBout& b : bouts) {
                if (b.Level != level) continue;
                levelBouts.push_back({{"fighter1", b.FighterId[1]},
                                      {"fighter2", b.FighterId[2]},
                                      {"winner", b.Winner},
                                      {"result", b.BoutResult},
                                      {"round", b.Round},
                                      {"attempts", b.Attempts}});
            }
            levels.push_back({{"rounds", tournament.Stage(level).Rounds}, {"bouts", levelBouts}});
        }
        ctx.out << JsonLine(nlohmann::json{{"name", tournament.Name},
                                           {"champion", {{"id", championId}, {"name", champion}}},
                                           {"levels", levels}})
                << "\n";
        // JSON output returns here, so the text report below is never mixed into it.
        return kExitOk;
    }

    std::ostream& out = ctx.out;
    // An empty name prints as "Tournament".
    out << (tournament.Name.empty() ? std::string("Tournament") : tournament.Name) << ": "
        << tournament.FighterCount() << " fighters (seed " << seed << ")\n";
    out << "Rounds from the first round to the final:";
    for (int level = tournament.Levels(); level >= 1; --level) {
        out << " " << tournament.Stage(level).Rounds;
    }
    out << "\n\n" << resultsText << "\n" << champion << " wins the tournament!\n";
    if (args.Update) {
        out << "The " << tournament.FighterCount()
            << " fighters' records were written to the store.\n";
    }
    return kExitOk;
}

}  // namespace korvell::cli
