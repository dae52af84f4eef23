#pragma once
// The tournament from the main menu to its champion: set up the bracket, fight it level by level
// on the bracket screen (the ticked bouts live on the ring screen, the others unseen), present
// the champion and the details, and set up again, until the user closes the setup.

#include <cstdint>

#include "competitions/tournament_bouts.h"
#include "shell/program_flows.h"

namespace korvell::ui {

struct PrefightContext;
class FTournament1;

// The setup screen until the user goes forward (true) or closes it (false).
bool PrepareTournament(FTournament1& setup, CTournament& tournament);

// Runs the tournament once: each level from the first round to the final after its "Begin",
// then the champion and the details until "Close". "Cancel" at a level's "Begin" ends the run
// with no champion. `watch` fights a ticked bout on the ring screen (none: every bout unseen);
// `seed` 0 draws a fresh one. The temporary results file is gone afterwards either way.
void RunTournament(PrefightContext& context, CTournament& tournament, const LiveBoutFunction& watch,
                   std::uint64_t seed = 0);

// The main menu's "Tournament" command.
void OpenTournament(ProgramServices& services, FSwitchboard& menu);

}  // namespace korvell::ui
