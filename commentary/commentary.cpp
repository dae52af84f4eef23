/*
 * Implements the commentary object that the bout engine calls for every event. It writes stoppage
 * lines and the result announcement itself; every other event goes unchanged to one of three
 * private helpers (action_, roundFlow_, drama_), which are given this object so they can call back
 * into it. Filling templates, writing lines and pausing go through the free functions of
 * commentary_text. All parts share the bout context (state, log, random rolls, string table) and
 * text_, which only Initialize fills, so Initialize must come before any text is filled. story_
 * records what has been told so far and decides how an injury is told at a stoppage.
 */
#include "commentary/commentary.h"

#include <algorithm>
#include <cctype>

#include "commentary/pvt_commentary.h"
#include "commentary/variant_deck.h"
#include "engine/bout_context.h"
#include "engine/bout_driver.h"
#include "engine/display.h"
#include "outside/formats.h"
#include "outside/lookup_tables.h"
#include "outside/text_services.h"

namespace korvell {
namespace {

// Every line the result block writes to the log ends with this pair; AnnounceResults checks for it
// so it never adds a second break.
constexpr const char* kLineBreak = "\r\n";

// Whether a fighter's title list ("|3|17|") holds the title.
bool HoldsTitle(const std::string& titleIds, Long title) {
    // The delimiters on both sides stop a partial match: title 1 is not found in "|17|", but title
    // 17 is.
    return titleIds.find("|" + std::to_string(title) + "|") != std::string::npos;
}

std::string UpperCase(std::string text) {
    // Each char goes through unsigned char first, because std::toupper is undefined for negative
    // values other than EOF.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string TrimTrailingSpaces(std::string text) {
    const auto last = text.find_last_not_of(' ');
    // Only plain spaces are trimmed, not tabs or breaks; a text made only of spaces becomes empty.
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

// The name as a ring announcer says it: a nickname in quotation marks goes between the first
// and the last name ("Yaw "Iron Mask" Ampofoh"); a suffix stays at the end.
std::string AnnouncedName(const CFighter& fighter) {
    // The quote test needs more than one character, so a ThirdName that is only a lone quote mark
    // is not taken as a nickname.
    if (fighter.ThirdName.size() > 1 && fighter.ThirdName.front() == '"') {
        return fighter.FirstName + " " + fighter.ThirdName + " " + fighter.LastName;
    }
    return fighter.DisplayName(0);
}

// An announcement that ends on a name or a title gets its closing mark; its trailing blanks go.
void EndSentence(std::string& text) {
    text = TrimTrailingSpaces(std::move(text));
    if (text.empty()) return;
    // The closing "\r\n" of a paragraph ends in '\n', so a text that already ends with a line
    // break gets no '!'.
    const char last = text.back();
    // The reigning-champion clause ends in its own dash.
    if (last != '.' && last != '!' && last != '?' && last != '-' && last != '\n') text += '!';
}

// A thin wrapper so this file's fill calls read the same way as those in commentary_text.cpp.
void Fill(std::string& text, std::string_view placeholder, std::string_view value) {
    ReplaceIn(text, placeholder, value);
}

// The group of injury stoppage lines for an injury code; an injury met earlier in the bout
// comes negated and, like any code without its own group, gets the general lines.
Long InjuryGroup(Long injury) {
    // Only codes 2, 4, 8, 32 and 64 have their own groups, 20 ids apart. 16, 1, 0 and any negative
    // code all fall to 5720.
    switch (injury) {
        case 2:
            return 5600;
        case 4:
            return 5620;
        case 8:
            return 5640;
        case 32:
            return 5680;
        case 64:
            return 5700;
        default:
            return 5720;
    }
}

}  // namespace

// Each helper gets the shared context and a reference back to this object. That reference is valid
// for the helpers' whole life because they are owned here and destroyed with it.
CCommentary::CCommentary(BoutContext& context)
    : context_(context),
      action_(std::make_unique<CPvtCommentary1>(context, *this)),
      roundFlow_(std::make_unique<CPvtCommentary2>(context, *this)),
      drama_(std::make_unique<CPvtCommentary3>(context, *this)) {}

CCommentary::~CCommentary() = default;

// Gives the raw template with its placeholders unfilled; nothing is rolled.
std::string CCommentary::Text(Long id) const {
    return context_.Texts ? context_.Texts(id) : std::string();
}

int CCommentary::GroupCount(Long baseId) const {
    return ::korvell::GroupCount(context_.Texts, baseId);
}

std::string CCommentary::GetCommentaryText(Long TextId, int& WhichFighter, bool UseCutMan,
                                           bool UseTrainer, bool EyeIsLeft, int PunchType,
                                           int RingPosition) {
    return ::korvell::GetCommentaryText(context_, text_, TextId, WhichFighter, UseCutMan,
                                        UseTrainer, EyeIsLeft, PunchType, RingPosition);
}

// Copies the fighter so the int& overload can turn 0 into 1 in the copy while the caller's value
// stays as it was. PlainDrawText relies on this when it passes BoutWinner.
std::string CCommentary::GetCommentaryText(Long TextId, const int& WhichFighter, bool UseCutMan,
                                           bool UseTrainer, bool EyeIsLeft, int PunchType,
                                           int RingPosition) {
    int who = WhichFighter;
    return GetCommentaryText(TextId, who, UseCutMan, UseTrainer, EyeIsLeft, PunchType,
                             RingPosition);
}

// Clearing line_ rather than making a new string reuses the member's buffer from one displayed
// line to the next.
void CCommentary::ShowLine(int Colour, std::span<const LinePart> Parts, bool ContinueParagraph) {
    line_.clear();
    AppendLineParts(line_, context_, text_, Parts);
    WriteCommentary(line_, Colour, ContinueParagraph);
}

std::string CCommentary::pvtGetPunchName(int PunchType) {
    return ::korvell::pvtGetPunchName(context_, PunchType);
}

void CCommentary::WriteCommentary(const std::string& text, int colour, bool continueParagraph) {
    ::korvell::WriteCommentary(context_, text_, text, colour, continueParagraph);
}

void CCommentary::PauseAfterCommentary() {
    ::korvell::PauseAfterCommentary(context_, text_);
}

// Sets up the names, pronouns and flags in text_ that every later template fill reads. The log is
// then cleared with room for about 2048 bytes a round: for a 12-round bout, 2048 × 13 = 26,624
// bytes.
void CCommentary::Initialize(FighterPair& Fighters, const CBout& Options) {
    FillCommentaryContext(text_, Fighters, Options);
    // About two kilobytes a round: the log seldom has to move while it grows.
    context_.State.CommentaryLog.ClearKeepingFront(
        2048 * static_cast<std::size_t>(Options.ScheduledRounds + 1), kCommentaryHeadingRoom);
}

// Generic trainer names are stored at ids 9001 and up, 9000 + Index. They are filled for fighter
// 1, since 0 becomes 1.
std::string CCommentary::GetGenericTrainerName(int Index) {
    return GetCommentaryText(9000 + Index, 0);
}

// Generic cut-man names use the same scheme from 9500.
std::string CCommentary::GetGenericCutManName(int Index) {
    return GetCommentaryText(9500 + Index, 0);
}

// PlainDraw returns the variant's offset in the group, so 0 means the group has nothing stored.
// For example, k = 3 on base 5400 fills text 5403.
std::string CCommentary::PlainDrawText(Long baseId) {
    const int k = PlainDraw(context_.Random(), context_.Texts, baseId);
    if (k == 0) return {};
    return GetCommentaryText(baseId + k, context_.State.BoutWinner);
}

// Writes the one white line that ends a stopped bout or a technical draw, telling first any event
// (swelling, cut or injury) the stoppage rests on. Decisions and knockouts write nothing here.
void CCommentary::TKOWinOrTechDraw() {
    BoutState& state = context_.State;
    // A bout that ends on a knockdown (the third of a round) tells the punch first.
    drama_->TellKnockdownPunch(0);
    // Every stoppage detail is about the fighter who lost.
    const int loser = OtherFighter(state.BoutWinner);
    std::string line;
    switch (state.BoutResult) {
        case kResultRefereeStoppage:
            line = PlainDrawText(5400);
            break;
        case kResultSwelling: {
            // The swelling is told as it stands before the bout is stopped on it, and the
            // stoppage names the worse eye.
            roundFlow_->TellSwelling(loser);
            const CCombatant& f = context_.Fighter(loser);
            // The eyes are compared at index 1 of each swelling array. On a tie the right eye is
            // named.
            const bool leftEye = f.LeftEyeSwelling[1] > f.RightEyeSwelling[1];
            // The first eight lines tell of a stoppage during the round, the rest of one
            // between rounds.
            const bool duringRound = state.SecondsLeft > 0;
            // The predicate keeps variants 1–8 when time is left in the round and 9 and up
            // otherwise. If nothing passes, k is 0 and no line is written.
            const int k = PlainDrawUntil(context_.Random(), context_.Texts, 5450,
                                         [duringRound](int v) { return duringRound == (v <= 8); });
            if (k != 0) line = GetCommentaryText(5450 + k, state.BoutWinner, false, false, leftEye);
            break;
        }
        case kResultCut:
            roundFlow_->TellCut(loser, true);
            // With a roll of 40 or less out of 100, the line is built from the 5500 and 5530
            // groups; otherwise from 5550 and 5570. Either half may come out empty on its own.
            if (context_.Roll(100) <= 40) {
                line = PlainDrawText(5500);
                line += PlainDrawText(5530);
            } else {
                line = PlainDrawText(5550);
                line += PlainDrawText(5570);
            }
            break;
        case kResultInjury:
            // The injury is named before the bout is stopped on it: as it happens, or recalled
            // when it was met earlier.
            if (state.ResultDetail > 0 && (story_.InjuriesTold.at(static_cast<std::size_t>(loser)) &
                                           state.ResultDetail) == 0) {
                // An injury told for the first time, found by its bit missing from InjuriesTold,
                // is told in full as it happens. A zero or negative detail, or one already told,
                // only gets a mention at the stoppage.
                drama_->Injury(loser, state.ResultDetail);
            } else {
                roundFlow_->NameInjuryAtStoppage(loser, state.ResultDetail);
            }
            // The stoppage line is drawn from the injury's group (see InjuryGroup) and filled for
            // the winner.
            line = WinTKOInjury(state.BoutWinner, state.ResultDetail);
            break;
        case kResultDisqualification:
            line = PlainDrawText(5740);
            break;
        case kResultThreeKnockdowns:
            line = PlainDrawText(5760);
            break;
        case kResultTechnicalDraw:
            // A technical draw names nobody's injury.
            state.ResultDetail = 0;
            line = PlainDrawText(5800);
            // Rounds 1–4 draw the closing half from 5830, later rounds from 5860.
            line += PlainDrawText(state.CurrentRound <= 4 ? 5830 : 5860);
            break;
        default:
            return;  // decisions, and knockouts, which KnockOut has already told
    }
    // A line left empty by empty groups writes nothing, because WriteCommentary returns on empty
    // text.
    WriteCommentary(line, kColourWhite, false);
}

std::string CCommentary::WinTKOInjury(int iWhoWon, Long nInjuryType) {
    const Long group = InjuryGroup(nInjuryType);
    const int k = PlainDraw(context_.Random(), context_.Texts, group);
    // An empty group gives an empty string, which the caller then writes as nothing.
    if (k == 0) return {};
    return GetCommentaryText(group + k, iWhoWon);
}

// Counts the winner's titles as separators minus one, leaves out the title at stake, then joins
// the other names in the title table's order. For example, with "|3|17|22|" at stake 3, count
// becomes 2, and the result is "Name17 and Name22"; with four others it is "A, B, C and D".
std::string CCommentary::OtherTitles(const std::string& winnerTitles, Long titleAtStake) const {
    // Ids missing from the title table are counted but cannot be named, so such a list ends in
    // a dangling separator; the roster's titles are checked against the table when it is loaded.
    int count = static_cast<int>(std::count(winnerTitles.begin(), winnerTitles.end(), '|')) - 1;
    if (HoldsTitle(winnerTitles, titleAtStake)) --count;
    std::string others;
    for (const CTitle& title : titleTable_) {
        if (title.Id == titleAtStake || !HoldsTitle(winnerTitles, title.Id)) continue;
        others += title.Name;
        // A comma follows every name while more than two remain, counting this one.
        if (count - 1 > 1) others += ", ";
        // " and " goes only between the last two names.
        if (count == 2) others += " and ";
        --count;
    }
    return others;
}

std::string CCommentary::ChampionWording(ResultAnnouncement& tResults, const FighterPair& Fighters,
                                         const CBout& Options) {
    // A bout with no title at stake gets no champion wording and no title flags.
    if (Options.TitleId == 0) return {};
    // The table is copied on each call, so TitleTable() reflects the latest title bout announced.
    titleTable_ = context_.Titles;
    const BoutState& state = context_.State;
    const int kind = state.BoutResult;
    // Result kinds 1–3 and 7–13 have a winner. The other kinds return before any flag is set.
    const bool hasWinner = (kind >= 1 && kind <= 3) || (kind >= 7 && kind <= 13);
    const int winner = state.BoutWinner;
    if (!hasWinner || (winner != 1 && winner != 2)) return {};

    std::string titleName;
    // If several entries share the id, the last one wins; if none match, titleName stays empty.
    for (const CTitle& title : titleTable_) {
        if (title.Id == Options.TitleId) titleName = title.Name;
    }
    const CFighter& champion = Fighters[winner].Fighter;
    const CFighter& loser = Fighters[OtherFighter(winner)].Fighter;
    const std::string division = DivisionName(champion.Division, false);

    std::string reigning;
    if (!champion.TitleIds.empty()) {
        const std::string others = OtherTitles(champion.TitleIds, Options.TitleId);
        // This clause ends in its own dash, which is why EndSentence adds no '!' after it.
        if (!others.empty()) reigning = "--and reigning " + others + " " + division + " champion--";
    }
    std::string wording;
    // When the loser held the title, the wording is "new" and NewChampion is set. When the winner
    // held it, the wording is "still" and TitleRetained is set. A title neither held also reads
    // "new", but neither flag is set.
    if (HoldsTitle(loser.TitleIds, Options.TitleId)) {
        wording = " and new " + titleName + " " + division + " champion ";
        tResults.NewChampion = true;
    } else if (HoldsTitle(champion.TitleIds, Options.TitleId)) {
        wording = " and still the " + titleName + " " + division + " champion ";
        tResults.TitleRetained = true;
    } else {
        wording = " and new " + titleName + " " + division + " champion ";
    }
    // The trailing space is dropped so the dash clause follows the division straight on, as in "
    // and new X Heavy champion--and reigning Y Heavy champion--".
    if (!reigning.empty()) wording = TrimTrailingSpaces(wording) + reigning;
    return wording;
}

std::string CCommentary::JudgeLine(int judge, const FighterPair& Fighters, const CBout& Options) {
    const Long total1 = Fighters[1].JudgeTotal(judge, 0);
    const Long total2 = Fighters[2].JudgeTotal(judge, 0);
    const int high = total1 > total2 ? 1 : 2;
    const Long highTotal = high == 1 ? total1 : total2;
    const Long lowTotal = high == 1 ? total2 : total1;
    std::string line =
        highTotal > lowTotal ? GetCommentaryText(7003, high) : GetCommentaryText(7004, 0);
    // judge is 1–3, and at() throws if the judge array holds fewer entries.
    Fill(line, "(JudgeX)", Options.Judge.at(static_cast<std::size_t>(judge)).Name);
    Fill(line, "(FtrAPts)", std::to_string(highTotal));
    Fill(line, "(FtrBPts)", std::to_string(lowTotal));
    return line;
}

void CCommentary::AnnounceResults(ResultAnnouncement& tResults, FighterPair& Fighters,
                                  const CBout& Options) {
    const BoutState& state = context_.State;
    const int kind = state.BoutResult;
    // Called first so the title flags are set before any text is built.
    const std::string champion = ChampionWording(tResults, Fighters, Options);
    const int winner = state.BoutWinner;
    // The winner's name stays empty without a winner, so "(FtrWin)" is then filled with nothing.
    const std::string winnerName =
        winner == 1 || winner == 2 ? AnnouncedName(Fighters[winner].Fighter) : std::string();

    tResults.Opening = GetCommentaryText(7001, 0);
    // Stays 0 unless a stoppage came with time left in the round, so "(TimerMark)" is then filled
    // from 0.
    Long stoppageTime = 0;  // minutes x 100 + seconds of the round gone
    if (kind >= 1 && kind <= 6) {
        tResults.ScorecardsIntro = GetCommentaryText(7002, 0);
        tResults.JudgeLine1 = JudgeLine(1, Fighters, Options);
        tResults.JudgeLine2 = JudgeLine(2, Fighters, Options);
        tResults.JudgeLine3 = JudgeLine(3, Fighters, Options);
        // The table is indexed by result kind 1–6, and kinds 5 and 6 share verdict 7009. Index 0
        // is never reached inside this branch.
        static constexpr Long kVerdicts[] = {0, 7005, 7006, 7007, 7008, 7009, 7009};
        tResults.Verdict = GetCommentaryText(kVerdicts[kind], 0);
    } else if ((kind >= 7 && kind <= 11) || kind == 13) {
        if (state.SecondsLeft > 0) {
            tResults.EndingText = GetCommentaryText(kind == 7 ? 7011 : 7012, 0);
            // Announcers give the time of the round that had gone, not the time still left.
            const Long seconds = RoundToLong(Options.RoundSeconds() - state.SecondsLeft);
            // For example, a 180-second round stopped with 47 seconds left: 133 seconds gone gives
            // 2 × 100 + 13 = 213.
            stoppageTime = (seconds / 60) * 100 + seconds % 60;
        } else {
            tResults.EndingText = GetCommentaryText(kind == 7 ? 7013 : 7014, 0);
        }
        tResults.Closing = GetCommentaryText(7015, 0);
    } else if (kind == 12) {
        // Kind 12 has its own ending and closing texts, with no scorecards and no time.
        tResults.EndingText = GetCommentaryText(7016, 0);
        tResults.Closing = GetCommentaryText(7017, 0);
    } else if (kind == 14) {
        // Kind 14 gets only a closing line. Fields no branch sets keep whatever the caller passed
        // in.
        tResults.Closing = GetCommentaryText(7010, 0);
    }

    // Filled even for texts that have no timer placeholder, since Fill only replaces a placeholder
    // that is present.
    Fill(tResults.EndingText, "(TimerMark)", FormatNumber(stoppageTime, kFormatMinSec));
    for (std::string* text :
         {&tResults.ScorecardsIntro, &tResults.EndingText, &tResults.Verdict, &tResults.Closing}) {
        Fill(*text, "(Champ)", champion);
    }
    // The winner's name is given in capitals in the verdict and closing only.
    const std::string winnerCapitals = UpperCase(winnerName);
    for (std::string* text : {&tResults.Verdict, &tResults.Closing}) {
        Fill(*text, "(FtrWin)", winnerCapitals);
        // Verdict and closing may end on a name or a title, so each gets its closing mark after
        // filling.
        EndSentence(*text);
    }

    // The result block closes the bout's log: one sentence to a line, the judges' cards
    // indented under their introduction.
    TextLog& log = context_.State.CommentaryLog;
    log.append(kLineBreak).append(kLineBreak);
    // The block opens with a blank line, then two 80-dash rules and one more blank line.
    log.append(80, '-').append(kLineBreak).append(80, '-').append(kLineBreak).append(kLineBreak);
    const auto line = [&log](std::string_view indent, const std::string& text) {
        if (text.empty()) return;
        log.append(indent).append(text);
        // A text that already ends in a line break is not given a second one.
        if (!text.ends_with(kLineBreak)) log.append(kLineBreak);
    };
    line("", tResults.Opening);
    line("", tResults.ScorecardsIntro);
    line("", tResults.EndingText);
    for (const std::string* judge :
         {&tResults.JudgeLine1, &tResults.JudgeLine2, &tResults.JudgeLine3}) {
        // The judges' cards come after the ending text and before the verdict, each indented six
        // spaces.
        line("      ", *judge);
    }
    line("", tResults.Verdict);
    line("", tResults.Closing);
}

LinePart CCommentary::MissTail(int who, std::uint16_t said) {
    return action_->MissTail(who, said);
}

std::uint16_t CCommentary::ThemesOf(Long id) const {
    return action_->ThemesOf(id);
}

void CCommentary::Break(int iWhoClinched) {
    action_->Break(iWhoClinched);
}

void CCommentary::CarryOverEffects(FighterPair& Fighters) {
    roundFlow_->CarryOverEffects(Fighters);
}

void CCommentary::Clinching(int iWhoClinched, Single& fAdditionalTime, FighterPair& Fighters) {
    action_->Clinching(iWhoClinched, fAdditionalTime, Fighters);
}

void CCommentary::Cut(int iWhoIsCut, int iCutState, int iCutType, bool bHeadButt) {
    roundFlow_->Cut(iWhoIsCut, iCutState, iCutType, bHeadButt);
}

// Any knockdown punch still pending is told before the round's close, so it comes first in the
// log.
void CCommentary::EndOfRound(FighterPair& Fighters, const CBout& Options) {
    drama_->TellKnockdownPunch(0);
    roundFlow_->EndOfRound(Fighters, Options);
}

void CCommentary::EarlyBell(FighterPair& Fighters) {
    // The bell that ends a round early also tells a pending knockdown punch first.
    drama_->TellKnockdownPunch(0);
    roundFlow_->AtTheBell(Fighters);
}

void CCommentary::EvenExchange(int iWhoHit, int iTypeOfExchange, FighterPair& Fighters) {
    roundFlow_->EvenExchange(iWhoHit, iTypeOfExchange, Fighters);
}

void CCommentary::Filler(FighterPair& Fighters, const CBout& Options, bool ResetCount) {
    action_->Filler(Fighters, Options, ResetCount);
}

void CCommentary::FoulPenalty(int iWhoFouled) {
    drama_->FoulPenalty(iWhoFouled);
}

void CCommentary::FoulWarning(int iWhoFouled, Long iTypeOfFoul) {
    roundFlow_->FoulWarning(iWhoFouled, iTypeOfFoul);
}

void CCommentary::HeadButt(int iWhoClinched) {
    drama_->HeadButt(iWhoClinched);
}

void CCommentary::Injury(int iWhoIsInjured, Long nInjuryType) {
    drama_->Injury(iWhoIsInjured, nInjuryType);
}

void CCommentary::KDBackOnFeet(int iWhoHit, FighterPair& Fighters) {
    drama_->KDBackOnFeet(iWhoHit, Fighters);
}

Integer CCommentary::KDCount(int iWhoHit, int iTimeDown, const CBout& Options) {
    return drama_->KDCount(iWhoHit, iTimeDown, Options);
}

void CCommentary::KDFlash(int iWhoHit, FighterPair& Fighters, const CBout& Options) {
    drama_->KDFlash(iWhoHit, Fighters, Options);
}

void CCommentary::KDMandatory8(int iWhoHit, FighterPair& Fighters) {
    drama_->KDMandatory8(iWhoHit, Fighters);
}

void CCommentary::KDPunch(int iWhoHit, int iPunchType, bool IsAutomaticKO) {
    drama_->KDPunch(iWhoHit, iPunchType, IsAutomaticKO);
}

void CCommentary::KDSavedByTheBell(int iWhoHit, bool bLastRound) {
    drama_->KDSavedByTheBell(iWhoHit, bLastRound);
}

bool CCommentary::KillerInstinct(int iWhoHit, FighterPair& Fighters) {
    return roundFlow_->KillerInstinct(iWhoHit, Fighters);
}

void CCommentary::KnockOut(int iWhichFighter) {
    drama_->KnockOut(iWhichFighter);
}

void CCommentary::Motivation(int iWhichFighter, bool bNegativeCommentary, FighterPair& Fighters,
                             bool CutMan, bool Trainer) {
    action_->Motivation(iWhichFighter, bNegativeCommentary, Fighters, CutMan, Trainer);
}

void CCommentary::NewRound(FighterPair& Fighters, const CBout& Options) {
    roundFlow_->NewRound(Fighters, Options);
}

std::string CCommentary::NewsStory(int iWhichFighter) {
    return drama_->NewsStory(iWhichFighter);
}

void CCommentary::NoEffects(FighterPair& Fighters) {
    drama_->NoEffects(Fighters);
}

std::string CCommentary::PrefightConditioning(int iWhichFighter, const CCombatant& Fighter) {
    return roundFlow_->PrefightConditioning(iWhichFighter, Fighter);
}

std::string CCommentary::PressRelease(int iWhichFighter) {
    return drama_->PressRelease(iWhichFighter);
}

void CCommentary::Punch(int iWhoHit, int iPunchType, bool IsCounterPunch, FighterPair& Fighters) {
    action_->Punch(iWhoHit, iPunchType, IsCounterPunch, Fighters);
}

void CCommentary::PunchMissed(int iWhoMissed, int iPunchType, FighterPair& Fighters) {
    roundFlow_->PunchMissed(iWhoMissed, iPunchType, Fighters);
}

void CCommentary::PushedDown(int iWhoHit) {
    roundFlow_->PushedDown(iWhoHit);
}

void CCommentary::RefereeError(Long RefError, Long Number, int iWhoFouled) {
    roundFlow_->RefereeError(RefError, Number, iWhoFouled);
}

void CCommentary::RingMovement(int iWhoMoved, int iStyle, bool BackToCenter) {
    action_->RingMovement(iWhoMoved, iStyle, BackToCenter);
}

void CCommentary::RingPosition(int iWhoIsMoving, int iRingPosition, bool BackToRingCenter) {
    drama_->RingPosition(iWhoIsMoving, iRingPosition, BackToRingCenter);
}

// Result 4 is told as an ordinary landed punch and result 5 by the drama class. Any other result
// writes nothing.
void CCommentary::SpecialPunch(int iWhoHit, int iPunchType, bool IsCounterPunch, int PunchResult,
                               FighterPair& Fighters) {
    // An ordinary power punch reads like any landed punch; only a hurting one gets its own line.
    if (PunchResult == 4) {
        Punch(iWhoHit, iPunchType, IsCounterPunch, Fighters);
    } else if (PunchResult == 5) {
        drama_->SpecialPunch(iWhoHit, iPunchType, IsCounterPunch, PunchResult, Fighters);
    }
}

void CCommentary::StaminaCheck(FighterPair& Fighters, const CBout& Options) {
    drama_->StaminaCheck(Fighters, Options);
}

void CCommentary::TKOPossible(int iPossibleTKO) {
    roundFlow_->TKOPossible(iPossibleTKO);
}

std::string CCommentary::Training(int iWhichFighter, CCombatant& Fighter, bool& Success) {
    return roundFlow_->Training(iWhichFighter, Fighter, Success);
}

void CCommentary::UnofficialScore(FighterPair& Fighters, const CBout& Options) {
    drama_->UnofficialScore(Fighters, Options);
}

}  // namespace korvell
