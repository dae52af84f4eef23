/*
 * Runs the bout's damage and the referee's part in it. That covers cuts opened by punches or head
 * butts, then closed and reopened by the cut men; swelling that grows from the opponent's round
 * points and is treated between rounds; injuries; fouls with their warnings, point deductions and
 * disqualifications; and referee errors reported to the commentary. Every check rolls through the
 * context's random source. A check ends the bout only by writing a winner, a result code and
 * sometimes a detail into the shared BoutState. Swelling also lowers the round's punching and
 * control values and changes its defence, through SwellingTreatment.
 */
#include "engine/damage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "commentary/commentary.h"
#include "engine/bout_context.h"
#include "engine/bout_driver.h"
#include "engine/display.h"
#include "engine/game_tables.h"

namespace korvell {
namespace {

// The eye that is shut for good: the screens and the stoppage checks know 100 as closed.
constexpr int kEyeShut = 100;

void AddPoints(CCombatant& fighter, int round, int points) {
    fighter.RoundPoints[round] = static_cast<Integer>(fighter.RoundPoints[round] + points);
}

// Leaves ResultDetail as it was; the four-argument form also sets it.
void StopBout(BoutContext& context, int winner, int result) {
    context.State.BoutWinner = static_cast<Integer>(winner);
    context.State.BoutResult = static_cast<Integer>(result);
}

void StopBout(BoutContext& context, int winner, int result, int detail) {
    StopBout(context, winner, result);
    context.State.ResultDetail = static_cast<Integer>(detail);
}

bool IsLastRound(const BoutContext& context) {
    return context.State.CurrentRound == context.Bout().ScheduledRounds;
}

// The first of up to 21 variant draws that finds an unused (kind, variant) pair; 0 when every
// draw hits a pair that already happened. The pair is marked used.
int FreeRefereeErrorVariant(BoutContext& context, int kind) {
    RefereeErrorTable& used = context.State.RefereeErrorUsed;
    for (int attempt = 0; attempt < 21; ++attempt) {
        // Variants run from 1 to 5. Once all five of a kind have been used, every call for that
        // kind returns 0 and the error goes unreported.
        const int variant = context.Roll(5);
        if (!used.IsUsed(kind, variant)) {
            used.MarkUsed(kind, variant);
            return variant;
        }
    }
    return 0;
}

// Both gates of a referee error: a roll at most chance, then a roll under his Judgement.
bool RefereeErrs(BoutContext& context, int chance) {
    // With chance 3 and Judgement 40, the first gate passes 3 times in 100 and the second 39 times
    // in 100, so about 1.2 checks in 100 err.
    if (context.Roll(100) > chance) return false;
    return context.Roll(100) < context.Bout().Referee.Judgement;
}

// Cut stoppage chance in percent for a serious cut of the given size.
int CutStoppageChance(int location, int size) {
    // A cut over an eye needs size 3 before it can stop the bout, while a gash needs only size 1.
    // No other location stops the bout here.
    if (location == kCutOverRightEye || location == kCutOverLeftEye) {
        if (size >= 5) return 45;
        if (size == 4) return 35;
        if (size == 3) return 25;
        return 0;
    }
    if (location == kGashOverRightEye || location == kGashOverLeftEye) {
        if (size >= 3) return 45;
        if (size == 2) return 35;
        if (size == 1) return 25;
    }
    return 0;
}

// Swelling is a byte; it stays between open (0) and shut (100).
std::uint8_t ClampSwelling(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, kEyeShut));
}

