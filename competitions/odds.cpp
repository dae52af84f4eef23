/*
 * Estimates a pairing's betting line by fighting it many times from seeds derived from a fixed one
 * and counting wins and draws. SetOdds passes SimulateOdds' counts through NearestBettingLine,
 * which rounds the favourite-to-underdog ratio to the closest fraction in a fixed table, and
 * stores the line on the matchup. IsOffTheBoard later judges such a stored line from its text.
 */
#include "competitions/odds.h"

#include <array>
#include <charconv>
#include <cmath>

#include "outside/random_source.h"

namespace korvell {
namespace {

// The candidate lines in rising order of N/D. On a tie in distance the earlier entry is kept,
// because only a strictly smaller distance replaces the best so far.
constexpr std::array<BettingLine, 23> kLines = {{
    {1, 1},  {6, 5}, {7, 5},  {3, 2}, {8, 5},  {9, 5},  {2, 1},  {12, 5},
    {5, 2},  {3, 1}, {7, 2},  {4, 1}, {9, 2},  {5, 1},  {11, 2}, {6, 1},
    {13, 2}, {7, 1}, {15, 2}, {8, 1}, {10, 1}, {12, 1}, {15, 1},
}};

}  // namespace

// Repetition b is fought with a seed derived from kOddsSeed and b, so the same bout always yields
// the same counts.
OddsEstimate SimulateOdds(const CardBout& bout, int bouts) {
    OddsEstimate estimate;
    for (int b = 0; b < bouts; ++b) {
        const BoutRunResult r =
            FightCardBout(bout, SeededRandom::DeriveSeed(kOddsSeed, static_cast<std::uint64_t>(b)));
        ++estimate.Bouts;
        if (r.BoutWinner == 1) {
            ++estimate.Wins1;
        } else if (r.BoutWinner == 2) {
            ++estimate.Wins2;
        } else {
            // Any winner code other than 1 or 2 counts as a draw.
            ++estimate.Draws;
        }
    }
    return estimate;
}

BettingLine NearestBettingLine(double ratio) {
    // Ratios of 1 or less get 1-1, and so does NaN, which fails every comparison.
    if (!(ratio > 1.0)) return kLines.front();
    // Distances are log differences, so 2-1 against 3-1 weighs the same as 5-1 against 15-2. For
    // 300 wins to 100, the ratio 300.5/100.5 ≈ 2.99 lands on 3-1.
    const double wanted = std::log(ratio);
    BettingLine best = kLines.front();
    double bestDistance = std::abs(wanted);
    for (const BettingLine& line : kLines) {
        const double distance = std::abs(std::log(static_cast<double>(line.N) / line.D) - wanted);
        if (distance < bestDistance) {
            best = line;
            bestDistance = distance;
        }
    }
    return best;
}

void SetOdds(CMatchup& matchup, const OddsEstimate& estimate) {
    const bool oneFavoured = estimate.Wins1 >= estimate.Wins2;
    matchup.Favorite = oneFavoured ? 1 : 2;
    matchup.Underdog = oneFavoured ? 2 : 1;
    const int favourite = oneFavoured ? estimate.Wins1 : estimate.Wins2;
    const int underdog = oneFavoured ? estimate.Wins2 : estimate.Wins1;
    // Half a win on each side keeps a fighter who never won in the sample at a finite line.
    const BettingLine line = NearestBettingLine((favourite + 0.5) / (underdog + 0.5));
    matchup.OddsLine = line.Text();
    matchup.OddsRatio = line.Ratio();
}

bool IsOffTheBoard(const std::string& oddsLine) {
    // A line that is no line takes no wagers either; a bout without a line yet has none to judge.
    if (oddsLine.empty()) return false;
    const auto line = ParseOddsLine(oddsLine);
    if (!line) return true;
    // 7-1 and 13-2 are off the board; 6-1 and 11-2 are not.
    if (line->D == 1) return line->N > 6;
    if (line->D == 2) return line->N > 11;
    return line->N > 6 * line->D;
}

}  // namespace korvell
