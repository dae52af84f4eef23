#include "outside/combatant.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "outside/bout.h"
#include "outside/random_source.h"
#include "outside/rounding.h"

namespace korvell {
namespace {

// Index 0 of the working ratings the bout setup also copies from the fighter.
void CopyBoutBase(CCombatant& c) {
    const CFighter& f = c.Fighter;
    c.Punching[0] = f.Punching;
    c.Counterpunching[0] = f.Counterpunching;
    c.PunchesMissed[0] = f.PunchesMissed;
    c.Defense[0] = f.Defense;
    c.Aggressiveness[0] = f.Aggressiveness;
    c.HittingPower[0] = f.HittingPower;
    c.ChinVsKnockdown[0] = f.ChinVsKnockdown;
}

int FadeRoundFor(int fadeQuarters, int scheduledRounds) {
    if (fadeQuarters <= 0) return 0;
    const int round = std::max(1, scheduledRounds * fadeQuarters / 4);
    return round < scheduledRounds ? round : 0;
}

}  // namespace

void CCombatant::Prepare(const CCombatant& opponent, const CBout& bout, bool flag,
                         RandomSource& random) {
    if (flag) {
        // A fresh record keeps only what was chosen before the bout.
        CCombatant fresh;
        fresh.Fighter = Fighter;
        fresh.Trainer = Trainer;
        fresh.CutMan = CutMan;
        fresh.Condition = Condition;
        fresh.CareerStage = CareerStage;
        fresh.TrainingFocus = TrainingFocus;
        fresh.Adjustments = Adjustments;
        *this = std::move(fresh);
    }

    Adjustments.Begin(Fighter);
    int condition = Condition;
    if (condition == -1) {
        condition = DrawCondition(Fighter, random);
    } else if (condition < 0 || condition > 11) {
        condition = UsualCondition(Fighter);
    }
    ConditionLevel = ConditionLevelOf(condition);
    const BoutEffect& fromCondition = ConditionEffect(condition);
    const BoutEffect& fromStage = CareerStageEffect(CareerStage);
    for (int i = 0; i < kAdjustedRatingCount; ++i) {
        Adjustments.Preparation[i] =
            static_cast<Integer>(fromCondition.Delta[i] + fromStage.Delta[i]);
    }
    Adjustments.Apply(Fighter);

    const int fadeA = FadeRoundFor(fromCondition.FadeQuarters, bout.ScheduledRounds);
    const int fadeB = FadeRoundFor(fromStage.FadeQuarters, bout.ScheduledRounds);
    FadeRound = static_cast<Integer>(fadeA == 0   ? fadeB
                                     : fadeB == 0 ? fadeA
                                                  : std::min(fadeA, fadeB));
    EitherStyle = Fighter.Style == 2;

    CopyBoutBase(*this);
    const int endurance = Fighter.Endurance;
    Stamina[0] = static_cast<Integer>(
        bout.ScheduledRounds <= 10 ? endurance * 11
                                   : std::nearbyint(endurance / 10.0 * bout.ScheduledRounds * 11));
    if (opponent.Fighter.Style == 0) ControlFactor[0] = Fighter.CFvsBoxer;
    if (opponent.Fighter.Style == 1) ControlFactor[0] = Fighter.CFvsSlugger;
    if (opponent.Fighter.Style == 2) {
        ControlFactor[0] = std::max(Fighter.CFvsBoxer, Fighter.CFvsSlugger);
    }
    KillerInstinct = Fighter.KillerInstinct;
    IsKnockedOut = false;
    RunningScore = 0;
    ClinchGauge = 0;
    DamageMarkA = {};
    DamageMarkB = {};
    DamageMarkC = {};
}

Integer CCombatant::ApplyTraining(RandomSource& random) {
    Adjustments.Begin(Fighter);
    const int outcome =
        TrainingOutcome(TrainingFocus, Fighter, Trainer, random, Adjustments.Training);
    Adjustments.Apply(Fighter);
    CopyBoutBase(*this);
    return static_cast<Integer>(outcome);
}

bool CCombatant::CheckKnockedOut(int round, RandomSource& random) {
    // The chance grows with a weak chin against knockouts, with the punishment of this round's
    // knockdowns (the working chin has already taken the fighter's Recovery for each), with every
    // further knockdown in the round and in earlier rounds, with exhaustion and once the fighter
    // has faded.
    const int r = std::clamp(round, 1, kMaxRounds);
    int earlier = 0;
    for (int i = 1; i < r; ++i) earlier += KnockdownsSuffered[i];
    int chance = 2 + 2 * Fighter.ChinVsKnockout +
                 std::max(0, ChinVsKnockdown[r] - ChinVsKnockdown[0]) +
                 8 * std::max(0, KnockdownsSuffered[r] - 1) + 3 * earlier;
    if (Stamina[0] > 0 && Stamina[r] * 3 < Stamina[0]) chance += 6;
    if (FadeRound > 0 && r > FadeRound) chance += 2 * (r - FadeRound);
    chance = std::clamp(chance, 1, 95);
    IsKnockedOut = random.RandomInteger(100, 1) <= chance;
    return IsKnockedOut;
}

void CCombatant::UpdateReadings(const CCombatant& opponent, int roundsScored) {
    const int scored = std::clamp(roundsScored, 0, kMaxRounds);
    int score = 0;
    int heavyRounds = 0;
    for (int r = 1; r <= scored; ++r) {
        const int own = RoundPoints[r];
        const int theirs = opponent.RoundPoints[r];
        score += (own >= theirs ? 1 : 0) - KnockdownsSuffered[r];
        if (theirs - own > 10) ++heavyRounds;
    }
    RunningScore = static_cast<Integer>(score);

    int clinches = 0;
    int knockdowns = 0;
    for (int r = 1; r <= kMaxRounds; ++r) {
        clinches += Clinches[r];
        knockdowns += KnockdownsSuffered[r];
    }
    ClinchGauge = static_cast<Integer>(clinches);
    DamageMarkA = {RightEyeSwelling[1], LeftEyeSwelling[1]};
    DamageMarkB = {static_cast<Integer>(knockdowns), TimeDown};
    int injuries = 0;
    for (int bit = 1; bit <= 64; bit <<= 1) injuries += (Injuries & bit) ? 1 : 0;
    DamageMarkC = {static_cast<Integer>(heavyRounds), static_cast<Integer>(injuries)};
}

Long CCombatant::LandedTotal(int kind, int round) const {
    Long total = 0;
    for (int type = 1; type <= 10; ++type) {
        const int typeKind = type > 5 ? type - 5 : type;
        if (kind != 0 && kind != typeKind) continue;
        if (round != 0) {
            total += PunchesLanded[type].at(round);
        } else {
            for (int r = 1; r <= kMaxRounds; ++r) total += PunchesLanded[type][r];
        }
    }
    return total;
}

Long CCombatant::TotalMisses() const {
    Long total = 0;
    for (int r = 1; r <= kMaxRounds; ++r) total += Misses[r];
    return total;
}

Long CCombatant::JudgeTotal(int judge, int round) const {
    if (round != 0) return JudgeScore.at(judge).at(round);
    Long total = 0;
    for (int r = 1; r <= kMaxRounds; ++r) total += JudgeScore.at(judge)[r];
    return total;
}

void CCombatant::RecordStrategy(int round, bool killerInstinctActive) {
    StrategyUsed.at(round) = Strategy;
    if (killerInstinctActive) KillerInstinctInRound.at(round) = true;
}

namespace {

// By kind 1..5 (jab, hook, cross, combination, uppercut). A jab that hurts is rare; the hook and
// the straight punch are the classic finishers, the uppercut lands less often but lands flush,
// and a combination's damage is mostly its last punch.
constexpr std::array<int, 6> kEveryPunchWeight{0, 1, 1, 1, 1, 1};
constexpr std::array<int, 6> kPowerPunchWeight{0, 1, 60, 42, 18, 44};

std::array<Single, 10> PunchShares(const CFighter& fighter) {
    std::array<Single, 10> shares{};
    for (int type = 1; type <= 10; ++type) shares[type - 1] = fighter.PunchShare(type);
    return shares;
}

// The shares kept in quarters of a percent, each scaled by its kind's whole weight and added up
// from type 1, so a draw is exact integer arithmetic.
std::array<long, 10> RunningUnits(const std::array<Single, 10>& shares,
                                  const std::array<int, 6>& kindWeight) {
    std::array<long, 10> running{};
    long total = 0;
    for (int type = 1; type <= 10; ++type) {
        const long quarters = std::max(0L, LroundHalfAway(shares[type - 1] * 4));
        total += quarters * kindWeight[type > 5 ? type - 5 : type];
        running[type - 1] = total;
    }
    return running;
}

const CCombatant::PunchDrawUnits& DrawUnits(const CCombatant& c) {
    CCombatant::PunchDrawUnits& units = c.PunchDraws;
    const std::array<Single, 10> shares = PunchShares(c.Fighter);
    // Compared bit for bit: the same bits round to the same units, whatever they hold.
    if (!units.Ready || std::memcmp(shares.data(), units.Shares.data(), sizeof shares) != 0) {
        units.Shares = shares;
        units.Every = RunningUnits(shares, kEveryPunchWeight);
        units.Power = RunningUnits(shares, kPowerPunchWeight);
        units.Ready = true;
    }
    return units;
}

// A type 1..10: a roll over the units' total, falling to the first type whose running total
// reaches it. The totals never fall, so that type is one more than the number of totals below
// the roll; counting them needs no branch on the roll.
Integer DrawPunch(const std::array<long, 10>& running, RandomSource& random) {
    const long total = running[9];
    if (total == 0) return static_cast<Integer>(random.RandomInteger(10, 1));
    const long roll = random.RandomInteger(static_cast<Long>(total), 1);
    int below = 0;
    for (const long reached : running) below += static_cast<int>(reached < roll);
    return static_cast<Integer>(std::min(below + 1, 10));
}

}  // namespace

Integer CCombatant::SelectPunch(bool /*flag*/, RandomSource& random) const {
    return DrawPunch(DrawUnits(*this).Every, random);
}

Integer CCombatant::SelectPowerPunch(RandomSource& random) const {
    return DrawPunch(DrawUnits(*this).Power, random);
}

}  // namespace korvell