// Floor division: a negative points total shrinks the swelling by the larger half.
int HalfRoundedDown(int value) {
    // 3 gives 1, and -3 gives -2.
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

// How an eye swollen to S hampers the fighter for the round.
struct SwellingEffect {
    int Defense = 0;
    int Punching = 0;  // both punching values
    int ControlFactor = 0;
};

SwellingEffect EffectOfSwelling(int s) {
    // The bands are ten wide from 21 up; anything below 21 has no effect.
    if (s >= 91 && s <= 100) return {7, -4, -2};
    if (s >= 81) return {6, -3, -2};
    if (s >= 71) return {5, -3, -1};
    if (s >= 61) return {4, -2, -1};
    if (s >= 51) return {3, -2, 0};
    if (s >= 41) return {2, -1, 0};
    if (s >= 31) return {1, -1, 0};
    if (s >= 21) return {1, 0, 0};
    return {};
}

// The effect is added to the round's values, so two swollen eyes stack: two eyes at 75 give
// defence +10, punching -6 and control factor -2.
void ApplySwellingEffect(CCombatant& f, int round, int swelling) {
    if (swelling > kEyeShut) return;
    const SwellingEffect e = EffectOfSwelling(swelling);
    f.Defense[round] = static_cast<Integer>(f.Defense[round] + e.Defense);
    f.Punching[round] = static_cast<Integer>(f.Punching[round] + e.Punching);
    f.Counterpunching[round] = static_cast<Integer>(f.Counterpunching[round] + e.Punching);
    f.ControlFactor[round] = static_cast<Integer>(f.ControlFactor[round] + e.ControlFactor);
}

// Index 0 marks the eye as swollen, and index 1 is the present swelling. Treatment never goes
// below half of index 0 and never raises the present value. With 60 and 50, a reduction of 40
// stops at 30; with 60 and 20, the swelling stays at 20.
void TreatEye(std::array<std::uint8_t, 2>& eye, int reduction) {
    const int current = eye[1];
    const int floor = std::min<int>(current, eye[0] / 2);
    eye[1] = ClampSwelling(std::max(current - reduction, floor));
}

// The injury drawn for a total of the injury draw, and whether the round so far makes it
// possible; bit 0 when the total is past the table.
struct InjuryRow {
    int Bit = 0;
    bool Possible = false;
};

InjuryRow InjuryForTotal(const BoutContext& context, int fighter, int total) {
    const int round = context.State.CurrentRound;
    const CCombatant& f = context.Fighter(fighter);
    const CCombatant& o = context.Fighter(OtherFighter(fighter));
    const bool landed = f.LandedTotal(0, round) > 0;
    const bool opponentLanded = o.LandedTotal(0, round) > 0;
    // Totals up to 80 give bit 1, 81 to 82 bit 2, 83 to 87 bit 4, 88 to 89 bit 8, 90 to 94 bit 16,
    // 95 to 96 bit 32 and 97 to 100 bit 64, each only when its condition holds.
    if (total <= 80) return {1, landed};
    if (total <= 82) return {2, landed};
    if (total <= 87) return {4, opponentLanded || f.Clinches[round] > 0 || o.Clinches[round] > 0};
    if (total <= 89) return {8, landed || f.Misses[round] > 0};
    if (total <= 94) return {16, f.Movements > 0};
    if (total <= 96) return {32, opponentLanded};
    if (total <= 100) return {64, opponentLanded};
    return {};
}

// The warnings after which a referee of this strictness may disqualify; 0 never.
int WarningLimit(int strictness) {
    switch (strictness) {
        case 0:
            return 4;
        case 1:
        case 2:
            return 2;
        default:
            return 0;
    }
}

// The lowest roll of 1..100 that disqualifies under this strictness.
int DisqualificationRoll(int strictness) {
    switch (strictness) {
        case 0:
            return 100;
        case 1:
            return 98;
        default:
            return 96;
    }
}

}  // namespace

// True in the scheduled last round from just under 60 seconds down to just above 0; cut and foul
// checks are skipped during this time.
bool LastMinuteLull(const BoutContext& context) {
    const Single left = context.State.SecondsLeft;
    return IsLastRound(context) && left > 0.0f && left < 60.0f;
}

