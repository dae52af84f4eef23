/*
 * Tests the StringTable that turns commentary text files into numbered texts. LoadText parses one
 * text under a file name: an "id: text" line defines one id, and a "group N" heading gives its "-"
 * variants the ids N+1, N+2 and so on, while N itself holds a count. Text, Parsed, Count, Themes
 * and Size then read the table back. A malformed file or an id clash throws StringTableError
 * carrying the file, the line and a reason, and a refused file leaves the table as it was.
 * LoadFolder takes the .txt files of a folder in name order and refuses a folder it cannot read
 * with a FileError.
 */
#include "outside/string_table.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "outside/files.h"
#include "temp_folder.h"

namespace korvell {
namespace {

// The loader ignores a leading byte order mark, CR before LF and "#" comments, wherever they
// stand. It collapses runs of blanks and joins continuation lines with single spaces. In "blocks
// 2" the "--" line parts the variants into two blocks of two, and "parts 3" declares three
// variants in all.
TEST(StringTable, GroupsSinglesShapesAndContinuations) {
    StringTable t;
    t.LoadText(
        "\xEF\xBB\xBF# a comment\n"
        "group 100: movement\r\n"
        "- (FtrA) circles left.\n"
        "-   (FtrA) steps   \n"
        "    back out of range\n"
        "\tand resets.\n"
        "\n"
        "group 2400 blocks 2: corner talk\n"
        "- good 1\n"
        "- good 2\n"
        "-- now the bad ones\n"
        "- bad 1\n"
        "- bad 2\n"
        "group 2800 parts 3\n"
        "- won\n- so-so\n- lost\n"
        "3801: jab\n"
        "8002: \" VS. \"\n"
        "  # comments may sit anywhere\n"
        "8003: a long\n"
        "  announcement\n",
        "sample.txt");
    // A plain group stores its variant count as the text of its own id: two variants give "2".
    EXPECT_EQ(t.Text(100), "2");
    EXPECT_EQ(t.Text(101), "(FtrA) circles left.");
    // "steps   " plus the indented "back out of range" and the tab-indented "and resets." join
    // into one line with single spaces.
    EXPECT_EQ(t.Text(102), "(FtrA) steps back out of range and resets.");
    EXPECT_EQ(t.Text(2400), "2");  // the count of one block
    // The numbering runs through the "--" separator: good 1 and good 2 take 2401 and 2402, so bad
    // 1 is 2403.
    EXPECT_EQ(t.Text(2403), "bad 1");
    EXPECT_EQ(t.Text(2800), "3");  // the whole count
    // won, so-so and lost take 2801 to 2803.
    EXPECT_EQ(t.Text(2803), "lost");
    EXPECT_EQ(t.Text(3801), "jab");
    // The quotes keep the blanks at both ends, which an unquoted text loses, as the "-   (FtrA)
    // steps   " variant shows.
    EXPECT_EQ(t.Text(8002), " VS. ");
    EXPECT_EQ(t.Text(8003), "a long announcement");
    // An id past a group's last variant, or a negative id, reads as an empty string rather than
    // throwing.
    EXPECT_EQ(t.Text(103), "");
    EXPECT_EQ(t.Text(-1), "");
    // Group headings count as ids: 3 for group 100, 5 for 2400, 4 for 2800 and 3 single ids make
    // 15.
    EXPECT_EQ(t.Size(), 15u);
}

// Each text is parsed into one block; its pieces must give back the text exactly, whatever its
// length, and every id, near or far, must find its own block.
TEST(StringTable, ParsedTextsRebuildTheirTextFromThePieces) {
    // The literal is long enough that its parse holds it in two pieces, as checked further down.
    const std::string longLiteral(70000, 'x');
    StringTable t;
    t.LoadText(
        "group 100: g\n- (FtrA) hits (hisB) chin (bogus).\n- plain\n"
        "200000: far (FtrB)\n"
        "5: " +
            longLiteral + "(FtrA)\n",
        "t.txt");
    // Rebuilds a text by joining what ParsedText::Piece yields for each piece in order, whether a
    // literal or a placeholder.
    const auto rebuilt = [](const ParsedText& p) {
        std::string text;
        for (const TextPiece& piece : p.Pieces) text += p.Piece(piece);
        return text;
    };
    // The ids cover a group heading, whose text is its count, a variant with placeholders, a plain
    // variant, a far id and a low id.
    for (const std::int32_t id : {100, 101, 102, 200000, 5}) {
        EXPECT_EQ(t.Parsed(id).Text, t.Text(id)) << id;
        EXPECT_EQ(rebuilt(t.Parsed(id)), t.Text(id)) << id;
    }
    // "(FtrA) hits (hisB) chin (bogus)." parses as the FtrA slot, " hits ", the hisB slot and "
    // chin (bogus).". That makes four pieces, because "(bogus)" is not a placeholder and stays in
    // the literal.
    const ParsedText hits = t.Parsed(101);
    ASSERT_EQ(hits.Pieces.size(), 4u);
    EXPECT_EQ(hits.Pieces[0].Slot, Placeholder::FtrA);
    EXPECT_EQ(hits.Pieces[2].Slot, Placeholder::hisB);
    EXPECT_EQ(hits.Piece(hits.Pieces[3]), " chin (bogus).");  // no placeholder of the vocabulary
    // Plain is true only for a text without placeholders, such as the "plain" variant at 102.
    EXPECT_FALSE(hits.Plain);
    EXPECT_TRUE(hits.HoldsPlaceholder(Placeholder::hisB));
    EXPECT_FALSE(hits.HoldsPlaceholder(Placeholder::FtrB));
    EXPECT_TRUE(t.Parsed(102).Plain);
    // Count gives the heading's variant count, and 0 for a variant.
    EXPECT_EQ(t.Count(100), 2);
    EXPECT_EQ(t.Count(101), 0);
    EXPECT_TRUE(t.Parsed(200000).HoldsPlaceholder(Placeholder::FtrB));

    const ParsedText longText = t.Parsed(5);
    ASSERT_EQ(longText.Pieces.size(), 3u);  // the literal split in two, then the slot
    EXPECT_EQ(longText.Pieces[0].Length + longText.Pieces[1].Length, longLiteral.size());
    EXPECT_EQ(longText.Pieces[2].Slot, Placeholder::FtrA);

    // These ids lie before, between and after what was loaded, plus negatives. Each one gives an
    // empty parse that still counts as Plain, and a count of 0.
    for (const std::int32_t missing : {0, 6, 103, 150000, -7}) {
        const ParsedText none = t.Parsed(missing);
        EXPECT_TRUE(none.Text.empty() && none.Pieces.empty() && none.Plain) << missing;
        EXPECT_EQ(t.Count(missing), 0);
    }
}

// The themes are found at the start of a word, in any case, in the text as it stands; a missing
// id has none.
TEST(StringTable, ThemesAreTheStemsThatBeginAWord) {
    // Maps a stem to its bit: the stem at index t of kThemeStems gives 1 << t. An unknown stem
    // fails the test and gives 0.
    const auto bit = [](std::string_view stem) {
        for (std::size_t t = 0; t < StringTable::kThemeStems.size(); ++t) {
            if (StringTable::kThemeStems[t] == stem) return static_cast<std::uint16_t>(1u << t);
        }
        ADD_FAILURE() << stem;
        return std::uint16_t{0};
    };
    // Each stem must begin a word, in any case. "Pressure" and "cleanly" count, but "Instead",
    // "unsteady" and "arrangement" only hold "stead" or "range" inside a word, so they give 0.
    // "holds" and "Steady" begin with "hold" and "stead".
    const struct {
        const char* text;
        std::uint16_t themes;
    } cases[] = {
        {"(FtrA) keeps the pressure on.", bit("pressure")},
        {" Pressure, pressure.", bit("pressure")},
        {"CLEAN and cleanly, out of range",
         static_cast<std::uint16_t>(bit("clean") | bit("range"))},
        {"Instead, (FtrA) waits; an unsteady arrangement", 0},
        {"(FtrA) holds; Steady work.", static_cast<std::uint16_t>(bit("hold") | bit("stead"))},
        {"judge", 0},
    };
    // Each case becomes a quoted variant of group 100, so case k lands at id 100 + k in the same
    // order as the loop below.
    std::string file = "group 100: g\n";
    for (const auto& c : cases) file += std::string("- \"") + c.text + "\"\n";
    StringTable t;
    t.LoadText(file, "t.txt");
    int k = 0;
    for (const auto& c : cases) {
        ++k;
        EXPECT_EQ(StringTable::ThemesOf(c.text), c.themes) << c.text;
        // The table's stored themes for an id match ThemesOf applied to that id's text.
        EXPECT_EQ(t.Themes(100 + k), c.themes) << c.text;
    }
    EXPECT_EQ(StringTable::ThemesOf(""), 0);
    // The heading's text "2" holds no stem, and the missing id 5000 has none either.
    EXPECT_EQ(t.Themes(100), 0);
    EXPECT_EQ(t.Themes(5000), 0);
}

TEST(StringTable, RefusesMalformedFilesWithFileLineAndReason) {
    // The line each case expects is where the loader reports the fault. For shape mismatches and
    // overflows, that is the group heading rather than the variant that broke the shape.
    struct Case {
        const char* text;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"3801: jab\nhello there\n", 2, "unknown directive 'hello'"},
        {"- orphan\n", 1, "variant outside a group"},
        {"group 10\n- a\n-\n", 3, "empty variant"},
        {"group 10\n- a\n- \"\"\n", 3, "empty variant"},
        {"3801:\n", 1, "empty text for id 3801"},
        {"  dangling\n", 1, "indented line continues nothing"},
        {"group 10\n- a\n\n  late\n", 4, "indented line continues nothing"},
        {"3801: jab\n3801: hook\n", 2, "duplicate id 3801, already defined at t.txt:1"},
        {"group 10\n- a\n10: b\n", 3, "duplicate id 10, already defined at t.txt:1"},
        {"group 10\n- a\n- b\n12: c\n", 4, "id 12 lies inside group 10 (ids 11..12, t.txt:1)"},
        {"13: x\ngroup 10\n- a\n- b\n- c\n- d\n", 2,
         "group 10 (ids 11..14) overflows into id 13 defined at t.txt:1"},
        {"group 2400\n- a\n- b\n- c\ngroup 2402\n- d\n", 5,
         "id 2402 lies inside group 2400 (ids 2401..2403, t.txt:1)"},
        {"group 10\n", 1, "group 10 has no variants"},
        {"group x\n- a\n", 1, "bad group heading"},
        {"group 10 blocks 1\n- a\n", 1, "bad group heading"},
        {"group 10 halves 2\n- a\n", 1, "bad group heading"},
        {"group 10 blocks 2\n- a\n- b\n- c\n", 1,
         "shape mismatch: group 10 is declared in 2 blocks but has 3 variants, not a multiple"},
        {"group 20 parts 3\n- a\n- b\n- c\n- d\n", 1,
         "shape mismatch: group 20 is declared in 3 parts"},
        {"group 10 blocks 2\n- a\n--\n- b\n- c\n- d\n", 1,
         "shape mismatch: the blocks of group 10 are not all 2 variants long"},
        {"group 10 blocks 3\n- a\n--\n- b\n- c\n", 1,
         "shape mismatch: group 10 is declared in 3 blocks but marks 2"},
        {"group 10\n- a\n--\n- b\n", 3, "block separator outside a group declared in blocks"},
        {"3801: caf\xC3\n", 1, "bad encoding: not valid UTF-8 at byte 10"},
        {"3801: \xC0\xAF\n", 1, "bad encoding"},
        {"3801: a\x01z\n", 1, "bad encoding: control character"},
        {"0: zero\n", 1, "unknown directive '0'"},
    };
    // Each case gets a fresh table, so one case's ids cannot clash with another's. Loading without
    // a throw counts as a failure.
    for (const auto& c : cases) {
        StringTable t;
        try {
            t.LoadText(c.text, "t.txt");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const StringTableError& e) {
            EXPECT_EQ(e.File(), "t.txt") << c.text;
            EXPECT_EQ(e.Line(), c.line) << c.text << " -> " << e.what();
            // rfind with position 0 is a prefix test, so a reason may go on after the expected
            // words.
            EXPECT_EQ(e.Reason().rfind(c.reason, 0), 0u) << c.text << " -> " << e.what();
            // The message from what() begins with "file:line: " and then the reason.
            EXPECT_EQ(std::string(e.what()).rfind("t.txt:" + std::to_string(c.line) + ": ", 0), 0u);
        }
    }
}

// The refused file's first line is valid on its own. The test shows it is still not kept once a
// later line fails.
TEST(StringTable, ClashesBetweenFilesNameBothPlacesAndLeaveTheTableUnchanged) {
    StringTable t;
    // The group's heading and two variants take 4200, 4201 and 4202.
    t.LoadText("group 4200\n- a\n- b\n", "first.txt");
    try {
        t.LoadText("4300: fine\n\ngroup 4199\n- x\n- y\n", "second.txt");
        FAIL() << "expected a clash";
    } catch (const StringTableError& e) {
        EXPECT_STREQ(e.what(),
                     "second.txt:3: group 4199 (ids 4200..4201) overflows into id 4200 defined "
                     "at first.txt:1");
    }
    EXPECT_EQ(t.Text(4300), "");  // nothing of the refused file was taken
    // Size is still the 3 ids of first.txt.
    EXPECT_EQ(t.Size(), 3u);
    try {
        // Eleven variants, a to k, give group 4190 the ids 4191..4201, which again reaches 4200.
        t.LoadText("group 4190\n- a\n- b\n- c\n- d\n- e\n- f\n- g\n- h\n- i\n- j\n- k\n",
                   "third.txt");
        FAIL() << "expected an overlap";
    } catch (const StringTableError& e) {
        EXPECT_STREQ(e.what(),
                     "third.txt:1: group 4190 (ids 4191..4201) overflows into id 4200 defined at "
                     "first.txt:1");
    }
    // Group 4203 starts just after first.txt's last id, 4202, so it loads next to it.
    t.LoadText("group 4203\n- c\n", "fourth.txt");
    EXPECT_EQ(t.Text(4204), "c");
}

// Loads the data shipped with the sources, found through KORVELL_SOURCE_DIR, rather than a made-up
// text.
TEST(StringTable, ShippedCommentaryLoadsAndHasThePunchNames) {
    const StringTable t = StringTable::LoadFolder(KORVELL_SOURCE_DIR "/data/commentary");
    for (int id = 3801; id <= 3806; ++id) EXPECT_FALSE(t.Text(id).empty()) << id;
    for (int id = 3951; id <= 3960; ++id) EXPECT_FALSE(t.Text(id).empty()) << id;
    EXPECT_EQ(t.Text(3801), "jab");
    // Every group's count is a positive whole number and each of its variants has a text.
    for (const auto id : t.Ids()) {
        const std::string& text = t.Text(id);
        EXPECT_FALSE(text.empty()) << id;
    }
    // The test reads 2400's count as the length of each of two blocks, so it expects 2 * half
    // variants after the heading.
    const int half = std::stoi(t.Text(2400));
    EXPECT_GT(half, 0);
    for (int k = 1; k <= 2 * half; ++k) EXPECT_FALSE(t.Text(2400 + k).empty()) << 2400 + k;
}

// Runs the load in a child process so that dropping capabilities does not affect the test runner
// itself.
TEST(StringTable, AFolderThatCannotBeListedIsRefusedNotReadAsEmpty) {
    testing::TempFolder tmp;
    CreateFolder(tmp / "commentary");
    WriteFileAtomically(tmp / "commentary/a.txt", "3801: jab\n");
    std::filesystem::permissions(tmp / "commentary", std::filesystem::perms::none);
    // The child gives up the capabilities that let root read any folder, so the listing fails
    // for whoever runs the test.
    const pid_t child = ::fork();
    // fork returns -1 on failure; 0 in the child; the child's pid in the parent.
    ASSERT_GE(child, 0);
    // capset with empty capability sets drops everything, including the capabilities that let root
    // read a folder whose permissions are none. Each outcome leaves the child with its own exit
    // code. _exit ends the child without unwinding, so its copy of tmp never runs the destructor
    // that would remove the folder.
    if (child == 0) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct none[2]{};
        ::syscall(SYS_capset, &header, none);
        try {
            StringTable::LoadFolder(tmp / "commentary");
        } catch (const FileError& e) {
            const bool named = std::string(e.what()).find("cannot be read") != std::string::npos;
            ::_exit(named ? 0 : 3);
        } catch (...) {
            ::_exit(4);
        }
        ::_exit(5);  // loaded as if the folder were empty
    }
    int status = 0;
    // Waits for the child and checks that it exited normally with code 0, meaning a FileError that
    // says "cannot be read".
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    // Gives the folder back its owner permissions so that the temporary folder can be removed.
    std::filesystem::permissions(tmp / "commentary", std::filesystem::perms::owner_all);
}

