#pragma once
// Small text and number helpers that the rules lean on everywhere: template filling, counters
// that stop at a bound, and the one rounding rule of the program (half to even).

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvell {

// Every exact, case-sensitive occurrence of find replaced, scanning left to right without
// rescanning replaced text. An empty find leaves the text as it is.
std::string Replace(std::string_view text, std::string_view find, std::string_view replacement);
// The same replacement made in the text itself, without a second string.
void ReplaceIn(std::string& text, std::string_view find, std::string_view replacement);

// Adds step in place; with a ceiling the result never goes above it.
template <class T, class S>
void Increment(T& variable, S step) {
    variable = static_cast<T>(variable + step);
}
template <class T, class S, class B>
void Increment(T& variable, S step, B ceiling) {
    variable = static_cast<T>(variable + step);
    if (variable > ceiling) variable = static_cast<T>(ceiling);
}

// Subtracts amount in place; with a floor the result never goes below it.
template <class T, class S>
void Decrement(T& variable, S amount) {
    variable = static_cast<T>(variable - amount);
}
template <class T, class S, class B>
void Decrement(T& variable, S amount, B floor) {
    variable = static_cast<T>(variable - amount);
    if (variable < floor) variable = static_cast<T>(floor);
}

constexpr bool IsOdd(std::int64_t n) {
    return n % 2 != 0;
}

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2). Every "rounded" value of the rules goes through here.
double RoundHalfEven(double value);
// The same, as a 32-bit whole number (saturating at the ends of the range).
std::int32_t RoundToLong(double value);

// A whole number written as plain decimal digits (a leading '-' only for signed types, nothing
// around it) that lies within min..max; nullopt for anything else. Numbers typed by the user go
// through here, so a value too big for its type is refused rather than narrowed.
template <class T>
std::optional<T> ParseWholeNumber(std::string_view text, T min, T max) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < min || value > max) return std::nullopt;
    return value;
}

}  // namespace korvell
