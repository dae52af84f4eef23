/*
 * Checks the scheduler from two sides: how a MatchupSummary tallied from given outcomes is laid
 * out as summary page lines, a chart and CSV text, and how RunScheduledBouts fights a schedule
 * against a fixture roster. Tally feeds each outcome through AddToMatchupSummary under fixed
 * names, so the layout tests need no database. The SchedulerRun fixture schedules three pairings
 * fought 12, 0 and 30 times. Its Store snapshot of every fighter's record, rating and history
 * count lets a test show that a run left the database unchanged.
 */
#include "competitions/scheduler.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/career.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "tests/outside/roster_fixture.h"
#include "tests/outside/temp_folder.h"

namespace korvell {
namespace {

using testing::TempFolder;

// A summary tallied from outcomes given as (winner, result code, round).
MatchupSummary Tally(const std::vector<std::array<int, 3>>& outcomes) {
    MatchupSummary s;
    s.Pairing = "Amsel vs Crale";
    // Corner names sit at indices 1 and 2, with index 0 left blank.
    s.LastName = {"", "Amsel", "Crale"};
    s.DisplayName = {"", "Rurik Amsel", "Tobin Crale"};
    s.ScheduledRounds = 10;
    for (const auto& [winner, result, round] : outcomes) {
        // AddToMatchupSummary takes the result code first and the winner second, the reverse of
        // the tuple order Tally's callers use.
        AddToMatchupSummary(s, {static_cast<Integer>(result), static_cast<Integer>(winner),
                                static_cast<Integer>(round)});
    }
    return s;
}

// Keeps only each line's text so a whole page compares as one vector.
std::vector<std::string> Texts(const std::vector<SummaryLine>& lines) {
    std::vector<std::string> texts;
    for (const SummaryLine& line : lines) texts.push_back(line.Text);
    return texts;
}

TEST(SchedulerSummary, SixThreeOneOfTenReadsAsThePageLaysItOut) {
    // A: 2 unanimous, 1 split, 1 knockout, 1 cut, 1 three-knockdown stoppage; B: 1 majority,
    // 2 referee stoppages; one technical draw.
    const MatchupSummary s = Tally({{1, 1, 10},
                                    {1, 1, 10},
                                    {1, 2, 10},
                                    {1, 7, 3},
                                    {1, 10, 6},
                                    {1, 13, 2},
                                    {2, 3, 10},
                                    {2, 8, 4},
                                    {2, 8, 7},
                                    {0, 14, 3}});
    // The heading shows 6-3-1 and the bout count 10. Amsel's win rounds 10+10+10+3+6+2 = 41 over 6
    // give 6.83, Crale's 10+4+7 = 21 over 3 give 7.0, and all 65 rounds over 10 bouts give 6.5. A
    // kind with no bouts, such as Amsel's majority decisions, gets no line.
    EXPECT_EQ(Texts(SummaryPageLines(1, s)), (std::vector<std::string>{
                                                 "\t1\tAmsel vs Crale\t6-3-1\t10",
                                                 "\t\t\tAmsel won 60% of the matches.",
                                                 "\t\t\t\tAverage rounds for wins:\t6.83",
                                                 "\t\t\t\tDecisions:\t3",
                                                 "\t\t\t\t\tUnanimous Decisions:\t2",
                                                 "\t\t\t\t\tSplit Decisions:\t1",
                                                 "\t\t\t\tStoppages:\t3",
                                                 "\t\t\t\t\tKnockouts:\t1",
                                                 "\t\t\t\t\tTechnical Knockouts:\t2",
                                                 "\t\t\t\t\t\tDue to Cuts:\t1",
                                                 "\t\t\t\t\t\tDue to 3 Knockdowns:\t1",
                                                 "\t\t\tCrale won 30% of the matches.",
                                                 "\t\t\t\tAverage rounds for wins:\t7.0",
                                                 "\t\t\t\tDecisions:\t1",
                                                 "\t\t\t\t\tMajority Decisions:\t1",
                                                 "\t\t\t\tStoppages:\t2",
                                                 "\t\t\t\t\tTechnical Knockouts:\t2",
                                                 "\t\t\t\t\t\tReferee's Decision:\t2",
                                                 "\t\t\tThere was 1 draw.",
                                                 "\t\t\tAverage number of rounds: \t6.5",
                                                 "",
                                             }));
    const auto lines = SummaryPageLines(1, s);
    // Index 3 is the Decisions total, 4 its unanimous detail and 9 the cuts line under technical
    // knockouts.
    EXPECT_EQ(lines[0].Kind, SummaryLineKind::Heading);
    EXPECT_EQ(lines[3].Kind, SummaryLineKind::Decisions);
    EXPECT_EQ(lines[4].Kind, SummaryLineKind::DecisionDetail);
    EXPECT_EQ(lines[9].Kind, SummaryLineKind::TechnicalDetail);
    EXPECT_EQ(lines.back().Kind, SummaryLineKind::Blank);
}

TEST(SchedulerSummary, AFighterWhoNeverWinsShowsOnlyTechnicalKnockoutsAmongHisLines) {
    // Amsel's wins in rounds 12, 5 and 8 average 25/3 = 8.33; Tally takes round 12 though 10
    // rounds are scheduled.
    const MatchupSummary s = Tally({{1, 1, 12}, {1, 7, 5}, {1, 9, 8}});
    const auto lines = Texts(SummaryPageLines(4, s));
    const auto from = std::find(lines.begin(), lines.end(), "\t\t\tCrale won 0% of the matches.");
    ASSERT_NE(from, lines.end());
    // A fighter with no wins still gets Decisions, Stoppages and Technical Knockouts lines at 0,
    // with no Knockouts line.
    EXPECT_EQ(std::vector<std::string>(from, from + 6),
              (std::vector<std::string>{
                  "\t\t\tCrale won 0% of the matches.", "\t\t\t\tAverage rounds for wins:\t0",
                  "\t\t\t\tDecisions:\t0", "\t\t\t\tStoppages:\t0",
                  "\t\t\t\t\tTechnical Knockouts:\t0", "\t\t\tThere were no draws."}));
    EXPECT_EQ(lines[0], "\t4\tAmsel vs Crale\t3-0-0\t3");
    EXPECT_EQ(lines[1], "\t\t\tAmsel won 100% of the matches.");
    EXPECT_EQ(lines[2], "\t\t\t\tAverage rounds for wins:\t8.33");
}

TEST(SchedulerSummary, DrawSentencesAndAPairingNeverFought) {
    struct Case {
        std::vector<std::array<int, 3>> Outcomes;
        std::string Draws;
    };
    // Codes 4, 5, 6 and 14 with winner 0 all count as draws; an empty tally reads as no draws.
    const std::vector<Case> cases = {
        {{{1, 1, 10}}, "\t\t\tThere were no draws."},
        {{{0, 5, 10}}, "\t\t\tThere was 1 draw."},
        {{{0, 4, 10}, {0, 6, 10}, {0, 14, 2}}, "\t\t\tThere were 3 draws."},
        {{}, "\t\t\tThere were no draws."},
    };
    for (const Case& c : cases) {
        const auto lines = Texts(SummaryPageLines(1, Tally(c.Outcomes)));
        // The draw sentence is third from the end, before the average rounds line and the closing
        // blank line.
        EXPECT_EQ(lines[lines.size() - 3], c.Draws);
    }
    // No bouts: 0-0-0, and 0 wherever there is nothing to divide by.
    const auto none = Texts(SummaryPageLines(2, Tally({})));
    EXPECT_EQ(none[0], "\t2\tAmsel vs Crale\t0-0-0\t0");
    EXPECT_EQ(none[1], "\t\t\tAmsel won 0% of the matches.");
    EXPECT_EQ(none[2], "\t\t\t\tAverage rounds for wins:\t0");
    EXPECT_EQ(none[none.size() - 2], "\t\t\tAverage number of rounds: \t0");
    // Three draws among 10-round bouts and a technical draw in round 2.
    const auto draws = Texts(SummaryPageLines(1, Tally(cases[2].Outcomes)));
    EXPECT_EQ(draws[0], "\t1\tAmsel vs Crale\t0-0-3\t3");
    // Rounds 10, 10 and 2 average 22/3 = 7.33.
    EXPECT_EQ(draws[draws.size() - 2], "\t\t\tAverage number of rounds: \t7.33");
}

TEST(SchedulerSummary, ChartCountsWinsByKindDrawsAndTheRoundsBoutsEndedIn) {
    const PairingChart chart = ChartOf(
        Tally({{1, 1, 10}, {1, 7, 3}, {1, 8, 3}, {2, 2, 10}, {2, 11, 5}, {2, 12, 5}, {0, 5, 10}}));
    EXPECT_EQ(chart.Pairing, "Amsel vs Crale");
    // Counts are indexed by winner with slot 0 unused. Codes 1 and 2 give one decision to each
    // corner, 7 a knockout to Amsel, and 8, 11 and 12 one technical knockout to Amsel and two to
    // Crale.
    EXPECT_EQ(chart.Decisions, (std::array<Long, 3>{0, 1, 1}));
    EXPECT_EQ(chart.Knockouts, (std::array<Long, 3>{0, 1, 0}));
    EXPECT_EQ(chart.TechnicalKnockouts, (std::array<Long, 3>{0, 1, 2}));
    EXPECT_EQ(chart.Draws, 1);
    // Ten counts, index r-1 for round r: two bouts ended in round 3, two in round 5 and three in
    // round 10.
    EXPECT_EQ(chart.EndedInRound, (std::vector<Long>{0, 0, 2, 0, 2, 0, 0, 0, 0, 3}));
}

TEST(SchedulerExport, CsvQuotesWhatASpreadsheetWouldMisread) {
    // Fields holding a comma, a quote or a line break are wrapped in quotes, with inner quotes
    // doubled; plain text and the empty string pass unchanged.
    EXPECT_EQ(CsvField("Amsel vs Crale"), "Amsel vs Crale");
    EXPECT_EQ(CsvField("Holt, Jr."), "\"Holt, Jr.\"");
    EXPECT_EQ(CsvField("Referee's \"TKO\""), "\"Referee's \"\"TKO\"\"\"");
    EXPECT_EQ(CsvField("two\nlines"), "\"two\nlines\"");
    EXPECT_EQ(CsvField(""), "");

    MatchupSummary s = Tally({{1, 1, 10}, {2, 7, 4}, {0, 5, 10}});
    s.DisplayName[2] = "Tobin \"Bull\" Crale, Jr.";
    const std::string summary = SummaryCsv({s});
    // Splits on CRLF and drops any text after the last one, so both rows counted below must end in
    // CRLF.
    const auto rows = [](const std::string& csv) {
        std::vector<std::string> out;
        for (std::size_t at = 0, end; (end = csv.find("\r\n", at)) != std::string::npos;
             at = end + 2) {
            out.push_back(csv.substr(at, end - at));
        }
        return out;
    };
    const auto lines = rows(summary);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("No.,Pairing,Fighter A,Fighter B,Scheduled Rounds,Bouts,Wins A,"
                             "Wins B,Draws,Win % A,Average Rounds for Wins A,Decisions A,",
                             0),
              0u);
    // Three bouts give one win to each corner and one draw; Amsel's share is 1/3 = 33.33, and his
    // single win, in round 10, averages 10.0.
    EXPECT_EQ(lines[1].rfind("1,Amsel vs Crale,Rurik Amsel,\"Tobin \"\"Bull\"\" Crale, Jr.\",10,"
                             "3,1,1,1,33.33,10.0,1,1,0,0,0,0,0,",
                             0),
              0u)
        << lines[1];
    // 8.0 is the rounds of all three bouts averaged, (10 + 4 + 10) / 3.
    EXPECT_EQ(lines[1].substr(lines[1].rfind(',')), ",8.0");
    // As many columns in every row (no field holds a comma outside quotes but that one).
    EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), ','),
              std::count(lines[1].begin(), lines[1].end(), ',') - 1);

    // Fields run pairing, repetition, winner, result code, round, scheduled rounds and an empty
    // text. The expected rows write winner 0 as Draw and the others by display name.
    const std::vector<ScheduledBoutResult> bouts = {
        {1, 1, 1, 1, 10, 10, ""}, {1, 2, 2, 7, 4, 10, ""}, {1, 3, 0, 5, 10, 10, ""}};
    EXPECT_EQ(DetailsCsv({s}, bouts),
              "No.,Pairing,Repetition,Winner,Result Code,Result,Round,Scheduled Rounds\r\n"
              "1,Amsel vs Crale,1,Rurik Amsel,1,Unanimous Decision,10,10\r\n"
              "1,Amsel vs Crale,2,\"Tobin \"\"Bull\"\" Crale, Jr.\",7,Knockout,4,10\r\n"
              "1,Amsel vs Crale,3,Draw,5,Draw,10,10\r\n");
}

