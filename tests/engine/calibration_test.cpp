// The calibration suite over the seed roster: the central figures stay inside their bands, and
// the bench's signature matches the reference kept beside this test, so a change in how bouts
// come out is always made on purpose (the reference is updated in the same commit).

#include "engine/calibration.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/bench.h"
#include "outside/roster.h"
#include "outside/string_table.h"

namespace korvell {
namespace {

const std::string kData = std::string(KORVELL_SOURCE_DIR) + "/data/";

const CalibrationField& SeedField() {
    static const CalibrationField field = FieldFromRoster(LoadRoster(kData + "roster"));
    return field;
}

TEST(CalibrationSuite, PairsTheBestWithTheNextAndWithTheWorst) {
    const auto pairings = CalibrationPairings(SeedField(), 4, 1);
    ASSERT_EQ(pairings.size(), 2u);
    EXPECT_FALSE(pairings[0].Mismatch);
    EXPECT_TRUE(pairings[1].Mismatch);
    EXPECT_EQ(pairings[0].Fighter1.Fighter.FighterId, pairings[1].Fighter1.Fighter.FighterId);
    // The order is the stored ratings' order: preparation for the bout may lift the second of
    // two near-equal fighters above the first.
    const auto stored = [](const CCombatant& f) {
        for (const CFighter& s : SeedField().Fighters) {
            if (s.FighterId == f.Fighter.FighterId) return s.OverallRating();
        }
        ADD_FAILURE() << "fighter " << f.Fighter.FighterId << " is not in the field";
        return Integer{0};
    };
    EXPECT_GE(stored(pairings[0].Fighter1), stored(pairings[0].Fighter2));
    EXPECT_GT(stored(pairings[0].Fighter2), stored(pairings[1].Fighter2));
    for (const auto& p : pairings) {
        EXPECT_EQ(p.Bout.ScheduledRounds, 12);
        EXPECT_FALSE(p.Bout.Referee.Name.empty());
        EXPECT_NE(p.Fighter1.ConditionLevel, -2) << "not prepared";
    }
    EXPECT_EQ(CalibrationPairings(SeedField(), std::nullopt, 1).size(), 34u);
}

// The reduced suite: 500 bouts a pairing from a fixed seed, fought once for the tests below.
const std::vector<PairingStatistics>& ReducedSuite() {
    static const std::vector<PairingStatistics> pairings = [] {
        CalibrationOptions options;
        options.Bouts = 500;
        options.Seed = 2001;
        options.Jobs = 2;
        return RunCalibrationSuite(SeedField(), options);
    }();
    return pairings;
}

TEST(CalibrationSuite, CentralFiguresStayInsideTheirBands) {
    const auto figures = CalibrationFigures(ReducedSuite());
    // The figures that sit well inside their bands; those measured close to a band's edge are
    // left to the full suite (korvell-cli stats), where 500 bouts a pairing would flicker.
    const std::set<std::string> central = {"even_inside_distance",
                                           "even_heavyweight_inside_distance",
                                           "even_knockouts_among_stoppages",
                                           "even_unanimous",
                                           "even_first_fighter_share",
                                           "even_knockdown_bouts",
                                           "even_heavyweight_knockdown_bouts",
                                           "even_landed",
                                           "even_thrown",
                                           "even_connect_rate",
                                           "even_rounds_10_9",
                                           "even_rounds_10_8",
                                           "even_rounds_10_10",
                                           "mismatch_inside_distance",
                                           "mismatch_knockouts_among_stoppages",
                                           "mismatch_knockdown_bouts",
                                           "mismatch_favourite_landed",
                                           "mismatch_rounds_10_8"};
    std::size_t checked = 0;
    for (const CalibrationFigure& f : figures) {
        if (!central.count(f.Key)) continue;
        ++checked;
        EXPECT_TRUE(f.Ok) << f.Key << " " << f.Value << " outside " << f.Low << "-" << f.High;
    }
    EXPECT_EQ(checked, central.size());
}

TEST(CalibrationSuite, EveryDivisionsEvenPairingFloorsAndLandsWithinTheBands) {
    // Pooled figures can hide a division far off on either side (the pair's chins once put the
    // even bouts anywhere from 22 % to 74 % with a knockdown), so each even pairing is held on
    // its own to the knockdown and landed-punch bands.
    const std::set<std::string> perDivision = {"even_knockdown_bouts",
                                               "even_heavyweight_knockdown_bouts", "even_landed"};
    std::size_t evenPairings = 0;
    for (const PairingStatistics& pairing : ReducedSuite()) {
        if (pairing.Mismatch) continue;
        ++evenPairings;
        std::size_t checked = 0;
        for (const CalibrationFigure& f : CalibrationFigures({pairing})) {
            if (!perDivision.count(f.Key)) continue;
            ++checked;
            EXPECT_TRUE(f.Ok) << "division " << pairing.Division << " " << f.Key << " " << f.Value
                              << " outside " << f.Low << "-" << f.High;
        }
        EXPECT_EQ(checked, 2u) << "division " << pairing.Division;
    }
    EXPECT_EQ(evenPairings, 17u);
}

TEST(CalibrationSuite, SharesOfWholeBoutsGiveTheirSampleAndItsRange) {
    // 500 bouts: 100 stopped, none disqualified, and 400 decisions of which 40 were split.
    PairingStatistics pairing;
    pairing.Division = 5;
    BatchStatistics& s = pairing.Statistics;
    s.Schedule.Bouts = 500;
    s.Schedule.TotalRounds = 5000;
    s.Results[1] = 340;
    s.Results[2] = 40;
    s.Results[3] = 20;
    s.Results[7] = 100;
    s.LandedBy = {0, 40000, 40000};
    struct Case {
        const char* Key;
        Long Sample;
        double RangeLow;
        double RangeHigh;
    };
    // Wilson's interval: a share of 0 still leaves a range above it.
    const Case cases[] = {{"even_split", 400, 7.43, 13.33},
                          {"even_inside_distance", 500, 16.73, 23.73},
                          {"even_disqualifications", 500, 0.0, 0.76}};
    const auto figures = CalibrationFigures({pairing});
    const auto find = [&](const std::string& key) {
        for (const CalibrationFigure& f : figures) {
            if (f.Key == key) return f;
        }
        ADD_FAILURE() << key << " is missing";
        return CalibrationFigure{};
    };
    for (const Case& c : cases) {
        const CalibrationFigure f = find(c.Key);
        ASSERT_TRUE(f.Sample && f.RangeLow && f.RangeHigh) << c.Key;
        EXPECT_EQ(*f.Sample, c.Sample) << c.Key;
        EXPECT_NEAR(*f.RangeLow, c.RangeLow, 0.01) << c.Key;
        EXPECT_NEAR(*f.RangeHigh, c.RangeHigh, 0.01) << c.Key;
    }
    // Punches of one bout hang together: no binomial range for them.
    EXPECT_FALSE(find("even_landed").Sample);
}

TEST(CalibrationSuite, OneDivisionLeavesOutTheFiguresOfOthers) {
    CalibrationOptions options;
    options.Bouts = 20;
    options.Division = 5;
    const auto figures = CalibrationFigures(RunCalibrationSuite(SeedField(), options));
    for (const CalibrationFigure& f : figures) {
        EXPECT_EQ(f.Key.find("heavyweight"), std::string::npos) << f.Key;
    }
    options.Division = 16;
    CalibrationField empty = SeedField();
    empty.Fighters.clear();
    EXPECT_THROW(RunCalibrationSuite(empty, options), std::invalid_argument);
}

TEST(Bench, SignatureMatchesTheReference) {
    std::ifstream in(std::string(KORVELL_SOURCE_DIR) + "/tests/engine/bench_signature.txt");
    ASSERT_TRUE(in) << "tests/engine/bench_signature.txt is missing";
    std::string line;
    Long bouts = 0;
    std::uint64_t seed = 0;
    std::string reference;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        if (key == "bouts") fields >> bouts;
        if (key == "seed") fields >> seed;
        if (key == "signature") fields >> reference;
    }
    ASSERT_GT(bouts, 0);
    const StringTable texts = StringTable::LoadFolder(kData + "commentary");
    const BenchResult bench = RunBench(SeedField(), texts, bouts, seed);
    char signature[17];
    std::snprintf(signature, sizeof signature, "%016llx",
                  static_cast<unsigned long long>(bench.Signature));
    EXPECT_EQ(bench.Bouts, bouts);
    EXPECT_EQ(signature, reference)
        << "the engine fights differently; if that is meant, store the new signature";
}

TEST(Bench, TheAlternatingComparisonFightsTheBenchsOwnBouts) {
    // A count that ends part-way through a stretch: the last, short stretch is fought too.
    const Long bouts = kBenchStretch + 30;
    const StringTable texts = StringTable::LoadFolder(kData + "commentary");
    const BenchComparison runs = RunBenchComparison(SeedField(), texts, bouts, 2001);
    EXPECT_EQ(runs.FullLog.Signature, RunBench(SeedField(), texts, bouts, 2001).Signature);
    EXPECT_EQ(runs.EngineAlone.Signature,
              RunBench(SeedField(), TextSource(), bouts, 2001).Signature);
    EXPECT_NE(runs.FullLog.Signature, runs.EngineAlone.Signature);
    EXPECT_EQ(runs.FullLog.Bouts, bouts);
    EXPECT_GT(runs.FullLog.CpuSeconds, 0.0);
    EXPECT_GT(runs.EngineAlone.CpuSeconds, 0.0);
}

}  // namespace
}  // namespace korvell
