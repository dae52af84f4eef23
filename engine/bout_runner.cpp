/*
 * Fights one bout with no ring screen and packs what it left into a BoutRunResult. The bout's
 * random numbers come only from the given seed, and its display is a NullDisplay that keeps the
 * warnings. After RunFight the bout state, the fighters and their counts are copied out.
 */
#include "engine/bout_runner.h"

#include <stdexcept>
#include <utility>

#include "engine/bout_driver.h"
#include "engine/display.h"
#include "outside/random_source.h"

namespace korvell {

BoutRunResult RunUndisplayedBout(const BoutRunInputs& inputs) {
    // Checked before any state is built, so a bad round count returns no partial result.
    if (inputs.Bout.ScheduledRounds < 1 || inputs.Bout.ScheduledRounds > kMaxRounds) {
        throw std::invalid_argument("a bout is scheduled for 1 to " + std::to_string(kMaxRounds) +
                                    " rounds, not " + std::to_string(inputs.Bout.ScheduledRounds));
    }
    BoutRunResult result;
    result.Seed = inputs.Seed;
    // The bout runs on the result's own fighters, so the careers RunFight updates end up in what
    // is returned and the inputs stay as given.
    inputs.Fighter1.CopyTo(result.Fighters[1]);
    inputs.Fighter2.CopyTo(result.Fighters[2]);
    CBout bout = inputs.Bout;
    bout.NoDisplay = true;

    SeededRandom random(inputs.Seed);
    NullDisplay display;
    BoutContext context(result.Fighters, bout, random, display, inputs.Options,
                        inputs.ProgramFolder);
    context.Texts = inputs.Texts;
    context.Titles = inputs.Titles;
    RunFight(context, inputs.BoutNumber, inputs.BoutCount);

    BoutState& state = context.State;
    result.BoutResult = state.BoutResult;
    result.BoutWinner = state.BoutWinner;
    result.CurrentRound = state.CurrentRound;
    result.SecondsLeft = state.SecondsLeft;
    result.ResultDetail = state.ResultDetail;
    // Moved, as the context is dropped on return.
    result.Commentary = std::move(state.CommentaryText);
    result.Warnings = display.Warnings();
    result.JudgesTenPointCards = state.JudgesTenPointCards;
    result.PointsDeducted = state.PointsDeducted;
    for (int i = 1; i <= 2; ++i) {
        const CCombatant& f = result.Fighters[i];
        BoutFighterTotals& totals = result.Totals[i];
        // Kind 0 holds all kinds; each count is multiplied by four to match the ring panels.
        for (int kind = 0; kind <= 5; ++kind) totals.Landed[kind] = 4 * f.LandedTotal(kind, 0);
        totals.Missed = 4 * f.TotalMisses();
        totals.KnockdownsScored = f.KnockdownsScored;
        for (int judge = 1; judge <= 3; ++judge) totals.JudgeTotals[judge] = f.JudgeTotal(judge, 0);
    }
    return result;
}

}  // namespace korvell
