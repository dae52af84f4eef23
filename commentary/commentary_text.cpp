#include "commentary/commentary_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <vector>

#include "engine/bout_context.h"
#include "engine/display.h"
#include "outside/formats.h"
#include "outside/text_log.h"
#include "outside/text_services.h"

namespace korvell {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

// Replaces a placeholder only when it is there, so a replacement that costs something (a roll,
// a lookup) is made only for texts that use it.
void Fill(std::string& text, std::string_view placeholder, std::string_view value) {
    ReplaceIn(text, placeholder, value);
}

std::string TextOf(const BoutContext& bout, Long id) {
    return bout.Texts ? bout.Texts(id) : std::string();
}

bool HasParenthesis(std::string_view text) {
    for (const char c : text) {
        if (c == '(' || c == ')') return true;
    }
    return false;
}

// The string-table id of the punch's name, rolling for a combination's; 0 for an impossible
// punch type, which is reported.
Long PunchNameId(BoutContext& bout, int PunchType) {
    switch (PunchType) {
        case 1:
        case 6:
            return 3801;
        case 2:
        case 7:
            return 3802;
        case 3:
        case 8:
            return 3803;
        case 4:
        case 9:
            return bout.Roll(2) == 1 ? 3804 : 3805;
        case 5:
        case 10:
            return 3806;
        default:
            bout.Screen().MessageBox("Stop in pvtGetPunchName");
            return 0;
    }
}

// The fixed words of lines, with StringTable::kReadSlack spare bytes after the last.
constexpr std::size_t kWordsLength = 30;
alignas(64) constexpr char kWords[kWordsLength + StringTable::kReadSlack] =
    "leftrightupper far lower near ";
constexpr std::string_view kLeft(kWords, 4);
constexpr std::string_view kRight(kWords + 4, 5);
constexpr std::string_view kUpper(kWords + 9, 6);
constexpr std::string_view kFar(kWords + 15, 4);
constexpr std::string_view kLower(kWords + 19, 6);
constexpr std::string_view kNear(kWords + 25, 5);
constexpr std::string_view kNoWord(kWords + kWordsLength, 0);
// Longer than any of those words and than the digits of a round or a round count.
constexpr std::size_t kLongestLineWord = 16;
static_assert(kLongestLineWord >= 11 && kLongestLineWord >= kUpper.size());

std::string_view PositionWord(BoutContext& bout, int RingPosition) {
    switch (RingPosition) {
        case 1:
            return kLeft;
        case 9:
            return kRight;
        case 2:
            return bout.Roll(2) == 1 ? kUpper : kFar;
        case 8:
            return bout.Roll(2) == 1 ? kLower : kNear;
        default:
            return kNoWord;
    }
}

// Fighter A of a part (anything but 2 is fighter 1's line, as OtherFighter reads it) as an
// index into the context's arrays.
std::size_t FighterA(const LinePart& part) {
    return part.WhichFighter == 2 ? 2 : 1;
}

// What one filling is asked for: the part, with fighter A (a) and B (b) as indexes into the
// context's arrays.
struct FillRequest {
    BoutContext& bout;
    const CommentaryContext& context;
    const LinePart& part;
    std::size_t a = FighterA(part);
    std::size_t b = a == 1 ? 2 : 1;
};

// The placeholders in their fixed order, each replaced everywhere before the next is looked
// for, so a value that spells a later placeholder has it filled in turn. A known punch name
// (already rolled for) is used instead of asking for one.
std::string FilledInTurn(std::string text, const FillRequest& r, const std::string* punchName) {
    const CommentaryContext& context = r.context;
    const std::size_t a = r.a;
    const std::size_t b = r.b;
    Fill(text, "(FtrA)", context.FighterLastName[a]);
    Fill(text, "(FtrB)", context.FighterLastName[b]);
    Fill(text, "(FtrNameA)", context.FighterFullName[a]);
    Fill(text, "(FtrNameB)", context.FighterFullName[b]);
    Fill(text, "(RefX)", context.RefereeName);
    Fill(text, "(Round#)", std::to_string(r.bout.State.CurrentRound));
    Fill(text, "(TotalRounds#)", std::to_string(context.TotalRounds));
    Fill(text, "(FightDate)", context.FightDateText);
    if (text.find("(punch)") != std::string::npos) {
        text = Replace(text, "(punch)",
                       punchName ? *punchName : pvtGetPunchName(r.bout, r.part.PunchType));
    }
    Fill(text, "(/Q)", "\"");
    Fill(text, "(/P)", kLineBreak);
    Fill(text, "(/I)", "");
    Fill(text, "(eye)", r.part.EyeIsLeft ? kLeft : kRight);
    if (r.part.RingPosition != 0) {
        const std::string_view word = PositionWord(r.bout, r.part.RingPosition);
        Fill(text, "(FN)", word);
        Fill(text, "(LR)", word);
    }
    if (r.part.UseCutMan) Fill(text, "(CMan)", context.CutManName[a]);
    if (r.part.UseTrainer) Fill(text, "(CMan)", context.TrainerName[a]);
    static constexpr std::array<std::string_view, 5> kPronounsA = {"(heA)", "(HeA)", "(hisA)",
                                                                   "(HisA)", "(himA)"};
    static constexpr std::array<std::string_view, 5> kPronounsB = {"(heB)", "(HeB)", "(hisB)",
                                                                   "(HisB)", "(himB)"};
    for (std::size_t p = 0; p < 5; ++p) Fill(text, kPronounsA[p], context.Pronouns[a][p]);
    for (std::size_t p = 0; p < 5; ++p) Fill(text, kPronounsB[p], context.Pronouns[b][p]);
    Fill(text, "(AnnX)", context.AnnouncerName);
    return text;
}

constexpr std::size_t SlotIndex(Placeholder slot) {
    return static_cast<std::size_t>(slot);
}

constexpr std::uint64_t SlotBit(Placeholder slot) {
    return std::uint64_t{1} << SlotIndex(slot);
}

// The slots whose values are names and words of the bout's people, the only values that may
// hold parentheses (the cut man's only when the line asks for one).
constexpr std::uint64_t kBoutValueSlots =
    SlotBit(Placeholder::FtrA) | SlotBit(Placeholder::FtrB) | SlotBit(Placeholder::FtrNameA) |
    SlotBit(Placeholder::FtrNameB) | SlotBit(Placeholder::RefX) | SlotBit(Placeholder::FightDate) |
    SlotBit(Placeholder::heA) | SlotBit(Placeholder::HeA) | SlotBit(Placeholder::hisA) |
    SlotBit(Placeholder::HisA) | SlotBit(Placeholder::himA) | SlotBit(Placeholder::heB) |
    SlotBit(Placeholder::HeB) | SlotBit(Placeholder::hisB) | SlotBit(Placeholder::HisB) |
    SlotBit(Placeholder::himB) | SlotBit(Placeholder::AnnX);

// The slots below this one take values that change from line to line (round, punch, eye,
// position, cut man); a line fills in its own.
constexpr std::size_t kLineSlots = SlotIndex(Placeholder::CMan) + 1;
static_assert(SlotIndex(Placeholder::RoundNumber) < kLineSlots &&
              SlotIndex(Placeholder::TotalRounds) < kLineSlots &&
              SlotIndex(Placeholder::Punch) < kLineSlots &&
              SlotIndex(Placeholder::Eye) < kLineSlots && SlotIndex(Placeholder::FN) < kLineSlots &&
              SlotIndex(Placeholder::LR) < kLineSlots);

// Each placeholder's own text and the fixed values of "(/Q)" and "(/P)".
struct FixedValues {
    const std::string_view* Names;
    std::string_view Quote;
    std::string_view Paragraph;
};

// The fixed values as they stand in the code.
constexpr FixedValues kFixedValues{kPlaceholderNames.data(), "\"", kLineBreak};

// The same copied into one text with spare bytes after it, so that each may be read in whole
// strides; made once.
const FixedValues& PaddedFixedValues() {
    struct Padded {
        std::string Text;
        SlotValueTable Names{};
        FixedValues Values{};
    };
    static const Padded padded = [] {
        Padded p;
        std::vector<std::string_view> parts(kPlaceholderNames.begin(), kPlaceholderNames.end());
        parts.push_back(kFixedValues.Quote);
        parts.push_back(kFixedValues.Paragraph);
        std::vector<std::size_t> at;
        for (const std::string_view part : parts) {
            at.push_back(p.Text.size());
            p.Text.append(part);
        }
        p.Text.append(StringTable::kReadSlack, '\0');
        const auto view = [&](std::size_t k) {
            return std::string_view(p.Text.data() + at[k], parts[k].size());
        };
        for (std::size_t k = 0; k < kPlaceholderNames.size(); ++k) p.Names[k] = view(k);
        p.Names.back() = kNoWord;
        p.Values = {p.Names.data(), view(parts.size() - 2), view(parts.size() - 1)};
        return p;
    }();
    return padded.Values;
}

// The values that stay the same through the bout for a line about fighter a; the rest, and
// the announcement's own placeholders, stand for themselves.
void MakeSlotValues(const CommentaryContext& c, std::size_t a, const FixedValues& fixed,
                    SlotValueTable& values) {
    const std::size_t b = a == 1 ? 2 : 1;
    std::copy_n(fixed.Names, kPlaceholderNames.size(), values.begin());
    values.back() = kNoWord;
    const auto set = [&values](Placeholder slot, std::string_view value) {
        values[SlotIndex(slot)] = value;
    };
    set(Placeholder::FtrA, c.FighterLastName[a]);
    set(Placeholder::FtrB, c.FighterLastName[b]);
    set(Placeholder::FtrNameA, c.FighterFullName[a]);
    set(Placeholder::FtrNameB, c.FighterFullName[b]);
    set(Placeholder::RefX, c.RefereeName);
    set(Placeholder::FightDate, c.FightDateText);
    set(Placeholder::Quote, fixed.Quote);
    set(Placeholder::Paragraph, fixed.Paragraph);
    set(Placeholder::Ignore, kNoWord);
    for (std::size_t p = 0; p < 5; ++p) {
        values[SlotIndex(Placeholder::heA) + p] = c.Pronouns[a][p];
        values[SlotIndex(Placeholder::heB) + p] = c.Pronouns[b][p];
    }
    set(Placeholder::AnnX, c.AnnouncerName);
}

// The slots of kBoutValueSlots, in order.
constexpr auto kBoutValueSlotList = [] {
    std::array<std::uint8_t, std::popcount(kBoutValueSlots)> list{};
    std::size_t n = 0;
    for (std::size_t s = 0; s < 64; ++s) {
        if ((kBoutValueSlots >> s) & 1u) list[n++] = static_cast<std::uint8_t>(s);
    }
    return list;
}();

// No placeholder's own text is longer than the longest of a line's own values, so a line's
// room is set by those and the bout's values alone.
static_assert(std::ranges::max(kPlaceholderNames, {}, &std::string_view::size).size() <=
              kLongestLineWord);

// Makes the context's prepared values: the bout's own copied into one text with spare bytes
// after it, so that each may be read in whole strides.
void PrepareSlots(const CommentaryContext& c) {
    CommentaryContext::PreparedSlots& prepared = c.Prepared;
    const FixedValues& fixed = PaddedFixedValues();
    for (std::size_t a = 1; a <= 2; ++a) {
        MakeSlotValues(c, a, fixed, prepared.Values[a]);
        prepared.CutMan[a] = c.CutManName[a];
        prepared.Trainer[a] = c.TrainerName[a];
    }
    const auto forEachView = [&prepared](auto&& f) {
        for (std::size_t a = 1; a <= 2; ++a) {
            for (const std::uint8_t s : kBoutValueSlotList) f(prepared.Values[a][s]);
            f(prepared.CutMan[a]);
            f(prepared.Trainer[a]);
        }
    };
    std::size_t length = 0;
    forEachView([&length](const std::string_view& value) { length += value.size(); });
    // Sized once and written in place: the spare bytes at the end stay NUL.
    std::string& text = prepared.Text;
    text.assign(length + StringTable::kReadSlack, '\0');
    char* to = text.data();
    forEachView([&to](std::string_view& value) {
        if (!value.empty()) std::memcpy(to, value.data(), value.size());
        value = std::string_view(to, value.size());
        to += value.size();
    });
    for (std::size_t a = 1; a <= 2; ++a) {
        // The line's own values (a round's digits, an eye's or a position's word) and the
        // placeholders' own texts are no longer than kLongestLineWord.
        std::size_t longest = kLongestLineWord;
        for (const std::uint8_t s : kBoutValueSlotList) {
            longest = std::max(longest, prepared.Values[a][s].size());
        }
        longest = std::max({longest, prepared.CutMan[a].size(), prepared.Trainer[a].size()});
        prepared.Longest[a] = longest;
    }
    prepared.Standing = fixed.Names;
    prepared.Of = &c;
}

// Where each piece's text comes from: the literal itself or the slot's value.
struct PieceValues {
    const ParsedText& parsed;
    const SlotValueTable& values;

