#pragma once
// One fighter inside one bout: the working ratings per round (index 0 the bout base, copied into
// each round at its start), the counters of the bout, the injuries and the corner.

#include <array>
#include <cstdint>
#include <vector>

#include "outside/basic_types.h"
#include "outside/fighter.h"
#include "outside/history_entry.h"
#include "outside/officials.h"
#include "outside/preparation.h"

namespace korvell {

class RandomSource;
struct CBout;

struct CCombatant {
    CFighter Fighter;
    CCornerman Trainer;
    CCornerman CutMan;

    // Per-round working values and counters.
    RoundArray Punching{};
    RoundArray Counterpunching{};
    RoundArray PunchesMissed{};
    RoundArray Defense{};
    RoundArray Aggressiveness{};
    RoundArray HittingPower{};
    RoundArray ChinVsKnockdown{};
    RoundArray ControlFactor{};
    RoundArray Stamina{};
    RoundArray RoundPoints{};
    RoundArray Misses{};
    RoundArray Clinches{};
    RoundArray KnockdownsSuffered{};
    std::array<RoundArray, 11> PunchesLanded{};  // [punch type 1..10][round]
    std::array<RoundArray, 4> JudgeScore{};      // [judge 1..3][round]

    // Bout-long state.
    Integer Strategy = 0;
    Integer KillerInstinct = 0;
    Integer ControlFactorModifier = 0;
    bool OnRopes = false;
    Integer Movements = 0;
    Integer FoulWarnings = 0;
    bool PointDeduction = false;
    Integer KnockdownsScored = 0;
    std::array<Integer, 11> KnockdownPunches{};  // knockdowns scored, by punch type 1..10
    Integer TimeDown = 0;
    Integer DominantInsideRounds = 0;
    bool HandsLow = false;
    Integer Fatigue = 0;           // 0 none, 1 pending, 2 applied
    Integer Injuries = 0;          // bit set 1, 2, 4, ..., 64
    std::array<Integer, 9> Cut{};  // [location 1..8]: >0 open, <0 closed by the cut man
    std::array<std::uint8_t, 2> RightEyeSwelling{};  // [0] at onset, [1] now; 100 = shut
    std::array<std::uint8_t, 2> LeftEyeSwelling{};
    bool CarryOverMark = false;
    Integer FadeRound = 0;
    bool EitherStyle = false;
    bool IsKnockedOut = false;
    bool IsWinner = false;
    // History lines the career update added after each bout, waiting for the store to save
    // them with the fighter.
    std::vector<CHistoryEntry> NewHistory;

    // Chosen before the bout.
    Integer Condition = -2;       // -2 no special preparation, -1 drawn by Prepare, 0..11
    Integer CareerStage = 2;      // 0..4, 2 prime
    Integer TrainingFocus = 0;    // 0 none, 1..5
    Integer ConditionLevel = -2;  // 0..12 after Prepare, -2 none

    // Readings the commentary compares, brought up to date by UpdateReadings:
    // RunningScore: the fighter's total on an unofficial ten-point card kept from the punch
    //   points of the rounds scored so far, less 9 a round (a round won or even adds 1, a lost
    //   one 0, each knockdown suffered takes 1 off); the higher one leads.
    // ClinchGauge: clinches the fighter has started in the bout.
    // DamageMarkA: current swelling of the right [0] and left [1] eye (0..100).
    // DamageMarkB: knockdowns suffered in the bout [0] and seconds counted over him [1].
    // DamageMarkC: rounds lost heavily, by more than 10 punch points [0]; injuries [1].
    Integer RunningScore = 0;
    Integer ClinchGauge = 0;
    std::array<Integer, 2> DamageMarkA{};
    std::array<Integer, 2> DamageMarkB{};
    std::array<Integer, 2> DamageMarkC{};

    // The fighter's own ratings and what this bout's training and preparation changed.
    BoutAdjustments Adjustments;

    // Which rounds the fighter was exhausted in, had cuts checked, was hurt, and followed a
    // strategy in; kept for the statistics screens.
    std::array<bool, kMaxRounds + 1> ExhaustedInRound{};
    std::array<Integer, kMaxRounds + 1> CutChecks{};
    std::array<Integer, kMaxRounds + 1> InjuryBits{};
    std::array<Integer, kMaxRounds + 1> StrategyUsed{};
    std::array<bool, kMaxRounds + 1> KillerInstinctInRound{};

    // SelectPunch and SelectPowerPunch round the ten punch shares into draw units; the shares
    // rarely change during a bout, so the units are kept with the shares they came from and made
    // again only when the fighter's shares differ from those.
    struct PunchDrawUnits {
        std::array<Single, 10> Shares{};
        std::array<long, 10> Every{};  // running totals of the units, punch types 1..10
        std::array<long, 10> Power{};
        bool Ready = false;
    };
    mutable PunchDrawUnits PunchDraws;

    void CopyTo(CCombatant& target) const { target = *this; }

    // Pre-bout preparation: settles the condition (one roll when it is -1), applies condition
    // and career stage to the bout's copy of the fighter, sets FadeRound, EitherStyle (style 2),
    // ConditionLevel (0..12, never 9) and the bout base (index 0) of every working rating,
    // the starting stamina and the base control factor against the opponent's style. With
    // `flag` the counters and injuries of any earlier bout are cleared as well, so the record is
    // ready for a fresh bout; without it they are kept. Preparing again starts from the
    // fighter's own ratings, never stacking effects.
    void Prepare(const CCombatant& opponent, const CBout& bout, bool flag, RandomSource& random);
    // A punch type 1..10 drawn from the fighter's ten punch shares.
    Integer SelectPunch(bool flag, RandomSource& random) const;
    // The punch behind a power punch: drawn from the same shares with each kind weighed by how
    // often it carries real damage (kPowerPunchWeight), so hooks, crosses and uppercuts do most
    // of the hurting and a jab only now and then.
    Integer SelectPowerPunch(RandomSource& random) const;
    // After a knockdown has been recorded (KnockdownsSuffered and ChinVsKnockdown of the round
    // updated): is it a knockout? One roll; sets and returns IsKnockedOut.
    bool CheckKnockedOut(int round, RandomSource& random);
    // Brings RunningScore, ClinchGauge and the damage marks up to date from the counters; the
    // bout engine calls it when a round has been scored (`roundsScored` = that round). Cheap and
    // idempotent, so calling it more often does no harm.
    void UpdateReadings(const CCombatant& opponent, int roundsScored);

    Long LandedTotal(int kind, int round) const;  // kind 1..5 or 0 all; round 0 all rounds
    Long TotalMisses() const;
    Long JudgeTotal(int judge, int round) const;  // round 0: every round fought
    void MarkExhausted(int round) { ExhaustedInRound.at(round) = true; }
    void RecordCutCheck(int round) { ++CutChecks.at(round); }
    void RecordInjury(Integer bit, int round) { InjuryBits.at(round) |= bit; }
    void RecordStrategy(int round, bool killerInstinctActive);
    // Applies the training camp of TrainingFocus to the bout's copy of the fighter (see
    // preparation.h) and returns 1 success, 2 or 3 middling, 4 poor. A second camp replaces the
    // first. Without a focus nothing changes and the outcome is 3. Index 0 of the working
    // ratings is brought up to date as well.
    Integer ApplyTraining(RandomSource& random);
};

}  // namespace korvell
