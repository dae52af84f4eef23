#pragma once
// The fight scheduler from the main menu: build the list of pairings, run it unattended while a
// progress bar moves, read the Summary, Details and Chart pages, and go back to the list, until
// the user closes it.

#include <cstdint>

#include "engine/engine_options.h"
#include "shell/program_flows.h"

namespace korvell {
class NScheduledBouts;
}  // namespace korvell

namespace korvell::ui {

struct PrefightContext;

// Runs the schedule with the results screen: its bouts are fought on a worker thread (on every
// core) while the screen shows the progress and offers "Cancel"; then the pages are filled and
// the screen waits for "Close". A schedule that cannot be fought is refused with a message and
// nothing is fought. `seed` 0 draws a fresh one.
void RunSchedule(PrefightContext& context, NScheduledBouts& schedule, const EngineOptions& options,
                 std::uint64_t seed = 0);

// The main menu's "Scheduler" command.
void OpenScheduler(ProgramServices& services, FSwitchboard& menu);

}  // namespace korvell::ui