    std::string_view operator()(const TextPiece& piece) const {
        // Selected by masks, not by a jump: which kind of piece comes next is hard to
        // foretell, and compilers turn a plain choice here into a branch. The table's last
        // place stands for a literal and is read but not used.
        const std::string_view value = values[SlotIndex(piece.Slot)];
        const std::uintptr_t literal = std::uintptr_t{0} - std::uintptr_t{piece.IsLiteral()};
        const auto from = reinterpret_cast<std::uintptr_t>(parsed.Text.data() + piece.Offset);
        const auto data =
            (from & literal) | (reinterpret_cast<std::uintptr_t>(value.data()) & ~literal);
        const std::size_t size = (piece.Length & literal) | (value.size() & ~literal);
        return {reinterpret_cast<const char*>(data), size};
    }
};

// Copies the value to `to` in whole strides of StringTable::kReadSlack characters, reading and
// writing up to a stride past its end; returns the end of the copy.
inline char* CopyInStrides(char* to, std::string_view value) {
    constexpr std::size_t kStride = StringTable::kReadSlack;
    for (std::size_t at = 0;;) {
        std::memcpy(to + at, value.data() + at, kStride);
        at += kStride;
        if (at >= value.size()) [[likely]]
            break;
    }
    return to + value.size();
}

// The most a line can fill to when no value is longer than longest: its literals are shorter
// than its text, and each slot holds one value. Taking room for that instead of adding up the
// pieces spares a second loop over them, whose end the processor cannot foretell.
std::size_t FilledBound(const ParsedText& parsed, std::size_t longest) {
    return parsed.Text.size() + parsed.Pieces.size() * longest;
}

// Appends the pieces straight into the log's room, copying each in whole strides: every
// value must be readable StringTable::kReadSlack bytes past its end, and none longer than
// longest.
[[gnu::always_inline]] inline void AppendInStrides(TextLog& out, const ParsedText& parsed,
                                                   const PieceValues& valueOf,
                                                   std::size_t longest) {
    static_assert(TextLog::kSpare >= StringTable::kReadSlack);
    char* const start = out.Room(FilledBound(parsed, longest));
    char* to = start;
    for (const TextPiece& piece : parsed.Pieces) to = CopyInStrides(to, valueOf(piece));
    out.Commit(static_cast<std::size_t>(to - start));
}

// The same for a string: the pieces go into a line buffer first, then the buffer into out.
void AppendInStrides(std::string& out, const ParsedText& parsed, const PieceValues& valueOf,
                     std::size_t longest) {
    constexpr std::size_t kRoom = 1024;
    if (FilledBound(parsed, longest) > kRoom) {
        for (const TextPiece& piece : parsed.Pieces) out.append(valueOf(piece));
        return;
    }
    char buffer[kRoom + StringTable::kReadSlack];
    char* to = buffer;
    for (const TextPiece& piece : parsed.Pieces) to = CopyInStrides(to, valueOf(piece));
    out.append(buffer, to);
}

// The values a line is filled from: the bout's, with the line's own written into the first
// places; the cut man's and trainer's names; each placeholder's own text. With strides, every
// value must be readable StringTable::kReadSlack bytes past its end.
struct LineSources {
    SlotValueTable& values;
    std::string_view cutMan;
    std::string_view trainer;
    const std::string_view* standing;
    bool strides;
    // With strides: no value in values, cutMan or trainer is longer.
    std::size_t longest;
};

// All of the line's own slots, and those that take the part's cut man, eye and ring position.
constexpr std::uint64_t kLineValueSlots = (std::uint64_t{1} << kLineSlots) - 1;
constexpr std::uint64_t kPartValueSlots = SlotBit(Placeholder::CMan) | SlotBit(Placeholder::Eye) |
                                          SlotBit(Placeholder::FN) | SlotBit(Placeholder::LR);

// Appends the parsed text with every slot filled: the same text as FilledInTurn gives, when
// the text and its values are plain, and the same rolls in the same order. Returns false,
// having rolled nothing but the punch, when a value is not plain (then FilledInTurn goes
// placeholder by placeholder); the punch name's id is then left in punchNameId.
template <class Out>
[[gnu::always_inline]] inline bool AppendFilledFrom(Out& out, const ParsedText& parsed,
                                                    const StringTable& table, const FillRequest& r,
                                                    const LineSources& sources, Long& punchNameId) {
    const CommentaryContext& c = r.context;
    SlotValueTable& values = sources.values;
    const auto standing = [&sources](Placeholder slot) {
        return sources.standing[SlotIndex(slot)];
    };
    // The line's own values go into the table's first places; only those the line holds are
    // read, so a text that holds none of the part's own (most do not) leaves them as they are.
    const auto set = [&values](Placeholder slot, std::string_view value) {
        values[SlotIndex(slot)] = value;
    };
    const bool lineValues = (parsed.Holds & kLineValueSlots) != 0;
    const bool partValues = (parsed.Holds & kPartValueSlots) != 0;
    if (partValues) {
        set(Placeholder::CMan, r.part.UseCutMan    ? sources.cutMan
                               : r.part.UseTrainer ? sources.trainer
                                                   : standing(Placeholder::CMan));
    }
    if (!c.PlainValues) {
        std::uint64_t check = parsed.Holds & kBoutValueSlots;
        if (r.part.UseCutMan || r.part.UseTrainer)
            check |= parsed.Holds & SlotBit(Placeholder::CMan);
        for (std::size_t s = 0; check != 0; ++s, check >>= 1) {
            if ((check & 1u) && HasParenthesis(values[s])) return false;
        }
    }
    if (lineValues && parsed.HoldsPlaceholder(Placeholder::Punch)) {
        const Long id = PunchNameId(r.bout, r.part.PunchType);
        std::string_view punch = kNoWord;
        if (id != 0) {
            const ParsedText name = table.Parsed(id);
            if (!name.Plain || name.Holds != 0) {
                punchNameId = id;
                return false;
            }
            punch = name.Text;
        }
        set(Placeholder::Punch, punch);
    }
    if (r.part.RingPosition != 0) {
        // Rolled for even when the text has no place for it.
        const std::string_view word = PositionWord(r.bout, r.part.RingPosition);
        set(Placeholder::FN, word);
        set(Placeholder::LR, word);
    } else if (partValues) {
        // Without a position the placeholders stay.
        set(Placeholder::FN, standing(Placeholder::FN));
        set(Placeholder::LR, standing(Placeholder::LR));
    }
    // Room to read the digits in whole strides too.
    char round[16 + StringTable::kReadSlack];
    char rounds[16 + StringTable::kReadSlack];
    if (lineValues) {
        if (partValues) set(Placeholder::Eye, r.part.EyeIsLeft ? kLeft : kRight);
        if (parsed.HoldsPlaceholder(Placeholder::RoundNumber)) {
            const auto done = std::to_chars(round, round + 16, r.bout.State.CurrentRound);
            set(Placeholder::RoundNumber, std::string_view(round, done.ptr));
        }
        if (parsed.HoldsPlaceholder(Placeholder::TotalRounds)) {
            const auto done = std::to_chars(rounds, rounds + 16, c.TotalRounds);
            set(Placeholder::TotalRounds, std::string_view(rounds, done.ptr));
        }
    }

    const PieceValues valueOf{parsed, values};
    if (sources.strides) {
        const std::size_t longest =
            std::max(sources.longest, values[SlotIndex(Placeholder::Punch)].size());
        AppendInStrides(out, parsed, valueOf, longest);
        return true;
    }
    for (const TextPiece& piece : parsed.Pieces) out.append(valueOf(piece));
    return true;
}

template <class Out>
[[gnu::always_inline]] inline bool AppendFilled(Out& out, const ParsedText& parsed,
                                                const StringTable& table, const FillRequest& r,
                                                Long& punchNameId) {
    const CommentaryContext& c = r.context;
    if (c.PlainValues) [[likely]] {
        if (c.Prepared.Of != &c) [[unlikely]]
            PrepareSlots(c);
        CommentaryContext::PreparedSlots& prepared = c.Prepared;
        const LineSources sources{prepared.Values[r.a],
                                  prepared.CutMan[r.a],
                                  prepared.Trainer[r.a],
                                  prepared.Standing,
                                  true,
                                  prepared.Longest[r.a]};
        return AppendFilledFrom(out, parsed, table, r, sources, punchNameId);
    }
    SlotValueTable made;
    MakeSlotValues(c, r.a, kFixedValues, made);
    const LineSources sources{
        made, c.CutManName[r.a], c.TrainerName[r.a], kFixedValues.Names, false, 0};
    return AppendFilledFrom(out, parsed, table, r, sources, punchNameId);
}

}  // namespace

