#pragma once
// The three private commentary classes behind CCommentary: action (punches, clinches, ring
// movement, filler, motivation), round flow (rounds, cuts, fouls, pre-fight and training
// texts), and the dramatic moments (knockdowns, counts, injuries, results). Each lives as long
// as its bout's CCommentary; their wording is drawn from the commentary string table.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "commentary/bout_story.h"
#include "commentary/commentary.h"
#include "commentary/variant_deck.h"
#include "outside/basic_types.h"
#include "outside/keyed_table.h"

namespace korvell {

class BoutContext;
class CCommentary;
struct CBout;
struct CCombatant;
struct FighterPair;

// The groups composed punch lines are put together from. A miss is a lead-in that names the
// punch and how it missed; a landed punch is a verb that names it (full or light), where it
// landed (one group per kind of punch: kComposedTargets + 20 * (kind - 1), jab first) and what
// it did (full or light).
inline constexpr Long kMissLeads = 8100;
inline constexpr Long kMissOutcomes = 8140;
inline constexpr Long kFullVerbs = 8200;
inline constexpr Long kLightVerbs = 8230;
inline constexpr Long kComposedTargets = 8260;
inline constexpr Long kFullEffects = 8360;
inline constexpr Long kLightEffects = 8390;

// What a piece of a composed punch line says beyond the punch itself: such a piece is drawn
// only when it is true of the bout as told so far and of the punch.
enum class PieceClaim : std::uint8_t {
    None,
    ThrowerTiring,  // the puncher has been called tiring in this round
    ThrowerHurt,    // the puncher has been hurt in this round
    TargetHurt,     // the other fighter has been hurt in this round
    TargetAtEase,   // the other fighter has been neither hurt nor called tiring in this round
    TargetTiring,   // the other fighter has been called tiring in this round
    HeadPunch,      // a jab, a hook or a cross: it can be ducked, go wide or over the top
    OnePunch,       // one punch, not a combination: it can be called a shot, a blow or a touch
};
PieceClaim ComposedPieceClaim(Long id);

// The pieces of one bout's composed punch lines, each group drawn so that no piece comes twice
// running and, for those that tell of the fighters, only when it is true.
class PunchPieces {
  public:
    // Whether this punch is told from pieces: on about one turn in two, never straight after
    // another composed punch line (so that the shape does not show), and never when the table
    // has no pieces (asked for every punch, so that answer comes from memory and before any
    // roll).
    bool Turn(BoutContext& context, const BoutStory& story, bool landed) {
        const signed char present = present_[landed ? 1 : 0];
        return present != 0 && TurnFromTable(context, story, landed);
    }
    // The parts of the line for a punch of type 1..10 that `who` landed or missed; no parts
    // (every id 0) when a group has nothing that fits.
    std::array<LinePart, 3> Compose(BoutContext& context, const BoutStory& story, int who,
                                    int iPunchType, bool landed);
    // Whether the piece `id` may be said now of a punch of type iPunchType thrown by `who`.
    static bool Fits(Long id, const BoutStory& story, int who, int iPunchType);

  private:
    bool TurnFromTable(BoutContext& context, const BoutStory& story, bool landed);
    // Any piece of the group but the last one, that fits; 0 for none.
    static Long Piece(NoRepeatDraw& draw, BoutContext& context, const BoutStory& story, int who,
                      int iPunchType);

