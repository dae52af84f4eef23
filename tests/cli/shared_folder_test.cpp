// Card, tournament and schedule runs as a user starts them, two at a time on one program folder
// or on a store that fails while they write: every write is whole, nothing is lost or counted
// twice, money never goes below nothing, and nothing is reported as failed once it is written.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "../outside/roster_fixture.h"
#include "../outside/temp_folder.h"
#include "outside/database.h"
#include "run_cli.h"

namespace {

using korvell::Database;
using korvell::testing::ShellQuote;
using korvell::testing::TempFolder;
using Result = korvell::testing::CliResult;

class SharedFolderTest : public ::testing::Test {
  protected:
    TempFolder home;

    void SetUp() override { ASSERT_EQ(Cli("list groups").code, 0); }

    std::string Cli(const std::string& args, const std::string& name) {
        return "env -u KORVELL_HOME " + ShellQuote(KORVELL_CLI) + " --home " +
               ShellQuote(home.Path()) + " " + args + " >" + ShellQuote(home / (name + ".out")) +
               " 2>&1";
    }
    Result Cli(const std::string& args) {
        return korvell::testing::RunCliApart("--home " + ShellQuote(home.Path()) + " " + args,
                                             home / "stderr.txt");
    }

    // Runs the commands at the same moment, each its own program; their exit codes in order.
    std::vector<int> Together(const std::vector<std::string>& commands) {
        std::string script;
        for (std::size_t i = 0; i < commands.size(); ++i) {
            const std::string name = "run" + std::to_string(i);
            script += "(" + Cli(commands[i], name) + "; echo $? >" +
                      ShellQuote(home / (name + ".code")) + ") & ";
        }
        EXPECT_EQ(std::system((script + "wait").c_str()), 0);
        std::vector<int> codes;
        for (std::size_t i = 0; i < commands.size(); ++i) {
            codes.push_back(std::stoi(Read("run" + std::to_string(i) + ".code")));
        }
        return codes;
    }
    std::string Read(const std::string& name) { return korvell::testing::ReadText(home / name); }

    std::int64_t Number(const std::string& sql) {
        Database db(home / "Data/Korvell.db", "");
        auto q = db.Prepare(sql);
        EXPECT_TRUE(q.Step()) << sql;
        return q.Int(0);
    }
    void Execute(const std::string& sql) { Database(home / "Data/Korvell.db", "").Execute(sql); }

    // Every fighter's bouts as his counters and as his history lines count them.
    std::int64_t Fights() { return Number("SELECT SUM(Wins + Losses + Draws) FROM fighters"); }
    std::int64_t Lines() { return Number("SELECT COUNT(*) FROM history"); }
    std::int64_t Bankroll() { return Number("SELECT Bankroll FROM bettor"); }
    // What the seed roster starts each fighter at, kept to compare against.
    void KeepSeed() {
        Execute(
            "CREATE TABLE seed AS SELECT f.FighterId, f.Wins + f.Losses + f.Draws AS Fights, "
            "(SELECT COUNT(*) FROM history h WHERE h.FighterId = f.FighterId) AS Lines FROM "
            "fighters f");
    }
    // A fighter whose counters and history lines grew apart since KeepSeed, or 0.
    std::int64_t Disagreeing() {
        return Number(
            "SELECT COALESCE(MIN(f.FighterId), 0) FROM fighters f JOIN seed s USING (FighterId) "
            "WHERE f.Wins + f.Losses + f.Draws - s.Fights <> (SELECT COUNT(*) FROM history h "
            "WHERE h.FighterId = f.FighterId) - s.Lines");
    }

