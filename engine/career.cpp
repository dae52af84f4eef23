/*
 * Records a finished bout. UpdateCareerRecords writes each fighter's history line through
 * AddHistoryEntry, may refresh the stored record, then adds the bout's punches, cuts, knockdowns,
 * rounds, result counters and BoutPerformance points to it. ApplyTitleChange edits the
 * bar-delimited TitleIds strings of the two records. The headline, summary line and score card
 * cell build their text from a FighterPair with a BoutOutcome or BoutState, so they still work
 * after the context is gone. Fighters are addressed as 1 and 2, and OtherFighter gives the
 * opponent.
 */
#include "engine/career.h"

#include <cstdio>

#include "commentary/result_announcement.h"
#include "engine/bout_context.h"
#include "engine/numbers.h"
#include "outside/formats.h"
#include "outside/lookup_tables.h"

namespace korvell {
namespace {

// The four result codes that count as a draw. BoutPerformance goes by these, while the career
// counters go by a winner of 0 or less.
bool IsDrawResult(int result) {
    return result == kResultMajorityDraw || result == kResultDraw || result == kResultSplitDraw ||
           result == kResultTechnicalDraw;
}

// The first character of a UTF-8 text, whole.
std::string FirstLetter(const std::string& text) {
    if (text.empty()) return {};
    std::size_t length = 1;
    // UTF-8 continuation bytes have the form 10xxxxxx, so the loop takes them along with the lead
    // byte: for the two bytes 0xC3 0x89 the length becomes 2.
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
        ++length;
    }
    return text.substr(0, length);
}

// Pads on the left to the given width and keeps a longer number whole: 7 at width 3 gives "  7",
// and 1234 gives "1234".
std::string RightAligned(int value, int width) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    }
    return text;
}

}  // namespace

BoutOutcome OutcomeOf(const BoutContext& context) {
    return {context.State.BoutResult, context.State.BoutWinner, context.State.CurrentRound};
}

std::string HistoryOpponentText(const CFighter& opponent) {
    std::string rank;
    if (opponent.Rank == 0) {
        rank = "UR";
    } else if (opponent.Rank < 0) {
        rank = "C ";
    } else {
        rank = std::to_string(opponent.Rank);
    }
    return FirstLetter(opponent.FirstName) + ". " + opponent.LastName + "   (" + rank + ")";
}

CHistoryEntry AddHistoryEntry(BoutContext& context, int fighter, Long boutNumber, Long boutCount) {
    const BoutState& state = context.State;
    const CBout& bout = context.Bout();
    CCombatant& me = context.Fighter(fighter);
    const CFighter& opponent = context.Fighter(OtherFighter(fighter)).Fighter;

    CHistoryEntry entry;
    entry.FighterId = me.Fighter.FighterId;
    entry.Division = DivisionName(opponent.Division, true);
    entry.FightDate = bout.FightDate;
    entry.Opponent = HistoryOpponentText(opponent);
    // A winner of 0 or any negative value is written as a draw.
    if (state.BoutWinner <= 0) {
        entry.WonLostDraw = "D";
    } else {
        entry.WonLostDraw = state.BoutWinner == fighter ? "W" : "L";
    }
    entry.Decision = ResultText(state.BoutResult, "", false);
    entry.LastRound = state.CurrentRound;
    entry.ScheduledRounds = bout.ScheduledRounds;
    // The note is written only when both numbers are positive; either one at 0 leaves Notes unset.
    if (boutNumber > 0 && boutCount > 0) {
        entry.Notes =
            "Scheduler Bout: " + std::to_string(boutNumber) + " of " + std::to_string(boutCount);
    }
    // The entry goes onto the combatant's NewHistory, not onto the record that a refresh may
    // replace; the caller gets its own copy.
    me.NewHistory.push_back(entry);
    return entry;
}

void UpdateCareerRecords(BoutContext& context, Long boutNumber, Long boutCount,
                         const FighterRefresh& refresh) {
    const BoutState& state = context.State;
    for (int i = 1; i <= 2; ++i) {
        // The history line is built before the refresh. Fighter 2's pass therefore reads fighter
        // 1's record after it was refreshed and counted, both for the opponent text and for the
        // rating in BoutPerformance.
        AddHistoryEntry(context, i, boutNumber, boutCount);
        CCombatant& me = context.Fighter(i);
        const CCombatant& opponent = context.Fighter(OtherFighter(i));
        CFighter& record = me.Fighter;
        if (refresh) refresh(record);
        // Each landed and missed punch counts four times in the career totals, both for the
        // fighter and against him.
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
        // Every result code from kResultRefereeStoppage to kResultThreeKnockdowns counts as a
        // stoppage win, so these codes must stay contiguous in that order.
        if (state.BoutWinner == i && state.BoutResult >= kResultRefereeStoppage &&
            state.BoutResult <= kResultThreeKnockdowns) {
            ++record.TKOs;
        }
        // Kept with its fraction: a draw earns half the opponent's rating, which may be odd.
        record.PerformanceRating += BoutPerformance(context, i);
        record.Modified = true;
        record.KnockdownsFor += me.KnockdownsScored;
        record.KnockdownsAgainst += opponent.KnockdownsScored;
        // The round the bout ended in counts as a whole round, so a stoppage in round 7 adds 7.
        record.TotalRounds += state.CurrentRound;
    }
}

