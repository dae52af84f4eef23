#pragma once
// A batch: one pairing fought many times, unattended, from the same prepared fighters. Repeat
// k (0-based) is fought with the seed SeededRandom::DeriveSeed(seed, k), whichever thread
// fights it, so the batch's figures depend only on its inputs and seed, never on how many
// threads share the work.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/bout_context.h"
#include "engine/engine_options.h"
#include "engine/round_stats.h"
#include "engine/schedule_statistics.h"
#include "outside/bout.h"
#include "outside/combatant.h"

namespace korvell {

struct BoutRunResult;

struct BatchInputs {
    CCombatant Fighter1;
    CCombatant Fighter2;
    CBout Bout;
    std::uint64_t Seed = 0;
    Long Repeats = 1;
    // Threads to use; 0 means one per core. Never more than there are repeats.
    int Jobs = 0;
    EngineOptions Options;
    CommentaryTextSource Texts;
    // When set, Commentary.txt is written there once, after the batch, with the last repeat's
    // commentary; the repeats themselves write nothing.
    std::string ProgramFolder;
};

// Every judge's score of every completed round, read as the ten-point system gives it.
enum RoundScoreKind { kScoreEven = 0, kScoreOnePoint = 1, kScoreTwoPoints = 2, kScoreWide = 3 };

struct BatchStatistics {
    ScheduleStatistics Schedule;
    Long Knockdowns = 0;
    Long BoutsWithKnockdown = 0;
    Long Cuts = 0;  // locations cut, both fighters
    Long FoulsWarned = 0;
    Long PointsDeducted = 0;
    Long Landed = 0;  // both fighters, each punch counted as four
    Long Missed = 0;
    std::array<Long, 3> LandedBy{};  // [fighter 1..2], each punch counted as four
    std::array<Long, 3> MissedBy{};
    // By punch type 1..10, both fighters: punches landed (each counted as four) and knockdowns.
    std::array<Long, 11> LandedByPunch{};
    std::array<Long, 11> KnockdownsByPunch{};
    std::array<Long, 15> Results{};      // bouts by result code 1..14
    std::array<Long, 4> RoundsScored{};  // by RoundScoreKind: "10-10", "10-9", "10-8", "10-7+"
    // By round number 1..15: how many bouts got to the round, and what their rounds of that
    // number came to, added up per fighter [round][fighter 1..2]; a round's mean is its sum
    // over its bouts.
    std::array<Long, kMaxRounds + 1> BoutsInRound{};
    std::array<std::array<RoundPunchStats, 3>, kMaxRounds + 1> RoundSums{};
    // The last repeat's commentary, as its Commentary.txt reads.
    std::string LastCommentary;
    // Message boxes of impossible states, in the order of the repeats.
    std::vector<std::string> Warnings;
};

// Adds one fought repeat.
void AddToBatchStatistics(BatchStatistics& statistics, const BoutRunResult& result,
                          const CBout& bout);
// Adds another batch's figures (the repeats of one thread) to these.
void MergeBatchStatistics(BatchStatistics& into, const BatchStatistics& part);

// Fights the batch. Throws std::invalid_argument for fewer than 1 repeat or a bout of other
// than 1 to 15 rounds, and FileError when Commentary.txt cannot be written.
BatchStatistics RunBatch(const BatchInputs& inputs);

}  // namespace korvell