    // A slot of the card with `seed` that takes wagers, and the fighter who does not win it.
    std::pair<int, int> LosingBet(const std::string& seed) {
        const Result dry = Cli(kCard + seed + " --json");
        EXPECT_EQ(dry.code, 0) << dry.err;
        const auto card = nlohmann::json::parse(dry.out);
        for (int i = 1; i <= 4; ++i) {
            const auto& slot = card["slots"][static_cast<std::size_t>(i - 1)];
            const std::string line = slot["odds_line"].get<std::string>();
            const int n = std::stoi(line.substr(0, line.find('-')));
            const int d = std::stoi(line.substr(line.find('-') + 1));
            if (n > 6 * d) continue;
            return {i, slot["winner"].get<int>() == 1 ? 2 : 1};
        }
        ADD_FAILURE() << "every bout is off the board";
        return {1, 1};
    }
    std::string Wager(const std::pair<int, int>& bet, int dollars) {
        return " --wager " + std::to_string(bet.first) + "," + std::to_string(bet.second) + "," +
               std::to_string(dollars);
    }

    const std::string kCard =
        "card --bout 39,155,4 --bout 36,35,4 --bout 4,6,4 --bout 3,2,4 --location 8 --date "
        "2001-06-02 --seed ";
    const std::string kTournament = "tournament --fighters 39,155,36,35 --rounds 4,4 --seed ";
};

TEST_F(SharedFolderTest, TwoProgramsUpdatingTheSameFightersLoseNoBout) {
    KeepSeed();
    const std::int64_t fights = Fights();
    const std::int64_t lines = Lines();
    const auto codes = Together({kCard + "1 --update", kTournament + "2 --update",
                                 kTournament + "3 --update", kCard + "4 --update"});
    for (std::size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(codes[i], 0) << Read("run" + std::to_string(i) + ".out");
    }
    // Two cards of four bouts and two tournaments of three, two fighters a bout.
    EXPECT_EQ(Fights() - fights, 2 * (2 * 4 + 2 * 3));
    EXPECT_EQ(Lines() - lines, 2 * (2 * 4 + 2 * 3));
    EXPECT_EQ(Disagreeing(), 0);
    // Each run printed its own four (or three) result lines, none of the other's.
    for (const char* name : {"run0.out", "run3.out"}) {
        const std::string out = Read(name);
        int count = 0;
        for (std::size_t at = out.find("\n   "); at != std::string::npos;
             at = out.find("\n   ", at + 1)) {
            const char first = out[at + 4];
            count += first >= '1' && first <= '9';
        }
        EXPECT_EQ(count, 4) << out;
    }
}

TEST_F(SharedFolderTest, TwoCardsSettlingAtOnceNeverOverdrawTheAccount) {
    Execute("UPDATE bettor SET Bankroll = 9900");
    // Both place $9,000 on a fighter who does not win; the first to settle spends it.
    const std::string card = kCard + "1" + Wager(LosingBet("1"), 9000);
    const auto codes = Together({card, card});
    EXPECT_EQ(codes[0] + codes[1], 2) << Read("run0.out") << Read("run1.out");
    const std::string refused = Read(codes[0] == 2 ? "run0.out" : "run1.out");
    EXPECT_NE(refused.find("are above the bankroll of"), std::string::npos) << refused;
    EXPECT_EQ(Number("SELECT COUNT(*) FROM betting_history"), 1);
    EXPECT_EQ(Bankroll(), 900);
}

TEST_F(SharedFolderTest, ACardUpdateThatFailsChargesNothingAndCanBeRunAgain) {
    // The store fails its first history line as a full disk does.
    Execute(
        "CREATE TRIGGER full BEFORE INSERT ON history BEGIN SELECT RAISE(ABORT, 'database or "
        "disk is full'); END");
    const std::int64_t fights = Fights();
    for (int run = 0; run < 2; ++run) {
        const Result r = Cli(kCard + "1" + Wager(LosingBet("1"), 500) + " --update");
        EXPECT_EQ(r.code, 1) << r.out << r.err;
        EXPECT_NE(r.err.find("full"), std::string::npos) << r.err;
        EXPECT_EQ(Bankroll(), 10000);
        EXPECT_EQ(Number("SELECT COUNT(*) FROM betting_history"), 0);
        EXPECT_EQ(Fights(), fights);
    }
}

TEST_F(SharedFolderTest, NothingIsReportedAsFailedOnceItIsWritten) {
    // A name that is not UTF-8 is printed with replacement characters after the update.
    const std::int64_t lines = Lines();
    const Result r = Cli(kTournament + "5 --update --json --name \"$(printf '\\377\\376')\"");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(nlohmann::json::accept(r.out)) << r.out;
    EXPECT_EQ(Lines() - lines, 6);

    // Commentary.txt is written before the records: when it cannot be, nothing is.
    std::filesystem::create_directories(home / "Commentary.txt/in the way");
    const Result schedule = Cli("schedule --pairing 39,155,3 --rounds 4 --seed 1 --update");
    EXPECT_EQ(schedule.code, 1) << schedule.out;
    EXPECT_NE(schedule.err.find("Commentary.txt"), std::string::npos) << schedule.err;
    EXPECT_EQ(Lines() - lines, 6);
}

TEST_F(SharedFolderTest, BadInputExitsTwoAndAFailingDiskOneEachNamingWhatIsWrong) {
    // A card file saved by the program, then spoiled one way at a time.
    const std::string saved = home / "saved.fightcard";
    ASSERT_EQ(Cli(kCard + "1 --save " + ShellQuote(saved)).code, 0);
    const auto spoiled = [&](const std::string& name,
                             const std::function<void(nlohmann::json&)>& spoil) {
        auto card = nlohmann::json::parse(Read("saved.fightcard"));
        spoil(card["Slots"][3]);
        korvell::testing::WriteText(home / name, card.dump(2));
        return ShellQuote(home / name);
    };
    const std::string longLine = spoiled(
        "line.fightcard", [](nlohmann::json& slot) { slot["Odds"]["OddsLine"] = "1-2147483647"; });
    const std::string title = spoiled(
        "title.fightcard", [](nlohmann::json& slot) { slot["Matchup"]["Bout"]["TitleId"] = 9999; });
    const std::string rounds = spoiled("rounds.fightcard", [](nlohmann::json& slot) {
        slot["Matchup"]["Bout"]["ScheduledRounds"] = 2;
    });
    std::filesystem::create_directories(home / "folder.file");
    const std::string folder = ShellQuote(home / "folder.file");
    const std::string missing = ShellQuote(home / "missing/x.file");
    struct Case {
        std::string Args;
        int Code;
        std::string Says;
    };
    const std::vector<Case> cases = {
        {"card " + folder, 2, home / "folder.file: is a folder"},
        {"tournament " + folder, 2, home / "folder.file: is a folder"},
        {"schedule " + folder, 2, home / "folder.file: is a folder"},
        {"card " + longLine + " --seed 1", 2, "OddsLine\": expected a favourite's line"},
        {"card " + title + " --seed 1", 2, "slot 4: no title has the id 9999"},
        {"card " + rounds + " --seed 1", 2, "slot 4 is scheduled for 2 rounds; a bout has 3 to 15"},
        {kCard + "1 --save ''", 2, "--save needs a file"},
        {kTournament + "1 --save ''", 2, "--save needs a file"},
        {"schedule --pairing 39,155 --save ''", 2, "--save needs a file"},
        {"setting '' value", 2, "a setting needs a name"},
        // A save the disk refuses is a failure of the run, not of its input.
        {kCard + "1 --save " + missing, 1, "missing/x.file"},
        {kTournament + "1 --save " + missing, 1, "missing/x.file"},
        {"schedule --pairing 39,155 --save " + missing, 1, "missing/x.file"},
    };
    for (const Case& c : cases) {
        const Result r = Cli(c.Args);
        EXPECT_EQ(r.code, c.Code) << c.Args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.Says), std::string::npos) << c.Args << "\n" << r.err;
    }
}

}  // namespace
