#include <cstdint>
#include <cstdlib>

#include "commentary/commentary.h"
#include "commentary/pvt_commentary.h"
#include "engine/bout_context.h"
#include "engine/display.h"
#include "outside/text_services.h"

namespace korvell {
namespace {

constexpr const char* kLineBreak = "\r\n";

// The round openings, the middle-round closes and the stoppage warnings are never reset, so each
// of their wordings is heard at most once in a bout. A fraction no used count can exceed keeps
// the cycle going, and marking every variant served as spent makes the group run dry rather than
// start over: an exhausted group simply has nothing more to say.
constexpr double kNeverReset = 1.0;

Acceptance Allow(bool ok) {
    return ok ? Acceptance::Accept : Acceptance::Reject;
}

Acceptance AllowOnce(bool ok) {
    return ok ? Acceptance::AcceptSpent : Acceptance::Reject;
}

int FighterColour(int who) {
    return kColourFighterBase + who;
}

int Other(int who) {
    return who == 1 ? 2 : 1;
}

int RatingGap(const FighterPair& Fighters) {
    return std::abs(Fighters[1].Fighter.OverallRating() - Fighters[2].Fighter.OverallRating());
}

// The group of a new cut by its kind; 0 for a kind that does not exist. The pairs 3 and 4,
// 5 and 6, 7 and 8 are the right and left side of one kind and share their wording.
Long CutOpenedGroup(int type) {
    switch (type) {
        case 1:
            return 1160;
        case 2:
            return 1130;
        case 3:
        case 4:
            return 1230;
        case 5:
        case 6:
            return 1190;
        case 7:
        case 8:
            return 1310;
        default:
            return 0;
    }
}

Long CutReopenedGroup(int type) {
    static constexpr Long kGroups[] = {0, 1370, 1350, 1420, 1420, 1400, 1400, 1460, 1460};
    return type >= 1 && type <= 8 ? kGroups[type] : 0;
}

Long CutWorsenedGroup(int type) {
    static constexpr Long kGroups[] = {0, 1500, 1480, 1540, 1540, 1520, 1520, 1580, 1580};
    return type >= 1 && type <= 8 ? kGroups[type] : 0;
}

// The block of the other foul warnings: most of them speak of the first kind, the rest spread
// evenly over the other eight.
int OtherFoulBlock(int roll) {
    static constexpr int kUpTo[] = {30, 35, 40, 50, 60, 70, 80, 90};
    int block = 0;
    while (block < 8 && roll > kUpTo[block]) ++block;
    return block;
}

Long ConditioningGroup(int level) {
    if (level >= 0 && level <= 8) return 2500 + 10 * level;
    if (level >= 10 && level <= 12) return 2590 + 10 * (level - 10);
    return 0;
}

Long TrainingGroup(int focus) {
    static constexpr Long kGroups[] = {0, 2800, 3100, 3000, 2900, 3200};
    return focus >= 1 && focus <= 5 ? kGroups[focus] : 0;
}

// The bands of an eye's swelling the commentary tells: 0 none, 1 puffy, 2 swelling badly,
// 3 closing, 4 nearly shut. The bands follow the levels at which a swelling costs the fighter
// more of his defense, punching and control.
int SwellingBand(const std::array<std::uint8_t, 2>& eye) {
    if (eye[0] == 0) return 0;
    const int s = eye[1];
    if (s > 80) return 4;
    if (s > 60) return 3;
    if (s > 40) return 2;
    return 1;
}

// The group that recalls a cut by where it is: nose, lip, over an eye, under an eye, and a cut
// over an eye grown into a gash. Each holds three blocks: closed, still bleeding at the bell,
// and the cut as the bout is stopped on it.
Long CutRecallGroup(int location, int size) {
    switch (location) {
        case 1:
            return 6400;
        case 2:
            return 6410;
        case 3:
        case 4:
            return std::abs(size) >= 3 ? 6440 : 6420;
        case 5:
        case 6:
            return 6430;
        default:
            return 6440;
    }
}

// The block of the injury recall group (6500) by injury bit; the last block serves any other.
int InjuryRecallBlock(Long injury) {
    int block = 0;
    for (Long bit = 1; bit <= 64; bit <<= 1, ++block) {
        if (injury == bit) return block;
    }
    return 7;
}

}  // namespace

CPvtCommentary2::CPvtCommentary2(BoutContext& context, CCommentary& owner)
    : context_(context),
      owner_(owner),
      roundOpenings_(1600, kNeverReset, true),
      middleRoundCloses_(1700, kNeverReset, true),
      busyCloses_(6000),
      knockdownCloses_(5900),
      quietCloses_(5950),
      killerInstinct_(1900),
      carryOverMarked_(5200, 0.8),
      carryOverUnmarked_(5250, 0.8),
      carryOverBothMarked_(5300, 0.8),
      carryOverBothUnmarked_(5350, 0.8),
      pushes_(2000),
      misses_(1800),
      stoppageWarnings_(2300, kNeverReset, true) {
    for (const Long base : {1160, 1130, 1230, 1190, 1310}) cutsOpened_.try_emplace(base, base, 0.9);
}

std::string CPvtCommentary2::Say(Long id, int who, bool eyeIsLeft) {
    return owner_.GetCommentaryText(id, who, false, false, eyeIsLeft);
}

template <typename Rule>
LinePart CPvtCommentary2::DeckPart(VariantDeck& deck, int who, const Rule& rule, bool eyeIsLeft) {
    const int k = deck.Draw(context_.Random(), context_.Texts, rule);
    return {k == 0 ? 0 : deck.TemplateId(k), who, eyeIsLeft};
}

template <typename Rule>
bool CPvtCommentary2::WriteDeck(VariantDeck& deck, int who, int colour, const Rule& rule,
                                bool eyeIsLeft) {
    const LinePart part = DeckPart(deck, who, rule, eyeIsLeft);
    if (part.TextId == 0) return false;
    owner_.WriteLineOf(colour, part);
    return true;
}

bool CPvtCommentary2::WriteBlock(NoRepeatDraw& draw, int block, int who, int colour, bool eyeIsLeft,
                                 bool cutMan) {
    const int size = GroupCount(context_.Texts, draw.BaseId());
    const int k = draw.Draw(context_.Random(), context_.Texts, block * size);
    if (k == 0) return false;
    owner_.WriteLineOf(colour, LinePart{draw.BaseId() + k, who, eyeIsLeft, 1, cutMan});
    return true;
}

// --- Rounds -------------------------------------------------------------------------------------

Long CPvtCommentary2::RoundOneId(Long base, int evenMatch, int mismatch,
                                 const FighterPair& Fighters) {
    const int gap = RatingGap(Fighters);
    const int k = PlainDrawUntil(context_.Random(), context_.Texts, base, [&](int v) {
        if (v == evenMatch) return gap <= 2;
        if (v == mismatch) return gap >= 6;
        return true;
    });
    return k == 0 ? 0 : base + k;
}

std::array<LinePart, 3> CPvtCommentary2::LaterRoundOpening(const FighterPair& Fighters, int round,
                                                           int rounds) {
    const TextLookup& texts = context_.Texts;
    auto plain = [&](Long base, int who) {
        const int k = PlainDraw(context_.Random(), texts, base);
        return LinePart{k == 0 ? 0 : base + k, who};
    };
    const int roll = context_.Roll(10);
    if (roll <= 3 && round + 1 == rounds && rounds > 6) {
        // Going into the next-to-last round, a fighter well behind on the running score needs
        // something special.
        int trailing = 0;
        for (int who = 1; who <= 2; ++who) {
            if (Fighters[Other(who)].RunningScore - Fighters[who].RunningScore > 3) trailing = who;
        }
        if (trailing == 0) return {plain(1680, 1)};
        // Drawn in this order: the braces hand the parts over from left to right.
        return {plain(1650, 1), plain(1660, trailing), plain(1670, 1)};
    }
    if (round == rounds) return {plain(1690, 1)};
    return {DeckPart(roundOpenings_, 1, [&](int k) {
        switch (k) {
            case 18:
                return AllowOnce(context_.Roll(10) == 1);
            case 21:
                return AllowOnce(Fighters[1].CarryOverMark);
            case 23:
                return AllowOnce(Fighters[2].CarryOverMark);
            case 26:
                return AllowOnce(round == rounds / 2);
            default:
                return AllowOnce(true);
        }
    })};
}

void CPvtCommentary2::WriteRoundHeader(int round) {
    TextLog& log = context_.State.CommentaryLog;
    if (round != 1) log.append(kLineBreak).append(kLineBreak);
    log.append(80, '-').append(kLineBreak);
    log.append("ROUND ").append(std::to_string(round)).append(kLineBreak);
    log.append(80, '-').append(kLineBreak);
}

void CPvtCommentary2::NewRound(FighterPair& Fighters, const CBout& Options) {
    const int round = context_.State.CurrentRound;
    // Drawn before the header is written, filled after it (filling rolls nothing here).
    const std::array<LinePart, 3> opening =
        round == 1 ? std::array<LinePart, 3>{LinePart{RoundOneId(1640, 7, 8, Fighters), 1}}
                   : LaterRoundOpening(Fighters, round, Options.ScheduledRounds);
    WriteRoundHeader(round);
    BoutStory& story = owner_.Story();
    story.StartRound(round);
    owner_.WriteLineOf(kColourWhite, opening);
    story.RoundStartLines = story.Lines;
}

void CPvtCommentary2::EndOfRound(FighterPair& Fighters, const CBout& Options) {
    const int round = context_.State.CurrentRound;
    const int rounds = Options.ScheduledRounds;
    RoundClose(Fighters, round, rounds);
    AtTheBell(Fighters);
}

void CPvtCommentary2::AtTheBell(FighterPair& Fighters) {
    const int round = context_.State.CurrentRound;
    RoundVerdict(Fighters, round);
    if (round >= context_.Bout().ScheduledRounds) return;
    // Between rounds: the damage as it stands at the bell.
    for (int who = 1; who <= 2; ++who) {
        TellSwelling(who);
        TellCut(who, false);
        RecallInjury(who);
    }
}

CPvtCommentary2::RoundLook CPvtCommentary2::LookOfTheRound(const FighterPair& Fighters,
                                                           int round) const {
    // From ringside, by what the round showed: knockdowns first, then the punches that landed
    // (the round's points), never the judges' cards.
    const int downs1 = Fighters[2].KnockdownsSuffered[round];
    const int downs2 = Fighters[1].KnockdownsSuffered[round];
    const int points1 = Fighters[1].RoundPoints[round];
    const int points2 = Fighters[2].RoundPoints[round];
    const int margin = std::abs(points1 - points2);
    const int total = points1 + points2;
    RoundLook look{points1 >= points2 ? 1 : 2, kClearRound};
    if (downs1 != downs2) {
        look = {downs1 > downs2 ? 1 : 2, kKnockdownRound};
    } else if (margin <= std::max(2, total / 10)) {
        look = {1, kCloseRound};
    } else if (margin < std::max(6, total / 4) ||
               owner_.Story().HurtThisRound[static_cast<std::size_t>(look.Who)] > 0) {
        // A round in which the other man hurt him was no one-way traffic.
        look.Block = kEdgedRound;
    }
    return look;
}

void CPvtCommentary2::RoundVerdict(const FighterPair& Fighters, int round) {
    const RoundLook look = LookOfTheRound(Fighters, round);
    WriteBlock(verdicts_, look.Block, look.Who, kColourWhite);
}

void CPvtCommentary2::RoundClose(FighterPair& Fighters, int round, int rounds) {
    if (round < rounds) {
        if (Fighters[1].KnockdownsScored > 1 || Fighters[2].KnockdownsScored > 1) {
            WriteDeck(knockdownCloses_, 1, kColourWhite);
            return;
        }
        const bool busy1 = Fighters[1].RoundPoints[round] > 9;
        const bool busy2 = Fighters[2].RoundPoints[round] > 9;
        if (busy1 && busy2) {
            WriteDeck(busyCloses_, 1, kColourWhite);
            return;
        }
        // A round with a hurt or a knockdown in it was not a quiet one, whatever the points.
        if (!busy1 && !busy2 && !owner_.Story().AnyHurtThisRound() && context_.Roll(100) > 30) {
            WriteDeck(quietCloses_, 1, kColourWhite);
            return;
        }
    }
    LinePart close;
    if (round == 1) {
        close.TextId = RoundOneId(1740, 1, 2, Fighters);
    } else if (round == rounds) {
        const int k = PlainDraw(context_.Random(), context_.Texts, 1760);
        if (k != 0) close.TextId = 1760 + k;
    } else {
        // One close leaves the round to the judges: only for a round too close to call.
        const bool closeRound = LookOfTheRound(Fighters, round).Block == kCloseRound;
        close = DeckPart(middleRoundCloses_, 1, [&](int k) {
            if (k == 18) return AllowOnce(closeRound);
            if (k == 29) return AllowOnce(round == rounds / 2);
            if (k == 30) return AllowOnce(round == rounds - 1);
            return AllowOnce(true);
        });
    }
    owner_.WriteLineOf(kColourWhite, close);
}

// --- Exchanges and killer instinct --------------------------------------------------------------

LinePart CPvtCommentary2::ExchangePart(int iWhoHit, int iTypeOfExchange) {
    ExchangeDeck& deck = exchanges_;
    const int round = context_.State.CurrentRound;
    if (deck.Count == 0) {
        deck.Count = GroupCount(context_.Texts, 2050);
        if (deck.Count == 0) return {};
        deck.Used.assign(static_cast<std::size_t>(deck.Count), false);
        deck.ResetRound = round;
    } else if (round % 2 == 1 && round != deck.ResetRound) {
        deck.Used.assign(static_cast<std::size_t>(deck.Count), false);
        deck.ResetRound = round;
    }
    // The first two thirds tell of one fighter doing better (from his side, then from the
    // other's), the last third of an even trade.
    const int twoThirds = 2 * RoundToLong(deck.Count / 3.0);
    const bool even = iTypeOfExchange >= 51 && iTypeOfExchange <= 80;
    auto fits = [&](int k) {
        return !deck.Used[static_cast<std::size_t>(k - 1)] &&
               (even ? k > twoThirds : k <= twoThirds);
    };
    bool any = false;
    for (int k = 1; k <= deck.Count && !any; ++k) any = fits(k);
    if (!any) return {};  // every fitting wording was heard since the last reset
    for (int refused = 0; refused < kMaxRefusedDraws; ++refused) {
        const int k = context_.Roll(deck.Count);
        if (!fits(k)) continue;
        deck.Used[static_cast<std::size_t>(k - 1)] = true;
        int who = Other(iWhoHit);
        if (iTypeOfExchange <= 50) who = iWhoHit;
        if (even) who = context_.Roll(2);
        return {2050 + k, who};
    }
    return {};
}

void CPvtCommentary2::EvenExchange(int iWhoHit, int iTypeOfExchange, FighterPair& Fighters) {
    owner_.WriteLineOf(kColourWhite, ExchangePart(iWhoHit, iTypeOfExchange));
    KillerInstinct(iWhoHit, Fighters);
}

bool CPvtCommentary2::KillerInstinct(int iWhoHit, FighterPair& Fighters) {
    const BoutState& state = context_.State;
    if (iWhoHit != state.KillerInstinctOwner || state.KillerInstinctActive == 0) return false;
    const int round = state.CurrentRound;
    const Single S = state.SecondsLeft;
    const int KI = Fighters[iWhoHit].KillerInstinct;
    return WriteDeck(killerInstinct_, iWhoHit, FighterColour(iWhoHit), [&](int k) {
        switch (k) {
            case 1:
                return Allow(KI >= 7);
            case 2:
                return Allow(round >= 4);
            case 3:
                return Allow(S <= 45);
            case 4:
                return Allow(KI < 7);
            case 10:
                return Allow(S >= 90 && round >= 4);
            case 11:
                return Allow(!(round < 4 || (KI < 8 && S > 20)));
            case 13:
                return Allow(S <= 30);
            case 36:
                return Allow(S >= 30 && KI >= 7);
            case 37:
                return Allow(S >= 30 && KI >= 5);
            case 38:
                return Allow(S >= 30 && KI < 5);
            default:
                if (k >= 21 && k <= 28) return Allow(S <= 30);
                if (k >= 29 && k <= 35) return Allow(S >= 30);
                return Acceptance::Accept;
        }
    });
}

// --- Carry-over remarks -------------------------------------------------------------------------

void CPvtCommentary2::CarryOverEffects(FighterPair& Fighters) {
    const BoutState& state = context_.State;
    const int round = state.CurrentRound;
    if (state.BoutResult != 0 || round <= 1) return;
    // Nothing to carry over without a knockdown in the round before: then no rolls either, as
    // this is asked after every exchange.
    if (Fighters[1].KnockdownsSuffered[round - 1] == 0 &&
        Fighters[2].KnockdownsSuffered[round - 1] == 0) {
        return;
    }
    // Only well into the round, and not in its last seconds.
    const int a = context_.Roll(60);
    const int b = context_.Roll(40);
    if (state.SecondsLeft > a + b) return;
    const int c = context_.Roll(10);
    const int d = context_.Roll(10);
    if (state.SecondsLeft < c + d) return;

    if (carryOverRound_ != round) {
        carryOverKeys_ = CKeyedTable();
        carryOverRound_ = round;
    }
    // Each sum is 1 (fighter 1), 2 (fighter 2) or 3 (both).
    int marked = 0;
    int unmarked = 0;
    for (int who = 1; who <= 2; ++who) {
        if (Fighters[who].KnockdownsSuffered[round - 1] == 0) continue;
        (Fighters[who].CarryOverMark ? marked : unmarked) += who;
    }
    auto remarked = [this](int key) {
        if (carryOverKeys_.Item(key, 0) == "True") return true;
        carryOverKeys_.SetItem(key, 0, "True");
        return false;
    };
    // Both remarks of one call are written: the marked fighter's first.
    if (marked != 0) {
        if (remarked(marked == 3 ? 3 : marked)) return;
        if (marked == 3) {
            WriteDeck(carryOverBothMarked_, 1, kColourYellow);
        } else {
            const int his = Fighters[marked].RoundPoints[round - 1];
            const int others = Fighters[Other(marked)].RoundPoints[round - 1];
            WriteDeck(carryOverMarked_, marked, kColourYellow,
                      [&](int k) { return Allow((k != 5 && k != 6) || others >= his); });
        }
    }
    // A fighter hurt again in this round has not shaken anything off.
    const BoutStory& story = owner_.Story();
    const bool hurtAgain = (unmarked & 1 && story.HurtThisRound[1] > 0) ||
                           (unmarked & 2 && story.HurtThisRound[2] > 0);
    if (unmarked != 0 && !hurtAgain) {
        if (remarked(unmarked == 3 ? 6 : unmarked + 3)) return;
        if (unmarked == 3) {
            WriteDeck(carryOverBothUnmarked_, 1, kColourYellow);
        } else {
            const int his = Fighters[unmarked].RoundPoints[round];
            const int others = Fighters[Other(unmarked)].RoundPoints[round];
            WriteDeck(carryOverUnmarked_, unmarked, kColourYellow,
                      [&](int k) { return Allow(k != 8 || his >= others); });
        }
    }
}

// --- Single events ------------------------------------------------------------------------------

void CPvtCommentary2::PushedDown(int iWhoHit) {
    // The punch that was ruled a push is the pusher's: the line is told from his side.
    WriteDeck(pushes_, iWhoHit, FighterColour(iWhoHit));
}

void CPvtCommentary2::PunchMissed(int iWhoMissed, int iPunchType, FighterPair& Fighters) {
    BoutStory& story = owner_.Story();
    if (missPieces_.Turn(context_, story, false)) {
        std::array<LinePart, 3> composed =
            missPieces_.Compose(context_, story, iWhoMissed, iPunchType, false);
        if (composed[0].TextId != 0) {
            // The punch thrown and how it missed, now and then with a second sentence.
            composed[2] = owner_.MissTail(iWhoMissed, owner_.ThemesOf(composed[0].TextId) |
                                                          owner_.ThemesOf(composed[1].TextId));
            owner_.WriteLineOf(FighterColour(iWhoMissed), composed);
            story.ComposedPunchAt = story.Lines;
            return;
        }
    }
    const int round = context_.State.CurrentRound;
    const int handedness = Fighters[iWhoMissed].Fighter.Handedness;
    const int k = misses_.Draw(context_.Random(), context_.Texts, [&](int k) {
        switch (k) {
            case 18:
                return Allow(round >= 4 && round <= 7);
            case 32:
                return Allow(round >= 2 && round <= 7);
            case 37:
                return Allow(handedness == 0);
            case 38:
                return Allow(handedness != 0);
            default:
                return Acceptance::Accept;
        }
    });
    if (k == 0) return;
    // A miss comes with every few exchanges: its line is filled straight into the log.
    const std::array<LinePart, 2> line{
        LinePart{misses_.TemplateId(k), iWhoMissed},
        owner_.MissTail(iWhoMissed, owner_.ThemesOf(misses_.TemplateId(k)))};
    owner_.WriteLineOf(FighterColour(iWhoMissed), line);
}

void CPvtCommentary2::Cut(int iWhoIsCut, int iCutState, int iCutType, bool) {
    // The line is told from the side of the fighter who opened the cut.
    const int who = Other(iWhoIsCut);
    // The even kind of each pair is the left side; that holds for a cut reopening or getting
    // worse as much as for a new one.
    const bool eyeIsLeft = iCutType == 4 || iCutType == 6 || iCutType == 8;
    LinePart line;
    if (iCutState == 1) {
        const Long group = CutOpenedGroup(iCutType);
        if (group == 0) {
            context_.Screen().MessageBox("Stop in CutOpened");
            return;
        }
        line = DeckPart(cutsOpened_.at(group), who, {}, eyeIsLeft);
    } else if (iCutState == 2 || iCutState == 3) {
        const Long group = iCutState == 2 ? CutReopenedGroup(iCutType) : CutWorsenedGroup(iCutType);
        if (group == 0) {
            context_.Screen().MessageBox("Stop in Cut");
            return;
        }
        int& last = iCutState == 2 ? lastCutReopened_ : lastCutWorsened_;
        last = DrawAvoiding(context_.Random(), GroupCount(context_.Texts, group), last);
        if (last != 0) line = {group + last, who, eyeIsLeft};
    } else {
        context_.Screen().MessageBox("Stop in Cut");
        return;
    }
    owner_.WriteLineOf(FighterColour(who), line);
    owner_.Story().CutTold[static_cast<std::size_t>(iWhoIsCut == 2 ? 2 : 1)] = 1;
}

// --- Damage between rounds and at a stoppage ----------------------------------------------------

bool CPvtCommentary2::TellSwelling(int who) {
    const CCombatant& f = context_.Fighter(who);
    auto& told = owner_.Story().SwellingTold.at(static_cast<std::size_t>(who));
    bool any = false;
    for (int side = 0; side < 2; ++side) {
        const int band = SwellingBand(side == 0 ? f.RightEyeSwelling : f.LeftEyeSwelling);
        int& last = told[static_cast<std::size_t>(side)];
        if (band <= last) continue;
        // A swelling first told when it has already grown past the first band is told as one
        // that came up fast (the fifth block), then as it stands.
        if (last == 0 && band > 1) {
            any = WriteBlock(swelling_, 4, who, kColourYellow, side == 1) || any;
        }
        last = band;
        any = WriteBlock(swelling_, band - 1, who, kColourYellow, side == 1) || any;
    }
    return any;
}

// The fighter's worst cut: an open one before a closed one, then the biggest; 0 for none.
int CPvtCommentary2::WorstCut(int who) const {
    const CCombatant& f = context_.Fighter(who);
    int worst = 0;
    int worstKey = 0;
    for (int location = 1; location <= 8; ++location) {
        const int size = f.Cut.at(static_cast<std::size_t>(location));
        if (size == 0) continue;
        const int key = (size > 0 ? 1000 : 0) + std::abs(size);
        if (key > worstKey) {
            worst = location;
            worstKey = key;
        }
    }
    return worst;
}

void CPvtCommentary2::TellCut(int who, bool stoppage) {
    const int location = WorstCut(who);
    if (location == 0) return;
    const int size = context_.Fighter(who).Cut.at(static_cast<std::size_t>(location));
    int& told = owner_.Story().CutTold.at(static_cast<std::size_t>(who));
    int block = 0;
    if (stoppage) {
        block = 2;
    } else if (size > 0 && told == 1) {
        block = 1;  // the corner could not close it
        told = 2;
    } else if (size < 0 && told > 0) {
        block = 0;  // the corner closed it
        told = -1;
    } else {
        return;
    }
    NoRepeatDraw& draw =
        cutRecalls_.try_emplace(CutRecallGroup(location, size), CutRecallGroup(location, size))
            .first->second;
    WriteBlock(draw, block, who, kColourYellow, location % 2 == 0, true);
}

void CPvtCommentary2::RecallInjury(int who) {
    BoutStory& story = owner_.Story();
    const auto i = static_cast<std::size_t>(who);
    const int due =
        context_.Fighter(who).Injuries & story.InjuriesTold[i] & ~story.InjuriesRecalled[i];
    if (due == 0) return;
    const int bit = due & -due;
    story.InjuriesRecalled[i] |= bit;
    WriteBlock(injuryRecalls_, InjuryRecallBlock(bit), who, kColourYellow);
}

void CPvtCommentary2::NameInjuryAtStoppage(int who, Long injury) {
    WriteBlock(injuryRecalls_, InjuryRecallBlock(std::abs(injury)), who, kColourYellow);
}

void CPvtCommentary2::FoulWarning(int iWhoFouled, Long iTypeOfFoul) {
    // Both groups hold nine blocks; the count at the base is the size of one block.
    Long id = 0;
    if (iTypeOfFoul >= 2 && iTypeOfFoul <= 10) {
        const int N = GroupCount(context_.Texts, 2100);
        lastFoulWarning_ = DrawAvoiding(context_.Random(), N, lastFoulWarning_);
        if (lastFoulWarning_ != 0) id = 2100 + (iTypeOfFoul - 2) * N + lastFoulWarning_;
    } else {
        const int N2 = GroupCount(context_.Texts, 2200);
        lastOtherFoulWarning_ = DrawAvoiding(context_.Random(), N2, lastOtherFoulWarning_);
        if (lastOtherFoulWarning_ != 0) {
            const int block = OtherFoulBlock(context_.Roll(100));
            id = 2200 + block * N2 + lastOtherFoulWarning_;
        }
    }
    if (id != 0) owner_.WriteLineOf(FighterColour(iWhoFouled), LinePart{id, iWhoFouled});
}

void CPvtCommentary2::RefereeError(Long RefError, Long Number, int iWhoFouled) {
    const Long base = RefError >= 1 && RefError <= 6 ? 2700 + 10 * (RefError - 1) : 0;
    owner_.WriteLineOf(FighterColour(iWhoFouled), LinePart{base + Number, iWhoFouled});
}

void CPvtCommentary2::TKOPossible(int iPossibleTKO) {
    WriteDeck(stoppageWarnings_, iPossibleTKO, FighterColour(iPossibleTKO),
              [](int) { return AllowOnce(true); });
}

// --- Texts for screens --------------------------------------------------------------------------

std::string CPvtCommentary2::PrefightConditioning(int iWhichFighter, const CCombatant& Fighter) {
    const int level = Fighter.ConditionLevel;
    if (level == -2) return {};  // no condition to speak of
    const Long group = ConditioningGroup(level);
    if (group == 0) {
        context_.Screen().MessageBox("Stop in PrefightConditioning");
        return {};
    }
    int& last = lastByGroup_[group];
    last = DrawAvoiding(context_.Random(), GroupCount(context_.Texts, group), last);
    return last == 0 ? std::string() : Say(group + last, iWhichFighter);
}

Long CPvtCommentary2::TrainingTextId(Long base, int T, int k, Integer outcome, bool& Success) {
    Success = outcome == 1;
    switch (outcome) {
        case 2:
        case 3:
            return base + T + k;
        case 4:
            return base + 2 * T + k;
        default:
            return base + k;
    }
}

std::string CPvtCommentary2::Training(int iWhichFighter, CCombatant& Fighter, bool& Success) {
    Success = false;
    const Long base = TrainingGroup(Fighter.TrainingFocus);
    if (base == 0) return {};  // nothing was trained
    // The group holds three thirds: success, middling, poor.
    const int T = GroupCount(context_.Texts, base) / 3;
    int& last = lastByGroup_[base];
    last = DrawAvoiding(context_.Random(), T, last);
    const Integer outcome = Fighter.ApplyTraining(context_.Random());
    const Long id = TrainingTextId(base, T, last, outcome, Success);
    return last == 0 ? std::string() : Say(id, iWhichFighter);
}

}  // namespace korvell
