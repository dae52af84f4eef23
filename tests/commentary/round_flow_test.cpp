// The round-flow commentary walked roll by roll on a fixture table whose every variant reads as
// its own id followed by its subject's last name (Able is fighter 1, Baker fighter 2), so a line
// tells which group, which variant and whose side it came from.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "commentary/commentary.h"
#include "commentary/pvt_commentary.h"
#include "tests/commentary/commentary_fixture.h"

namespace korvell {
namespace {

using testing::CommentaryFixture;

// Eighty dashes frame each "ROUND n" header in the commentary log, one above and one below.
const std::string kRule(80, '-');

// Builds one group of the fixture table: a header "group <base><shape>", then ids base+1 to
// base+variants, one per line, each followed by "(FtrA)" and the optional extra. Group(1640, 9)
// gives ids 1641 to 1649, so an opening read as "1647 Able" is variant 7 of that group.
std::string Group(Long base, int variants, const std::string& shape = "",
                  const std::string& extra = "") {
    std::string text = "group " + std::to_string(base) + shape + "\n";
    for (int k = 1; k <= variants; ++k) {
        text += "- " + std::to_string(base + k) + " (FtrA)" + extra + "\n";
    }
    return text;
}

// Built once in a function-local static, so every fixture shares the same text. The " blocks 9"
// shape splits the 18 foul-warning variants into nine blocks of two. The " (eye)" extra is what
// puts right or left after the name in cut lines.
const std::string& Texts() {
    static const std::string texts = [] {
        std::string t;
        t += Group(1600, 26) + Group(1640, 9);
        for (const Long base : {1650, 1660, 1670, 1680, 1690}) t += Group(base, 3);
        t += Group(1700, 30) + Group(1740, 9) + Group(1760, 3);
        t += Group(1800, 38) + Group(1900, 38) + Group(2000, 3) + Group(2050, 9);
        for (const Long base : {1130, 1160, 1190, 1230, 1310, 1350, 1370, 1400, 1420, 1460, 1480,
                                1500, 1520, 1540, 1580}) {
            t += Group(base, 3, "", " (eye)");
        }
        t += Group(2100, 18, " blocks 9") + Group(2200, 18, " blocks 9") + Group(2300, 2);
        for (Long base = 2500; base <= 2610; base += 10) t += Group(base, 3);
        t += Group(2800, 9, " parts 3");
        // The referee-error remark is a lone entry in "id: text" form rather than a group, and its
        // test queues no roll for it.
        t += "2724: 2724 (FtrA)\n";
        t += Group(5200, 8) + Group(5250, 8) + Group(5300, 2) + Group(5350, 2);
        t += Group(5900, 3) + Group(5950, 3) + Group(6000, 3);
        return t;
    }();
    return texts;
}

// A shown bout that scrolls on by itself, so every line reaches the recording display with its
// colour; both fighters rated alike unless a test says otherwise.
struct RoundFlow : CommentaryFixture {
    CCommentary& commentary;
    explicit RoundFlow(int round = 3, int rounds = 12)
        : CommentaryFixture(Texts()), commentary(context.Commentary()) {
        // Fighter 2 is a copy of fighter 1 with its own id and names, so the two overall ratings
        // match, as the first NewRound test asserts; Mismatch() widens the gap.
        pair[2].Fighter = pair[1].Fighter;
        pair[2].Fighter.FighterId = 2;
        pair[2].Fighter.FirstName = "Bob";
        pair[2].Fighter.LastName = "Baker";
        // ScheduledRounds decides which rounds count as next-to-last and last, and so which
        // openings and closes fit.
        bout.ScheduledRounds = static_cast<Integer>(rounds);
        bout.NoDisplay = false;
        display.AutoScrollOn = true;
        commentary.Initialize(pair, bout);
        state().CurrentRound = static_cast<Integer>(round);
        state().SecondsLeft = 60.0f;
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& line : display.Lines) lines.push_back(line.Text);
        return lines;
    }
    // The only line written so far, or none.
    std::optional<std::string> Line() const {
        // Fails the test when more than one line was written, but still returns the latest one.
        EXPECT_LE(display.Lines.size(), 1u);
        if (display.Lines.empty()) return std::nullopt;
        return display.Lines.back().Text;
    }
    // 0 stands for no line; real colours are compared as kColourWhite, kColourYellow, or
    // kColourFighterBase plus a fighter number.
    int Colour() const { return display.Lines.empty() ? 0 : display.Lines.back().Colour; }
    void Round(int round) { state().CurrentRound = static_cast<Integer>(round); }
    // Sets fighter 2's CF ratings to 15 and fighter 1's to 1; the first NewRound test checks that
    // this opens a gap of at least 6 in overall rating.
    void Mismatch() {
        pair[2].Fighter.CFvsBoxer = 15;
        pair[2].Fighter.CFvsSlugger = 15;
        pair[1].Fighter.CFvsBoxer = 1;
        pair[1].Fighter.CFvsSlugger = 1;
    }
    // Each test queues exactly the rolls a path should draw, so a leftover roll means a draw the
    // code skipped.
    bool AllRollsUsed() const { return random.Remaining() == 0; }
};

using Lines = std::vector<std::string>;

TEST(NewRound, RoundOneMatchesTheOpeningToTheRatingGapAndStartsTheLog) {
    RoundFlow even(1);
    ASSERT_EQ(even.pair[1].Fighter.OverallRating(), even.pair[2].Fighter.OverallRating());
    even.random.Queue({8, 7});  // 8 needs a mismatch, 7 an even match
    even.commentary.NewRound(even.pair, even.bout);
    // Round 1's header has no leading line breaks; a blank line follows it, then the opening and a
    // closing break.
    EXPECT_EQ(even.state().CommentaryLog,
              kRule + "\r\nROUND 1\r\n" + kRule + "\r\n" + "\r\n1647 Able\r\n");
    EXPECT_EQ(even.Colour(), kColourWhite);

    RoundFlow mismatch(1);
    mismatch.Mismatch();
    ASSERT_GE(std::abs(mismatch.pair[1].Fighter.OverallRating() -
                       mismatch.pair[2].Fighter.OverallRating()),
              6);
    mismatch.random.Queue({7, 8});
    mismatch.commentary.NewRound(mismatch.pair, mismatch.bout);
    // With the gap, 7 is refused and 8 accepted: 1648 is variant 8 of the 1640 group.
    EXPECT_EQ(mismatch.Line(), "1648 Able");
    EXPECT_TRUE(mismatch.AllRollsUsed());
}

TEST(NewRound, LaterRoundsChooseTheirOpening) {
    struct Case {
        const char* what;
        int round;
        int score1, score2;
        std::initializer_list<std::int32_t> rolls;
        std::string line;
    };
    // Each case gives a round of 12, the two running scores, the rolls and the whole line. In the
    // next-to-last round, a trail of 4 or 7 joins three remarks from the 1650, 1660 and 1670
    // groups into a single line. A lead of 3 takes the 1680 group, and a first roll of 4 falls
    // back to the 1600 deck. The last round uses 1690, and other rounds draw their variant from
    // the deck after the first roll.
    const Case cases[] = {
        {"next-to-last, fighter 2 trails by 4",
         11,
         10,
         6,
         {3, 1, 2, 3},
         "1651 Able1662 Baker1673 Able"},
        {"next-to-last, fighter 1 trails", 11, 2, 9, {1, 3, 3, 1}, "1653 Able1663 Able1671 Able"},
        {"next-to-last, a lead of 3 is no trail", 11, 9, 6, {2, 2}, "1682 Able"},
        {"next-to-last, roll 4 takes the deck", 11, 10, 0, {4, 5}, "1605 Able"},
        {"last round", 12, 10, 0, {2, 3}, "1693 Able"},
        {"last round, roll 9", 12, 0, 0, {9, 1}, "1691 Able"},
        {"middle round", 4, 10, 0, {1, 9}, "1609 Able"},
        {"26 only in round R div 2", 6, 0, 0, {5, 26}, "1626 Able"},
        {"26 refused elsewhere", 5, 0, 0, {5, 26, 2}, "1602 Able"},
        {"18 needs a roll of 1", 3, 0, 0, {5, 18, 2, 18, 1}, "1618 Able"},
        {"21 needs fighter 1 marked", 3, 0, 0, {5, 21, 4}, "1604 Able"},
    };
    for (const Case& c : cases) {
        RoundFlow fx(c.round);
        fx.pair[1].RunningScore = static_cast<Integer>(c.score1);
        fx.pair[2].RunningScore = static_cast<Integer>(c.score2);
        fx.random.Queue(c.rolls);
        fx.commentary.NewRound(fx.pair, fx.bout);
        EXPECT_EQ(fx.Line(), c.line) << c.what;
        EXPECT_TRUE(fx.AllRollsUsed()) << c.what;
        // The header comes two line breaks after the last round's lines, before the opening.
        EXPECT_EQ(fx.state().CommentaryLog, "\r\n\r\n" + kRule + "\r\nROUND " +
                                                std::to_string(c.round) + "\r\n" + kRule +
                                                "\r\n\r\n" + c.line + "\r\n")
            << c.what;
    }
    // With only fighter 2 marked, 21 is still refused and 23 is taken.
    RoundFlow marked(3);
    marked.pair[2].CarryOverMark = true;
    marked.random.Queue({5, 21, 23});
    marked.commentary.NewRound(marked.pair, marked.bout);
    EXPECT_EQ(marked.Line(), "1623 Able");
}

TEST(NewRound, EachDeckOpeningOnlyOncePerBout) {
    // Forty scheduled rounds keep rounds 2 and 3 away from the next-to-last and last openings, and
    // move the round-R-div-2 variant to round 20.
    RoundFlow fx(2, 40);
    // 26 fits round 20 only and 18 needs a lucky roll; every other variant is used once, and
    // a variant drawn again is passed over without a word.
    fx.random.Queue({5, 1, 5, 1, 2});
    fx.commentary.NewRound(fx.pair, fx.bout);
    fx.Round(3);
    fx.commentary.NewRound(fx.pair, fx.bout);
    EXPECT_EQ(fx.Lines(), (Lines{"1601 Able", "1602 Able"}));
    EXPECT_TRUE(fx.AllRollsUsed());
}

TEST(NewRound, AnExhaustedDeckOpensWithTheHeaderAlone) {
    RoundFlow fx(2, 40);
    for (int k = 1; k <= 26; ++k) {
        // Skips the variants that need a condition round 2 does not meet. Each of the other 22 is
        // then accepted on its single draw, leaving only 18, 21, 23 and 26 unused.
        if (k == 18 || k == 21 || k == 23 || k == 26) continue;
        fx.random.Queue({5, k});
        fx.commentary.NewRound(fx.pair, fx.bout);
    }
    // Clears what the 22 openings wrote, so Line() below sees only the round-20 opening.
    fx.state().CommentaryLog.clear();
    fx.display.Lines.clear();
    fx.Round(20);
    fx.random.Queue({5, 26});
    fx.commentary.NewRound(fx.pair, fx.bout);
    EXPECT_EQ(fx.Line(), "1626 Able");
    // Only 18, 21 and 23 are left and none of them fits: no opening, but the header stands.
    fx.Round(21);
    fx.random.Queue(5);
    // Queues exactly kMaxRefusedDraws refused draws of 21; after them NewRound writes no opening
    // line.
    for (int i = 0; i < kMaxRefusedDraws; ++i) fx.random.Queue(21);
    fx.commentary.NewRound(fx.pair, fx.bout);
    // Still only the round-20 line, because the header goes to the log and not to the display.
    EXPECT_EQ(fx.display.Lines.size(), 1u);
    EXPECT_TRUE(fx.state().CommentaryLog.ends_with("ROUND 21\r\n" + kRule + "\r\n"));
}

TEST(EndOfRound, PicksTheCloseByTheRound) {
    struct Case {
        const char* what;
        int round;
        int knockdowns1;
        int points1, points2;
        std::initializer_list<std::int32_t> rolls;
        std::string line;
    };
    // Each case gives the round, fighter 1's knockdowns scored, both fighters' points for that
    // round, the rolls and the line. Two knockdowns take the 5900 group and 10 points each take
    // 6000. At 9 each a roll is spent: 31 goes to 5950 and 30 to the round's close. At 10 against
    // 0 the code goes to the close without that roll. The close draws from 1700, from 1740 in
    // round 1, and from 1760 in the last round whatever the knockdowns.
    const Case cases[] = {
        {"two knockdowns scored", 3, 2, 12, 12, {2}, "5902 Able"},
        {"both busy", 3, 0, 10, 10, {3}, "6003 Able"},
        {"quiet, roll above 30", 3, 0, 9, 9, {31, 1}, "5951 Able"},
        {"quiet, roll 30", 3, 0, 9, 9, {30, 4}, "1704 Able"},
        {"one busy goes straight to the round's close", 3, 0, 10, 0, {5}, "1705 Able"},
        {"29 only in round R div 2", 6, 0, 10, 0, {29}, "1729 Able"},
        {"29 refused elsewhere", 5, 0, 10, 0, {29, 1}, "1701 Able"},
        {"30 only in the next-to-last", 11, 0, 10, 0, {30}, "1730 Able"},
        {"30 refused elsewhere", 10, 0, 10, 0, {30, 3}, "1703 Able"},
        {"round 1, evenly matched", 1, 0, 10, 0, {2, 1}, "1741 Able"},
        {"last round, knockdowns or not", 12, 3, 12, 12, {2}, "1762 Able"},
    };
    for (const Case& c : cases) {
        RoundFlow fx(c.round);
        fx.pair[1].KnockdownsScored = static_cast<Integer>(c.knockdowns1);
        // RoundPoints is indexed by round number, so only the current round's entry is filled.
        fx.pair[1].RoundPoints[c.round] = static_cast<Integer>(c.points1);
        fx.pair[2].RoundPoints[c.round] = static_cast<Integer>(c.points2);
        fx.random.Queue(c.rolls);
        fx.commentary.EndOfRound(fx.pair, fx.bout);
        EXPECT_EQ(fx.Line(), c.line) << c.what;
        // Every round-closing line is white.
        EXPECT_EQ(fx.Colour(), kColourWhite) << c.what;
        EXPECT_TRUE(fx.AllRollsUsed()) << c.what;
    }
}

TEST(EvenExchange, SubjectByTheKindOfExchange) {
    struct Case {
        int hitter;
        int type;
        std::initializer_list<std::int32_t> rolls;
        std::string line;
    };
    // Nine variants: the first six (2 x 3) tell of one fighter doing better, the last three of
    // an even trade.
    const Case cases[] = {
        {2, 1, {7, 2}, "2052 Baker"},      // the hitter did better
        {2, 50, {6}, "2056 Baker"},        //
        {1, 51, {3, 8, 2}, "2058 Baker"},  // even: the subject is drawn, whoever hit
        {2, 80, {9, 1}, "2059 Able"},      //
        {1, 81, {1}, "2051 Baker"},        // the other fighter did better
        {1, 100, {9, 4}, "2054 Baker"},    //
    };
    for (const Case& c : cases) {
        RoundFlow fx;
        fx.random.Queue(c.rolls);
        // Types up to 50 make the hitter the subject, and 81 and up make it the other fighter;
        // both keep drawing until a variant from 1 to 6 comes. Types 51 to 80 are an even trade
        // that draws until 7, 8 or 9, then rolls 1 or 2 for the subject. So {3, 8, 2} refuses 3,
        // takes 8 and names fighter 2.
        fx.commentary.EvenExchange(c.hitter, c.type, fx.pair);
        EXPECT_EQ(fx.Line(), c.line) << c.type;
        // Exchange lines are white whoever the subject is.
        EXPECT_EQ(fx.Colour(), kColourWhite);
        EXPECT_TRUE(fx.AllRollsUsed()) << c.type;
    }
}

TEST(EvenExchange, WordingsComeBackInTheNextOddRound) {
    RoundFlow fx(3);
    // Round 3 rolls are variants 7, 8 and 9 of the even trade, with subjects 1, 2 and 1.
    fx.random.Queue({7, 1, 8, 2, 9, 1});
    for (int i = 0; i < 3; ++i) fx.commentary.EvenExchange(1, 60, fx.pair);
    // The even third is used up: nothing to say, and no roll spent on it.
    fx.commentary.EvenExchange(1, 60, fx.pair);
    // Round 4 is even: no reset.
    fx.Round(4);
    fx.random.Queue({1});
    // Type 10 draws from the one-sided variants, which the round-3 calls left untouched. The
    // type-70 call that follows finds the even third still spent and draws nothing.
    fx.commentary.EvenExchange(1, 10, fx.pair);
    fx.commentary.EvenExchange(1, 70, fx.pair);
    // Round 5 starts afresh, once.
    fx.Round(5);
    fx.random.Queue({7, 2, 1, 1, 2});
    fx.commentary.EvenExchange(1, 60, fx.pair);
    fx.commentary.EvenExchange(1, 10, fx.pair);
    // Variant 1 was taken one call earlier, so this draw of 1 is passed over and 2 is taken.
    fx.commentary.EvenExchange(1, 10, fx.pair);
    EXPECT_EQ(fx.Lines(), (Lines{"2057 Able", "2058 Baker", "2059 Able", "2051 Able", "2057 Baker",
                                 "2051 Able", "2052 Able"}));
    EXPECT_TRUE(fx.AllRollsUsed());
}

TEST(EvenExchange, FollowedByTheHittersKillerInstinct) {
    RoundFlow fx;
    fx.state().KillerInstinctOwner = 2;
    // -1 is the value these tests give KillerInstinctActive for an active spell. With fighter 2 as
    // owner, his hit is followed by a line from the 1900 group in his colour.
    fx.state().KillerInstinctActive = -1;
    fx.random.Queue({1, 5});
    fx.commentary.EvenExchange(2, 10, fx.pair);
    EXPECT_EQ(fx.Lines(), (Lines{"2051 Baker", "1905 Baker"}));
    EXPECT_EQ(fx.Colour(), kColourFighterBase + 2);
}

TEST(KillerInstinct, OnlyTheOwnerOfAnActiveSpell) {
    RoundFlow fx;
    fx.state().KillerInstinctOwner = 1;
    fx.commentary.KillerInstinct(1, fx.pair);  // no spell
    fx.state().KillerInstinctActive = -1;
    fx.commentary.KillerInstinct(2, fx.pair);  // not his
    EXPECT_TRUE(fx.display.Lines.empty());
}

TEST(KillerInstinct, VariantRules) {
    struct Case {
        int k;
        int round;
        float seconds;
        int ki;
        bool accepted;
    };
    // Each case gives the first variant drawn, the round, the seconds left, fighter 2's
    // KillerInstinct rating, and whether the variant fits. Pairs straddle a rule's edge: variant 3
    // is taken with 45 seconds left and refused with 46, and variant 1 is taken at a rating of 7
    // and refused at 6.
    const Case cases[] = {
        {1, 3, 100, 7, true},     {1, 3, 100, 6, false},  {2, 4, 100, 0, true},
        {2, 3, 100, 0, false},    {3, 1, 45, 0, true},    {3, 1, 46, 0, false},
        {4, 1, 100, 6, true},     {4, 1, 100, 7, false},  {10, 4, 90, 0, true},
        {10, 4, 89, 0, false},    {10, 3, 120, 0, false}, {11, 3, 10, 9, false},
        {11, 4, 100, 8, true},    {11, 4, 20, 2, true},   {11, 4, 21, 7, false},
        {13, 1, 30, 0, true},     {13, 1, 31, 0, false},  {21, 1, 30, 0, true},
        {28, 1, 30.5f, 0, false}, {29, 1, 30, 0, true},   {35, 1, 29.9f, 0, false},
        {36, 1, 30, 7, true},     {36, 1, 30, 6, false},  {37, 1, 100, 5, true},
        {37, 1, 100, 4, false},   {38, 1, 100, 4, true},  {38, 1, 100, 5, false},
        {38, 1, 29, 0, false},    {12, 1, 0, 0, true},
    };
    for (const Case& c : cases) {
        RoundFlow fx(c.round);
        fx.state().SecondsLeft = c.seconds;
        fx.state().KillerInstinctOwner = 2;
        fx.state().KillerInstinctActive = -1;
        fx.pair[2].KillerInstinct = static_cast<Integer>(c.ki);
        fx.random.Queue({c.k, 5});
        fx.commentary.KillerInstinct(2, fx.pair);
        // A refused first draw is followed by the queued 5, so the line is 1905 and no roll is
        // left; an accepted draw leaves the 5 unused.
        const std::string expected = std::to_string(c.accepted ? 1900 + c.k : 1905) + " Baker";
        EXPECT_EQ(fx.Line(), expected) << "variant " << c.k << " in round " << c.round;
        EXPECT_EQ(fx.random.Remaining(), c.accepted ? 1u : 0u) << c.k;
    }
}

// Round 4, fighter 2 knocked down in round 3; the timing rolls let the remark through.
struct CarryOver : RoundFlow {
    CarryOver() : RoundFlow(4) {
        state().SecondsLeft = 50.0f;
        // KnockdownsSuffered is indexed by round; these tests always put the knockdown in the
        // round before the current one.
        pair[2].KnockdownsSuffered[3] = 1;
    }
    // The four timing rolls come first and the variant draws after them, so Call({}) checks a call
    // that passes the timing but should draw nothing.
    void Call(std::initializer_list<std::int32_t> draws) {
        random.Queue({30, 20, 5, 5});  // 50 is not above 30 + 20 nor below 5 + 5
        random.Queue(draws);
        commentary.CarryOverEffects(pair);
    }
};

TEST(CarryOverEffects, OnlyFromRoundTwoInsideTheTimingWindow) {
    CarryOver fx;
    fx.Round(1);
    fx.commentary.CarryOverEffects(fx.pair);  // no roll at all
    fx.Round(4);
    fx.random.Queue({30, 19});  // 50 seconds left is too early
    fx.commentary.CarryOverEffects(fx.pair);
    fx.state().SecondsLeft = 15.0f;
    fx.random.Queue({10, 5, 10, 6});  // 15 seconds left is too late
    fx.commentary.CarryOverEffects(fx.pair);
    // A bout ended by knockout stops the call before any roll; nothing is queued for it, and every
    // roll is still used.
    fx.state().BoutResult = kResultKnockout;
    fx.commentary.CarryOverEffects(fx.pair);
    EXPECT_TRUE(fx.display.Lines.empty());
    EXPECT_TRUE(fx.AllRollsUsed());
}

TEST(CarryOverEffects, OneRemarkPerGroupAndRound) {
    CarryOver fx;
    // A marked fighter's remarks come from the 5200 group, in yellow.
    fx.pair[2].CarryOverMark = true;
    fx.Call({3});
    fx.Call({});  // already remarked this round
    // Round 5 allows a new remark, and the knockdown that prompts it now has to be in round 4.
    fx.Round(5);
    fx.pair[2].KnockdownsSuffered[4] = 1;
    fx.Call({4});
    EXPECT_EQ(fx.Lines(), (Lines{"5203 Baker", "5204 Baker"}));
    EXPECT_EQ(fx.Colour(), kColourYellow);
    EXPECT_TRUE(fx.AllRollsUsed());
}

TEST(CarryOverEffects, VariantRulesCompareRoundPoints) {
    CarryOver marked;
    marked.pair[2].CarryOverMark = true;
    marked.pair[2].RoundPoints[3] = 8;
    marked.pair[1].RoundPoints[3] = 7;  // 5 and 6 need the other at least as busy last round
    // Fighter 1's 7 in round 3 is below fighter 2's 8, so 5 and 6 are refused and 1 is taken.
    marked.Call({5, 6, 1});
    EXPECT_EQ(marked.Line(), "5201 Baker");

    CarryOver unmarked;
    unmarked.pair[2].RoundPoints[4] = 3;
    unmarked.pair[1].RoundPoints[4] = 3;  // 8 needs him at least as busy this round
    // Unmarked remarks come from the 5250 group.
    unmarked.Call({8});
    EXPECT_EQ(unmarked.Line(), "5258 Baker");
    EXPECT_TRUE(unmarked.AllRollsUsed());
}

TEST(CarryOverEffects, BothFightersAndBothGroups) {
    CarryOver both;
    // Both fighters were knocked down in round 3 and neither is marked, so a single remark comes
    // from the 5350 group.
    both.pair[1].KnockdownsSuffered[3] = 2;
    both.Call({2});
    EXPECT_EQ(both.Line(), "5352 Able");  // both unmarked: told for fighter 1

    // One marked, one unmarked: both remarks are written, the marked one first.
    CarryOver mixed;
    mixed.pair[1].KnockdownsSuffered[3] = 1;
    mixed.pair[1].CarryOverMark = true;
    // The marked remark takes roll 1 from 5200 for fighter 1, and the unmarked one takes roll 2
    // from 5250 for fighter 2; the second Call draws nothing.
    mixed.Call({1, 2});
    mixed.Call({});
    EXPECT_EQ(mixed.Lines(), (Lines{"5201 Able", "5252 Baker"}));
    EXPECT_TRUE(mixed.AllRollsUsed());
}

TEST(Cut, LinesFromTheSideOfTheFighterWhoCausedIt) {
    struct Case {
        int state;
        int type;
        std::string line;
    };
    // Fighter 1 is cut; the lines are Baker's.
    const Case cases[] = {
        {1, 1, "1162 Baker right"}, {1, 2, "1132 Baker right"}, {1, 3, "1232 Baker right"},
        {1, 4, "1232 Baker left"},  {1, 6, "1192 Baker left"},  {1, 8, "1312 Baker left"},
        {2, 1, "1372 Baker right"}, {2, 2, "1352 Baker right"}, {2, 4, "1422 Baker left"},
        {2, 5, "1402 Baker right"}, {2, 8, "1462 Baker left"},  {3, 1, "1502 Baker right"},
        {3, 2, "1482 Baker right"}, {3, 3, "1542 Baker right"}, {3, 6, "1522 Baker left"},
        {3, 7, "1582 Baker right"},
    };
    for (const Case& c : cases) {
        RoundFlow fx;
        fx.random.Queue(2);
        // The first argument is the fighter who is cut; the line and its colour belong to the
        // other fighter. State and type choose the group and the side: state 1 with types 3 and 4
        // shares the 1230 group, right and left.
        fx.commentary.Cut(1, c.state, c.type, false);
        EXPECT_EQ(fx.Line(), c.line) << c.state << "/" << c.type;
        EXPECT_EQ(fx.Colour(), kColourFighterBase + 2);
    }
}

TEST(Cut, ImpossibleArgumentsStopWithAMessage) {
    RoundFlow fx;
    // A type of 9, a state of 4 and a state of 0 write no line and a stop warning each; the first
    // warning names CutOpened.
    fx.commentary.Cut(2, 1, 9, false);
    fx.commentary.Cut(2, 4, 1, false);
    fx.commentary.Cut(2, 0, 1, true);
    EXPECT_TRUE(fx.display.Lines.empty());
    EXPECT_EQ(fx.display.Warnings(),
              (std::vector<std::string>{"Stop in CutOpened", "Stop in Cut", "Stop in Cut"}));
}

TEST(Cut, ReopenedAndWorsenedNeverRepeatTheirLastVariant) {
    RoundFlow fx;
    // One memory per state, shared by the kinds of cut.
    fx.random.Queue({1, 1, 3, 1, 3, 2});
    fx.commentary.Cut(2, 2, 1, false);
    fx.commentary.Cut(2, 2, 2, false);  // 1 again is drawn over
    fx.commentary.Cut(2, 3, 1, false);  // the other state remembers nothing yet
    // State 2 last used 3, so this 3 is drawn over and 2 is taken; the 1 used two calls ago no
    // longer blocks anything.
    fx.commentary.Cut(2, 2, 2, false);
    EXPECT_EQ(fx.Lines(),
              (Lines{"1371 Able right", "1353 Able right", "1501 Able right", "1352 Able right"}));
    EXPECT_TRUE(fx.AllRollsUsed());
}

TEST(FoulWarning, TypesTwoToTenHaveTheirOwnBlock) {
    RoundFlow fx;
    fx.random.Queue({2, 1, 2});
    fx.commentary.FoulWarning(1, 10);  // ninth block: 2100 + 8 x 2 + 2
    fx.commentary.FoulWarning(2, 2);
    fx.commentary.FoulWarning(2, 5);
    // The warned fighter is the subject and gives the colour, here fighter 2.
    EXPECT_EQ(fx.Lines(), (Lines{"2118 Able", "2101 Baker", "2108 Baker"}));
    EXPECT_EQ(fx.Colour(), kColourFighterBase + 2);
    EXPECT_TRUE(fx.AllRollsUsed());
}

TEST(FoulWarning, OtherTypesRollForTheirBlock) {
    struct Case {
        Long type;
        int roll;
        int block;
    };
    // Each case gives the foul type, the block roll and the block. Rolls 1 to 30 give block 0, 31
    // to 35 block 1, and 36 block 2. Then 41, 51, 61, 71, 81 and 91 each open the next block, up
    // to block 8. Types 0, 11 and -1 behave like 1.
    const Case cases[] = {{1, 1, 0},  {1, 30, 0},  {0, 31, 1}, {1, 35, 1}, {11, 36, 2},
                          {1, 41, 3}, {1, 51, 4},  {1, 61, 5}, {1, 71, 6}, {1, 81, 7},
                          {1, 90, 7}, {-1, 91, 8}, {1, 100, 8}};
    for (const Case& c : cases) {
        RoundFlow fx;
        // The variant roll is queued before the block roll, so every line is variant 2 of its
        // block: 2200 + 2 × block + 2.
        fx.random.Queue({2, c.roll});
        fx.commentary.FoulWarning(1, c.type);
        EXPECT_EQ(fx.Line(), std::to_string(2200 + 2 * c.block + 2) + " Able") << c.roll;
    }
    RoundFlow fx;
    fx.random.Queue({2, 1, 2, 1, 1});  // the second warning draws 2 again, then 1
    fx.commentary.FoulWarning(1, 1);
    fx.commentary.FoulWarning(1, 1);
    EXPECT_EQ(fx.Lines(), (Lines{"2202 Able", "2201 Able"}));
}

TEST(SingleEvents, RefereeErrorsPushesAndStoppageWarnings) {
    RoundFlow fx;
    // A single-entry remark needs no roll; the line is fighter 1's and in his colour.
    fx.commentary.RefereeError(3, 4, 1);
    fx.commentary.RefereeError(7, 4, 1);  // no such kind: nothing to say
    EXPECT_EQ(fx.Lines(), (Lines{"2724 Able"}));
    EXPECT_EQ(fx.Colour(), kColourFighterBase + 1);

    RoundFlow push;
    push.random.Queue(2);
    push.commentary.PushedDown(2);
    EXPECT_EQ(push.Line(), "2002 Baker");
    EXPECT_EQ(push.Colour(), kColourFighterBase + 2);

    // The stoppage warnings are never reset: once both are used, there is nothing more to say.
    RoundFlow tko;
    tko.random.Queue({2, 2, 1});
    tko.commentary.TKOPossible(1);
    tko.commentary.TKOPossible(2);
    // Both variants are spent, so the third call draws no roll and writes nothing.
    tko.commentary.TKOPossible(2);
    EXPECT_EQ(tko.Lines(), (Lines{"2302 Able", "2301 Baker"}));
    EXPECT_EQ(tko.Colour(), kColourFighterBase + 2);
    EXPECT_TRUE(tko.AllRollsUsed());
}

TEST(PunchMissed, VariantRules) {
    struct Case {
        int k;
        int round;
        int handedness;
        bool accepted;
    };
    // Variant 18 fits rounds 4 to 7 and variant 32 rounds 2 to 7. Variant 37 needs Handedness 0
    // and variant 38 Handedness 1. A refused draw falls to the queued 1.
    const Case cases[] = {
        {18, 4, 0, true}, {18, 7, 0, true},  {18, 3, 0, false}, {18, 8, 0, false},
        {32, 2, 0, true}, {32, 7, 0, true},  {32, 1, 0, false}, {32, 8, 0, false},
        {37, 1, 0, true}, {37, 1, 1, false}, {38, 1, 1, true},  {38, 1, 0, false},
    };
    for (const Case& c : cases) {
        RoundFlow fx(c.round);
        fx.pair[1].Fighter.Handedness = static_cast<Integer>(c.handedness);
        fx.random.Queue({c.k, 1});
        fx.commentary.PunchMissed(1, 3, fx.pair);
        EXPECT_EQ(fx.Line(), std::to_string(c.accepted ? 1800 + c.k : 1801) + " Able") << c.k;
        EXPECT_EQ(fx.Colour(), kColourFighterBase + 1);
    }
}

TEST(PrefightConditioning, ReturnsTheRemarkForTheConditionLevel) {
    RoundFlow fx;
    CCombatant fighter;
    const struct {
        int level;
        Long group;
    } cases[] = {{0, 2500}, {3, 2530}, {8, 2580}, {10, 2590}, {12, 2610}};
    for (const auto& c : cases) {
        fighter.ConditionLevel = static_cast<Integer>(c.level);
        fx.random.Queue(2);
        EXPECT_EQ(fx.commentary.PrefightConditioning(2, fighter),
                  std::to_string(c.group + 2) + " Baker");
    }
    // No immediate repeat within a group.
    fighter.ConditionLevel = 3;
    fx.random.Queue({2, 3});
    // Fighter 2 took variant 2 of the 2530 group earlier, so fighter 1's draw of 2 is refused; the
    // memory is kept per group, not per fighter.
    EXPECT_EQ(fx.commentary.PrefightConditioning(1, fighter), "2533 Able");
    // Returned, never written.
    EXPECT_TRUE(fx.display.Lines.empty());
    EXPECT_EQ(fx.state().CommentaryLog, "");

    // Levels outside the table, including 9, return an empty string and log stop warnings instead
    // of a remark.
    for (const int level : {-2, -1, 9, 13}) {
        fighter.ConditionLevel = static_cast<Integer>(level);
        EXPECT_EQ(fx.commentary.PrefightConditioning(1, fighter), "") << level;
    }
    EXPECT_EQ(fx.display.Warnings(), (std::vector<std::string>{"Stop in PrefightConditioning",
                                                               "Stop in PrefightConditioning",
                                                               "Stop in PrefightConditioning"}));
    EXPECT_TRUE(fx.AllRollsUsed());
}

TEST(Training, TheOutcomePicksTheThird) {
    struct Case {
        Integer outcome;
        Long id;
        bool success;
    };
    const Case cases[] = {{1, 2802, true},  {2, 2812, false}, {3, 2812, false},
                          {4, 2822, false}, {0, 2802, false}, {5, 2802, false}};
    for (const Case& c : cases) {
        // Starts opposite to the expected value, so the check proves that TrainingTextId writes
        // success on every call.
        bool success = !c.success;
        // Outcome 1 gives 2802 and success; 2 and 3 give 2812, 4 gives 2822, and 0 or 5 fall back
        // to 2802 without success.
        EXPECT_EQ(CPvtCommentary2::TrainingTextId(2800, 10, 2, c.outcome, success), c.id);
        EXPECT_EQ(success, c.success) << c.outcome;
    }
}

TEST(Training, ReturnsTheReportWithoutWritingIt) {
    RoundFlow fx;
    CCombatant fighter = fx.pair[1];
    bool success = true;
    fighter.TrainingFocus = 0;  // nothing trained, nothing to report
    // With no training focus there is no report, and success comes back false.
    EXPECT_EQ(fx.commentary.Training(1, fighter, success), "");
    EXPECT_FALSE(success);

    // The training itself rolls its own dice, so this bout runs on a seeded source.
    SeededRandom seeded(11);
    // Shares the fixture's fighters, bout and display but not its roll queue; the text table is
    // copied from the fixture's context.
    BoutContext camp{fx.pair, fx.bout, seeded, fx.display};
    camp.Texts = fx.context.Texts;
    fighter.TrainingFocus = 1;
    for (int i = 0; i < 10; ++i) {
        const std::string report = camp.Commentary().Training(2, fighter, success);
        // A four-digit id plus " Baker" is ten characters; variants 1 to 3 are the successful
        // ones.
        ASSERT_EQ(report.size(), 10u) << report;
        const int k = std::stoi(report.substr(0, 4)) - 2800;
        EXPECT_TRUE(k >= 1 && k <= 9 && report.ends_with(" Baker")) << report;
        EXPECT_EQ(success, k <= 3) << report;
    }
    EXPECT_TRUE(fx.display.Lines.empty());
}

TEST(RoundFlowLog, HeadersFrameEachRoundsLines) {
    RoundFlow fx(1, 4);
    // In round 1, 7 gives opening 1647, 30 sends the close to round 1's own group, and 3 picks
    // 1743. In round 2, 5 and then 3 give deck variant 1603.
    fx.random.Queue({7, 30, 3});
    fx.commentary.NewRound(fx.pair, fx.bout);
    fx.commentary.EndOfRound(fx.pair, fx.bout);
    fx.Round(2);
    fx.random.Queue({5, 3});
    fx.commentary.NewRound(fx.pair, fx.bout);
    // Each line is written with a break before and after it. A new round's header comes two
    // further breaks after the previous round's last line.
    EXPECT_EQ(fx.state().CommentaryLog,
              kRule + "\r\nROUND 1\r\n" + kRule + "\r\n\r\n1647 Able\r\n\r\n1743 Able\r\n\r\n\r\n" +
                  kRule + "\r\nROUND 2\r\n" + kRule + "\r\n\r\n1603 Able\r\n");
}

}  // namespace
}  // namespace korvell