void CheckForCuts(BoutContext& context, int puncher, bool headButt) {
    BoutState& state = context.State;
    if (LastMinuteLull(context) || state.BoutResult != 0) return;
    // Apart from a head butt, only a roll of 91 to 100 goes on, which is 10 in 100.
    if (!headButt && context.Roll(100) < 91) return;
    const int round = state.CurrentRound;
    const int victim = OtherFighter(puncher);
    CCombatant& v = context.Fighter(victim);
    CCombatant& p = context.Fighter(puncher);
    // The location is drawn before the landed check, so the random sequence advances either way.
    const int location = CutDraw(context.Random(), v.Fighter.ResistanceToCuts, headButt);
    if (!headButt && p.LandedTotal(0, round) == 0) {
        context.Screen().MessageBox("Kluge in CheckForCuts");
        return;
    }
    if (location < 1 || location > 8) return;

    Integer& size = v.Cut[static_cast<std::size_t>(location)];
    // State 1 is a new cut (size 0), state 2 a cut the cut man closed (negative), and state 3 an
    // open cut, whose size stays the same. A closed cut of -2 reopens at 3, and a new cut starts
    // at 1.
    const int cutState = size == 0 ? 1 : (size < 0 ? 2 : 3);
    if (cutState != 3) size = static_cast<Integer>(std::abs(size) + 1);

    int cutType = location;
    bool serious = false;
    // An over-eye cut of size 3 or more is reported as type location + 4, and a gash is serious at
    // any size. A serious cut earns the puncher 2 points; any other cut earns 1.
    if ((location == kCutOverRightEye || location == kCutOverLeftEye) && size >= 3) {
        serious = true;
        cutType = location + 4;
    } else if (location == kGashOverRightEye || location == kGashOverLeftEye) {
        serious = true;
    }
    if (serious) {
        v.RecordCutCheck(round);
        // The stoppage roll comes before the commentary, which still runs if the bout has ended.
        CutStoppageRoll(context, victim, location, headButt);
    }
    context.Commentary().Cut(victim, cutState, cutType, headButt);
    AddPoints(p, round, serious ? 2 : 1);
}

void CutStoppageRoll(BoutContext& context, int victim, int location, bool headButt) {
    const int size = context.Fighter(victim).Cut.at(static_cast<std::size_t>(location));
    const int chance = CutStoppageChance(location, size);
    if (context.Roll(100) > chance) return;
    const int opponent = OtherFighter(victim);
    // A head butt ends the bout in a technical draw with no winner, and records the butting
    // fighter as the detail. A punch gives the opponent the win by cut.
    if (headButt) {
        StopBout(context, 0, kResultTechnicalDraw, opponent);
    } else {
        StopBout(context, opponent, kResultCut);
    }
}

void CutMenWork(BoutContext& context) {
    for (int f = 1; f <= 2; ++f) {
        CCombatant& fighter = context.Fighter(f);
        const int skill = fighter.CutMan.CloseCuts;
        for (int location = 1; location <= 8; ++location) {
            Integer& cut = fighter.Cut[static_cast<std::size_t>(location)];
            // Only open (positive) cuts are worked on. A roll within skill + 40 closes a cut by
            // negating its size, and CheckForCuts later reopens it one size larger.
            if (cut <= 0) continue;
            if (context.Roll(100) <= skill + 40) cut = static_cast<Integer>(-cut);
        }
    }
}

void SwellingGrowth(BoutContext& context) {
    const int round = context.State.CurrentRound;
    for (int f = 1; f <= 2; ++f) {
        CCombatant& fighter = context.Fighter(f);
        // Growth is half the opponent's points this round, rounded down, so a negative total
        // shrinks the eye. Only eyes with index 0 set change.
        const int growth = HalfRoundedDown(context.Fighter(OtherFighter(f)).RoundPoints[round]);
        for (auto* eye : {&fighter.RightEyeSwelling, &fighter.LeftEyeSwelling}) {
            if ((*eye)[0] != 0) (*eye)[1] = ClampSwelling((*eye)[1] + growth);
        }
    }
    SwellingStoppageCheck(context);
}

void SwellingTreatment(BoutContext& context) {
    const int round = context.State.CurrentRound;
    for (int f = 1; f <= 2; ++f) {
        CCombatant& fighter = context.Fighter(f);
        const bool right = fighter.RightEyeSwelling[0] != 0;
        const bool left = fighter.LeftEyeSwelling[0] != 0;
        if (!right && !left) continue;
        // Half the time the cut man treats the eyes with a d6 plus his ReduceSwelling. The amount
        // is halved with integer division when both eyes need it.
        if (context.Roll(100) <= 50) {
            int reduction = context.Roll(6) + fighter.CutMan.ReduceSwelling;
            if (right && left) reduction /= 2;
            if (right) TreatEye(fighter.RightEyeSwelling, reduction);
            if (left) TreatEye(fighter.LeftEyeSwelling, reduction);
        }
        // The effects apply to every fighter with a swollen eye, whether or not treatment
        // happened.
        ApplySwellingEffect(fighter, round, fighter.RightEyeSwelling[1]);
        ApplySwellingEffect(fighter, round, fighter.LeftEyeSwelling[1]);
    }
}

