#pragma once
// The betting line of a pairing. The line is honest: the pairing is fought a few hundred times
// without display, exactly as the card will fight it (same preparation, same rules, a fixed
// seed so the line never changes for the same pairing), and the favourite's line is the ratio
// of the two fighters' win counts rounded to the nearest usual betting fraction. Betting the
// favourite at N-D returns W + W x D / N, the underdog W + W x N / D; with the true ratio both
// sides get back on average what they staked times (1 - draw rate), so the house's margin is
// the draws, which lose every wager of their bout. docs/betting.md records the measurement.

#include <cstdint>
#include <string>

#include "competitions/card_bouts.h"
#include "outside/matchup.h"

namespace korvell {

// Bouts fought to set one line, and the seed they start from.
inline constexpr int kOddsBouts = 400;
inline constexpr std::uint64_t kOddsSeed = 20010417;

struct OddsEstimate {
    int Bouts = 0;
    int Wins1 = 0;
    int Wins2 = 0;
    int Draws = 0;
};

// Fights the bout `bouts` times from kOddsSeed and counts the outcomes.
OddsEstimate SimulateOdds(const CardBout& bout, int bouts = kOddsBouts);

struct BettingLine {
    int N = 1;
    int D = 1;
    std::string Text() const { return std::to_string(N) + "-" + std::to_string(D); }
    float Ratio() const { return static_cast<float>(N) / static_cast<float>(D); }
};
// The usual fraction nearest to the ratio (measured on a log scale), from 1-1 to 15-1.
BettingLine NearestBettingLine(double ratio);

// Sets OddsLine, OddsRatio, Favorite and Underdog from the counts. Fighter 1 is the favourite
// when the counts are even.
void SetOdds(CMatchup& matchup, const OddsEstimate& estimate);

// A line of more than 6-1 (N-1 with N above 6, N-2 with N above 11, N-D with N above 6D) is off
// the board: no wagers are taken on the bout. So is a text that is no line (ParseOddsLine).
bool IsOffTheBoard(const std::string& oddsLine);

}  // namespace korvell
