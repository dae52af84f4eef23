#pragma once
// Every number and date pattern the program shows, in one place, so a figure reads the same on
// every screen, report and saved text. Numbers are rounded for display half away from zero on
// their shortest decimal form (1.2345 shows as 1.235 with three decimals, 2.5 as 3 with none):
// that is what a reader expects of a printed figure. Rounding inside the rules is half to even
// and lives in text_services.h.

#include <string>
#include <string_view>

#include "outside/date.h"

namespace korvell {

// Number patterns. '0' is a digit always shown, '#' a digit shown only when significant, ','
// in the whole part groups thousands, '.' is the decimal point, '%' multiplies by 100 and is
// shown, other characters before or after the digits are shown as they stand.
inline constexpr std::string_view kFormatMinSec = "0:00";   // 235 -> "2:35" (value is m*100+s)
inline constexpr std::string_view kFormatRatio = "#.00#";   // 0.75 -> ".75", 3 -> "3.00"
inline constexpr std::string_view kFormatAverage = "0.0#";  // 4 -> "4.0", 4.125 -> "4.13"
inline constexpr std::string_view kFormatPercent = "0%";    // 0.5 -> "50%"
inline constexpr std::string_view kFormatFixed2 = "#0.00";  // 0.5 -> "0.50"
inline constexpr std::string_view kFormatCurrency = "$###,###,##0.00";  // -> "$1,234.50"

// Date patterns: d, dd, ddd, dddd (day, two-digit day, short and full weekday name); m, mm, mmm,
// mmmm (month, two-digit month, short and full month name); yy, yyyy; anything else literal.
inline constexpr std::string_view kFormatLongDate = "mmmm d, yyyy";
inline constexpr std::string_view kFormatWeekdayDate = "dddd, mmmm d, yyyy";
inline constexpr std::string_view kFormatMonthYear = "mmmm yyyy";
inline constexpr std::string_view kShortDateName = "Short Date";  // a named pattern
inline constexpr std::string_view kFormatShortDate = "m/d/yyyy";
// The format every date of the application is shown in.
inline constexpr std::string_view kDateFormat = kFormatLongDate;

// Formats a number with one of the number patterns above (or any pattern of the same grammar).
// A value that is not finite formats as 0.
std::string FormatNumber(double value, std::string_view pattern);

// Formats a date; "Short Date" names kFormatShortDate. An invalid date gives an empty text.
std::string FormatDate(const Date& date, std::string_view pattern);

// The round clock: seconds left, shown as m:ss. Below half a second it reads 0:00; otherwise the
// seconds are rounded half to even and written as minutes * 100 + seconds through "0:00".
std::string ClockText(double secondsLeft);

}  // namespace korvell