void SwellingStoppageCheck(BoutContext& context) {
    BoutState& state = context.State;
    // There is no swelling stoppage in the scheduled last round.
    if (IsLastRound(context) || state.BoutResult != 0) return;
    for (int f = 1; f <= 2 && state.BoutResult == 0; ++f) {
        const CCombatant& fighter = context.Fighter(f);
        const int opponent = OtherFighter(f);
        if (fighter.RightEyeSwelling[1] == kEyeShut && fighter.LeftEyeSwelling[1] == kEyeShut) {
            StopBout(context, opponent, kResultSwelling);
            return;
        }
        for (const int s : {fighter.RightEyeSwelling[1], fighter.LeftEyeSwelling[1]}) {
            if (state.BoutResult != 0) break;
            int limit = 0;
            // An eye at 61 to 90 stops the bout with a chance of s/3 in 100 (75 gives 25), and an
            // eye at 91 to 100 with s/2 (100 gives 50). Each eye rolls separately.
            if (s >= 61 && s <= 90) {
                limit = s / 3;
            } else if (s >= 91 && s <= kEyeShut) {
                limit = s / 2;
            } else {
                continue;
            }
            if (context.Roll(100) <= limit) {
                StopBout(context, opponent, kResultSwelling);
            }
        }
    }
}

void InjuryCheck(BoutContext& context, int fighter) {
    // The clock runs 4.5 seconds before the 5-in-100 chance of an injury.
    AdvanceClock(context, 4.5f);
    if (context.Roll(100) > 5) return;
    CCombatant& f = context.Fighter(fighter);
    int injury = 0;
    // Each redraw adds one to the total, so a row whose condition fails is passed over, and the
    // loop ends once a total goes past 100. An injury the fighter already has ends the search with
    // nothing new.
    for (int bonus = 0;; ++bonus) {
        const int total = context.Roll(100) + bonus;
        const InjuryRow row = InjuryForTotal(context, fighter, total);
        if (row.Bit == 0) break;
        if (!row.Possible) continue;
        if ((f.Injuries & row.Bit) == 0) injury = row.Bit;
        break;
    }
    // A draw that finds nothing new leaves the fighter as he was: no injury 0 is recorded,
    // reported or allowed to stop the bout.
    if (injury == 0) return;
    f.Injuries = static_cast<Integer>(f.Injuries | injury);
    // Injuries 1 and 16 are only ever reported. Any other injury stops the bout on a roll of 15 or
    // less, which is 15 in 100.
    if (context.Roll(100) > 15 || injury == 1 || injury == 16) {
        f.RecordInjury(static_cast<Integer>(injury), context.State.CurrentRound);
        context.Commentary().Injury(fighter, injury);
    } else {
        StopBout(context, OtherFighter(fighter), kResultInjury, injury);
    }
}

void InjuryStoppageCheck(BoutContext& context) {
    BoutState& state = context.State;
    const int drawn = context.Roll(2);
    // The loop runs upward from the other fighter of the draw to the drawn one: both fighters
    // when 2 is drawn, nobody when 1 is drawn.
    for (int f = OtherFighter(drawn); f <= drawn; ++f) {
        const CCombatant& fighter = context.Fighter(f);
        bool ended = false;
        // Bits 1 and 16 are never checked. Each of the other injuries a fighter holds stops the
        // bout 10 times in 100, with the injury's bit as a negative detail.
        for (const int bit : {2, 4, 8, 32, 64}) {
            if ((fighter.Injuries & bit) == 0) continue;
            if (context.Roll(100) <= 10) {
                StopBout(context, OtherFighter(f), kResultInjury, -bit);
                ended = true;
            }
        }
        if (ended || state.BoutResult != 0) break;
    }
}

