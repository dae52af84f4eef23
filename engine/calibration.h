#pragma once
// The standard calibration suite: how closely bouts come out like professional boxing. Every
// division of the main group gives two pairings, the even one (its two best-rated fighters) and
// the mismatch (its best against its worst), each fought many times as a batch; the pooled
// figures (how bouts end, how rounds are scored, how many punches are thrown and land) are then
// held against the bands the game's numbers were tuned to.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/batch.h"
#include "outside/bout.h"
#include "outside/fighter.h"
#include "outside/officials.h"

namespace korvell {

struct Roster;

// What the suite fights with: the fighters and their corners, the group whose divisions are
// measured, and the rules (with officials) every bout is fought under.
struct CalibrationField {
    std::vector<CFighter> Fighters;
    std::vector<CCornerman> Cornermen;
    Long MainGroupId = 0;
    CBout Rules;
};

// The seed roster's field: its first group, the default rules and its first officials.
CalibrationField FieldFromRoster(const Roster& roster);

struct CalibrationPairing {
    Integer Division = 0;
    bool Mismatch = false;
    // Fighter 1 is the better rated, the favourite of a mismatch; both are prepared.
    CCombatant Fighter1;
    CCombatant Fighter2;
    CBout Bout;
};

// The suite's pairings, even before mismatch in each division, lightest last; a division with
// fewer than two active fighters gives none. With `division` only that division's pairings.
std::vector<CalibrationPairing> CalibrationPairings(const CalibrationField& field,
                                                    std::optional<int> division,
                                                    std::uint64_t seed);

struct PairingStatistics {
    Integer Division = 0;
    bool Mismatch = false;
    BatchStatistics Statistics;
};

// Bouts a pairing when none are asked for: the whole suite's pooled figures count a thousand
// bouts of each of its 34 pairings, a division's own figures only its two pairings, so a run for
// one division fights four times as many to keep its decisions' shares within a point or two.
constexpr Long kSuiteRunBouts = 1000;
constexpr Long kDivisionRunBouts = 4000;

struct CalibrationOptions {
    Long Bouts = kSuiteRunBouts;  // per pairing
    std::uint64_t Seed = 1;
    std::optional<int> Division;
    int Jobs = 0;  // threads per batch; 0 one per core
};

// Fights every pairing's batch. Throws std::invalid_argument when the field has no pairing.
std::vector<PairingStatistics> RunCalibrationSuite(const CalibrationField& field,
                                                   const CalibrationOptions& options);

// One measured figure and its band, in percent or in punches per fighter and round. Figures
// that must hold for every pairing on its own (the winners' shares) also give the lowest and
// highest pairing, and are inside the band only when both are.
struct CalibrationFigure {
    std::string Key;    // e.g. "even_inside_distance"
    std::string Label;  // e.g. "even: inside the distance"
    bool Percent = true;
    double Value = 0;
    std::optional<double> Lowest;
    std::optional<double> Highest;
    double Low = 0;
    double High = 0;
    bool Ok = false;
    // For a share of whole bouts (of all bouts, of the decisions or of the stoppages): how many
    // it is a share of, and the 95 % range that sample leaves around the measured value. A
    // division's few hundred decisions leave several points either way.
    std::optional<Long> Sample;
    std::optional<double> RangeLow;
    std::optional<double> RangeHigh;
};

// The figures the pairings' statistics give; a figure whose pairings were not fought (a suite
// run for one division) is left out.
std::vector<CalibrationFigure> CalibrationFigures(const std::vector<PairingStatistics>& pairings);

}  // namespace korvell
