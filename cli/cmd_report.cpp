// korvell-cli report: one printed report written as a PDF file without a screen. The records,
// the options and the output path are all checked before anything is fought or written, so a
// refused report leaves no file behind; the report itself is the desktop program's own, drawn
// with Qt on its offscreen platform.

#include <QGuiApplication>
#include <array>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <ostream>
#include <string_view>
#include <variant>

#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/fight_command.h"
#include "cli/options.h"
#include "engine/bout_runner.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "outside/environment.h"
#include "outside/lookup_tables.h"
#include "outside/string_table.h"
#include "records/list_texts.h"
#include "reports/reports.h"

namespace korvell::cli {
namespace {

constexpr const char* kReportUsage =
    "usage: korvell-cli report fighter ID | rankings --group ID --division N [--order 0|1] | "
    "list KIND | fight --fighter1 X --fighter2 Y [--rounds N] --seed S, then --out FILE.pdf";

struct ListKind {
    std::string_view Name;
    ReportTemplate Report;
};

constexpr std::array<ListKind, 7> kLists = {{
    {"announcers", ReportTemplate::Announcers},
    {"cornermen", ReportTemplate::Cornermen},
    {"judges", ReportTemplate::Judges},
    {"referees", ReportTemplate::Referees},
    {"locations", ReportTemplate::Locations},
    {"groups", ReportTemplate::Groups},
    {"titles", ReportTemplate::Titles},
}};

struct ReportArgs {
    std::string Kind;
    Long FighterId = 0;
    std::optional<ReportTemplate> List;
    std::optional<Long> Group;
    std::optional<Long> Division;
    Long Order = 0;
    FightChoice Fight;
    std::string Out;
};

// Which options each kind takes besides --out.
bool Takes(const std::string& kind, const std::string& option) {
    if (kind == "rankings") {
        return option == "--group" || option == "--division" || option == "--order";
    }
    if (kind == "fight") {
        return option == "--fighter1" || option == "--fighter2" || option == "--rounds" ||
               option == "--seed";
    }
    return false;
}

std::optional<std::string> ParseArgs(const std::vector<std::string>& args, ReportArgs& parsed) {
    if (args.empty()) return std::string("which report? (") + kReportUsage + ")";
    parsed.Kind = args[0];
    const std::string& kind = parsed.Kind;
    if (kind != "fighter" && kind != "rankings" && kind != "list" && kind != "fight") {
        return "unknown report '" + kind + "' (fighter, rankings, list or fight)";
    }
    std::size_t i = 1;
    if (kind == "fighter") {
        const std::string id = i < args.size() ? args[i++] : std::string();
        const auto parsedId = ParseWholeNumber<Long>(id, 1, std::numeric_limits<Long>::max());
        if (!parsedId) return "fighter needs a fighter's id, not '" + id + "'";
        parsed.FighterId = *parsedId;
    } else if (kind == "list") {
        const std::string name = i < args.size() ? args[i++] : std::string();
        for (const ListKind& list : kLists) {
            if (name == list.Name) parsed.List = list.Report;
        }
        if (!parsed.List) {
            return "cannot list '" + name +
                   "' (announcers, cornermen, judges, referees, locations, groups or titles)";
        }
    }
    for (; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--out") {
            if (i + 1 >= args.size() || args[i + 1].empty()) return "--out needs a file name";
            parsed.Out = args[++i];
        } else if (!Takes(kind, option)) {
            return "unexpected '" + option + "' for the " + kind + " report";
        } else if (option == "--group") {
            if (auto problem = ReadNumberOption(args, i, Long{0}, Long{1000000000}, parsed.Group))
                return problem;
        } else if (option == "--division") {
            if (auto problem =
                    ReadNumberOption(args, i, Long{0}, Long{kDivisionCount - 1}, parsed.Division))
                return problem;
        } else if (option == "--order") {
            if (auto problem = ReadNumberOption(args, i, Long{0}, Long{1}, parsed.Order))
                return problem;
        } else if (option == "--fighter1" || option == "--fighter2") {
            auto& fighter = option == "--fighter1" ? parsed.Fight.Fighter1 : parsed.Fight.Fighter2;
            if (auto problem = ReadFighterOption(args, i, fighter)) return problem;
        } else if (option == "--rounds") {
            if (auto problem =
                    ReadNumberOption(args, i, kMinCliRounds, kMaxCliRounds, parsed.Fight.Rounds))
                return problem;
        } else if (auto problem = ReadNumberOption(args, i, std::uint64_t{0},
                                                   std::numeric_limits<std::uint64_t>::max(),
                                                   parsed.Fight.Seed)) {
            return problem;
        }
    }
    if (kind == "rankings" && (!parsed.Group || !parsed.Division)) {
        return "rankings needs --group ID and --division N";
    }
    if (kind == "fight" &&
        (parsed.Fight.Fighter1.empty() || parsed.Fight.Fighter2.empty() || !parsed.Fight.Seed)) {
        return "fight needs --fighter1, --fighter2 and --seed";
    }
    if (parsed.Out.empty()) return "--out needs a file name";
    return std::nullopt;
}

// Why the report cannot be written to `path`, or nothing. The PDF is written beside the target
// and renamed over it, so the target must be a new name or a regular file: a device, a pipe or a
// folder would be replaced by the file. Anything else that stops the save is caught when the
// file is written.
std::optional<std::string> OutProblem(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path out(path);
    const fs::path folder = out.has_parent_path() ? out.parent_path() : fs::path(".");
    if (!out.has_filename() || !fs::is_directory(folder, ec)) return "no such folder";
    const fs::file_status status = fs::status(out, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) return "not a regular file";
    return std::nullopt;
}

std::string Style(Integer style) {
    return StyleName(style);
}

// Runs the work with a QGuiApplication on the offscreen platform (the documents need one for
// their fonts), made here so that no other command starts Qt and none needs a display.
template <class Work>
int WithOffscreenGui(Work work) {
    if (QGuiApplication::instance()) return work();
    // Qt's notes on its own set-up (no runtime folder, and the like) are no business of the
    // caller's, and an error must stay one line.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtCriticalMsg || type == QtFatalMsg) {
                std::fprintf(stderr, "korvell-cli report: %s\n", qPrintable(message));
            }
        });
    struct Restore {
        QtMessageHandler handler;
        ~Restore() { qInstallMessageHandler(handler); }
    } restore{previous};
    char program[] = "korvell-cli";
    char option[] = "-platform";
    char platform[] = "offscreen";
    std::array<char*, 4> argv = {program, option, platform, nullptr};
    int argc = 3;
    const QGuiApplication app(argc, argv.data());
    return work();
}