void FoulCheck(BoutContext& context, int fouler, bool headButt) {
    BoutState& state = context.State;
    if (LastMinuteLull(context) || state.BoutResult != 0) return;
    CCombatant& f = context.Fighter(fouler);
    // A head butt skips the foul decision and keeps strictness 0, so its warnings run to the limit
    // of 4 whatever the referee's Fouls.
    int type = kFoulHeadButt;
    int strictness = 0;
    if (!headButt) {
        if (!FoulDecision(context.Random(), f.Fighter.Fouls)) {
            RefereeWrongCall(context, fouler);
            return;
        }
        strictness = context.Bout().Referee.Fouls;
        type = FoulType(context.Random(), strictness);
    }
    if (RefereeMissesFoul(context, type)) return;

    CCommentary& commentary = context.Commentary();
    const int limit = WarningLimit(strictness);
    for (;;) {
        commentary.FoulWarning(fouler, type);
        // Fouls from kFoulMinor up only draw a warning: 9 seconds pass, and no warning is counted.
        if (type >= kFoulMinor) {
            AdvanceClock(context, 9.0f);
            return;
        }
        f.FoulWarnings = static_cast<Integer>(f.FoulWarnings + 1);
        // Strictness 3 and above never escalates. With strictness 1, the second warning reaches
        // the limit, a roll of 98 to 100 disqualifies, and otherwise the first point is deducted.
        if (limit == 0 || f.FoulWarnings < limit) return;
        if (context.Roll(100) >= DisqualificationRoll(strictness)) {
            StopBout(context, OtherFighter(fouler), kResultDisqualification);
            return;
        }
        if (!f.PointDeduction) {
            commentary.FoulPenalty(fouler);
            f.PointDeduction = true;
            ++state.PointsDeducted.at(static_cast<std::size_t>(fouler));
            return;
        }
        // Once a point is gone, the foul type is redrawn from 2 to 15 and the loop warns again,
        // until a minor type or a disqualification ends it.
        type = context.Roll(14) + 1;
    }
}

void RefereeWrongCall(BoutContext& context, int fighter) {
    // There is no wrong call once the fighter has had a point deducted.
    if (context.Fighter(fighter).PointDeduction) return;
    if (!RefereeErrs(context, 2)) return;
    const int kind = context.Roll(100) <= 50 ? kRefereeWrongCallB : kRefereeWrongCallA;
    const int variant = FreeRefereeErrorVariant(context, kind);
    if (variant != 0) context.Commentary().RefereeError(kind, variant, fighter);
}

bool RefereeMissesFoul(BoutContext& context, int foulType) {
    // Only foul type 2 and head butts can be missed. When no free variant is left, the foul is
    // called after all.
    if (foulType != 2 && foulType != kFoulHeadButt) return false;
    if (!RefereeErrs(context, 3)) return false;
    const int kind = foulType == 2 ? kRefereeMissedFoul : kRefereeMissedHeadButt;
    const int variant = FreeRefereeErrorVariant(context, kind);
    if (variant == 0) return false;
    context.Commentary().RefereeError(kind, variant, 0);
    return true;
}

void RoundRunsLong(BoutContext& context) {
    BoutState& state = context.State;
    // Runs only once the clock has run out; an error gives the round 20 more seconds.
    if (state.SecondsLeft > 0.0f) return;
    if (!RefereeErrs(context, 3)) return;
    const int variant = FreeRefereeErrorVariant(context, kRefereeLongRound);
    if (variant == 0) return;
    context.Commentary().RefereeError(kRefereeLongRound, variant, 0);
    state.SecondsLeft += 20.0f;
}

bool EarlyBell(BoutContext& context) {
    const Single left = context.State.SecondsLeft;
    // Runs only in the last 20 seconds of a round. True means the early bell was reported.
    if (left <= 0.0f || left >= 20.0f) return false;
    if (!RefereeErrs(context, 5)) return false;
    const int variant = FreeRefereeErrorVariant(context, kRefereeEarlyBell);
    if (variant == 0) return false;
    context.Commentary().RefereeError(kRefereeEarlyBell, variant, 0);
    return true;
}

}  // namespace korvell