// Two pairings of the fixture roster, the second fought more often than the first.
class SchedulerRun : public ::testing::Test {
  protected:
    TempFolder folder;
    Database db{folder.Path() + "Korvell.db", testing::FixtureRoster()};
    NScheduledBouts schedule;

    void SetUp() override {
        NFighters fighters(db);
        // Pairing 2 is fought 0 times, so it appears in the summaries with no bouts and adds
        // nothing to the 42 detail rows (12 + 30).
        const std::array<std::pair<Long, Long>, 3> pairs = {{{1, 2}, {4, 1}, {2, 4}}};
        const std::array<Integer, 3> repeats = {12, 0, 30};
        for (std::size_t p = 0; p < pairs.size(); ++p) {
            CMatchup m;
            for (int k = 1; k <= 2; ++k) {
                const CFighter f = fighters.Item(k == 1 ? pairs[p].first : pairs[p].second);
                m.FighterId[k] = f.FighterId;
                m.FirstName[k] = f.FirstName;
                m.LastName[k] = f.LastName;
            }
            m.Bout.ScheduledRounds = 8;
            m.Repeats = repeats[p];
            schedule.Add(m);
        }
    }

    // Joins each fighter's name, record, rating and history length, so any write by a run changes
    // the text.
    std::string Store() {
        std::string text;
        NFighters fighters(db);
        for (const CFighter& f : fighters.All()) {
            text += f.DisplayName(0) + " " + f.RecordText() + " " +
                    std::to_string(f.PerformanceRating) + " " +
                    std::to_string(fighters.HistoryRecords(f.FighterId).size()) + "\n";
        }
        return text;
    }

