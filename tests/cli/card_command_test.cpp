// The card command as a user calls it, on a temporary program folder seeded from the roster.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "../outside/temp_folder.h"
#include "run_cli.h"

namespace {

using korvell::testing::TempFolder;

using Result = korvell::testing::CliResult;

// Each test gets its own temporary folder as the program folder, passed through --home on every
// run, so no test sees another's store or settings.
class CardCommandTest : public ::testing::Test {
  protected:
    TempFolder home;

    // Shell-quotes the folder so paths with spaces survive the shell, and passes a file inside
    // that folder for the program's standard error; the result carries the exit code and both
    // streams.
    Result Cli(const std::string& args) {
        return korvell::testing::RunCliApart(
            "--home " + korvell::testing::ShellQuote(home.Path()) + " " + args,
            home / "stderr.txt");
    }

    // Adds --json and parses standard output; a non-zero exit is reported with the error text, and
    // nlohmann::json::parse then throws on the empty or non-JSON output.
    nlohmann::json Json(const std::string& args) {
        const Result r = Cli(args + " --json");
        EXPECT_EQ(r.code, 0) << r.err;
        return nlohmann::json::parse(r.out);
    }

    // What the store holds that a card may change: the fighters with their records, and the
    // account.
    std::string Store() {
        // The account is read as bankroll_before of a seed-1 run of the test card whose one wager
        // has an amount of 0, and that run has no --update.
        return Cli("list fighters").out +
               Json(kCard + " --seed 1 --wager 1,1,0")["bankroll_before"].dump();
    }

