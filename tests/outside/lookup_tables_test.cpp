/*
 * Tests the code-to-text lookup functions. It checks selected samples, checks that every in-range
 * code of each table gives distinct non-empty text while codes just outside give empty text, and
 * covers the per-kind attribute table, result texts and the mapping between round counts and list
 * positions.
 */
#include "outside/lookup_tables.h"

#include <gtest/gtest.h>

#include <set>

namespace korvell {
namespace {

TEST(LookupTables, DesignSamplesComeOutAsWritten) {
    EXPECT_EQ(ScoringSystemName(0), "10 Point");
    EXPECT_EQ(RoundsText(RoundsToIndex(10)), "10");
    EXPECT_EQ(CareerStageName(2), "Prime");
    EXPECT_EQ(BiasName(0), "None");
    EXPECT_EQ(StyleName(0), "Boxer");
    EXPECT_EQ(OfficialTabCaption(0), "Retired");
    EXPECT_EQ(OfficialTabCaption(1), "Active");
    // -1 is a real condition code with its own text; the condition range runs -2..11.
    EXPECT_EQ(ConditionName(-1), "Randomly determine condition");
    EXPECT_EQ(AttributeText(0, 0), "Right Handed");
    EXPECT_EQ(AttributeText(2, 1), "Hispanic");
    EXPECT_EQ(AttributeText(3, 0), "Male");
    EXPECT_EQ(AttributeText(4, 1), "Slugger");
    EXPECT_EQ(AttributeText(5, 1), "Occasionally");
    EXPECT_EQ(SpecialtyName(0), "Trainer");
    // There are 17 abbreviations, one per division index. The check at 412 confirms that index 17
    // is already past the end.
    const char* captions[] = {"HW",  "CW", "LHW", "SMW", "MW",  "JMW", "WW",   "JWW", "LW",
                              "JLW", "FW", "JFW", "BW",  "JBW", "FLY", "JFLY", "SW"};
    for (int i = 0; i < kDivisionCount; ++i) EXPECT_EQ(DivisionName(i, true), captions[i]);
    EXPECT_EQ(DivisionName(0, false), "Heavyweight");
}

TEST(LookupTables, EveryInRangeCodeHasADistinctTextAndOutOfRangeIsEmpty) {
    struct Table {
        const char* name;
        std::string (*fn)(int);
        int first, last;
    };
    // first and last are inclusive ends of each table's valid codes.
    const Table tables[] = {
        {"StrategyName", StrategyName, 0, 6},
        {"StyleName", StyleName, 0, 2},
        {"CareerStageName", CareerStageName, 0, 4},
        {"ConditionName", ConditionName, -2, 11},
        {"BiasName", BiasName, 0, 2},
        {"JudgesBiasName", JudgesBiasName, 0, 2},
        {"ScoringSystemName", ScoringSystemName, 0, 3},
        {"RoundsText", RoundsText, 0, 6},
        {"OfficialTabCaption", OfficialTabCaption, 0, 1},
        {"LocationTabCaption", LocationTabCaption, 0, 1},
        {"SpecialtyName", SpecialtyName, 0, 2},
        {"JudgeBiasTypeName", JudgeBiasTypeName, 0, 5},
        {"RefereeFoulsName", RefereeFoulsName, 0, 2},
        {"RefereeStoppageName", RefereeStoppageName, 0, 2},
        {"ClipboardTip", ClipboardTip, 0, 2},
    };
    for (const auto& t : tables) {
        std::set<std::string> seen;
        for (int v = t.first; v <= t.last; ++v) {
            const std::string text = t.fn(v);
            EXPECT_FALSE(text.empty()) << t.name << "(" << v << ")";
            // insert reports false on a repeat, which flags duplicate texts within one table.
            EXPECT_TRUE(seen.insert(text).second) << t.name << "(" << v << ") repeats " << text;
        }
        EXPECT_EQ(t.fn(t.first - 1), "") << t.name;
        EXPECT_EQ(t.fn(t.last + 1), "") << t.name;
        // -32768 lies far below every table's range.
        EXPECT_EQ(t.fn(-32768), "") << t.name;
    }
    // The last valid value for each attribute kind 0..5; kind 6 has no table at all.
    const int attributeLast[] = {1, 1, 3, 1, 2, 2};
    for (int kind = 0; kind < 6; ++kind) {
        for (int v = 0; v <= attributeLast[kind]; ++v) EXPECT_FALSE(AttributeText(kind, v).empty());
        EXPECT_EQ(AttributeText(kind, attributeLast[kind] + 1), "");
        EXPECT_EQ(AttributeText(kind, -1), "");
    }
    EXPECT_EQ(AttributeText(6, 0), "");
    EXPECT_EQ(DivisionName(17, true), "");
    EXPECT_EQ(DivisionName(-1, false), "");
}

TEST(LookupTables, ResultTextAndRounds) {
    // A non-empty name appends " over <name>". The true flag selects the short form, as in "SD"
    // and "DQ".
    EXPECT_EQ(ResultText(7, "Al Brand", false), "Knockout over Al Brand");
    EXPECT_EQ(ResultText(7, "", false), "Knockout");
    EXPECT_EQ(ResultText(2, "", true), "SD");
    EXPECT_EQ(ResultText(12, "Al Brand", true), "DQ over Al Brand");
    // Result codes 1..14 are valid, and 0 and 15 fall outside.
    for (int code = 1; code <= 14; ++code) EXPECT_FALSE(ResultText(code, "", false).empty());
    EXPECT_EQ(ResultText(0, "Al Brand", false), "");
    EXPECT_EQ(ResultText(15, "", true), "");

    // RoundsText and RoundsToIndex invert each other for positions 0..6.
    for (int position = 0; position <= 6; ++position)
        EXPECT_EQ(RoundsToIndex(std::stoi(RoundsText(position))), position);
    // A count of 20 maps to position 0, 5 shares the position of 4, and 1 maps to the last
    // position, 6.
    EXPECT_EQ(RoundsToIndex(20), 0);
    EXPECT_EQ(RoundsToIndex(5), RoundsToIndex(4));
    EXPECT_EQ(RoundsToIndex(1), 6);
}

}  // namespace
}  // namespace korvell
