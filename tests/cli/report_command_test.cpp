// korvell-cli report: each kind of report written as a PDF without a display, and every refusal
// a one-line error with exit status 2 that leaves no file behind.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "outside/database.h"
#include "tests/cli/run_cli.h"
#include "tests/outside/roster_fixture.h"
#include "tests/outside/temp_folder.h"

namespace korvell {
namespace {

namespace fs = std::filesystem;
using testing::FixtureRoster;
using testing::ReadText;
using testing::RunCli;
using testing::ShellQuote;
using testing::TempFolder;

class ReportCommandTest : public ::testing::Test {
  protected:
    void SetUp() override { Database(home / "Data/Korvell.db", FixtureRoster()); }
    // A run without any display: the command must pick its platform itself.
    testing::CliRun Report(const std::string& args) const {
        return RunCli("--home " + ShellQuote(home.Path()) + " report " + args);
    }
    std::string Out(const std::string& name) const { return ShellQuote(home / name); }
    TempFolder home;
};

// The pages of a PDF as its page tree counts them.
int PageCount(const std::string& pdf) {
    std::smatch count;
    const std::regex pages(R"(/Type\s*/Pages\b[^>]*?/Count\s+(\d+))");
    return std::regex_search(pdf, count, pages) ? std::stoi(count[1]) : 0;
}

// The text of a PDF as pdftotext lays it out, when the build found the tool (korvell.sh
// installs it); nothing otherwise.
std::string PdfText([[maybe_unused]] const std::string& path) {
    std::string text;
#ifdef KORVELL_PDFTOTEXT
    const std::string command =
        ShellQuote(KORVELL_PDFTOTEXT) + " -layout " + ShellQuote(path) + " -";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return text;
    std::array<char, 4096> buffer{};
    for (std::size_t n = 0; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        text.append(buffer.data(), n);
    }
    ::pclose(pipe);
#endif
    return text;
}

constexpr bool kReadsPdfText =
#ifdef KORVELL_PDFTOTEXT
    true;
#else
    false;
#endif

TEST_F(ReportCommandTest, EveryKindWritesAPdf) {
    struct Case {
        std::string args;
        std::vector<std::string> shows;  // texts on its pages
        int pages;                       // at least
    };
    const std::vector<Case> cases = {
        {"fighter 1", {"Rurik Amsel", "Fighter Record"}, 1},
        {"rankings --group 1 --division 0", {"Tobin Crale", "Test Belt"}, 1},
        {"rankings --group 1 --division 0 --order 1", {"Rurik Amsel"}, 1},
        {"list announcers", {"Announcers"}, 1},
        {"list cornermen", {"Corner Men"}, 1},
        {"list judges", {"Judges"}, 1},
        {"list referees", {"Tamsin Voor", "Strict", "Ulric Brandle"}, 1},
        {"list locations", {"Locations"}, 1},
        {"list groups", {"Groups"}, 1},
        {"list titles", {"Test Belt"}, 1},
        // The result sheet, then the commentary sheet on pages of its own.
        {"fight --fighter1 1 --fighter2 'Tobin Crale' --rounds 4 --seed 7",
         {"Fight Results", "Commentary", "Amsel vs", "ROUND"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string pdf = home / "report.pdf";
        fs::remove(pdf);
        const auto run = Report(c.args + " --out " + ShellQuote(pdf));
        ASSERT_EQ(run.Status, 0) << run.Out;
        EXPECT_EQ(run.Out, "");
        const std::string bytes = ReadText(pdf);
        EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
        EXPECT_GT(bytes.size(), 10000u);
        EXPECT_GE(PageCount(bytes), c.pages);
        if (!kReadsPdfText) continue;
        const std::string text = PdfText(pdf);
        for (const std::string& shown : c.shows) {
            EXPECT_NE(text.find(shown), std::string::npos) << shown << " in\n" << text;
        }
    }
}

TEST_F(ReportCommandTest, TheListFillsATableARecordARow) {
    if (!kReadsPdfText) GTEST_SKIP() << "pdftotext is not installed";
    const std::string pdf = home / "referees.pdf";
    ASSERT_EQ(Report("list referees --out " + ShellQuote(pdf)).Status, 0);
    const std::string text = PdfText(pdf);
    // Each referee on a line of his own, his fields in their columns.
    EXPECT_TRUE(std::regex_search(text, std::regex("Tamsin Voor +Strict +Average +3\n"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("Ulric Brandle +Average +Average +5\n")))
        << text;
}

TEST_F(ReportCommandTest, RefusalsExitTwoOnOneLineAndWriteNothing) {
    fs::create_directory(home / "folder.pdf");
    const std::string out = " --out " + Out("refused.pdf");
    struct Case {
        std::string args;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"", "which report?"},
        {"poster" + out, "unknown report 'poster'"},
        {"fighter 99" + out, "no fighter has the id 99"},
        {"fighter x" + out, "fighter needs a fighter's id, not 'x'"},
        {"fighter 1", "--out needs a file name"},
        {"fighter 1 --out", "--out needs a file name"},
        {"fighter 1 --seed 3" + out, "unexpected '--seed' for the fighter report"},
        {"list fighters" + out, "cannot list 'fighters'"},
        {"list titles --group 1" + out, "unexpected '--group'"},
        {"rankings --group 1" + out, "rankings needs --group ID and --division N"},
        {"rankings --group 99 --division 0" + out, "no group has the id 99"},
        {"rankings --group 1 --division 17" + out, "--division needs a number from 0 to 16"},
        {"rankings --group 1 --division 0 --order 2" + out, "--order needs a number from 0 to 1"},
        {"fight --fighter1 1 --fighter2 2" + out, "fight needs --fighter1, --fighter2 and --seed"},
        {"fight --fighter1 1 --fighter2 1 --seed 5" + out, "both corners hold the same fighter"},
        {"fight --fighter1 1 --fighter2 Nobody --seed 5" + out, "no fighter matches 'Nobody'"},
        {"fight --fighter1 1 --fighter2 2 --seed 5 --rounds 2" + out, "--rounds needs a number"},
        {"list titles --out " + Out("missing/titles.pdf"), "Can't save file: "},
        {"list titles --out " + Out("folder.pdf"), "Can't save file: "},
        // A device is never replaced by the PDF renamed over it.
        {"list titles --out /dev/null", "Can't save file: /dev/null (not a regular file)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const auto run = Report(c.args);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Out.rfind("korvell-cli report: ", 0), 0u) << run.Out;
        EXPECT_NE(run.Out.find(c.says), std::string::npos) << run.Out;
        EXPECT_EQ(run.Out.find('\n'), run.Out.size() - 1) << run.Out;
    }
    EXPECT_FALSE(fs::exists(home / "refused.pdf"));
    EXPECT_FALSE(fs::exists(home / "missing"));
    EXPECT_TRUE(fs::is_empty(home / "folder.pdf"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(ReportCommandTest, NeedsNoDisplayWhateverThePlatformSetting) {
    // The desktop platform asked for and no display to reach: the report still picks the
    // offscreen one, and replaces an older file whole.
    const std::string pdf = home / "titles.pdf";
    testing::WriteText(pdf, "an older file");
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb " +
                                ShellQuote(KORVELL_CLI) + " --home " + ShellQuote(home.Path()) +
                                " report list titles --out " + ShellQuote(pdf) + " 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(ReadText(pdf).substr(0, 5), "%PDF-");
}

}  // namespace
}  // namespace korvell
