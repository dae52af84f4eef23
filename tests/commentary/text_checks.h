#pragma once
// Shared checks over the real commentary table: each text file's test lists its groups with the
// rules they must keep, and these helpers check them, so every group is held to the same craft
// rules (known placeholders only, and each only where its group can fill it).

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "outside/string_table.h"

namespace korvell::texts {

// How the count at a group's base id relates to its variants.
enum class Shape { Plain, Blocks2, Blocks3, Blocks4, Blocks5, Blocks8, Blocks9, Parts3 };

// Placeholders a group may use beyond the names, officials, rounds, date, pronouns and the
// quote/paragraph marks that every group may use.
enum Extra : unsigned {
    kNone = 0,
    kPunch = 1,      // "(punch)"
    kEye = 2,        // "(eye)"
    kPosition = 4,   // "(FN)" and "(LR)"
    kCornerman = 8,  // "(CMan)"
    kAnnouncement =
        16,  // "(JudgeX)", "(FtrAPts)", "(FtrBPts)", "(TimerMark)", "(Champ)", "(FtrWin)"
};

struct GroupRule {
    int base;
    int minimum;  // at least this many variants (for blocks: per block)
    Shape shape = Shape::Plain;
    unsigned extras = kNone;
};

inline const StringTable& RealTable() {
    static const StringTable table =
        StringTable::LoadFolder(std::string(KORVELL_SOURCE_DIR) + "/data/commentary");
    return table;
}

inline int VariantTotal(const GroupRule& rule, int count) {
    switch (rule.shape) {
        case Shape::Blocks2:
            return 2 * count;
        case Shape::Blocks3:
            return 3 * count;
        case Shape::Blocks4:
            return 4 * count;
        case Shape::Blocks5:
            return 5 * count;
        case Shape::Blocks8:
            return 8 * count;
        case Shape::Blocks9:
            return 9 * count;
        default:
            return count;
    }
}

// Every "(...)" token of a text that is a placeholder must be one the group may use.
inline void CheckPlaceholders(const std::string& text, unsigned extras, int id) {
    static const std::set<std::string> everywhere = {
        "(FtrA)",         "(FtrB)",      "(FtrNameA)", "(FtrNameB)", "(RefX)", "(Round#)",
        "(TotalRounds#)", "(FightDate)", "(/Q)",       "(/P)",       "(/I)",   "(heA)",
        "(HeA)",          "(hisA)",      "(HisA)",     "(himA)",     "(heB)",  "(HeB)",
        "(hisB)",         "(HisB)",      "(himB)",     "(AnnX)"};
    static const std::regex token(R"(\([A-Za-z/#]+\))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), token);
         it != std::sregex_iterator(); ++it) {
        const std::string t = it->str();
        if (everywhere.count(t)) continue;
        bool allowed = false;
        if (t == "(punch)") allowed = extras & kPunch;
        if (t == "(eye)") allowed = extras & kEye;
        if (t == "(FN)" || t == "(LR)") allowed = extras & kPosition;
        if (t == "(CMan)") allowed = extras & kCornerman;
        if (t == "(JudgeX)" || t == "(FtrAPts)" || t == "(FtrBPts)" || t == "(TimerMark)" ||
            t == "(Champ)" || t == "(FtrWin)")
            allowed = extras & kAnnouncement;
        EXPECT_TRUE(allowed) << "id " << id << " uses " << t
                             << " where it cannot be filled: " << text;
    }
}

// The group exists with a positive count, every variant has a text, the shape holds, the
// minimum is met, placeholders are legal, and no two variants are identical.
inline void CheckGroup(const StringTable& table, const GroupRule& rule) {
    const std::string& countText = table.Text(rule.base);
    ASSERT_FALSE(countText.empty()) << "group " << rule.base << " is missing";
    const int count = std::stoi(countText);
    ASSERT_GT(count, 0) << "group " << rule.base;
    EXPECT_GE(count, rule.minimum) << "group " << rule.base << " has too few variants";
    if (rule.shape == Shape::Parts3) {
        EXPECT_EQ(count % 3, 0) << "group " << rule.base;
    }
    const int total = VariantTotal(rule, count);
    std::set<std::string> seen;
    for (int k = 1; k <= total; ++k) {
        const std::string& text = table.Text(rule.base + k);
        ASSERT_FALSE(text.empty()) << "group " << rule.base << " has no variant " << k;
        EXPECT_TRUE(seen.insert(text).second) << "id " << rule.base + k << " repeats: " << text;
        CheckPlaceholders(text, rule.extras, rule.base + k);
    }
}

inline void CheckSingle(const StringTable& table, int id, unsigned extras = kNone) {
    const std::string& text = table.Text(id);
    ASSERT_FALSE(text.empty()) << "text " << id << " is missing";
    CheckPlaceholders(text, extras, id);
}

}  // namespace korvell::texts
