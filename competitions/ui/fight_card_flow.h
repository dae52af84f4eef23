#pragma once
// The fight card from the main menu to the end of the evening: build the card, see its purses,
// bet, run it (the ticked bouts live on the ring screen, the others unseen), read the results,
// and build again, until the user closes the card.

#include <cstdint>
#include <functional>

#include "competitions/card_bouts.h"
#include "engine/engine_options.h"
#include "shell/program_flows.h"

namespace korvell::ui {

struct PrefightContext;
class FFightCardFighters;

// A ticked bout fought on the ring screen with `seed`; fighters come back as they left it.
using WatchCardBout =
    std::function<BoutOutcome(FighterPair& fighters, CBout& bout, std::uint64_t seed)>;

// The build and purse screens, again and again until the user goes forward from both (true)
// or closes the build screen (false).
bool PrepareFightCard(PrefightContext& context, FFightCardFighters& build, CFightCard& card);

// Runs the card once: the running screen's "Begin", the four bouts in slot order, the
// settlement of the wagers, then the results until "Close". The card's wagers are spent by
// the run. `seed` 0 draws a fresh one.
void RunFightCard(PrefightContext& context, CFightCard& card, const WatchCardBout& watch,
                  std::uint64_t seed = 0);

// The main menu's "Fight Card" command.
void OpenFightCard(ProgramServices& services, FSwitchboard& menu);

}  // namespace korvell::ui
