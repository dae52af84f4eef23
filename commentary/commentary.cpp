#include "commentary/commentary.h"

#include <charconv>

#include "commentary/pvt_commentary.h"
#include "engine/bout_context.h"
#include "engine/bout_driver.h"
#include "engine/display.h"

namespace korvell {
namespace {

constexpr const char* kLineBreak = "\r\n";

bool HoldsTitle(const std::string& titleIds, Long title) {
    return titleIds.find("|" + std::to_string(title) + "|") != std::string::npos;
}

}  // namespace

CCommentary::CCommentary(BoutContext& context)
    : context_(context),
      action_(std::make_unique<CPvtCommentary1>(context, *this)),
      roundFlow_(std::make_unique<CPvtCommentary2>(context, *this)),
      drama_(std::make_unique<CPvtCommentary3>(context, *this)) {}

CCommentary::~CCommentary() = default;

std::string CCommentary::Text(Long id) const {
    return context_.Texts ? context_.Texts(id) : std::string();
}

int CCommentary::GroupCount(Long baseId) const {
    const std::string text = Text(baseId);
    int count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || end == text.data()) return 0;
    return count > 0 ? count : 0;
}

void CCommentary::WriteCommentary(const std::string& text, int colour, bool continueParagraph) {
    if (text.empty()) return;
    std::string& log = context_.State.CommentaryLog;
    if (!continueParagraph) log += kLineBreak;
    log += text;
    log += kLineBreak;
    if (context_.Bout().NoDisplay) return;
    context_.Screen().WriteCommentaryLine(context_.State.CurrentRound, text, colour,
                                          continueParagraph);
    PauseAfterCommentary();
}

void CCommentary::PauseAfterCommentary() {
    if (context_.Bout().NoDisplay) return;
    Display& screen = context_.Screen();
    if (screen.AutoScroll()) {
        Delay(context_, screen.ScrollSpeed() * 10);
        return;
    }
    screen.EnableContinue(true, "Continue");
    BoutState& state = context_.State;
    state.ContinuePressed = 0;
    while (state.ContinuePressed == 0 && state.StopRequested == 0) screen.PumpEvents(state);
}

void CCommentary::Initialize(FighterPair&, const CBout&) {
    context_.State.CommentaryLog.clear();
}

std::string CCommentary::GetGenericTrainerName(int Index) {
    return Text(9000 + Index);
}

std::string CCommentary::GetGenericCutManName(int Index) {
    return Text(9500 + Index);
}

void CCommentary::AnnounceResults(ResultAnnouncement& tResults, FighterPair& Fighters,
                                  const CBout& Options) {
    const int kind = context_.State.BoutResult;
    const int winner = context_.State.BoutWinner;
    const bool hasWinner = (kind >= 1 && kind <= 3) || (kind >= 7 && kind <= 13);
    if (Options.TitleId != 0 && hasWinner && winner >= 1 && winner <= 2) {
        const std::string& loserTitles = Fighters[OtherFighter(winner)].Fighter.TitleIds;
        const std::string& winnerTitles = Fighters[winner].Fighter.TitleIds;
        if (HoldsTitle(loserTitles, Options.TitleId)) {
            tResults.NewChampion = true;
        } else if (HoldsTitle(winnerTitles, Options.TitleId)) {
            tResults.TitleRetained = true;
        }
    }
    // The result block closes the bout's log.
    std::string& log = context_.State.CommentaryLog;
    const std::string rule(80, '-');
    log += kLineBreak;
    log += kLineBreak;
    log += rule + kLineBreak + rule + kLineBreak + kLineBreak;
    log += tResults.Opening + tResults.ScorecardsIntro + tResults.EndingText;
    for (const std::string* line :
         {&tResults.JudgeLine1, &tResults.JudgeLine2, &tResults.JudgeLine3}) {
        if (!line->empty()) log += "      " + *line;
    }
    if (!tResults.Verdict.empty()) log += "   " + tResults.Verdict;
    if (!tResults.Closing.empty()) log += "   " + tResults.Closing;
    log += kLineBreak;
}

void CCommentary::Break(int) {}

void CCommentary::CarryOverEffects(FighterPair&) {}

void CCommentary::Clinching(int iWhoClinched, Single& fAdditionalTime, FighterPair&) {
    action_->Clinching(iWhoClinched, fAdditionalTime);
}

void CCommentary::Cut(int, int, int, bool) {}

void CCommentary::EndOfRound(FighterPair&, const CBout&) {}

void CCommentary::EvenExchange(int, int, FighterPair&) {}

void CCommentary::Filler(FighterPair&, const CBout&, bool ResetCount) {
    action_->Filler(ResetCount);
}

void CCommentary::FoulPenalty(int) {}

void CCommentary::FoulWarning(int, Long) {}

void CCommentary::HeadButt(int) {}

void CCommentary::Injury(int, Long) {}

void CCommentary::KDBackOnFeet(int, FighterPair&) {}

Integer CCommentary::KDCount(int iWhoHit, int iTimeDown, const CBout&) {
    return drama_->KDCount(iWhoHit, iTimeDown);
}

void CCommentary::KDFlash(int, FighterPair&, const CBout&) {}

void CCommentary::KDMandatory8(int, FighterPair&) {}

void CCommentary::KDPunch(int iWhoHit, int iPunchType, bool IsAutomaticKO) {
    drama_->KDPunch(iWhoHit, iPunchType, IsAutomaticKO);
}

void CCommentary::KDSavedByTheBell(int, bool) {}

void CCommentary::KillerInstinct(int, FighterPair&) {}

void CCommentary::KnockOut(int) {}

void CCommentary::Motivation(int, bool, FighterPair&, bool, bool) {}

void CCommentary::NewRound(FighterPair&, const CBout&) {}

std::string CCommentary::NewsStory(int) {
    return {};
}

void CCommentary::NoEffects(FighterPair&) {}

std::string CCommentary::PrefightConditioning(int, const CCombatant&) {
    return {};
}

std::string CCommentary::PressRelease(int) {
    return {};
}

void CCommentary::Punch(int iWhoHit, int, bool, FighterPair& Fighters) {
    KillerInstinct(iWhoHit, Fighters);
}

void CCommentary::PunchMissed(int, int, FighterPair&) {}

void CCommentary::PushedDown(int) {}

void CCommentary::RefereeError(Long, Long, int) {}

void CCommentary::RingMovement(int, int, bool) {}

void CCommentary::RingPosition(int, int, bool) {}

void CCommentary::SpecialPunch(int iWhoHit, int iPunchType, bool IsCounterPunch, int PunchResult,
                               FighterPair& Fighters) {
    // An ordinary power punch reads like any landed punch; only a hurting one gets its own line.
    if (PunchResult == 4) Punch(iWhoHit, iPunchType, IsCounterPunch, Fighters);
}

void CCommentary::StaminaCheck(FighterPair&, const CBout&) {}

void CCommentary::TKOPossible(int) {}

void CCommentary::TKOWinOrTechDraw() {
    // A technical draw names nobody's injury.
    if (context_.State.BoutResult == kResultTechnicalDraw) context_.State.ResultDetail = 0;
}

std::string CCommentary::Training(int, const CCombatant&, Integer) {
    return {};
}

void CCommentary::UnofficialScore(FighterPair&, const CBout&) {}

std::string CCommentary::WinTKOInjury(int, Long) {
    return {};
}

}  // namespace korvell
