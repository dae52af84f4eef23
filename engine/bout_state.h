#pragma once
// The state one running bout shares between the engine, the ring screen and the commentary:
// round, clock, result, the user's button flags, ring position, killer-instinct spell, the
// referee-stoppage watch and the commentary log. One value per bout, held by its BoutContext,
// so two bouts never see each other's state.

#include <array>
#include <string>

#include "commentary/result_announcement.h"
#include "outside/basic_types.h"
#include "outside/text_log.h"

namespace korvell {

// Bout result codes.
enum BoutResultCode : Integer {
    kResultNone = 0,
    kResultUnanimous = 1,
    kResultSplit = 2,
    kResultMajority = 3,
    kResultMajorityDraw = 4,
    kResultDraw = 5,
    kResultSplitDraw = 6,
    kResultKnockout = 7,
    kResultRefereeStoppage = 8,
    kResultSwelling = 9,
    kResultCut = 10,
    kResultInjury = 11,
    kResultDisqualification = 12,
    kResultThreeKnockdowns = 13,
    kResultTechnicalDraw = 14,
};

// Characters kept in front of the commentary log for the file's heading (its title, the
// fighters, the site and the date, centred): a longer heading moves the log once.
constexpr std::size_t kCommentaryHeadingRoom = 512;

// The referee may warn that he is watching a fighter who is taking a beating; the warning is
// given at most once per round.
struct TkoWatchState {
    bool Announced = false;
    Integer PossibleTkoFighter = 0;
    Integer WatchRound = 0;
};

// Which (kind 1..6, variant 1..5) referee errors have already happened, so none repeats.
struct RefereeErrorTable {
    std::array<std::array<bool, 6>, 7> Used{};
    bool IsUsed(int kind, int variant) const { return Used.at(kind).at(variant); }
    void MarkUsed(int kind, int variant) { Used.at(kind).at(variant) = true; }
};

// [judge 1..3][round][fighter 1..2], with Scored[round] set once the judges scored the round.
struct TenPointCards {
    std::array<std::array<std::array<Integer, 3>, kMaxRounds + 1>, 4> Score{};
    std::array<bool, kMaxRounds + 1> Scored{};
};

struct BoutState {
    Integer CurrentRound = 0;
    Single SecondsLeft = 0;  // kept to the millisecond by AdvanceClock
    Integer BoutResult = 0;
    Integer BoutWinner = 0;
    Integer ResultDetail = 0;
    Integer RoundEndedEarly = 0;
    Integer StopRequested = 0;    // -1 once the user pressed Stop
    Integer ContinuePressed = 0;  // -1 once the user pressed Begin or Continue
    Integer RematchRequested = 0;
    Integer RingPosition = 0;  // 1..9, 5 the centre; 0 before any position is set
    Integer KillerInstinctActive = 0;
    Integer KillerInstinctOwner = 0;
    Integer KillerInstinctLeft = 0;
    Integer RoundAggressor = 0;
    Integer FighterInControl = 0;
    // Cleared by the bout setup, so every bout of a batch has the same errors available.
    RefereeErrorTable RefereeErrorUsed;
    TkoWatchState TkoWatch;
    // The bout's lines, with room kept in front for the commentary file's heading, so that the
    // file's text is the log itself and not a copy of it.
    TextLog CommentaryLog;
    // What the last finished bout wrote to Commentary.txt (heading and log), taken over from the
    // log; empty when the bout was stopped.
    TextLog CommentaryText;
    // What the announcer read at the end of the last finished bout.
    ResultAnnouncement Announcement;
    // The motivation window of the corner: open from the round start until the corner has
    // spoken once the clock is below 150 seconds.
    bool MotivationWindowOpen = false;
    // Every judge's two scores of each scored round as the ten-point system gives them, before
    // the bout's scoring system converts them; cleared by the bout setup.
    TenPointCards JudgesTenPointCards;
    // Points deducted for fouls in the bout, [fighter 1..2]; cleared by the bout setup.
    std::array<Integer, 3> PointsDeducted{};
};

}  // namespace korvell
