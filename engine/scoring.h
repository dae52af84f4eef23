#pragma once
// The three judges: their biases, the score of every completed round, and the decision.

namespace korvell {

class BoutContext;

void SetJudgesBias(BoutContext& context);
// The fighter (1 or 2) a judge of the given bias type favours in a round; 0 nobody.
int FavouredFighter(const BoutContext& context, int biasType);
void ScoreRound(BoutContext& context);
void Decide(BoutContext& context);
// True when the fighter's three scores for the round add up to more than the opponent's.
bool WonRoundOnCards(const BoutContext& context, int fighter, int round);

}  // namespace korvell
