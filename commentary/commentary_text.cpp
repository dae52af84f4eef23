#include "commentary/commentary_text.h"

#include "engine/bout_context.h"
#include "engine/display.h"
#include "outside/formats.h"
#include "outside/text_services.h"

namespace korvell {
namespace {

constexpr const char* kLineBreak = "\r\n";

// Replaces a placeholder only when it is there, so a replacement that costs something (a roll,
// a lookup) is made only for texts that use it.
void Fill(std::string& text, std::string_view placeholder, std::string_view value) {
    if (text.find(placeholder) != std::string::npos) text = Replace(text, placeholder, value);
}

std::string TextOf(const BoutContext& bout, Long id) {
    return bout.Texts ? bout.Texts(id) : std::string();
}

}  // namespace

PronounSet PronounsFor(bool isFemale) {
    if (isFemale) return {"she", "She", "her", "Her", "her"};
    return {"he", "He", "his", "His", "him"};
}

void FillCommentaryContext(CommentaryContext& context, const FighterPair& Fighters,
                           const CBout& Options) {
    for (int i = 1; i <= 2; ++i) {
        const CCombatant& f = Fighters[i];
        const auto slot = static_cast<std::size_t>(i);
        // The spoken full name, "First Last": the listing form "Last, First" reads badly aloud.
        context.FighterFullName[slot] = f.Fighter.DisplayName(0);
        context.FighterLastName[slot] = f.Fighter.LastName;
        context.CutManName[slot] = f.CutMan.Name;
        context.TrainerName[slot] = f.Trainer.Name;
        context.Pronouns[slot] = PronounsFor(f.Fighter.IsFemale != 0);
    }
    context.FightDateText = FormatDate(Options.FightDate, kFormatLongDate);
    context.AnnouncerName = Options.Announcer.Name;
    context.RefereeName = Options.Referee.Name;
    context.TotalRounds = Options.ScheduledRounds;
    context.NoDisplay = Options.NoDisplay;
}

std::string pvtGetPunchName(BoutContext& bout, int PunchType) {
    switch (PunchType) {
        case 1:
        case 6:
            return TextOf(bout, 3801);
        case 2:
        case 7:
            return TextOf(bout, 3802);
        case 3:
        case 8:
            return TextOf(bout, 3803);
        case 4:
        case 9:
            return TextOf(bout, bout.Roll(2) == 1 ? 3804 : 3805);
        case 5:
        case 10:
            return TextOf(bout, 3806);
        default:
            bout.Screen().MessageBox("Stop in pvtGetPunchName");
            return {};
    }
}

std::string RingPositionWord(BoutContext& bout, int RingPosition) {
    switch (RingPosition) {
        case 1:
            return "left";
        case 9:
            return "right";
        case 2:
            return bout.Roll(2) == 1 ? "upper " : "far ";
        case 8:
            return bout.Roll(2) == 1 ? "lower " : "near ";
        default:
            return {};
    }
}

std::string GetCommentaryText(BoutContext& bout, const CommentaryContext& context, Long TextId,
                              int& WhichFighter, bool UseCutMan, bool UseTrainer, bool EyeIsLeft,
                              int PunchType, int RingPosition) {
    std::string text = TextOf(bout, TextId);
    if (WhichFighter == 0) WhichFighter = 1;
    // Anything but 2 is fighter 1's line, as OtherFighter reads it.
    const auto a = static_cast<std::size_t>(WhichFighter == 2 ? 2 : 1);
    const auto b = static_cast<std::size_t>(a == 1 ? 2 : 1);

    Fill(text, "(FtrA)", context.FighterLastName[a]);
    Fill(text, "(FtrB)", context.FighterLastName[b]);
    Fill(text, "(FtrNameA)", context.FighterFullName[a]);
    Fill(text, "(FtrNameB)", context.FighterFullName[b]);
    Fill(text, "(RefX)", context.RefereeName);
    Fill(text, "(Round#)", std::to_string(bout.State.CurrentRound));
    Fill(text, "(TotalRounds#)", std::to_string(context.TotalRounds));
    Fill(text, "(FightDate)", context.FightDateText);
    if (text.find("(punch)") != std::string::npos) {
        text = Replace(text, "(punch)", pvtGetPunchName(bout, PunchType));
    }
    Fill(text, "(/Q)", "\"");
    Fill(text, "(/P)", kLineBreak);
    Fill(text, "(/I)", "");
    Fill(text, "(eye)", EyeIsLeft ? "left" : "right");
    if (RingPosition != 0) {
        const std::string word = RingPositionWord(bout, RingPosition);
        Fill(text, "(FN)", word);
        Fill(text, "(LR)", word);
    }
    if (UseCutMan) Fill(text, "(CMan)", context.CutManName[a]);
    if (UseTrainer) Fill(text, "(CMan)", context.TrainerName[a]);
    static constexpr std::array<std::string_view, 5> kPronounsA = {"(heA)", "(HeA)", "(hisA)",
                                                                   "(HisA)", "(himA)"};
    static constexpr std::array<std::string_view, 5> kPronounsB = {"(heB)", "(HeB)", "(hisB)",
                                                                   "(HisB)", "(himB)"};
    for (std::size_t p = 0; p < 5; ++p) Fill(text, kPronounsA[p], context.Pronouns[a][p]);
    for (std::size_t p = 0; p < 5; ++p) Fill(text, kPronounsB[p], context.Pronouns[b][p]);
    Fill(text, "(AnnX)", context.AnnouncerName);
    return text;
}

void WriteCommentary(BoutContext& bout, const CommentaryContext& context, const std::string& Text,
                     int Colour, bool ContinueParagraph) {
    if (Text.empty()) return;
    std::string& log = bout.State.CommentaryLog;
    if (!ContinueParagraph) log += kLineBreak;
    log += Text;
    log += kLineBreak;
    if (context.NoDisplay) return;
    bout.Screen().WriteCommentaryLine(bout.State.CurrentRound, Text, Colour, ContinueParagraph);
    PauseAfterCommentary(bout, context);
}

void PauseAfterCommentary(BoutContext& bout, const CommentaryContext& context) {
    if (context.NoDisplay) return;
    Display& screen = bout.Screen();
    BoutState& state = bout.State;
    if (screen.AutoScroll()) {
        screen.Delay(screen.ScrollSpeed() * 10, state);
        return;
    }
    screen.EnableContinue(true, "Continue");
    state.ContinuePressed = 0;
    while (state.ContinuePressed == 0 && state.StopRequested == 0) screen.PumpEvents(state);
}

}  // namespace korvell