    NoRepeatDraw missLeads_{kMissLeads};
    NoRepeatDraw missOutcomes_{kMissOutcomes};
    NoRepeatDraw fullVerbs_{kFullVerbs};
    NoRepeatDraw lightVerbs_{kLightVerbs};
    std::array<NoRepeatDraw, 5> targets_{
        NoRepeatDraw(kComposedTargets), NoRepeatDraw(kComposedTargets + 20),
        NoRepeatDraw(kComposedTargets + 40), NoRepeatDraw(kComposedTargets + 60),
        NoRepeatDraw(kComposedTargets + 80)};
    NoRepeatDraw fullEffects_{kFullEffects};
    NoRepeatDraw lightEffects_{kLightEffects};
    // Whether the table has the pieces of misses [0] and of landed punches [1]: -1 not yet asked.
    std::array<signed char, 2> present_{-1, -1};
};

// The lines for what the fighters do during a round: landed punches by kind, clinches and the
// referee's break, ring movement, the corner's talk between rounds, and the filler that keeps
// the commentary going between actions (and lets the round clock run on). Each event draws its
// wording from its own deck, so wordings do not repeat until most of them have been used, and
// many wordings are tied to the state of the bout or may be used only once per bout.
// Whether the fighter's stamina, as a rounded percentage of his full stamina (StaminaPercent), is
// above `percent`: the same answer from whole numbers, asked with every exchange.
bool StaminaAbove(const BoutContext& context, int fighter, int percent);

class CPvtCommentary1 {
  public:
    CPvtCommentary1(BoutContext& context, CCommentary& owner);
    // A second sentence for a miss's line on about one line in two (see Tail); `said` are the
    // themes of the line's first sentence.
    LinePart MissTail(int who, std::uint16_t said) { return Tail(missTails_, who, 2, said); }
    // The themes of the text at id (StringTable::Themes); 0 without a loaded table.
    std::uint16_t ThemesOf(Long id) const;
    // The referee breaks a clinch.
    void Break(int iWhoClinched);
    // A clinch; one roll in five lets it run 6 seconds longer. A line of variant 28 or above
    // ends with the referee's break.
    void Clinching(int iWhoClinched, Single& fAdditionalTime, FighterPair& Fighters);
    // Filler between the control tests of an exchange; also runs the clock on.
    void Filler(FighterPair& Fighters, const CBout& Options, bool ResetCount);
    // The corner talks to its fighter between rounds (never in round 1).
    void Motivation(int iWhichFighter, bool bNegativeCommentary, FighterPair& Fighters, bool CutMan,
                    bool Trainer);
    // A landed punch of type 1..10; the killer-instinct remark follows in every case.
    void Punch(int iWhoHit, int iPunchType, bool IsCounterPunch, FighterPair& Fighters);
    // A fighter moves around the ring in the manner of his style, or off the ropes.
    void RingMovement(int iWhoMoved, int iStyle, bool BackToCenter);
    Integer FillerCount() const { return fillerCount_; }
    // Filler variants that call the action quiet, cautious or slow, and those that are crowd or
    // arena colour.
    static bool CallsTheActionQuiet(int k);
    static bool SaysTheBoutIsYoung(int k);
    static bool IsColour(int k);

  private:
    // Text base + k for fighter `who`, written in that fighter's colour as a new paragraph.
    void WriteFor(Long id, int who, bool cutMan = false, bool trainer = false);
    // The same with now and then a second sentence from `tails` (see Tail).
    void WriteWithTail(Long id, int who, NoRepeatDraw& tails, int share = 4);
    int Roll100();
    VariantDeck& PunchDeck(int iPunchType);
    // On about one line in `share`, a second sentence for a landed punch's, a miss's, a
    // movement's or a clinch's line; no part otherwise, and none when the drawn sentence comes
    // back to one of the themes `said` of the line's first sentence (the roll is made all the
    // same).
    LinePart Tail(NoRepeatDraw& tails, int who, int share = 4, std::uint16_t said = 0);
    // On one call in two, a filler line put together from pieces (an opening now and then, a
    // fighter's move, what it is for), or nothing straight after such a line; false when the
    // filler's own group is to speak, and when the table has no pieces (before any roll).
    bool ComposedFiller();
    // A landed punch told from pieces (see PunchPieces); false when its own group is to speak.
    bool ComposedPunch(int who, int iPunchType);

