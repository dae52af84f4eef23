#pragma once
// After the decision the bout goes into both fighters' careers, and a title changes hands.

#include "outside/basic_types.h"

namespace korvell {

class BoutContext;
struct CCombatant;
struct ResultAnnouncement;

void UpdateCareerRecords(BoutContext& context, Long boutNumber, Long boutCount);
Single BoutPerformance(const BoutContext& context, int fighter);
int CutCount(const CCombatant& fighter);
void ApplyTitleChange(BoutContext& context, const ResultAnnouncement& announcement);

}  // namespace korvell