    static std::string Everything(const ScheduleRunResult& run) {
        std::string all = SummaryPageText(run.Summaries) + DetailsPageText(run.Bouts) +
                          SummaryCsv(run.Summaries) + DetailsCsv(run.Summaries, run.Bouts);
        for (const std::string& w : run.Warnings) all += w + "\n";
        return all;
    }
};

TEST_F(SchedulerRun, OneAndTwoThreadsGiveTheSameFiguresAndDetailsAndLeaveTheStoreAlone) {
    const std::string before = Store();
    ScheduleRunOptions options;
    options.Seed = 2001;
    options.Jobs = 1;
    const ScheduleRunResult one = RunScheduledBouts(db, schedule, options);
    options.Jobs = 2;
    std::vector<std::pair<Long, Long>> progress;
    const auto caller = std::this_thread::get_id();
    // Records each report and checks that it arrives on the calling thread even with two jobs.
    options.Progress = [&](Long done, Long scheduled) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        progress.emplace_back(done, scheduled);
    };
    const ScheduleRunResult two = RunScheduledBouts(db, schedule, options);
    // With the same seed, one and two jobs must give identical pages, CSVs and warnings.
    EXPECT_EQ(Everything(one), Everything(two));
    EXPECT_EQ(Store(), before);
    EXPECT_FALSE(two.Cancelled);

    ASSERT_EQ(two.Summaries.size(), 3u);
    EXPECT_EQ(two.Summaries[0].Bouts, 12);
    EXPECT_EQ(two.Summaries[1].Bouts, 0);
    EXPECT_EQ(two.Summaries[1].Pairing, "Holt vs Amsel");
    EXPECT_EQ(two.Summaries[2].Bouts, 30);
    ASSERT_EQ(two.Bouts.size(), 42u);
    for (std::size_t i = 0; i < two.Bouts.size(); ++i) {
        const ScheduledBoutResult& b = two.Bouts[i];
        // Bouts come in pairing order, then by repetition: index 12 is pairing 3, repetition 1,
        // since pairing 2 has none.
        EXPECT_EQ(b.Pairing, i < 12 ? 1 : 3);
        EXPECT_EQ(b.Repetition, static_cast<Long>(i < 12 ? i + 1 : i - 11));
        EXPECT_EQ(b.ScheduledRounds, 8);
    }
    // Every bout is counted once, in the figures and in the rounds it ended in.
    for (const MatchupSummary& s : two.Summaries) {
        EXPECT_EQ(s.Wins[1] + s.Wins[2] + s.Draws, s.Bouts);
        Long ended = 0;
        for (const Long n : s.EndedInRound) ended += n;
        EXPECT_EQ(ended, s.Bouts);
    }
    // A different seed fights different bouts.
    options.Progress = {};
    options.Seed = 2002;
    EXPECT_NE(DetailsPageText(RunScheduledBouts(db, schedule, options).Bouts),
              DetailsPageText(two.Bouts));

    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), (std::pair<Long, Long>{0, 42}));
    EXPECT_EQ(progress.back(), (std::pair<Long, Long>{42, 42}));
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

