#pragma once
// The machinery every commentary line goes through: the names and facts of the bout that
// templates may mention (captured once per bout in a CommentaryContext), the template-to-text
// step with its fixed placeholder vocabulary, punch names, and the writer that puts a finished
// line into the commentary log and on the ring screen and then waits.
//
// Placeholders are replaced in one fixed order, each only when it occurs exactly (matching is
// case-sensitive: "(HeA)" and "(heA)" are different placeholders):
//
//   "(FtrA)" "(FtrB)"             last names of fighter A (the one the line is about) and B
//   "(FtrNameA)" "(FtrNameB)"     full names
//   "(RefX)"                      referee
//   "(Round#)" "(TotalRounds#)"   current round, scheduled rounds
//   "(FightDate)"                 the bout's date, "March 5, 2001"
//   "(punch)"                     the punch's name
//   "(/Q)" "(/P)" "(/I)"          a quotation mark, a line break, nothing
//   "(eye)"                       "left" or "right"
//   "(FN)" "(LR)"                 the ring position's word; left in place without a position
//   "(CMan)"                      A's cut man, or else A's trainer, when the caller asks
//   "(heA)" "(HeA)" "(hisA)" "(HisA)" "(himA)", the same with B: pronouns
//   "(AnnX)"                      ring announcer
//
// The result announcement fills six more on texts that have been through this step.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "outside/basic_types.h"
#include "outside/string_table.h"

namespace korvell {

class BoutContext;
class TextLog;
struct CBout;
struct FighterPair;

// The five pronouns of a fighter, in the order he, He, his, His, him.
using PronounSet = std::array<std::string, 5>;

// A value for each placeholder of the vocabulary, by its number, and one more place unused.
using SlotValueTable =
    std::array<std::string_view, static_cast<std::size_t>(Placeholder::Count) + 1>;

// What the templates may say about the bout, filled once per bout. Arrays are indexed by
// fighter, 1 and 2 ([0] unused).
struct CommentaryContext {
    std::array<std::string, 3> FighterFullName;
    std::array<std::string, 3> FighterLastName;
    std::array<std::string, 3> CutManName;
    std::array<std::string, 3> TrainerName;
    std::array<PronounSet, 3> Pronouns;
    std::string FightDateText;
    std::string AnnouncerName;
    std::string RefereeName;
    Integer TotalRounds = 0;
    // The bout runs unattended: lines are logged but neither shown nor waited for.
    bool NoDisplay = false;
    // No value above holds a parenthesis, so none can spell or break up a placeholder: lines
    // are filled without looking at the values again. Set by FillCommentaryContext; whoever
    // changes a value afterwards clears it (false is always safe).
    bool PlainValues = false;
    // The values above by placeholder, made when the first line is filled from this very
    // object (a copy makes its own) and used while PlainValues holds. Made in a const context,
    // hence mutable: a context belongs to one bout, filled on one thread.
    struct PreparedSlots {
        // For a line about fighter 1 or 2 ([0] unused).
        std::array<SlotValueTable, 3> Values{};
        std::array<std::string_view, 3> CutMan{};
        std::array<std::string_view, 3> Trainer{};
        // No value a line about fighter a can take is longer than Longest[a], except a punch's
        // name, which the line measures itself.
        std::array<std::size_t, 3> Longest{};
        // Each placeholder's own text, for a slot a line leaves standing.
        const std::string_view* Standing = nullptr;
        // Every view above reads this text, which ends with StringTable::kReadSlack spare
        // bytes.
        std::string Text;
        const CommentaryContext* Of = nullptr;
    };
    mutable PreparedSlots Prepared;
};

PronounSet PronounsFor(bool isFemale);

// Fills the context from the bout's fighters and the bout record. The commentary log is the
// bout state's, and the caller empties it (see CCommentary::Initialize).
void FillCommentaryContext(CommentaryContext& context, const FighterPair& Fighters,
                           const CBout& Options);

// The template TextId with its placeholders filled for fighter WhichFighter (1 or 2; 0 is taken
// as 1, and the caller's variable reads 1 afterwards). PunchType 1..10 names the punch for
// "(punch)"; RingPosition 0 means no position. Ring positions 2 and 8 roll for their word even
// when the template has no place for it; punch types 4 and 9 roll only when it names the punch.
std::string GetCommentaryText(BoutContext& bout, const CommentaryContext& context, Long TextId,
                              int& WhichFighter, bool UseCutMan = false, bool UseTrainer = false,
                              bool EyeIsLeft = false, int PunchType = 1, int RingPosition = 0);

// The same, appended to out: a caller that fills line after line reuses one buffer, and a
// log takes the line straight in.
void AppendCommentaryText(TextLog& out, BoutContext& bout, const CommentaryContext& context,
                          Long TextId, int& WhichFighter, bool UseCutMan = false,
                          bool UseTrainer = false, bool EyeIsLeft = false, int PunchType = 1,
                          int RingPosition = 0);
void AppendCommentaryText(std::string& out, BoutContext& bout, const CommentaryContext& context,
                          Long TextId, int& WhichFighter, bool UseCutMan = false,
                          bool UseTrainer = false, bool EyeIsLeft = false, int PunchType = 1,
                          int RingPosition = 0);

// One template of a commentary line, with what filling it needs (see GetCommentaryText); a
// part without an id is left out of its line.
struct LinePart {
    Long TextId = 0;
    int WhichFighter = 1;
    bool EyeIsLeft = false;
    int PunchType = 1;
    bool UseCutMan = false;
    bool UseTrainer = false;
    int RingPosition = 0;
};

// Appends the parts, filled one after the other; a part without an id is left out.
void AppendLineParts(std::string& out, BoutContext& bout, const CommentaryContext& context,
                     std::span<const LinePart> Parts);

// Logs the parts, filled one after the other, as one line: what WriteCommentary logs for their
// text, without the text's own copy (a paragraph's break unless the line continues the last
// paragraph, the line, its end; a line that comes out empty logs nothing).
void LogLine(BoutContext& bout, const CommentaryContext& context, std::span<const LinePart> Parts,
             bool ContinueParagraph);

// The name of punch type 1..10 (three-point and two-point kinds share names). Any other type is
// an impossible state: it is reported through the display's message box and names nothing.
std::string pvtGetPunchName(BoutContext& bout, int PunchType);

// The word for "(FN)" and "(LR)": "left", "right", "upper ", "far ", "lower ", "near " or empty.
// Positions 2 and 8 roll for theirs.
std::string RingPositionWord(BoutContext& bout, int RingPosition);

// Appends a line to the commentary log (a blank line first unless it continues the paragraph),
// shows it in the current round's box in the palette colour and pauses. An empty text does
// nothing at all; an undisplayed bout only logs.
void WriteCommentary(BoutContext& bout, const CommentaryContext& context, const std::string& Text,
                     int Colour, bool ContinueParagraph);

// The wait after a ring-screen line: the auto-scroll delay, or until the user presses Continue
// (or Stop). No wait for an undisplayed bout.
void PauseAfterCommentary(BoutContext& bout, const CommentaryContext& context);

}  // namespace korvell
