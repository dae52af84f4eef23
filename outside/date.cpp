/*
 * Converts calendar dates between ISO text, year-month-day fields and a day count from 1970-01-01.
 * DayNumber and FromDayNumber go through the std::chrono civil calendar, and AddDays and DayOfWeek
 * are built on that pair. AddMonths works on a month count instead, so it can clamp the day.
 * FromIso and AddMonths both check days against DaysInMonth, FromIso through IsValid.
 */
#include "outside/date.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace korvell {
namespace {

constexpr std::array<std::string_view, 12> kMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<std::string_view, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

// Succeeds only when from_chars consumes every character, so "2a" or "12 " fail; an empty view is
// rejected before the call.
bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

Date Date::Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r is the POSIX reentrant form, filling the caller's own tm; tm counts years from
    // 1900 and months from 0, hence the two offsets.
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::optional<Date> Date::FromIso(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    Date d;
    // Each field must parse completely, then IsValid rejects days the month lacks, so "2023-02-29"
    // gives nothing while "2024-02-29" is accepted.
    if (!ParseInt(text.substr(0, 4), d.year) || !ParseInt(text.substr(5, 2), d.month) ||
        !ParseInt(text.substr(8, 2), d.day) || !d.IsValid()) {
        return std::nullopt;
    }
    return d;
}

Date Date::FromDayNumber(std::int64_t dayNumber) {
    const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{dayNumber}}};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

bool Date::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

std::string Date::ToIso() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

std::int64_t Date::DayNumber() const {
    const std::chrono::year_month_day ymd{std::chrono::year{year},
                                          std::chrono::month{static_cast<unsigned>(month)},
                                          std::chrono::day{static_cast<unsigned>(day)}};
    return std::chrono::sys_days{ymd}.time_since_epoch().count();
}

int Date::DayOfWeek() const {
    // 1970-01-01 was a Thursday (4).
    const std::int64_t n = (DayNumber() + 4) % 7;
    return static_cast<int>(n < 0 ? n + 7 : n);
}

Date Date::AddDays(std::int64_t days) const {
    return FromDayNumber(DayNumber() + days);
}

Date Date::AddMonths(int months) const {
    // Counts months from year 0 so the carry into the year is a plain division: 2024-01-31 plus 1
    // gives 24289, which is year 2024, month 2, and day 31 is then clamped to 29.
    int total = year * 12 + (month - 1) + months;
    Date d{total / 12, total % 12 + 1, day};
    if (d.day > DaysInMonth(d.year, d.month)) d.day = DaysInMonth(d.year, d.month);
    return d;
}

bool Date::IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int Date::DaysInMonth(int y, int m) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return m == 2 && IsLeapYear(y) ? 29 : kDays[static_cast<std::size_t>(m - 1)];
}

std::string_view MonthName(int month) {
    return month >= 1 && month <= 12 ? kMonths[static_cast<std::size_t>(month - 1)]
                                     : std::string_view{};
}

std::string_view WeekdayName(int dayOfWeek) {
    return dayOfWeek >= 0 && dayOfWeek <= 6 ? kWeekdays[static_cast<std::size_t>(dayOfWeek)]
                                            : std::string_view{};
}

}  // namespace korvell