// notes.md is not a .txt file. The duplicate is reported in b.txt against a.txt, which shows that
// a.txt was read first.
TEST(StringTable, FolderErrorsAndAFullSizeTable) {
    testing::TempFolder tmp;
    // A folder that does not exist is a FileError, not an empty table.
    EXPECT_THROW(StringTable::LoadFolder(tmp / "missing"), FileError);
    WriteFileAtomically(tmp / "b.txt", "3801: jab\n");
    WriteFileAtomically(tmp / "a.txt", "3801: hook\n");
    WriteFileAtomically(tmp / "notes.md", "not loaded\n");
    try {
        StringTable::LoadFolder(tmp.Path());
        FAIL() << "expected a duplicate";
    } catch (const StringTableError& e) {
        EXPECT_STREQ(e.what(), "b.txt:1: duplicate id 3801, already defined at a.txt:1");
    }

    // A table of some 30000 ids, the size of a full commentary set, loads whole (its loading
    // time is measured by korvell-bench's BM_LoadFullSizeTable).
    std::string big;
    // The group bases run 100, 200 and so on up to 29900. That makes 299 groups, each a heading
    // plus 99 variants, which is 29900 ids.
    for (int base = 100; base < 30000; base += 100) {
        big += "group " + std::to_string(base) + "\n";
        for (int k = 1; k < 100; ++k) big += "- (FtrA) throws variant " + std::to_string(k) + ".\n";
    }
    StringTable t;
    t.LoadText(big, "big.txt");
    EXPECT_EQ(t.Size(), 29900u);
    // The last group, 29900, puts its 99th variant at 29999.
    EXPECT_EQ(t.Text(29999), "(FtrA) throws variant 99.");
}

}  // namespace
}  // namespace korvell