    BoutContext& context_;
    CCommentary& owner_;
    VariantDeck break_{3500, 0.75};
    VariantDeck clinch_{400, 0.75, true};
    VariantDeck filler_{500, 0.23, true};
    VariantDeck slugger_{100, 0.75, true};
    VariantDeck boxer_{200, 0.75, true};
    VariantDeck eitherStyle_{300, 0.75, true};
    NoRepeatDraw backToCenter_{3300};
    // Positive and negative corner talks, each half of the 2400 group: a talk repeats only once
    // every talk of its half has been heard.
    VariantDeck positiveTalks_{2400, 1.0};
    VariantDeck negativeTalks_{2400, 1.0};
    // By punch type 1..10 ([0] unused).
    std::array<VariantDeck, 11> punches_;
    NoRepeatDraw fullPunchTails_{7100};
    NoRepeatDraw lightPunchTails_{7200};
    NoRepeatDraw missTails_{7300};
    NoRepeatDraw sluggerTails_{7400};
    NoRepeatDraw boxerTails_{7500};
    NoRepeatDraw movementTails_{7600};
    NoRepeatDraw clinchTails_{7700};
    // The pieces of composed landed punches.
    PunchPieces punchPieces_;
    // The pieces of composed filler lines.
    NoRepeatDraw fillerOpenings_{6740};
    VariantDeck fillerMoves_{6760, 0.75};
    VariantDeck fillerPurposes_{6800, 0.75};
    std::int64_t composedAt_ = -1;  // the story's line count after the last composed line
    Integer fillerCount_ = 0;
    bool neverSpent_ = false;  // the filler variants never said are spent in the deck
};

// Round flow: the lines that frame each round (its opening, with the round header of the log,
// and its close), comment on the state of the bout rather than on single blows (even exchanges,
// killer-instinct spells, remarks carried over from last round's knockdowns, pushes, misses,
// cuts, foul warnings, referee errors, a stoppage in sight), and two texts handed back to
// screens instead of written: the pre-fight conditioning remark and the training report.
class CPvtCommentary2 {
  public:
    CPvtCommentary2(BoutContext& context, CCommentary& owner);

    void CarryOverEffects(FighterPair& Fighters);
    void Cut(int iWhoIsCut, int iCutState, int iCutType, bool bHeadButt);
    void EndOfRound(FighterPair& Fighters, const CBout& Options);
    // Whose round it looked like and the damage as it stands at the bell; a round the bell
    // ended early gets this without the closing remarks of a round that ran its time.
    void AtTheBell(FighterPair& Fighters);
    void EvenExchange(int iWhoHit, int iTypeOfExchange, FighterPair& Fighters);
    void FoulWarning(int iWhoFouled, Long iTypeOfFoul);
    // Whether a line was written.
    bool KillerInstinct(int iWhoHit, FighterPair& Fighters);
    void NewRound(FighterPair& Fighters, const CBout& Options);
    std::string PrefightConditioning(int iWhichFighter, const CCombatant& Fighter);
    void PunchMissed(int iWhoMissed, int iPunchType, FighterPair& Fighters);
    void PushedDown(int iWhoHit);
    void RefereeError(Long RefError, Long Number, int iWhoFouled);
    void TKOPossible(int iPossibleTKO);
    std::string Training(int iWhichFighter, CCombatant& Fighter, bool& Success);

    // The training report's text id: variant k of the third that the outcome of the training
    // (1 success, 2 or 3 middling, 4 poor) picks in a group of three thirds of T texts. Success
    // is set for outcome 1 only; any other outcome reads like a success but does not count.
    static Long TrainingTextId(Long base, int T, int k, Integer outcome, bool& Success);

    // Damage as it builds. A swelling is told when it starts and as it grows into a worse band
    // (true when a line was written); a cut when the corner closes it or cannot, and, with
    // stoppage set, as the bout is stopped on it; an injury once more in the break after it
    // was told.
    bool TellSwelling(int who);
    void TellCut(int who, bool stoppage);
    void RecallInjury(int who);
    // The injury a bout is stopped for, named before the stoppage line.
    void NameInjuryAtStoppage(int who, Long injury);

  private:
    // The even-exchange deck keeps no used count: it starts afresh on its first use and in
    // every odd round after the round of its last reset, so a wording comes at most once in
    // two rounds.
    struct ExchangeDeck {
        int Count = 0;
        std::vector<bool> Used;  // [k - 1]
        int ResetRound = 0;
    };

