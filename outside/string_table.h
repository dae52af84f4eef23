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
#include <span>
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

// One piece of a parsed text: a run of literal text or one placeholder, by its place in the text.
struct TextPiece {
    std::uint32_t Offset = 0;
    std::uint32_t Length = 0;
    Placeholder Slot = Placeholder::Count;  // Count for a literal
    bool IsLiteral() const { return Slot == Placeholder::Count; }
};

// A text of the table with its pieces, as the table parsed it when it loaded. A view: it lives
// as long as the table is neither changed nor destroyed.
struct ParsedText {
    std::string_view Text;
    std::span<const TextPiece> Pieces;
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
        return Text.substr(piece.Offset, piece.Length);
    }
};

class StringTable {
  public:
    // Loads every *.txt file of the folder, in name order. Throws StringTableError for a
    // malformed file or a clash between files, FileError when a file cannot be read.
    static StringTable LoadFolder(const std::string& folder);

    // Adds the entries of one file's text; fileName is used in error messages. On an error the
    // table is left as it was before the call.
    void LoadText(std::string_view text, const std::string& fileName);
    void LoadFile(const std::string& path);

    // The text at id; at a group's base id the number of its variants in decimal; empty for an
    // id that has no text.
    const std::string& Text(std::int32_t id) const;
    // The text at id with its pieces; an empty text for an id that has none.
    ParsedText Parsed(std::int32_t id) const {
        const auto slot = static_cast<std::uint32_t>(id);
        const Compiled& c = compiled_[slot < dense_.size() ? dense_[slot] : SparseIndex(id)];
        return {std::string_view(chars_).substr(c.TextOffset, c.TextLength),
                std::span<const TextPiece>(pieces_).subspan(c.FirstPiece, c.PieceCount), c.Holds,
                c.Plain, c.Count};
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
    // A parsed text in the flat arrays below, which the hot path reads without chasing a
    // pointer per text.
    struct Compiled {
        std::uint32_t TextOffset = 0;  // into chars_
        std::uint32_t TextLength = 0;
        std::uint32_t FirstPiece = 0;  // into pieces_
        std::uint32_t PieceCount = 0;
        std::uint64_t Holds = 0;
        bool Plain = true;
        int Count = 0;
    };
    std::uint32_t SparseIndex(std::int32_t id) const;
    // Parses every text again into the flat arrays.
    void Compile();

    std::unordered_map<std::int32_t, std::string> texts_;
    std::unordered_map<std::int32_t, Origin> origins_;
    std::vector<std::string> files_;
    // compiled_[0] is the empty text, the answer for an id without one. dense_ indexes ids below
    // a bound; ids above it are found in sparse_.
    std::string chars_;
    std::vector<TextPiece> pieces_;
    std::vector<Compiled> compiled_ = std::vector<Compiled>(1);
    std::vector<std::uint32_t> dense_;
    std::unordered_map<std::int32_t, std::uint32_t> sparse_;
};

}  // namespace korvell
