#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "commentary/commentary.h"
#include "commentary/pvt_commentary.h"
#include "engine/bout_context.h"
#include "engine/bout_driver.h"
#include "engine/display.h"
#include "engine/numbers.h"
#include "engine/stamina.h"

namespace korvell {
namespace {

bool OneOf(int k, std::initializer_list<int> variants) {
    return std::find(variants.begin(), variants.end(), k) != variants.end();
}

// A set of variant numbers (0 to 255) that the filler's rule asks about for every draw, kept as
// bits so that asking costs no search.
class VariantSet {
  public:
    constexpr VariantSet(std::initializer_list<int> variants) {
        for (const int k : variants) {
            if (k < 0 || k >= 256) throw std::out_of_range("variant number outside 0..255");
            bits_[static_cast<std::size_t>(k / 64)] |= std::uint64_t{1} << (k % 64);
        }
    }
    constexpr bool Has(int k) const {
        return k >= 0 && k < 256 && ((bits_[static_cast<std::size_t>(k / 64)] >> (k % 64)) & 1u);
    }

  private:
    std::array<std::uint64_t, 4> bits_{};
};

bool OneOf(int k, const VariantSet& variants) {
    return variants.Has(k);
}

// Whether a fighter carries any mark of the fight: a cut (open or closed), a swelling, a
// knockdown, counted seconds, a heavily lost round or an injury.
bool ShowsDamage(const CCombatant& f) {
    long sum = 0;
    for (int location = 1; location <= 8; ++location) sum += f.Cut.at(location);
    for (std::size_t i = 0; i < 2; ++i)
        sum += f.DamageMarkA[i] + f.DamageMarkB[i] + f.DamageMarkC[i];
    return sum != 0;
}

// The filler variants that are about one of the two fighters, picked at random.
constexpr VariantSet kFillerWithSubject = {3,  5,  7,  17, 22, 23, 25, 30, 32, 35,
                                           37, 39, 41, 44, 47, 49, 52, 54, 57, 64,
                                           65, 67, 68, 72, 74, 76, 78, 80, 86, 88};
// Filler variants that are never said (they are kept in the table only to hold the numbering).
constexpr VariantSet kFillerNever = {4,  6,  8,  18, 24, 26, 31, 33, 36, 38, 40, 42, 45,
                                     48, 50, 53, 55, 58, 73, 75, 77, 79, 81, 87, 89};
constexpr VariantSet kFillerOnce = {7,  17, 19, 22, 23, 25, 29, 30, 34, 35,
                                    39, 41, 47, 49, 54, 72, 74, 86, 90, 91};
// Lines that call the action quiet, cautious or slow: never in a round that has had a hurting
// punch or a knockdown.
constexpr VariantSet kFillerQuiet = {
    1,   2,   4,   6,   8,   9,   10,  13,  14,  15,  18,  21,  24,  26,  27,  31,  33,
    36,  38,  40,  42,  45,  48,  50,  51,  53,  55,  56,  58,  59,  60,  61,  66,  70,
    73,  75,  77,  79,  81,  87,  89,  90,  91,  92,  93,  106, 119, 128, 129, 136, 137,
    142, 147, 151, 154, 160, 166, 167, 172, 176, 180, 181, 184, 185, 187, 188, 192, 199};
// Lines that say the bout is still young or still taking shape: not once someone has been hurt.
constexpr VariantSet kFillerEarly = {11, 12, 13, 14, 63, 70, 92};
// Lines that call the whole bout slow or careful: only while the bout has had no knockdown and
// at most one hurting moment.
constexpr VariantSet kFillerSlowBout = {9, 10, 15};
// Lines that show the subject at ease, composed or fresh: not about a fighter hurt in this round,
// called tired in it, or nearly out of breath.
constexpr VariantSet kFillerAtEase = {3,  5,  7,  17, 22, 23, 25, 32, 35, 39, 41, 44,
                                      47, 49, 54, 57, 64, 65, 67, 68, 74, 78, 80, 86};
// Lines that speak of both fighters as fresh or sound.
constexpr VariantSet kFillerBothFresh = {69, 84};
// Crowd, arena, press and ringside colour: at most about one line in 33, never two running, and
// each at most once a bout.
constexpr VariantSet kFillerColour = {
    19,  29,  34,  56,  94,  95,  96,  98,  99,  100, 102, 103, 104, 105, 107, 109, 110, 111,
    114, 115, 116, 117, 118, 121, 122, 124, 125, 126, 130, 131, 133, 134, 135, 137, 139, 141,
    143, 144, 146, 148, 149, 150, 152, 153, 156, 157, 159, 165, 168, 169, 171, 173, 174, 175,
    178, 179, 180, 182, 183, 186, 189, 190, 191, 193, 194, 195, 196, 198, 162};

// Lines a listener remembers from one bout to the next (a character at ringside, a stray voice
// from the crowd, an odd moment of the bout's rhythm): kept on one draw in ten and said at most
// once a bout, so that a session does not hear them bout after bout.
constexpr VariantSet kFillerDistinctive = {30,  49,  84,  97,  104, 108, 125,
                                           136, 140, 149, 158, 161, 162, 184};

// The sets above as one word of kind bits per variant, so that the filler's rule, asked for every
// variant a line draws, reads one entry instead of testing set after set.
enum FillerKind : std::uint16_t {
    kNever = 1,
    kWithSubject = 2,
    kOnce = 4,
    kQuiet = 8,
    kEarly = 16,
    kSlowBout = 32,
    kAtEase = 64,
    kBothFresh = 128,
    kColour = 256,
    kDistinctive = 512,
};
constexpr std::array<std::uint16_t, 256> kFillerKinds = [] {
    std::array<std::uint16_t, 256> kinds{};
    const std::pair<const VariantSet*, FillerKind> sets[] = {
        {&kFillerNever, kNever},   {&kFillerWithSubject, kWithSubject},
        {&kFillerOnce, kOnce},     {&kFillerQuiet, kQuiet},
        {&kFillerEarly, kEarly},   {&kFillerSlowBout, kSlowBout},
        {&kFillerAtEase, kAtEase}, {&kFillerBothFresh, kBothFresh},
        {&kFillerColour, kColour}, {&kFillerDistinctive, kDistinctive}};
    for (int v = 0; v < 256; ++v) {
        for (const auto& [set, kind] : sets) {
            if (set->Has(v)) kinds[static_cast<std::size_t>(v)] |= kind;
        }
    }
    return kinds;
}();

std::uint16_t FillerKinds(int v) {
    return v >= 0 && v < 256 ? kFillerKinds[static_cast<std::size_t>(v)] : std::uint16_t{0};
}

// Whether a filler variant is true of the bout as told so far, asked for every variant one line
// draws: the kinds that are untrue now are taken from the story once a line, whether a fighter
// is at ease (which asks his stamina) only when a variant needs it.
class FillerTruths {
  public:
    FillerTruths(const BoutContext& context, const BoutStory& story)
        : context_(context), story_(story) {
        const bool hurt = story.AnyHurtThisRound();
        if (hurt) untrue_ |= kQuiet;
        // A bout in which someone has already been hurt is past feeling each other out.
        if (story.KnockdownsInBout > 0 || story.HurtsInBout > 0) untrue_ |= kEarly;
        if (story.KnockdownsInBout > 0 || story.HurtsInBout > 1) untrue_ |= kSlowBout;
        if (!story.ColourWelcome()) untrue_ |= kColour;
    }
    // What does not depend on the line's subject: never said, the tempo, the bout's age, the
    // crowd's turn.
    bool Untrue(std::uint16_t kinds) const { return (kinds & untrue_) != 0; }
    // What depends on the subject f (0: nobody): at ease, composed or fresh.
    bool TrueOf(std::uint16_t kinds, int f) {
        if ((kinds & kAtEase) != 0 && f != 0 && !AtEase(f)) return false;
        if ((kinds & kBothFresh) != 0 && !(AtEase(1) && AtEase(2))) return false;
        return true;
    }

