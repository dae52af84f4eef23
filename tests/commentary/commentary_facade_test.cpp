/*
 * Exercises the commentary facade against a scripted text table: the log and the screen for
 * multi-part lines, generic cornermen, the result announcement for each result kind, champion
 * wording, and the single stoppage line. A `Facade` fixture builds the context from `kTexts`,
 * names three judges and initializes the commentary. Helpers set the judges' totals and the result
 * before `AnnounceResults` fills a `ResultAnnouncement` and appends the result block to the log.
 * Tests queue random rolls and check `Remaining()` or `Drawn()` to prove a call draws exactly
 * those rolls. The last test swaps in the shipped table with a seeded random source and scans
 * every announcement for an unfilled placeholder.
 */
#include <gtest/gtest.h>

#include <regex>

#include "commentary/commentary.h"
#include "tests/commentary/commentary_fixture.h"
#include "tests/commentary/text_checks.h"

namespace korvell {
namespace {

using testing::CommentaryFixture;

// Numbered entries are single texts; a `group N` line starts a deck whose entries take ids N+1,
// N+2 and so on, so 5401 is "Referee saves (FtrB)." and 5402 the referee's wave-off. `(/P)` ends a
// line with "\r\n". A quoted entry keeps its trailing space, which is how "cutA1 " joins "cutA2"
// into one sentence.
constexpr std::string_view kTexts =
    "7001: Opening for (FtrA).(/P)\n"
    "7002: The cards(Champ).(/P)\n"
    "7003: (JudgeX) scores it (FtrAPts)-(FtrBPts) for (FtrA).(/P)\n"
    "7004: (JudgeX) has it even, (FtrAPts)-(FtrBPts).(/P)\n"
    "7005: Unanimous for (FtrWin)(Champ)!\n"
    "7006: Split for (FtrWin)(Champ)!\n"
    "7007: Majority for (FtrWin)(Champ)!\n"
    "7008: Majority draw(Champ).\n"
    "7009: A draw.\n"
    "7010: Technical draw, (FtrWin).\n"
    "7011: Knocked out at (TimerMark)(Champ).(/P)\n"
    "7012: Stopped at (TimerMark).(/P)\n"
    "7013: Out at the bell, (TimerMark).(/P)\n"
    "7014: Stopped between rounds.(/P)\n"
    "7015: The winner, (FtrWin)(Champ)!\n"
    "7016: Disqualified(Champ).(/P)\n"
    "7017: By disqualification, (FtrWin)!\n"
    "group 5400\n- Referee saves (FtrB).\n- (RefX) waves it off for (FtrA).\n"
    "group 5450\n"
    "- s1\n- s2\n- s3\n- s4\n- s5\n- s6\n- s7\n- s8\n- end9 for (FtrA)\n- end10\n"
    "group 5500\n- \"cutA1 \"\n"
    "group 5530\n- cutA2\n"
    "group 5550\n- \"cutB1 \"\n"
    "group 5570\n- cutB2\n"
    "group 5600\n- hand (FtrA)\n"
    "group 5620\n- rib (FtrA)\n"
    "group 5640\n- knee (FtrA)\n"
    "group 5680\n- shoulder (FtrA)\n"
    "group 5700\n- back (FtrA)\n"
    "group 5720\n- injury (FtrA)\n- old injury (FtrA)\n"
    "group 5740\n- disqualified for (FtrB)\n"
    "group 5760\n- three down, (FtrA) wins\n"
    "group 5800\n- \"head butt, \"\n"
    "group 5830\n- technical draw\n"
    "group 5860\n- to the cards\n"
    "9001: Gus Generic\n9002: (FtrA)'s trainer\n9501: Cy Cutter\n";

// The judges are named before `Initialize` runs again, so the context built by the base fixture
// picks up Jan, Jo and Jules for `(JudgeX)`.
struct Facade : CommentaryFixture {
    CCommentary& commentary;
    Facade() : CommentaryFixture(kTexts), commentary(context.Commentary()) {
        bout.Judge[1].Name = "Jan";
        bout.Judge[2].Name = "Jo";
        bout.Judge[3].Name = "Jules";
        commentary.Initialize(pair, bout);
    }
    // The tests use slot 1 of each judge's score row as that judge's total for the bout, so
    // `Cards(1, 96, 94)` reads back as "96-94".
    void Cards(int judge, int total1, int total2) {
        pair[1].JudgeScore[judge][1] = static_cast<Integer>(total1);
        pair[2].JudgeScore[judge][1] = static_cast<Integer>(total2);
    }
    // A fresh `ResultAnnouncement` is passed in each time, so any field the kind leaves alone
    // stays empty.
    ResultAnnouncement Announce(int kind, int winner) {
        state().BoutResult = static_cast<Integer>(kind);
        state().BoutWinner = static_cast<Integer>(winner);
        ResultAnnouncement r;
        commentary.AnnounceResults(r, pair, bout);
        return r;
    }
};

TEST(Initialize, FillsTheContextAndEmptiesTheLog) {
    Facade fx;
    fx.state().CommentaryLog = "old";
    fx.pair[1].Fighter.LastName = "Adams";
    // A second `Initialize` must both drop the old log and copy the changed last name into the
    // context.
    fx.commentary.Initialize(fx.pair, fx.bout);
    EXPECT_EQ(fx.state().CommentaryLog, "");
    EXPECT_EQ(fx.commentary.Context().FighterLastName[1], "Adams");
    // The fighter index makes that fighter `(FtrA)`: index 2 puts Baker's name in the opening.
    EXPECT_EQ(fx.commentary.GetCommentaryText(7001, 2), "Opening for Baker.\r\n");
}

// A line of several parts, undisplayed (straight into the log) and displayed (one line on the
// screen, logged the same): parts without an id are left out, an empty line writes nothing, and
// a continued paragraph takes no break before it.
TEST(WriteLineOf, PartsMakeOneLineInTheLogAndOnTheScreen) {
    // Both modes must leave the same log; only the screen differs.
    for (const bool displayed : {false, true}) {
        SCOPED_TRACE(displayed ? "displayed" : "undisplayed");
        Facade fx;
        fx.bout.NoDisplay = !displayed;
        fx.display.AutoScrollOn = true;
        fx.commentary.Initialize(fx.pair, fx.bout);
        // "start" is already in the log, so the first line's paragraph break shows up as the
        // "\r\n" straight after it.
        fx.state().CommentaryLog = "start";
        // The middle part has no id and adds nothing, and the parts join with no separator between
        // them: fighter 2's "three down, Baker wins" runs straight into fighter 1's "Referee saves
        // Baker."
        const std::array<LinePart, 3> line{LinePart{5761, 2}, LinePart{}, LinePart{5401, 1}};
        fx.commentary.WriteLineOf(kColourYellow, line);
        // The `true` marks a continued paragraph, so "technical draw" takes no break before it.
        fx.commentary.WriteLineOf(kColourWhite, LinePart{5831, 1}, true);
        fx.commentary.WriteLineOf(kColourWhite, LinePart{});
        // Id 9502 has no text; like the id-less part before it, it writes neither a break nor a
        // line.
        fx.commentary.WriteLineOf(kColourWhite, LinePart{9502, 1});  // an empty text
        // The bare group id yields the deck's size: group 5450 holds ten entries, so "10" is
        // written.
        fx.commentary.WriteLineOf(kColourWhite, LinePart{5450, 1});  // a group's count
        // Trace: "start" then break, the joined line and "\r\n", then "technical draw\r\n" with no
        // break, then break, "10" and "\r\n".
        EXPECT_EQ(fx.state().CommentaryLog.view(),
                  "start\r\nthree down, Baker winsReferee saves Baker.\r\ntechnical draw\r\n"
                  "\r\n10\r\n");
        if (displayed) {
            // Three screen lines, because the empty part and the empty text put nothing on the
            // screen either.
            ASSERT_EQ(fx.display.Lines.size(), 3u);
            EXPECT_EQ(fx.display.Lines[2].Text, "10");
            EXPECT_EQ(fx.display.Lines[0].Text, "three down, Baker winsReferee saves Baker.");
            EXPECT_EQ(fx.display.Lines[0].Colour, kColourYellow);
            EXPECT_TRUE(fx.display.Lines[1].ContinueParagraph);
        } else {
            EXPECT_TRUE(fx.display.Lines.empty());
        }
    }
}

// Trainer 1 is text 9001. Trainer 2 is 9002, filled with fighter one as `(FtrA)`, so it reads
// "Able's trainer". Cut man 2 has no text at 9502 and comes back empty.
TEST(GenericCornermen, NamedByIndexAndFilledForFighterOne) {
    Facade fx;
    EXPECT_EQ(fx.commentary.GetGenericTrainerName(1), "Gus Generic");
    EXPECT_EQ(fx.commentary.GetGenericTrainerName(2), "Able's trainer");
    EXPECT_EQ(fx.commentary.GetGenericCutManName(1), "Cy Cutter");
    EXPECT_EQ(fx.commentary.GetGenericCutManName(2), "");
}

// The three cards cover a lead, an even card and a card for the other fighter. Result kind 3 with
// winner 1 takes the "Majority" verdict text.
TEST(AnnounceResults, DecisionWithAnEvenCardAndTheResultBlock) {
    Facade fx;
    fx.Cards(1, 96, 94);
    fx.Cards(2, 95, 95);
    fx.Cards(3, 93, 97);
    fx.state().CommentaryLog = "\r\nLast line.\r\n";
    const ResultAnnouncement r = fx.Announce(3, 1);
    EXPECT_EQ(r.Opening, "Opening for Able.\r\n");
    EXPECT_EQ(r.ScorecardsIntro, "The cards.\r\n");
    EXPECT_EQ(r.JudgeLine1, "Jan scores it 96-94 for Able.\r\n");
    EXPECT_EQ(r.JudgeLine2, "Jo has it even, 95-95.\r\n");
    // A judge's line puts the leading fighter's total first and names that fighter: 93-97 is told
    // as "97-93 for Baker".
    EXPECT_EQ(r.JudgeLine3, "Jules scores it 97-93 for Baker.\r\n");
    EXPECT_EQ(r.Verdict, "Majority for ANN ABLE!");
    EXPECT_EQ(r.EndingText, "");
    EXPECT_EQ(r.Closing, "");
    EXPECT_FALSE(r.TitleRetained);
    EXPECT_FALSE(r.NewChampion);
    const std::string rule(80, '-');
    // The block starts with two breaks, two 80-dash rules and a blank line. In the log the judges'
    // lines are indented six spaces, while the returned fields hold them unindented.
    EXPECT_EQ(fx.state().CommentaryLog, "\r\nLast line.\r\n\r\n\r\n" + rule + "\r\n" + rule +
                                            "\r\n\r\nOpening for Able.\r\nThe cards.\r\n"
                                            "      Jan scores it 96-94 for Able.\r\n"
                                            "      Jo has it even, 95-95.\r\n"
                                            "      Jules scores it 97-93 for Baker.\r\n"
                                            "Majority for ANN ABLE!\r\n");
    // A decision's announcement draws no random numbers.
    EXPECT_EQ(fx.random.Drawn(), 0u);
}

TEST(AnnounceResults, EveryKindFillsItsFields) {
    struct Case {
        int kind;
        int winner;
        Single secondsLeft;
        const char* ending;
        const char* verdict;
        const char* closing;
    };
    // Kinds 1 to 3 map to texts 7005 to 7007, kind 4 to 7008, and kinds 5 and 6 both to 7009.
    // Stoppages take an ending and a closing instead of a verdict.
    const Case cases[] = {
        {1, 2, 0, "", "Unanimous for BOB BAKER!", ""},
        {2, 1, 0, "", "Split for ANN ABLE!", ""},
        {4, 0, 0, "", "Majority draw.", ""},
        {5, 0, 0, "", "A draw.", ""},
        {6, 0, 0, "", "A draw.", ""},
        // The time shown is the time of the round gone, rounded half to even.
        {7, 1, 95.5f, "Knocked out at 1:24.\r\n", "", "The winner, ANN ABLE!"},
        {7, 2, 0.0f, "Out at the bell, 0:00.\r\n", "", "The winner, BOB BAKER!"},
        {8, 1, 178.5f, "Stopped at 0:02.\r\n", "", "The winner, ANN ABLE!"},
        {9, 1, 0.4f, "Stopped at 3:00.\r\n", "", "The winner, ANN ABLE!"},
        {10, 2, -0.3f, "Stopped between rounds.\r\n", "", "The winner, BOB BAKER!"},
        {11, 1, 61.0f, "Stopped at 1:59.\r\n", "", "The winner, ANN ABLE!"},
        {13, 1, 10.0f, "Stopped at 2:50.\r\n", "", "The winner, ANN ABLE!"},
        {12, 2, 30.0f, "Disqualified.\r\n", "", "By disqualification, BOB BAKER!"},
        {14, 0, 30.0f, "", "", "Technical draw, ."},
    };
    // A card is set even for stoppages, so the check that their judge lines stay empty is
    // meaningful.
    for (const Case& c : cases) {
        Facade fx;
        fx.Cards(1, 10, 9);
        fx.state().SecondsLeft = c.secondsLeft;
        const ResultAnnouncement r = fx.Announce(c.kind, c.winner);
        // Only kinds up to 6 count as decisions, with the cards' intro and the judges' lines.
        const bool decision = c.kind <= 6;
        EXPECT_EQ(r.Opening, "Opening for Able.\r\n") << "kind " << c.kind;
        EXPECT_EQ(r.ScorecardsIntro, decision ? "The cards.\r\n" : "") << "kind " << c.kind;
        EXPECT_EQ(!r.JudgeLine1.empty(), decision) << "kind " << c.kind;
        EXPECT_EQ(!r.JudgeLine3.empty(), decision) << "kind " << c.kind;
        // Worked times: kind 7 with 95.5 left is 84.5 gone, rounded to 84, so "1:24". Kind 8 with
        // 178.5 left is 1.5 gone, rounded to 2, so "0:02". Kind 9 with 0.4 left is 179.6 gone, so
        // "3:00". Kind 7 at exactly zero takes 7013, and kind 10 below zero takes 7014.
        EXPECT_EQ(r.EndingText, c.ending) << "kind " << c.kind;
        EXPECT_EQ(r.Verdict, c.verdict) << "kind " << c.kind;
        EXPECT_EQ(r.Closing, c.closing) << "kind " << c.kind;
    }
}

// With an empty log and a stoppage, the block has no cards: the opening, the ending line and the
// closing come straight after the rules.
TEST(AnnounceResults, ResultBlockOfAStoppage) {
    Facade fx;
    fx.state().SecondsLeft = 0;
    fx.Announce(7, 2);
    const std::string rule(80, '-');
    EXPECT_EQ(fx.state().CommentaryLog, "\r\n\r\n" + rule + "\r\n" + rule +
                                            "\r\n\r\nOpening for Able.\r\nOut at the bell, "
                                            "0:00.\r\nThe winner, BOB BAKER!\r\n");
}

// The announcer says a nickname between the names and ends the sentence on the name; a suffix
// stays at the end.
TEST(AnnounceResults, WinnerAsTheAnnouncerSaysIt) {
    // A quoted third name goes between the upper-cased first and last names, "Jr." goes after the
    // last name, and an empty one leaves the plain name.
    struct Case {
        const char* thirdName;
        const char* closing;
    };
    for (const Case& c :
         {Case{"\"Iron Mask\"", "The winner, BOB \"IRON MASK\" BAKER!"},
          Case{"Jr.", "The winner, BOB BAKER JR.!"}, Case{"", "The winner, BOB BAKER!"}}) {
        Facade fx;
        fx.pair[2].Fighter.ThirdName = c.thirdName;
        fx.state().SecondsLeft = 0;
        EXPECT_EQ(fx.Announce(7, 2).Closing, c.closing);
    }
}

// The title fields are pipe-delimited id lists held by the winner and the loser. `wording` is the
// text expected where `(Champ)` stands.
struct TitleCase {
    const char* name;
    Long titleId;
    int kind;
    int winner;
    const char* winnerTitles;
    const char* loserTitles;
    const char* wording;
    bool retained;
    bool newChampion;
};

// Title 5 is Beta. The winner's division words the weight: fighter 2, given division 4, reads
// Middleweight, while fighter 1 reads Heavyweight. A retained title lists the winner's other
// titles joined by commas and "and"; an unknown id leaves an empty name, hence the doubled spaces.
// A vacant title is "new" but not `NewChampion`. Draws add no wording.
TEST(AnnounceResults, ChampionWording) {
    const TitleCase cases[] = {
        {"defence with two other titles", 5, 1, 1, "|3|5|7|", "",
         " and still the Beta Heavyweight champion--and reigning Alpha and Gamma Heavyweight "
         "champion--",
         true, false},
        {"three other titles", 5, 1, 1, "|3|5|7|9|", "",
         " and still the Beta Heavyweight champion--and reigning Alpha, Gamma and Delta "
         "Heavyweight champion--",
         true, false},
        {"one other title", 5, 1, 1, "|5|9|", "",
         " and still the Beta Heavyweight champion--and reigning Delta Heavyweight champion--",
         true, false},
        {"retained alone", 5, 1, 1, "|5|", "", " and still the Beta Heavyweight champion ", true,
         false},
        {"new champion", 5, 7, 2, "", "|3|5|", " and new Beta Middleweight champion ", false, true},
        {"new champion who holds another", 5, 7, 2, "|9|", "|5|",
         " and new Beta Middleweight champion--and reigning Delta Middleweight champion--", false,
         true},
        {"vacant title", 7, 8, 1, "", "", " and new Gamma Heavyweight champion ", false, false},
        {"title missing from the table", 11, 1, 1, "", "|11|", " and new  Heavyweight champion ",
         false, true},
        {"held ids missing from the table", 5, 1, 1, "|3|5|42|", "",
         " and still the Beta Heavyweight champion--and reigning Alpha and  Heavyweight "
         "champion--",
         true, false},
        {"draw", 5, 5, 0, "|5|", "|3|", "", false, false},
        {"technical draw", 5, 14, 0, "|5|", "", "", false, false},
        {"no title at stake", 0, 1, 1, "|5|", "|3|", "", false, false},
    };
    for (const TitleCase& c : cases) {
        Facade fx;
        fx.context.Titles = {{3, "Alpha"}, {5, "Beta"}, {7, "Gamma"}, {9, "Delta"}};
        fx.bout.TitleId = c.titleId;
        fx.pair[2].Fighter.Division = 4;
        const int loser = c.winner == 2 ? 1 : 2;
        // In a draw there is no winner, so the "winner" titles go to fighter 1.
        fx.pair[c.winner == 0 ? 1 : c.winner].Fighter.TitleIds = c.winnerTitles;
        fx.pair[loser].Fighter.TitleIds = c.loserTitles;
        fx.Cards(1, 10, 9);
        const ResultAnnouncement r = fx.Announce(c.kind, c.winner);
        const std::string wording = c.wording;
        // Decisions carry the wording in 7002's intro. Kind 7, at the default zero seconds, takes
        // 7013, which has no `(Champ)`, so the wording shows only in the closing. Other kinds
        // check only the flags.
        if (c.kind <= 6) {
            EXPECT_EQ(r.ScorecardsIntro, "The cards" + wording + ".\r\n") << c.name;
        } else if (c.kind == 7) {
            EXPECT_EQ(r.EndingText, "Out at the bell, 0:00.\r\n") << c.name;  // 7013 has none
            EXPECT_EQ(r.Closing, "The winner, BOB BAKER" + wording + "!") << c.name;
        } else if (c.kind == 8) {
            EXPECT_EQ(r.Closing, "The winner, ANN ABLE" + wording + "!") << c.name;
        }
        EXPECT_EQ(r.TitleRetained, c.retained) << c.name;
        EXPECT_EQ(r.NewChampion, c.newChampion) << c.name;
    }
}

// With id 5 in two rows, the later row's name is used, and the table keeps every row. The wording
// without other titles ends in a space, hence "champion !".
TEST(AnnounceResults, TheLastTitleRowWithTheIdNamesIt) {
    Facade fx;
    fx.context.Titles = {{5, "Old Name"}, {3, "Alpha"}, {5, "New Name"}};
    fx.bout.TitleId = 5;
    fx.Cards(1, 10, 9);
    const ResultAnnouncement r = fx.Announce(1, 1);
    EXPECT_EQ(r.Verdict, "Unanimous for ANN ABLE and new New Name Heavyweight champion !");
    EXPECT_EQ(fx.commentary.TitleTable().size(), 3u);
}

// `rolls` are queued in order and must all be drawn; `detail` is the `ResultDetail` passed to the
// stoppage.
struct StoppageCase {
    int kind;
    int winner;
    int round;
    Single secondsLeft;
    Integer detail;
    std::vector<std::int32_t> rolls;
    const char* line;  // nullptr: nothing written
};

// `(FtrA)` is the winner throughout. The swelling cases show that draws outside the allowed band
// are rolled again: during a round, rolls 9 and 10 are passed over and 4 picks "s4". At the bell,
// 4 and 8 are passed over and 9 picks "end9". A cut's first roll of 40 or 41 chooses between the
// two cut wordings, then one roll each picks from that wording's two decks. Injury details 2, 4,
// 8, 32 and 64 select body parts, 16 the general line, and a negative detail rolls in group 5720.
TEST(TKOWinOrTechDraw, EachKindsLine) {
    const StoppageCase cases[] = {
        {0, 0, 3, 50, 0, {}, nullptr},
        {1, 1, 10, 0, 0, {}, nullptr},
        {7, 1, 3, 50, -1, {}, nullptr},
        {8, 1, 3, 50, 0, {2}, "Rex Referee waves it off for Able."},
        {8, 2, 3, 50, 0, {1}, "Referee saves Able."},
        // Swelling: the first eight lines during a round, the rest at its end.
        {9, 2, 3, 12.5f, 0, {9, 10, 4}, "s4"},
        {9, 2, 3, 0, 0, {4, 8, 9}, "end9 for Baker"},
        {10, 1, 3, 50, 0, {40, 1, 1}, "cutA1 cutA2"},
        {10, 1, 3, 50, 0, {41, 1, 1}, "cutB1 cutB2"},
        {11, 2, 3, 50, 2, {1}, "hand Baker"},
        {11, 2, 3, 50, 4, {1}, "rib Baker"},
        {11, 2, 3, 50, 8, {1}, "knee Baker"},
        {11, 2, 3, 50, 32, {1}, "shoulder Baker"},
        {11, 2, 3, 50, 64, {1}, "back Baker"},
        {11, 2, 3, 50, 16, {1}, "injury Baker"},
        {11, 1, 3, 50, -4, {2}, "old injury Able"},
        {12, 1, 3, 50, 0, {1}, "disqualified for Baker"},
        {13, 2, 3, 50, 0, {1}, "three down, Baker wins"},
        {14, 0, 4, 50, 2, {1, 1}, "head butt, technical draw"},
        {14, 0, 5, 50, 1, {1, 1}, "head butt, to the cards"},
    };
    for (const StoppageCase& c : cases) {
        Facade fx;
        fx.state().BoutResult = static_cast<Integer>(c.kind);
        fx.state().BoutWinner = static_cast<Integer>(c.winner);
        fx.state().CurrentRound = static_cast<Integer>(c.round);
        fx.state().SecondsLeft = c.secondsLeft;
        fx.state().ResultDetail = c.detail;
        for (auto r : c.rolls) fx.random.Queue(r);
        fx.commentary.TKOWinOrTechDraw();
        // A written stoppage line lands in the empty log as its own paragraph: a break, the text,
        // then "\r\n".
        const std::string expected = c.line ? std::string("\r\n") + c.line + "\r\n" : "";
        EXPECT_EQ(fx.state().CommentaryLog, expected) << "kind " << c.kind;
        EXPECT_EQ(fx.random.Remaining(), 0u) << "kind " << c.kind;
        EXPECT_EQ(fx.state().BoutWinner, c.winner) << "kind " << c.kind;
        // A technical draw leaves `ResultDetail` at zero once its line is chosen.
        if (c.kind == 14) {
            EXPECT_EQ(fx.state().ResultDetail, 0);
        }
    }
}

// A displayed stoppage line is a new bright-white paragraph, not a continuation of the line before
// it.
TEST(TKOWinOrTechDraw, ShownInBrightWhiteAsANewParagraph) {
    Facade fx;
    fx.bout.NoDisplay = false;
    fx.display.AutoScrollOn = true;
    fx.commentary.Initialize(fx.pair, fx.bout);
    fx.state().BoutResult = 12;
    fx.state().BoutWinner = 1;
    fx.random.Queue(1);
    fx.commentary.TKOWinOrTechDraw();
    ASSERT_EQ(fx.display.Lines.size(), 1u);
    EXPECT_EQ(fx.display.Lines[0].Colour, kColourWhite);
    EXPECT_FALSE(fx.display.Lines[0].ContinueParagraph);
}

// `WinTKOInjury` picks the same text a written injury stoppage would, but only returns it. Detail
// -64 rolls in group 5720, while 64 gives the back line.
TEST(WinTKOInjury, ReturnsTheLineWithoutWritingIt) {
    Facade fx;
    fx.random.Queue({1, 1});
    EXPECT_EQ(fx.commentary.WinTKOInjury(2, -64), "injury Baker");
    EXPECT_EQ(fx.commentary.WinTKOInjury(1, 64), "back Able");
    EXPECT_EQ(fx.state().CommentaryLog, "");
}

}  // namespace
}  // namespace korvell

