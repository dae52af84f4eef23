#include "engine/scoring.h"

#include "engine/bout_context.h"

namespace korvell {

void SetJudgesBias(BoutContext& context) {
    CBout& bout = context.Bout();
    for (int j = 1; j <= 3; ++j) {
        if (bout.JudgesBias == 2) {
            bout.Judge[j].Bias = static_cast<Integer>(context.Roll(5, 0));
        } else if (bout.JudgesBias != 1) {
            bout.Judge[j].Bias = 0;
        }
    }
}

// First body: every judge gives the round to the fighter with more punch points 10-9, an even
// round 10-10, the fighter with fewer knockdowns 10 and the other 9 less the difference.
void ScoreRound(BoutContext& context) {
    const int round = context.State.CurrentRound;
    CCombatant& one = context.Fighter(1);
    CCombatant& two = context.Fighter(2);
    int score1 = 10;
    int score2 = 10;
    if (one.RoundPoints[round] > two.RoundPoints[round]) score2 = 9;
    if (two.RoundPoints[round] > one.RoundPoints[round]) score1 = 9;
    const int kd1 = one.KnockdownsSuffered[round];
    const int kd2 = two.KnockdownsSuffered[round];
    if (kd1 != kd2) {
        score1 = kd1 < kd2 ? 10 : 10 - std::min(3, kd1 - kd2);
        score2 = kd2 < kd1 ? 10 : 10 - std::min(3, kd2 - kd1);
    }
    if (one.PointDeduction) --score1;
    if (two.PointDeduction) --score2;
    for (int j = 1; j <= 3; ++j) {
        one.JudgeScore[j][round] = static_cast<Integer>(score1);
        two.JudgeScore[j][round] = static_cast<Integer>(score2);
    }
}

void Decide(BoutContext& context) {
    BoutState& state = context.State;
    if (state.BoutResult == kResultTechnicalDraw && state.CurrentRound >= 5) {
        state.BoutResult = 0;
        state.BoutWinner = 0;
    }
    if (state.BoutResult == 0) {
        int cards1 = 0;
        int cards2 = 0;
        for (int j = 1; j <= 3; ++j) {
            const Long total1 = context.Fighter(1).JudgeTotal(j, 0);
            const Long total2 = context.Fighter(2).JudgeTotal(j, 0);
            if (total1 > total2) ++cards1;
            if (total2 > total1) ++cards2;
        }
        const int high = cards1 >= cards2 ? cards1 : cards2;
        const int low = cards1 >= cards2 ? cards2 : cards1;
        const int leader = cards1 > cards2 ? 1 : 2;
        if (high == 3) {
            state.BoutResult = kResultUnanimous;
        } else if (high == 2 && low == 1) {
            state.BoutResult = kResultSplit;
        } else if (high == 2) {
            state.BoutResult = kResultMajority;
        } else if (high == 1 && low == 0) {
            state.BoutResult = kResultMajorityDraw;
        } else if (high == 0) {
            state.BoutResult = kResultDraw;
        } else {
            state.BoutResult = kResultSplitDraw;
        }
        state.BoutWinner = state.BoutResult <= kResultMajority ? leader : 0;
    }
    for (int f = 1; f <= 2; ++f) context.Fighter(f).IsWinner = (f == state.BoutWinner);
}

bool WonRoundOnCards(const BoutContext& context, int fighter, int round) {
    Long own = 0;
    Long other = 0;
    for (int j = 1; j <= 3; ++j) {
        own += context.Fighter(fighter).JudgeScore[j].at(round);
        other += context.Fighter(OtherFighter(fighter)).JudgeScore[j].at(round);
    }
    return own > other;
}

}  // namespace korvell
