#pragma once
// CCommentary is the one object through which the bout engine reports every event of a bout
// (a punch landed, a clinch, a count, the end of a round ...) and through which screens ask for
// commentary texts. It hands each event to one of three private commentary classes: action
// (punches, clinches, movement, filler, motivation), round flow (rounds, cuts, fouls,
// pre-fight and training texts) and the dramatic moments (knockdowns, injuries, results).
// The parts of an event that move the round clock (the filler, a clinch's extra time, the
// knockdown punch and the count) are exact; the wording of the events comes from the
// commentary string table.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "commentary/bout_story.h"
#include "commentary/commentary_text.h"
#include "commentary/result_announcement.h"
#include "outside/basic_types.h"
#include "outside/officials.h"

namespace korvell {

class BoutContext;
struct CBout;
struct CCombatant;
struct FighterPair;
class CPvtCommentary1;
class CPvtCommentary2;
class CPvtCommentary3;

// Palette colours of commentary lines.
constexpr int kColourFighterBase = 10;  // 11 fighter 1, 12 fighter 2
constexpr int kColourNeutral = 13;
constexpr int kColourYellow = 14;
constexpr int kColourWhite = 15;

class CCommentary {
  public:
    explicit CCommentary(BoutContext& context);
    ~CCommentary();
    CCommentary(const CCommentary&) = delete;
    CCommentary& operator=(const CCommentary&) = delete;

    void AnnounceResults(ResultAnnouncement& tResults, FighterPair& Fighters, const CBout& Options);
    void Break(int iWhoClinched);
    void CarryOverEffects(FighterPair& Fighters);
    void Clinching(int iWhoClinched, Single& fAdditionalTime, FighterPair& Fighters);
    void Cut(int iWhoIsCut, int iCutState, int iCutType, bool bHeadButt);
    void EndOfRound(FighterPair& Fighters, const CBout& Options);
    // The close of a round the bell ended early: its verdict and the damage as it stands.
    void EarlyBell(FighterPair& Fighters);
    void EvenExchange(int iWhoHit, int iTypeOfExchange, FighterPair& Fighters);
    void Filler(FighterPair& Fighters, const CBout& Options, bool ResetCount);
    void FoulPenalty(int iWhoFouled);
    void FoulWarning(int iWhoFouled, Long iTypeOfFoul);
    std::string GetGenericCutManName(int Index);
    std::string GetGenericTrainerName(int Index);
    void HeadButt(int iWhoClinched);
    void Initialize(FighterPair& Fighters, const CBout& Options);
    void Injury(int iWhoIsInjured, Long nInjuryType);
    void KDBackOnFeet(int iWhoHit, FighterPair& Fighters);
    Integer KDCount(int iWhoHit, int iTimeDown, const CBout& Options);
    void KDFlash(int iWhoHit, FighterPair& Fighters, const CBout& Options);
    void KDMandatory8(int iWhoHit, FighterPair& Fighters);
    void KDPunch(int iWhoHit, int iPunchType, bool IsAutomaticKO);
    void KDSavedByTheBell(int iWhoHit, bool bLastRound);
    // Whether a killer-instinct line was written.
    bool KillerInstinct(int iWhoHit, FighterPair& Fighters);
    void KnockOut(int iWhichFighter);
    void Motivation(int iWhichFighter, bool bNegativeCommentary, FighterPair& Fighters, bool CutMan,
                    bool Trainer);
    void NewRound(FighterPair& Fighters, const CBout& Options);
    std::string NewsStory(int iWhichFighter);
    void NoEffects(FighterPair& Fighters);
    std::string PrefightConditioning(int iWhichFighter, const CCombatant& Fighter);
    std::string PressRelease(int iWhichFighter);
    void Punch(int iWhoHit, int iPunchType, bool IsCounterPunch, FighterPair& Fighters);
    void PunchMissed(int iWhoMissed, int iPunchType, FighterPair& Fighters);
    void PushedDown(int iWhoHit);
    void RefereeError(Long RefError, Long Number, int iWhoFouled);
    void RingMovement(int iWhoMoved, int iStyle, bool BackToCenter);
    void RingPosition(int iWhoIsMoving, int iRingPosition, bool BackToRingCenter);
    void SpecialPunch(int iWhoHit, int iPunchType, bool IsCounterPunch, int PunchResult,
                      FighterPair& Fighters);
    void StaminaCheck(FighterPair& Fighters, const CBout& Options);
    void TKOPossible(int iPossibleTKO);
    void TKOWinOrTechDraw();
    // Applies the fighter's training and reports on it; Success tells whether it went well.
    std::string Training(int iWhichFighter, CCombatant& Fighter, bool& Success);
    void UnofficialScore(FighterPair& Fighters, const CBout& Options);
    std::string WinTKOInjury(int iWhoWon, Long nInjuryType);