PronounSet PronounsFor(bool isFemale) {
    if (isFemale) return {"she", "She", "her", "Her", "her"};
    return {"he", "He", "his", "His", "him"};
}

void FillCommentaryContext(CommentaryContext& context, const FighterPair& Fighters,
                           const CBout& Options) {
    for (int i = 1; i <= 2; ++i) {
        const CCombatant& f = Fighters[i];
        const auto slot = static_cast<std::size_t>(i);
        // The spoken full name, "First Last": the listing form "Last, First" reads badly aloud.
        context.FighterFullName[slot] = f.Fighter.DisplayName(0);
        context.FighterLastName[slot] = f.Fighter.LastName;
        context.CutManName[slot] = f.CutMan.Name;
        context.TrainerName[slot] = f.Trainer.Name;
        context.Pronouns[slot] = PronounsFor(f.Fighter.IsFemale != 0);
    }
    context.FightDateText = FormatDate(Options.FightDate, kFormatLongDate);
    context.AnnouncerName = Options.Announcer.Name;
    context.RefereeName = Options.Referee.Name;
    context.TotalRounds = Options.ScheduledRounds;
    context.NoDisplay = Options.NoDisplay;
    context.PlainValues = true;
    for (std::size_t i = 1; i <= 2; ++i) {
        for (const std::string* value : {&context.FighterFullName[i], &context.FighterLastName[i],
                                         &context.CutManName[i], &context.TrainerName[i]}) {
            if (HasParenthesis(*value)) context.PlainValues = false;
        }
        for (const std::string& pronoun : context.Pronouns[i]) {
            if (HasParenthesis(pronoun)) context.PlainValues = false;
        }
    }
    for (const std::string* value :
         {&context.FightDateText, &context.AnnouncerName, &context.RefereeName}) {
        if (HasParenthesis(*value)) context.PlainValues = false;
    }
    context.Prepared.Of = nullptr;
}