// A report that cannot be made as asked: the message and the exit status.
struct Refused {
    std::string Message;
    int ExitCode = kExitUsage;
};

// The filled report, or why not. Records and options are checked first; the bout of a fight
// report is fought before any template is read.
std::variant<ui::Report, Refused> MakeReport(CommandContext& ctx, const ReportArgs& parsed,
                                             Database& db) {
    if (parsed.Kind == "fighter") {
        const auto fighter = NFighters(db).Find(parsed.FighterId);
        if (!fighter) return Refused{"no fighter has the id " + std::to_string(parsed.FighterId)};
        return ui::FighterRecordReport(ctx.env, db, *fighter);
    }
    if (parsed.Kind == "list") {
        return ui::ListReport(ctx.env, *parsed.List,
                              QString::fromStdString(ListText(db, *parsed.List)));
    }
    if (parsed.Kind == "rankings") {
        if (*parsed.Group != 0 && !NGroups(db).Find(*parsed.Group)) {
            return Refused{"no group has the id " + std::to_string(*parsed.Group)};
        }
        const int division = int(*parsed.Division);
        const std::string text = NFighters(db).RankingText(*parsed.Group, division,
                                                           int(parsed.Order), NTitles(db), Style);
        const std::string group =
            *parsed.Group == 0 ? "every group" : NGroups(db).Item(*parsed.Group).Name;
        return ui::RankingsReport(
            ctx.env, QString::fromStdString(DivisionName(division, false) + ", " + group),
            QString::fromStdString(text));
    }
    auto chosen = ChooseBout(LoadFightRoster(db), parsed.Fight);
    if (auto* problem = std::get_if<FightProblem>(&chosen)) {
        return Refused{std::move(problem->Message), problem->ExitCode};
    }
    BoutRunInputs inputs = std::get<BoutRunInputs>(std::move(chosen));
    inputs.ProgramFolder = ctx.env.AppPath();
    const StringTable texts = LoadCommentaryTexts(ctx.env);
    inputs.Texts = texts;
    const BoutRunResult result = RunUndisplayedBout(inputs);
    for (const std::string& warning : result.Warnings) ctx.err << "warning: " << warning << "\n";
    const ui::BoutSheet sheet = ui::SheetOf(result, inputs.Bout);
    ui::Report report = ui::FightResultsReport(ctx.env, sheet);
    ui::AppendReport(*report.Document, *ui::CommentarySheetReport(ctx.env, sheet).Document);
    return report;
}

}  // namespace

int RunReport(CommandContext& ctx) {
    ReportArgs parsed;
    if (const auto problem = ParseArgs(ctx.args, parsed)) {
        ctx.err << "korvell-cli report: " << *problem << "\n";
        return kExitUsage;
    }
    if (const auto problem = OutProblem(parsed.Out)) {
        ctx.err << "korvell-cli report: Can't save file: " << parsed.Out << " (" << *problem
                << ")\n";
        return kExitUsage;
    }
    return WithOffscreenGui([&] {
        try {
            Database db(ctx.env.DatabaseFile(), ctx.env.ResourcesPath() + "roster");
            auto made = MakeReport(ctx, parsed, db);
            if (const auto* refused = std::get_if<Refused>(&made)) {
                ctx.err << "korvell-cli report: " << refused->Message << "\n";
                return refused->ExitCode;
            }
            const auto& report = std::get<ui::Report>(made);
            try {
                ui::SaveReport(*report.Document, report.Page, QString::fromStdString(parsed.Out));
            } catch (const ui::ReportError& e) {
                ctx.err << "korvell-cli report: " << e.what() << "\n";
                return kExitUsage;
            }
        } catch (const std::exception& e) {
            // A template that cannot be read or a store that cannot be opened.
            ctx.err << "korvell-cli report: " << e.what() << "\n";
            return kExitFailure;
        }
        return kExitOk;
    });
}

}  // namespace korvell::cli