    // The template TextId filled for WhichFighter (0 is taken as 1, and the caller's variable
    // reads 1 afterwards); see commentary_text.h for the placeholders.
    std::string GetCommentaryText(Long TextId, int& WhichFighter, bool UseCutMan = false,
                                  bool UseTrainer = false, bool EyeIsLeft = false,
                                  int PunchType = 1, int RingPosition = 0);
    // The same for a fighter the caller does not need back (a literal, a constant, or a
    // 16-bit bout-state field such as BoutWinner, which a 0 must not turn into 1).
    std::string GetCommentaryText(Long TextId, const int& WhichFighter, bool UseCutMan = false,
                                  bool UseTrainer = false, bool EyeIsLeft = false,
                                  int PunchType = 1, int RingPosition = 0);
    // Fills the template and writes it as a new paragraph, as GetCommentaryText and
    // WriteCommentary do together, without the line's own string (see WriteLineOf). Colour is
    // for the ring screen.
    void WriteLine(int Colour, Long TextId, int WhichFighter, bool UseCutMan = false,
                   bool UseTrainer = false, bool EyeIsLeft = false, int PunchType = 1,
                   int RingPosition = 0) {
        WriteLineOf(Colour, LinePart{TextId, WhichFighter, EyeIsLeft, PunchType, UseCutMan,
                                     UseTrainer, RingPosition});
    }
    // Fills the parts one after the other and writes them as one line: a new paragraph, or the
    // last one continued. A line that comes out empty writes nothing; an undisplayed bout's line
    // goes straight into the log (defined here, so that it goes from its event to LogLine without
    // a call in between).
    void WriteLineOf(int Colour, std::span<const LinePart> Parts, bool ContinueParagraph = false) {
        ++story_.Lines;
        story_.LastWasColour = false;
        if (text_.NoDisplay) [[likely]] {
            LogLine(context_, text_, Parts, ContinueParagraph);
        } else {
            ShowLine(Colour, Parts, ContinueParagraph);
        }
    }
    void WriteLineOf(int Colour, const LinePart& Part, bool ContinueParagraph = false) {
        WriteLineOf(Colour, std::span<const LinePart>(&Part, 1), ContinueParagraph);
    }
    std::string pvtGetPunchName(int PunchType);
    // Writes one line to the ring screen and the commentary log, then pauses.
    void WriteCommentary(const std::string& text, int colour, bool continueParagraph);
    // The wait after every ring-screen line: none for an undisplayed bout.
    void PauseAfterCommentary();
    // The text of a string-table id as stored (placeholders unfilled); empty when the bout has
    // no string table.
    std::string Text(Long id) const;
    // The number of variants stored at a group's base id; 0 when the table has none.
    int GroupCount(Long baseId) const;
    // What the templates may say about this bout; filled by Initialize.
    const CommentaryContext& Context() const { return text_; }
    // Now and then a second sentence for a miss's line (for the round-flow class, which tells
    // misses with the action class's tails).
    LinePart MissTail(int who, std::uint16_t said);
    // The themes of the text at id, which a second sentence must not come back to.
    std::uint16_t ThemesOf(Long id) const;
    // What has been told of the bout so far.
    BoutStory& Story() { return story_; }
    const BoutStory& Story() const { return story_; }
    // The titles the last AnnounceResults of a title bout knew, in the data engine's order.
    const std::vector<CTitle>& TitleTable() const { return titleTable_; }

  private:
    // One plain draw from a group, filled for the bout's winner; empty when the group is empty.
    std::string PlainDrawText(Long baseId);
    // WriteLineOf for a displayed bout: the line goes to the ring screen and the log.
    void ShowLine(int Colour, std::span<const LinePart> Parts, bool ContinueParagraph);
    // The champion wording of a title bout with a winner ("" otherwise), setting the title flags.
    std::string ChampionWording(ResultAnnouncement& tResults, const FighterPair& Fighters,
                                const CBout& Options);
    std::string OtherTitles(const std::string& winnerTitles, Long titleAtStake) const;
    std::string JudgeLine(int judge, const FighterPair& Fighters, const CBout& Options);

    BoutContext& context_;
    CommentaryContext text_;
    BoutStory story_;
    std::string line_;  // a displayed bout's line on its way to WriteCommentary
    std::vector<CTitle> titleTable_;
    std::unique_ptr<CPvtCommentary1> action_;
    std::unique_ptr<CPvtCommentary2> roundFlow_;
    std::unique_ptr<CPvtCommentary3> drama_;
};

}  // namespace korvell
