#pragma once
// The purse scale: what a dollar of a card's base purse was worth on a date. Purses were small
// before the television era and grow with it; the table runs from 1800 to 2100 and dates
// outside it take the nearest end.

#include "outside/basic_types.h"
#include "outside/date.h"

namespace korvell {

// The scale on a date, interpolated by year between the table's points (see purse_scale.cpp).
Single PurseScale(const Date& date);

}  // namespace korvell
