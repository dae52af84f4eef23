#pragma once
// A bout from the main menu to the end: the pre-fight screens, the ring, the post-fight screens
// and any rematch, then back to the menu. Also the attract mode (`korvell --demo`), which pairs
// two fighters from the roster and plays their bout on its own.

#include <cstdint>

#include "engine/career.h"
#include "engine/engine_options.h"

namespace korvell {
class Database;
class RandomSource;
struct CBout;
struct CCombatant;
struct CFighter;
struct FighterPair;
}  // namespace korvell

namespace korvell::ui {

struct ProgramServices;
class FSwitchboard;

// How a displayed bout is paced and who drives it.
struct BoutPresentation {
    // Attract mode: auto-scroll at `scrollSpeed`, Begin, Continue and the post-fight screens
    // pressed by themselves after `autopilotMs`, and the user's pacing settings left alone.
    bool attract = false;
    int scrollSpeed = 10;
    int autopilotMs = 1200;
    // The bout's seed; 0 draws a fresh one.
    std::uint64_t seed = 0;
};

// Fights a prepared bout on the ring screen, with the announcement and the wrap-up screens
// after it, again as often as a rematch is asked for. Commentary.txt goes to the program folder.
// Returns how the (last) bout ended; fighters hold both fighters as they left the ring.
BoutOutcome FightDisplayedBout(ProgramServices& services, const EngineOptions& options,
                               FighterPair& fighters, CBout& bout,
                               const BoutPresentation& presentation = {});

// The main menu's Fight command.
void RunSingleFight(ProgramServices& services, FSwitchboard& menu);

// The attract mode: a bout between two fighters of one division picked at random, played
// through the post-fight screens. False when the roster has no division with two active
// fighters.
bool RunDemo(ProgramServices& services, FSwitchboard* menu, int scrollSpeed);

// A stored fighter made ready for a bout: his usual trainer and cut man from the store; a
// fighter of either style fights in the style his control factors favour.
CCombatant CornerFighter(Database& db, const CFighter& fighter);
// Makes `bout` a single bout with the stored defaults; officials and a site the defaults leave
// empty are the first of the store.
void SingleBoutRules(Database& db, CBout& bout);
// Prepares both fighters for the bout as the pre-fight screens leave them.
void PrepareFighters(FighterPair& fighters, const CBout& bout, RandomSource& random);

}  // namespace korvell::ui
