// The fight scheduler's largest everyday job: 20 pairings of the seed roster, 1000 repeats each,
// twelve rounds, the full commentary log, on every core, then both results pages and both CSV
// exports filled. One iteration is the whole job; the counter "rounds" is its signature.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "competitions/scheduler.h"
#include "outside/bout_officials.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "outside/environment.h"
#include "outside/string_table.h"

namespace {

using namespace korvell;

// The first 20 pairings of neighbours in the roster's list order within each division.
NScheduledBouts TwentyPairings(Database& db) {
    // Rules are the scheduler's stored defaults with officials filled in; the twelve-round setting
    // comes after LoadDefaults so the defaults cannot overwrite it.
    NScheduledBouts schedule;
    CBout rules;
    rules.LoadDefaults(db, static_cast<Integer>(BoutKindCode::Scheduler));
    FillMissingOfficials(db, rules);
    rules.ScheduledRounds = 12;
    NFighters fighters(db);
    // Divisions 0 to 63 are walked in order, and both loops stop as soon as 20 matchups are held,
    // so later divisions are never read once the schedule is full.
    for (int division = 0; division < 64 && schedule.Count() < 20; ++division) {
        const auto field = fighters.Fighters(0, division);
        // Fighters are paired 0 with 1, 2 with 3 and so on; i + 1 < size keeps a lone last fighter
        // in an odd-sized division out of the schedule.
        for (std::size_t i = 0; i + 1 < field.size() && schedule.Count() < 20; i += 2) {
            CMatchup m;
            m.Bout = rules;
            m.Repeats = 1000;
            // The matchup's per-corner arrays use indexes 1 and 2, so corner k takes field[i + k -
            // 1].
            for (int k = 1; k <= 2; ++k) {
                const CFighter& f = field[i + static_cast<std::size_t>(k - 1)];
                m.FighterId[k] = f.FighterId;
                m.LastName[k] = f.LastName;
                m.TrainerId[k] = f.TrainerId;
                m.CutManId[k] = f.CutManId;
                // Style 2 is stored as 0; every other style is copied as it is.
                m.Style[k] = f.Style == 2 ? 0 : f.Style;
            }
            schedule.Add(m);
        }
    }
    return schedule;
}

void BM_ScheduleTwentyPairingsOfAThousand(benchmark::State& state) {
    // mkdtemp replaces the XXXXXX in place, so the template must be a writable array; if it fails,
    // the benchmark is skipped.
    char folder[] = "/tmp/korvell-bench-XXXXXX";
    if (!::mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string resources = Environment::DefaultResourcesFolder();
    {
        Database db(std::string(folder) + "/Korvell.db", resources + "roster");
        const NScheduledBouts schedule = TwentyPairings(db);
        const StringTable texts = StringTable::LoadFolder(resources + "commentary");
        ScheduleRunOptions options;
        options.Seed = 2001;
        options.Texts = texts;
        options.Titles = NTitles(db).All();
        std::int64_t rounds = 0;
        std::size_t shown = 0;
        for (auto _ : state) {
            const ScheduleRunResult run = RunScheduledBouts(db, schedule, options);
            // The lengths of both pages and both CSV exports are summed so that producing them is
            // part of the timed work and cannot be optimised away.
            shown += SummaryPageText(run.Summaries).size() + DetailsPageText(run.Bouts).size() +
                     SummaryCsv(run.Summaries).size() + DetailsCsv(run.Summaries, run.Bouts).size();
            for (const MatchupSummary& s : run.Summaries) rounds += s.TotalRounds;
        }
        benchmark::DoNotOptimize(shown);
        state.counters["rounds"] = static_cast<double>(rounds);
        // One iteration is 20 pairings of 1000 repeats, which is 20000 bouts.
        state.counters["bouts/s"] = benchmark::Counter(
            static_cast<double>(state.iterations() * 20000), benchmark::Counter::kIsRate);
    }
    // The error_code overload keeps a failed cleanup from throwing out of the benchmark.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
// Each run is the whole job, so one iteration per repetition is enough; wall time is reported
// because the bouts run on other threads.
BENCHMARK(BM_ScheduleTwentyPairingsOfAThousand)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
