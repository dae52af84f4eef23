#pragma once
// The three private commentary classes behind CCommentary: action (punches, clinches, ring
// movement, filler, motivation), round flow (rounds, cuts, fouls, pre-fight and training
// texts), and the dramatic moments (knockdowns, counts, injuries, results). Each lives as long
// as its bout's CCommentary. What they already do is the part of each event that runs the round
// clock; their wording is drawn from the commentary string table.

#include <map>
#include <string>
#include <vector>

#include "commentary/variant_deck.h"
#include "outside/basic_types.h"
#include "outside/keyed_table.h"

namespace korvell {

class BoutContext;
class CCommentary;
struct CBout;
struct CCombatant;
struct FighterPair;

class CPvtCommentary1 {
  public:
    CPvtCommentary1(BoutContext& context, CCommentary& owner) : context_(context), owner_(owner) {}
    // A clinch; one roll in five lets it run 6 seconds longer.
    void Clinching(int iWhoClinched, Single& fAdditionalTime);
    // Filler between the control tests of an exchange; also runs the clock on.
    void Filler(bool ResetCount);
    Integer FillerCount() const { return fillerCount_; }

  private:
    void WriteFillerLine();

    BoutContext& context_;
    [[maybe_unused]] CCommentary& owner_;
    Integer fillerCount_ = 0;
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
    void EvenExchange(int iWhoHit, int iTypeOfExchange, FighterPair& Fighters);
    void FoulWarning(int iWhoFouled, Long iTypeOfFoul);
    void KillerInstinct(int iWhoHit, FighterPair& Fighters);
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
    // Variant k of a deck's group filled for a fighter; empty when the deck has nothing to say.
    std::string DeckText(VariantDeck& deck, int who, const AcceptanceRule& rule = {},
                         bool eyeIsLeft = false);
    void WriteLine(const std::string& text, int colour);
    void WriteRoundHeader(int round);
    // A plain draw for round 1 in which one variant is kept for an even match (ratings at most
    // 2 apart) and one for a mismatch (6 or more apart).
    std::string RoundOneText(Long base, int evenMatch, int mismatch, const FighterPair& Fighters);
    std::string LaterRoundOpening(const FighterPair& Fighters, int round, int rounds);
    std::string ExchangeText(int iWhoHit, int iTypeOfExchange);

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
};

class CPvtCommentary3 {
  public:
    CPvtCommentary3(BoutContext& context, CCommentary& owner) : context_(context), owner_(owner) {}
    void KDPunch(int iWhoHit, int iPunchType, bool IsAutomaticKO);
    // The referee's count: 0.1 second a count, stopped early when the round runs out.
    Integer KDCount(int iWhoHit, int iTimeDown);

  private:
    BoutContext& context_;
    CCommentary& owner_;
    int lastCountIntroduction_ = 0;
};

}  // namespace korvell
