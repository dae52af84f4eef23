// korvell-cli schedule: runs a schedule file, or pairings given with --pairing (after the
// file's, when both are given), without display, and prints the Summary page as the results
// screen shows it, one JSON object, or the Summary CSV. Every check is made before anything is
// written, so a refused schedule leaves the store and the files as they were.

#include <algorithm>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>

#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/options.h"
#include "competitions/scheduler.h"
#include "outside/bout_officials.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "outside/environment.h"
#include "outside/random_source.h"
#include "outside/record_json.h"
#include "outside/string_table.h"
#include "outside/text_services.h"

namespace korvell::cli {
namespace {

// One --pairing option: two fighter ids of at least 1, and Repeats left empty when only two
// numbers were given, so that MatchupFor takes the count from the bout defaults.
struct PairingOption {
    Long Fighter1 = 0;
    Long Fighter2 = 0;
    std::optional<Integer> Repeats;
};

// Rounds, when set, overrides the scheduled rounds of every pairing, including the file's. An
// empty Seed means a fresh seed is drawn at run time. Jobs stays 0 unless --jobs gives 1 to 256,
// and it is passed on unchanged as the run's job count.
struct ScheduleArgs {
    std::string File;
    std::vector<PairingOption> Pairings;
    std::optional<int> Rounds;
    std::string SaveFile;
    std::optional<std::uint64_t> Seed;
    int Jobs = 0;
    bool Update = false;
    bool Json = false;
    bool Csv = false;
};

// Splits on commas and accepts two or three parts. "12,34" gives ids 12 and 34 with no repeats,
// and "12,34,3" also sets repeats to 3 when that is within kMaxRepeats. "12" or "12,x" throws the
// same refusal, which quotes the whole text.
PairingOption ReadPairing(const std::string& text) {
    const auto parts = SplitCommas(text);
    const auto bad = [&] {
        return Refusal{"--pairing needs ID1,ID2 or ID1,ID2,REPEATS with repeats from 0 to " +
                       std::to_string(NScheduledBouts::kMaxRepeats) + ", not '" + text + "'"};
    };
    if (parts.size() != 2 && parts.size() != 3) throw bad();
    const auto id1 = ParseWholeNumber<Long>(parts[0], 1, std::numeric_limits<Long>::max());
    const auto id2 = ParseWholeNumber<Long>(parts[1], 1, std::numeric_limits<Long>::max());
    if (!id1 || !id2) throw bad();
    PairingOption option{*id1, *id2, std::nullopt};
    if (parts.size() == 3) {
        option.Repeats = ParseWholeNumber<Integer>(parts[2], 0, NScheduledBouts::kMaxRepeats);
        if (!option.Repeats) throw bad();
    }
    return option;
}

ScheduleArgs ParseArgs(const std::vector<std::string>& args) {
    ScheduleArgs parsed;
    // Starts at 0 because the subcommand name is not in args here. Options and the file may come
    // in any order, and each --pairing adds one pairing in the order given.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::optional<std::string> problem;
        if (arg == "--json") {
            parsed.Json = true;
        } else if (arg == "--csv") {
            parsed.Csv = true;
        } else if (arg == "--update") {
            parsed.Update = true;
        } else if (arg == "--pairing") {
            if (i + 1 >= args.size()) throw Refusal{"--pairing needs ID1,ID2[,REPEATS]"};
            parsed.Pairings.push_back(ReadPairing(args[++i]));
        } else if (arg == "--rounds") {
            problem = ReadNumberOption(args, i, kMinCliRounds, kMaxCliRounds, parsed.Rounds);
        } else if (arg == "--seed") {
            problem = ReadNumberOption(args, i, std::uint64_t{0}, UINT64_MAX, parsed.Seed);
        } else if (arg == "--jobs") {
            problem = ReadNumberOption(args, i, 1, 256, parsed.Jobs);
        } else if (arg == "--save") {
            if (i + 1 >= args.size() || args[i + 1].empty()) throw Refusal{"--save needs a file"};
            parsed.SaveFile = args[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            throw Refusal{"schedule: unknown option '" + arg + "'"};
        } else if (parsed.File.empty()) {
            parsed.File = arg;
        } else {
            throw Refusal{"schedule: one schedule file only, not also '" + arg + "'"};
        }
        if (problem) throw Refusal{*problem};
    }
    // Asking for both outputs is refused, and so is giving neither a file nor a pairing; whether a
    // file actually holds pairings is checked in BuildSchedule.
    if (parsed.Json && parsed.Csv) throw Refusal{"schedule: --json or --csv, not both"};
    if (parsed.File.empty() && parsed.Pairings.empty()) {
        throw Refusal{"schedule needs a schedule file or at least one --pairing ID1,ID2[,REPEATS]"};
    }
    return parsed;
}

// A pairing from the store as the pre-fight screens would make it with the scheduler's
// default rules: the fighters' own corners, prime of their careers, no special preparation.
CMatchup MatchupFor(Database& db, const PairingOption& option, int number) {
    // number is the 1-based position among the --pairing options and is used only in the refusal
    // text.
    NFighters fighters(db);
    CMatchup m;
    m.Bout.LoadDefaults(db, static_cast<Integer>(BoutKindCode::Scheduler));
    FillMissingOfficials(db, m.Bout);
    // A repeat count given on the command line wins; otherwise the default RepeatBout is clamped
    // into 0 to kMaxRepeats, so a stored -1 becomes 0 and a value above the maximum becomes the
    // maximum.
    m.Repeats = option.Repeats
                    ? *option.Repeats
                    : std::clamp<Integer>(m.Bout.RepeatBout, 0, NScheduledBouts::kMaxRepeats);
    // Slot 0 is a placeholder, so ids[k] lines up with the 1-based fighter slots FighterId[1] and
    // FighterId[2].
    const std::array<Long, 3> ids = {0, option.Fighter1, option.Fighter2};
    for (int k = 1; k <= 2; ++k) {
        const auto f = fighters.Find(ids[static_cast<std::size_t>(k)]);
        // An unknown id throws a Refusal, which RunScheduleCommand turns into the usage exit
        // before anything is saved or fought.
        if (!f) {
            throw Refusal{"--pairing " + std::to_string(number) + ": no fighter has the id " +
                          std::to_string(ids[static_cast<std::size_t>(k)])};
        }
        m.FighterId[k] = f->FighterId;
        m.FirstName[k] = f->FirstName;
        m.LastName[k] = f->LastName;
        m.CareerStage[k] = 2;
        m.Condition[k] = -2;
        m.TrainingFocus[k] = 0;
        // A fighter of either style fights as the style his control factors favour, as the
        // other terminal commands choose for him.
        m.Style[k] = f->Style != 2 ? f->Style : (f->CFvsBoxer >= f->CFvsSlugger ? 0 : 1);
        m.DrawPower[k] = f->DrawPower;
        m.OverallRating[k] = f->OverallRating();
        m.TrainerId[k] = f->TrainerId;
        m.CutManId[k] = f->CutManId;
    }
    return m;
}

NScheduledBouts BuildSchedule(Database& db, const ScheduleArgs& args) {
    NScheduledBouts schedule;
    if (!args.File.empty()) {
        try {
            // A file that fails to load is refused with the loader's own message.
            schedule.LoadFromFile(args.File);
        } catch (const DataFileError& e) {
            throw Refusal{e.what()};
        }
    }
    for (std::size_t i = 0; i < args.Pairings.size(); ++i) {
        schedule.Add(MatchupFor(db, args.Pairings[i], static_cast<int>(i + 1)));
    }
    // This is checked only after both sources are in, so an empty file plus a --pairing is
    // accepted, while an empty file alone is refused.
    if (schedule.Count() == 0) throw Refusal{"the schedule holds no pairings"};
    if (args.Rounds) {
        // Items are numbered from 1 to Count().
        for (int p = 1; p <= schedule.Count(); ++p) {
            schedule.Item(p).Bout.ScheduledRounds = static_cast<Integer>(*args.Rounds);
        }
    }
    // The terminal writes the store only when asked to, whatever the file says.
    schedule.SetUpdateStats(args.Update);
    try {
        // CheckSchedule runs last, so it sees the rounds override and the update flag set above; a
        // ScheduleError becomes a refusal as well.
        CheckSchedule(db, schedule);
    } catch (const ScheduleError& e) {
        throw Refusal{e.what()};
    }
    return schedule;
}

std::string ScheduleJson(const ScheduleRunResult& run, const NScheduledBouts& schedule) {
    nlohmann::ordered_json pairings = nlohmann::ordered_json::array();
    // The summary at index p takes its fighter ids from schedule item p + 1.
    for (std::size_t p = 0; p < run.Summaries.size(); ++p) {
        const MatchupSummary& s = run.Summaries[p];
        const CMatchup& m = schedule.Item(static_cast<int>(p + 1));
        nlohmann::ordered_json byResult = nlohmann::ordered_json::array();
        for (std::size_t k = 1; k <= 2; ++k) {
            nlohmann::ordered_json codes = nlohmann::ordered_json::object();
            // Result codes 1 to 13 become string keys of each fighter's object, so code 7 appears
            // as "7", while 4, 5 and 6 are skipped. ordered_json keeps insertion order, so the
            // keys print in ascending order.
            for (std::size_t code = 1; code <= 13; ++code) {
                if (code >= 4 && code <= 6) continue;  // draws, counted in draws
                codes[std::to_string(code)] = s.WinsBy[k][code];
            }
            byResult.push_back(codes);
        }
        pairings.push_back({{"pairing", s.Pairing},
                            {"fighter1", m.FighterId[1]},
                            {"fighter2", m.FighterId[2]},
                            {"bouts", s.Bouts},
                            {"wins", {s.Wins[1], s.Wins[2]}},
                            {"draws", s.Draws},
                            {"win_rounds", {s.WinRounds[1], s.WinRounds[2]}},
                            {"total_rounds", s.TotalRounds},
                            {"by_result", byResult}});
    }
    return JsonLine(nlohmann::ordered_json{{"seed", run.Seed}, {"pairings", pairings}});
}

}  // namespace

int RunScheduleCommand(CommandContext& ctx) {
    ScheduleArgs args;
    // The store is opened inside the try only after the arguments parse, so bad arguments are
    // refused without opening it; optional lets it be declared before the try and used after it.
    std::optional<Database> db;
    NScheduledBouts schedule;
    try {
        args = ParseArgs(ctx.args);
        db.emplace(ctx.env.DatabaseFile(), ctx.env.ResourcesPath() + "roster");
        schedule = BuildSchedule(*db, args);
    } catch (const Refusal& refusal) {
        ctx.err << "korvell-cli: " << refusal.Message << "\n";
        return kExitUsage;
    }
    const StringTable texts = LoadCommentaryTexts(ctx.env);
    // The schedule file is written after every check has passed and before any bout is fought.
    if (!args.SaveFile.empty()) {
        schedule.SetName(FileTitle(args.SaveFile));
        schedule.SaveToFile(args.SaveFile);
    }

    ScheduleRunOptions options;
    // Without --seed a fresh seed is drawn; the seed the run reports is printed in both the text
    // and the JSON output.
    options.Seed = args.Seed ? *args.Seed : SeededRandom::FreshSeed();
    options.Jobs = args.Jobs;
    options.Texts = texts;
    options.Titles = NTitles(*db).All();
    options.ProgramFolder = ctx.env.AppPath();
    const ScheduleRunResult run = RunScheduledBouts(*db, schedule, options);
    // Warnings go to the error stream, so the JSON or CSV on the output stream stays free of them.
    for (const std::string& warning : run.Warnings) ctx.err << "warning: " << warning << "\n";

    if (args.Json) {
        ctx.out << ScheduleJson(run, schedule) << "\n";
    } else if (args.Csv) {
        ctx.out << SummaryCsv(run.Summaries);
    } else {
        ctx.out << "Fight Scheduler -- Results (seed " << run.Seed << ")\n\n"
                << SummaryPageText(run.Summaries);
        // The note about the store appears only in text output, and only when --update was given.
        if (schedule.UpdateStats()) ctx.out << "The fighters' records were written to the store.\n";
    }
    return kExitOk;
}

}  // namespace korvell::cli
