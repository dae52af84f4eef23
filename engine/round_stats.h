#pragma once
// What each round of a bout came to, the way a broadcast's punch-stats graphic shows it: per
// fighter the punches thrown and landed, the jabs and the power punches landed, the knockdowns
// he scored and his punch points, and the three judges' scores of every round they scored.
//
// Counted as the ring panels count, each simulated punch as four: landed is every kind of both
// point values (so the rounds add up to LandedTotal), thrown is what the punching accuracy the
// program shows implies (ThrownPunches), power punches are the hooks, crosses, combinations and
// uppercuts, so jabs and power punches make up the landed. Everything is read from the
// per-round counters the engine keeps while it fights, so a bout costs nothing more to fight;
// the figures are fixed-size values, made without allocating.

#include <array>

#include "outside/basic_types.h"

namespace korvell {

struct BoutState;
struct CCombatant;
struct FighterPair;

// The punches thrown that a count of landed and missed punch events stands for: four real punches
// each, divided by the share the shown accuracy keeps (ShownAccuracy), rounded to the nearest.
// Landed over thrown is then the accuracy shown after the bout, as docs/realism.md reads them.
Long ThrownPunches(Long counted);

struct RoundPunchStats {
    Long Thrown = 0;
    Long Landed = 0;
    Long JabsLanded = 0;
    Long PowerLanded = 0;
    Long Knockdowns = 0;  // knockdowns he scored
    Long Points = 0;      // his punch points (the ring screen's points of the round)

    RoundPunchStats& operator+=(const RoundPunchStats& other);
    friend bool operator==(const RoundPunchStats&, const RoundPunchStats&) = default;
};

struct RoundStats {
    std::array<RoundPunchStats, 3> Fighters{};  // [fighter 1..2]
    // Whether the judges scored the round; a round a stoppage cut short is not scored.
    bool Scored = false;
    // [judge 1..3][fighter 1..2]: the round's scores as the cards show them, when Scored.
    std::array<std::array<Long, 3>, 4> Judges{};
};

struct BoutRoundStats {
    int Rounds = 0;                                  // rounds fought, the last perhaps cut short
    std::array<RoundStats, kMaxRounds + 1> Round{};  // [round 1..Rounds]
    std::array<RoundPunchStats, 3> Bout{};           // [fighter 1..2]: the rounds added up
};

// Fighter's figures of one round (1..15); round 0 gives the whole bout.
RoundPunchStats FighterRoundStats(const CCombatant& fighter, const CCombatant& opponent, int round);

// The bout's rounds 1..roundsFought (kept within 0..15); `scored` says which rounds the judges
// scored (TenPointCards::Scored).
BoutRoundStats CollectRoundStats(const FighterPair& fighters, int roundsFought,
                                 const std::array<bool, kMaxRounds + 1>& scored);
// The rounds of a bout so far, or of the finished bout.
BoutRoundStats CollectRoundStats(const FighterPair& fighters, const BoutState& state);

}  // namespace korvell
