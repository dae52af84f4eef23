// korvell: the desktop program.
//
//   korvell [--home DIR] [--windowed]     full screen (or an 800 x 600 window)
//   korvell [--home DIR] --screenshots DIR  every screen as DIR/<ScreenName>.png
//   korvell [--home DIR] --demo [--demo-speed N] [--exit-after]
//                                         a bout between two fighters of the roster, played
//                                         by itself through the post-fight screens
//   korvell --help | --version            print and quit; these need no display
//   korvell [--home DIR] --startup-time   prints the milliseconds from process start to the
//                                         main menu shown (intro skipped), then ends
//   korvell --records-timing N            times the fighter records editor over a scratch
//                                         store of N fighters, then ends
#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "outside/database.h"
#include "outside/environment.h"
#include "outside/text_services.h"
#include "outside/versions.h"
#include "screens/kit/screen_kit.h"
#include "screens/ring/single_fight.h"
#include "shell/form_helpers.h"
#include "shell/program_flows.h"
#include "shell/screenshots.h"
#include "shell/stage.h"
#include "shell/startup_clock.h"
#include "shell/switchboard.h"

namespace {

// Full screen, the whole program is scaled to fit the monitor. Qt takes its scale before the
// application object exists, so a short-lived probe measures the monitor first.
void ScaleToMonitor(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) return;
    std::vector<char*> args(argv, argv + argc);
    int count = argc;
    double factor = 1.0;
    {
        QGuiApplication probe(count, args.data());
        if (const QScreen* monitor = QGuiApplication::primaryScreen()) {
            factor = korvell::ui::DisplayScaleFactor(monitor->size());
        }
    }
    if (factor > 1.0) qputenv("QT_SCALE_FACTOR", QByteArray::number(factor, 'f', 2));
}

bool HasFlag(int argc, char** argv, std::string_view flag) {
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == flag) return true;
    }
    return false;
}

void NameProgram() {
    const korvell::VersionInfo version = korvell::ProgramVersion();
    QCoreApplication::setApplicationName("Korvell 2001");
    QCoreApplication::setApplicationVersion(
        QStringLiteral("%1.%2.%3").arg(version.Major).arg(version.Minor).arg(version.Revision));
    QCoreApplication::setOrganizationName("Korvell Works");
}

void DescribeOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Korvell 2001, the boxing simulator.\n\n") +
        QString::fromUtf8(korvell::kFolderRulesHelp.data(), korvell::kFolderRulesHelp.size()));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({"home", "Use DIR as the program folder.", "DIR"});
    parser.addOption({"windowed", "Run in an 800 x 600 window instead of full screen."});
    parser.addOption({"screenshots", "Save every screen as DIR/<ScreenName>.png and quit.", "DIR"});
    parser.addOption({"demo", "Play a bout between two fighters of the roster by itself."});
    parser.addOption({"demo-speed",
                      "The demo's pause between commentary lines, in tens of milliseconds "
                      "(0 to 100; 10 unless given).",
                      "N", "10"});
    parser.addOption({"exit-after", "With --demo: end the program after the bout."});
    parser.addOption({"startup-time",
                      "Print the milliseconds from process start to the main menu shown (the "
                      "intro skipped), then end."});
    parser.addOption({"records-timing",
                      "Build a scratch store of N fighters (100 to 100000), time opening the "
                      "fighter records editor and showing each division, print it and end.",
                      "N"});
}

// The help and the version are answered with no window system at all, so that they work on a
// machine without a display (a server, a terminal session, a build job).
void AnswerHelpOrVersion(int argc, char** argv) {
    bool asked = false;
    for (const char* flag : {"--help", "-h", "-?", "--help-all", "--version", "-v"}) {
        asked = asked || HasFlag(argc, argv, flag);
    }
    if (!asked) return;
    QCoreApplication core(argc, argv);
    NameProgram();
    QCommandLineParser parser;
    DescribeOptions(parser);
    // Prints and exits when the flag really is an option; otherwise (as in "--home --help")
    // the program starts as usual.
    parser.process(core);
}

}  // namespace

