#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "commentary/commentary.h"
#include "commentary/pvt_commentary.h"
#include "engine/bout_context.h"
#include "engine/bout_driver.h"
#include "engine/display.h"
#include "engine/knockdowns.h"
#include "engine/numbers.h"
#include "engine/stamina.h"

namespace korvell {
namespace {

Acceptance Spent(bool condition) {
    return condition ? Acceptance::AcceptSpent : Acceptance::Reject;
}

// The group of in-round injury lines by injury bit.
Long InjuryBase(Long injury) {
    switch (injury) {
        case 1:
            return 4600;
        case 2:
            return 4620;
        case 4:
            return 4640;
        case 8:
            return 4660;
        case 16:
            return 4680;
        case 32:
            return 4700;
        case 64:
            return 4720;
        default:
            return 4740;
    }
}

// Whether a fighter is still untouched: not worn out, no injury, no swelling and no cut, not
// even one the cut man has closed.
// Knockdown wordings of a heavy fall (flat out, face first, in a heap) and of a light one (a
// knee, a sit-down, a stumble into the ropes).
bool OneOfHeavyFalls(int v) {
    return v == 5 || v == 6 || v == 7 || v == 8 || v == 9 || v == 10 || v == 12 || v == 13 ||
           v == 14 || v == 18;
}

bool OneOfLightFalls(int v) {
    return v == 16 || v == 20 || v == 25 || v == 26 || v == 28;
}

bool ShowsNoEffects(const BoutContext& context, int fighter) {
    const CCombatant& f = context.Fighter(fighter);
    if (!StaminaAbove(context, fighter, 0) || f.Injuries != 0) return false;
    if (f.RightEyeSwelling[0] != 0 || f.LeftEyeSwelling[0] != 0) return false;
    for (int location = 1; location <= 8; ++location) {
        if (f.Cut.at(location) != 0) return false;
    }
    return true;
}

}  // namespace

bool StaminaAbove(const BoutContext& context, int fighter, int percent) {
    // x = 100 * left / full rounds (half to even) above p when x > p + 1/2, or, for an odd p,
    // when x reaches p + 1/2: in whole numbers, 200 * left against (2p + 1) * full.
    const int round = context.State.CurrentRound;
    const CCombatant& f = context.Fighter(fighter);
    const long full = f.Stamina[0];
    if (full == 0) return false;
    const long left = static_cast<long>(f.Stamina[round]) -
                      context.Fighter(OtherFighter(fighter)).RoundPoints[round];
    const long lhs = 200 * left * (full < 0 ? -1 : 1);
    const long rhs = (2L * percent + 1) * std::abs(full);
    return percent % 2 == 0 ? lhs > rhs : lhs >= rhs;
}

void CPvtCommentary3::WriteFor(Long id, int who, int colour, int punchType, int ringPosition) {
    owner_.WriteLine(colour, id, who, false, false, false, punchType, ringPosition);
}

void CPvtCommentary3::KDPunch(int iWhoHit, int iPunchType, bool IsAutomaticKO) {
    if (!IsAutomaticKO) AdvanceClock(context_, 4.5f);
    // The line waits for the count, which tells how hard the fall was.
    BoutStory& story = owner_.Story();
    story.PendingKnockdownBy = iWhoHit == 2 ? 2 : 1;
    story.PendingKnockdownPunch = iPunchType;
    story.NoteHurt(OtherFighter(story.PendingKnockdownBy));
    ++story.KnockdownsInBout;
}

bool CPvtCommentary3::TellsAHeavyFall(int k) {
    return OneOfHeavyFalls(k);
}

bool CPvtCommentary3::TellsALightFall(int k) {
    return OneOfLightFalls(k);
}

void CPvtCommentary3::TellKnockdownPunch(int timeDown) {
    BoutStory& story = owner_.Story();
    const int who = story.PendingKnockdownBy;
    if (who == 0) return;
    story.PendingKnockdownBy = 0;
    // A fall told as devastating goes with a long count or a knockout, one told as light with a
    // short count; a count not known (the bout ended on the knockdown itself) takes neither.
    const bool longCount = timeDown >= 7;
    const bool shortCount = timeDown >= 1 && timeDown <= 4;
    const int k = kdPunch_.Draw(context_.Random(), context_.Texts, [&](int v) {
        if (OneOfHeavyFalls(v) && !longCount) return Acceptance::Reject;
        if (OneOfLightFalls(v) && !shortCount) return Acceptance::Reject;
        return v >= 6 && v <= 16 ? Acceptance::AcceptSpent : Acceptance::Accept;
    });
    if (k != 0) {
        WriteFor(kdPunch_.TemplateId(k), who, kColourFighterBase + who,
                 story.PendingKnockdownPunch);
    }
}

Integer CPvtCommentary3::KDCount(int, int iTimeDown, const CBout& Options) {
    // A count the bell cuts short ends with the fighter saved by it, which no light fall fits:
    // its length is then not known to the wording.
    const int lastSpoken = CountBeforeTheBell(iTimeDown);
    TellKnockdownPunch(lastSpoken < iTimeDown ? 0 : iTimeDown);
    const int k = countIntroduction_.Draw(context_.Random(), context_.Texts);
    if (k != 0) WriteFor(countIntroduction_.BaseId() + k, 1, kColourWhite);
    for (int n = 1; n <= iTimeDown; ++n) {
        AdvanceClock(context_, 0.1f);
        if (context_.State.SecondsLeft < 0.5f) break;
        if (n > lastSpoken) continue;
        owner_.WriteLineOf(kColourWhite, LinePart{3950 + n, 1}, true);
        if (!Options.HideContinue && !Options.NoDisplay) Delay(context_, 150);
    }
    return 0;
}

int CPvtCommentary3::CountBeforeTheBell(int timeDown) const {
    // The count runs the clock on by a tenth of a second a number; where it ends tells whether
    // the bell will save the fighter. If it will, the referee's count stops at the second the
    // bell rings, and never reaches the full count.
    const Single start = context_.State.SecondsLeft;
    double millis = std::round(static_cast<double>(start) * 1000.0);
    for (int n = 1; n <= timeDown; ++n) {
        millis = std::max(0.0, millis - 100.0);
        if (millis < 500.0) break;
    }
    if (!SavedByBellAt(context_, static_cast<Single>(millis / 1000.0), timeDown)) return timeDown;
    return std::min(timeDown - 1, static_cast<int>(start));
}

void CPvtCommentary3::KDFlash(int iWhoHit, FighterPair&, const CBout& Options) {
    const int colour = kColourFighterBase + iWhoHit;
    owner_.Story().NoteHurt(OtherFighter(iWhoHit));
    const int k = flash_.Draw(context_.Random(), context_.Texts);
    if (k != 0) WriteFor(flash_.TemplateId(k), iWhoHit, colour);
    NoRepeatDraw& followUp = Options.MandatoryEightCount ? flashEightCount_ : flashFightOn_;
    const int f = followUp.Draw(context_.Random(), context_.Texts);
    if (f != 0) WriteFor(followUp.BaseId() + f, iWhoHit, colour);
}

void CPvtCommentary3::HurtLine(int iWhoHit) {
    const int points = context_.Fighter(iWhoHit).RoundPoints.at(context_.State.CurrentRound);
    const int k = hurt_.Draw(context_.Random(), context_.Texts, [points](int v) {
        // The strongest wordings are kept for a fighter who has had a big round.
        if (v == 1 || v == 2) return points > 20 ? Acceptance::AcceptSpent : Acceptance::Accept;
        return Acceptance::Accept;
    });
    if (k != 0) WriteFor(hurt_.TemplateId(k), iWhoHit, kColourFighterBase + iWhoHit);
}

void CPvtCommentary3::KDMandatory8(int iWhoHit, FighterPair& Fighters) {
    const int k = mandatory8_.Draw(context_.Random(), context_.Texts);
    if (k != 0) WriteFor(mandatory8_.BaseId() + k, iWhoHit, kColourFighterBase + iWhoHit);
    HurtLine(iWhoHit);
    if (context_.State.SecondsLeft > 10) owner_.KillerInstinct(iWhoHit, Fighters);
}

void CPvtCommentary3::KDBackOnFeet(int iWhoHit, FighterPair& Fighters) {
    const int k = backOnFeet_.Draw(context_.Random(), context_.Texts);
    if (k != 0) WriteFor(backOnFeet_.BaseId() + k, iWhoHit, kColourFighterBase + iWhoHit);
    HurtLine(iWhoHit);
    if (context_.State.SecondsLeft > 10) owner_.KillerInstinct(iWhoHit, Fighters);
}

void CPvtCommentary3::KDSavedByTheBell(int iWhoHit, bool bLastRound) {
    // The group holds the wordings for any other round first, then as many for the last round.
    const int offset = bLastRound ? owner_.GroupCount(savedByTheBell_.BaseId()) : 0;
    const int k = savedByTheBell_.Draw(context_.Random(), context_.Texts, offset);
    if (k != 0) WriteFor(savedByTheBell_.BaseId() + k, iWhoHit, kColourFighterBase + iWhoHit);
}

void CPvtCommentary3::KnockOut(int iWhichFighter) {
    const int k = PlainDraw(context_.Random(), context_.Texts, 4400);
    if (k != 0) WriteFor(4400 + k, iWhichFighter, kColourFighterBase + iWhichFighter);
}

void CPvtCommentary3::SpecialPunch(int iWhoHit, int iPunchType, bool, int, FighterPair& Fighters) {
    const bool hook = iPunchType == 2 || iPunchType == 7;
    const bool combination = iPunchType == 4 || iPunchType == 9;
    const int k = special_.Draw(context_.Random(), context_.Texts, [&](int v) {
        if (v == 6 || v == 30) return Spent(hook);
        if (v == 15 || v == 32) return Spent(combination);
        if ((v >= 1 && v <= 14) || (v >= 16 && v <= 20) || v == 28 || v == 29 || v == 31 ||
            v == 34) {
            return Acceptance::AcceptSpent;
        }
        return Acceptance::Accept;
    });
    if (k != 0) {
        // The line is the hitter's; a hitter 0 stands for fighter 1 from here on.
        if (iWhoHit == 0) iWhoHit = 1;
        std::array<LinePart, 2> line{};
        // The later wordings read as the second half of a sentence that a prefix opens.
        if (k > 11) {
            const int p = specialPrefix_.Draw(context_.Random(), context_.Texts);
            if (p != 0) line[0] = {specialPrefix_.BaseId() + p, iWhoHit, false, iPunchType};
        }
        line[1] = {special_.TemplateId(k), iWhoHit, false, iPunchType};
        owner_.WriteLineOf(kColourFighterBase + iWhoHit, line);
    }
    const int hurt = OtherFighter(iWhoHit);
    owner_.Story().NoteHurt(hurt);
    // A killer-instinct line is the puncher going after him; without one the moment is followed
    // up here, unless the round is about to end.
    if (!owner_.KillerInstinct(iWhoHit, Fighters) && k != 0 && context_.State.SecondsLeft >= 2.0f) {
        FollowUpHurt(iWhoHit, Fighters);
    }
}

void CPvtCommentary3::FollowUpHurt(int iWhoHit, const FighterPair& Fighters) {
    // Three blocks: the puncher presses; the hurt fighter holds, covers or backs off; the hurt
    // fighter steadies himself. A fighter covering up does just that.
    constexpr int kCoverUpStrategy = 1;
    const int size = owner_.GroupCount(followUp_.BaseId());
    if (size == 0) return;
    const int hurt = OtherFighter(iWhoHit);
    int block = 1;
    if (Fighters[hurt].Strategy != kCoverUpStrategy) {
        const int roll = context_.Roll(10);
        block = roll <= 5 ? 0 : (roll <= 8 ? 1 : 2);
    }
    const int k = followUp_.Draw(context_.Random(), context_.Texts, block * size);
    if (k != 0) WriteFor(followUp_.BaseId() + k, iWhoHit, kColourFighterBase + iWhoHit);
}

void CPvtCommentary3::HeadButt(int iWhoClinched) {
    const int butted = OtherFighter(iWhoClinched);
    const int k = headButt_.Draw(context_.Random(), context_.Texts);
    if (k != 0) WriteFor(headButt_.TemplateId(k), butted, kColourFighterBase + butted);
}

void CPvtCommentary3::FoulPenalty(int iWhoFouled) {
    const int k = foulPenalty_.Draw(context_.Random(), context_.Texts);
    if (k != 0) WriteFor(foulPenalty_.TemplateId(k), iWhoFouled, kColourWhite);
}

void CPvtCommentary3::Injury(int iWhoIsInjured, Long nInjuryType) {
    const Long base = InjuryBase(nInjuryType);
    const int count = owner_.GroupCount(base);
    if (count == 0) return;
    int k = context_.Roll(count);
    // A broken hand and a hurt jaw read differently once the bout is under way.
    if ((nInjuryType == 2 || nInjuryType == 64) && context_.State.CurrentRound > 1) k += count;
    WriteFor(base + k, iWhoIsInjured, kColourFighterBase + iWhoIsInjured);
    owner_.Story().InjuriesTold.at(static_cast<std::size_t>(iWhoIsInjured == 2 ? 2 : 1)) |=
        static_cast<int>(nInjuryType);
}

void CPvtCommentary3::StaminaCheck(FighterPair&, const CBout& Options) {
    const BoutState& state = context_.State;
    if (state.BoutResult != 0 || state.CurrentRound < Options.ScheduledRounds / 2 + 1) return;
    if (staminaRound_ != state.CurrentRound) {
        staminaRound_ = state.CurrentRound;
        staminaRemarks_.fill(false);
    }
    int spent = 0;   // 1 or 2: that fighter; 3: both
    int tiring = 0;  // likewise
    for (int i = 1; i <= 2; ++i) {
        if (!StaminaAbove(context_, i, 0)) {
            spent += i;
        } else if (!StaminaAbove(context_, i, 10)) {
            tiring += i;
        }
    }
    const auto remark = [&](StaminaRemark which, NoRepeatDraw& group, int who) {
        auto& made = staminaRemarks_.at(static_cast<std::size_t>(which));
        if (made) return;
        made = true;
        const int k = group.Draw(context_.Random(), context_.Texts);
        if (k != 0) WriteFor(group.BaseId() + k, who, kColourYellow);
        auto& called = owner_.Story().WornOutCalled;
        if (which == kBothSpent || which == kBothTiring) {
            called[1] = called[2] = true;
        } else {
            called.at(static_cast<std::size_t>(who)) = true;
        }
    };
    if (spent == 1 || spent == 2) remark(spent == 1 ? kSpent1 : kSpent2, spent_, spent);
    if (spent == 3) remark(kBothSpent, bothSpent_, 1);
    if (tiring == 1 || tiring == 2) remark(tiring == 1 ? kTiring1 : kTiring2, tiring_, tiring);
    if (tiring == 3) remark(kBothTiring, bothTiring_, 1);
}

void CPvtCommentary3::UnofficialScore(FighterPair& Fighters, const CBout& Options) {
    const BoutState& state = context_.State;
    const int rounds = Options.ScheduledRounds;
    if (state.BoutResult != 0 || rounds < 6 || state.CurrentRound != rounds / 2) return;
    const int score1 = Fighters[1].RunningScore;
    const int score2 = Fighters[2].RunningScore;
    Long base = 5100;
    int who = 1;
    if (std::abs(score1 - score2) > 3) {
        base = 5150;
        who = score1 > score2 ? 1 : 2;
    }
    // One memory for both groups: a variant number is not used twice running, whichever group.
    const int k = DrawAvoiding(context_.Random(), owner_.GroupCount(base), lastUnofficialScore_);
    if (k == 0) return;
    lastUnofficialScore_ = k;
    WriteFor(base + k, who, kColourYellow);
}

void CPvtCommentary3::NoEffects(FighterPair&) {
    const BoutState& state = context_.State;
    if (noEffectsMade_ || state.CurrentRound < 4 || state.BoutResult != 0) return;
    if (!ShowsNoEffects(context_, 1) || !ShowsNoEffects(context_, 2)) return;
    const int k = PlainDraw(context_.Random(), context_.Texts, 5000);
    if (k != 0) WriteFor(5000 + k, 1, kColourYellow);
    noEffectsMade_ = true;
}

int CPvtCommentary3::CentreVariant(bool BackToRingCenter) {
    CentreDeck& deck = centre_;
    const double half = deck.Count / 2.0;
    if (deck.Count == 0 || deck.UsedCount > 0.8 * half) {
        if (deck.Count == 0) deck.Count = owner_.GroupCount(4000);
        deck.Used.assign(static_cast<std::size_t>(RoundHalfEvenWhole(deck.Count / 2.0)), false);
        deck.UsedCount = 0;
    }
    const int slots = static_cast<int>(deck.Used.size());
    if (slots == 0) return 0;
    int k = 0;
    for (int refused = 0; refused < kMaxRefusedDraws && k == 0; ++refused) {
        const int v = context_.Roll(slots);
        if (!deck.Used[static_cast<std::size_t>(v - 1)]) k = v;
    }
    if (k == 0) return 0;
    deck.Used[static_cast<std::size_t>(k - 1)] = true;
    ++deck.UsedCount;
    // The second half tells of the action moving to the centre, the first of a fighter coming
    // back to it off the ropes.
    if (!BackToRingCenter) k = static_cast<int>(RoundHalfEvenWhole(deck.Count / 2.0 + k));
    return k;
}

void CPvtCommentary3::RingPosition(int iWhoIsMoving, int iRingPosition, bool BackToRingCenter) {
    VariantDeck* deck = nullptr;
    switch (iRingPosition) {
        case 1:
        case 9:
            deck = &corners_;
            break;
        case 2:
        case 4:
        case 6:
        case 8:
            deck = &sides_;
            break;
        case 3:
        case 7:
            deck = &neutralCorners_;
            break;
        case 5: {
            const int k = CentreVariant(BackToRingCenter);
            if (k != 0) WriteFor(4000 + k, iWhoIsMoving, kColourNeutral);
            return;
        }
        default:
            return;
    }
    const int k = deck->Draw(context_.Random(), context_.Texts);
    if (k == 0) return;
    // About one line in two goes on with what being on the ropes means for the fighter there.
    // Not when it comes back to what the move already said.
    int tail = ropesTails_.DrawOneIn(context_.Random(), context_.Texts, 2);
    if (tail != 0 && (owner_.ThemesOf(deck->TemplateId(k)) &
                      owner_.ThemesOf(ropesTails_.BaseId() + tail)) != 0) {
        tail = 0;
    }
    const std::array<LinePart, 2> line{
        LinePart{deck->TemplateId(k), iWhoIsMoving, false, 1, false, false, iRingPosition},
        LinePart{tail == 0 ? 0 : ropesTails_.BaseId() + tail, iWhoIsMoving}};
    owner_.WriteLineOf(kColourFighterBase + iWhoIsMoving, line);
}

std::string CPvtCommentary3::PressRelease(int iWhichFighter) {
    return owner_.GetCommentaryText(10001, iWhichFighter);
}

std::string CPvtCommentary3::NewsStory(int iWhichFighter) {
    return owner_.GetCommentaryText(10011, iWhichFighter);
}

}  // namespace korvell
