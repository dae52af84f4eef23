#include "engine/career.h"

#include "commentary/result_announcement.h"
#include "engine/bout_context.h"

namespace korvell {

// First body: the career counters. The history entry and the refresh from the store come with
// the records work.
void UpdateCareerRecords(BoutContext& context, Long, Long) {
    const BoutState& state = context.State;
    for (int i = 1; i <= 2; ++i) {
        CCombatant& me = context.Fighter(i);
        const CCombatant& opponent = context.Fighter(OtherFighter(i));
        CFighter& record = me.Fighter;
        record.TotalPl += 4 * me.LandedTotal(0, 0);
        record.TotalPm += 4 * me.TotalMisses();
        record.Cuts += CutCount(me);
        record.OpTotalPl += 4 * opponent.LandedTotal(0, 0);
        record.OpTotalPm += 4 * opponent.TotalMisses();
        record.OpCuts += CutCount(opponent);
        if (state.BoutWinner <= 0) {
            ++record.Draws;
        } else if (state.BoutWinner == i) {
            ++record.Wins;
        } else {
            ++record.Losses;
        }
        if (state.BoutWinner == i && state.BoutResult == kResultKnockout) ++record.Knockouts;
        if (state.BoutWinner == i && state.BoutResult >= kResultRefereeStoppage &&
            state.BoutResult <= kResultThreeKnockdowns) {
            ++record.TKOs;
        }
        record.PerformanceRating += static_cast<Long>(BoutPerformance(context, i));
        record.Modified = true;
        record.KnockdownsFor += me.KnockdownsScored;
        record.KnockdownsAgainst += opponent.KnockdownsScored;
        record.TotalRounds += state.CurrentRound;
    }
}

Single BoutPerformance(const BoutContext& context, int fighter) {
    const int result = context.State.BoutResult;
    const Single rating =
        static_cast<Single>(context.Fighter(OtherFighter(fighter)).Fighter.OverallRating());
    if (result == 4 || result == 5 || result == 6 || result == 14) return rating / 2 + 5;
    if (context.State.BoutWinner == fighter) return rating + 10;
    return rating - 15;
}

int CutCount(const CCombatant& fighter) {
    int count = 0;
    for (int location = 1; location <= 8; ++location) {
        if (fighter.Cut[location] != 0) ++count;
    }
    return count;
}

void ApplyTitleChange(BoutContext& context, const ResultAnnouncement& announcement) {
    const Long title = context.Bout().TitleId;
    const int winner = context.State.BoutWinner;
    if (title == 0 || announcement.TitleRetained || winner < 1 || winner > 2) return;
    const std::string entry = "|" + std::to_string(title) + "|";
    if (announcement.NewChampion) {
        std::string& loserTitles = context.Fighter(OtherFighter(winner)).Fighter.TitleIds;
        if (const auto at = loserTitles.find(entry); at != std::string::npos) {
            loserTitles.replace(at, entry.size(), "|");
            if (loserTitles == "|") loserTitles.clear();
        }
    }
    std::string& winnerTitles = context.Fighter(winner).Fighter.TitleIds;
    winnerTitles = winnerTitles.empty() ? entry : winnerTitles + std::to_string(title) + "|";
}

}  // namespace korvell
