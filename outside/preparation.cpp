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
    // Average condition changes nothing. Conditioning shows mostly in endurance; a fighter badly
    // out of shape also loses sharpness and chin and fades late, a fighter at his peak gains a
    // little of everything.
    static const std::array<BoutEffect, 12> table = {
        Effect({{kAdjEndurance, -3},  // 0 badly out of shape
                {kAdjPunching, -2},
                {kAdjCounterpunching, -2},
                {kAdjChinVsKnockdown, 1},
                {kAdjRecovery, 1}},
               2),
        Effect({{kAdjEndurance, -2}, {kAdjPunching, -2}, {kAdjChinVsKnockdown, 1}},
               3),                                                            // 1 out of shape
        Effect({{kAdjEndurance, -2}}, 3),                                     // 2 undertrained
        Effect({{kAdjEndurance, -1}, {kAdjPunching, -2}}),                    // 3 below par
        Effect({{kAdjEndurance, -1}}),                                        // 4 fair
        Effect({}),                                                           // 5 average
        Effect({{kAdjRecovery, -1}}),                                         // 6 good
        Effect({{kAdjEndurance, 1}}),                                         // 7 fit
        Effect({{kAdjEndurance, 1}, {kAdjRecovery, -1}}),                     // 8 well trained
        Effect({{kAdjEndurance, 1}, {kAdjPunching, 2}}),                      // 9 sharp
        Effect({{kAdjEndurance, 1}, {kAdjPunching, 2}, {kAdjRecovery, -1}}),  // 10 excellent
        Effect({{kAdjEndurance, 2},                                           // 11 peak
                {kAdjPunching, 2},
                {kAdjCounterpunching, 2},
                {kAdjChinVsKnockdown, -1}}),
    };
    return table.at(static_cast<std::size_t>(std::clamp(condition, 0, 11)));
}

const BoutEffect& CareerStageEffect(int careerStage) {
    // A green prospect is raw: wilder, less accurate, less of a counterpuncher, tactically naive,
    // but he recovers quickly. A veteran knows more than he can still do; a fighter past his prime
    // has lost his legs, his chin and some of his snap, and fades.
    static const std::array<BoutEffect, 5> table = {
        Effect({{kAdjPunching, -2},  // 0 green prospect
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
        Effect({{kAdjEndurance, -2},  // 4 past prime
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
    return std::clamp(fighter.Conditioning - 1, 0, 11);
}

int DrawCondition(const CFighter& fighter, RandomSource& random) {
    // An average fighter (Conditioning 6, Proficiency 6) lands on average or within two steps
    // of it about 60 times in 100 and at either extreme about 3 times; each point of
    // conditioning moves the draw by 4, each point of proficiency by 2.
    const int score = random.RandomInteger(100, 1) + 4 * (fighter.Conditioning - 6) +
                      2 * (fighter.Proficiency - 6);
    static constexpr std::array<int, 11> from = {98, 93, 85, 75, 63, 50, 36, 24, 15, 9, 4};
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (score >= from[i]) return static_cast<int>(11 - i);
    }
    return 0;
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