namespace korvell {
namespace {

// The product's own texts leave no placeholder unfilled in any announcement or stoppage line.
TEST(ResultTexts, EveryKindReadsCleanlyWithTheRealTable) {
    // The pattern matches any parenthesised run of letters, '/' or '#', such as "(FtrA)" or
    // "(/P)", left in the text.
    const std::regex placeholder(R"(\([A-Za-z/#]+\))");
    for (int kind = 1; kind <= 14; ++kind) {
        for (Single seconds : {0.0f, 42.0f}) {
            testing::CommentaryFixture fx;
            SeededRandom seeded(static_cast<std::uint64_t>(kind));
            BoutContext context{fx.pair, fx.bout, seeded, fx.display};
            context.UseStringTable(texts::RealTable());
            context.Titles = {{5, "Continental"}, {9, "Intercontinental"}};
            fx.bout.TitleId = 5;
            fx.pair[1].Fighter.TitleIds = "|5|9|";
            CCommentary& commentary = context.Commentary();
            BoutState& state = context.State;
            state.CurrentRound = 6;
            state.SecondsLeft = seconds;
            state.BoutResult = static_cast<Integer>(kind);
            // Draws (kinds 4 to 6) and the technical draw (14) have no winner. Injury gets the
            // negative detail -8 so its texts are exercised.
            state.BoutWinner = (kind >= 4 && kind <= 6) || kind == 14 ? 0 : 1;
            state.ResultDetail = kind == 11 ? -8 : 0;
            fx.pair[1].JudgeScore[2][1] = 10;
            commentary.TKOWinOrTechDraw();
            // Only kinds 8 and up write a stoppage line before the announcement. The announcement
            // then appends to the same log, so the scan covers both.
            EXPECT_EQ(state.CommentaryLog.empty(), kind < 8) << "kind " << kind;
            ResultAnnouncement r;
            commentary.AnnounceResults(r, fx.pair, fx.bout);
            // Fighter 1 holds title 5, the one at stake, so every win by fighter 1 retains it, and
            // a draw or a loss does not.
            EXPECT_EQ(r.TitleRetained, state.BoutWinner == 1) << "kind " << kind;
            EXPECT_FALSE(r.Opening.empty());
            const std::string log = state.CommentaryLog.str();
            EXPECT_FALSE(std::regex_search(log, placeholder)) << "kind " << kind << ":\n" << log;
        }
    }
}

}  // namespace
}  // namespace korvell
