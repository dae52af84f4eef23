// The pre-fight conditioning report follows the condition the fighters screen shows: every
// condition its spinner offers draws the remark from the group written for that condition, and
// no remark of that group leans the other way ("fit, ready" for a fighter badly out of shape,
// "carrying an injury" for one in his usual peak condition).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <string>
#include <vector>

#include "commentary/commentary.h"
#include "outside/lookup_tables.h"
#include "tests/commentary/commentary_fixture.h"
#include "tests/commentary/text_checks.h"

namespace korvell {
namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::vector<std::string> RawVariants(Long base) {
    const StringTable& table = texts::RealTable();
    const int count = std::stoi(table.Text(base));
    std::vector<std::string> variants;
    for (int k = 1; k <= count; ++k) variants.push_back(table.Text(base + k));
    return variants;
}

// Whether a filled text is this raw variant with its placeholders filled in.
bool Fills(const std::string& raw, const std::string& filled) {
    static const std::regex placeholder(R"(\\\([A-Za-z/#]+\\\))");
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    const std::string escaped = std::regex_replace(raw, special, R"(\$&)");
    return std::regex_match(filled, std::regex(std::regex_replace(escaped, placeholder, ".+")));
}

// The group written for each condition 0..11.
constexpr Long kGroupFor[12] = {2500, 2510, 2520, 2530, 2540, 2550,
                                2560, 2570, 2580, 2590, 2600, 2610};

// Words that would contradict a condition of each kind.
const std::regex& Contradicts(int condition) {
    static const std::regex poorContradicted(
        R"(\b(fit|fitter|sharp|sharper|peak|excellent|superb|flawless|ready|well prepared|well trained|good shape|good condition)\b)");
    static const std::regex middlingContradicted(
        R"(\b(peak|excellent|superb|flawless|badly|injury|injured|ill|unwell|sick)\b)");
    static const std::regex goodContradicted(
        R"(\b(soft|out of shape|undertrained|sluggish|heavy|overweight|ill|unwell|sick|virus|injury|injured|hurt|drained|poor|below par|worries)\b)");
    if (condition <= 3) return poorContradicted;
    if (condition <= 5) return middlingContradicted;
    return goodContradicted;
}

TEST(ConditioningReport, FollowsEveryConditionTheFightersScreenOffers) {
    struct Case {
        int condition;     // the spinner's value
        int conditioning;  // the fighter's Conditioning rating
        int roll;          // the draw of "Randomly determine condition" (0: none)
        int reportedAs;    // the condition the report must describe
    };
    std::vector<Case> cases = {
        {-2, 12, 0, 11},   // no special preparation: the usual condition, here his peak
        {-2, 1, 0, 0},     // ... and here badly out of shape
        {-2, 6, 0, 5},     // ... an ordinary fighter is average
        {-1, 6, 100, 11},  // drawn at random: the best draw
        {-1, 6, 1, 0},     // ... and the worst
    };
    for (int condition = 0; condition <= 11; ++condition) {
        cases.push_back({condition, 6, 0, condition});
    }

    for (const Case& c : cases) {
        const std::string name = ConditionName(c.condition);
        SCOPED_TRACE(std::to_string(c.condition) + " \"" + name + "\" reported as \"" +
                     ConditionName(c.reportedAs) + "\"");
        testing::CommentaryFixture fx;
        CCombatant& fighter = fx.pair[1];
        fighter.Fighter.Conditioning = static_cast<Integer>(c.conditioning);
        fighter.Condition = static_cast<Integer>(c.condition);
        ScriptedRandom draw;
        if (c.roll != 0) draw.Queue(c.roll);
        fighter.Prepare(fx.pair[2], fx.bout, true, draw);
        EXPECT_EQ(draw.Remaining(), 0u);

        SeededRandom seeded(static_cast<std::uint64_t>(c.condition + 3));
        BoutContext context{fx.pair, fx.bout, seeded, fx.display};
        context.UseStringTable(texts::RealTable());
        CCommentary& commentary = context.Commentary();
        commentary.Initialize(fx.pair, fx.bout);
        const std::string report = commentary.PrefightConditioning(1, fighter);

        const Long group = kGroupFor[c.reportedAs];
        const std::vector<std::string> variants = RawVariants(group);
        EXPECT_TRUE(std::any_of(variants.begin(), variants.end(),
                                [&](const std::string& raw) { return Fills(raw, report); }))
            << "the report is not one of group " << group << ": " << report;
        // The group is the one written for the condition: at least one remark names it as the
        // fighters screen does, and none of them leans the other way.
        const std::string shown = Lower(ConditionName(c.reportedAs));
        EXPECT_TRUE(std::any_of(
            variants.begin(), variants.end(),
            [&](const std::string& raw) { return Lower(raw).find(shown) != std::string::npos; }))
            << "no remark of group " << group << " says \"" << shown << "\"";
        for (const std::string& raw : variants) {
            EXPECT_FALSE(std::regex_search(Lower(raw), Contradicts(c.reportedAs)))
                << "group " << group << ": " << raw;
        }
    }
}

}  // namespace
}  // namespace korvell
