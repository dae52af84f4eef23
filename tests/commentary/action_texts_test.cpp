// The in-round action texts: movement, clinches, filler, landed and missed punches, killer
// instinct, exchanges, hurting punches and ring position.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "text_checks.h"

namespace korvell::texts {
namespace {

const std::vector<GroupRule> kActionGroups = {
    {100, 24},
    {200, 31},
    {300, 28},
    {400, 57},
    {500, 100},
    {700, 20},
    {730, 20},
    {760, 20},
    {790, 20},
    {820, 20},
    {850, 20},
    {880, 20},
    {910, 20},
    {940, 20},
    {970, 20},
    {1800, 40},
    {1900, 40},
    {2000, 10},
    {2050, 30, Shape::Parts3},
    {3300, 12},
    {3500, 20},
    {3600, 12, Shape::Plain, kPunch},
    {3700, 40, Shape::Plain, kPunch},
    {4000, 20},
    {4050, 12, Shape::Plain, kPosition},
    {4150, 16, Shape::Plain, kPosition},
    // After a hurting punch: the puncher presses, the hurt fighter holds on, he steadies.
    {6100, 8, Shape::Blocks3},
    // Second sentences after a full punch, a lighter one and a miss; after a slugger's, a
    // boxer's and any other movement; after a clinch or a break.
    {7100, 12},
    {7200, 10},
    {7300, 10},
    {7400, 10},
    {7500, 10},
    {7600, 10},
    {7700, 10},
    // After the action goes to the ropes or a corner.
    {6830, 10},
    // Filler pieces: an opening, a move, its purpose.
    {6740, 6},
    {6760, 24},
    {6800, 20},
};

int CountOf(int base) {
    return std::stoi(RealTable().Text(base));
}

std::vector<std::string> VariantsOf(const GroupRule& rule) {
    std::vector<std::string> texts;
    const int total = VariantTotal(rule, CountOf(rule.base));
    for (int k = 1; k <= total; ++k) texts.push_back(RealTable().Text(rule.base + k));
    return texts;
}

TEST(ActionTexts, EveryGroupIsCompleteAndUsesOnlyItsPlaceholders) {
    for (const auto& rule : kActionGroups) {
        SCOPED_TRACE("group " + std::to_string(rule.base));
        CheckGroup(RealTable(), rule);
    }
}

// A fighter's sex shows only through the pronoun placeholders, never through a written word.
// A second sentence is joined straight onto its line: it brings its own space and ends its
// sentence. The draw remembers which sentences were said lately only for a group of up to 64.
TEST(ActionTexts, TailsStartWithTheirSpaceAndEndTheirSentence) {
    for (int base : {7100, 7200, 7300, 7400, 7500, 7600, 7700, 6830}) {
        EXPECT_LE(CountOf(base), 64) << base;
        for (int k = 1; k <= CountOf(base); ++k) {
            const std::string& text = RealTable().Text(base + k);
            EXPECT_TRUE(text.size() > 2 && text[0] == ' ' && text[1] != ' ') << base + k;
            EXPECT_TRUE(text.back() == '.' || text.back() == '!') << base + k;
        }
    }
}

// Every opening, move and purpose of a composed filler line goes with every other: together they
// make one sentence, about the mover, with single spaces and one full stop at its end.
TEST(ActionTexts, FillerPiecesMakeASentenceInEveryCombination) {
    static const std::regex opening(R"(^[A-Z][a-z]*( [a-z]+)*,? $)");
    static const std::regex move(R"(^\(FtrA\) [a-z][^.!?,;:]*[a-z)]$)");
    static const std::regex purpose(R"(^(, | as | while )[a-z(][^.!?]*\.$)");
    std::vector<std::string> openings = {""};
    for (const auto& text : VariantsOf({6740, 0})) {
        EXPECT_TRUE(std::regex_match(text, opening)) << text;
        openings.push_back(text);
    }
    const std::vector<std::string> moves = VariantsOf({6760, 0});
    const std::vector<std::string> purposes = VariantsOf({6800, 0});
    for (const auto& text : moves) EXPECT_TRUE(std::regex_match(text, move)) << text;
    for (const auto& text : purposes) EXPECT_TRUE(std::regex_match(text, purpose)) << text;
    // Nothing in the pieces may claim a place in the ring, a state of the fighters or of the
    // bout: those lines come from the filler's own group, which knows when they are true.
    static const std::regex claims(
        R"(\b(ropes|corner|center|centre|tired|fresh|hurt|legs|crowd|round|slow|busy)\b)");
    for (const auto& group : {moves, purposes}) {
        for (const auto& text : group) EXPECT_FALSE(std::regex_search(text, claims)) << text;
    }
    for (const auto& o : openings) {
        for (const auto& m : moves) {
            for (const auto& p : purposes) {
                const std::string line = o + m + p;
                EXPECT_EQ(line.find("  "), std::string::npos) << line;
                EXPECT_EQ(std::count(line.begin(), line.end(), '.'), 1) << line;
            }
        }
    }
}

TEST(ActionTexts, NoWrittenPronounOrGenderedWord) {
    static const std::regex gendered(
        R"(\b(he|she|his|her|hers|him|himself|herself|man|men|woman|guy|lady)\b)",
        std::regex::icase);
    for (const auto& rule : kActionGroups) {
        int k = 0;
        for (const auto& text : VariantsOf(rule)) {
            ++k;
            EXPECT_FALSE(std::regex_search(text, gendered))
                << "id " << rule.base + k << ": " << text;
        }
    }
}

// Punch groups are built with punch type 1, so each line has to name its own kind of punch.
TEST(ActionTexts, EachLandedPunchLineNamesItsKind) {
    struct Kind {
        std::vector<int> bases;
        std::regex words;
    };
    const std::vector<Kind> kinds = {
        {{700, 730}, std::regex(R"(\bjab)", std::regex::icase)},
        {{760, 790}, std::regex(R"(\bhook)", std::regex::icase)},
        {{820, 850}, std::regex(R"(\b(cross|straight)\b)", std::regex::icase)},
        {{880, 910},
         std::regex(R"(combination|flurr|punches|one-two|jab, (cross|hook))", std::regex::icase)},
        {{940, 970}, std::regex(R"(\buppercut)", std::regex::icase)},
    };
    for (const auto& kind : kinds) {
        for (int base : kind.bases) {
            int k = 0;
            for (const auto& text : VariantsOf({base, 0})) {
                ++k;
                EXPECT_TRUE(std::regex_search(text, kind.words))
                    << "id " << base + k << " does not name its punch: " << text;
            }
        }
    }
}

// "(punch)" becomes "jab", "uppercut", "flurry of punches"... so no article may stand right
// before it ("a uppercut"), and the prefix is glued to the line that follows it.
TEST(ActionTexts, HurtingPunchLinesReadWellForEveryPunchName) {
    static const std::regex article(R"(\b(a|an) \(punch\))", std::regex::icase);
    for (int base : {3600, 3700}) {
        int k = 0;
        for (const auto& text : VariantsOf({base, 0})) {
            ++k;
            EXPECT_FALSE(std::regex_search(text, article)) << "id " << base + k << ": " << text;
            if (base == 3600) {
                EXPECT_EQ(text.back(), ' ') << "prefix " << base + k << " needs a trailing space";
            }
        }
    }
    // Variants kept for one kind of punch must name that kind.
    const auto& t = RealTable();
    for (int id : {3706, 3730}) EXPECT_NE(t.Text(id).find("hook"), std::string::npos) << id;
    for (int id : {3715, 3732}) EXPECT_NE(t.Text(id).find("combination"), std::string::npos) << id;
    // A hurt line says who hurt whom and with what.
    for (int k = 1; k <= CountOf(3700); ++k) {
        const std::string& text = t.Text(3700 + k);
        EXPECT_NE(text.find("(FtrA)"), std::string::npos) << "id " << 3700 + k << ": " << text;
        const bool kindNamed = k == 6 || k == 30 || k == 15 || k == 32;
        if (!kindNamed) {
            EXPECT_NE(text.find("(punch)"), std::string::npos) << "id " << 3700 + k << ": " << text;
        }
    }
}

TEST(ActionTexts, SituationVariantsExist) {
    // Clinch variants 28 and above are followed by a break; the rules go up to 57.
    EXPECT_GE(CountOf(400), 57);
    // The filler fills every id up to 600, the variants the rules never draw included.
    EXPECT_GE(CountOf(500), 100);
    // The ring centre group is read as two equal halves of its count.
    EXPECT_EQ(CountOf(4000) % 2, 0);
    // Even exchanges: two thirds for a fighter who did better, one third even.
    EXPECT_EQ(CountOf(2050) % 3, 0);
}

// "(FN)" and "(LR)" become "left" and "right" with no trailing space, but "far ", "near ",
// "upper ", "lower " with one, or nothing at all: a placeholder followed by a letter or a
// space would read "leftcorner" or "the  side" for some of them.
TEST(ActionTexts, PositionWordsNeverRunIntoTheirNeighbours) {
    static const std::regex badJoin(R"(\((FN|LR)\)[A-Za-z ])");
    for (int base : {4050, 4150}) {
        int k = 0;
        for (const auto& text : VariantsOf({base, 0})) {
            ++k;
            EXPECT_FALSE(std::regex_search(text, badJoin)) << "id " << base + k << ": " << text;
        }
    }
}

}  // namespace
}  // namespace korvell::texts
