// The round framing, stoppage, announcement, conditioning and training texts: every group
// holds the craft rules, and the texts that are joined, laid out or read raw by the program
// keep the shape that makes them read well once joined.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "text_checks.h"

namespace korvell::texts {
namespace {

const std::vector<GroupRule>& FramingGroups() {
    static const std::vector<GroupRule> groups = {
        // Round openings and closes.
        {1600, 30},
        {1640, 9},
        {1650, 5},
        {1660, 5},
        {1670, 5},
        {1680, 6},
        {1690, 8},
        {1700, 32},
        {1740, 10},
        {1760, 10},
        {5900, 10},
        {5950, 10},
        {6000, 10},
        // Whose round it was: clearly, edged, too close, by a knockdown.
        {6200, 8, Shape::Blocks4},
        // No damage, unofficial score, carry-over remarks.
        {5000, 8},
        {5100, 8},
        {5150, 8},
        {5200, 8},
        {5250, 8},
        {5300, 8},
        {5350, 8},
        // Stoppage lines.
        {5400, 10},
        {5450, 14, Shape::Plain, kEye},
        {5500, 6},
        {5530, 6},
        {5550, 6},
        {5570, 6},
        {5600, 5},
        {5620, 5},
        {5640, 5},
        {5680, 5},
        {5700, 5},
        {5720, 5},
        {5740, 6},
        {5760, 6},
        {5800, 6},
        {5830, 6},
        {5860, 6},
        // Pre-fight conditioning, one group per condition level.
        {2500, 4},
        {2510, 4},
        {2520, 4},
        {2530, 4},
        {2540, 4},
        {2550, 4},
        {2560, 4},
        {2570, 4},
        {2580, 4},
        {2590, 4},
        {2600, 4},
        {2610, 4},
        // Training camps: success, middling and poor thirds of at least 6 each.
        {2800, 18, Shape::Parts3},
        {2900, 18, Shape::Parts3},
        {3000, 18, Shape::Parts3},
        {3100, 18, Shape::Parts3},
        {3200, 18, Shape::Parts3},
    };
    return groups;
}

std::vector<std::string> Variants(int base) {
    const StringTable& table = RealTable();
    const int count = std::stoi(table.Text(base));
    std::vector<std::string> texts;
    for (int k = 1; k <= count; ++k) texts.push_back(table.Text(base + k));
    return texts;
}

bool Uses(const std::string& text, const std::string& placeholder) {
    return text.find(placeholder) != std::string::npos;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(FramingTexts, GroupsKeepTheCraftRules) {
    for (const GroupRule& rule : FramingGroups()) {
        SCOPED_TRACE(rule.base);
        CheckGroup(RealTable(), rule);
    }
}

// Lines made of two or three texts joined without a separator: every part that is followed by
// another ends in a space, and no following part starts with one.
TEST(FramingTexts, JoinedPartsMeetWithOneSpace) {
    for (int base : {1650, 1660, 5500, 5550, 5800}) {
        for (const std::string& text : Variants(base)) {
            EXPECT_TRUE(EndsWith(text, " ") && !EndsWith(text, "  ")) << base << ": " << text;
        }
    }
    for (int base : {1660, 1670, 5530, 5570, 5830, 5860}) {
        for (const std::string& text : Variants(base)) {
            EXPECT_NE(text.front(), ' ') << base << ": " << text;
        }
    }
}

// Fighters are named through placeholders only, so the pronouns follow each fighter's record;
// no text may fix a fighter's sex in plain words.
TEST(FramingTexts, NoFixedPronounsOrGenderedWords) {
    static const std::regex gendered(
        R"(\b(he|she|his|her|hers|him|himself|herself|man|men|guy|lady)\b)", std::regex::icase);
    static const std::regex placeholder(R"(\([A-Za-z/#]+\))");
    std::vector<std::pair<int, std::string>> texts;
    for (const GroupRule& rule : FramingGroups()) {
        const std::vector<std::string> variants = Variants(rule.base);
        for (std::size_t k = 0; k < variants.size(); ++k) {
            texts.emplace_back(rule.base + static_cast<int>(k) + 1, variants[k]);
        }
    }
    for (int id : {7001, 7002, 7003, 7004, 7005, 7006, 7007, 7008, 7009, 7010, 7011, 7012, 7013,
                   7014, 7015, 7016, 7017, 10001, 10011}) {
        texts.emplace_back(id, RealTable().Text(id));
    }
    for (const auto& [id, text] : texts) {
        const std::string words = std::regex_replace(text, placeholder, "");
        EXPECT_FALSE(std::regex_search(words, gendered)) << "id " << id << ": " << text;
    }
}

// The announcement: each placeholder only where the announcement fills it, the texts the
// result block strings together end in a line break, and the title wording, which may end in
// a space, comes last.
TEST(FramingTexts, AnnouncementTextsFitTheResultBlock) {
    const StringTable& table = RealTable();
    struct Fill {
        bool judge;   // (JudgeX), (FtrAPts), (FtrBPts)
        bool timer;   // (TimerMark)
        bool champ;   // (Champ)
        bool winner;  // (FtrWin)
    };
    const auto fill = [](int id) -> Fill {
        if (id == 7001) return {false, false, false, false};
        if (id == 7003 || id == 7004) return {true, false, false, false};
        if (id == 7002) return {false, false, true, false};
        if ((id >= 7011 && id <= 7014) || id == 7016) return {false, id != 7016, true, false};
        return {false, false, true, true};  // verdicts and closings
    };
    for (int id = 7001; id <= 7017; ++id) {
        SCOPED_TRACE(id);
        CheckSingle(table, id, kAnnouncement);
        const std::string& text = table.Text(id);
        const Fill f = fill(id);
        for (const char* p : {"(JudgeX)", "(FtrAPts)", "(FtrBPts)"}) {
            EXPECT_TRUE(f.judge || !Uses(text, p)) << text;
        }
        EXPECT_TRUE(f.timer || !Uses(text, "(TimerMark)")) << text;
        EXPECT_TRUE(f.champ || !Uses(text, "(Champ)")) << text;
        EXPECT_TRUE(f.winner || !Uses(text, "(FtrWin)")) << text;
        EXPECT_TRUE(!Uses(text, "(Champ)") || EndsWith(text, "(FtrWin)(Champ)")) << text;
        EXPECT_TRUE(id > 7004 || EndsWith(text, "(/P)")) << text;
    }
    for (int id : {7003, 7004}) {
        for (const char* p : {"(JudgeX)", "(FtrAPts)", "(FtrBPts)"}) {
            EXPECT_TRUE(Uses(table.Text(id), p)) << id;
        }
    }
    // A decision by a winner names the winner; a draw cannot, as there is none.
    for (int id : {7005, 7006, 7007, 7015, 7017})
        EXPECT_TRUE(Uses(table.Text(id), "(FtrWin)")) << id;
    for (int id : {7008, 7009, 7010}) EXPECT_FALSE(Uses(table.Text(id), "(FtrWin)")) << id;
    for (int id : {7011, 7012}) EXPECT_TRUE(Uses(table.Text(id), "(TimerMark)")) << id;
    // One sentence to a line of the result block (an ellipsis does not end one), and only the
    // opening calls for the crowd's attention.
    static const std::regex twoSentences(R"([^.][.!?] +[A-Z(])");
    for (int id = 7001; id <= 7017; ++id) {
        const std::string& text = table.Text(id);
        std::size_t start = 0;
        for (std::size_t end = text.find("(/P)");; end = text.find("(/P)", start)) {
            const std::string line = text.substr(start, end - start);
            EXPECT_FALSE(std::regex_search(line, twoSentences)) << id << ": " << line;
            if (end == std::string::npos) break;
            start = end + 4;
        }
        EXPECT_TRUE(id == 7001 || !Uses(text, "Ladies and gentlemen")) << id;
    }
}

// The title line pieces are read as they stand, and the generic cornermen are split into first
// and last name at the first blank.
TEST(FramingTexts, TitleLineAndCornermenNames) {
    const StringTable& table = RealTable();
    for (int id : {8001, 8002}) {
        CheckSingle(table, id);
        EXPECT_EQ(table.Text(id).find('('), std::string::npos) << id;
    }
    EXPECT_EQ(table.Text(8002).front(), ' ');
    EXPECT_EQ(table.Text(8002).back(), ' ');
    static const std::regex name(R"([A-Z][a-z]+ [A-Z][A-Za-z-]+)");
    for (int id : {9001, 9002, 9501, 9502}) {
        CheckSingle(table, id);
        EXPECT_TRUE(std::regex_match(table.Text(id), name)) << id << ": " << table.Text(id);
    }
    EXPECT_NE(table.Text(9001), table.Text(9002));
    EXPECT_NE(table.Text(9501), table.Text(9502));
}

TEST(FramingTexts, PressReleaseAndNewsStory) {
    const StringTable& table = RealTable();
    for (int id : {10001, 10011}) {
        CheckSingle(table, id);
        const std::string& text = table.Text(id);
        EXPECT_TRUE(Uses(text, "(FtrA)") || Uses(text, "(FtrNameA)")) << id;
        // Several sentences: a paragraph, not a line.
        EXPECT_GE(std::count(text.begin(), text.end(), '.'), 3) << id;
        EXPECT_FALSE(Uses(text, "(Round#)")) << id << ": no round exists before the bout";
    }
}

// One house style over every text: American spelling (as the fixed texts use), round numbers as
// figures, and no sentence that opens with a figure.
TEST(FramingTexts, EveryTextKeepsTheHouseStyle) {
    static const std::regex british(
        R"(\b(centre|colour|favour|honour|defence|offence|armour|neighbour|metre|apologis|recognis)\w*)",
        std::regex::icase);
    static const std::regex roundInWords(
        R"(\bround (one|two|three|four|five|six|seven|eight|nine|ten)\b)", std::regex::icase);
    static const std::regex numeralOpening(R"((^|[.!?] )(\d|\(Round#\)|\(TotalRounds#\)))");
    const StringTable& table = RealTable();
    for (const auto id : table.Ids()) {
        const std::string& text = table.Text(id);
        if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            continue;  // a group's count
        }
        EXPECT_FALSE(std::regex_search(text, roundInWords)) << "id " << id << ": " << text;
        EXPECT_FALSE(std::regex_search(text, numeralOpening)) << "id " << id << ": " << text;
        EXPECT_FALSE(std::regex_search(text, british)) << "id " << id << ": " << text;
    }
}

}  // namespace
}  // namespace korvell::texts
