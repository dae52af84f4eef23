/*
 * Registers no bout flows, and the bout screenshot pass reports success without capturing
 * anything.
 */
#include "shell/program_flows.h"

namespace korvell::ui {

void RegisterBoutFlows(FSwitchboard&, ProgramServices&) {}

bool BoutScreenshots(ProgramServices&, const QString&) {
    return true;
}

}  // namespace korvell::ui