int main(int argc, char** argv) {
    korvell::ui::MillisecondsSinceProcessStart();  // the fallback clock starts here
    AnswerHelpOrVersion(argc, argv);
    const bool windowed = HasFlag(argc, argv, "--windowed");
    const bool screenshots = HasFlag(argc, argv, "--screenshots");
    if (!windowed && !screenshots) ScaleToMonitor(argc, argv);

    QApplication app(argc, argv);
    NameProgram();
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    app.setStyleSheet(korvell::ui::QuestionStyleSheet());
    korvell::ui::UseFullKeyboardFocus();

    QCommandLineParser parser;
    DescribeOptions(parser);
    parser.process(app);
    // Read before anything is set up, so a bad value changes nothing; a number out of range is
    // refused rather than clamped after overflowing.
    const auto demoSpeed =
        korvell::ParseWholeNumber<int>(parser.value("demo-speed").toStdString(), 0, 100);
    if (!demoSpeed) {
        std::fprintf(stderr, "korvell: --demo-speed needs a number from 0 to 100, not '%s'\n",
                     qPrintable(parser.value("demo-speed")));
        return 2;
    }

    using namespace korvell;
    if (parser.isSet("records-timing")) {
        const auto count =
            ParseWholeNumber<int>(parser.value("records-timing").toStdString(), 100, 100000);
        if (!count) {
            std::fprintf(stderr,
                         "korvell: --records-timing needs a number from 100 to 100000, not '%s'\n",
                         qPrintable(parser.value("records-timing")));
            return 2;
        }
        return ui::RecordsTiming(Environment::DefaultResourcesFolder(), *count);
    }
    // A fresh program folder is set up and its store built from the seed roster before the
    // start-up check looks for the required files.
    // A store that cannot be opened is told after the start-up check, which names a missing
    // file first.
    std::optional<Environment> located;
    std::unique_ptr<Database> db;
    QString storeError;
    try {
        located.emplace(Environment::Locate(parser.value("home").toStdString()));
        located->PrepareProgramFolder();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, "Korvell 2001", QString::fromStdString(error.what()));
        return 1;
    }
    Environment& env = *located;
    try {
        db = std::make_unique<Database>(env.DatabaseFile(), env.ResourcesPath() + "roster");
    } catch (const std::exception& error) {
        storeError = QString::fromStdString(error.what());
    }

    if (parser.isSet("screenshots")) {
        if (!db) {
            std::fprintf(stderr, "korvell: %s\n", qPrintable(storeError));
            return 1;
        }
        return ui::RenderScreenshots(parser.value("screenshots"), env, *db);
    }

    ui::FBlackBG stage(windowed ? ui::FBlackBG::Presentation::Windowed
                                : ui::FBlackBG::Presentation::FullScreen);
    stage.Start();
    ui::FSwitchboard* menu = nullptr;
    std::unique_ptr<ui::ProgramServices> services;
    int exitCode = 0;
    const bool demo = parser.isSet("demo");
    const bool exitAfter = demo && parser.isSet("exit-after");
    stage.RunIntro(QString::fromStdString(env.AppPath()) + "Intro.gif", [&] {
        menu = new ui::FSwitchboard(&stage, env);
        if (!menu->Load()) {
            exitCode = 1;
        } else if (!db) {
            QMessageBox::critical(&stage, "Korvell 2001", storeError);
            exitCode = 1;
        }
        if (exitCode != 0) {
            stage.close();
            QApplication::exit(exitCode);
            return;
        }
        services = std::make_unique<ui::ProgramServices>(ui::ProgramServices{env, *db, stage});
        ui::RegisterPickerFlows(*menu, *services);
        ui::RegisterPrefightFlows(*menu, *services);
        ui::RegisterBoutFlows(*menu, *services);
        ui::RegisterCardFlows(*menu, *services);
        ui::RegisterTournamentFlows(*menu, *services);
        ui::RegisterSchedulerFlows(*menu, *services);
        ui::RegisterRecordFlows(*menu, *services);
        menu->FocusFirstCommand();
        if (parser.isSet("startup-time")) {
            // Once the menu's first paint has been delivered.
            QTimer::singleShot(0, &stage, [&] {
                QApplication::processEvents();
                std::printf("startup time %.0f ms (process start to the main menu shown)\n",
                            ui::MillisecondsSinceProcessStart());
                std::fflush(stdout);
                stage.close();
                QApplication::exit(0);
            });
            return;
        }
        if (!demo) return;
        QTimer::singleShot(0, &stage, [&] {
            const bool played = ui::RunDemo(*services, menu, *demoSpeed);
            if (!played) std::fprintf(stderr, "korvell: the roster has no two fighters to pair\n");
            if (exitAfter) {
                exitCode = played ? 0 : 1;
                stage.close();
                QApplication::exit(exitCode);
            }
        });
    });
    // The attract mode goes straight to the bout, the start-up timing to the menu.
    if (demo || parser.isSet("startup-time")) stage.EndIntro();
    const int result = QApplication::exec();
    return exitCode != 0 ? exitCode : result;
}
