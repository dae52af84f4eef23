/*
 * Runs one bout from the command line without a display and prints its commentary and result, or a
 * JSON summary. ParseArgs fills FightArgs, and ChooseBout turns those choices and a FightRoster
 * into BoutRunInputs. ChooseBout starts from DefaultPair, replaces either corner with a fighter
 * found by FindFighter, and then prepares both combatants from a stream derived from the bout's
 * seed. RunFightCommand hands the inputs to RunUndisplayedBout and formats the result through
 * ResultLine or ResultJson. RunFight loads the roster with LoadFightRoster, and the database
 * object goes out of scope before the bout runs.
 */
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/fight_command.h"
#include "cli/options.h"
#include "cli/round_stats_json.h"
#include "engine/bout_runner.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "outside/environment.h"
#include "outside/lookup_tables.h"
#include "outside/random_source.h"
#include "outside/string_table.h"

namespace korvell::cli {
namespace {

// Adds the two output switches to the shared FightChoice fields (names, rounds, seed), which are
// all that ChooseBout reads.
struct FightArgs : FightChoice {
    bool Quiet = false;
    bool Json = false;
};

// The cast to unsigned char keeps tolower well defined for bytes above 127, which a plain char
// would pass as negative values.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// ResultText can give an empty string for a code, so this substitutes "no result" to keep the
// result line and the JSON from showing a blank.
std::string ResultName(int code) {
    const std::string text = ResultText(code, "", false);
    return text.empty() ? "no result" : text;
}

// Returns the first problem as a message, or nullopt once every word has been consumed; a flag
// given twice just sets its field again.
std::optional<std::string> ParseArgs(const std::vector<std::string>& args, FightArgs& parsed) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--quiet") {
            parsed.Quiet = true;
        } else if (arg == "--json") {
            parsed.Json = true;
        } else if (arg == "--fighter1" || arg == "--fighter2") {
            auto& fighter = arg == "--fighter1" ? parsed.Fighter1 : parsed.Fighter2;
            if (auto problem = ReadFighterOption(args, i, fighter)) return problem;
        } else if (arg == "--rounds") {
            if (auto problem =
                    ReadNumberOption(args, i, kMinCliRounds, kMaxCliRounds, parsed.Rounds))
                return problem;
        } else if (arg == "--seed") {
            // The seed takes the whole unsigned 64-bit range, including 0.
            if (auto problem = ReadNumberOption(args, i, std::uint64_t{0}, UINT64_MAX, parsed.Seed))
                return problem;
        } else {
            // Any other word is refused, including a bare word with no leading dashes.
            return "fight: unknown option '" + arg + "'";
        }
    }
    return std::nullopt;
}

// A fighter by id, by full name, or by a part of the name that only one fighter has.
std::optional<std::string> FindFighter(const FightRoster& roster, const std::string& wanted,
                                       CFighter& found) {
    // Text that parses as a whole number is only ever treated as an id and never falls back to a
    // name search, so "7" looks for id 7 even if some name contains "7".
    if (const auto id = ParseWholeNumber<Long>(wanted, 0, std::numeric_limits<Long>::max())) {
        for (const CFighter& f : roster.Fighters) {
            if (f.FighterId == *id) {
                found = f;
                return std::nullopt;
            }
        }
        return "no fighter has the id " + wanted;
    }
    const std::string key = Lower(wanted);
    std::vector<const CFighter*> matches;
    for (const CFighter& f : roster.Fighters) {
        // A case-insensitive exact match returns at once, even when other names also contain the
        // text: "lee" picks a fighter named "Lee" over "Bruce Lee".
        if (Lower(f.DisplayName(0)) == key) {
            found = f;
            return std::nullopt;
        }
        // Partial matches are only collected here, because the loop may still find an exact match
        // further on.
        if (Lower(f.DisplayName(0)).find(key) != std::string::npos) matches.push_back(&f);
    }
    // A single partial match is accepted, but several are refused with each name and id listed, so
    // the user can retry with an id.
    if (matches.size() == 1) {
        found = *matches[0];
        return std::nullopt;
    }
    if (matches.empty()) return "no fighter matches '" + wanted + "'";
    std::string names;
    for (const CFighter* f : matches) {
        names += (names.empty() ? "" : ", ") + f->DisplayName(0) + " (" +
                 std::to_string(f->FighterId) + ")";
    }
    return "'" + wanted + "' matches " + std::to_string(matches.size()) + " fighters: " + names;
}

