// The damage, foul, corner-talk and knockdown texts: every group the bout can ask for, with its
// shape and minimum, and the situation rules that tie particular variants to particular moments.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "text_checks.h"

namespace korvell::texts {
namespace {

int Count(int base) {
    return std::stoi(RealTable().Text(base));
}

TEST(DamageTexts, EveryGroupKeepsItsShapeMinimumAndPlaceholders) {
    const GroupRule rules[] = {
        // Cuts opened: lip, nose, under an eye, over an eye, gash; the eye cuts name the eye.
        {1130, 12},
        {1160, 12},
        {1190, 12, Shape::Plain, kEye},
        {1230, 12, Shape::Plain, kEye},
        {1310, 12, Shape::Plain, kEye},
        // Reopened and worsened cuts: the eye is not known to the line, so no "(eye)".
        {1350, 6},
        {1370, 6},
        {1400, 6},
        {1420, 6},
        {1460, 6},
        {1480, 6},
        {1500, 6},
        {1520, 6},
        {1540, 6},
        {1580, 6},
        // Fouls.
        {2100, 6, Shape::Blocks9},
        {2200, 6, Shape::Blocks9},
        {2300, 20},
        {4800, 10},
        {4900, 10},
        // Corner talk.
        {2400, 15, Shape::Blocks2, kCornerman},
        // Knockdowns, counts and stamina.
        {3900, 8},
        {4200, 6},
        {4220, 6},
        {4240, 8},
        {4280, 6},
        {4300, 25, Shape::Plain, kPunch},
        {4350, 6, Shape::Blocks2},
        {4400, 12},
        {4430, 8},
        {4470, 10},
        {4500, 15},
        // Injuries; the hand and the jaw hold a second set for later rounds.
        {4600, 6},
        {4620, 6, Shape::Blocks2},
        {4640, 6},
        {4660, 6},
        {4680, 6},
        {4700, 6},
        {4720, 6, Shape::Blocks2},
        {4740, 6},
        // Damage as it builds: a swelling by band, cuts recalled between rounds and at a
        // stoppage (closed, still bleeding, stopped on it), injuries recalled by kind.
        {6300, 4, Shape::Blocks5, kEye},
        {6400, 3, Shape::Blocks3, kCornerman},
        {6410, 3, Shape::Blocks3, kCornerman},
        {6420, 3, Shape::Blocks3, kEye | kCornerman},
        {6430, 3, Shape::Blocks3, kEye | kCornerman},
        {6440, 3, Shape::Blocks3, kEye | kCornerman},
        {6500, 3, Shape::Blocks8},
        // Flash knockdowns.
        {10100, 10},
        {10120, 5},
        {10130, 5},
    };
    for (const GroupRule& rule : rules) {
        SCOPED_TRACE(rule.base);
        CheckGroup(RealTable(), rule);
    }
}

TEST(DamageTexts, SingleTextsExist) {
    // Referee errors: five per kind, at 2700 + 10 x (kind - 1) + n.
    for (int kind = 1; kind <= 6; ++kind)
        for (int n = 1; n <= 5; ++n) CheckSingle(RealTable(), 2700 + 10 * (kind - 1) + n);
    for (int id = 3801; id <= 3806; ++id) CheckSingle(RealTable(), id);  // punch names
    for (int id = 3951; id <= 3960; ++id) CheckSingle(RealTable(), id);  // the count
}

// Lines built for fighter 1 whoever the event is about must not cast a fighter in a role.
TEST(DamageTexts, LinesBuiltForFighterOneNameNoFighter) {
    const std::regex fighter(R"(\((Ftr|FtrName)[AB]\)|\((he|He|his|His|him)[AB]\))");
    auto expectNoFighter = [&](int id) {
        const std::string& text = RealTable().Text(id);
        EXPECT_FALSE(std::regex_search(text, fighter)) << "id " << id << ": " << text;
    };
    for (int k = 1; k <= Count(3900); ++k) expectNoFighter(3900 + k);  // count introduction
    // Missed low blow, missed head butt, long round, early bell.
    for (int kind = 3; kind <= 6; ++kind)
        for (int n = 1; n <= 5; ++n) expectNoFighter(2700 + 10 * (kind - 1) + n);
}

// The blocks of a shaped group are read by position, so a block out of place shows as lines
// about the wrong situation.
TEST(DamageTexts, BlocksStandForTheirSituation) {
    const int n = Count(2100);
    for (int k = 1; k <= n; ++k) {
        const std::string& text = RealTable().Text(2100 + 8 * n + k);  // foul type 10
        EXPECT_NE(text.find("head"), std::string::npos)
            << "head-butt warning " << k << ": " << text;
    }
    const int bell = Count(4350);
    for (int k = 1; k <= 2 * bell; ++k) {
        const std::string& text = RealTable().Text(4350 + k);
        const bool last = text.find("final bell") != std::string::npos;
        EXPECT_EQ(last, k > bell) << "saved by the bell " << k << ": " << text;
    }
    const std::regex firstRound("first round|opening round|round one");
    for (int base : {4620, 4720}) {
        const int set = Count(base);
        for (int k = 1; k <= 2 * set; ++k) {
            const std::string& text = RealTable().Text(base + k);
            EXPECT_EQ(std::regex_search(text, firstRound), k <= set) << base + k << ": " << text;
        }
    }
}

TEST(DamageTexts, KnockdownPunchKeepsLinesAfterTheOncePerBoutOnes) {
    // Variants 6 to 16 come once per bout; the deck must still have lines after they are gone.
    EXPECT_GE(Count(4300) - 11, 10);
    // "(punch)" can name an uppercut, so it never follows "a".
    for (int k = 1; k <= Count(4300); ++k) {
        const std::string& text = RealTable().Text(4300 + k);
        EXPECT_EQ(text.find(" a (punch)"), std::string::npos) << text;
        EXPECT_EQ(text.find("A (punch)"), std::string::npos) << text;
    }
}

// The count has already been written when these lines come, and it may have run to nine: no
// line may say the fighter was up at once.
TEST(DamageTexts, LinesAfterACountMakeNoClaimAboutItsLength) {
    static const std::regex quick(
        R"(right away|at once|quickly|immediately|in a heartbeat|just in time|straight up|easily)",
        std::regex::icase);
    for (int base : {4430, 4470}) {
        for (int k = 1; k <= Count(base); ++k) {
            const std::string& text = RealTable().Text(base + k);
            EXPECT_FALSE(std::regex_search(text, quick)) << "id " << base + k << ": " << text;
        }
    }
}

// A referee stoppage is written at the end of the round, so the line itself tells what the
// winner did to bring it about. The referee stops a bout on the punishment of the round and the
// two before it, and the line comes straight after whatever the last exchange was (often a light
// punch or a miss), so it sums the punishment up and never describes an attack under way.
TEST(DamageTexts, RefereeStoppageLinesDescribeThePunishment) {
    const std::regex underWay(
        "volley|barrage|flurry|unload|snaps|trapped|hail of|without reply|nothing coming back|"
        "is eating|rakes|pins",
        std::regex::icase);
    for (int k = 1; k <= Count(5400); ++k) {
        const std::string& text = RealTable().Text(5400 + k);
        EXPECT_NE(text.find("(FtrA)"), std::string::npos) << "id " << 5400 + k << ": " << text;
        EXPECT_NE(text.find("(FtrB)"), std::string::npos) << "id " << 5400 + k << ": " << text;
        EXPECT_FALSE(std::regex_search(text, underWay)) << "id " << 5400 + k << ": " << text;
    }
}

}  // namespace
}  // namespace korvell::texts
