#pragma once
// The three judges: their biases, the score of every completed round, and the decision.

namespace korvell {

class BoutContext;

void SetJudgesBias(BoutContext& context);
void ScoreRound(BoutContext& context);
void Decide(BoutContext& context);
// True when the fighter's three scores for the round add up to more than the opponent's.
bool WonRoundOnCards(const BoutContext& context, int fighter, int round);

}  // namespace korvell