// Picks the highest OverallRating among fighters with CareerStatus 0 in the main group and the
// default division; stable_sort keeps roster order among equal ratings, and the result can hold
// fewer than two fighters.
std::vector<CFighter> DefaultPair(const FightRoster& roster) {
    std::vector<CFighter> candidates;
    for (const CFighter& f : roster.Fighters) {
        if (f.GroupId == roster.MainGroupId && f.Division == roster.DefaultDivision &&
            f.CareerStatus == 0) {
            candidates.push_back(f);
        }
    }
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const CFighter& a, const CFighter& b) { return a.OverallRating() > b.OverallRating(); });
    if (candidates.size() > 2) candidates.resize(2);
    return candidates;
}

// Trainer and cut man are matched by id against every cornerman, so a later duplicate id
// overwrites an earlier one, and an id with no match leaves that field as default-constructed.
CCombatant BoutFighter(const CFighter& fighter, const FightRoster& roster) {
    CCombatant combatant;
    combatant.Fighter = fighter;
    for (const CCornerman& c : roster.Cornermen) {
        if (c.Id == fighter.TrainerId) combatant.Trainer = c;
        if (c.Id == fighter.CutManId) combatant.CutMan = c;
    }
    // A fighter of either style fights as the style his control factors favour.
    if (combatant.Fighter.Style == 2) {
        // A tie favours style 0: with CFvsBoxer 5 and CFvsSlugger 5, the fighter fights as style
        // 0.
        combatant.Fighter.Style = fighter.CFvsBoxer >= fighter.CFvsSlugger ? 0 : 1;
    }
    return combatant;
}

// Only BoutWinner 1 or 2 names a winner, and it indexes Fighters directly; any other value gives
// the "No winner" form.
std::string ResultLine(const BoutRunResult& r) {
    std::string line;
    if (r.BoutWinner >= 1 && r.BoutWinner <= 2) {
        line = r.Fighters[r.BoutWinner].Fighter.DisplayName(0) + " wins by " +
               ResultName(r.BoutResult) + " in round " + std::to_string(r.CurrentRound);
    } else {
        line = "No winner: " + ResultName(r.BoutResult) + " after round " +
               std::to_string(r.CurrentRound);
    }
    // The seed is always printed so the same bout can be replayed by passing it back with --seed.
    return line + " (seed " + std::to_string(r.Seed) + ")";
}

// Slot 0 of Landed holds the total and slots 1 to 5 hold the punch kinds; fighters and judges are
// read from indexes 1 and up.
nlohmann::json ResultJson(const BoutRunResult& r) {
    nlohmann::json fighters = nlohmann::json::array();
    for (int i = 1; i <= 2; ++i) {
        const BoutFighterTotals& t = r.Totals[i];
        fighters.push_back({{"name", r.Fighters[i].Fighter.DisplayName(0)},
                            {"id", r.Fighters[i].Fighter.FighterId},
                            {"landed",
                             {{"jabs", t.Landed[1]},
                              {"hooks", t.Landed[2]},
                              {"crosses", t.Landed[3]},
                              {"combinations", t.Landed[4]},
                              {"uppercuts", t.Landed[5]},
                              {"total", t.Landed[0]}}},
                            {"missed", t.Missed},
                            {"knockdowns_scored", t.KnockdownsScored},
                            {"judges", {t.JudgeTotals[1], t.JudgeTotals[2], t.JudgeTotals[3]}}});
    }
    return {{"seed", r.Seed},
            {"result", r.BoutResult},
            {"result_text", ResultName(r.BoutResult)},
            {"winner", r.BoutWinner},
            {"round", r.CurrentRound},
            {"seconds_left", r.SecondsLeft},
            {"fighters", fighters},
            {"rounds", RoundsJson(CollectRoundStats(r.Fighters, r.CurrentRound,
                                                    r.JudgesTenPointCards.Scored))}};
}

}  // namespace

