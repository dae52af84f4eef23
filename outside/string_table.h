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
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The placeholders a text may hold (what fills each is the commentary's business:
// commentary_text.h and the result announcement). Those whose values change from line to line
// come first.
enum class Placeholder : std::uint8_t {
    RoundNumber,
    TotalRounds,
    Punch,
    Eye,
    FN,
    LR,
    CMan,
    FtrA,
    FtrB,
    FtrNameA,
    FtrNameB,
    RefX,
    FightDate,
    Quote,
    Paragraph,
    Ignore,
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
    kPlaceholderNames = {"(Round#)",    "(TotalRounds#)", "(punch)",     "(eye)",     "(FN)",
                         "(LR)",        "(CMan)",         "(FtrA)",      "(FtrB)",    "(FtrNameA)",
                         "(FtrNameB)",  "(RefX)",         "(FightDate)", "(/Q)",      "(/P)",
                         "(/I)",        "(heA)",          "(HeA)",       "(hisA)",    "(HisA)",
                         "(himA)",      "(heB)",          "(HeB)",       "(hisB)",    "(HisB)",
                         "(himB)",      "(AnnX)",         "(JudgeX)",    "(FtrAPts)", "(FtrBPts)",
                         "(TimerMark)", "(Champ)",        "(FtrWin)"};

// One piece of a parsed text: a run of literal text or one placeholder, by its place in the text.
// A literal longer than a piece can say is split over several pieces.
struct TextPiece {
    static constexpr std::size_t kMaxLength = 0xFFFF;
    std::uint32_t Offset = 0;
    std::uint16_t Length = 0;
    Placeholder Slot = Placeholder::Count;  // Count for a literal
    bool IsLiteral() const { return Slot == Placeholder::Count; }
};
static_assert(sizeof(TextPiece) == 8);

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
        return {Text.data() + piece.Offset, piece.Length};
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
    // Every parsed text may be read this many bytes past its end (what is there is left
    // unspecified), so that a line's pieces can be copied in whole strides.
    static constexpr std::size_t kReadSlack = 64;
    // The text at id with its pieces; an empty text for an id that has none.
    ParsedText Parsed(std::int32_t id) const {
        const std::byte* block = BlockOf(id);
        Header header;
        std::memcpy(&header, block, sizeof header);
        const auto* pieces = reinterpret_cast<const TextPiece*>(block + sizeof(Header));
        const auto* chars = reinterpret_cast<const char*>(pieces + header.PieceCount);
        return {std::string_view(chars, header.TextLength),
                std::span<const TextPiece>(pieces, header.PieceCount), header.Holds, header.Plain,
                header.Count};
    }
    // The text at id read as a group's count: a positive whole decimal number, else 0.
    int Count(std::int32_t id) const {
        int count = 0;
        std::memcpy(&count, BlockOf(id) + offsetof(Header, Count), sizeof count);
        return count;
    }
    // The subjects the text at id speaks of, one bit each in the order of kThemeStems (0 for an
    // id without a text), so that a second sentence is not drawn to say again what its first
    // sentence said.
    std::uint16_t Themes(std::int32_t id) const {
        std::uint16_t themes = 0;
        std::memcpy(&themes, BlockOf(id) + offsetof(Header, Themes), sizeof themes);
        return themes;
    }
    // A text speaks of theme t when a word of it begins with the stem kThemeStems[t], in any case.
    static const std::array<std::string_view, 16> kThemeStems;
    static std::uint16_t ThemesOf(std::string_view text);
    // Starts loading the text at id into the cache: its header, its pieces and the first of
    // its characters.
    void Prefetch(std::int32_t id) const {
        const std::byte* block = BlockOf(id);
        __builtin_prefetch(block);
        __builtin_prefetch(block + 64);
    }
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
    // Every parsed text is one block of blocks_, so that filling a line reads one stretch of
    // memory: this header, then its pieces, then its characters, the next block starting at the
    // next multiple of eight bytes.
    struct Header {
        std::uint64_t Holds = 0;
        std::uint32_t TextLength = 0;
        std::uint32_t PieceCount = 0;
        std::int32_t Count = 0;
        bool Plain = true;
        std::uint16_t Themes = 0;
    };
    static_assert(sizeof(Header) == 24 && sizeof(Header) % alignof(TextPiece) == 0);
    const std::byte* BlockOf(std::int32_t id) const {
        const auto slot = static_cast<std::uint32_t>(id);
        return blocks_.data() + (slot < dense_.size() ? dense_[slot] : SparseBlock(id));
    }
    std::uint32_t SparseBlock(std::int32_t id) const;
    // Parses every text again into the blocks.
    void Compile();
    // LoadText without the parsing into blocks: the table is unchanged when it throws, and
    // Parsed, Count and Themes do not see the new texts until the next Compile.
    void AddText(std::string_view text, const std::string& fileName);

    std::unordered_map<std::int32_t, std::string> texts_;
    std::unordered_map<std::int32_t, Origin> origins_;
    std::vector<std::string> files_;
    // The block at offset 0 is the empty text, the answer for an id without one. dense_ holds
    // the block offsets of ids below a bound; ids above it are found in sparse_.
    static std::vector<std::byte> EmptyBlocks();
    std::vector<std::byte> blocks_ = EmptyBlocks();
    std::vector<std::uint32_t> dense_;
    std::unordered_map<std::int32_t, std::uint32_t> sparse_;
};

}  // namespace korvell
