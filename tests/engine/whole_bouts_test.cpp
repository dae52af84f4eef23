// Whole bouts over the shipped roster and the shipped commentary: every way a bout can end must
// leave a complete, well-formed Commentary.txt with no placeholder left unfilled.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>

#include "engine/bout_runner.h"
#include "outside/roster.h"
#include "outside/string_table.h"
#include "tests/engine/shipped_bouts.h"

namespace korvell {
namespace {

using testing::kShippedData;
using testing::NeighbourPairs;
using testing::ShippedBoutFighter;

TEST(WholeBouts, EveryEndingWritesACompleteCommentary) {
    const Roster roster = LoadRoster(kShippedData + "roster");
    const StringTable texts = StringTable::LoadFolder(kShippedData + "commentary");
    const std::regex placeholder(
        R"(\((FtrA|FtrB|FtrNameA|FtrNameB|RefX|Round#|TotalRounds#|FightDate|punch|/Q|/P|/I|eye|FN|LR|CMan|[hH]eA|[hH]isA|himA|[hH]eB|[hH]isB|himB|AnnX|JudgeX|FtrAPts|FtrBPts|TimerMark|Champ|FtrWin)\))");
    const std::string dashes(80, '-');

    // Pairs of neighbours in the same group and division, champions first so title bouts occur.
    const std::vector<std::pair<CFighter, CFighter>> pairs = NeighbourPairs(roster);
    ASSERT_GT(pairs.size(), 50u);

    std::map<int, int> endings;
    int titleChanges = 0;
    int titleDefences = 0;
    // Every ending but the three-knockdown rule, which matched fighters almost never reach (its
    // commentary is walked roll by roll in the knockdown tests), must occur; the rarest
    // (disqualification) can take a few thousand bouts.
    const auto allEndingsSeen = [&endings] {
        for (int kind = 1; kind <= 14; ++kind) {
            if (kind != 13 && endings[kind] == 0) return false;
        }
        return true;
    };
    for (std::size_t n = 0; n < 8000 && (n < 600 || !allEndingsSeen()); ++n) {
        const auto& [a, b] = pairs[n % pairs.size()];
        BoutRunInputs inputs;
        inputs.Fighter1 = ShippedBoutFighter(roster, a);
        inputs.Fighter2 = ShippedBoutFighter(roster, b);
        inputs.Bout.ScheduledRounds = static_cast<Integer>(4 + n % 12);
        inputs.Bout.NoDisplay = true;
        inputs.Bout.Referee = roster.Referees[n % roster.Referees.size()];
        for (std::size_t j = 1; j <= 3; ++j) {
            inputs.Bout.Judge[j] = roster.Judges[(n + j) % roster.Judges.size()];
        }
        inputs.Bout.Announcer = roster.Announcers[n % roster.Announcers.size()];
        inputs.Bout.Location = roster.Locations[n % roster.Locations.size()];
        inputs.Bout.ScoringSystem = static_cast<Integer>(n % 4);
        const auto held = a.TitleIdList();
        if (!held.empty()) inputs.Bout.TitleId = held.front();
        inputs.Titles = roster.Titles;
        inputs.Seed = 7000 + n;
        inputs.Texts = texts;

        const BoutRunResult r = RunUndisplayedBout(inputs);
        const std::string log = r.Commentary.str();
        ++endings[r.BoutResult];
        SCOPED_TRACE("seed " + std::to_string(inputs.Seed) + " result " +
                     std::to_string(r.BoutResult));
        EXPECT_GE(r.BoutResult, 1);
        EXPECT_TRUE(r.Warnings.empty()) << r.Warnings.front();
        EXPECT_NE(log.find(" VS. "), std::string::npos);
        EXPECT_NE(log.find(dashes + "\r\nROUND 1\r\n" + dashes), std::string::npos);
        EXPECT_NE(log.find(dashes + "\r\n" + dashes), std::string::npos) << "no result block";
        std::smatch m;
        EXPECT_FALSE(std::regex_search(log, m, placeholder)) << "unfilled " << m.str();
        if (inputs.Bout.TitleId != 0 && r.BoutWinner == 2) ++titleChanges;
        if (inputs.Bout.TitleId != 0 && r.BoutWinner == 1) ++titleDefences;
    }
    EXPECT_GT(titleChanges, 0);
    EXPECT_GT(titleDefences, 0);
    for (int kind = 1; kind <= 14; ++kind) {
        if (kind != 13) {
            EXPECT_GT(endings[kind], 0) << "no bout ended " << kind;
        }
    }
}

}  // namespace
}  // namespace korvell