// The default pair is filled out to two slots, and each non-empty name replaces its slot; the
// check on FighterId 0 below treats a slot still at 0 as empty.
std::variant<BoutRunInputs, FightProblem> ChooseBout(const FightRoster& roster,
                                                     const FightChoice& choice) {
    std::vector<CFighter> pair = DefaultPair(roster);
    // This guarantees that pair[0] and pair[1] exist even when DefaultPair found fewer than two
    // candidates.
    pair.resize(2);
    for (int i = 0; i < 2; ++i) {
        const std::string& wanted = i == 0 ? choice.Fighter1 : choice.Fighter2;
        if (wanted.empty()) continue;
        if (auto problem = FindFighter(roster, wanted, pair[static_cast<std::size_t>(i)])) {
            // A name that cannot be resolved is a usage error, not a failure.
            return FightProblem{std::move(*problem), kExitUsage};
        }
    }
    // An empty slot is reached only when the roster offers no default fighter and the user did not
    // name one, so it exits as a failure rather than a usage error.
    if (pair[0].FighterId == 0 || pair[1].FighterId == 0) {
        return FightProblem{"the roster has no default pairing; name both fighters", kExitFailure};
    }
    // Refuses a fighter who ends up in both corners, for example --fighter1 7 --fighter2 7, or one
    // named fighter who is also the default pick for the other corner.
    if (pair[0].FighterId == pair[1].FighterId) {
        return FightProblem{"both corners hold the same fighter (" + pair[0].DisplayName(0) + ")",
                            kExitUsage};
    }

    BoutRunInputs inputs;
    inputs.Fighter1 = BoutFighter(pair[0], roster);
    inputs.Fighter2 = BoutFighter(pair[1], roster);
    inputs.Bout = roster.Rules;
    inputs.Titles = roster.Titles;
    if (choice.Rounds) inputs.Bout.ScheduledRounds = static_cast<Integer>(*choice.Rounds);
    // Without --seed a fresh seed is drawn, and ResultLine reports it so the bout can still be
    // repeated.
    inputs.Seed = choice.Seed ? *choice.Seed : SeededRandom::FreshSeed();
    {
        // The preparation the pre-fight screens would do, drawn from its own stream of the
        // bout's seed so the bout stays reproducible.
        SeededRandom preparation(SeededRandom::DeriveSeed(inputs.Seed, 0xFFFFFFFFu));
        // Both Prepare calls draw from the same preparation stream in this order, so swapping them
        // would change the prepared fighters for a given seed; Fighter2 also prepares against
        // Fighter1 after Fighter1 has been prepared.
        const CCombatant opponent1 = inputs.Fighter2;
        inputs.Fighter1.Prepare(opponent1, inputs.Bout, true, preparation);
        inputs.Fighter2.Prepare(inputs.Fighter1, inputs.Bout, true, preparation);
    }
    return inputs;
}

int RunFightCommand(const std::vector<std::string>& args, const std::string& home,
                    const FightRoster& roster, std::ostream& out, std::ostream& err,
                    CommentaryTextSource texts) {
    FightArgs parsed;
    if (const auto problem = ParseArgs(args, parsed)) {
        err << "korvell-cli: " << *problem << "\n";
        return kExitUsage;
    }
    auto chosen = ChooseBout(roster, parsed);
    if (const auto* problem = std::get_if<FightProblem>(&chosen)) {
        err << "korvell-cli: " << problem->Message << "\n";
        return problem->ExitCode;
    }
    BoutRunInputs inputs = std::get<BoutRunInputs>(std::move(chosen));
    inputs.ProgramFolder = home;
    inputs.Texts = std::move(texts);

    BoutRunResult result;
    // Any std::exception raised by the bout becomes a one-line message and kExitFailure.
    try {
        result = RunUndisplayedBout(inputs);
    } catch (const std::exception& e) {
        err << "korvell-cli: " << e.what() << "\n";
        return kExitFailure;
    }
    // Warnings go to err in every mode, which keeps standard output pure JSON when --json is
    // given.
    for (const std::string& warning : result.Warnings) err << "warning: " << warning << "\n";
    // --json takes precedence over --quiet, and the JSON never includes the commentary text.
    if (parsed.Json) {
        out << ResultJson(result).dump() << "\n";
    } else {
        if (!parsed.Quiet) out << result.Commentary << "\n";
        out << ResultLine(result) << "\n";
    }
    return kExitOk;
}

// MainGroupId is set from the first stored group only when at least one group exists; the rules
// are the single-bout defaults, with missing officials filled in and the display turned off.
FightRoster LoadFightRoster(Database& db) {
    FightRoster roster;
    roster.Fighters = NFighters(db).All();
    roster.Titles = NTitles(db).All();
    const auto groups = NGroups(db).All();
    if (!groups.empty()) roster.MainGroupId = groups.front().Id;
    roster.Cornermen = NCornermen(db).All();
    roster.Rules.LoadDefaults(db, static_cast<Integer>(BoutKindCode::Single));
    FillMissingOfficials(db, roster.Rules);
    roster.Rules.NoDisplay = true;
    return roster;
}

int RunFight(CommandContext& ctx) {
    // The stored roster and the single-bout default rules come from the store, which a fresh
    // program folder gets from the seed roster.
    FightRoster roster;
    {
        // The database is opened inside its own block so it is destroyed before the commentary
        // texts are loaded and the bout is fought.
        Database db(ctx.env.DatabaseFile(), ctx.env.ResourcesPath() + "roster");
        roster = LoadFightRoster(db);
    }
    const StringTable texts = LoadCommentaryTexts(ctx.env);
    return RunFightCommand(ctx.args, ctx.env.AppPath(), roster, ctx.out, ctx.err, texts);
}

}  // namespace korvell::cli