std::string pvtGetPunchName(BoutContext& bout, int PunchType) {
    const Long id = PunchNameId(bout, PunchType);
    return id == 0 ? std::string() : TextOf(bout, id);
}

std::string RingPositionWord(BoutContext& bout, int RingPosition) {
    return std::string(PositionWord(bout, RingPosition));
}

std::string GetCommentaryText(BoutContext& bout, const CommentaryContext& context, Long TextId,
                              int& WhichFighter, bool UseCutMan, bool UseTrainer, bool EyeIsLeft,
                              int PunchType, int RingPosition) {
    std::string text;
    AppendCommentaryText(text, bout, context, TextId, WhichFighter, UseCutMan, UseTrainer,
                         EyeIsLeft, PunchType, RingPosition);
    return text;
}

namespace {

// The placeholder-by-placeholder way, kept out of the common path so that its request is made
// only when it is taken.
template <class Out>
[[gnu::noinline]] void AppendInTurn(Out& out, BoutContext& bout, const CommentaryContext& context,
                                    const LinePart& part, std::string text,
                                    const std::string* punchName) {
    out += FilledInTurn(std::move(text), FillRequest{bout, context, part}, punchName);
}

// A line's filling runs through this, AppendFilled, AppendFilledFrom and AppendInStrides, all
// inlined into the caller: as calls of their own, each set up its frame and the structures of
// its arguments, which cost the undisplayed bout a tenth of its commentary time.
template <class Out>
[[gnu::always_inline]] inline void AppendCommentaryTextTo(Out& out, BoutContext& bout,
                                                          const CommentaryContext& context,
                                                          const LinePart& part) {
    const StringTable* table = bout.Texts.Table();
    if (!table) {
        if (!bout.Texts) {
            // Nothing to say; the position's word is still rolled for, as it always is.
            if (part.RingPosition != 0) PositionWord(bout, part.RingPosition);
            return;
        }
        AppendInTurn(out, bout, context, part, bout.Texts(part.TextId), nullptr);
        return;
    }
    const ParsedText parsed = table->Parsed(part.TextId);
    if (!parsed.Plain) {
        AppendInTurn(out, bout, context, part, std::string(parsed.Text), nullptr);
        return;
    }
    Long punchNameId = 0;
    if (!AppendFilled(out, parsed, *table, FillRequest{bout, context, part}, punchNameId)) {
        // The punch's name, once rolled for, is not rolled for again.
        const std::string punchName(punchNameId == 0 ? std::string_view()
                                                     : table->Parsed(punchNameId).Text);
        AppendInTurn(out, bout, context, part, std::string(parsed.Text),
                     punchNameId == 0 ? nullptr : &punchName);
    }
}

// The same for a template given by its arguments; WhichFighter 0 reads 1 afterwards.
template <class Out>
void AppendCommentaryTextTo(Out& out, BoutContext& bout, const CommentaryContext& context,
                            Long TextId, int& WhichFighter, bool UseCutMan, bool UseTrainer,
                            bool EyeIsLeft, int PunchType, int RingPosition) {
    if (WhichFighter == 0) WhichFighter = 1;
    AppendCommentaryTextTo(
        out, bout, context,
        LinePart{TextId, WhichFighter, EyeIsLeft, PunchType, UseCutMan, UseTrainer, RingPosition});
}

// The parts of a line filled one after the other; a part without an id is left out. Inlined
// into the line's logging, which would otherwise set up a second frame per line.
template <class Out>
[[gnu::always_inline]] inline void AppendPartsTo(Out& out, BoutContext& bout,
                                                 const CommentaryContext& context,
                                                 std::span<const LinePart> Parts) {
    for (const LinePart& part : Parts) {
        if (part.TextId == 0) continue;
        AppendCommentaryTextTo(out, bout, context, part);
    }
}

}  // namespace

