#pragma once
// One undisplayed bout from its inputs to its result: the shared core of the command-line
// fight, the scheduler's batches and any other caller that needs a bout fought without the
// ring screen. Everything the bout depends on is passed in, so the same inputs and seed give
// the same bout, byte for byte, on any thread.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/bout_context.h"
#include "engine/engine_options.h"
#include "outside/bout.h"
#include "outside/combatant.h"
#include "outside/text_log.h"

namespace korvell {

// A fighter's counts over the whole bout, each simulated punch counted as four.
struct BoutFighterTotals {
    std::array<Long, 6> Landed{};  // [kind 1..5: jab, hook, cross, combination, uppercut], [0] all
    Long Missed = 0;
    Integer KnockdownsScored = 0;
    std::array<Long, 4> JudgeTotals{};  // [judge 1..3]
};

struct BoutRunResult {
    std::uint64_t Seed = 0;
    Integer BoutResult = 0;
    Integer BoutWinner = 0;
    Integer CurrentRound = 0;
    Single SecondsLeft = 0;
    Integer ResultDetail = 0;
    std::array<BoutFighterTotals, 3> Totals{};  // [fighter 1..2]
    FighterPair Fighters;                       // the bout fighters afterwards, careers updated
    TextLog Commentary;                         // the text written to Commentary.txt
    std::vector<std::string> Warnings;          // message boxes of impossible states
    TenPointCards JudgesTenPointCards;          // the judges' scores before the system's
    std::array<Integer, 3> PointsDeducted{};    // [fighter 1..2]
};

struct BoutRunInputs {
    CCombatant Fighter1;
    CCombatant Fighter2;
    CBout Bout;
    std::uint64_t Seed = 0;
    EngineOptions Options;
    // Where Commentary.txt goes; empty writes no file.
    std::string ProgramFolder;
    CommentaryTextSource Texts;
    // The data engine's titles, for the champion wording of a title bout.
    std::vector<CTitle> Titles;
    // A scheduled bout's number and the pairing's repeat count, noted in both fighters' history
    // lines ("Scheduler Bout: 3 of 10"); 0 and 0 for any other bout.
    Long BoutNumber = 0;
    Long BoutCount = 0;
};

// Fights the bout undisplayed. Throws std::invalid_argument for a bout of other than 1 to 15
// rounds.
BoutRunResult RunUndisplayedBout(const BoutRunInputs& inputs);

}  // namespace korvell
