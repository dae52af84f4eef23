/*
 * Tests the career bookkeeping run once a bout ends: history entries, career record updates,
 * performance ratings, accuracy and cut counts, title changes, results texts, schedule statistics,
 * and the history file with its Windows-1252 text. Most cases build a FinishedBout, a RoundFixture
 * holding a 12-round bout that ended in a chosen round with a chosen result and winner, and pass
 * its context to the function under test. The history file tests write under the temp folder and
 * compare raw bytes.
 */
#include "engine/career.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "commentary/result_announcement.h"
#include "engine/history_file.h"
#include "engine/schedule_statistics.h"
#include "engine_fixture.h"
#include "outside/lookup_tables.h"
#include "outside/windows1252.h"

namespace korvell {
namespace {

namespace fs = std::filesystem;
using testing::RoundFixture;

// A bout over after `round` rounds of 12 with the given result and winner.
struct FinishedBout : RoundFixture {
    FinishedBout(int result, int winner, int round = 7) : RoundFixture(round, 0.0f) {
        bout.ScheduledRounds = 12;
        // Result and winner are written into the state as the engine would leave them; a winner of
        // 0 marks a draw.
        state().BoutResult = static_cast<Integer>(result);
        state().BoutWinner = static_cast<Integer>(winner);
    }
};

TEST(HistoryEntry, OpponentRankWinLossAndSchedulerNote) {
    struct Case {
        Long rank;
        const char* opponent;
    };
    // Rank 0 and rank -1 each get a letter code in the parentheses; a positive rank shows its
    // number. The surname is padded before the rank.
    for (const Case c :
         {Case{0, "B. Baker   (UR)"}, Case{-1, "B. Baker   (C )"}, Case{4, "B. Baker   (4)"}}) {
        FinishedBout f(kResultKnockout, 1);
        f.pair[2].Fighter.Rank = c.rank;
        f.pair[2].Fighter.Division = 3;
        // AddHistoryEntry returns the entry and also appends it to the fighter's NewHistory. The
        // last two arguments, 3 and 10, give the scheduler note.
        const CHistoryEntry entry = AddHistoryEntry(f.context, 1, 3, 10);
        EXPECT_EQ(entry.Opponent, c.opponent);
        EXPECT_EQ(entry.WonLostDraw, "W");
        EXPECT_EQ(entry.Division, DivisionName(3, true));
        EXPECT_EQ(entry.Decision, ResultText(kResultKnockout, "", false));
        EXPECT_EQ(entry.LastRound, 7);
        EXPECT_EQ(entry.ScheduledRounds, 12);
        EXPECT_EQ(entry.FightDate, (Date{2001, 3, 5}));
        EXPECT_EQ(entry.Notes, "Scheduler Bout: 3 of 10");
        EXPECT_EQ(entry.FighterId, 1);
        ASSERT_EQ(f.pair[1].NewHistory.size(), 1u);
        EXPECT_EQ(f.pair[1].NewHistory[0].Opponent, c.opponent);
    }
    FinishedBout draw(kResultTechnicalDraw, 0);
    draw.pair[1].Fighter.FirstName = "Élodie";
    const CHistoryEntry entry = AddHistoryEntry(draw.context, 2, 0, 0);
    EXPECT_EQ(entry.WonLostDraw, "D");
    // The accented initial takes two bytes in UTF-8, so four bytes cover the initial, the dot and
    // the space.
    EXPECT_EQ(entry.Opponent.substr(0, 4), "É. ");
    EXPECT_EQ(entry.Notes, "");
    // A total of 0 leaves the note empty even when a bout number is given.
    EXPECT_EQ(AddHistoryEntry(draw.context, 2, 5, 0).Notes, "");
}

TEST(UpdateCareerRecords, WinsStoppagesAndPunchesForBothFighters) {
    FinishedBout f(kResultKnockout, 2);
    f.pair[1].PunchesLanded[1][1] = 10;
    f.pair[1].Misses[2] = 5;
    f.pair[1].Cut[3] = -2;
    f.pair[2].PunchesLanded[7][3] = 6;
    f.pair[2].KnockdownsScored = 2;
    // Each punch or miss cell set here counts four times in the career totals: 10 gives 40, 5
    // gives 20, 6 gives 24.
    UpdateCareerRecords(f.context, 0, 0);
    const CFighter& one = f.pair[1].Fighter;
    const CFighter& two = f.pair[2].Fighter;
    EXPECT_EQ(one.Losses, 1);
    EXPECT_EQ(two.Wins, 1);
    EXPECT_EQ(two.Knockouts, 1);
    EXPECT_EQ(two.TKOs, 0);
    EXPECT_EQ(one.TotalPl, 40);
    EXPECT_EQ(one.TotalPm, 20);
    // A negative cut value still counts as a cut.
    EXPECT_EQ(one.Cuts, 1);
    EXPECT_EQ(two.OpCuts, 1);
    EXPECT_EQ(two.TotalPl, 24);
    EXPECT_EQ(one.OpTotalPl, 24);
    EXPECT_EQ(two.OpTotalPm, 20);
    EXPECT_EQ(two.KnockdownsFor, 2);
    EXPECT_EQ(one.KnockdownsAgainst, 2);
    EXPECT_EQ(one.TotalRounds, 7);
    EXPECT_TRUE(one.Modified && two.Modified);
    // With the fixture's ratings, the winner ends at the loser's overall rating plus 10 and the
    // loser at the winner's rating minus 15.
    EXPECT_EQ(two.PerformanceRating, one.OverallRating() + 10);
    EXPECT_EQ(one.PerformanceRating, two.OverallRating() - 15);
    EXPECT_EQ(f.pair[1].NewHistory.size(), 1u);
    EXPECT_EQ(f.pair[2].NewHistory.size(), 1u);

    FinishedBout dq(kResultDisqualification, 1);
    UpdateCareerRecords(dq.context, 0, 0);
    // A win by disqualification counts as a TKO, not a knockout.
    EXPECT_EQ(dq.pair[1].Fighter.TKOs, 1);
    EXPECT_EQ(dq.pair[1].Fighter.Knockouts, 0);

    FinishedBout draw(kResultSplitDraw, 0);
    bool refreshed = false;
    // The refresh callback runs before the draw is added: the stored 4 draws become 5. Both
    // fighters end at 5, so it runs for each of them.
    UpdateCareerRecords(draw.context, 0, 0, [&](CFighter& fighter) {
        refreshed = true;
        fighter.Draws = 4;  // the stored record had more draws than the bout's copy
    });
    EXPECT_TRUE(refreshed);
    EXPECT_EQ(draw.pair[1].Fighter.Draws, 5);
    EXPECT_EQ(draw.pair[2].Fighter.Draws, 5);
}

TEST(BoutPerformance, DrawsCountHalfTheOpponentPlusFive) {
    FinishedBout f(kResultTechnicalDraw, 0);
    const Single rating = static_cast<Single>(f.pair[2].Fighter.OverallRating());
    EXPECT_FLOAT_EQ(BoutPerformance(f.context, 1), rating / 2 + 5);

    // The career keeps the half point of an odd opponent rating: 43 / 2 + 5 adds 26.5.
    CFighter& opponent = f.pair[2].Fighter;
    // Raises Punching, for at most 12 steps, until the opponent's overall rating is odd; the
    // ASSERT guards the case where no step makes it odd.
    for (int step = 0; step < 12 && opponent.OverallRating() % 2 == 0; ++step) {
        opponent.Punching = static_cast<Integer>(22 + 2 * step);
    }
    ASSERT_EQ(opponent.OverallRating() % 2, 1);
    f.pair[1].Fighter.PerformanceRating = 10;
    f.pair[2].Fighter.PerformanceRating = 10;
    const Single odd = static_cast<Single>(f.pair[2].Fighter.OverallRating());
    UpdateCareerRecords(f.context, 0, 0);
    EXPECT_FLOAT_EQ(f.pair[1].Fighter.PerformanceRating, 10 + odd / 2 + 5);
}

// A fighter with no punches gives 0 rather than dividing by zero. 30 landed and 30 missed is 50 %,
// and 50 less 40 % of it is 30.0.
TEST(PunchingAccuracy, WholePercentLessFortyPercentOfIt) {
    CCombatant f;
    EXPECT_FLOAT_EQ(PunchingAccuracyPercent(f), 0.0f);
    f.PunchesLanded[2][1] = 30;
    f.Misses[1] = 30;
    EXPECT_FLOAT_EQ(PunchingAccuracyPercent(f), 30.0f);
    EXPECT_EQ(PunchingAccuracyText(f), "30.0");
    // 30 of 61 is 49.18 %, which is cut to a whole 49 before the reduction: 49 × 0.6 = 29.4, not
    // the 29.5 the unrounded share would give.
    f.Misses[1] = 31;  // 49 % -> 29.4
    EXPECT_EQ(PunchingAccuracyText(f), "29.4");
}

TEST(CutCount, CountsOpenAndClosedCuts) {
    CCombatant f;
    f.Cut[1] = 2;
    f.Cut[4] = -1;
    f.Cut[8] = 1;
    // Any non-zero entry counts whatever its sign: 2, -1 and 1 give 3.
    EXPECT_EQ(CutCount(f), 3);
}

TEST(ApplyTitleChange, NewChampionRetainedVacantAndNoWinner) {
    struct Case {
        int winner;
        bool retained;
        bool newChampion;
        const char* winnerBefore;
        const char* loserBefore;
        const char* winnerAfter;
        const char* loserAfter;
    };
    // TitleIds is a list of ids each closed by '|'. A new champion moves id 7 from the loser to
    // the winner and keeps their other ids. A retained title changes nothing. With neither flag
    // set, the vacant title is added to the winner. A draw changes nothing even when NewChampion
    // is set.
    const Case cases[] = {
        {1, false, true, "", "|7|", "|7|", ""},
        {1, false, true, "|3|", "|2|7|9|", "|3|7|", "|2|9|"},
        {1, true, false, "|7|", "", "|7|", ""},
        {1, false, false, "", "", "|7|", ""},  // a vacant title
        {0, false, false, "|3|", "|7|", "|3|", "|7|"},
        {0, false, true, "|3|", "|7|", "|3|", "|7|"},
    };
    for (const Case& c : cases) {
        FinishedBout f(c.winner == 0 ? kResultDraw : kResultUnanimous, c.winner);
        f.bout.TitleId = 7;
        const int loser = c.winner == 0 ? 2 : OtherFighter(c.winner);
        const int winner = c.winner == 0 ? 1 : c.winner;
        f.pair[winner].Fighter.TitleIds = c.winnerBefore;
        f.pair[loser].Fighter.TitleIds = c.loserBefore;
        ResultAnnouncement announcement;
        announcement.TitleRetained = c.retained;
        announcement.NewChampion = c.newChampion;
        ApplyTitleChange(f.context, announcement);
        EXPECT_EQ(f.pair[winner].Fighter.TitleIds, c.winnerAfter);
        EXPECT_EQ(f.pair[loser].Fighter.TitleIds, c.loserAfter);
    }
    FinishedBout none(kResultKnockout, 1);
    none.pair[1].Fighter.TitleIds = "|3|";
    // The default announcement and an unset TitleId leave the ids as they were.
    ApplyTitleChange(none.context, ResultAnnouncement{});  // no title at stake
    EXPECT_EQ(none.pair[1].Fighter.TitleIds, "|3|");
}

TEST(ResultsTexts, HeadlineAndSummaryLine) {
    FinishedBout win(kResultKnockout, 2, 7);
    const ResultsHeadline headline =
        FillResultsHeadline(win.pair, win.bout, OutcomeOf(win.context));
    EXPECT_EQ(headline.Location, "Harbour Hall");
    EXPECT_EQ(headline.Date, "March 5, 2001");
    EXPECT_EQ(
        headline.FightResults,
        "Bob Baker wins by " + ResultText(kResultKnockout, "Ann Able", false) + " in Round 7");
    // The summary line is tab separated, with the last round right-aligned to three characters.
    EXPECT_EQ(
        BoutSummaryLine(win.pair, win.bout, OutcomeOf(win.context)),
        "Able vs Baker\tBaker\t" + ResultText(kResultKnockout, "", true) + "\t  7\t 12 Rounds");

    FinishedBout draw(kResultMajorityDraw, 0, 12);
    EXPECT_EQ(FillResultsHeadline(draw.pair, draw.bout, OutcomeOf(draw.context)).FightResults,
              "This fight was a Draw");
    EXPECT_EQ(
        BoutSummaryLine(draw.pair, draw.bout, OutcomeOf(draw.context)),
        "Able vs Baker\tDraw\t" + ResultText(kResultMajorityDraw, "", true) + "\t 12\t 12 Rounds");
}

TEST(ScheduleStatistics, WinsByWayRoundsAndDraws) {
    FinishedBout f(kResultCut, 1, 6);
    ScheduleStatistics record;
    AddToScheduleStatistics(record, f.pair, f.bout, OutcomeOf(f.context));
    // An outcome can be passed directly as {result, winner, last round}, without a finished
    // context.
    AddToScheduleStatistics(record, f.pair, f.bout, {kResultUnanimous, 2, 12});
    AddToScheduleStatistics(record, f.pair, f.bout, {kResultTechnicalDraw, 0, 3});
    AddToScheduleStatistics(record, f.pair, f.bout, {kResultDraw, 0, 12});
    EXPECT_EQ(record.Pairing, "Able vs Baker");
    EXPECT_EQ(record.DisplayName[2], "Bob Baker");
    EXPECT_EQ(record.FirstName[1], "Ann");
    EXPECT_EQ(record.ScheduledRounds, 12);
    EXPECT_EQ(record.Bouts, 4);
    EXPECT_EQ(record.Wins[1], 1);
    EXPECT_EQ(record.Wins[2], 1);
    EXPECT_EQ(record.WinRounds[1], 6);
    EXPECT_EQ(record.WinRounds[2], 12);
    EXPECT_EQ(record.WinsBy[1][kResultCut], 1);
    EXPECT_EQ(record.WinsBy[2][kResultUnanimous], 1);
    EXPECT_EQ(record.Draws, 2);
    // The last rounds add up: 6 + 12 + 3 + 12 = 33. The two draws go to Draws and not to either
    // fighter's wins.
    EXPECT_EQ(record.TotalRounds, 33);
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each call raises the count kept in the file's first four bytes and appends a tab, the line
// number, a tab, the text in Windows-1252 and \r\n.
TEST(Write2History, CountThenNumberedLinesInWindows1252) {
    const fs::path folder = fs::temp_directory_path() / "korvell-history-test";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = (folder / "tournament.results.tmp").string();
    NullDisplay display;
    EXPECT_TRUE(Write2History(path, "Able vs Baker", display));
    EXPECT_TRUE(Write2History(path, "Zoë Ærø – 5€", display));
    const std::string expected = std::string("\x02\x00\x00\x00", 4) + "\t1\tAble vs Baker\r\n" +
                                 "\t2\tZo\xEB \xC6r\xF8 \x96 5\x80\r\n";
    EXPECT_EQ(ReadBytes(path), expected);

    // Reading the file back converts the text to UTF-8 again, so the line matches what was
    // written.
    const HistoryFile file = ReadHistoryFile(path);
    EXPECT_EQ(file.Count, 2);
    ASSERT_EQ(file.Lines.size(), 2u);
    EXPECT_EQ(file.Lines[1].Number, 2);
    EXPECT_EQ(file.Lines[1].Text, "Zoë Ærø – 5€");
    EXPECT_TRUE(display.Warnings().empty());

    // A damaged head shorter than the count reads as 0.
    std::ofstream(folder / "short.tmp", std::ios::binary) << "\x05";
    // The one-byte head is too short to hold a count, so it is read as 0 and rewritten, and the
    // new line is numbered 1.
    EXPECT_TRUE(Write2History((folder / "short.tmp").string(), "x", display));
    EXPECT_EQ(ReadBytes(folder / "short.tmp"), std::string("\x01\x00\x00\x00", 4) + "\t1\tx\r\n");
    fs::remove_all(folder);
}

TEST(Write2History, FailureIsAMessageAndNothingElse) {
    NullDisplay display;
    const fs::path missing = fs::temp_directory_path() / "korvell-no-such-folder" / "h.tmp";
    // A missing folder makes Write2History return false with a single warning and creates nothing.
    EXPECT_FALSE(Write2History(missing.string(), "line", display));
    ASSERT_EQ(display.Warnings().size(), 1u);
    const std::string& message = display.Warnings()[0];
    EXPECT_EQ(message.rfind("Error ", 0), 0u);
    // 17 is the length of " in Write2History".
    EXPECT_EQ(message.substr(message.size() - 17), " in Write2History");
    EXPECT_FALSE(fs::exists(missing));
}

TEST(Windows1252, RoundTripAndUnmappableCharacters) {
    std::string every;
    // Every non-zero byte value must survive the trip to UTF-8 and back unchanged.
    for (int b = 1; b < 256; ++b) every += static_cast<char>(b);
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(every)), every);
    EXPECT_EQ(Utf8ToWindows1252("\xE6\xBC\xA2 ok"), "? ok");  // not in the code page
    EXPECT_EQ(Utf8ToWindows1252("\xC3"), "?");                // cut short
    EXPECT_EQ(Utf8ToWindows1252("\xC0\xAF"), "??");           // overlong slash
    EXPECT_EQ(Windows1252ToUtf8("\x9F"), "\xC5\xB8");         // Ÿ
}

}  // namespace
}  // namespace korvell
