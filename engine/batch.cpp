/*
 * Plays a batch of undisplayed bouts between the same two fighters and sums the figures. Worker
 * threads take repeat numbers from a shared atomic counter. Repeat k always gets a seed derived
 * from the batch seed and k, whichever thread runs it. Each thread adds its bouts into a
 * WorkerShare of its own, so no locking is needed while bouts run. After the join,
 * MergeBatchStatistics folds the shares together and the warnings are sorted back into repeat
 * order. The first exception stops the batch and is rethrown after every thread has finished.
 */
#include "engine/batch.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/bout_runner.h"
#include "engine/career.h"
#include "outside/files.h"
#include "outside/random_source.h"

namespace korvell {
namespace {

// What one thread gathers: its share of the figures and the warnings by repeat number, so the
// warnings can be put back into the repeats' order. Each share has cache lines of its own, so
// threads adding up their bouts side by side never write to a line another thread reads.
struct alignas(64) WorkerShare {
    BatchStatistics Statistics;
    // Each warning is paired with its repeat number, so RunBatch can restore the order of the
    // repeats.
    std::vector<std::pair<Long, std::string>> Warnings;
};

int ThreadCount(int jobs, Long repeats) {
    // If Jobs is zero or negative, the hardware thread count is used.
    long threads = jobs > 0 ? jobs : static_cast<long>(std::thread::hardware_concurrency());
    // That count may be 0, hence the floor of 1. Capping at repeats leaves no idle thread: with 8
    // cores and 3 repeats, 3 threads run. RunBatch checks repeats >= 1 before this runs, which the
    // clamp needs.
    threads = std::clamp<long>(threads, 1, repeats);
    return static_cast<int>(threads);
}

}  // namespace

void AddToBatchStatistics(BatchStatistics& statistics, const BoutRunResult& result,
                          const CBout& bout) {
    AddToScheduleStatistics(statistics.Schedule, result.Fighters, bout,
                            {result.BoutResult, result.BoutWinner, result.CurrentRound});
    Long knockdowns = 0;
    for (int i = 1; i <= 2; ++i) {
        const CCombatant& f = result.Fighters[i];
        knockdowns += f.KnockdownsScored;
        statistics.Cuts += CutCount(f);
        statistics.FoulsWarned += f.FoulWarnings;
        statistics.PointsDeducted += result.PointsDeducted[static_cast<std::size_t>(i)];
        const auto index = static_cast<std::size_t>(i);
        // Landed and missed counts are multiplied by four, the same as LandedByPunch below, so
        // these totals stay on one scale.
        const Long landed = 4 * f.LandedTotal(0, 0);
        const Long missed = 4 * f.TotalMisses();
        statistics.LandedBy[index] += landed;
        statistics.MissedBy[index] += missed;
        statistics.Landed += landed;
        statistics.Missed += missed;
        for (std::size_t type = 1; type <= 10; ++type) {
            for (int r = 1; r <= kMaxRounds; ++r) {
                statistics.LandedByPunch[type] += 4 * f.PunchesLanded[type][r];
            }
            statistics.KnockdownsByPunch[type] += f.KnockdownPunches[type];
        }
    }
    // Only result codes 1 to 14 are counted; any other code adds nothing to Results.
    if (result.BoutResult >= 1 && result.BoutResult <= 14) {
        ++statistics.Results[static_cast<std::size_t>(result.BoutResult)];
    }
    statistics.Knockdowns += knockdowns;
    if (knockdowns > 0) ++statistics.BoutsWithKnockdown;
    // Rounds are counted up to the round the bout reached, capped at kMaxRounds. BoutsInRound[r]
    // counts the bouts that reached round r.
    for (int round = 1; round <= std::min<int>(result.CurrentRound, kMaxRounds); ++round) {
        const auto r = static_cast<std::size_t>(round);
        ++statistics.BoutsInRound[r];
        for (int k = 1; k <= 2; ++k) {
            statistics.RoundSums[r][static_cast<std::size_t>(k)] +=
                FighterRoundStats(result.Fighters[k], result.Fighters[OtherFighter(k)], round);
        }
    }
    const TenPointCards& cards = result.JudgesTenPointCards;
    for (int round = 1; round <= kMaxRounds; ++round) {
        // Each scored round adds three entries, one per judge. Gaps of 3 or more share bucket 3,
        // so a 10 to 8 round goes to bucket 2 and 10 to 6 to bucket 3.
        if (!cards.Scored[static_cast<std::size_t>(round)]) continue;
        for (int j = 1; j <= 3; ++j) {
            const auto& score =
                cards.Score[static_cast<std::size_t>(j)][static_cast<std::size_t>(round)];
            const int gap = std::abs(score[1] - score[2]);
            ++statistics.RoundsScored[static_cast<std::size_t>(std::min(gap, 3))];
        }
    }
}

void MergeBatchStatistics(BatchStatistics& into, const BatchStatistics& part) {
    ScheduleStatistics& a = into.Schedule;
    const ScheduleStatistics& b = part.Schedule;
    // The fighter and schedule fields are copied only from a part that ran bouts, so an empty
    // share can't blank them. When several parts qualify, the last one wins.
    if (b.Bouts > 0) {
        a.Pairing = b.Pairing;
        a.DisplayName = b.DisplayName;
        a.FirstName = b.FirstName;
        a.LastName = b.LastName;
        a.ScheduledRounds = b.ScheduledRounds;
    }
    a.Bouts += b.Bouts;
    a.TotalRounds += b.TotalRounds;
    a.Draws += b.Draws;
    for (std::size_t i = 1; i <= 2; ++i) {
        a.Wins[i] += b.Wins[i];
        a.WinRounds[i] += b.WinRounds[i];
        for (std::size_t r = 0; r < a.WinsBy[i].size(); ++r) a.WinsBy[i][r] += b.WinsBy[i][r];
    }
    into.Knockdowns += part.Knockdowns;
    into.BoutsWithKnockdown += part.BoutsWithKnockdown;
    into.Cuts += part.Cuts;
    into.FoulsWarned += part.FoulsWarned;
    into.PointsDeducted += part.PointsDeducted;
    into.Landed += part.Landed;
    into.Missed += part.Missed;
    for (std::size_t i = 1; i <= 2; ++i) {
        into.LandedBy[i] += part.LandedBy[i];
        into.MissedBy[i] += part.MissedBy[i];
    }
    for (std::size_t type = 1; type <= 10; ++type) {
        into.LandedByPunch[type] += part.LandedByPunch[type];
        into.KnockdownsByPunch[type] += part.KnockdownsByPunch[type];
    }
    for (std::size_t code = 0; code < into.Results.size(); ++code) {
        into.Results[code] += part.Results[code];
    }
    for (std::size_t k = 0; k < into.RoundsScored.size(); ++k) {
        into.RoundsScored[k] += part.RoundsScored[k];
    }
    for (std::size_t r = 1; r <= kMaxRounds; ++r) {
        into.BoutsInRound[r] += part.BoutsInRound[r];
        for (std::size_t k = 1; k <= 2; ++k) into.RoundSums[r][k] += part.RoundSums[r][k];
    }
    // Only a non-empty commentary replaces the current one.
    if (!part.LastCommentary.empty()) into.LastCommentary = part.LastCommentary;
    into.Warnings.insert(into.Warnings.end(), part.Warnings.begin(), part.Warnings.end());
}

BatchStatistics RunBatch(const BatchInputs& inputs) {
    // These checks run before any thread starts and also guarantee the clamp bounds in
    // ThreadCount.
    if (inputs.Repeats < 1) throw std::invalid_argument("a batch needs at least one repeat");
    if (inputs.Bout.ScheduledRounds < 1 || inputs.Bout.ScheduledRounds > kMaxRounds) {
        throw std::invalid_argument("a bout is scheduled for 1 to " + std::to_string(kMaxRounds) +
                                    " rounds, not " + std::to_string(inputs.Bout.ScheduledRounds));
    }
    const int threads = ThreadCount(inputs.Jobs, inputs.Repeats);
    std::vector<WorkerShare> shares(static_cast<std::size_t>(threads));
    std::atomic<Long> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;

    auto work = [&](WorkerShare& share) {
        try {
            BoutRunInputs bout;
            bout.Fighter1 = inputs.Fighter1;
            bout.Fighter2 = inputs.Fighter2;
            bout.Bout = inputs.Bout;
            bout.Options = inputs.Options;
            bout.Texts = inputs.Texts;
            // Each pass claims the next free repeat number, so faster threads take more repeats.
            // The inputs are copied once per thread, and only the seed changes between repeats.
            for (Long k = next++; k < inputs.Repeats; k = next++) {
                bout.Seed = SeededRandom::DeriveSeed(inputs.Seed, static_cast<std::uint64_t>(k));
                const BoutRunResult result = RunUndisplayedBout(bout);
                AddToBatchStatistics(share.Statistics, result, inputs.Bout);
                for (const std::string& warning : result.Warnings) {
                    share.Warnings.emplace_back(k, warning);
                }
                // The last repeat's commentary is kept, whichever thread happens to run it.
                if (k == inputs.Repeats - 1) share.Statistics.LastCommentary = result.Commentary;
            }
        } catch (...) {
            // Only the first failure is kept. Setting next to Repeats makes the other threads stop
            // after the bout they are playing.
            const std::lock_guard<std::mutex> lock(failureLock);
            if (!failure) failure = std::current_exception();
            next = inputs.Repeats;
        }
    };

    // With a single thread the work runs on the calling thread, without starting a new one.
    if (threads == 1) {
        work(shares[0]);
    } else {
        std::vector<std::thread> pool;
        pool.reserve(static_cast<std::size_t>(threads));
        for (auto& share : shares) pool.emplace_back(work, std::ref(share));
        for (auto& thread : pool) thread.join();
    }
    if (failure) std::rethrow_exception(failure);

    BatchStatistics total;
    std::vector<std::pair<Long, std::string>> warnings;
    for (WorkerShare& share : shares) {
        MergeBatchStatistics(total, share.Statistics);
        warnings.insert(warnings.end(), share.Warnings.begin(), share.Warnings.end());
    }
    // A stable sort keeps each repeat's own warnings in the order they were raised.
    std::stable_sort(warnings.begin(), warnings.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Warnings gathered during the merge are dropped here, and the sorted list takes their place.
    total.Warnings.clear();
    for (auto& [repeat, text] : warnings) total.Warnings.push_back(std::move(text));

    if (!inputs.ProgramFolder.empty()) {
        std::string folder = inputs.ProgramFolder;
        // A missing trailing slash is added before the file name; no file is written when the
        // folder is empty.
        if (folder.back() != '/') folder += '/';
        WriteFileAtomically(folder + "Commentary.txt", total.LastCommentary);
    }
    return total;
}

}  // namespace korvell