void AppendLineParts(std::string& out, BoutContext& bout, const CommentaryContext& context,
                     std::span<const LinePart> Parts) {
    AppendPartsTo(out, bout, context, Parts);
}

void AppendCommentaryText(std::string& out, BoutContext& bout, const CommentaryContext& context,
                          Long TextId, int& WhichFighter, bool UseCutMan, bool UseTrainer,
                          bool EyeIsLeft, int PunchType, int RingPosition) {
    AppendCommentaryTextTo(out, bout, context, TextId, WhichFighter, UseCutMan, UseTrainer,
                           EyeIsLeft, PunchType, RingPosition);
}

void AppendCommentaryText(TextLog& out, BoutContext& bout, const CommentaryContext& context,
                          Long TextId, int& WhichFighter, bool UseCutMan, bool UseTrainer,
                          bool EyeIsLeft, int PunchType, int RingPosition) {
    AppendCommentaryTextTo(out, bout, context, TextId, WhichFighter, UseCutMan, UseTrainer,
                           EyeIsLeft, PunchType, RingPosition);
}

void LogLine(BoutContext& bout, const CommentaryContext& context, std::span<const LinePart> Parts,
             bool ContinueParagraph) {
    TextLog& log = bout.State.CommentaryLog;
    const std::size_t before = log.size();
    if (!ContinueParagraph) log += kLineBreak;
    const std::size_t start = log.size();
    AppendPartsTo(log, bout, context, Parts);
    if (log.size() == start) {
        log.resize(before);
        return;
    }
    log += kLineBreak;
}

void WriteCommentary(BoutContext& bout, const CommentaryContext& context, const std::string& Text,
                     int Colour, bool ContinueParagraph) {
    if (Text.empty()) return;
    TextLog& log = bout.State.CommentaryLog;
    if (!ContinueParagraph) log += kLineBreak;
    log += Text;
    log += kLineBreak;
    if (context.NoDisplay) return;
    bout.Screen().WriteCommentaryLine(bout.State.CurrentRound, Text, Colour, ContinueParagraph);
    PauseAfterCommentary(bout, context);
}

void PauseAfterCommentary(BoutContext& bout, const CommentaryContext& context) {
    if (context.NoDisplay) return;
    Display& screen = bout.Screen();
    BoutState& state = bout.State;
    if (screen.AutoScroll()) {
        screen.Delay(screen.ScrollSpeed() * 10, state);
        return;
    }
    screen.EnableContinue(true, "Continue");
    state.ContinuePressed = 0;
    while (state.ContinuePressed == 0 && state.StopRequested == 0) screen.PumpEvents(state);
}

}  // namespace korvell
