/*
 * Registers no pre-fight flows, and their screenshot pass reports success immediately.
 */
#include "shell/program_flows.h"

namespace korvell::ui {

void RegisterPrefightFlows(FSwitchboard&, ProgramServices&) {}

bool PrefightScreenshots(ProgramServices&, const QString&) {
    return true;
}

}  // namespace korvell::ui
