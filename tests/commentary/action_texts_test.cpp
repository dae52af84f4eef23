// The in-round action texts: movement, clinches, filler, landed and missed punches, killer
// instinct, exchanges, hurting punches and ring position.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <string>
#include <vector>

#include "commentary/commentary_text.h"
#include "commentary/pvt_commentary.h"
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
    // Composed punch lines: a miss's lead-in and how it missed; a landed punch's verb (full,
    // light), where it landed (by kind of punch) and what it did (full, light).
    {kMissLeads, 20, Shape::Plain, kPunch},
    {kMissOutcomes, 30},
    {kFullVerbs, 15, Shape::Plain, kPunch},
    {kLightVerbs, 12, Shape::Plain, kPunch},
    {kComposedTargets, 10},
    {kComposedTargets + 20, 10},
    {kComposedTargets + 40, 10},
    {kComposedTargets + 60, 10},
    {kComposedTargets + 80, 10},
    {kFullEffects, 15},
    {kLightEffects, 12},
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

// A composed punch line filled as the log would fill it: the names, the pronouns of one sex and
// the punch's name.
std::string Filled(std::string text, const PronounSet& a, const PronounSet& b,
                   const std::string& punch) {
    const std::pair<std::string, std::string> fills[] = {
        {"(FtrA)", "Able"}, {"(FtrB)", "Baker"}, {"(punch)", punch}, {"(heA)", a[0]},
        {"(HeA)", a[1]},    {"(hisA)", a[2]},    {"(HisA)", a[3]},   {"(himA)", a[4]},
        {"(heB)", b[0]},    {"(HeB)", b[1]},     {"(hisB)", b[2]},   {"(HisB)", b[3]},
        {"(himB)", b[4]}};
    for (const auto& [placeholder, value] : fills) {
        for (auto at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + value.size())) {
            text.replace(at, placeholder.size(), value);
        }
    }
    return text;
}

// What is wrong with a line that should be one sentence; empty when nothing is.
std::string SentenceFault(const std::string& line) {
    if (line.empty() || !std::isupper(static_cast<unsigned char>(line[0]))) return "no capital";
    if (std::count_if(line.begin(), line.end(),
                      [](char c) { return c == '.' || c == '!' || c == '?'; }) != 1 ||
        std::string(".!?").find(line.back()) == std::string::npos) {
        return "not one end mark at the end";
    }
    if (line.find("  ") != std::string::npos) return "doubled space";
    if (line.find('(') != std::string::npos) return "unfilled placeholder";
    std::vector<std::string> words;
    std::string word;
    for (const char c : line + ' ') {
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '\'') {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        const std::string& next = words[i + 1];
        if (words[i] == next) return "doubled word \"" + next + "\"";
        const bool vowel = std::string("aeiou").find(next[0]) != std::string::npos;
        const bool article = words[i] == "a" || words[i] == "an" || words[i] == "the";
        if (article && (next == "a" || next == "an" || next == "the")) return "doubled article";
        if ((words[i] == "a" && vowel) || (words[i] == "an" && !vowel)) {
            return "\"" + words[i] + " " + next + "\"";
        }
    }
    return {};
}

