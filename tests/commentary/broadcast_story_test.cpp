// The commentary told like a broadcast: seeded bouts over the shipped roster and texts, each line
// traced to its template, checked for the contradictions a fan notices (a quiet spell after a
// fighter was hurt, a hurt left without a follow-up, corner talk in the middle of a round, a
// knockdown worded harder or softer than its count, damage that stops a bout without having been
// mentioned, crowd colour crowding out the fight); and the round's verdict and the result block
// with scripted texts.

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "commentary/pvt_commentary.h"
#include "engine/bout_state.h"
#include "tests/commentary/event_fixture.h"
#include "tests/engine/shipped_bouts.h"

namespace korvell {
namespace {

using testing::EventFixture;
using testing::kShippedData;
using testing::Line;
using testing::NeighbourPairs;
using testing::ReadLog;
using testing::VariedShippedBout;

bool Between(int id, int from, int to) {
    return id >= from && id <= to;
}
bool Hurt(int id) {
    return Between(id, 3601, 3799) || Between(id, 4301, 4349) || Between(id, 10101, 10119);
}
bool HurtingPunch(int id) {
    return Between(id, 3601, 3799);
}
bool FollowsUp(int id) {
    return Between(id, 6101, 6199) || Between(id, 1901, 1999);
}
// What may come after a hurt with the round about to end: the round's close and what is said
// about the fighters' state as the bell goes.
bool RoundWindsUp(int id) {
    return Between(id, 4201, 4299) || Between(id, 5101, 5399) || Between(id, 1701, 1799) ||
           Between(id, 5901, 6099) || Between(id, 6201, 6299) || Between(id, 1101, 1599) ||
           Between(id, 4601, 4759);
}
// The referee's warnings for fouls, which may interrupt anything.
bool RefereeStepsIn(int id) {
    return Between(id, 2101, 2299);
}
bool Filler(int id, bool (*kind)(int)) {
    return Between(id, 501, 699) && kind(id - 500);
}

TEST(BroadcastStory, SeededBoutsTellOneStoryWithoutContradictions) {
    const Roster roster = LoadRoster(kShippedData + "roster");
    const StringTable texts = StringTable::LoadFolder(kShippedData + "commentary");
    const auto pairs = NeighbourPairs(roster);
    const std::regex elapsed(R"(at (\d+):(\d\d) of round number (\d+))");

    long lines = 0;
    long colour = 0;
    int hurts = 0;
    int damageStoppages = 0;
    int heavyFalls = 0;
    int verdicts = 0;
    for (std::size_t n = 0; n < 200; ++n) {
        const BoutRunInputs inputs = VariedShippedBout(roster, pairs, n, 34000, texts);
        const BoutRunResult r = RunUndisplayedBout(inputs);
        SCOPED_TRACE("seed " + std::to_string(inputs.Seed));
        const std::vector<Line> log = ReadLog(r.Commentary.str());
        lines += static_cast<long>(log.size());

        std::set<int> roundsWithVerdict;
        bool hurtInRound = false;
        bool hurtInBout = false;
        bool actionInRound = false;
        std::set<int> damageTold;  // 1 swelling, 2 cut, 3 injury
        for (std::size_t i = 0; i < log.size(); ++i) {
            const Line& line = log[i];
            const bool newRound = i == 0 || log[i - 1].Round != line.Round;
            if (newRound) hurtInRound = actionInRound = false;
            const Line* next =
                i + 1 < log.size() && log[i + 1].Round == line.Round ? &log[i + 1] : nullptr;
            const std::string where = "round " + std::to_string(line.Round) + ": " + line.Text;

            EXPECT_FALSE(hurtInRound && Filler(line.Id, CPvtCommentary1::CallsTheActionQuiet))
                << where;
            // Nor is a round with a hurt in it closed as a quiet one.
            EXPECT_FALSE(hurtInRound && Between(line.Id, 5951, 5999)) << where;
            EXPECT_FALSE(hurtInBout && Filler(line.Id, CPvtCommentary1::SaysTheBoutIsYoung))
                << where;
            if (Filler(line.Id, CPvtCommentary1::IsColour)) {
                ++colour;
                EXPECT_FALSE(i > 0 && Filler(log[i - 1].Id, CPvtCommentary1::IsColour)) << where;
            }
            if (HurtingPunch(line.Id)) {
                ++hurts;
                if (next) {
                    EXPECT_TRUE(FollowsUp(next->Id) || RoundWindsUp(next->Id) ||
                                RefereeStepsIn(next->Id))
                        << where << " / " << next->Id << " " << next->Text;
                }
            }
            if (Between(line.Id, 2401, 2499)) {
                EXPECT_FALSE(actionInRound) << where;
            }
            if (Between(line.Id, 4301, 4349)) {
                // The count that follows the punch: its last number, 10 for a knockout.
                int count = 0;
                for (std::size_t j = i + 1; j < log.size() && log[j].Round == line.Round; ++j) {
                    if (Between(log[j].Id, 3951, 3960)) count = log[j].Id - 3950;
                    if (Between(log[j].Id, 4401, 4429) || Between(log[j].Id, 4351, 4399)) {
                        count = 10;
                    }
                    if (Between(log[j].Id, 4431, 4499) || count == 10) break;
                }
                const int k = line.Id - 4300;
                // With the round almost out the count is not spoken; it cannot be checked.
                if (CPvtCommentary3::TellsAHeavyFall(k) && count != 0) {
                    ++heavyFalls;
                    EXPECT_GE(count, 7) << where;
                }
                if (CPvtCommentary3::TellsALightFall(k)) {
                    EXPECT_LE(count, 4) << where;
                }
            }
            if (Between(line.Id, 6201, 6299)) {
                EXPECT_EQ(roundsWithVerdict.count(line.Round), 0u) << where;
                roundsWithVerdict.insert(line.Round);
                ++verdicts;
            }
            if (Between(line.Id, 6301, 6399)) damageTold.insert(1);
            if (Between(line.Id, 1101, 1599) || Between(line.Id, 6401, 6449)) damageTold.insert(2);
            if (Between(line.Id, 4601, 4759) || Between(line.Id, 6501, 6599)) damageTold.insert(3);

            if (Hurt(line.Id)) hurtInRound = hurtInBout = true;
            const bool opening = Between(line.Id, 1601, 1699) || Between(line.Id, 2401, 2499);
            if (!opening) actionInRound = true;
        }

        // Every round that ended at the bell, an early bell too, closes with a verdict.
        // A bout stopped on a head butt's cut goes to the cards, at the bell or not: the stoppage
        // ends its round, not a verdict.
        const bool stoppedOnAButt = !log.empty() && Between(log.back().Id, 5801, 5899);
        // A swelling judged at the bell stops the bout in the rest period, after the round's
        // close and verdict.
        const bool lastAtTheBell = (r.BoutResult <= 6 && r.SecondsLeft <= 0 && !stoppedOnAButt) ||
                                   (r.BoutResult == kResultSwelling && r.SecondsLeft <= 0);
        for (int round = 1; round <= r.CurrentRound; ++round) {
            if (round < r.CurrentRound || lastAtTheBell) {
                EXPECT_EQ(roundsWithVerdict.count(round), 1u) << "round " << round;
            }
        }
        // A bout stopped on damage has told of that damage before.
        const int damage = r.BoutResult == kResultSwelling ? 1
                           : r.BoutResult == kResultCut    ? 2
                           : r.BoutResult == kResultInjury ? 3
                                                           : 0;
        if (damage != 0) {
            ++damageStoppages;
            EXPECT_EQ(damageTold.count(damage), 1u) << "result " << r.BoutResult;
        }

        // The result block: one sentence to a line, and a stoppage's time as the time gone.
        const std::string_view all = r.Commentary.view();
        const std::string block(all.substr(all.rfind(std::string(80, '-')) + 80));
        for (std::size_t at = block.find("   "); at != std::string::npos;
             at = block.find("   ", at + 6)) {
            EXPECT_TRUE(at >= 2 && block.compare(at - 2, 8, "\r\n      ") == 0) << block;
        }
        std::smatch time;
        if (std::regex_search(block, time, elapsed)) {
            const int gone = std::stoi(time[1]) * 60 + std::stoi(time[2]);
            EXPECT_NEAR(gone, 180.0 - r.SecondsLeft, 0.51) << block;
        }
    }
    EXPECT_LE(colour * 100, lines * 4) << colour << " of " << lines;
    // The run met what it checks.
    EXPECT_GT(hurts, 100);
    EXPECT_GT(verdicts, 1000);
    EXPECT_GT(heavyFalls, 5);
    EXPECT_GE(damageStoppages, 3);
}

// The round's verdict, from the round's knockdowns and points (never the judges' cards).
TEST(BroadcastStory, RoundVerdictFollowsTheRoundsPunchesAndKnockdowns) {
    const std::string texts =
        "group 6200 blocks 4\n- CLEAR (FtrA)\n-- \n- EDGED (FtrA)\n-- \n- CLOSE (FtrA)\n-- \n"
        "- DOWN (FtrA)\n"
        "group 1700\n- Bell.\n";
    struct Case {
        int Points1, Points2, Downs1, Downs2;  // Downs: knockdowns scored
        std::string Verdict;
        bool WinnerHurt = false;  // the points winner was hurt in the round
    };
    const Case cases[] = {
        {20, 8, 0, 0, "CLEAR Able"},        {8, 20, 0, 0, "CLEAR Baker"},
        {12, 9, 0, 0, "EDGED Able"},        {8, 8, 0, 0, "CLOSE Able"},
        {9, 7, 0, 0, "CLOSE Able"},         {14, 9, 0, 0, "EDGED Able"},
        {9, 25, 1, 0, "DOWN Able"},         {8, 9, 1, 2, "DOWN Baker"},
        {8, 20, 0, 0, "EDGED Baker", true},
    };
    for (const Case& c : cases) {
        EventFixture f(texts, 3, 10);
        if (c.WinnerHurt) f.commentary.Story().NoteHurt(2);
        f.pair[1].RoundPoints[3] = static_cast<Integer>(c.Points1);
        f.pair[2].RoundPoints[3] = static_cast<Integer>(c.Points2);
        f.pair[2].KnockdownsSuffered[3] = static_cast<Integer>(c.Downs1);
        f.pair[1].KnockdownsSuffered[3] = static_cast<Integer>(c.Downs2);
        // The close: the quiet-round roll, then the 1700 deck; the verdict's draw.
        f.random.Queue({1, 1, 1});
        f.commentary.EndOfRound(f.pair, f.bout);
        const auto shown = f.Shown();
        ASSERT_EQ(shown.size(), 2u) << c.Points1 << "-" << c.Points2;
        EXPECT_EQ(shown[1], c.Verdict) << c.Points1 << "-" << c.Points2;
    }
}

// The close that leaves a round to the judges is kept for a round too close to call.
TEST(BroadcastStory, JudgesCloseOnlyForACloseRound) {
    std::string texts =
        "group 6200 blocks 4\n- C\n-- \n- E\n-- \n- T\n-- \n- D\n"
        "group 1700\n";
    for (int k = 1; k <= 18; ++k) texts += "- " + std::string(k == 18 ? "JUDGES" : "Bell") + "\n";
    for (const bool close : {false, true}) {
        EventFixture f(texts, 3, 10);
        f.pair[1].RoundPoints[3] = close ? 8 : 9;
        f.pair[2].RoundPoints[3] = close ? 8 : 1;
        // Neither busy: a quiet round's close only on a roll over 30; else the deck's draws,
        // then the verdict's.
        f.random.Queue({30, 18});
        if (!close) f.random.Queue(1);
        f.random.Queue(1);
        f.commentary.EndOfRound(f.pair, f.bout);
        EXPECT_EQ(f.random.Remaining(), 0u);
        EXPECT_EQ(f.Shown().at(0), close ? "JUDGES" : "Bell") << close;
    }
}

// A round the timekeeper ended early has no closing remarks but still its verdict; and a
// swelling first told at the bell when it grew past its onset in the round is told as one that
// came up fast, then as it stands.
TEST(BroadcastStory, EarlyBellVerdictAndSwellingToldFromItsOnset) {
    const std::string texts =
        "group 6200 blocks 4\n- CLEAR (FtrA)\n-- \n- EDGED (FtrA)\n-- \n- CLOSE (FtrA)\n-- \n"
        "- DOWN (FtrA)\n"
        "group 6300 blocks 5\n- PUFFY (FtrA) (eye)\n-- \n- BADLY (FtrA) (eye)\n-- \n"
        "- CLOSING (FtrA) (eye)\n-- \n- SHUT (FtrA) (eye)\n-- \n- FAST (FtrA) (eye)\n";
    struct Case {
        int Told, Level;  // the band told before, the eye's swelling now
        std::vector<std::string> Shown;
    };
    const Case cases[] = {
        {0, 0, {"CLEAR Able"}},
        {0, 30, {"CLEAR Able", "PUFFY Baker left"}},
        {0, 50, {"CLEAR Able", "FAST Baker left", "BADLY Baker left"}},
        {0, 90, {"CLEAR Able", "FAST Baker left", "SHUT Baker left"}},
        {1, 70, {"CLEAR Able", "CLOSING Baker left"}},
        {2, 50, {"CLEAR Able"}},
    };
    for (const Case& c : cases) {
        EventFixture f(texts, 3, 10);
        f.pair[1].RoundPoints[3] = 20;
        f.pair[2].RoundPoints[3] = 8;
        if (c.Told > 0) {
            f.pair[2].LeftEyeSwelling = {1, 30};
            f.random.Queue({1, 1});
            f.commentary.EarlyBell(f.pair);
            if (c.Told > 1) {
                f.pair[2].LeftEyeSwelling = {1, 50};
                f.random.Queue({1, 1});
                f.commentary.EarlyBell(f.pair);
            }
            f.display.Lines.clear();
        }
        f.pair[2].LeftEyeSwelling = {static_cast<std::uint8_t>(c.Level > 0),
                                     static_cast<std::uint8_t>(c.Level)};
        f.random.Queue({1, 1, 1});
        f.commentary.EarlyBell(f.pair);
        EXPECT_EQ(f.Shown(), c.Shown) << c.Told << " " << c.Level;
    }
}

}  // namespace
}  // namespace korvell