TEST_F(SchedulerRun, UpdateStatsAddsEveryBoutToBothCareersInBoutOrder) {
    NFighters fighters(db);
    const CFighter amsel = fighters.Item(1);
    const CFighter crale = fighters.Item(2);
    // Pairing 3 (fighters 2 and 4) is cut to 5 bouts; pairing 2 still has none, so fighter 1
    // fights only pairing 1.
    schedule.Item(3).Repeats = 5;
    schedule.SetUpdateStats(true);
    ScheduleRunOptions options;
    options.Seed = 77;
    options.Jobs = 2;
    const ScheduleRunResult run = RunScheduledBouts(db, schedule, options);

    // Amsel fought pairing 1 (12 bouts); Crale pairings 1 and 3 (17 bouts).
    const CFighter amselAfter = fighters.Item(1);
    const CFighter crale2 = fighters.Item(2);
    EXPECT_EQ(amselAfter.TotalFights(), amsel.TotalFights() + 12);
    EXPECT_EQ(amselAfter.Wins, amsel.Wins + run.Summaries[0].Wins[1]);
    EXPECT_EQ(crale2.TotalFights(), crale.TotalFights() + 17);
    // Crale is corner 2 in pairing 1 and corner 1 in pairing 3, so his wins come from Wins[2] of
    // the first and Wins[1] of the third.
    EXPECT_EQ(crale2.Wins, crale.Wins + run.Summaries[0].Wins[2] + run.Summaries[2].Wins[1]);
    EXPECT_GT(crale2.TotalRounds, crale.TotalRounds);

    const auto history = fighters.HistoryRecords(2);
    ASSERT_EQ(history.size(), 17u);
    for (std::size_t i = 0; i < 12; ++i) {
        // History keeps bout order: the first 12 lines are pairing 1, where Winner 2 is a win for
        // Crale in corner 2.
        EXPECT_EQ(history[i].Notes, "Scheduler Bout: " + std::to_string(i + 1) + " of 12");
        const ScheduledBoutResult& b = run.Bouts[i];
        EXPECT_EQ(history[i].WonLostDraw, b.Winner == 0 ? "D" : (b.Winner == 2 ? "W" : "L"));
        EXPECT_EQ(history[i].LastRound, b.Round);
    }
    // The last of the 17 lines is pairing 3's fifth bout.
    EXPECT_EQ(history[16].Notes, "Scheduler Bout: 5 of 5");
}