    std::string Say(Long id, int who, bool eyeIsLeft = false);
    // Variant k of a deck's group for a fighter; no part when the deck has nothing to say. The
    // rule is any callable the deck's Draw takes.
    template <typename Rule = AcceptanceRule>
    LinePart DeckPart(VariantDeck& deck, int who, const Rule& rule = {}, bool eyeIsLeft = false);
    // Draws from the deck and writes the drawn wording (nothing when the deck has nothing to
    // say).
    template <typename Rule = AcceptanceRule>
    bool WriteDeck(VariantDeck& deck, int who, int colour, const Rule& rule = {},
                   bool eyeIsLeft = false);
    // Writes a line from block `block` (0-based) of a group of equal blocks, no wording twice
    // running; false when the group is empty.
    bool WriteBlock(NoRepeatDraw& draw, int block, int who, int colour, bool eyeIsLeft = false,
                    bool cutMan = false);
    void RoundClose(FighterPair& Fighters, int round, int rounds);
    // Whose round it looked like from ringside: the verdict group's block and its fighter.
    enum RoundBlock { kClearRound = 0, kEdgedRound = 1, kCloseRound = 2, kKnockdownRound = 3 };
    struct RoundLook {
        int Who;
        int Block;
    };
    RoundLook LookOfTheRound(const FighterPair& Fighters, int round) const;
    // Whose round it looked like from ringside, or that it was too close to call.
    void RoundVerdict(const FighterPair& Fighters, int round);
    int WorstCut(int who) const;
    void WriteRoundHeader(int round);
    // A plain draw for round 1 in which one variant is kept for an even match (ratings at most
    // 2 apart) and one for a mismatch (6 or more apart): its template id, 0 for none.
    Long RoundOneId(Long base, int evenMatch, int mismatch, const FighterPair& Fighters);
    // The opening of a later round: one wording, or three that make one sentence.
    std::array<LinePart, 3> LaterRoundOpening(const FighterPair& Fighters, int round, int rounds);
    LinePart ExchangePart(int iWhoHit, int iTypeOfExchange);

    BoutContext& context_;
    CCommentary& owner_;

    VariantDeck roundOpenings_;
    VariantDeck middleRoundCloses_;
    VariantDeck busyCloses_;
    VariantDeck knockdownCloses_;
    VariantDeck quietCloses_;
    ExchangeDeck exchanges_;
    VariantDeck killerInstinct_;
    VariantDeck carryOverMarked_;
    VariantDeck carryOverUnmarked_;
    VariantDeck carryOverBothMarked_;
    VariantDeck carryOverBothUnmarked_;
    VariantDeck pushes_;
    VariantDeck misses_;
    PunchPieces missPieces_;                  // the pieces of composed misses
    std::map<Long, VariantDeck> cutsOpened_;  // by base id
    int lastCutReopened_ = 0;
    int lastCutWorsened_ = 0;
    int lastFoulWarning_ = 0;
    int lastOtherFoulWarning_ = 0;
    VariantDeck stoppageWarnings_;
    std::map<Long, int> lastByGroup_;  // conditioning and training: last variant by base id
    // The carry-over remarks made in carryOverRound_.
    CKeyedTable carryOverKeys_;
    int carryOverRound_ = 0;
    NoRepeatDraw verdicts_{6200};
    NoRepeatDraw swelling_{6300};
    std::map<Long, NoRepeatDraw> cutRecalls_;  // by base id
    NoRepeatDraw injuryRecalls_{6500};
};

// The lines for the dramatic moments and the state of the fighters: the knockdown punch, the
// count, flash knockdowns, the mandatory eight, beating the count or being saved by the bell,
// the knockout, hurting punches, head butts, point deductions, injuries, tiring fighters, the
// unofficial score at half distance, the remark that nobody is marked yet, and where in the ring
// the action goes. It also hands screens the press release and the news story of a camp.
class CPvtCommentary3 {
  public:
    CPvtCommentary3(BoutContext& context, CCommentary& owner) : context_(context), owner_(owner) {}
    void FoulPenalty(int iWhoFouled);
    // iWhoClinched is the fighter who butted; the line is about the other one.
    void HeadButt(int iWhoClinched);
    void Injury(int iWhoIsInjured, Long nInjuryType);
    void KDBackOnFeet(int iWhoHit, FighterPair& Fighters);
    // The referee's count: 0.1 second a count, stopped early when the round runs out.
    Integer KDCount(int iWhoHit, int iTimeDown, const CBout& Options);
    void KDFlash(int iWhoHit, FighterPair& Fighters, const CBout& Options);
    void KDMandatory8(int iWhoHit, FighterPair& Fighters);
    // The punch that put a fighter down; it takes 4.5 seconds unless the knockout is automatic.
    void KDPunch(int iWhoHit, int iPunchType, bool IsAutomaticKO);
    void KDSavedByTheBell(int iWhoHit, bool bLastRound);
    void KnockOut(int iWhichFighter);
    std::string NewsStory(int iWhichFighter);
    // Once per bout, from round 4, while neither fighter shows any effect of the fight.
    void NoEffects(FighterPair& Fighters);
    std::string PressRelease(int iWhichFighter);
    void RingPosition(int iWhoIsMoving, int iRingPosition, bool BackToRingCenter);
    void SpecialPunch(int iWhoHit, int iPunchType, bool IsCounterPunch, int PunchResult,
                      FighterPair& Fighters);
    // Tiring and spent fighters in the second half, each remark once per round.
    void StaminaCheck(FighterPair& Fighters, const CBout& Options);
    // Who leads at half distance of a bout of 6 rounds or more.
    void UnofficialScore(FighterPair& Fighters, const CBout& Options);
    // Knockdown punch wordings (variants of 4300) of a heavy fall, kept for a long count or a
    // knockout, and of a light one, kept for a short count.
    static bool TellsAHeavyFall(int k);
    static bool TellsALightFall(int k);
    // Writes the waiting knockdown punch's line, worded for a count of timeDown (10 for a
    // knockout, 0 when the count is not known); nothing when no knockdown waits.
    void TellKnockdownPunch(int timeDown);

