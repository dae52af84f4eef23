#include "outside/preparation.h"

#include <algorithm>

#include "outside/fighter.h"
#include "outside/officials.h"
#include "outside/random_source.h"

namespace korvell {
namespace {

struct RatingSlot {
    Integer CFighter::*Member;
    Integer Min;
    Integer Max;
};

// Same order as AdjustedRating; the ranges are the record editor's.
constexpr std::array<RatingSlot, kAdjustedRatingCount> kSlots = {{
    {&CFighter::CFvsBoxer, 1, 15},
    {&CFighter::CFvsSlugger, 1, 15},
    {&CFighter::HittingPower, 0, 13},
    {&CFighter::ChinVsKnockdown, 0, 10},
    {&CFighter::Recovery, 0, 10},
    {&CFighter::KillerInstinct, 2, 10},
    {&CFighter::Aggressiveness, 1, 10},
    {&CFighter::Endurance, 5, 10},
    {&CFighter::Defense, -6, 6},
    {&CFighter::Punching, 22, 46},
    {&CFighter::Counterpunching, 22, 46},
    {&CFighter::PunchesMissed, 20, 78},
    {&CFighter::Intellect, 1, 10},
}};

RatingDeltas Read(const CFighter& f) {
    RatingDeltas values{};
    for (int i = 0; i < kAdjustedRatingCount; ++i) values[i] = f.*kSlots[i].Member;
    return values;
}

// Builds a row of changes from (rating, change) pairs.
BoutEffect Effect(std::initializer_list<std::pair<AdjustedRating, int>> changes,
                  int fadeQuarters = 0) {
    BoutEffect effect;
    for (const auto& [rating, change] : changes)
        effect.Delta[rating] = static_cast<Integer>(change);
    effect.FadeQuarters = fadeQuarters;
    return effect;
}

}  // namespace

void BoutAdjustments::Begin(const CFighter& fighter) {
    if (Active && FighterId == fighter.FighterId && Read(fighter) == Applied) return;
    Active = true;
    FighterId = fighter.FighterId;
    Own = Read(fighter);
    Applied = Own;
    Training = {};
    Preparation = {};
}

void BoutAdjustments::Apply(CFighter& fighter) {
    for (int i = 0; i < kAdjustedRatingCount; ++i) {
        const int value = Own[i] + Training[i] + Preparation[i];
        fighter.*kSlots[i].Member =
            static_cast<Integer>(std::clamp(value, int{kSlots[i].Min}, int{kSlots[i].Max}));
    }
    Applied = Read(fighter);
}

const BoutEffect& ConditionEffect(int condition) {
    // Conditioning shows mostly in endurance; real trouble (illness, a hard weight cut, an
    // injury) also reaches the chin, the hands and the defense, and some of it makes a fighter
    // fade late in the bout.
    static const std::array<BoutEffect, 12> table = {
        Effect({}),                                                           // 0 normal
        Effect({{kAdjEndurance, 1}}),                                         // 1 good
        Effect({{kAdjEndurance, 1}, {kAdjPunching, 2}, {kAdjRecovery, -1}}),  // 2 excellent
        Effect({{kAdjEndurance, 2},                                           // 3 peak
                {kAdjPunching, 2},
                {kAdjCounterpunching, 2},
                {kAdjChinVsKnockdown, -1}}),
        Effect({{kAdjEndurance, -1}}),                                                    // 4 fair
        Effect({{kAdjEndurance, -2}, {kAdjPunching, -2}, {kAdjChinVsKnockdown, 1}}, 3),   // 5 poor
        Effect({{kAdjEndurance, -1}, {kAdjHittingPower, -1}, {kAdjAggressiveness, -1}}),  // 6
        Effect({{kAdjEndurance, -2}}, 2),                                        // 7 undertrained
        Effect({{kAdjEndurance, -2}, {kAdjPunching, -2}, {kAdjDefense, 2}}, 3),  // 8 overweight
        Effect({{kAdjChinVsKnockdown, 2}, {kAdjEndurance, -1}, {kAdjRecovery, 1}}),  // 9 drained
        Effect({{kAdjEndurance, -3},                                                 // 10 ill
                {kAdjPunching, -2},
                {kAdjCounterpunching, -2},
                {kAdjAggressiveness, -1}},
               2),
        Effect({{kAdjHittingPower, -2}, {kAdjDefense, 2}}),  // 11 injury
    };
    return table.at(static_cast<std::size_t>(std::clamp(condition, 0, 11)));
}

const BoutEffect& CareerStageEffect(int careerStage) {
    // A novice is raw: wilder, less accurate, less of a counterpuncher, tactically naive, but he
    // recovers quickly. A veteran knows more than he can still do; a fighter over the hill has
    // lost his legs, his chin and some of his snap, and fades.
    static const std::array<BoutEffect, 5> table = {
        Effect({{kAdjPunching, -2},  // 0 novice
                {kAdjCounterpunching, -4},
                {kAdjPunchesMissed, 4},
                {kAdjIntellect, -2},
                {kAdjCFvsBoxer, -1},
                {kAdjCFvsSlugger, -1},
                {kAdjRecovery, -1},
                {kAdjAggressiveness, 1}}),
        Effect({{kAdjCounterpunching, -2}, {kAdjPunchesMissed, 2}, {kAdjIntellect, -1}}),  // 1
        Effect({}),                                                                        // 2
        Effect({{kAdjEndurance, -1},  // 3 veteran
                {kAdjChinVsKnockdown, 1},
                {kAdjRecovery, 1},
                {kAdjCounterpunching, 2},
                {kAdjIntellect, 1},
                {kAdjAggressiveness, -1}},
               3),
        Effect({{kAdjEndurance, -2},  // 4 over the hill
                {kAdjChinVsKnockdown, 2},
                {kAdjRecovery, 2},
                {kAdjHittingPower, -1},
                {kAdjPunching, -2},
                {kAdjDefense, 2},
                {kAdjCFvsBoxer, -1},
                {kAdjCFvsSlugger, -1},
                {kAdjAggressiveness, -1}},
               2),
    };
    return table.at(static_cast<std::size_t>(std::clamp(careerStage, 0, 4)));
}

Integer ConditionLevelOf(int condition) {
    const int c = std::clamp(condition, 0, 11);
    return static_cast<Integer>(c <= 8 ? c : c + 1);
}

int UsualCondition(const CFighter& fighter) {
    const int rating = fighter.Conditioning;
    if (rating >= 11) return 2;
    if (rating >= 9) return 1;
    if (rating >= 5) return 0;
    if (rating >= 3) return 4;
    return 5;
}

int DrawCondition(const CFighter& fighter, RandomSource& random) {
    // An average fighter (Conditioning 6, Proficiency 6) arrives in normal shape or better about
    // 70 times in 100 and with a real problem about 20 times; each point of conditioning moves
    // the draw by 4, each point of proficiency by 2.
    const int score = random.RandomInteger(100, 1) + 4 * (fighter.Conditioning - 6) +
                      2 * (fighter.Proficiency - 6);
    struct Band {
        int From;
        int Condition;
    };
    static constexpr std::array<Band, 11> bands = {{{96, 3},
                                                    {86, 2},
                                                    {66, 1},
                                                    {31, 0},
                                                    {21, 4},
                                                    {17, 6},
                                                    {13, 7},
                                                    {10, 8},
                                                    {8, 9},
                                                    {5, 5},
                                                    {3, 10}}};
    for (const auto& band : bands) {
        if (score >= band.From) return band.Condition;
    }
    return 11;
}

int TrainingOutcome(int focus, const CFighter& fighter, const CCornerman& trainer,
                    RandomSource& random, RatingDeltas& deltas) {
    deltas = {};
    if (focus < 1 || focus > 5) return 3;
    // Full gain and smaller gain of each area (index = focus - 1).
    static const std::array<BoutEffect, 5> fullGain = {
        Effect({{kAdjHittingPower, 1}, {kAdjKillerInstinct, 1}}),
        Effect({{kAdjEndurance, 1}, {kAdjRecovery, -1}}),
        Effect({{kAdjDefense, -2}, {kAdjChinVsKnockdown, -1}}),
        Effect({{kAdjPunching, 2}, {kAdjCounterpunching, 2}}),
        Effect({{kAdjIntellect, 1}, {kAdjCFvsBoxer, 1}, {kAdjCFvsSlugger, 1}}),
    };
    static const std::array<BoutEffect, 5> smallGain = {
        Effect({{kAdjKillerInstinct, 1}}),
        Effect({{kAdjRecovery, -1}}),
        Effect({{kAdjChinVsKnockdown, -1}}),
        Effect({{kAdjPunching, 2}}),
        Effect({{kAdjIntellect, 1}, {kAdjPunchesMissed, -2}}),
    };
    // The trainer's skill in the area (0..10) and the fighter's professionalism decide the odds.
    int skill = trainer.TrainingAverage * 10 / 12;
    if (focus == 1 || focus == 4) skill = trainer.TrainingOffense;
    if (focus == 3) skill = trainer.TrainingDefense;
    const int success = std::clamp(25 + 4 * skill + 3 * (fighter.Proficiency - 6), 10, 85);
    const int rest = 100 - success;
    const int roll = random.RandomInteger(100, 1);
    const auto index = static_cast<std::size_t>(focus - 1);
    if (roll <= success) {
        deltas = fullGain[index].Delta;
        return 1;
    }
    if (roll <= success + rest * 45 / 100) {
        deltas = smallGain[index].Delta;
        return 2;
    }
    if (roll <= success + rest * 85 / 100) return 3;
    // The poor camp: the area ignored slips by as much as a smaller gain would have brought.
    int neglected = random.RandomInteger(4, 1);
    if (neglected >= focus) ++neglected;
    for (int i = 0; i < kAdjustedRatingCount; ++i) {
        deltas[i] =
            static_cast<Integer>(-smallGain[static_cast<std::size_t>(neglected - 1)].Delta[i]);
    }
    return 4;
}

}  // namespace korvell
