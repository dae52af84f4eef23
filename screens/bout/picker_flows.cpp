/*
 * Registers no picker flows, and the picker screenshot pass reports success without capturing
 * anything.
 */
#include "shell/program_flows.h"

namespace korvell::ui {

void RegisterPickerFlows(FSwitchboard&, ProgramServices&) {}

bool PickerScreenshots(ProgramServices&, const QString&) {
    return true;
}

}  // namespace korvell::ui
