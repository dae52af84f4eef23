#pragma once
// The commentary string table: every text the commentary and the announcer speak, addressed by
// number. The texts are data files that people edit (format in data/commentary/README.md):
// group headings with their base id and the variants below them, and single texts at fixed ids.
// The loader derives each group's count (the text at the base id) and refuses a malformed file
// with the file, the line and the reason, so a typo never reaches a bout.
//
// Every text is also parsed once, when it loads, into literal pieces and placeholder slots, so
// a bout fills a line by appending pieces instead of searching the text for each placeholder.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace korvell {

// A commentary file was refused. what() reads "file:line: reason".
class StringTableError : public std::runtime_error {
  public:
    StringTableError(std::string file, int line, std::string reason);
    const std::string& File() const { return file_; }
    int Line() const { return line_; }
    const std::string& Reason() const { return reason_; }

  private:
    std::string file_;
    int line_;
    std::string reason_;
};

// The placeholders a text may hold, in the order the commentary fills them (what fills each is
// the commentary's business: commentary_text.h and the result announcement).
enum class Placeholder : std::uint8_t {
    FtrA,
    FtrB,
    FtrNameA,
    FtrNameB,
    RefX,
    RoundNumber,
    TotalRounds,
    FightDate,
    Punch,
    Quote,
    Paragraph,
    Ignore,
    Eye,
    FN,
    LR,
    CMan,
    heA,
    HeA,
    hisA,
    HisA,
    himA,
    heB,
    HeB,
    hisB,
    HisB,
    himB,
    AnnX,
    JudgeX,
    FtrAPts,
    FtrBPts,
    TimerMark,
    Champ,
    FtrWin,
    Count
};
inline constexpr std::array<std::string_view, static_cast<std::size_t>(Placeholder::Count)>
    kPlaceholderNames = {"(FtrA)",      "(FtrB)",         "(FtrNameA)",  "(FtrNameB)", "(RefX)",
                         "(Round#)",    "(TotalRounds#)", "(FightDate)", "(punch)",    "(/Q)",
                         "(/P)",        "(/I)",           "(eye)",       "(FN)",       "(LR)",
                         "(CMan)",      "(heA)",          "(HeA)",       "(hisA)",     "(HisA)",
                         "(himA)",      "(heB)",          "(HeB)",       "(hisB)",     "(HisB)",
                         "(himB)",      "(AnnX)",         "(JudgeX)",    "(FtrAPts)",  "(FtrBPts)",
                         "(TimerMark)", "(Champ)",        "(FtrWin)"};

// A text as it loaded, parsed: a run of literal text or one placeholder.
struct TextPiece {
    std::uint32_t Offset = 0;  // the literal's place in the text
    std::uint32_t Length = 0;
    bool IsLiteral = true;
    Placeholder Slot = Placeholder::Count;  // when not a literal
};

struct ParsedText {
    std::string Text;
    std::vector<TextPiece> Pieces;
    // Which placeholders occur, one bit each by their number.
    std::uint64_t Holds = 0;
    // Whether the literal pieces are free of parentheses. Only then is filling the slots in one
    // pass the same as replacing placeholder after placeholder in their order: nothing outside
    // a slot can join with a filled-in value to spell a placeholder.
    bool Plain = true;
    // The text read as a group's count (a positive whole decimal number), else 0.
    int Count = 0;

    bool HoldsPlaceholder(Placeholder p) const { return (Holds >> static_cast<unsigned>(p)) & 1u; }
    std::string_view Piece(const TextPiece& piece) const {
        return std::string_view(Text).substr(piece.Offset, piece.Length);
    }
};

class StringTable {
  public:
    StringTable() = default;
    StringTable(const StringTable& other);
    StringTable& operator=(const StringTable& other);
    StringTable(StringTable&&) = default;
    StringTable& operator=(StringTable&&) = default;

    // Loads every *.txt file of the folder, in name order. Throws StringTableError for a
    // malformed file or a clash between files, FileError when a file cannot be read.
    static StringTable LoadFolder(const std::string& folder);

    // Adds the entries of one file's text; fileName is used in error messages. On an error the
    // table is left as it was before the call.
    void LoadText(std::string_view text, const std::string& fileName);
    void LoadFile(const std::string& path);

    // The text at id; at a group's base id the number of its variants in decimal; empty for an
    // id that has no text.
    const std::string& Text(std::int32_t id) const { return Parsed(id).Text; }
    // The text at id with its pieces; an empty text for an id that has none.
    const ParsedText& Parsed(std::int32_t id) const {
        const auto slot = static_cast<std::uint32_t>(id);
        if (slot < dense_.size()) return *dense_[slot];
        return ParsedSparse(id);
    }
    // The text at id read as a group's count: a positive whole decimal number, else 0.
    int Count(std::int32_t id) const { return Parsed(id).Count; }
    bool Has(std::int32_t id) const { return texts_.count(id) != 0; }
    std::size_t Size() const { return texts_.size(); }
    // Every id that has a text, ascending.
    std::vector<std::int32_t> Ids() const;

  private:
    struct Origin {
        std::uint32_t file;  // index into files_
        int line;
        std::int32_t group;  // base id of the group the id belongs to, 0 for a single text
        std::int32_t groupEnd;
    };
    const ParsedText& ParsedSparse(std::int32_t id) const;
    void Reindex();

    std::unordered_map<std::int32_t, ParsedText> texts_;
    // Every id below a bound, pointing at its text or at an empty one: the lookup of the hot
    // path without hashing. Ids above it are found in texts_.
    std::vector<const ParsedText*> dense_;
    std::unordered_map<std::int32_t, Origin> origins_;
    std::vector<std::string> files_;
};

}  // namespace korvell