// Every composed punch line, whatever its pieces, punch and fighters, reads as one sentence about
// the punch it names. A piece that tells how a fighter is doing is kept for when it is true, so
// it must have its rule; the others say nothing of the kind.
TEST(ActionTexts, ComposedPunchPiecesMakeASentenceForEveryPunchAndFighter) {
    const auto& t = RealTable();
    const std::vector<std::vector<std::string>> names = {{t.Text(3801)},
                                                         {t.Text(3802)},
                                                         {t.Text(3803)},
                                                         {t.Text(3804), t.Text(3805)},
                                                         {t.Text(3806)}};
    static const std::regex first(R"(^\(FtrA\)[ ,][^.!?;:]*\(punch\)([^.!?;:]*[a-z)])?$)");
    static const std::regex finish(R"(^(, | and | before | to | for | with )[^.!?]*\.$)");
    static const std::regex target(R"(^ [a-z][a-z ]*[a-z]$)");
    static const std::regex claims(
        R"(\b(ropes|corner|center|centre|tired|weary|fresh|hurt|shaken|legs|finish|advantage|crowd|round)\b)");
    struct Piece {
        std::string text;
        PieceClaim claim;
    };
    // Only the first piece names the punch, once.
    const auto pieces = [&](Long base, const std::regex& shape) {
        std::vector<Piece> found;
        for (int k = 1; k <= CountOf(base); ++k) {
            const std::string& text = t.Text(base + k);
            const PieceClaim claim = ComposedPieceClaim(base + k);
            EXPECT_TRUE(std::regex_match(text, shape)) << base + k << ": " << text;
            const auto named = text.find("(punch)");
            EXPECT_EQ(named != std::string::npos, &shape == &first) << base + k << ": " << text;
            EXPECT_TRUE(named == std::string::npos ||
                        text.find("(punch)", named + 1) == std::string::npos)
                << base + k << ": " << text;
            EXPECT_TRUE(claim != PieceClaim::None || !std::regex_search(text, claims))
                << base + k << " needs its rule: " << text;
            found.push_back({text, claim});
        }
        EXPECT_FALSE(found.empty()) << base;
        return found;
    };
    const auto leads = pieces(kMissLeads, first);
    const auto outcomes = pieces(kMissOutcomes, finish);
    const auto fullVerbs = pieces(kFullVerbs, first);
    const auto lightVerbs = pieces(kLightVerbs, first);
    const auto fullEffects = pieces(kFullEffects, finish);
    const auto lightEffects = pieces(kLightEffects, finish);
    int lines = 0;
    const auto check = [&](const std::string& text, const PronounSet& a, const PronounSet& b,
                           const std::string& punch) {
        const std::string line = Filled(text, a, b, punch);
        const std::string fault = SentenceFault(line);
        EXPECT_TRUE(fault.empty()) << fault << ": " << line;
        ++lines;
        return fault.empty();
    };
    for (const bool femaleA : {false, true}) {
        const PronounSet a = PronounsFor(femaleA);
        const PronounSet b = PronounsFor(!femaleA);
        for (std::size_t kind = 0; kind < names.size(); ++kind) {
            const auto targets = pieces(kComposedTargets + 20 * static_cast<Long>(kind), target);
            for (const std::string& punch : names[kind]) {
                for (const auto& lead : leads) {
                    for (const auto& outcome : outcomes) {
                        if (outcome.claim == PieceClaim::HeadPunch && kind > 2) continue;
                        if (!check(lead.text + outcome.text, a, b, punch)) return;
                    }
                }
                for (const auto& [verbs, effects] :
                     {std::pair{&fullVerbs, &fullEffects}, std::pair{&lightVerbs, &lightEffects}}) {
                    for (const auto& verb : *verbs) {
                        for (const auto& where : targets) {
                            for (const auto& effect : *effects) {
                                if (effect.claim == PieceClaim::OnePunch && kind == 3) continue;
                                if (!check(verb.text + where.text + effect.text, a, b, punch)) {
                                    return;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(lines, 0);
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

// A move to the ropes or a corner may take any second sentence of 6830, so no second sentence
// may say again what one of the moves already says ("... and B runs out of ring. B has run out
// of ring.").
TEST(ActionTexts, SecondSentencesAfterTheRopesNeverRepeatTheMove) {
    const std::vector<std::regex> themes = {
        std::regex("get out|exit|slide out|way out", std::regex::icase),
        std::regex("nowhere", std::regex::icase),
        std::regex("door", std::regex::icase),
        std::regex("\\blean", std::regex::icase),
        std::regex("out of (ring|room)", std::regex::icase),
        std::regex("dangerous", std::regex::icase),
        std::regex("punch or move", std::regex::icase),
        std::regex("elbows", std::regex::icase),
        std::regex("stay right there", std::regex::icase),
        std::regex("suits", std::regex::icase),
        std::regex("covers? up", std::regex::icase),
    };
    const std::vector<std::string> tails = VariantsOf({6830, 0});
    ASSERT_FALSE(tails.empty());
    for (int base : {4050, 4150}) {
        int k = 0;
        for (const auto& move : VariantsOf({base, 0})) {
            ++k;
            for (const auto& tail : tails) {
                for (const auto& theme : themes) {
                    EXPECT_FALSE(std::regex_search(move, theme) && std::regex_search(tail, theme))
                        << "id " << base + k << ": " << move << " /" << tail;
                }
            }
        }
    }
}

}  // namespace
}  // namespace korvell::texts