  private:
    bool AtEase(int who) {
        const auto i = static_cast<std::size_t>(who);
        if (atEase_[i] < 0) {
            atEase_[i] = story_.HurtThisRound[i] == 0 && !story_.WornOutCalled[i] &&
                         StaminaAbove(context_, who, 10);
        }
        return atEase_[i] != 0;
    }

    const BoutContext& context_;
    const BoutStory& story_;
    std::uint16_t untrue_ = kNever;
    std::array<signed char, 3> atEase_{-1, -1, -1};  // -1: not yet asked
};

// The second sentences of landed punches that call the fighter hit untroubled.
bool ShrugsItOff(Long tailId) {
    return tailId == 7110 || OneOf(static_cast<int>(tailId - 7200), {3, 7, 12, 15, 19});
}

Acceptance Spent(bool condition) {
    return condition ? Acceptance::AcceptSpent : Acceptance::Reject;
}

Acceptance Plain(bool condition) {
    return condition ? Acceptance::Accept : Acceptance::Reject;
}

}  // namespace

// --- Composed punch lines ------------------------------------------------------------------------

namespace {

// The pieces that say more than the punch, and what they say (see action.txt).
constexpr std::pair<Long, PieceClaim> kPieceClaims[] = {
    {8125, PieceClaim::ThrowerTiring}, {8126, PieceClaim::ThrowerHurt},
    {8127, PieceClaim::TargetHurt},    {8168, PieceClaim::TargetAtEase},
    {8169, PieceClaim::TargetHurt},    {8170, PieceClaim::HeadPunch},
    {8171, PieceClaim::HeadPunch},     {8172, PieceClaim::HeadPunch},
    {8173, PieceClaim::HeadPunch},     {8174, PieceClaim::HeadPunch},
    {8217, PieceClaim::TargetHurt},    {8245, PieceClaim::ThrowerTiring},
    {8363, PieceClaim::OnePunch},      {8374, PieceClaim::OnePunch},
    {8377, PieceClaim::TargetTiring},  {8399, PieceClaim::OnePunch},
    {8402, PieceClaim::OnePunch},      {8405, PieceClaim::TargetAtEase},
    {8406, PieceClaim::TargetHurt},
};
// The same by id from kMissLeads on, so that the rule asked for every drawn piece reads one entry.
constexpr Long kPieceIds = 320;
constexpr std::array<PieceClaim, kPieceIds> kClaimById = [] {
    std::array<PieceClaim, kPieceIds> claims{};
    for (const auto& [id, claim] : kPieceClaims) {
        claims.at(static_cast<std::size_t>(id - kMissLeads)) = claim;
    }
    return claims;
}();

}  // namespace

PieceClaim ComposedPieceClaim(Long id) {
    const Long at = id - kMissLeads;
    return at >= 0 && at < kPieceIds ? kClaimById[static_cast<std::size_t>(at)] : PieceClaim::None;
}

bool PunchPieces::Fits(Long id, const BoutStory& story, int who, int iPunchType) {
    const auto a = static_cast<std::size_t>(who == 2 ? 2 : 1);
    const auto b = static_cast<std::size_t>(who == 2 ? 1 : 2);
    switch (ComposedPieceClaim(id)) {
        case PieceClaim::None:
            return true;
        case PieceClaim::ThrowerTiring:
            return story.WornOutCalled[a];
        case PieceClaim::ThrowerHurt:
            return story.HurtThisRound[a] > 0;
        case PieceClaim::TargetHurt:
            return story.HurtThisRound[b] > 0;
        case PieceClaim::TargetAtEase:
            return story.HurtThisRound[b] == 0 && !story.WornOutCalled[b];
        case PieceClaim::TargetTiring:
            return story.WornOutCalled[b];
        case PieceClaim::HeadPunch:
            return (iPunchType - 1) % 5 < 3;
        case PieceClaim::OnePunch:
            return (iPunchType - 1) % 5 != 3;
    }
    return false;
}

bool PunchPieces::TurnFromTable(BoutContext& context, const BoutStory& story, bool landed) {
    signed char& present = present_[landed ? 1 : 0];
    if (present < 0) {
        const auto has = [&](std::initializer_list<Long> groups) {
            return std::all_of(groups.begin(), groups.end(),
                               [&](Long g) { return GroupCount(context.Texts, g) > 0; });
        };
        present = landed ? has({kFullVerbs, kLightVerbs, kComposedTargets, kComposedTargets + 20,
                                kComposedTargets + 40, kComposedTargets + 60, kComposedTargets + 80,
                                kFullEffects, kLightEffects})
                         : has({kMissLeads, kMissOutcomes});
        if (present == 0) return false;
    }
    return story.Lines != story.ComposedPunchAt && context.Roll(2) != 1;
}

Long PunchPieces::Piece(NoRepeatDraw& draw, BoutContext& context, const BoutStory& story, int who,
                        int iPunchType) {
    // Few pieces are kept for a moment, so a piece that does not fit is soon followed by one
    // that does; a group with none that fits gives up rather than loop.
    for (int tries = 0; tries < 64; ++tries) {
        const int k = draw.Draw(context.Random(), context.Texts);
        if (k == 0) return 0;
        if (Fits(draw.BaseId() + k, story, who, iPunchType)) return draw.BaseId() + k;
    }
    return 0;
}

std::array<LinePart, 3> PunchPieces::Compose(BoutContext& context, const BoutStory& story, int who,
                                             int iPunchType, bool landed) {
    if (iPunchType < 1 || iPunchType > 10) return {};
    const bool full = iPunchType <= 5;
    std::array<LinePart, 3> line{};
    // Only the first piece names the punch (a combination's name is rolled for as it is filled).
    line[0] = {Piece(landed ? (full ? fullVerbs_ : lightVerbs_) : missLeads_, context, story, who,
                     iPunchType),
               who, false, iPunchType};
    if (landed) {
        line[1] = {Piece(targets_[static_cast<std::size_t>((iPunchType - 1) % 5)], context, story,
                         who, iPunchType),
                   who};
        line[2] = {Piece(full ? fullEffects_ : lightEffects_, context, story, who, iPunchType),
                   who};
    } else {
        line[1] = {Piece(missOutcomes_, context, story, who, iPunchType), who};
    }
    if (line[0].TextId == 0 || line[1].TextId == 0 || (landed && line[2].TextId == 0)) return {};
    return line;
}

CPvtCommentary1::CPvtCommentary1(BoutContext& context, CCommentary& owner)
    : context_(context),
      owner_(owner),
      punches_{VariantDeck(0),
               VariantDeck(730, 0.75, true),
               VariantDeck(790, 0.75, true),
               VariantDeck(850, 0.75, true),
               VariantDeck(910, 0.75, true),
               VariantDeck(970, 0.75),
               VariantDeck(700, 0.75, true),
               VariantDeck(760, 0.75),
               VariantDeck(820, 0.75, true),
               VariantDeck(880, 0.75, true),
               VariantDeck(940, 0.75, true)} {}

int CPvtCommentary1::Roll100() {
    return context_.Roll(100);
}

std::uint16_t CPvtCommentary1::ThemesOf(Long id) const {
    const StringTable* table = context_.Texts.Table();
    return table ? table->Themes(static_cast<std::int32_t>(id)) : 0;
}

LinePart CPvtCommentary1::Tail(NoRepeatDraw& tails, int who, int share, std::uint16_t said) {
    // Never the second sentence the last line had.
    const int k = tails.DrawOneIn(context_.Random(), context_.Texts, share);
    if (k == 0 || (said != 0 && (ThemesOf(tails.BaseId() + k) & said) != 0)) return {0, who};
    return {tails.BaseId() + k, who};
}

void CPvtCommentary1::WriteFor(Long id, int who, bool cutMan, bool trainer) {
    // The line is about fighter 1 when it names nobody.
    owner_.WriteLine(kColourFighterBase + (who == 0 ? 1 : who), id, who, cutMan, trainer);
}

void CPvtCommentary1::WriteWithTail(Long id, int who, NoRepeatDraw& tails, int share) {
    const std::array<LinePart, 2> line{LinePart{id, who}, Tail(tails, who, share, ThemesOf(id))};
    owner_.WriteLineOf(kColourFighterBase + (who == 0 ? 1 : who), line);
}

VariantDeck& CPvtCommentary1::PunchDeck(int iPunchType) {
    return punches_.at(static_cast<std::size_t>(iPunchType));
}

void CPvtCommentary1::Punch(int iWhoHit, int iPunchType, bool, FighterPair& Fighters) {
    if (iPunchType < 1 || iPunchType > 10) {
        context_.Screen().MessageBox("Stop in Commnentary.Punch");
    } else if (!ComposedPunch(iWhoHit, iPunchType)) {
        const CCombatant& hitter = Fighters[iWhoHit];
        const CCombatant& opponent = Fighters[OtherFighter(iWhoHit)];
        const int round = context_.State.CurrentRound;
        // Each kind's rule is its own callable, handed to the draw as it is.
        const auto say = [&](const auto& rule) {
            VariantDeck& deck = PunchDeck(iPunchType);
            const int k = deck.Draw(context_.Random(), context_.Texts, rule);
            if (k == 0) return;
            std::array<LinePart, 2> line{LinePart{deck.TemplateId(k), iWhoHit},
                                         Tail(iPunchType <= 5 ? fullPunchTails_ : lightPunchTails_,
                                              iWhoHit, 2, ThemesOf(deck.TemplateId(k)))};
            // A fighter hurt in this round does not shrug the next punch off.
            if (ShrugsItOff(line[1].TextId) &&
                owner_.Story().HurtThisRound[static_cast<std::size_t>(OtherFighter(iWhoHit))] > 0) {
                line[1] = {};
            }
            owner_.WriteLineOf(kColourFighterBase + iWhoHit, line);
        };
        switch (iPunchType) {
            case 6:
                say([&](int k) {
                    if (k == 1) return Plain(Roll100() <= 20);
                    if (k == 9) return Acceptance::AcceptSpent;
                    return Acceptance::Accept;
                });
                break;
            case 1:
                say([&](int k) {
                    if (k == 5) return Plain(hitter.Fighter.Style == 0);
                    if (k == 7) return Spent(!ShowsDamage(opponent));
                    if (k == 9) return Spent(ShowsDamage(opponent));
                    return Acceptance::Accept;
                });
                break;
            case 7:
                say([&](int k) { return k == 1 ? Plain(Roll100() <= 20) : Acceptance::Accept; });
                break;
            case 2:
                say([&](int k) {
                    if (k == 11) return Spent(hitter.Fighter.Heritage == 3);
                    if (k == 6 || k == 15) return Acceptance::AcceptSpent;
                    return Acceptance::Accept;
                });
                break;
            case 8:
                say([&](int k) {
                    if (k == 1) return Plain(Roll100() <= 20);
                    if (k == 5) return Acceptance::AcceptSpent;
                    return Acceptance::Accept;
                });
                break;
            case 3:
                say([](int k) { return k == 5 ? Acceptance::AcceptSpent : Acceptance::Accept; });
                break;
            case 9:
                say([&](int k) {
                    if (k >= 1 && k <= 4) return Plain(Roll100() <= 20);
                    if (k == 11) return Acceptance::AcceptSpent;
                    return Acceptance::Accept;
                });
                break;
            case 4:
                say([&](int k) {
                    if (k >= 1 && k <= 3) return Plain(Roll100() <= 15);
                    if (k == 5) return Acceptance::AcceptSpent;
                    return Acceptance::Accept;
                });
                break;
            case 10:
                say([&](int k) {
                    if (k >= 1 && k <= 3) return Plain(Roll100() <= 30);
                    if (k == 4) return Acceptance::AcceptSpent;
                    if (k == 11) return Plain(round >= 5);
                    return Acceptance::Accept;
                });
                break;
            case 5:
                say([&](int k) {
                    return k == 1 || k == 2 ? Plain(Roll100() <= 15) : Acceptance::Accept;
                });
                break;
        }
    }
    owner_.KillerInstinct(iWhoHit, Fighters);
}

void CPvtCommentary1::Clinching(int iWhoClinched, Single& fAdditionalTime, FighterPair& Fighters) {
    const CCombatant& clincher = Fighters[iWhoClinched];
    const CCombatant& opponent = Fighters[OtherFighter(iWhoClinched)];
    const BoutState& state = context_.State;
    const int round = state.CurrentRound;
    const Single halfRound = context_.Bout().RoundSeconds() / 2;
    const int k = clinch_.Draw(context_.Random(), context_.Texts, [&](int v) {
        if ((v >= 1 && v <= 4) || v == 11) return Plain(Roll100() <= 25);
        if (OneOf(v, {6, 15, 17}) || (v >= 53 && v <= 57)) return Acceptance::AcceptSpent;
        if (v == 16) return Plain(clincher.Clinches.at(round) >= 2);
        if (v == 18 || v == 51) return Spent(clincher.ClinchGauge >= 10);
        if (v == 19 || v == 20)
            return Plain(!(clincher.RunningScore > 15 && state.SecondsLeft > halfRound));
        if (v == 21) return Plain(round >= 4);
        if (v == 41) return Spent(opponent.RunningScore < clincher.RunningScore);
        if (v >= 44 && v <= 46)
            return Spent(clincher.ClinchGauge >= 6 && opponent.ClinchGauge >= 6);
        if (v >= 47 && v <= 50) return Spent(clincher.RunningScore < opponent.RunningScore);
        if (v == 52) return Spent(round >= 4);
        return Acceptance::Accept;
    });
    if (k != 0) WriteWithTail(clinch_.TemplateId(k), iWhoClinched, clinchTails_, 2);
    if (Roll100() <= 20) fAdditionalTime = 6.0f;
    // The longest clinch wordings end with the fighters locked up, so the referee steps in.
    if (k > 27) Break(iWhoClinched);
}

void CPvtCommentary1::Break(int iWhoClinched) {
    const int k = break_.Draw(context_.Random(), context_.Texts, [&](int v) {
        return v >= 1 && v <= 6 ? Plain(Roll100() <= 30) : Acceptance::Accept;
    });
    if (k != 0) WriteWithTail(break_.TemplateId(k), iWhoClinched, clinchTails_, 2);
}

void CPvtCommentary1::RingMovement(int iWhoMoved, int iStyle, bool BackToCenter) {
    if (BackToCenter) {
        const int k = backToCenter_.Draw(context_.Random(), context_.Texts);
        if (k != 0) WriteWithTail(backToCenter_.BaseId() + k, iWhoMoved, movementTails_, 2);
        return;
    }
    const auto say = [&](VariantDeck& deck, const auto& rule, NoRepeatDraw& tails) {
        const int k = deck.Draw(context_.Random(), context_.Texts, rule);
        if (k != 0) WriteWithTail(deck.TemplateId(k), iWhoMoved, tails, 2);
    };
    switch (iStyle) {
        case 0:
            say(
                boxer_,
                [&](int k) {
                    if (k == 17 || k == 19) return Acceptance::AcceptSpent;
                    if (k >= 26 && k <= 31) return Plain(Roll100() <= 30);
                    return Acceptance::Accept;
                },
                boxerTails_);
            break;
        case 1:
            say(
                slugger_,
                [&](int k) {
                    if (k >= 1 && k <= 4) return Plain(Roll100() <= 20);
                    if (OneOf(k, {8, 10, 14, 18})) return Acceptance::AcceptSpent;
                    return Acceptance::Accept;
                },
                sluggerTails_);
            break;
        case 2:
            say(
                eitherStyle_,
                [&](int k) {
                    // The first three say the same thing three ways: one of them per deck cycle.
                    if (k >= 1 && k <= 3) {
                        for (int v = 1; v <= 3; ++v) eitherStyle_.MarkUsed(v);
                        return Acceptance::Accept;
                    }
                    if (k == 28) return Acceptance::AcceptSpent;
                    return Acceptance::Accept;
                },
                movementTails_);
            break;
        default:
            return;
    }
}

void CPvtCommentary1::Motivation(int iWhichFighter, bool bNegativeCommentary, FighterPair&,
                                 bool CutMan, bool Trainer) {
    if (context_.State.CurrentRound <= 1) return;
    // The corner's word is told as the fighter comes out, before the round's first action, and
    // once per fighter; the engine may find its effect later in the round, but the commentary
    // does not go back to the stool.
    BoutStory& story = owner_.Story();
    const auto who = static_cast<std::size_t>(iWhichFighter == 2 ? 2 : 1);
    if (!story.BeforeFirstAction() || story.CornerSpoke[who]) return;
    // The group holds the positive talks first and as many negative ones after them; a talk is
    // not heard twice in a bout until its half has been used up.
    VariantDeck& deck = bNegativeCommentary ? negativeTalks_ : positiveTalks_;
    const int k = deck.Draw(context_.Random(), context_.Texts);
    if (k == 0) return;
    const int offset = bNegativeCommentary ? owner_.GroupCount(deck.BaseId()) : 0;
    WriteFor(deck.BaseId() + offset + k, iWhichFighter, CutMan, Trainer);
    story.CornerSpoke[who] = true;
    ++story.CornerLines;
}

bool CPvtCommentary1::ComposedFiller() {
    BoutStory& story = owner_.Story();
    if (fillerOpenings_.CountIn(context_.Texts) == 0 || context_.Roll(2) == 1) return false;
    // Never two composed lines running, the shape would show: straight after one, the turn of
    // the next passes in silence.
    if (story.Lines == composedAt_) return true;
    int who = context_.Roll(2);
    if (story.HurtThisRound[static_cast<std::size_t>(who)] > 0) who = OtherFighter(who);
    const int move = fillerMoves_.Draw(context_.Random(), context_.Texts);
    const int purpose = fillerPurposes_.Draw(context_.Random(), context_.Texts);
    if (move == 0 || purpose == 0) return false;
    const int opening = fillerOpenings_.DrawOneIn(context_.Random(), context_.Texts, 3);
    const std::array<LinePart, 3> line{
        LinePart{opening == 0 ? 0 : fillerOpenings_.BaseId() + opening, who},
        LinePart{fillerMoves_.TemplateId(move), who},
        LinePart{fillerPurposes_.TemplateId(purpose), who}};
    owner_.WriteLineOf(kColourFighterBase + who, line);
    composedAt_ = story.Lines;
    return true;
}

bool CPvtCommentary1::ComposedPunch(int who, int iPunchType) {
    BoutStory& story = owner_.Story();
    if (!punchPieces_.Turn(context_, story, true)) return false;
    const std::array<LinePart, 3> line =
        punchPieces_.Compose(context_, story, who, iPunchType, true);
    if (line[0].TextId == 0) return false;
    owner_.WriteLineOf(kColourFighterBase + who, line);
    story.ComposedPunchAt = story.Lines;
    return true;
}

bool CPvtCommentary1::CallsTheActionQuiet(int k) {
    return OneOf(k, kFillerQuiet);
}

bool CPvtCommentary1::SaysTheBoutIsYoung(int k) {
    return OneOf(k, kFillerEarly);
}

bool CPvtCommentary1::IsColour(int k) {
    return OneOf(k, kFillerColour);
}

void CPvtCommentary1::Filler(FighterPair& Fighters, const CBout& Options, bool ResetCount) {
    if (Roll100() <= 65) return;
    if (ResetCount) fillerCount_ = 0;
    ++fillerCount_;
    // The further into an exchange, the less likely another filler line: always for the first,
    // one in two for the second, down to one in ten for the sixth, and none after that.
    if (fillerCount_ > 6) return;
    const bool line = fillerCount_ <= 1 || Roll100() <= 70 - 10 * fillerCount_;
    // Half the filler lines are put together from pieces, so that a session of bouts does not
    // hear the same few hundred remarks again and again.
    if (line && !ComposedFiller()) {
        const BoutState& state = context_.State;
        const int round = state.CurrentRound;
        const double rounds = Options.ScheduledRounds;
        const Single halfRound = Options.RoundSeconds() / 2;
        const CCombatant& one = Fighters[1];
        const CCombatant& two = Fighters[2];
        const auto points = [&](const CCombatant& f) { return f.RoundPoints.at(round); };
        const auto stamina = [&](const CCombatant& f) { return f.Stamina.at(round); };
        // Average points per round so far, rounded to a whole number.
        const auto average = [&](const CCombatant& f) {
            long sum = 0;
            for (int r = 1; r <= round; ++r) sum += f.RoundPoints.at(r);
            return RoundHalfEvenWhole(static_cast<double>(sum) / round);
        };
        const int both = points(one) + points(two);
        int f = 0;
        bool colour = false;
        bool distinctive = false;
        const auto markSpent = [&](std::initializer_list<int> variants) {
            for (int v : variants) filler_.MarkSpent(v);
            return Acceptance::Accept;
        };
        // The variants never said leave the deck on its first draw; the rest are asked first
        // what is true of the bout, before a subject is drawn for them.
        if (!neverSpent_ && filler_.Count() > 0) {
            for (int v = 1; v <= filler_.Count(); ++v) {
                if ((FillerKinds(v) & kNever) != 0) filler_.MarkSpent(v);
            }
            neverSpent_ = true;
        }
        FillerTruths truths(context_, owner_.Story());
        const int k = filler_.Draw(context_.Random(), context_.Texts, [&](int v) {
            const std::uint16_t kinds = FillerKinds(v);
            f = 0;
            if (truths.Untrue(kinds)) return Acceptance::Reject;
            if ((kinds & kWithSubject) != 0) f = context_.Roll(2);
            if (!truths.TrueOf(kinds, f)) return Acceptance::Reject;
            if ((kinds & kDistinctive) != 0 && Roll100() > 10) return Acceptance::Reject;
            colour = (kinds & kColour) != 0;
            distinctive = (kinds & kDistinctive) != 0;
            const CCombatant* subject = f == 0 ? nullptr : &Fighters[f];
            const CCombatant* other = f == 0 ? nullptr : &Fighters[OtherFighter(f)];
            if ((kinds & kOnce) != 0) return Acceptance::AcceptSpent;
            switch (v) {
                case 2:
                    return Plain(both <= 14 && state.SecondsLeft < halfRound);
                case 9:
                case 10:
                case 15: {
                    const long limit = v == 15 ? 20 : 15;
                    return Spent(round > 1 && round <= 0.75 * rounds && average(one) < limit &&
                                 average(two) < limit);
                }
                case 11:
                case 12:
                    if (!(2 < round && round <= 0.66 * rounds)) return Acceptance::Reject;
                    return markSpent({11, 12});
                case 13:
                case 14:
                    if (round > 2) return Acceptance::Reject;
                    return markSpent({13, 14});
                case 92:
                    return Spent(round <= 2);
                case 20:
                    if (!(4 < round && round < rounds)) return Acceptance::Reject;
                    return markSpent({20, 21, 22, 28, 90, 91});
                case 21:
                    if (!(0.35 * rounds < round && round <= 0.8 * rounds)) {
                        return Acceptance::Reject;
                    }
                    filler_.MarkUsed(22);
                    filler_.MarkUsed(28);
                    return markSpent({20, 21, 90, 91});
                case 28:
                    if (!(5 < round && round < rounds)) return Acceptance::Reject;
                    return markSpent({20, 21, 22, 28, 90, 91});
                case 37:
                    return Spent(round >= 4 && subject->RunningScore < other->RunningScore);
                case 43:
                    return Spent(5 < round && round <= 0.8 * rounds &&
                                 std::abs(one.RunningScore - two.RunningScore) <= 2);
                case 46:
                    return Plain(both > 19);
                case 51:
                    return Plain(points(one) <= 9 && points(two) <= 9 && state.SecondsLeft < 20);
                case 52:
                    return Plain(round < rounds - 1 && state.SecondsLeft < 60 &&
                                 points(*subject) < 10);
                case 63:
                    return Spent(
                        round <= 0.33 * rounds &&
                        std::abs(one.Fighter.OverallRating() - two.Fighter.OverallRating()) <= 2);
                case 64:
                case 65:
                    filler_.MarkUsed(64);
                    filler_.MarkUsed(65);
                    f = context_.Roll(2);
                    return Acceptance::Accept;
                case 67:
                case 68:
                    return Spent(5 < round && round < rounds && stamina(*subject) >= 1);
                case 69:
                    return Spent(7 < round && round < rounds && stamina(one) >= 1 &&
                                 stamina(two) >= 1);
                case 70:
                    return Spent(round == 1);
                case 71:
                    return Spent(5 < round && round <= 0.8 * rounds &&
                                 std::abs(one.JudgeTotal(0, 0) - two.JudgeTotal(0, 0)) <= 2);
                case 76:
                case 78:
                case 83:
                    return Spent(round >= 6);
                case 82:
                    return Spent(4 <= round && round <= 0.8 * rounds);
                case 84:
                    return Spent(stamina(one) > 8 && stamina(two) > 8 &&
                                 one.Fighter.AbsorbPunishment < 3 &&
                                 two.Fighter.AbsorbPunishment < 3);
                case 85:
                case 88:
                    return Spent(round >= 8);
                default:
                    if (v >= 95 && v <= 100) return Plain(Roll100() <= 30);
                    return Acceptance::Accept;
            }
        });
        if (k != 0) {
            // A line about nobody in particular is neutral; its names are fighter 1's.
            owner_.WriteLine(f == 0 ? kColourNeutral : kColourFighterBase + f,
                             filler_.TemplateId(k), f);
            if (distinctive) filler_.MarkSpent(k);
            if (colour) {
                BoutStory& story = owner_.Story();
                ++story.ColourLines;
                story.LastWasColour = true;
                // Each piece of colour is heard at most once a bout.
                filler_.MarkSpent(k);
            }
        }
    }
    const int whole = context_.Roll(3, 2);
    const int tenths = context_.Roll(5, 1);
    AdvanceClock(context_, static_cast<Single>(whole) + static_cast<Single>(tenths) / 10.0f);
}

}  // namespace korvell
