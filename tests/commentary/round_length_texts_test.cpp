// Rounds last three minutes, or two with the two-minute rule, so no commentary text may take
// the length of a round for granted.

#include <gtest/gtest.h>

#include <regex>

#include "tests/commentary/text_checks.h"

namespace korvell::texts {
namespace {

TEST(RoundLengthTexts, NoTextAssumesHowLongARoundLasts) {
    static const std::regex length(
        R"(\b(two|three|2|3) (more |full |whole )?minutes?\b|\b[23]:00\b|\b(two|three)-minute\b)",
        std::regex::icase);
    const StringTable& table = RealTable();
    for (const std::int32_t id : table.Ids()) {
        EXPECT_FALSE(std::regex_search(table.Text(id), length))
            << "id " << id << ": " << table.Text(id);
    }
}

}  // namespace
}  // namespace korvell::texts