    // Four pairings of one division each from the seed roster, at a stored site.
    const std::string kCard =
        "card --bout 39,155 --bout 36,35 --bout 4,6 --bout 3,2,12 --location 8 --date 2001-06-02";
};

// Checks two things: the same seed gives identical text in a fresh folder, and each payout matches
// the odds line of its bout.
TEST_F(CardCommandTest, SameSeedSameOutputAndPayoutsFollowTheLines) {
    // Stakes 100 on each corner of slot 4 and 50 on corner 2 of slot 2, 250 in all; the JSON run
    // below uses the same wagers, so its bankroll check subtracts 250.
    const Result first = Cli(kCard + " --seed 11 --wager 4,1,100 --wager 4,2,100 --wager 2,2,50");
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_NE(first.out.find("Tonight's Main Event!"), std::string::npos);
    EXPECT_NE(first.out.find(" No.  Bout"), std::string::npos);
    EXPECT_NE(first.out.find("This fight will"), std::string::npos);
    // A new folder: the same account as the first run started with.
    TempFolder other;
    // KORVELL_HOME is unset so only --home picks the folder; only standard output is read and
    // compared, because the pipe carries nothing else.
    const std::string again = "env -u KORVELL_HOME '" + std::string(KORVELL_CLI) + "' --home '" +
                              other.Path() + "' " + kCard +
                              " --seed 11 --wager 4,1,100 --wager 4,2,100 --wager 2,2,50";
    FILE* pipe = ::popen(again.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf{};
    // Appends each chunk until fread returns 0 at end of output.
    for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0;)
        out.append(buf.data(), n);
    ::pclose(pipe);
    EXPECT_EQ(out, first.out);

    const auto card = Json(kCard + " --seed 12 --wager 4,1,100 --wager 4,2,100 --wager 2,2,50");
    const long before = card["bankroll_before"].get<long>();
    double won = 0.0;
    ASSERT_EQ(card["slots"].size(), 4u);
    for (const auto& slot : card["slots"]) {
        const int winner = slot["winner"].get<int>();
        const std::string line = slot["odds_line"].get<std::string>();
        // An odds line "a-b" becomes a/b, so "3-1" gives 3.0.
        const double ratio =
            std::stod(line.substr(0, line.find('-'))) / std::stod(line.substr(line.find('-') + 1));
        for (int k = 1; k <= 2; ++k) {
            const double w = slot["wagers"][k - 1].get<double>();
            double pays = 0.0;
            if (w > 0 && winner == k) {
                // A winning favourite returns the stake plus stake/ratio, a winning underdog the
                // stake plus stake*ratio; at 3-1 a stake of 100 pays 133.33 on the favourite and
                // 400 on the underdog; losing or unstaked corners pay 0.
                pays = k == slot["favorite"].get<int>() ? w + w / ratio : w + w * ratio;
            }
            // A 0.005 tolerance allows for payouts rounded to cents.
            EXPECT_NEAR(slot["payouts"][k - 1].get<double>(), pays, 0.005) << slot.dump();
            won += slot["payouts"][k - 1].get<double>();
        }
        EXPECT_GE(slot["result"].get<int>(), 1);
        EXPECT_LE(slot["result"].get<int>(), 14);
        EXPECT_EQ(slot["purses"].size(), 2u);
    }
    // The account loses the 250 staked and gains the payouts rounded to a whole number: before
    // 1000 with 400 won gives 1150.
    EXPECT_EQ(card["bankroll_after"].get<long>(), before - 250 + std::lround(won));
}

// Every refused card must exit 2 with one error line naming its cause, print nothing on standard
// output, save no file and leave fighters and account as they were.
TEST_F(CardCommandTest, RefusalsNameTheProblemAndChangeNothing) {
    const std::string stored = Store();
    const std::string saved = home.Path() + "refused.card";
    struct Case {
        std::string Args;
        std::string Named;
    };
    const std::vector<Case> cases = {
        {"card --bout 39,155 --bout 36,35 --bout 4,6 --bout 3,99999 --location 8", "99999"},
        {"card --bout 39,155 --bout 36,35 --bout 4,6 --bout 3,2 --location 777", "777"},
        {"card --bout 39,155 --bout 36,35 --bout 4,6 --location 8", "four --bout"},
        {"card --bout 39,155 --bout 36,35 --bout 4,6 --bout 3,2", "location"},
        {kCard + " --wager 4,1,10000 --wager 3,2,1", "bankroll"},
        {"card --bout 39,155 --bout 36,35 --bout 4,6 --bout 2,10 --location 8 --wager 4,2,5",
         "off the board"},
        {kCard + " --wager 5,1,10", "--wager"},
        {kCard + " --bout 1,2,99", "--bout"},
        {"card " + home.Path() + "none.card", "none.card"},
        {"card --bout 39,155 --bout 36,35 --bout 4,6 --bout 39,2 --location 8", "twice"},
    };
    for (const Case& c : cases) {
        // Each case also asks for --save and --update, so a refusal that still ran would leave a
        // saved file or changed records, which the checks below catch.
        const Result r = Cli(c.Args + " --save " + saved + " --update --seed 3");
        EXPECT_EQ(r.code, 2) << c.Args << "\n" << r.out << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(c.Named), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_FALSE(std::filesystem::exists(saved)) << c.Args;
    }
    EXPECT_EQ(Store(), stored);
}

// Without --update a card leaves the fighter list unchanged; the same seed with --update changes
// it.
TEST_F(CardCommandTest, OnlyUpdateWritesTheFighters) {
    const std::string before = Cli("list fighters").out;
    ASSERT_EQ(Cli(kCard + " --seed 5").code, 0);
    EXPECT_EQ(Cli("list fighters").out, before);
    const Result updated = Cli(kCard + " --seed 5 --update");
    ASSERT_EQ(updated.code, 0) << updated.err;
    EXPECT_NE(Cli("list fighters").out, before);
}

// The file name holds a space, so it is quoted on both runs; with the same seed the loaded card
// must reproduce the slots, rating and coverage of the options that saved it.
TEST_F(CardCommandTest, ASavedCardRunsAsTheOptionsDid) {
    const std::string file = home.Path() + "Harbor Night.card";
    const auto fromOptions = Json(kCard + " --seed 21 --save '" + file + "'");
    ASSERT_TRUE(std::filesystem::exists(file));
    const auto fromFile = Json("card '" + file + "' --seed 21");
    EXPECT_EQ(fromFile["slots"], fromOptions["slots"]);
    EXPECT_EQ(fromFile["card_rating"], fromOptions["card_rating"]);
    EXPECT_EQ(fromFile["tv_coverage"], fromOptions["tv_coverage"]);
}

}  // namespace
