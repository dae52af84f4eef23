/*
 * Tests for filling commentary lines. GetCommentaryText replaces each placeholder of a table text
 * with values from a CommentaryContext, in a fixed order of steps, and rolls for punch names and
 * ring positions. AppendCommentaryText writes the same filling into a TextLog, while
 * WriteCommentary and PauseAfterCommentary send lines to the log and the ring screen. Each test
 * builds a CommentaryFixture over kTexts, queues exactly the rolls it expects, and checks that all
 * of them were used. Changes to the fighters or bout must be followed by Refill, because the
 * context is filled once when the fixture is built.
 */
#include "commentary/commentary_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/commentary/commentary_fixture.h"

namespace korvell {
namespace {

using testing::CommentaryFixture;

// Ids 10 to 19 exercise the placeholders. Ids 3801 to 3806 are the punch names that punch types 1
// to 10 map onto, as the PunchNames cases show.
constexpr std::string_view kTexts =
    "10: (FtrA) meets (FtrB): (FtrNameA) and (FtrNameB), (RefX) in charge.\n"
    "11: Round (Round#) of (TotalRounds#) on (FightDate), announced by (AnnX).\n"
    "12: (HeA) says (heA) will win; (HisB) corner says (heB) won't. (HeB) laughs.\n"
    "13: A (punch) from (FtrA).\n"
    "14: (/Q)Now!(/Q) cries the crowd.(/P)Next(/I) line, (eye) eye.\n"
    "15: Pinned in the (FN)corner, the (LR) side.\n"
    "16: (CMan) works on (himA).\n"
    "17: (hisA) (himA) (HisA) (heA) (HeA)|(hisB) (himB) (HisB) (heB) (HeB)\n"
    "18: Back to the (Ro(/I)und#) and (FtrA) (ftrA) (FTRA).\n"
    "19: plain words\n"
    "3801: jab\n3802: hook\n3803: cross\n3804: combination\n3805: flurry\n3806: uppercut\n";

TEST(CommentaryContext, FilledFromFightersAndBout) {
    CommentaryFixture fx(kTexts);
    // These changes reach fx.text only through the Refill below. The third name is appended to the
    // full name but left out of the last name.
    fx.pair[2].Fighter.IsFemale = 1;
    fx.pair[2].Fighter.ThirdName = "Jr.";
    fx.bout.NoDisplay = false;
    fx.Refill();
    EXPECT_EQ(fx.text.FighterFullName[1], "Ann Able");
    EXPECT_EQ(fx.text.FighterFullName[2], "Bob Baker Jr.");
    EXPECT_EQ(fx.text.FighterLastName[2], "Baker");
    EXPECT_EQ(fx.text.CutManName[2], "Cora Cutman");
    EXPECT_EQ(fx.text.TrainerName[1], "Tom Trainer");
    EXPECT_EQ(fx.text.Pronouns[1], (PronounSet{"he", "He", "his", "His", "him"}));
    EXPECT_EQ(fx.text.Pronouns[2], (PronounSet{"she", "She", "her", "Her", "her"}));
    EXPECT_EQ(fx.text.FightDateText, "March 5, 2001");
    EXPECT_EQ(fx.text.RefereeName, "Rex Referee");
    EXPECT_EQ(fx.text.AnnouncerName, "Andy Announcer");
    // The 10 comes from TestBout(10) in the fixture.
    EXPECT_EQ(fx.text.TotalRounds, 10);
    EXPECT_FALSE(fx.text.NoDisplay);
}

TEST(GetCommentaryText, FillsEveryPlaceholderForFighterAOrB) {
    CommentaryFixture fx(kTexts);
    // Passing who = 2 swaps the A and B placeholders, so "(FtrA)" names Baker.
    EXPECT_EQ(fx.Say(10, 1), "Able meets Baker: Ann Able and Bob Baker, Rex Referee in charge.");
    EXPECT_EQ(fx.Say(10, 2), "Baker meets Able: Bob Baker and Ann Able, Rex Referee in charge.");
    EXPECT_EQ(fx.Say(11), "Round 3 of 10 on March 5, 2001, announced by Andy Announcer.");
    // "(/Q)" becomes a double quote, "(/P)" a CRLF and "(/I)" nothing, and the eyeLeft flag
    // chooses left over right.
    EXPECT_EQ(fx.Say(14, 1, false, false, true),
              "\"Now!\" cries the crowd.\r\nNext line, left eye.");
    EXPECT_EQ(fx.Say(14), "\"Now!\" cries the crowd.\r\nNext line, right eye.");
    EXPECT_EQ(fx.Say(19), "plain words");
    EXPECT_EQ(fx.Say(999), "");  // an id the table does not hold
    // None of these texts holds a placeholder that rolls.
    EXPECT_EQ(fx.random.Drawn(), 0u);
}

TEST(GetCommentaryText, MatchingIsCaseSensitiveAndStepsRunInTheirOrder) {
    CommentaryFixture fx(kTexts);
    fx.pair[1].Fighter.IsFemale = 1;
    fx.Refill();
    EXPECT_EQ(fx.Say(12, 1), "She says she will win; His corner says he won't. He laughs.");
    EXPECT_EQ(fx.Say(12, 2), "He says he will win; Her corner says she won't. She laughs.");
    // "(/I)" goes after "(Round#)" has had its turn, so the placeholder it uncovers stays; only
    // the exact spelling of a placeholder is replaced.
    EXPECT_EQ(fx.Say(18), "Back to the (Round#) and Able (ftrA) (FTRA).");
    // A replacement that brings in a later placeholder has it filled by the later step, never
    // an earlier one.
    fx.text.FighterLastName[1] = "(FtrB)";
    // PlainValues is cleared alongside, as the values now hold placeholders.
    fx.text.CutManName[1] = "(heB)'s man";
    fx.text.PlainValues = false;
    // "(FtrA)" becomes "(FtrB)", and the later (FtrB) step then fills it with "Baker".
    EXPECT_EQ(fx.Say(13), "A jab from Baker.");
    // Fighter 1 is female, so "(himA)" gives "her", and the inserted "(heB)" gives fighter 2's
    // "he".
    EXPECT_EQ(fx.Say(16, 1, true), "he's man works on her.");
    fx.text.FighterLastName[2] = "(FtrA)";
    // The (FtrB) step brings in "(FtrA)" after the (FtrA) step has already run, so that
    // placeholder stays.
    EXPECT_EQ(fx.Say(10, 1), "(FtrA) meets (FtrA): Ann Able and Bob Baker, Rex Referee in charge.");
}

// The bout's values are gathered for filling when the first line is filled; a copy of the
// context gathers its own, so it outlives the context it was copied from.
TEST(GetCommentaryText, ACopiedContextFillsFromItsOwnValues) {
    CommentaryFixture fx(kTexts);
    auto original = std::make_unique<CommentaryContext>(fx.text);
    const std::string expected = "Able meets Baker: Ann Able and Bob Baker, Rex Referee in charge.";
    int who = 1;
    EXPECT_EQ(GetCommentaryText(fx.context, *original, 10, who), expected);
    const CommentaryContext copy = *original;
    // Destroying the original leaves only the copy's own gathered values to fill from.
    original.reset();
    EXPECT_EQ(GetCommentaryText(fx.context, copy, 10, who), expected);
    EXPECT_EQ(GetCommentaryText(fx.context, copy, 16, who, true), "Cal Cutman works on him.");
}

// A line takes room for its longest possible filling; names far longer than a line's usual
// room (and a long punch name, which the line measures itself) must still come out whole, in a
// string and straight in a log.
TEST(GetCommentaryText, LongValuesFillWholeIntoAStringAndALog) {
    const std::string punch(700, 'p');
    std::string texts(kTexts);
    // The 700 p's replace the name of punch type 10.
    texts.replace(texts.find("uppercut"), 8, punch);  // punch type 10's name
    CommentaryFixture fx(texts);
    const std::string last(300, 'L');
    const std::string cutMan(500, 'C');
    fx.pair[1].Fighter.LastName = last;
    fx.pair[1].CutMan.Name = cutMan;
    fx.Refill();
    const std::string full = fx.text.FighterFullName[1];
    // The full name holds the 300-character last name, so it is longer than 300.
    ASSERT_GT(full.size(), 300u);
    const std::string meets =
        last + " meets Baker: " + full + " and Bob Baker, Rex Referee in charge.";
    EXPECT_EQ(fx.Say(10, 1), meets);
    EXPECT_EQ(fx.Say(16, 1, true), cutMan + " works on him.");
    int who = 1;
    // Punch type 10 picks up the 700-character name.
    EXPECT_EQ(GetCommentaryText(fx.context, fx.text, 13, who, false, false, false, 10),
              "A " + punch + " from " + last + ".");

    // The log starts with "x", and each append adds its text with no separator.
    TextLog log("x");
    AppendCommentaryText(log, fx.context, fx.text, 10, who);
    AppendCommentaryText(log, fx.context, fx.text, 13, who, false, false, false, 10);
    AppendCommentaryText(log, fx.context, fx.text, 16, who, true);
    EXPECT_EQ(log, "x" + meets + "A " + punch + " from " + last + "." + cutMan + " works on him.");
}

TEST(GetCommentaryText, WhichFighterZeroIsFighterOneForTheCallerToo) {
    CommentaryFixture fx(kTexts);
    int who = 0;
    EXPECT_EQ(GetCommentaryText(fx.context, fx.text, 10, who),
              "Able meets Baker: Ann Able and Bob Baker, Rex Referee in charge.");
    // who is passed by reference, and 0 is written back as 1.
    EXPECT_EQ(who, 1);
    who = 2;
    GetCommentaryText(fx.context, fx.text, 10, who);
    EXPECT_EQ(who, 2);
}

TEST(GetCommentaryText, FemalePronounSets) {
    CommentaryFixture fx(kTexts);
    fx.pair[1].Fighter.IsFemale = 1;
    fx.Refill();
    // Fighter 1's pronouns fill the part before "|", fighter 2's the part after, and the order
    // swaps with who.
    EXPECT_EQ(fx.Say(17, 1), "her her Her she She|his him His he He");
    EXPECT_EQ(fx.Say(17, 2), "his him His he He|her her Her she She");
}

TEST(GetCommentaryText, CornermanOnlyWhenAsked) {
    CommentaryFixture fx(kTexts);
    // With neither flag set, "(CMan)" is left as written.
    EXPECT_EQ(fx.Say(16, 1), "(CMan) works on him.");
    EXPECT_EQ(fx.Say(16, 1, true, false), "Cal Cutman works on him.");
    EXPECT_EQ(fx.Say(16, 2, false, true), "Tess Trainer works on him.");
    // When both flags are set, the cut man is chosen over the trainer.
    EXPECT_EQ(fx.Say(16, 2, true, true), "Cora Cutman works on him.");
}

TEST(GetCommentaryText, RingPositionWords) {
    struct Case {
        int position;
        std::vector<std::int32_t> rolls;
        const char* expected;
    };
    const Case cases[] = {
        {0, {}, "Pinned in the (FN)corner, the (LR) side."},
        {1, {}, "Pinned in the leftcorner, the left side."},
        {9, {}, "Pinned in the rightcorner, the right side."},
        {2, {1}, "Pinned in the upper corner, the upper  side."},
        {2, {2}, "Pinned in the far corner, the far  side."},
        {8, {1}, "Pinned in the lower corner, the lower  side."},
        {8, {2}, "Pinned in the near corner, the near  side."},
        {4, {}, "Pinned in the corner, the  side."},
        {6, {}, "Pinned in the corner, the  side."},
        {5, {}, "Pinned in the corner, the  side."},
    };
    for (const Case& c : cases) {
        CommentaryFixture fx(kTexts);
        for (auto r : c.rolls) fx.random.Queue(r);
        EXPECT_EQ(fx.Say(15, 1, false, false, false, 1, c.position), c.expected)
            << "position " << c.position;
        EXPECT_EQ(fx.random.Remaining(), 0u);
    }
    // Positions 2 and 8 roll even for a text that has no place for the word.
    CommentaryFixture fx(kTexts);
    // One roll for each of the two calls below; Remaining() then proves that both were drawn.
    fx.random.Queue({2, 1});
    EXPECT_EQ(fx.Say(19, 1, false, false, false, 1, 2), "plain words");
    EXPECT_EQ(fx.Say(19, 1, false, false, false, 1, 8), "plain words");
    EXPECT_EQ(fx.random.Remaining(), 0u);
}

TEST(PunchNames, ByTypeWithARollOnlyForCombinationsInTheText) {
    struct Case {
        int type;
        std::vector<std::int32_t> rolls;
        const char* expected;
    };
    const Case cases[] = {
        {1, {}, "A jab from Able."},          {6, {}, "A jab from Able."},
        {2, {}, "A hook from Able."},         {7, {}, "A hook from Able."},
        {3, {}, "A cross from Able."},        {8, {}, "A cross from Able."},
        {4, {1}, "A combination from Able."}, {9, {2}, "A flurry from Able."},
        {5, {}, "A uppercut from Able."},     {10, {}, "A uppercut from Able."},
    };
    for (const Case& c : cases) {
        CommentaryFixture fx(kTexts);
        for (auto r : c.rolls) fx.random.Queue(r);
        EXPECT_EQ(fx.Say(13, 1, false, false, false, c.type), c.expected) << "type " << c.type;
        EXPECT_EQ(fx.random.Remaining(), 0u);
        EXPECT_TRUE(fx.display.Warnings().empty());
    }
    CommentaryFixture fx(kTexts);
    // Without "(punch)" in the text, the type is never looked at.
    EXPECT_EQ(fx.Say(19, 1, false, false, false, 4), "plain words");   // no "(punch)": no roll
    EXPECT_EQ(fx.Say(19, 1, false, false, false, 11), "plain words");  // and no complaint
    EXPECT_TRUE(fx.display.Warnings().empty());
    // Type 11 has no name, so the placeholder empties and one warning is raised.
    EXPECT_EQ(fx.Say(13, 1, false, false, false, 11), "A  from Able.");
    EXPECT_EQ(fx.display.Warnings(), std::vector<std::string>{"Stop in pvtGetPunchName"});
    // Type 0 also warns, which brings the count to two.
    EXPECT_EQ(pvtGetPunchName(fx.context, 0), "");
    EXPECT_EQ(fx.display.Warnings().size(), 2u);
}

// A punch's name that holds a placeholder sends the line the placeholder-by-placeholder way,
// with the combination rolled for once: the name's own placeholders are filled only where they
// come after "(punch)" in the fixed order.
TEST(PunchNames, ANameWithAPlaceholderIsFilledInTurnAfterOneRoll) {
    std::string texts(kTexts);
    texts.replace(texts.find("flurry"), 6, "flurry at (himB) (FtrB)");
    CommentaryFixture fx(texts);
    fx.random.Queue(2);
    // "(himB)" comes after "(punch)" in the order and is filled, but "(FtrB)" comes before it and
    // stays as written.
    EXPECT_EQ(fx.Say(13, 1, false, false, false, 9), "A flurry at him (FtrB) from Able.");
    EXPECT_EQ(fx.random.Remaining(), 0u);
}

TEST(WriteCommentary, UndisplayedBoutLogsParagraphsAndNeverWaits) {
    CommentaryFixture fx(kTexts);
    // The fixture's bout is undisplayed until NoDisplay is cleared and Refill runs.
    ASSERT_TRUE(fx.text.NoDisplay);
    fx.state().CommentaryLog = "start";
    WriteCommentary(fx.context, fx.text, "First.", 11, false);
    WriteCommentary(fx.context, fx.text, "Same paragraph.", 11, true);
    WriteCommentary(fx.context, fx.text, "", 13, false);
    WriteCommentary(fx.context, fx.text, "Second.", 13, false);
    // A new paragraph begins with CRLF and every line ends with one. The continued line skips the
    // leading CRLF, and the empty line adds nothing.
    EXPECT_EQ(fx.state().CommentaryLog, "start\r\nFirst.\r\nSame paragraph.\r\n\r\nSecond.\r\n");
    EXPECT_TRUE(fx.display.Lines.empty());
    EXPECT_TRUE(fx.display.Delays.empty());
    EXPECT_EQ(fx.display.Pumps, 0);
    EXPECT_EQ(fx.display.ContinueEnabled, 0);
}

TEST(WriteCommentary, DisplayedLineGoesToTheRoundBoxThenPauses) {
    CommentaryFixture fx(kTexts);
    fx.bout.NoDisplay = false;
    fx.Refill();
    fx.display.AutoScrollOn = true;
    WriteCommentary(fx.context, fx.text, "Jab.", 12, false);
    ASSERT_EQ(fx.display.Lines.size(), 1u);
    // The round is the fixture's CurrentRound of 3.
    EXPECT_EQ(fx.display.Lines[0].Round, 3);
    EXPECT_EQ(fx.display.Lines[0].Text, "Jab.");
    EXPECT_EQ(fx.display.Lines[0].Colour, 12);
    EXPECT_FALSE(fx.display.Lines[0].ContinueParagraph);
    // A single pause of 70 with auto scroll on and the fixture's speed of 7.
    EXPECT_EQ(fx.display.Delays, std::vector<int>{70});
    EXPECT_EQ(fx.state().CommentaryLog, "\r\nJab.\r\n");
    // An empty line is not shown and not waited for.
    WriteCommentary(fx.context, fx.text, "", 12, false);
    EXPECT_EQ(fx.display.Lines.size(), 1u);
    EXPECT_EQ(fx.display.Delays.size(), 1u);
}

TEST(PauseAfterCommentary, WaitsForContinueOrStop) {
    CommentaryFixture fx(kTexts);
    fx.bout.NoDisplay = false;
    fx.Refill();
    fx.display.PressContinueOnPump = 3;
    // The pause clears this old press, so it waits for the third pump, which presses Continue.
    fx.state().ContinuePressed = -1;  // an old press does not count
    PauseAfterCommentary(fx.context, fx.text);
    EXPECT_EQ(fx.display.Pumps, 3);
    // Continue is enabled once for the wait, and no timed delay is used.
    EXPECT_EQ(fx.display.ContinueEnabled, 1);
    EXPECT_TRUE(fx.display.Delays.empty());

    fx.display.Pumps = 0;
    fx.display.PressContinueOnPump = 0;
    fx.state().StopRequested = -1;
    PauseAfterCommentary(fx.context, fx.text);
    // With Stop already requested, the pause returns before pumping.
    EXPECT_EQ(fx.display.Pumps, 0);  // Stop was already pressed: no wait at all
}

}  // namespace
}  // namespace korvell
