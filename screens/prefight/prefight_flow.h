#pragma once
// The screens between choosing to fight and the opening bell: the two fighters, their
// conditioning and cornermen, the officials and location, and the rules of the bout.

#include "engine/bout_context.h"
#include "shell/program_flows.h"

namespace korvell {
struct CBout;
}  // namespace korvell

namespace korvell::ui {

// Walks the user through setting up one bout. On true, fighters and bout are filled in and
// prepared for the opening bell; false when the user backs out (fighters and bout are then
// left in whatever partial state the screens reached and must not be fought).
bool RunPrefightScreens(ProgramServices& services, FighterPair& fighters, CBout& bout);

}  // namespace korvell::ui
