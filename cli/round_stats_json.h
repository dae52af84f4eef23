#pragma once
// The rounds of a bout in the terminal's JSON: `fight --json` gives each round's figures and
// the judges' scores, `batch --json` each round number's means over the bouts that got to it.
// Both name a fighter's figures alike.

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/batch.h"
#include "engine/numbers.h"
#include "engine/round_stats.h"

namespace korvell::cli {

inline constexpr std::array<std::pair<const char*, Long RoundPunchStats::*>, 6> kRoundFigures = {{
    {"thrown", &RoundPunchStats::Thrown},
    {"landed", &RoundPunchStats::Landed},
    {"jabs_landed", &RoundPunchStats::JabsLanded},
    {"power_landed", &RoundPunchStats::PowerLanded},
    {"knockdowns", &RoundPunchStats::Knockdowns},
    {"points", &RoundPunchStats::Points},
}};

// One round of one bout: "round", "fighters" (two objects of the six figures) and "judges",
// three pairs of that round's scores, or null for a round the judges did not score (one a
// stoppage cut short).
inline nlohmann::json RoundsJson(const BoutRoundStats& stats) {
    nlohmann::json rounds = nlohmann::json::array();
    for (int r = 1; r <= stats.Rounds; ++r) {
        const RoundStats& round = stats.Round[static_cast<std::size_t>(r)];
        nlohmann::json fighters = nlohmann::json::array();
        for (std::size_t k = 1; k <= 2; ++k) {
            nlohmann::json figures = nlohmann::json::object();
            for (const auto& [key, member] : kRoundFigures)
                figures[key] = round.Fighters[k].*member;
            fighters.push_back(figures);
        }
        nlohmann::json judges = nullptr;
        if (round.Scored) {
            judges = nlohmann::json::array();
            for (std::size_t j = 1; j <= 3; ++j) {
                judges.push_back({round.Judges[j][1], round.Judges[j][2]});
            }
        }
        rounds.push_back({{"round", r}, {"fighters", fighters}, {"judges", judges}});
    }
    return rounds;
}

// Each round number some bout of the batch got to: "round", "bouts" (how many got to it) and
// "fighters", two objects of the six figures' means over those bouts, to two decimals.
inline nlohmann::ordered_json RoundMeansJson(const BatchStatistics& statistics) {
    nlohmann::ordered_json rounds = nlohmann::ordered_json::array();
    for (std::size_t r = 1; r <= kMaxRounds; ++r) {
        const Long bouts = statistics.BoutsInRound[r];
        if (bouts == 0) continue;
        nlohmann::ordered_json fighters = nlohmann::ordered_json::array();
        for (std::size_t k = 1; k <= 2; ++k) {
            nlohmann::ordered_json figures = nlohmann::ordered_json::object();
            for (const auto& [key, member] : kRoundFigures) {
                const double mean = double(statistics.RoundSums[r][k].*member) / double(bouts);
                figures[key] = double(RoundHalfEvenWhole(mean * 100.0)) / 100.0;
            }
            fighters.push_back(figures);
        }
        rounds.push_back({{"round", r}, {"bouts", bouts}, {"fighters", fighters}});
    }
    return rounds;
}

}  // namespace korvell::cli
