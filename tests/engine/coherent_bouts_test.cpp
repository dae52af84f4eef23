// Seeded bouts over the shipped roster and texts, read as a fan reads them: the story must hang
// together. Every template is tagged with its id on the way out of the text table, so the log
// tells which event wrote each line; the checks then walk the log in order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/bout_runner.h"
#include "outside/roster.h"
#include "outside/string_table.h"
#include "tests/engine/shipped_bouts.h"

namespace korvell {
namespace {

using testing::kShippedData;
using testing::Line;
using testing::NeighbourPairs;
using testing::ReadLog;
using testing::VariedShippedBout;

// Lines that describe ring action: none may come after the bell that ended the round or after
// the knockout. (Cuts, fouls and stamina remarks about what has just happened may.)
bool IsAction(int id) {
    return (id > 100 && id < 700) ||    // movement, clinches, filler
           (id > 700 && id < 1000) ||   // landed punches
           (id > 1800 && id < 2000) ||  // misses, killer instinct
           (id > 2050 && id < 2100) ||  // exchanges
           (id > 3300 && id < 3800) ||  // back to the center, breaks, hurting punches
           (id > 3900 && id < 4200) ||  // counts, ring positions
           (id > 4300 && id < 4350) ||  // knockdown punches
           (id > 4430 && id < 4520) ||  // mandatory eight, back on the feet, hurt
           (id > 10100 && id < 10140);  // flash knockdowns
}

TEST(CoherentBouts, SeededBoutsTellOneStoryInOrder) {
    const Roster roster = LoadRoster(kShippedData + "roster");
    const StringTable texts = StringTable::LoadFolder(kShippedData + "commentary");
    const int savedBlock = std::stoi(texts.Text(4350));
    const std::regex placeholder(
        R"(\((FtrA|FtrB|FtrNameA|FtrNameB|RefX|Round#|TotalRounds#|FightDate|punch|/Q|/P|/I|eye|FN|LR|CMan|[hH]eA|[hH]isA|himA|[hH]eB|[hH]isB|himB|AnnX|JudgeX|FtrAPts|FtrBPts|TimerMark|Champ|FtrWin)\))");

    const std::vector<std::pair<CFighter, CFighter>> pairs = NeighbourPairs(roster);
    ASSERT_GT(pairs.size(), 50u);

    int bellsSeen = 0;
    int knockoutsSeen = 0;
    long linesSeen = 0;
    long repeatedInRound = 0;
    for (std::size_t n = 0; n < 300; ++n) {
        const BoutRunInputs inputs = VariedShippedBout(roster, pairs, n, 21000, texts);
        const BoutRunResult r = RunUndisplayedBout(inputs);
        const std::string log = r.Commentary.str();
        SCOPED_TRACE("seed " + std::to_string(inputs.Seed));
        std::string lower = log;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_EQ(lower.find("generic"), std::string::npos);
        if (n % 4 == 0) {
            EXPECT_NE(r.Fighters[1].Trainer.Name, r.Fighters[2].Trainer.Name);
            EXPECT_NE(r.Fighters[1].CutMan.Name, r.Fighters[2].CutMan.Name);
        }
        std::smatch unfilled;
        EXPECT_FALSE(std::regex_search(log, unfilled, placeholder)) << unfilled.str(0);

        const std::vector<Line> lines = ReadLog(log);
        std::set<std::string> inRound;
        int round = 0;
        bool roundOver = false;  // the bell rang over a count, or the bout ended by knockout
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line& line = lines[i];
            if (line.Round != round) {
                round = line.Round;
                inRound.clear();
                roundOver = false;
            }
            if (roundOver) {
                EXPECT_FALSE(IsAction(line.Id))
                    << "round " << round << ": after the bell or the knockout: " << line.Text;
            }
            const bool countLine = line.Id > 3950 && line.Id <= 3960;
            ++linesSeen;
            if (!countLine && !inRound.insert(line.Text).second) ++repeatedInRound;
            if (line.Id > 4400 && line.Id < 4430) {
                roundOver = true;
                ++knockoutsSeen;
            }
            if (line.Id > 4350 && line.Id <= 4350 + 2 * savedBlock) {
                roundOver = true;
                ++bellsSeen;
                // The referee never reaches ten over a fighter the bell saves.
                ASSERT_GT(i, 0u);
                EXPECT_NE(lines[i - 1].Id, 3960) << "round " << round;
            }
        }
    }
    // The same line twice in one round stays a rarity. The decks cannot rule it out: the filler
    // deck starts afresh after a quarter of its wordings, wherever the round is, and the two
    // ring-position decks of the ropes draw from one group; the pools are sized to keep it
    // below one line in a thousand.
    EXPECT_LE(repeatedInRound * 1000, linesSeen) << repeatedInRound << " of " << linesSeen;
    // The walk covered the endings it is about.
    EXPECT_GT(bellsSeen, 0);
    EXPECT_GT(knockoutsSeen, 10);
}

}  // namespace
}  // namespace korvell
