#pragma once
// What the ring screen's live panels show for each fighter: working ratings, punch counts,
// knockdowns and fouls, and the injury panel's points, bars and marks. Computed here so the
// screen only paints, and refreshed by the driver at its fixed places.

#include <array>

#include "engine/display.h"

namespace korvell {

class BoutContext;

std::array<FighterRingPanel, 3> ComputeRingPanels(const BoutContext& context);
std::array<FighterInjuryPanel, 3> ComputeInjuryPanels(const BoutContext& context);
// Both do nothing for an undisplayed bout.
void RefreshRingPanels(BoutContext& context);
void RefreshInjuryPanels(BoutContext& context);

}  // namespace korvell
