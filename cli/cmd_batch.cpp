/*
 * Implements the batch command. CmdBatch prepares the program folder, reads the stored fighters
 * and the scheduler's default rules from the database and loads the commentary texts. It then
 * hands them to RunBatchCommand, which parses the options, resolves each corner to a single roster
 * fighter, fills BatchInputs and calls RunBatch. Argument problems return exit code 2 and
 * exceptions from the run return 1. The resulting BatchStatistics are printed either by
 * BatchStatisticsText as an aligned table or by BatchStatisticsJson as one JSON object, and both
 * outputs include the seed that was used.
 */
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>
#include <utility>

#include "cli/batch_command.h"
#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/options.h"
#include "cli/round_stats_json.h"
#include "engine/batch.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "outside/environment.h"
#include "outside/lookup_tables.h"
#include "outside/random_source.h"
#include "outside/string_table.h"

namespace korvell::cli {
namespace {

// Repeats of 0 marks the option as not given, because ReadNumberOption accepts only 1 or more; an
// empty Rounds keeps the rules' rounds and an empty Seed asks for a fresh one.
struct BatchArgs {
    std::string Fighter1;
    std::string Fighter2;
    Long Repeats = 0;
    std::optional<int> Rounds;
    std::optional<std::uint64_t> Seed;
    int Jobs = 0;
    bool Json = false;
};

// The ways of winning in the order the figures list them.
constexpr std::array<int, 10> kWinningWays{1, 2, 3, 7, 8, 9, 10, 11, 12, 13};
// The index of each key matches its index in RoundsScored, and both the text and the JSON output
// walk the keys in this order.
constexpr std::array<const char*, 4> kRoundScoreKeys{"10-10", "10-9", "10-8", "10-7+"};

std::string Lower(std::string text) {
    // Each char is converted through unsigned char because std::tolower is undefined for negative
    // values other than EOF.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Returns the first problem found, or nullopt when the arguments are complete; every option except
// --json reads its value through a helper that advances i past it.
std::optional<std::string> ParseArgs(const std::vector<std::string>& args, BatchArgs& parsed) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::optional<std::string> problem;
        if (arg == "--json") {
            parsed.Json = true;
        } else if (arg == "--fighter1" || arg == "--fighter2") {
            problem =
                ReadFighterOption(args, i, arg == "--fighter1" ? parsed.Fighter1 : parsed.Fighter2);
        } else if (arg == "--repeats") {
            // Ranges: repeats 1 to 1000000, any 64-bit seed, and jobs 1 to 256; --rounds uses the
            // shared CLI limits.
            problem = ReadNumberOption(args, i, Long{1}, Long{1000000}, parsed.Repeats);
        } else if (arg == "--rounds") {
            problem = ReadNumberOption(args, i, kMinCliRounds, kMaxCliRounds, parsed.Rounds);
        } else if (arg == "--seed") {
            problem = ReadNumberOption(args, i, std::uint64_t{0}, UINT64_MAX, parsed.Seed);
        } else if (arg == "--jobs") {
            problem = ReadNumberOption(args, i, 1, 256, parsed.Jobs);
        } else {
            return "batch: unknown option '" + arg + "'";
        }
        if (problem) return problem;
    }
    // Both corners and the repeat count are required; rounds, seed and jobs have defaults.
    if (parsed.Fighter1.empty() || parsed.Fighter2.empty()) {
        return "batch needs --fighter1 and --fighter2";
    }
    if (parsed.Repeats == 0) return "batch needs --repeats";
    return std::nullopt;
}

// A fighter by id, by full name, or by a part of the name only one fighter has.
std::optional<std::string> FindFighter(const FightRoster& roster, const std::string& wanted,
                                       CFighter& found) {
    // Text that reads as a whole number is matched only by id and by exact name; substring
    // matching is used only for other text.
    const auto id = ParseWholeNumber<Long>(wanted, 0, std::numeric_limits<Long>::max());
    const bool byId = id.has_value();
    const std::string key = Lower(wanted);
    std::vector<const CFighter*> matches;
    for (const CFighter& f : roster.Fighters) {
        const std::string name = Lower(f.DisplayName(0));
        // The first exact match returns at once, even if later fighters would match too.
        if ((byId && f.FighterId == *id) || name == key) {
            found = f;
            return std::nullopt;
        }
        // Partial matches are only collected here. For example, "ann" is found in both "Ann Able"
        // and "Joanna Ford", which gives two matches and a refusal.
        if (!byId && name.find(key) != std::string::npos) matches.push_back(&f);
    }
    // A partial match is accepted only when exactly one fighter has it.
    if (matches.size() == 1) {
        found = *matches[0];
        return std::nullopt;
    }
    if (matches.empty()) return "no fighter matches '" + wanted + "'";
    return "'" + wanted + "' matches " + std::to_string(matches.size()) + " fighters";
}

CCombatant BoutFighter(const CFighter& fighter) {
    CCombatant combatant;
    combatant.Fighter = fighter;
    // A fighter of either style fights as the style his control factors favour.
    if (combatant.Fighter.Style == 2) {
        // A tie between the two factors gives style 0.
        combatant.Fighter.Style = fighter.CFvsBoxer >= fighter.CFvsSlugger ? 0 : 1;
    }
    return combatant;
}

// Cuts text to width characters or pads it with spaces, so "Rounds in wins" becomes 28 characters
// wide.
std::string Column(const std::string& text, std::size_t width) {
    std::string cell = text.substr(0, width);
    cell.resize(width, ' ');
    return cell;
}

// A 28-character label followed by both numbers, each right-aligned in 12 columns, gives a
// 52-character row.
std::string Row(const std::string& label, Long one, Long two) {
    std::ostringstream row;
    row << Column(label, 28) << std::setw(12) << one << std::setw(12) << two << "\n";
    return row.str();
}

}  // namespace