  private:
    // The stamina remarks made in the current round.
    enum StaminaRemark { kSpent1, kSpent2, kBothSpent, kTiring1, kTiring2, kBothTiring };

    // The ring centre's group holds two halves: moving to the centre, and back to it off the
    // ropes. One deck of half the group's size serves both, so a wording's place in either half
    // is used once per cycle.
    struct CentreDeck {
        int Count = 0;  // the group's whole count; 0 until the first draw
        std::vector<bool> Used;
        int UsedCount = 0;
    };

    void WriteFor(Long id, int who, int colour, int punchType = 1, int ringPosition = 0);
    void HurtLine(int iWhoHit);
    // The line after a hurting punch that no killer-instinct line follows.
    void FollowUpHurt(int iWhoHit, const FighterPair& Fighters);
    // The last count number the referee reaches before the bell, or the whole count when the
    // bell will not interrupt it.
    int CountBeforeTheBell(int timeDown) const;
    int CentreVariant(bool BackToRingCenter);

    BoutContext& context_;
    CCommentary& owner_;
    VariantDeck kdPunch_{4300, 0.25, true};
    NoRepeatDraw countIntroduction_{3900};
    // Reset only when every variant has been used.
    VariantDeck flash_{10100, 1.0, true};
    NoRepeatDraw flashEightCount_{10130};
    NoRepeatDraw flashFightOn_{10120};
    NoRepeatDraw mandatory8_{4430};
    NoRepeatDraw backOnFeet_{4470};
    VariantDeck hurt_{4500, 0.25, true};
    NoRepeatDraw savedByTheBell_{4350};
    VariantDeck special_{3700, 0.75, true};
    NoRepeatDraw followUp_{6100};
    NoRepeatDraw specialPrefix_{3600};
    VariantDeck headButt_{4800, 0.9};
    VariantDeck foulPenalty_{4900, 0.9};
    NoRepeatDraw tiring_{4200};
    NoRepeatDraw bothTiring_{4220};
    NoRepeatDraw spent_{4240};
    NoRepeatDraw bothSpent_{4280};
    int lastUnofficialScore_ = 0;
    CentreDeck centre_;
    VariantDeck corners_{4150, 0.8};
    VariantDeck sides_{4150, 0.8};
    VariantDeck neutralCorners_{4050, 0.8};
    NoRepeatDraw ropesTails_{6830};
    std::array<bool, 6> staminaRemarks_{};
    int staminaRound_ = 0;
    bool noEffectsMade_ = false;
};

}  // namespace korvell
