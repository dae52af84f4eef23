#pragma once
// A stored fighter: identity, ratings, punch mix, career record and the derived career figures.
// Ratings keep the raw numbers the bout engine compares; where the record screen shows a reversed
// scale (chin, recovery, defense, ...) a lower number is the better one.

#include <string>
#include <vector>

#include "outside/basic_types.h"
#include "outside/date.h"

namespace korvell {

// Punching accuracy as the program shows it, from the punches landed and missed as counted: the
// whole percent landed less 40 % of it. A bout's clock leaves room for only so many punch events,
// so each counted miss stands for more punches than a counted landed one; the figure reads the
// counts as a real connect rate (30 landed of 60 counted shows 30.0). 0 when nothing was counted.
inline constexpr double kShownAccuracyShare = 0.6;
double ShownAccuracy(Long landed, Long missed);

struct CFighter {
    // Identity
    Long FighterId = 0;
    std::string FirstName;
    std::string LastName;
    std::string ThirdName;  // nickname or suffix shown after the last name
    Long GroupId = 0;
    Integer Division = 0;  // 0..16
    Long Rank = 0;         // 0 unranked, negative champion, else ranking position
    std::string TitleIds;  // "|3|17|" or empty
    std::string PicturePath;
    Long TrainerId = 1;
    Long CutManId = 3;

    // Ratings
    Integer CFvsBoxer = 8;
    Integer CFvsSlugger = 8;
    Integer HittingPower = 6;
    Integer ChinVsKnockdown = 5;
    Integer ChinVsKnockout = 5;
    Integer Recovery = 5;
    Integer ResistanceToCuts = 2;
    Integer AbsorbPunishment = 3;
    Integer KillerInstinct = 5;
    Integer Aggressiveness = 5;
    Integer Endurance = 8;
    Integer Defense = 0;
    Integer FastStarter = 2;
    Integer FightOnRopes = 2;
    Integer Punching = 34;
    Integer Counterpunching = 34;
    Integer PunchesMissed = 50;
    Integer Clinching = 40;
    Integer Conditioning = 6;
    Integer Intellect = 5;
    Integer Proficiency = 6;
    Integer FightInside = 2;
    Integer FightOutside = 2;
    Integer CoverUp = 2;
    Integer GoForKnockout = 2;
    Integer DrawPower = 5;
    Integer Handedness = 0;    // 0 right handed, 1 left handed
    Integer CareerStatus = 0;  // 0 active, 1 retired
    Integer Heritage = 0;      // 0..3
    Integer IsFemale = 0;
    Integer Style = 0;  // 0 boxer, 1 slugger, 2 either
    Integer Fouls = 0;  // 0..2

    // Punch mix: shares in percent (steps of 0.25), the ten summing to 100.
    Single Jabs2Pt = 20, Jabs3Pt = 10;
    Single Hooks2Pt = 15, Hooks3Pt = 10;
    Single Crosses2Pt = 15, Crosses3Pt = 10;
    Single Combinations2Pt = 5, Combinations3Pt = 5;
    Single Uppercuts2Pt = 5, Uppercuts3Pt = 5;

    // Career record
    Long Wins = 0;
    Long Losses = 0;
    Long Draws = 0;
    Long Knockouts = 0;
    Long TKOs = 0;
    Long KnockdownsFor = 0;
    Long KnockdownsAgainst = 0;
    Long TotalPl = 0;    // punches landed
    Long TotalPm = 0;    // punches missed
    Long OpTotalPl = 0;  // opponents' punches landed
    Long OpTotalPm = 0;  // opponents' punches missed
    Long Cuts = 0;
    Long OpCuts = 0;
    Long TotalRounds = 0;
    Single PerformanceRating = 0;  // performance points; a draw can earn a half point
    bool Modified = false;
    // The day of the last bout on record (no date when none is known): a seed career's last
    // bout, then every bout written back. The rankings leave out a fighter idle for too long.
    Date LastFightDate;

    void CopyTo(CFighter& target) const { target = *this; }
    // Only the career record (the counters a bout adds to, the performance rating and the
    // modified mark) and, with `withTitles`, the titles held; identity and ratings stay the
    // target's own.
    void CopyCareerRecordTo(CFighter& target, bool withTitles) const;

    // "First Last" (flag 0); "Last, First" (flag 1); either followed by ThirdName when set.
    std::string DisplayName(int flag) const;
    std::string RecordText() const;  // "W-L-D"
    Long TotalFights() const { return Wins + Losses + Draws; }
    double WinPct() const;                    // wins per bout fought, 0 when none
    double KnockoutPct() const;               // wins inside the distance per bout, 0 when none
    double PunchingAccuracy() const;          // ShownAccuracy of the career's punches
    double OpponentPunchingAccuracy() const;  // the same for the opponents
    double AverageRounds() const;             // rounds per bout fought, 0 when none
    Integer OverallRating() const;            // 0..100 from the ratings
    // The share of punch type 1..10 (1..5 three-point kinds, 6..10 two-point kinds).
    Single PunchShare(int punchType) const;
    // The ten shares added up (100 for a complete punch mix).
    Single PunchShareTotal() const;
    // The ids listed in TitleIds, in their order; the names are the titles collection's.
    std::vector<Long> TitleIdList() const;
};

// Inline: the punch draws read all ten shares for every punch.
inline Single CFighter::PunchShare(int punchType) const {
    switch (punchType) {
        case 1:
            return Jabs3Pt;
        case 2:
            return Hooks3Pt;
        case 3:
            return Crosses3Pt;
        case 4:
            return Combinations3Pt;
        case 5:
            return Uppercuts3Pt;
        case 6:
            return Jabs2Pt;
        case 7:
            return Hooks2Pt;
        case 8:
            return Crosses2Pt;
        case 9:
            return Combinations2Pt;
        case 10:
            return Uppercuts2Pt;
        default:
            return 0;
    }
}

}  // namespace korvell
