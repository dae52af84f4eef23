// Seeded bouts over the shipped roster and commentary, each compared byte for byte with the
// Commentary.txt stored under tests/commentary/references/. Work on the speed of text filling
// must leave every one of them exactly as it was; a change to the texts or the rules that
// changes them on purpose regenerates them (tools/update-references.sh) in the same commit.
//
// Each bout is fought twice: from the loaded table, as the program does, and from a plain
// function of id to text, which fills placeholders one after the other in their fixed order,
// the way the commentary is defined; both must write the same.
//
// With KORVELL_UPDATE_REFERENCES=1 in the environment the test writes the references instead of
// comparing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "../outside/temp_folder.h"
#include "engine/bout_runner.h"
#include "engine/calibration.h"
#include "outside/roster.h"
#include "outside/string_table.h"

namespace korvell {
namespace {

const std::string kData = std::string(KORVELL_SOURCE_DIR) + "/data/";
const std::string kReferences = std::string(KORVELL_SOURCE_DIR) + "/tests/commentary/references/";

enum class Ending { Any, Knockout, Stoppage, Decision };

// Decisions count only when the bout went the distance.
bool EndsAs(Ending wanted, const BoutRunResult& r, int rounds) {
    switch (wanted) {
        case Ending::Knockout:
            return r.BoutResult == kResultKnockout;
        case Ending::Stoppage:
            return r.BoutResult >= kResultRefereeStoppage &&
                   r.BoutResult <= kResultDisqualification;
        case Ending::Decision:
            return r.BoutResult >= kResultUnanimous && r.BoutResult <= kResultMajority &&
                   r.CurrentRound == rounds;
        default:
            return true;
    }
}

const char* EndingText(Ending e) {
    switch (e) {
        case Ending::Knockout:
            return "a knockout";
        case Ending::Stoppage:
            return "a stoppage";
        case Ending::Decision:
            return "a decision after the last round";
        default:
            return "any ending";
    }
}

// A bout is the first seed from FirstSeed on whose bout ends as Wanted says, so a change of
// rules that moves the endings picks a new seed rather than losing the kind of ending.
struct ReferenceCase {
    const char* Name;  // the reference file's stem
    Long Group;        // 0: the roster's main group
    int Division;
    bool Mismatch;
    int Rounds;
    bool TitleBout;  // for the favourite's first title, if he holds one
    Integer ScoringSystem;
    Ending Wanted;
    std::uint64_t FirstSeed;
};

const ReferenceCase kCases[] = {
    {"heavyweight-title-knockout", 0, 0, false, 12, true, 0, Ending::Knockout, 100},
    {"welterweight-decision", 0, 8, false, 12, false, 0, Ending::Decision, 200},
    {"flyweight-mismatch-six", 0, 16, true, 6, false, 1, Ending::Any, 300},
    {"middleweight-mismatch-stoppage", 0, 4, true, 8, false, 2, Ending::Stoppage, 400},
    {"women-decision-ten", 3, 10, false, 10, false, 3, Ending::Decision, 500},
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The index of the first byte where a and b differ, with a little of each around it.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    const std::size_t from = i < 60 ? 0 : i - 60;
    return "first difference at byte " + std::to_string(i) + "\n  reference: ..." +
           a.substr(from, 160) + "\n  now:       ..." + b.substr(from, 160);
}

TEST(CommentaryReferences, SeededBoutsWriteTheStoredCommentary) {
    const Roster roster = LoadRoster(kData + "roster");
    const StringTable texts = StringTable::LoadFolder(kData + "commentary");
    const bool update = std::getenv("KORVELL_UPDATE_REFERENCES") != nullptr &&
                        std::string(std::getenv("KORVELL_UPDATE_REFERENCES")) == "1";
    const CalibrationField mainField = FieldFromRoster(roster);

    for (const ReferenceCase& c : kCases) {
        SCOPED_TRACE(c.Name);
        CalibrationField field = mainField;
        if (c.Group != 0) field.MainGroupId = c.Group;
        const auto pairings = CalibrationPairings(field, c.Division, 1);
        ASSERT_EQ(pairings.size(), 2u) << "the division has no even pairing and mismatch";
        const CalibrationPairing& pairing = pairings[c.Mismatch ? 1 : 0];

        BoutRunInputs inputs;
        inputs.Fighter1 = pairing.Fighter1;
        inputs.Fighter2 = pairing.Fighter2;
        inputs.Bout = pairing.Bout;
        inputs.Bout.ScheduledRounds = static_cast<Integer>(c.Rounds);
        inputs.Bout.ScoringSystem = c.ScoringSystem;
        inputs.Bout.FightDate = Date{2001, 3, 5};
        if (c.TitleBout) {
            const auto held = inputs.Fighter1.Fighter.TitleIdList();
            ASSERT_FALSE(held.empty()) << "the favourite holds no title";
            inputs.Bout.TitleId = held.front();
            inputs.Titles = roster.Titles;
        }
        inputs.Texts = texts;

        // Commentary.txt as the bout writes it into its program folder.
        testing::TempFolder home;
        inputs.ProgramFolder = home.Path();
        std::string written;
        std::uint64_t seed = c.FirstSeed;
        for (; seed < c.FirstSeed + 400; ++seed) {
            inputs.Seed = seed;
            const BoutRunResult r = RunUndisplayedBout(inputs);
            if (!EndsAs(c.Wanted, r, c.Rounds)) continue;
            EXPECT_TRUE(r.Warnings.empty()) << r.Warnings.front();
            written = ReadFile(home / "Commentary.txt");
            EXPECT_EQ(written, r.Commentary);
            BoutRunInputs inTurn = inputs;
            inTurn.ProgramFolder.clear();
            inTurn.Texts = [&texts](Long id) { return texts.Text(id); };
            EXPECT_TRUE(RunUndisplayedBout(inTurn).Commentary == written)
                << "filling from the table and filling in turn write different texts";
            break;
        }
        ASSERT_FALSE(written.empty()) << "no seed from " << c.FirstSeed << " to " << seed - 1
                                      << " gives " << EndingText(c.Wanted);

        const std::string path = kReferences + c.Name + ".txt";
        if (update) {
            std::ofstream(path, std::ios::binary) << written;
            continue;
        }
        const std::string reference = ReadFile(path);
        ASSERT_FALSE(reference.empty()) << path << " is missing; see tools/update-references.sh";
        EXPECT_TRUE(reference == written)
            << "seed " << seed << " no longer writes " << path << "\n"
            << FirstDifference(reference, written)
            << "\nIf the texts or rules changed on purpose, run tools/update-references.sh.";
    }
}

}  // namespace
}  // namespace korvell
