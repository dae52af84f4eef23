#include "engine/bout_driver.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "commentary/commentary.h"
#include "engine/actions.h"
#include "engine/bout_context.h"
#include "engine/career.h"
#include "engine/control.h"
#include "engine/damage.h"
#include "engine/display.h"
#include "engine/knockdowns.h"
#include "engine/numbers.h"
#include "engine/ring_panels.h"
#include "engine/scoring.h"
#include "engine/stamina.h"
#include "outside/files.h"
#include "outside/formats.h"
#include "outside/rounding.h"

namespace korvell {
namespace {

constexpr const char* kLineBreak = "\r\n";
constexpr const char* kCommentaryFileName = "Commentary.txt";

std::string UpperCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Blanks that centre a text of the given length on an 80-column line; none for a text that
// fills the line or more.
std::string CentringBlanks(std::size_t length) {
    const long blanks = (80 - static_cast<long>(length)) / 2;
    return std::string(static_cast<std::size_t>(std::max(0L, blanks)), ' ');
}

void SplitCornermanName(CCornerman& cornerman, const std::string& name) {
    const std::string text = Trim(name);
    // The stand-in's whole name replaces the stored placeholder name too: the commentary speaks
    // of the corner by Name.
    cornerman.Name = text;
    const auto blank = text.find(' ');
    if (blank == std::string::npos) {
        cornerman.FirstName.clear();
        cornerman.LastName = text;
        return;
    }
    cornerman.FirstName = Trim(text.substr(0, blank));
    cornerman.LastName = Trim(text.substr(blank + 1));
}

bool SameCornerman(const CCornerman& a, const CCornerman& b) {
    if (a.Id != 0 || b.Id != 0) return a.Id == b.Id;
    return !a.Name.empty() && a.Name == b.Name;
}

void RefreshPanels(BoutContext& context) {
    RefreshRingPanels(context);
    RefreshInjuryPanels(context);
}

void CopyIntoRound(CCombatant& f, int round) {
    f.Punching[round] = f.Punching[0];
    f.Counterpunching[round] = f.Counterpunching[0];
    f.PunchesMissed[round] = f.PunchesMissed[0];
    f.Defense[round] = f.Defense[0];
    f.Aggressiveness[round] = f.Aggressiveness[0];
    f.HittingPower[round] = f.HittingPower[0];
    f.ChinVsKnockdown[round] = f.ChinVsKnockdown[0];
}

void PostFightScreens(BoutContext& context) {
    Display& screen = context.Screen();
    int step = 0;  // 0 results, 1 score card, 2 punch stats, 3 statistics
    while (step < 4) {
        if (step == 0) {
            if (screen.DisplayResults(context)) step = 1;
        } else if (step == 1) {
            step = screen.DisplayScoreCard(context) ? 2 : 0;
        } else if (step == 2) {
            step = screen.DisplayPunchStats(context) ? 3 : 1;
        } else {
            step = screen.DisplayStats(context) ? 4 : 2;
        }
    }
    screen.UnloadPostFightScreens();
}

}  // namespace

Integer StartingStamina(const CFighter& fighter, int scheduledRounds) {
    if (scheduledRounds <= 10) return static_cast<Integer>(fighter.Endurance * 11);
    // Endurance / 10 x rounds x 11, kept in whole tenths so .5 rounds exactly.
    return static_cast<Integer>(
        TenthsRoundHalfEven(static_cast<long>(fighter.Endurance) * scheduledRounds * 11));
}

void AdvanceClock(BoutContext& context, Single seconds) {
    BoutState& state = context.State;
    if (seconds != 0.0f) {
        // The clock is kept to the millisecond, so sums such as ten counts of 0.1 land exactly
        // where the decimal arithmetic says, whatever binary fractions they pass through.
        const double ms =
            RoundHalfAway((static_cast<double>(state.SecondsLeft) - seconds) * 1000.0);
        state.SecondsLeft = static_cast<Single>(std::max(0.0, ms) / 1000.0);
    }
    Display& screen = context.Screen();
    if (!screen.IsRingScreenLoaded()) return;
    if (state.SecondsLeft < 0.5f) state.SecondsLeft = 0.0f;
    screen.ShowClock(state.SecondsLeft);
    screen.PumpEvents(state);
}

void Delay(BoutContext& context, int milliseconds) {
    context.Screen().Delay(milliseconds, context.State);
}

bool IsFormLoaded(const BoutContext& context, const std::string& name, bool visibleOnly) {
    return context.Screen().IsFormLoaded(name, visibleOnly);
}

void NameCorner(BoutContext& context) {
    // Most corners have names of their own: the commentary that reads the stand-in names is made
    // only for a corner that needs one.
    std::unique_ptr<CCommentary> commentary;
    const auto naming = [&]() -> CCommentary& {
        if (!commentary) {
            commentary = std::make_unique<CCommentary>(context);
            commentary->Initialize(context.Fighters(), context.Bout());
        }
        return *commentary;
    };
    for (int i = 1; i <= 2; ++i) {
        CCombatant& f = context.Fighter(i);
        // One man cannot work both corners: the second fighter's corner gets a stand-in.
        const bool sharedTrainer = i == 2 && SameCornerman(f.Trainer, context.Fighter(1).Trainer);
        const bool sharedCutMan = i == 2 && SameCornerman(f.CutMan, context.Fighter(1).CutMan);
        if (sharedTrainer || f.Trainer.Name.find("generic") != std::string::npos) {
            SplitCornermanName(f.Trainer, naming().GetGenericTrainerName(i));
        }
        if (sharedCutMan || f.CutMan.Name.find("generic") != std::string::npos) {
            SplitCornermanName(f.CutMan, naming().GetGenericCutManName(i));
        }
    }
}

void RunFight(BoutContext& context, Long boutNumber, Long boutCount) {
    BoutState& state = context.State;
    NameCorner(context);
    FighterPair saved;
    context.Fighter(1).CopyTo(saved[1]);
    context.Fighter(2).CopyTo(saved[2]);

    do {
        if (state.RematchRequested != 0) {
            // The rematch is the next bout of both careers: the fighters enter it as they
            // entered this one (ratings as prepared, corners, condition), but with the records,
            // titles and history lines this bout left them, written to the roster or not.
            for (int i = 1; i <= 2; ++i) {
                CCombatant& f = context.Fighter(i);
                const CFighter after = f.Fighter;
                std::vector<CHistoryEntry> unwritten = std::move(f.NewHistory);
                saved[i].CopyTo(f);
                after.CopyCareerRecordTo(f.Fighter, true);
                f.NewHistory = std::move(unwritten);
            }
            state.RematchRequested = 0;
        }
        BoutSetup(context);
        bool over = false;
        while (!over) {
            RoundStart(context);
            NewRound(context);
            over = Exchanges(context);
            // A swelling judged on the exchange that ran the clock out is stopped in the rest
            // period too, as its line says.
            const bool roundRanItsCourse =
                state.BoutResult == 0 ||
                (state.BoutResult == kResultSwelling && state.SecondsLeft <= 0.0f);
            EndOfRound(context);
            EndOfRoundCommentary(context, roundRanItsCourse);
            // A stoppage decided between rounds (a swelling judged after the round's last
            // exchange) ends the bout in that round; no further round may start and decide again.
            over = over || state.BoutResult != 0;
        }
        Display& screen = context.Screen();
        if (screen.IsRingScreenLoaded()) {
            screen.EnableContinue(true, "Continue");
            state.ContinuePressed = 0;
            while (state.ContinuePressed == 0 && state.StopRequested == 0) {
                screen.PumpEvents(state);
            }
            screen.UnloadRingScreen();
        }
        if (state.StopRequested == 0) {
            ResultsHandOff(context, boutNumber, boutCount);
            WriteCommentaryFile(context);
        }
        state.CommentaryLog.clear();
        context.ReleaseCommentary();
    } while (state.RematchRequested != 0 && state.StopRequested == 0);
}

void BoutSetup(BoutContext& context) {
    BoutState& state = context.State;
    CBout& bout = context.Bout();
    state.StopRequested = 0;
    state.CurrentRound = 0;
    state.BoutWinner = 0;
    state.BoutResult = 0;
    state.ResultDetail = 0;
    // Each bout stands alone: the action starts from no position at all.
    state.RingPosition = 0;
    state.TkoWatch = {};
    state.RefereeErrorUsed = {};
    state.JudgesTenPointCards = {};
    state.PointsDeducted = {};
    state.CommentaryText.clear();
    state.Announcement = {};

    for (int i = 1; i <= 2; ++i) {
        CCombatant& f = context.Fighter(i);
        f.Stamina[0] = StartingStamina(f.Fighter, bout.ScheduledRounds);
        f.Punching[0] = f.Fighter.Punching;
        f.Counterpunching[0] = f.Fighter.Counterpunching;
        f.PunchesMissed[0] = f.Fighter.PunchesMissed;
        f.Defense[0] = f.Fighter.Defense;
        f.Aggressiveness[0] = f.Fighter.Aggressiveness;
        f.HittingPower[0] = f.Fighter.HittingPower;
        f.ChinVsKnockdown[0] = f.Fighter.ChinVsKnockdown;
    }

    if (context.Displayed()) {
        std::array<std::string, 3> names;
        std::array<std::string, 3> records;
        for (int i = 1; i <= 2; ++i) {
            const CFighter& f = context.Fighter(i).Fighter;
            names[i] = f.DisplayName(0);
            records[i] = std::to_string(f.Wins) + " - " + std::to_string(f.Losses) + " - " +
                         std::to_string(f.Draws);
        }
        Display& screen = context.Screen();
        screen.ShowRingScreen(names, records);
        screen.ShowClock(bout.RoundSeconds());
        screen.PumpEvents(state);
        if (bout.HideContinue) screen.HideContinueButton();
    }

    SetJudgesBias(context);
    context.StartCommentary();
}

void RoundStart(BoutContext& context) {
    BoutState& state = context.State;
    const CBout& bout = context.Bout();
    state.CurrentRound = static_cast<Integer>(std::min<int>(
        state.CurrentRound + 1, std::clamp<int>(bout.ScheduledRounds, 1, kMaxRounds)));
    const int round = state.CurrentRound;
    state.SecondsLeft = bout.RoundSeconds();
    AdvanceClock(context, 0.0f);
    state.RoundEndedEarly = 0;
    state.MotivationWindowOpen = true;
    if (context.Displayed()) {
        context.Screen().ShowRoundStart(round);
        state.RingPosition = 5;
    }
    state.KillerInstinctActive = 0;
    state.KillerInstinctOwner = 0;
    state.KillerInstinctLeft = 0;

    for (int i = 1; i <= 2; ++i) {
        CCombatant& f = context.Fighter(i);
        f.Strategy = 0;
        f.RoundPoints[round] = 0;
        f.Clinches[round] = 0;
        f.Movements = 0;
        CopyIntoRound(f, round);
        f.KillerInstinct = f.Fighter.KillerInstinct;
        f.OnRopes = false;
        f.PointDeduction = false;
        f.KnockdownsSuffered[round] = 0;
        f.CarryOverMark = false;
        f.Stamina[round] = f.Stamina[round - 1];
    }

    SetControlFactors(context);
    ApplyFatigue(context);
    SwellingTreatment(context);
    RefreshPanels(context);
    if (context.Displayed()) ChooseStrategies(context);
    for (int i = 1; i <= 2; ++i) {
        context.Fighter(i).RecordStrategy(round, state.KillerInstinctActive != 0);
    }
    state.RoundAggressor = static_cast<Integer>(ChooseAggressor(context));
    InjuryStoppageCheck(context);
    RefreshPanels(context);
}

void NewRound(BoutContext& context) {
    context.Commentary().NewRound(context.Fighters(), context.Bout());
    const int whole = context.Roll(4);
    const int tenths = context.Roll(5);
    AdvanceClock(context, static_cast<Single>(whole) + static_cast<Single>(tenths) / 10.0f);
}

bool Exchanges(BoutContext& context) {
    BoutState& state = context.State;
    CCommentary& commentary = context.Commentary();
    while (state.SecondsLeft != 0.0f && state.BoutResult == 0 && state.StopRequested != -1 &&
           state.RoundEndedEarly != -1) {
        AdvanceClock(context, 4.0f + static_cast<Single>(context.Roll(5)) / 10.0f);
        if (state.MotivationWindowOpen) {
            Motivation(context);
            // The corners talk only in the round's first half minute.
            if (state.SecondsLeft < context.Bout().RoundSeconds() - 30.0f) {
                state.MotivationWindowOpen = false;
            }
        }
        state.FighterInControl = static_cast<Integer>(ChooseFighterInControl(context, false));
        RefreshRingPanels(context);
        DoFighterAction(context, state.FighterInControl);
        RefreshInjuryPanels(context);
        RefereeStoppageCheck(context);
        RefreshRingPanels(context);
        commentary.StaminaCheck(context.Fighters(), context.Bout());
        commentary.CarryOverEffects(context.Fighters());
        commentary.NoEffects(context.Fighters());
        context.Screen().PumpEvents(state);
        RoundRunsLong(context);
        state.RoundEndedEarly = EarlyBell(context) ? -1 : 0;
    }
    CarryOverEffects(context);
    commentary.UnofficialScore(context.Fighters(), context.Bout());
    return state.BoutResult != 0 || state.CurrentRound == context.Bout().ScheduledRounds ||
           state.StopRequested != 0;
}

void EndOfRound(BoutContext& context) {
    if (context.State.BoutResult != 0) return;
    StaminaLoss(context);
    ScoreRound(context);
    SwellingGrowth(context);
    CutMenWork(context);
    RefreshInjuryPanels(context);
    RefreshRingPanels(context);
}

void EndOfRoundCommentary(BoutContext& context, bool roundRanItsCourse) {
    if (context.State.BoutResult != 0 && !roundRanItsCourse) {
        context.Commentary().TKOWinOrTechDraw();
        return;
    }
    // A bout stopped between rounds (a swelling judged at the bell) first hears the round end
    // like any other, with its verdict, and then the stoppage.
    if (context.State.RoundEndedEarly == 0) {
        context.Commentary().EndOfRound(context.Fighters(), context.Bout());
    } else {
        // A round the bell ended early still gets its verdict from ringside.
        context.Commentary().EarlyBell(context.Fighters());
    }
    if (context.State.BoutResult != 0) context.Commentary().TKOWinOrTechDraw();
}

void ResultsHandOff(BoutContext& context, Long boutNumber, Long boutCount) {
    Decide(context);
    UpdateCareerRecords(context, boutNumber, boutCount);
    ResultAnnouncement& announcement = context.State.Announcement;
    announcement = {};
    context.Commentary().AnnounceResults(announcement, context.Fighters(), context.Bout());
    ApplyTitleChange(context, announcement);
    if (context.Bout().NoDisplay) return;
    context.Screen().DisplayAnnouncer(announcement, context);
    PostFightScreens(context);
}

TextLog CommentaryFileText(BoutContext& context) {
    CCommentary& commentary = context.Commentary();
    const std::string name1 = UpperCase(context.Fighter(1).Fighter.DisplayName(0));
    const std::string name2 = UpperCase(context.Fighter(2).Fighter.DisplayName(0));
    const std::string versus = commentary.Text(8002);
    const std::string matchup = name1 + versus + name2;
    const std::string& site = context.Bout().Location.Name;
    const std::string date = FormatDate(context.Bout().FightDate, kDateFormat);

    std::string text = commentary.Text(8001);
    text.reserve(text.size() + 3 * 80 + matchup.size() + site.size() + date.size() + 16);
    const auto centred = [&text](const std::string& line) {
        text.append(CentringBlanks(line.size())).append(line).append(kLineBreak);
    };
    centred(matchup);
    text += kLineBreak;
    centred(site);
    centred(date);
    text += kLineBreak;
    text += kLineBreak;
    // The heading goes into the room kept in front of the log, which becomes the file's text.
    TextLog file = std::move(context.State.CommentaryLog);
    file.prepend(text);
    return file;
}

void WriteCommentaryFile(BoutContext& context) {
    BoutState& state = context.State;
    // The log itself is emptied by the driver straight after; the file's text is kept.
    state.CommentaryText = CommentaryFileText(context);
    if (context.ProgramFolder().empty()) return;
    const std::filesystem::path path =
        std::filesystem::path(context.ProgramFolder()) / kCommentaryFileName;
    // Written over the old file in one step: a kill at any moment leaves the old or the new one.
    WriteFileAtomically(path.string(), state.CommentaryText);
}

}  // namespace korvell
