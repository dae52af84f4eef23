#pragma once
// The bout: its rules, officials, site, date, title and display options.

#include <array>

#include "outside/basic_types.h"
#include "outside/date.h"
#include "outside/officials.h"

namespace korvell {

class Database;

// Which flow a bout serves; the defaults are stored per kind.
enum class BoutKindCode : Integer { Single = 0, Scheduler = 1, Tournament = 2, FightCard = 3 };

struct CBout {
    Integer BoutKind = 0;
    Integer ScheduledRounds = 12;
    bool ThreeKnockdownRule = true;
    bool SavedByTheBell = false;
    bool MandatoryEightCount = true;
    bool CheckForInjuries = true;
    bool AdjustForWeightClass = false;
    bool TwoMinuteRounds = false;  // every round lasts 120 seconds instead of 180
    Integer ScoringSystem = 0;     // 0 ten-point must, 1 five-point must, 2 margin, 3 one per round
    Integer JudgesBias = 0;        // 0 none, 1 own bias, 2 random bias per judge
    std::array<CJudge, 4> Judge{};  // judges 1..3
    CReferee Referee;
    CAnnouncer Announcer;
    CLocation Location;
    Date FightDate = Date::Today();
    Long TitleId = 0;
    Integer BiasedFighter = 0;
    Integer BiasOneFighter = 0;
    Integer BiasTwoFighter = 0;
    bool NoDisplay = false;
    bool HideContinue = false;
    bool InteractiveCorner = false;
    Integer AdvisedCorner = 0;
    Integer RepeatBout = 1;  // how many times the scheduler fights the pairing

    void CopyTo(CBout& target) const { target = *this; }
    // Seconds on the round clock when a round starts.
    Single RoundSeconds() const { return TwoMinuteRounds ? 120.0f : 180.0f; }

    // Stores these rules, officials and options as the defaults of bouts of kind BoutKind. The
    // date and the title are never part of the defaults.
    void SaveDefaults(Database& db) const;
    // Makes this bout a new bout of `kind` with the stored defaults of that kind (the built-in
    // rules when none are stored), dated today.
    void LoadDefaults(Database& db, Integer kind);
};

}  // namespace korvell
