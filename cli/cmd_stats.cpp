/*
 * Runs the calibration suite over the stored fighters and reports each measured figure against its
 * band. Arguments are parsed first. The store is then read once into a CalibrationField with
 * single-bout default rules. RunCalibrationSuite fights the pairings, and CalibrationFigures turns
 * their statistics into figures, printed as a padded table or as one compact JSON object. A bad
 * option gives the usage exit and a failing suite gives the failure exit.
 */
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>

#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/fight_command.h"
#include "cli/options.h"
#include "engine/calibration.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "outside/environment.h"

namespace korvell::cli {
namespace {

struct StatsArgs {
    CalibrationOptions Options;
    std::optional<Long> Bouts;
    bool Json = false;
};

// Returns the first problem as text instead of throwing; parsed keeps whatever was read up to that
// point.
std::optional<std::string> ParseArgs(const std::vector<std::string>& args, StatsArgs& parsed) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::optional<std::string> problem;
        if (arg == "--json") {
            parsed.Json = true;
        } else if (arg == "--bouts") {
            problem = ReadNumberOption(args, i, Long{1}, Long{1000000}, parsed.Bouts);
        } else if (arg == "--seed") {
            problem = ReadNumberOption(args, i, std::uint64_t{0}, UINT64_MAX, parsed.Options.Seed);
        } else if (arg == "--division") {
            problem = ReadNumberOption(args, i, 0, 16, parsed.Options.Division);
        } else {
            return "stats: unknown option '" + arg + "'";
        }
        if (problem) return problem;
    }
    // Without --bouts the count is kDivisionRunBouts when Options.Division tests true and
    // kSuiteRunBouts otherwise; an explicit --bouts from 1 to 1000000 is used as given.
    parsed.Options.Bouts =
        parsed.Bouts.value_or(parsed.Options.Division ? kDivisionRunBouts : kSuiteRunBouts);
    return std::nullopt;
}

// Prints one decimal, with " %" added for shares: 12.34 as a share prints "12.3 %", and as a plain
// number "12.3".
std::string Number(double value, bool percent) {
    char text[32];
    std::snprintf(text, sizeof text, percent ? "%.1f %%" : "%.1f", value);
    return text;
}

// %g drops trailing zeros, so a band from 20 to 35.5 prints "20-35.5".
std::string Band(const CalibrationFigure& f) {
    char text[32];
    std::snprintf(text, sizeof text, f.Percent ? "%g-%g %%" : "%g-%g", f.Low, f.High);
    return text;
}

std::string Measured(const CalibrationFigure& f) {
    // When the figure carries both a lowest and a highest value, the span is shown, for example
    // "3.2-4.8"; otherwise only Value is shown.
    if (f.Lowest && f.Highest) {
        char text[48];
        std::snprintf(text, sizeof text, f.Percent ? "%.1f-%.1f %%" : "%.1f-%.1f", *f.Lowest,
                      *f.Highest);
        return text;
    }
    return Number(f.Value, f.Percent);
}

// The 95 % range of a share of whole bouts; empty for the other figures.
std::string Range(const CalibrationFigure& f) {
    if (!f.RangeLow || !f.RangeHigh) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f-%.1f", *f.RangeLow, *f.RangeHigh);
    return text;
}

// Pads with blanks on the right, or on the left when right is set, but never cuts: a text as wide
// as the column or wider is returned whole and pushes the later columns along.
std::string Pad(std::string text, std::size_t width, bool right = false) {
    if (text.size() >= width) return text;
    const std::string blanks(width - text.size(), ' ');
    return right ? blanks + text : text + blanks;
}

std::string CalibrationTable(const std::vector<CalibrationFigure>& figures) {
    // The columns are 50, 12, 2, 12 and 12 characters wide, with the measured value right-aligned
    // and the verdict "ok" or "out" last.
    std::string table = Pad("figure", 50) + Pad("measured", 12, true) + "  " +
                        Pad("95 % range", 12) + Pad("band", 12) + "\n";
    for (const CalibrationFigure& f : figures) {
        table += Pad(f.Label, 50) + Pad(Measured(f), 12, true) + "  " + Pad(Range(f), 12) +
                 Pad(Band(f), 12) + (f.Ok ? "ok" : "out") + "\n";
    }
    return table;
}

std::string CalibrationJson(const std::vector<CalibrationFigure>& figures) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const CalibrationFigure& f : figures) {
        nlohmann::ordered_json figure = {{"value", f.Value}, {"low", f.Low}, {"high", f.High}};
        if (f.Lowest && f.Highest) {
            figure["lowest"] = *f.Lowest;
            figure["highest"] = *f.Highest;
        }
        // These keys are written only when all their values are present, so lowest, highest,
        // sample and the range keys can be missing from a figure.
        if (f.Sample && f.RangeLow && f.RangeHigh) {
            figure["sample"] = *f.Sample;
            figure["range_low"] = *f.RangeLow;
            figure["range_high"] = *f.RangeHigh;
        }
        figure["unit"] = f.Percent ? "%" : "punches";
        figure["ok"] = f.Ok;
        json[f.Key] = figure;
    }
    return json.dump();
}

}  // namespace

int RunStats(CommandContext& ctx) {
    StatsArgs parsed;
    if (const auto problem = ParseArgs(ctx.args, parsed)) {
        ctx.err << "korvell-cli: " << *problem << "\n";
        return kExitUsage;
    }
    CalibrationField field;
    {
        // The Database lives only in this block and is destroyed before the suite starts; the
        // suite works from what was loaded into field.
        Database db(ctx.env.DatabaseFile(), ctx.env.ResourcesPath() + "roster");
        field.Fighters = NFighters(db).All();
        field.Cornermen = NCornermen(db).All();
        const auto groups = NGroups(db).All();
        // MainGroupId is the first stored group's id, and it keeps CalibrationField's own value
        // when no group exists.
        if (!groups.empty()) field.MainGroupId = groups.front().Id;
        field.Rules.LoadDefaults(db, static_cast<Integer>(BoutKindCode::Single));
        FillMissingOfficials(db, field.Rules);
    }
    std::vector<PairingStatistics> pairings;
    try {
        pairings = RunCalibrationSuite(field, parsed.Options);
    } catch (const std::exception& e) {
        ctx.err << "korvell-cli: " << e.what() << "\n";
        return kExitFailure;
    }
    const std::vector<CalibrationFigure> figures = CalibrationFigures(pairings);
    if (parsed.Json) {
        ctx.out << CalibrationJson(figures) << "\n";
    } else {
        ctx.out
            << pairings.size() << " pairings, " << parsed.Options.Bouts << " bouts each (seed "
            << parsed.Options.Seed << ")\n\n"
            << CalibrationTable(figures)
            << "\nPunches are per fighter and round, each counted punch as four; the connect rate\n"
               "is the punching accuracy the post-fight screen shows, and punches thrown are\n"
               "the landed ones divided by it. The 95 % range is the sampling error of a share\n"
               "of bouts: an out whose range reaches into the band may be chance, and more\n"
               "--bouts narrow it.\n";
    }
    return kExitOk;
}

}  // namespace korvell::cli