TEST_F(SchedulerRun, ACancelKeepsTheBoutsFoughtSoFarInOrder) {
    // With 312 bouts the run is long enough to still be going when cancel is set.
    schedule.Item(3).Repeats = 300;
    ScheduleRunOptions options;
    options.Seed = 5;
    options.Jobs = 2;
    const ScheduleRunResult whole = RunScheduledBouts(db, schedule, options);
    std::atomic<bool> cancel{false};
    options.Cancel = &cancel;
    options.Progress = [&](Long done, Long) {
        // Cancel is asked once 5 bouts are reported; the checks below allow more than 5, but fewer
        // than the whole run.
        if (done >= 5) cancel = true;
    };
    const ScheduleRunResult part = RunScheduledBouts(db, schedule, options);
    EXPECT_TRUE(part.Cancelled);
    ASSERT_GE(part.Bouts.size(), 5u);
    ASSERT_LT(part.Bouts.size(), whole.Bouts.size());
    // The bouts fought are the whole run's first ones, and the pairing cut short ends the
    // summaries, counting only those.
    for (std::size_t i = 0; i < part.Bouts.size(); ++i) {
        EXPECT_EQ(part.Bouts[i].SummaryLine, whole.Bouts[i].SummaryLine);
        EXPECT_EQ(part.Bouts[i].Repetition, whole.Bouts[i].Repetition);
    }
    // Summaries stop at the pairing of the last bout fought, and that last summary counts only its
    // bouts fought so far.
    ASSERT_EQ(part.Summaries.size(), static_cast<std::size_t>(part.Bouts.back().Pairing));
    Long counted = 0;
    for (const MatchupSummary& s : part.Summaries) counted += s.Bouts;
    EXPECT_EQ(counted, static_cast<Long>(part.Bouts.size()));
    EXPECT_EQ(part.Summaries.back().Bouts, part.Bouts.back().Repetition);
}

