#include "outside/purse_scale.h"

#include <array>
#include <utility>

namespace korvell {
namespace {

// Year and scale. The points are chosen so that a good main event (rating 60, price index 3)
// pays its headliner tens of thousands of dollars before television, a few hundred thousand
// when local and cable TV arrive, and millions on pay-per-view from the 1990s on.
constexpr std::array<std::pair<int, Single>, 12> kTable = {{
    {1800, 0.25f},
    {1850, 1.0f},
    {1900, 5.0f},
    {1920, 15.0f},
    {1950, 25.0f},
    {1970, 40.0f},
    {1980, 60.0f},
    {1990, 100.0f},
    {2000, 150.0f},
    {2025, 250.0f},
    {2050, 350.0f},
    {2100, 600.0f},
}};

}  // namespace

Single PurseScale(const Date& date) {
    const int year = date.year;
    if (year <= kTable.front().first) return kTable.front().second;
    if (year >= kTable.back().first) return kTable.back().second;
    for (std::size_t i = 1; i < kTable.size(); ++i) {
        const auto [y1, s1] = kTable[i];
        if (year > y1) continue;
        const auto [y0, s0] = kTable[i - 1];
        return s0 + (s1 - s0) * static_cast<Single>(year - y0) / static_cast<Single>(y1 - y0);
    }
    return kTable.back().second;
}

}  // namespace korvell
