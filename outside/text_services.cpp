/*
 * Implements the text replacement and the half-to-even rounding declared in the header.
 */
#include "outside/text_services.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace korvell {

std::string Replace(std::string_view text, std::string_view find, std::string_view replacement) {
    // An empty find would match at every position without advancing, so the loop would never end.
    if (find.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(find); at != std::string_view::npos;
         at = text.find(find, from)) {
        out.append(text.substr(from, at - from));
        out.append(replacement);
        from = at + find.size();
    }
    out.append(text.substr(from));
    return out;
}

void ReplaceIn(std::string& text, std::string_view find, std::string_view replacement) {
    if (find.empty()) return;
    for (std::size_t at = text.find(find); at != std::string::npos;
         at = text.find(find, at + replacement.size())) {
        text.replace(at, find.size(), replacement);
    }
}

double RoundHalfEven(double value) {
    // The default floating-point environment rounds to nearest, ties to even; we do not rely on
    // anyone having left it that way.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    std::fesetround(saved);
    return r;
}

std::int32_t RoundToLong(double value) {
    const double r = RoundHalfEven(value);
    // NaN gives 0, and values past the range clamp: 2147483647.6 rounds to 2147483648 and returns
    // the maximum.
    if (std::isnan(r)) return 0;
    if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

}  // namespace korvell