TEST_F(SchedulerRun, AScheduleThatCannotBeFoughtIsRefusedBeforeAnyBout) {
    const std::string before = Store();
    schedule.SetUpdateStats(true);
    struct Case {
        std::function<void(CMatchup&)> Spoil;
        std::string Problem;
    };
    const std::vector<Case> cases = {
        {[](CMatchup& m) { m.FighterId[2] = 999; }, "pairing 3: no fighter has the id 999"},
        {[](CMatchup& m) { m.FighterId[2] = m.FighterId[1]; },
         "pairing 3: both corners hold the same fighter"},
        {[](CMatchup& m) { m.Bout.ScheduledRounds = 16; }, "is scheduled for 16 rounds"},
        // The rounds the rules screen and every option offer, 3 to 15, whatever a file says.
        {[](CMatchup& m) { m.Bout.ScheduledRounds = 2; },
         "is scheduled for 2 rounds; a bout has 3 to 15"},
        {[](CMatchup& m) { m.Bout.TitleId = 999; }, "pairing 3: no title has the id 999"},
    };
    for (const Case& c : cases) {
        // Each case spoils pairing 3 in a copy, leaving the fixture schedule intact for the next
        // case.
        NScheduledBouts spoiled = schedule;
        c.Spoil(spoiled.Item(3));
        try {
            // Even with UpdateStats on, each spoiled schedule must throw ScheduleError naming the
            // problem; the final Store check shows nothing was written.
            RunScheduledBouts(db, spoiled, {});
            ADD_FAILURE() << "ran";
        } catch (const ScheduleError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Problem), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(Store(), before);
}

}  // namespace
}  // namespace korvell