// The header line is followed by the two last names over the number columns, then wins, rounds in
// wins and one indented row per winning way, and then the single-figure totals.
std::string BatchStatisticsText(const BatchStatistics& statistics, std::uint64_t seed) {
    const ScheduleStatistics& s = statistics.Schedule;
    std::ostringstream text;
    text << s.Pairing << ": " << s.Bouts << " bouts of " << s.ScheduledRounds << " rounds (seed "
         << seed << ")\n\n";
    text << Column("", 28) << std::setw(12) << s.LastName[1] << std::setw(12) << s.LastName[2]
         << "\n";
    text << Row("Wins", s.Wins[1], s.Wins[2]);
    text << Row("Rounds in wins", s.WinRounds[1], s.WinRounds[2]);
    // Only the ten codes in kWinningWays are shown here, while the JSON lists codes 1 to 13;
    // WinsBy is indexed directly by the result code.
    for (const int way : kWinningWays) {
        const auto code = static_cast<std::size_t>(way);
        text << Row("  " + ResultText(way, "", false), s.WinsBy[1][code], s.WinsBy[2][code]);
    }
    text << "\nDraws                       " << std::setw(12) << s.Draws << "\n";
    text << "Rounds fought               " << std::setw(12) << s.TotalRounds << "\n";
    text << "Knockdowns                  " << std::setw(12) << statistics.Knockdowns << "\n";
    text << "Bouts with a knockdown      " << std::setw(12) << statistics.BoutsWithKnockdown
         << "\n";
    text << "Cuts                        " << std::setw(12) << statistics.Cuts << "\n";
    text << "Fouls warned                " << std::setw(12) << statistics.FoulsWarned << "\n";
    text << "Points deducted             " << std::setw(12) << statistics.PointsDeducted << "\n";
    text << "Punches landed              " << std::setw(12) << statistics.Landed << "\n";
    text << "Punches missed              " << std::setw(12) << statistics.Missed << "\n";
    text << "Rounds scored              ";
    for (std::size_t k = 0; k < kRoundScoreKeys.size(); ++k) {
        text << " " << kRoundScoreKeys[k] << ": " << statistics.RoundsScored[k];
    }
    text << "\n";
    return text.str();
}

std::string BatchStatisticsJson(const BatchStatistics& statistics, std::uint64_t seed) {
    const ScheduleStatistics& s = statistics.Schedule;
    // ordered_json keeps keys in the order they are inserted, so the JSON fields appear in the
    // order written below.
    nlohmann::ordered_json fighters = nlohmann::ordered_json::array();
    for (std::size_t i = 1; i <= 2; ++i) {
        nlohmann::ordered_json byResult = nlohmann::ordered_json::object();
        // Every code from 1 to 13 is written, keyed by its decimal text, including codes the text
        // output leaves out.
        for (int code = 1; code <= 13; ++code) {
            byResult[std::to_string(code)] = s.WinsBy[i][static_cast<std::size_t>(code)];
        }
        fighters.push_back({{"name", s.DisplayName[i]},
                            {"wins", s.Wins[i]},
                            {"win_rounds", s.WinRounds[i]},
                            {"by_result", byResult}});
    }
    nlohmann::ordered_json roundsScored = nlohmann::ordered_json::object();
    for (std::size_t k = 0; k < kRoundScoreKeys.size(); ++k) {
        roundsScored[kRoundScoreKeys[k]] = statistics.RoundsScored[k];
    }
    nlohmann::ordered_json landedByPunch = nlohmann::ordered_json::object();
    nlohmann::ordered_json knockdownsByPunch = nlohmann::ordered_json::object();
    // Punch types are indexed from 1 to 10, so index 0 of these arrays is never written.
    for (std::size_t type = 1; type <= 10; ++type) {
        landedByPunch[std::to_string(type)] = statistics.LandedByPunch[type];
        knockdownsByPunch[std::to_string(type)] = statistics.KnockdownsByPunch[type];
    }
    nlohmann::ordered_json json = {{"seed", seed},
                                   {"bouts", s.Bouts},
                                   {"scheduled_rounds", s.ScheduledRounds},
                                   {"total_rounds", s.TotalRounds},
                                   {"draws", s.Draws},
                                   {"fighters", fighters},
                                   {"knockdowns", statistics.Knockdowns},
                                   {"bouts_with_knockdown", statistics.BoutsWithKnockdown},
                                   {"cuts", statistics.Cuts},
                                   {"fouls_warned", statistics.FoulsWarned},
                                   {"points_deducted", statistics.PointsDeducted},
                                   {"landed", statistics.Landed},
                                   {"missed", statistics.Missed},
                                   {"landed_by_punch", landedByPunch},
                                   {"knockdowns_by_punch", knockdownsByPunch},
                                   {"rounds_scored", roundsScored},
                                   {"rounds", RoundMeansJson(statistics)}};
    // dump() without an indent produces a single line, which the caller ends with a newline.
    return json.dump();
}