// The points come from the opponent's overall rating. With a rating of 60, a draw gives 60 / 2 + 5
// = 35, a win gives 70 and a loss gives 45.
Single BoutPerformance(const BoutContext& context, int fighter) {
    const Single rating =
        static_cast<Single>(context.Fighter(OtherFighter(fighter)).Fighter.OverallRating());
    if (IsDrawResult(context.State.BoutResult)) return rating / 2 + 5;
    if (context.State.BoutWinner == fighter) return rating + 10;
    return rating - 15;
}

int CutCount(const CCombatant& fighter) {
    int count = 0;
    // Locations run from 1 to 8. A negative size is a cut the cut man closed, and it still counts.
    for (int location = 1; location <= 8; ++location) {
        if (fighter.Cut[static_cast<std::size_t>(location)] != 0) ++count;
    }
    return count;
}

Single PunchingAccuracyPercent(const CCombatant& fighter) {
    return static_cast<Single>(ShownAccuracy(fighter.LandedTotal(0, 0), fighter.TotalMisses()));
}

std::string PunchingAccuracyText(const CCombatant& fighter) {
    return FormatNumber(PunchingAccuracyPercent(fighter), kFormatAverage);
}

void ApplyTitleChange(BoutContext& context, const ResultAnnouncement& announcement) {
    const Long title = context.Bout().TitleId;
    const int winner = context.State.BoutWinner;
    // Nothing changes for a bout without a title (id 0), or when the announcement says the title
    // was retained.
    if (title == 0 || announcement.TitleRetained) return;
    // Without a winner nobody loses or gains the title.
    if (winner != 1 && winner != 2) return;
    const std::string id = std::to_string(title);
    // Titles are kept as ids between bars, as in "|5|9|". Searching with both bars keeps id 5 from
    // matching inside 15.
    const std::string entry = "|" + id + "|";
    if (announcement.NewChampion) {
        std::string& loserTitles = context.Fighter(OtherFighter(winner)).Fighter.TitleIds;
        if (const auto at = loserTitles.find(entry); at != std::string::npos) {
            // Replacing "|5|" with a single bar keeps the neighbours delimited: "|5|9|" becomes
            // "|9|", and a lone "|5|" becomes "|", which the next line empties.
            loserTitles.replace(at, entry.size(), "|");
        }
        if (loserTitles == "|") loserTitles.clear();
    }
    std::string& winnerTitles = context.Fighter(winner).Fighter.TitleIds;
    // An empty list starts as "|5|"; otherwise the id goes after the closing bar, so "|9|" becomes
    // "|9|5|". The winner gains the title whether or not a champion lost it.
    winnerTitles = winnerTitles.empty() ? entry : winnerTitles + id + "|";
}

ResultsHeadline FillResultsHeadline(const FighterPair& fighters, const CBout& bout,
                                    const BoutOutcome& outcome) {
    ResultsHeadline headline;
    headline.Location = bout.Location.Name;
    headline.Date = FormatDate(bout.FightDate, kDateFormat);
    const int winner = outcome.BoutWinner;
    if (winner != 1 && winner != 2) {
        headline.FightResults = "This fight was a Draw";
        return headline;
    }
    const std::string loser = fighters[OtherFighter(winner)].Fighter.DisplayName(0);
    headline.FightResults = fighters[winner].Fighter.DisplayName(0) + " wins by " +
                            ResultText(outcome.BoutResult, loser, false) + " in Round " +
                            std::to_string(outcome.CurrentRound);
    return headline;
}

std::string BoutSummaryLine(const FighterPair& fighters, const CBout& bout,
                            const BoutOutcome& outcome) {
    const int winner = outcome.BoutWinner;
    const std::string winnerName =
        (winner == 1 || winner == 2) ? fighters[winner].Fighter.LastName : "Draw";
    return fighters[1].Fighter.LastName + " vs " + fighters[2].Fighter.LastName + "\t" +
           winnerName + "\t" + ResultText(outcome.BoutResult, "", true) + "\t" +
           RightAligned(outcome.CurrentRound, 3) + "\t" + RightAligned(bout.ScheduledRounds, 3) +
           " Rounds";
}

std::string ScoreCardText(const FighterPair& fighters, const BoutState& state, int judge, int k,
                          int round) {
    if (round > state.CurrentRound) return {};
    // The round in progress shows "-" while seconds remain on its clock, and also whenever the
    // result code is above 6.
    if (round == state.CurrentRound && (state.SecondsLeft > 0 || state.BoutResult > 6)) {
        return "-";
    }
    return std::to_string(
        fighters[k].JudgeScore[static_cast<std::size_t>(judge)][static_cast<std::size_t>(round)]);
}

}  // namespace korvell
