#pragma once
// A calendar date with no time and no zone; 0/0/0 means "no date". Fight dates, history dates
// and the date picker work in whole days, and records store them as ISO text ("yyyy-mm-dd") so
// saved files and the database read the same on every machine.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvell {

struct Date {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31

    // The local calendar day of the machine's clock.
    static Date Today();
    // "yyyy-mm-dd"; nothing when the text is not a valid date.
    static std::optional<Date> FromIso(std::string_view text);
    // Day number counted from 1970-01-01 (negative before it), for differences and arithmetic.
    static Date FromDayNumber(std::int64_t dayNumber);

    bool IsValid() const;
    std::string ToIso() const;
    std::int64_t DayNumber() const;
    // 0 Sunday .. 6 Saturday.
    int DayOfWeek() const;
    Date AddDays(std::int64_t days) const;
    // Moves by whole months, keeping the day but never past the end of the target month
    // (January 31 plus one month is the last day of February).
    Date AddMonths(int months) const;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    friend auto operator<=>(const Date&, const Date&) = default;
};

// English month and weekday names, 1-based month and 0-based weekday (0 Sunday); empty when out
// of range.
std::string_view MonthName(int month);
std::string_view WeekdayName(int dayOfWeek);

}  // namespace korvell
