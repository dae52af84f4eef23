/*
 * Tests formatting and text helpers: number and date patterns, clock text, strict whole-number
 * parsing, half-to-even rounding, exact-text replacement, bounded increments, the keyed table and
 * Date arithmetic. Table-driven cases stream the failing input into the message so a failure names
 * its case.
 */
#include "outside/formats.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "outside/date.h"
#include "outside/keyed_table.h"
#include "outside/record_fields.h"
#include "outside/text_services.h"

namespace korvell {
namespace {

TEST(Formats, NumberPatterns) {
    struct Case {
        double value;
        std::string_view pattern;
        const char* expected;
    };
    // kFormatRatio drops a leading zero and keeps two to three decimals: 3 gives "3.00" and 1.2345
    // gives "1.235". 0.1 + 0.2, stored slightly above .3, still prints ".30". Percent rounds to a
    // whole number, so 0.125 gives 12.5 and then "13%". Currency puts the sign before "$", and
    // -0.001 rounds to zero and prints unsigned. kFormatMinSec splits seconds, so 235 gives 3 full
    // minutes less 25, that is "2:35".
    const Case cases[] = {
        {235, kFormatMinSec, "2:35"},
        {300, kFormatMinSec, "3:00"},
        {5, kFormatMinSec, "0:05"},
        {0, kFormatMinSec, "0:00"},
        {1005, kFormatMinSec, "10:05"},
        {0.75, kFormatRatio, ".75"},
        {3, kFormatRatio, "3.00"},
        {1.2345, kFormatRatio, "1.235"},
        {0.125, kFormatRatio, ".125"},
        {0.1 + 0.2, kFormatRatio, ".30"},
        {0.9999, kFormatRatio, "1.00"},
        {0, kFormatRatio, ".00"},
        {-0.75, kFormatRatio, "-.75"},
        {4, kFormatAverage, "4.0"},
        {4.125, kFormatAverage, "4.13"},
        {0.5, kFormatAverage, "0.5"},
        {2.0 / 3.0, kFormatAverage, "0.67"},
        {0.5, kFormatPercent, "50%"},
        {1, kFormatPercent, "100%"},
        {0.125, kFormatPercent, "13%"},
        {2.0 / 3.0, kFormatPercent, "67%"},
        {0, kFormatPercent, "0%"},
        {0.5, kFormatFixed2, "0.50"},
        {12.345, kFormatFixed2, "12.35"},
        {0, kFormatFixed2, "0.00"},
        {1234.5, kFormatCurrency, "$1,234.50"},
        {0, kFormatCurrency, "$0.00"},
        {999.999, kFormatCurrency, "$1,000.00"},
        {1234567890.126, kFormatCurrency, "$1,234,567,890.13"},
        {-25, kFormatCurrency, "-$25.00"},
        {-0.001, kFormatCurrency, "$0.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected)
            << c.value << " with \"" << c.pattern << "\"";
    }
}

TEST(Formats, DatePatterns) {
    const Date d{2001, 3, 4};  // a Sunday
    EXPECT_EQ(FormatDate(d, kFormatLongDate), "March 4, 2001");
    EXPECT_EQ(FormatDate(d, kFormatWeekdayDate), "Sunday, March 4, 2001");
    EXPECT_EQ(FormatDate(d, kShortDateName), "3/4/2001");
    EXPECT_EQ(FormatDate(d, kFormatMonthYear), "March 2001");
    // In a custom pattern, dd, mm and yy give two digits, while ddd and mmm give short names.
    EXPECT_EQ(FormatDate(d, "dd.mm.yy ddd mmm"), "04.03.01 Sun Mar");
    EXPECT_EQ(FormatDate(d, kDateFormat), "March 4, 2001");
    // 2001 is not a leap year, so this invalid date formats to empty.
    EXPECT_EQ(FormatDate(Date{2001, 2, 29}, kFormatLongDate), "");
}

TEST(Formats, ClockRoundsHalfToEvenAndStopsAtZero) {
    EXPECT_EQ(ClockText(180), "3:00");
    EXPECT_EQ(ClockText(155.5), "2:36");  // 155.5 -> 156
    EXPECT_EQ(ClockText(154.5), "2:34");  // 154.5 -> 154
    // A float argument is accepted too.
    EXPECT_EQ(ClockText(0.49f), "0:00");
    // Negative times are held at zero.
    EXPECT_EQ(ClockText(-3), "0:00");
    // 59.6 rounds to 60 seconds, which carries into a whole minute.
    EXPECT_EQ(ClockText(59.6), "1:00");
    // Far beyond any bout, yet no overflow: minutes x 100 passes the 32-bit range here.
    EXPECT_EQ(ClockText(1.29e9), "21500000:00");
    // 2,147,483,647 seconds split into 35,791,394 minutes and 7 seconds.
    EXPECT_EQ(ClockText(1e12), "35791394:07");  // held at the largest whole second count
}

TEST(TextServices, WholeNumbersAreReadWithinTheirRangeOrNotAtAll) {
    // Both bounds are inclusive.
    EXPECT_EQ(ParseWholeNumber<int>("100", 0, 100), 100);
    EXPECT_EQ(ParseWholeNumber<int>("-5", -5, 5), -5);
    EXPECT_EQ(ParseWholeNumber<std::uint64_t>("18446744073709551615", 0, UINT64_MAX), UINT64_MAX);
    // Rejected inputs cover empty text, letters, values outside 0..100, explicit plus signs,
    // surrounding spaces, a value past 32 bits, exponent form and hex form.
    for (const char* text :
         {"", "abc", "1000", "-1", "+5", " 5", "5 ", "2000000000", "4294967297", "1e3", "0x10"}) {
        EXPECT_FALSE(ParseWholeNumber<int>(text, 0, 100)) << text;
    }
    // For unsigned types a minus sign is refused, and one past UINT64_MAX is refused instead of
    // wrapping.
    EXPECT_FALSE(ParseWholeNumber<std::uint64_t>("-1", 0, UINT64_MAX));
    EXPECT_FALSE(ParseWholeNumber<std::uint64_t>("18446744073709551616", 0, UINT64_MAX));
}

TEST(TextServices, RoundHalfEven) {
    // Exact halves go to the even neighbour (2.5 to 2, 3.5 to 4), while near-halves round
    // normally. -0 compares equal to 0.
    const std::pair<double, double> cases[] = {
        {0.5, 0},   {1.5, 2},   {2.5, 2},    {3.5, 4},    {-0.5, -0},
        {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {7, 7},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(RoundHalfEven(value), expected) << value;
    // RoundToLong also rounds halves to even, and it clamps to the 32-bit range.
    EXPECT_EQ(RoundToLong(12.5), 12);
    EXPECT_EQ(RoundToLong(1e12), INT32_MAX);
    EXPECT_EQ(RoundToLong(-1e12), INT32_MIN);
}

TEST(TextServices, ReplaceEveryExactOccurrence) {
    // Into a new string and in place alike.
    const struct {
        // Matching is case-sensitive and runs left to right without overlap. "aaa" matches "aa"
        // once, at the start, giving "a" + "a". An empty find changes nothing, and an empty
        // replacement deletes the match.
        std::string_view text, find, replacement, expected;
    } cases[] = {
        {"(FtrA) hits (FtrA)", "(FtrA)", "Kane", "Kane hits Kane"},
        {"(ftra) stays", "(FtrA)", "Kane", "(ftra) stays"},
        {"aaa", "aa", "a", "aa"},  // replaced text is not scanned again
        {"(A)(A)", "(A)", "x(A)y", "x(A)yx(A)y"},
        {"abc", "", "x", "abc"},
        {"x(/I)y", "(/I)", "", "xy"},
        {"(/I)(/I)", "(/I)", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Replace(c.text, c.find, c.replacement), c.expected) << c.text;
        std::string text(c.text);
        ReplaceIn(text, c.find, c.replacement);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

TEST(TextServices, IncrementAndDecrementHoldAtTheirBounds) {
    std::int16_t v = 8;
    // 8 + 3 = 11, which is held at the upper bound 10.
    Increment(v, 3, 10);
    EXPECT_EQ(v, 10);
    // Without a bound, 10 + 2 = 12.
    Increment(v, 2);
    EXPECT_EQ(v, 12);
    // 12 - 20 = -8, which is held at the lower bound 0.
    Decrement(v, 20, 0);
    EXPECT_EQ(v, 0);
    float f = 1.5f;
    Decrement(f, 0.5f);
    EXPECT_FLOAT_EQ(f, 1.0f);
    EXPECT_TRUE(IsOdd(3));
    // A negative odd number also counts as odd.
    EXPECT_TRUE(IsOdd(-3));
    EXPECT_FALSE(IsOdd(0));
}

TEST(KeyedTable, UnsetPairsReadEmpty) {
    CKeyedTable t;
    // An unset pair reads as empty text.
    EXPECT_EQ(t.Item(5, 0), "");
    t.SetItem(5, 0, "True");
    EXPECT_EQ(t.Item(5, 0), "True");
    // The string keys "5" and "0" find the same entry as the integers.
    EXPECT_EQ(t.Item("5", "0"), "True");
    EXPECT_EQ(t.Item(5, 1), "");
    // Key order matters: (0, 5) is a different pair from (5, 0).
    EXPECT_EQ(t.Item(0, 5), "");
}

TEST(Date, StoredDateTextsAreReadAsIsoDatesAreRead) {
    // Empty text is accepted by ParseDateText but refused by FromIso. Every other text must be a
    // strict ISO date with four-digit years from 0001, two-digit fields, no spaces, no sign and a
    // real calendar day.
    const struct {
        const char* text;
        bool ok;
    } cases[] = {{"", true},
                 {"2000-02-29", true},
                 {"0001-01-01", true},
                 {"9999-12-31", true},
                 {"0000-01-28", false},
                 {"0001- 1-28", false},
                 {"2001-02-29", false},
                 {"2001-1-28 ", false},
                 {"+001-01-28", false},
                 {"2001-01-2x", false}};
    for (const auto& c : cases) {
        // The date starts filled so that a successful parse visibly replaces it. Each non-empty
        // accepted text must then round-trip through DateText.
        Date date{1999, 1, 1};
        EXPECT_EQ(ParseDateText(c.text, date), c.ok) << c.text;
        EXPECT_EQ(Date::FromIso(c.text).has_value(), c.ok && *c.text) << c.text;
        if (c.ok && *c.text) {
            EXPECT_EQ(DateText(date), c.text);
        }
    }
}

TEST(Date, CalendarArithmetic) {
    // AddMonths clamps to the month's last day: Jan 31 gives Feb 28 in 2001 and Feb 29 in leap
    // year 2000.
    EXPECT_EQ(Date({2001, 1, 31}).AddMonths(1), (Date{2001, 2, 28}));
    EXPECT_EQ(Date({2000, 1, 31}).AddMonths(1), (Date{2000, 2, 29}));
    EXPECT_EQ(Date({2000, 12, 15}).AddMonths(1), (Date{2001, 1, 15}));
    EXPECT_EQ(Date({2001, 1, 15}).AddMonths(-1), (Date{2000, 12, 15}));
    EXPECT_EQ(Date({1999, 12, 31}).AddDays(1), (Date{2000, 1, 1}));
    // Day numbers count from 1970-01-01 as day 0.
    EXPECT_EQ(Date({1970, 1, 1}).DayNumber(), 0);
    EXPECT_EQ(Date({1969, 12, 31}).DayOfWeek(), 3);  // Wednesday
    // DayOfWeek uses 0 for Sunday, as 2001-03-04 is a Sunday.
    EXPECT_EQ(Date({2001, 3, 4}).DayOfWeek(), 0);
    EXPECT_EQ(Date::FromIso("2001-03-04"), (Date{2001, 3, 4}));
    EXPECT_EQ(Date({2001, 3, 4}).ToIso(), "2001-03-04");
    // A one-digit month, month 13, non-digits, Feb 29 of a common year and empty text are all
    // refused.
    for (const char* bad : {"2001-02-29", "2001-3-04", "2001-13-01", "abcd-ef-gh", ""})
        EXPECT_FALSE(Date::FromIso(bad).has_value()) << bad;
    EXPECT_TRUE(Date::Today().IsValid());
}

}  // namespace
}  // namespace korvell
