/*
 * Scores each completed round for three judges and turns their totals into a decision. ScoreRound
 * first adjusts the punch points. It then gives each judge a base card from the margin and that
 * judge's bias, and lets a knockdown difference replace every card. Last it applies deductions,
 * records the ten-point cards and stores each judge's score converted to the bout's scoring
 * system. Decide compares the judges' totals of those stored scores.
 */
#include "engine/scoring.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/bout_context.h"
#include "engine/game_tables.h"

namespace korvell {
namespace {

constexpr int kBoxer = 0;
constexpr int kSlugger = 1;

void AddPoints(CCombatant& fighter, int round, int points) {
    fighter.RoundPoints[round] = static_cast<Integer>(fighter.RoundPoints[round] + points);
}

// A judge's two scores for the round: [1] for fighter 1, [2] for fighter 2.
using Card = std::array<int, 3>;

// Step 1: the round's punch points, adjusted for ring generalship, the aggressor's bonus and
// the injuries that hamper a fighter.
void AdjustRoundPoints(BoutContext& context, int round) {
    for (int f = 1; f <= 2; ++f) {
        CCombatant& fighter = context.Fighter(f);
        // Movements is compared with this round's Clinches: more movement earns a point, more
        // clinching costs one, and equal counts change nothing.
        if (fighter.Movements > fighter.Clinches[round]) AddPoints(fighter, round, 1);
        if (fighter.Clinches[round] > fighter.Movements) AddPoints(fighter, round, -1);
        if (context.Options().AggressorScoringBonus && context.State.RoundAggressor == f) {
            AddPoints(fighter, round, 1);
        }
        // Injury flags cost points and add up: value 1 costs two, value 2 four and value 8 three,
        // so 1 and 2 together cost six.
        if ((fighter.Injuries & 1) != 0) AddPoints(fighter, round, -2);
        if ((fighter.Injuries & 2) != 0) AddPoints(fighter, round, -4);
        if ((fighter.Injuries & 8) != 0) AddPoints(fighter, round, -3);
    }
}

Card Scores(int winner, int winnerScore, int loserScore) {
    Card card{};
    card[static_cast<std::size_t>(winner)] = winnerScore;
    card[static_cast<std::size_t>(OtherFighter(winner))] = loserScore;
    return card;
}

// Step 2 for one judge: W won the round on points by the margin D; B is the fighter the
// judge favours (0 an impartial judge).
Card BaseScores(BoutContext& context, int w, int d, int b) {
    // A biased judge, at margins 1–5 or 21–23, gives the favoured fighter 10-9 on a roll of at
    // most 70, even if he lost on points; otherwise the round is 10-10. At 26–27 the favoured
    // fighter gets 10-7. Every other margin goes to the points winner.
    if (b == 1 || b == 2) {
        if ((d >= 1 && d <= 5) || (d >= 21 && d <= 23)) {
            return context.Roll(100) <= 70 ? Scores(b, 10, 9) : Scores(w, 10, 10);
        }
        if (d >= 6 && d <= 20) return Scores(w, 10, 9);
        if (d <= 25) return Scores(w, 10, 8);
        if (d <= 27) return Scores(b, 10, 7);
        return Scores(w, 10, 7);
    }
    // For an impartial judge at margins up to 5, a roll up to 50 gives the winner 10-9. A roll of
    // 51 to 80 reverses the card to 9-10, and any higher roll makes it even.
    if (d <= 5) {
        const int roll = context.Roll(100);
        if (roll <= 50) return Scores(w, 10, 9);
        if (roll <= 80) return Scores(w, 9, 10);
        return Scores(w, 10, 10);
    }
    if (d <= 20) return Scores(w, 10, 9);
    if (d <= 23) return context.Roll(100) <= 50 ? Scores(w, 10, 8) : Scores(w, 10, 9);
    if (d <= 25) return Scores(w, 10, 8);
    if (d <= 27) return context.Roll(100) <= 50 ? Scores(w, 10, 7) : Scores(w, 10, 8);
    return Scores(w, 10, 7);
}

// Step 3 for one judge: the fighter K with fewer knockdowns takes the round 10 whatever the
// punch points; the other's score depends on the difference N and K's lead on points.
Card KnockdownScores(BoutContext& context, int k, int n, int margin) {
    int other = 7;
    if (n == 1) {
        // With one knockdown more and K's lead up to 8, a roll below 80 gives the other fighter 9
        // and otherwise 8; above 8 this is reversed. Two more gives 7 when the lead exceeds 10, or
        // on a roll below 90. Three or more always gives 7.
        const bool low = context.Roll(100) < 80;
        other = margin <= 8 ? (low ? 9 : 8) : (low ? 8 : 9);
    } else if (n == 2) {
        other = (margin > 10 || context.Roll(100) < 90) ? 7 : 8;
    }
    return Scores(k, 10, other);
}

// Step 5 under the margin systems: the judge's leader of the round gets 1, 2 or 3 points by
// his lead (1 whatever the lead under system 3), the other 0.
void ConvertToMarginPoints(Card& card, int system) {
    const int lead = card[1] - card[2];
    // For example, 10-8 becomes 2-0 under system 2 and 1-0 under system 3. A 9-10 card becomes
    // 0-1, and an even card 0-0.
    const int points = lead == 0 ? 0 : (system == 3 ? 1 : std::min(std::abs(lead), 3));
    card[1] = lead > 0 ? points : 0;
    card[2] = lead < 0 ? points : 0;
}

}  // namespace

int FavouredFighter(const BoutContext& context, int biasType) {
    const CFighter& one = context.Fighter(1).Fighter;
    const CFighter& two = context.Fighter(2).Fighter;
    const CBout& bout = context.Bout();
    auto styleFavour = [&](int style) {
        if (one.Style == style && two.Style != style) return 1;
        if (two.Style == style && one.Style != style) return 2;
        return 0;
    };
    switch (biasType) {
        case 1:
            if (one.DrawPower == two.DrawPower) return 0;
            return one.DrawPower > two.DrawPower ? 1 : 2;
        case 2:
            return styleFavour(kBoxer);
        case 3:
            return styleFavour(kSlugger);
        case 4:
            // Bias types 4 and 5 take the bout's named fighters only when BiasedFighter is
            // nonzero; unknown types favour nobody.
            return bout.BiasedFighter != 0 ? bout.BiasOneFighter : 0;
        case 5:
            return bout.BiasedFighter != 0 ? bout.BiasTwoFighter : 0;
        default:
            return 0;
    }
}

void SetJudgesBias(BoutContext& context) {
    CBout& bout = context.Bout();
    for (int j = 1; j <= 3; ++j) {
        // JudgesBias 2 draws a fresh random bias for each judge, 1 keeps the biases already set,
        // and any other value clears them.
        if (bout.JudgesBias == 2) {
            bout.Judge[j].Bias = static_cast<Integer>(RandomJudgeBias(context.Random()));
        } else if (bout.JudgesBias != 1) {
            bout.Judge[j].Bias = 0;
        }
    }
}

void ScoreRound(BoutContext& context) {
    const int round = context.State.CurrentRound;
    CCombatant& one = context.Fighter(1);
    CCombatant& two = context.Fighter(2);
    // AdjustRoundPoints changes RoundPoints in place, so calling ScoreRound again for the same
    // round adds the adjustments a second time.
    AdjustRoundPoints(context, round);

    std::array<Card, 4> cards{};
    const int points1 = one.RoundPoints[round];
    const int points2 = two.RoundPoints[round];
    for (int j = 1; j <= 3; ++j) {
        if (points1 == points2) {
            cards[j] = {0, 10, 10};
            continue;
        }
        const int w = points1 > points2 ? 1 : 2;
        const int favoured = FavouredFighter(context, context.Bout().Judge[j].Bias);
        cards[j] = BaseScores(context, w, std::abs(points1 - points2), favoured);
    }

    const int down1 = one.KnockdownsSuffered[round];
    const int down2 = two.KnockdownsSuffered[round];
    if (down1 != down2) {
        const int k = down1 < down2 ? 1 : 2;
        // The margin is K's lead on the adjusted points, 0 when he trails; the knockdown card
        // replaces each judge's card, even a 10-10.
        const int lead = context.Fighter(k).RoundPoints[round] -
                         context.Fighter(OtherFighter(k)).RoundPoints[round];
        const int margin = lead > 0 ? lead : 0;
        for (int j = 1; j <= 3; ++j) {
            cards[j] = KnockdownScores(context, k, std::abs(down1 - down2), margin);
        }
    }

    for (int j = 1; j <= 3; ++j) {
        // Deductions come after the knockdown cards, so a 10-9 card with fighter 1 deducted
        // becomes 9-9.
        if (one.PointDeduction) --cards[j][1];
        if (two.PointDeduction) --cards[j][2];
    }

    // The ten-point cards keep the scores before conversion under any system; at() throws for a
    // round past the array.
    TenPointCards& tenPoint = context.State.JudgesTenPointCards;
    tenPoint.Scored.at(round) = true;
    for (int j = 1; j <= 3; ++j) {
        for (int f = 1; f <= 2; ++f)
            tenPoint.Score[j][round][f] = static_cast<Integer>(cards[j][f]);
    }

    const int system = context.Bout().ScoringSystem;
    for (int j = 1; j <= 3; ++j) {
        Card& card = cards[j];
        if (system == 1) {
            // System 1 lowers both scores by 5 (10-9 becomes 5-4). Any system other than 1, 2 or 3
            // keeps the ten-point scores.
            card[1] -= 5;
            card[2] -= 5;
        } else if (system == 2 || system == 3) {
            ConvertToMarginPoints(card, system);
        }
        one.JudgeScore[j][round] = static_cast<Integer>(card[1]);
        two.JudgeScore[j][round] = static_cast<Integer>(card[2]);
    }
    // The commentary's readings (running score, damage marks) follow every scored round.
    one.UpdateReadings(two, round);
    two.UpdateReadings(one, round);
}

void Decide(BoutContext& context) {
    BoutState& state = context.State;
    // A technical draw from round 5 on is reopened and decided on the cards.
    if (state.BoutResult == kResultTechnicalDraw && state.CurrentRound >= 5) {
        state.BoutResult = kResultNone;
        state.BoutWinner = 0;
    }
    if (state.BoutResult == kResultNone) {
        int cards1 = 0;
        int cards2 = 0;
        for (int j = 1; j <= 3; ++j) {
            const Long total1 = context.Fighter(1).JudgeTotal(j, 0);
            const Long total2 = context.Fighter(2).JudgeTotal(j, 0);
            if (total1 > total2) ++cards1;
            if (total2 > total1) ++cards2;
        }
        // Leader falls to 2 when the card counts tie. A winner is named only when one side has two
        // or more of the three cards, so that tie never picks a winner.
        const int leader = cards1 > cards2 ? 1 : 2;
        const int high = std::max(cards1, cards2);
        const int low = std::min(cards1, cards2);
        Integer result = kResultDraw;
        // The card counts map 3-0 unanimous, 2-1 split, 2-0 majority, 1-0 majority draw, 1-1 split
        // draw, and 0-0 draw.
        if (high == 3) {
            result = kResultUnanimous;
        } else if (high == 2) {
            result = low == 1 ? kResultSplit : kResultMajority;
        } else if (high == 1) {
            result = low == 0 ? kResultMajorityDraw : kResultSplitDraw;
        }
        state.BoutResult = result;
        state.BoutWinner = static_cast<Integer>(result <= kResultMajority ? leader : 0);
    }
    for (int f = 1; f <= 2; ++f) context.Fighter(f).IsWinner = (f == state.BoutWinner);
}

bool WonRoundOnCards(const BoutContext& context, int fighter, int round) {
    Long own = 0;
    Long other = 0;
    for (int j = 1; j <= 3; ++j) {
        // These are the converted scores, so the sums follow the bout's scoring system; equal sums
        // return false.
        own += context.Fighter(fighter).JudgeScore[j].at(round);
        other += context.Fighter(OtherFighter(fighter)).JudgeScore[j].at(round);
    }
    return own > other;
}

}  // namespace korvell
