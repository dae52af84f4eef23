#pragma once
// The six aggressiveness options of the main menu. They live for the whole run of the program
// and are handed to every bout by value, so a bout never reads them from a shared place.

namespace korvell {

struct EngineOptions {
    // Exactly one aggressor rule is on; B is the default.
    bool AggressorRuleA = false;
    bool AggressorRuleB = true;
    bool AggressorRuleC = false;
    bool AggressivenessInCarryOver = true;
    bool AggressorScoringBonus = true;
    // Kept with the options so the settings round-trip; no step of the engine consults it.
    bool AggressionJudging = false;

    // Turns on aggressor rule 0 (A), 1 (B) or 2 (C) and the other two off.
    void ChooseAggressorRule(int rule) {
        AggressorRuleA = rule == 0;
        AggressorRuleB = rule == 1;
        AggressorRuleC = rule == 2;
    }
};

}  // namespace korvell
