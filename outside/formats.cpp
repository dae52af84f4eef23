/*
 * Turns numbers, dates and clock values into display text, with no state kept between calls.
 * FormatNumber sends "0:00" straight to FormatMinSec. Any other pattern is parsed into a
 * NumberPattern, RoundedDigits gives the rounded whole and fraction digits, and these are then
 * padded, trimmed, grouped and given a sign, prefix and suffix. FormatDate reads its pattern as
 * runs of one repeated character. ClockText packs seconds as minutes * 100 + seconds for the
 * "0:00" path.
 */
#include "outside/formats.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "outside/text_services.h"

namespace korvell {
namespace {

struct NumberPattern {
    std::string prefix;
    std::string suffix;
    int minWhole = 0;  // '0' placeholders before the point
    bool grouping = false;
    bool hasPoint = false;
    int minFraction = 0;  // '0' placeholders after the point
    int maxFraction = 0;  // all placeholders after the point
    bool percent = false;
};

// The prefix runs up to the first '#', '0', ',' or '.'; the digit section is the run of those
// characters that follows, and the suffix is the rest. '#' before the point counts for nothing.
// "$###,###,##0.00" gives prefix "$", minWhole 1, grouping, and minFraction and maxFraction 2.
// "#.00#" gives minWhole 0, minFraction 2 and maxFraction 3.
NumberPattern ParsePattern(std::string_view pattern) {
    NumberPattern p;
    const auto isDigitPart = [](char c) { return c == '#' || c == '0' || c == ',' || c == '.'; };
    std::size_t i = 0;
    while (i < pattern.size() && !isDigitPart(pattern[i])) p.prefix += pattern[i++];
    for (; i < pattern.size() && isDigitPart(pattern[i]); ++i) {
        const char c = pattern[i];
        if (c == '.') {
            p.hasPoint = true;
        } else if (p.hasPoint) {
            if (c == '0') ++p.minFraction;
            if (c == '0' || c == '#') ++p.maxFraction;
        } else if (c == '0') {
            ++p.minWhole;
        } else if (c == ',') {
            p.grouping = true;
        }
    }
    p.suffix = std::string(pattern.substr(i));
    p.percent = p.suffix.find('%') != std::string::npos || p.prefix.find('%') != std::string::npos;
    return p;
}

// Splits |value| into whole and fraction digits rounded to `decimals` places, half away from
// zero on the shortest decimal text that reads back as the same double.
void RoundedDigits(double value, int decimals, std::string& whole, std::string& fraction) {
    char buf[512];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
    std::string text(buf, res.ptr);
    const auto point = text.find('.');
    whole = point == std::string::npos ? text : text.substr(0, point);
    fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    const auto keep = static_cast<std::size_t>(decimals);
    if (fraction.size() > keep) {
        const bool up = fraction[keep] >= '5';
        fraction.resize(keep);
        // Rounding up carries through the whole part too. For 9.96 kept to one place, the digits
        // are "99"; both become '0', a '1' is put in front, and the split gives whole "10" and
        // fraction "0".
        if (up) {
            std::string digits = whole + fraction;
            int i = static_cast<int>(digits.size()) - 1;
            for (; i >= 0; --i) {
                if (digits[static_cast<std::size_t>(i)] == '9') {
                    digits[static_cast<std::size_t>(i)] = '0';
                } else {
                    ++digits[static_cast<std::size_t>(i)];
                    break;
                }
            }
            if (i < 0) digits.insert(digits.begin(), '1');
            whole = digits.substr(0, digits.size() - keep);
            fraction = digits.substr(digits.size() - keep);
        }
    }
    while (!whole.empty() && whole.front() == '0') whole.erase(whole.begin());
}

std::string FormatMinSec(double value) {
    // The value already holds minutes * 100 + seconds; the colon stands before the last two
    // digits.
    std::string whole, fraction;
    RoundedDigits(value, 0, whole, fraction);
    while (whole.size() < 3) whole.insert(whole.begin(), '0');
    // A negative value that rounds to zero reads "0:00" with no sign; padding to three digits
    // makes 5 read "0:05".
    const bool negative = value < 0 && whole != "000";
    return (negative ? "-" : "") + whole.substr(0, whole.size() - 2) + ":" +
           whole.substr(whole.size() - 2);
}

std::string TwoDigits(int n) {
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

}  // namespace

std::string FormatNumber(double value, std::string_view pattern) {
    if (!std::isfinite(value)) value = 0;
    // Checked before parsing because the general grammar would read "0:00" as one digit followed
    // by the suffix ":00".
    if (pattern == kFormatMinSec) return FormatMinSec(value);

    const NumberPattern p = ParsePattern(pattern);
    if (p.percent) value *= 100;
    std::string whole, fraction;
    RoundedDigits(value, p.maxFraction, whole, fraction);
    // Trailing zeros beyond minFraction are dropped, then the fraction is padded up to it. With
    // "0.0#", 4.125 keeps "13" and 4 is padded from "" to "0".
    while (static_cast<int>(fraction.size()) > p.minFraction && !fraction.empty() &&
           fraction.back() == '0') {
        fraction.pop_back();
    }
    while (static_cast<int>(fraction.size()) < p.minFraction) fraction.push_back('0');
    // Tested before padding, so a negative value that rounds to all zeros, such as -0.001 with
    // "0.00", prints with no minus sign.
    const bool isZero = whole.find_first_not_of('0') == std::string::npos &&
                        fraction.find_first_not_of('0') == std::string::npos;
    while (static_cast<int>(whole.size()) < p.minWhole) whole.insert(whole.begin(), '0');
    if (p.grouping) {
        for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3)
            whole.insert(static_cast<std::size_t>(at), 1, ',');
    }
    // The minus goes before the prefix, and grouping puts a comma every three digits from the
    // right, so currency reads "-$1,234.50".
    std::string out = (value < 0 && !isZero) ? "-" : "";
    out += p.prefix + whole;
    if (p.hasPoint) out += "." + fraction;
    out += p.suffix;
    return out;
}

std::string FormatDate(const Date& date, std::string_view pattern) {
    if (!date.IsValid()) return {};
    if (pattern == kShortDateName) pattern = kFormatShortDate;
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        if (c == 'd') {
            if (run == 1)
                out += std::to_string(date.day);
            else if (run == 2)
                out += TwoDigits(date.day);
            else if (run == 3)
                out += WeekdayName(date.DayOfWeek()).substr(0, 3);
            else
                out += WeekdayName(date.DayOfWeek());
        } else if (c == 'm') {
            if (run == 1)
                out += std::to_string(date.month);
            else if (run == 2)
                out += TwoDigits(date.month);
            else if (run == 3)
                out += MonthName(date.month).substr(0, 3);
            else
                out += MonthName(date.month);
        } else if (c == 'y') {
            // A run of one or two 'y' gives the last two digits of the year; a longer run gives
            // the full year.
            out += run <= 2 ? TwoDigits(date.year % 100) : std::to_string(date.year);
        } else {
            out.append(run, c);
        }
        i += run;
    }
    return out;
}

std::string ClockText(double secondsLeft) {
    // Minutes x 100 + seconds is kept in 64 bits: a count of seconds near the top of the 32-bit
    // range would overflow it.
    const std::int64_t whole = secondsLeft < 0.5 ? 0 : RoundToLong(secondsLeft);
    // 155 seconds gives 2 * 100 + 35 = 235, which the "0:00" path writes as "2:35".
    return FormatNumber(static_cast<double>((whole / 60) * 100 + whole % 60), kFormatMinSec);
}

}  // namespace korvell