int RunBatchCommand(const std::vector<std::string>& args, const std::string& home,
                    const FightRoster& roster, std::ostream& out, std::ostream& err,
                    CommentaryTextSource texts) {
    BatchArgs parsed;
    if (const auto problem = ParseArgs(args, parsed)) {
        err << "korvell-cli: " << *problem << "\n";
        return kExitUsage;
    }
    // pair[0] fills corner 1 and pair[1] fills corner 2.
    std::array<CFighter, 2> pair;
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string& wanted = i == 0 ? parsed.Fighter1 : parsed.Fighter2;
        if (const auto problem = FindFighter(roster, wanted, pair[i])) {
            err << "korvell-cli: " << *problem << "\n";
            return kExitUsage;
        }
    }
    // Two different search texts that resolve to the same id are refused too, since a fighter
    // cannot meet himself.
    if (pair[0].FighterId == pair[1].FighterId) {
        err << "korvell-cli: both corners hold the same fighter (" << pair[0].DisplayName(0)
            << ")\n";
        return kExitUsage;
    }

    BatchInputs inputs;
    inputs.Fighter1 = BoutFighter(pair[0]);
    inputs.Fighter2 = BoutFighter(pair[1]);
    inputs.Bout = roster.Rules;
    // The rules arrive from the caller, so NoDisplay is forced here as well.
    inputs.Bout.NoDisplay = true;
    // Rounds are overridden only when --rounds was given; otherwise the roster rules decide.
    if (parsed.Rounds) inputs.Bout.ScheduledRounds = static_cast<Integer>(*parsed.Rounds);
    // The seed is settled before the run, so the seed that is printed is the one RunBatch was
    // given, even when a fresh seed was drawn.
    inputs.Seed = parsed.Seed ? *parsed.Seed : SeededRandom::FreshSeed();
    inputs.Repeats = parsed.Repeats;
    inputs.Jobs = parsed.Jobs;
    inputs.ProgramFolder = home;
    // texts is taken by value, so it can be moved into the inputs.
    inputs.Texts = std::move(texts);

    BatchStatistics statistics;
    try {
        statistics = RunBatch(inputs);
    } catch (const std::exception& e) {
        err << "korvell-cli: " << e.what() << "\n";
        return kExitFailure;
    }
    // Warnings go to err, so JSON on out stays a single object.
    for (const std::string& warning : statistics.Warnings) err << "warning: " << warning << "\n";
    if (parsed.Json) {
        out << BatchStatisticsJson(statistics, inputs.Seed) << "\n";
    } else {
        out << BatchStatisticsText(statistics, inputs.Seed);
    }
    return kExitOk;
}

int CmdBatch(const std::vector<std::string>& args, const std::string& home, std::ostream& out,
             std::ostream& err) {
    try {
        const Environment env(Environment::ResolveProgramFolder(home),
                              Environment::DefaultResourcesFolder());
        env.PrepareProgramFolder();
        // The stored roster and the scheduler's default rules; a fresh program folder gets the
        // store from the seed roster.
        FightRoster roster;
        {
            // The Database lives only inside this block, so it is closed before the bouts are
            // fought.
            Database db(env.DatabaseFile(), env.ResourcesPath() + "roster");
            roster.Fighters = NFighters(db).All();
            roster.Rules.LoadDefaults(db, static_cast<Integer>(BoutKindCode::Scheduler));
        }
        roster.Rules.NoDisplay = true;
        const StringTable texts = LoadCommentaryTexts(env);
        // The program folder path goes in as home, which is where Commentary.txt is written.
        return RunBatchCommand(args, env.AppPath(), roster, out, err, texts);
    } catch (const std::exception& e) {
        err << "korvell-cli: " << e.what() << "\n";
        return kExitFailure;
    }
}

}  // namespace korvell::cli
