/*
 * Reads commentary text files into a StringTable and compiles them into one byte buffer for
 * lookup. AddText parses one file line by line into Entries. An entry is either a single "ID:
 * text" line or part of a group, whose base id holds the variant count and whose following ids
 * hold the variants. AddText checks every id against the table and against the file itself before
 * it changes anything. Compile turns texts_ into blocks_, dense_ and sparse_: each text becomes a
 * Header, its pieces and its bytes, found by offset. LoadFolder adds every .txt file in path order
 * and then compiles once.
 */
#include "outside/string_table.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <tuple>

#include "outside/files.h"

namespace korvell {
namespace {

// Only spaces and tabs are trimmed. An all-blank line becomes empty.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// Returns the offset of the first byte that breaks UTF-8, or npos when the line is valid.
std::size_t FindBadUtf8(std::string_view s) {
    // Rejects stray continuation bytes, lead bytes from F8 up, truncated or broken sequences,
    // overlong forms, surrogates and code points past 10FFFF. For example, C0 80 decodes to 0 in
    // two bytes, which is overlong, so its offset is returned.
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4, cp = c & 0x07;
        } else {
            return i;
        }
        if (i + len > s.size()) return i;
        for (std::size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return i;
            cp = (cp << 6) | (cc & 0x3F);
        }
        const bool overlong =
            (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
        if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
        i += len;
    }
    return std::string_view::npos;
}

std::optional<std::int32_t> ParseId(std::string_view s) {
    std::int32_t v = 0;
    // Needs a digit first, so "-1" is refused before from_chars sees it. Trailing text, 0 and
    // values past the int32 range are refused too: "12" gives 12, while "12a" and "0" give
    // nothing.
    if (s.empty() || s.front() < '0' || s.front() > '9') return std::nullopt;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size() || v < 1) return std::nullopt;
    return v;
}

// Double quotes around a whole text keep the spaces at its ends.
std::string Unquote(std::string text) {
    // Only a text that both starts and ends with a quote loses its quotes. A lone quote, or "a
    // with one quote, stays as it is.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

// Plain groups are one flat list. Blocks and Parts both split the variants into ways equal runs;
// they differ only in the count stored at the base id.
enum class Shape { Plain, Blocks, Parts };

// A group heading that waits for its variants until the next heading, the next id line or the end
// of the file. line is the heading's line, which every error and entry of the group reports.
struct PendingGroup {
    std::int32_t base = 0;
    int line = 0;
    Shape shape = Shape::Plain;
    int ways = 1;
    std::vector<std::string> variants;
    std::vector<std::size_t> breaks;  // variant counts at each block separator
};

// One id to store. group and groupEnd are the base and the last id of its group, so a clash can
// name the group's range.
struct Entry {
    std::int32_t id;
    std::string text;
    int line;
    std::int32_t group;  // 0 for a single text
    std::int32_t groupEnd;
};

// Below this id every text is found by indexing; the shipped table stays far below it.
constexpr std::int32_t kDenseIds = 1 << 17;

std::optional<Placeholder> PlaceholderNamed(std::string_view token) {
    // A linear search over the vocabulary. The token passed in includes its parentheses, so a name
    // matches only if it is written with them.
    for (std::size_t p = 0; p < kPlaceholderNames.size(); ++p) {
        if (kPlaceholderNames[p] == token) return static_cast<Placeholder>(p);
    }
    return std::nullopt;
}

// The whole text must be a positive number: "12" gives 12, while "12a", "-3", "0" and an empty
// text give 0. Group base entries hold their count as digits, so this recovers the count.
int CountOf(std::string_view text) {
    int count = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, count);
    if (text.empty() || error != std::errc() || stop != end) return 0;
    return count > 0 ? count : 0;
}

// Splits a text into literal runs and placeholders (a "(name)" of the vocabulary with no other
// parenthesis inside), appending the pieces; returns which placeholders occur and whether the
// literal runs are free of parentheses.
std::pair<std::uint64_t, bool> Parse(std::string_view t, std::vector<TextPiece>& pieces) {
    std::uint64_t holds = 0;
    bool plain = true;
    std::size_t literalFrom = 0;
    // Emits the literal text from literalFrom up to end in chunks of at most
    // TextPiece::kMaxLength, because a piece's length is 16 bits. Offsets count from the start of
    // the text.
    const auto literalUpTo = [&](std::size_t end) {
        if (end <= literalFrom) return;
        const std::string_view literal = t.substr(literalFrom, end - literalFrom);
        if (literal.find_first_of("()") != std::string_view::npos) plain = false;
        for (std::size_t at = 0; at < literal.size(); at += TextPiece::kMaxLength) {
            const std::size_t length = std::min(literal.size() - at, TextPiece::kMaxLength);
            pieces.push_back({static_cast<std::uint32_t>(literalFrom + at),
                              static_cast<std::uint16_t>(length), Placeholder::Count});
        }
    };
    // For each '(', the next parenthesis of either kind must be ')'. In "((x)" the first '(' is
    // passed over and the second is tried. A bracketed word outside the vocabulary stays in the
    // literal and makes the text not plain. Example: in "A (n) B", with "(n)" a name, the pieces
    // are "A " at 0 length 2, the placeholder at 2 length 3, and " B" at 5 length 2.
    for (std::size_t i = t.find('('); i != std::string_view::npos; i = t.find('(', i + 1)) {
        const std::size_t close = t.find_first_of("()", i + 1);
        if (close == std::string_view::npos || t[close] != ')') continue;
        const auto slot = PlaceholderNamed(t.substr(i, close + 1 - i));
        if (!slot) continue;
        literalUpTo(i);
        pieces.push_back(
            {static_cast<std::uint32_t>(i), static_cast<std::uint16_t>(close + 1 - i), *slot});
        holds |= std::uint64_t{1} << static_cast<unsigned>(*slot);
        literalFrom = close + 1;
        // The search resumes after the ')', so no placeholder is read twice.
        i = close;
    }
    literalUpTo(t.size());
    return {holds, plain};
}

// The variants run from base+1 to end; the base itself holds the count.
std::string Range(std::int32_t base, std::int32_t end) {
    return "ids " + std::to_string(base + 1) + ".." + std::to_string(end);
}

}  // namespace

// The message reads "file:line: reason", and the three parts are also kept separately.
StringTableError::StringTableError(std::string file, int line, std::string reason)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + reason),
      file_(std::move(file)),
      line_(line),
      reason_(std::move(reason)) {}

// The buffer opens with a default Header at offset 0. A dense_ slot never set and a miss in
// SparseBlock both give 0, so an absent id finds this empty block. kReadSlack zeroed bytes follow
// it.
std::vector<std::byte> StringTable::EmptyBlocks() {
    std::vector<std::byte> blocks(sizeof(Header) + kReadSlack);
    const Header empty;
    std::memcpy(blocks.data(), &empty, sizeof empty);
    return blocks;
}

// Rebuilds all three indexes from texts_ in ascending id order, so the same texts always give the
// same layout. The members are replaced only at the end, so a throw on the way leaves the old ones
// in place.
void StringTable::Compile() {
    const std::vector<std::int32_t> ids = Ids();
    std::int32_t top = -1;
    // dense spans only up to the largest id below kDenseIds. With none, top stays -1 and dense is
    // empty.
    for (const std::int32_t id : ids) {
        if (id < kDenseIds) top = std::max(top, id);
    }
    std::vector<TextPiece> pieces;
    std::vector<std::byte> blocks = EmptyBlocks();
    std::vector<std::uint32_t> dense(static_cast<std::size_t>(top + 1), 0);
    std::unordered_map<std::int32_t, std::uint32_t> sparse;
    for (const std::int32_t id : ids) {
        const std::string& text = texts_.at(id);
        pieces.clear();
        Header header;
        std::tie(header.Holds, header.Plain) = Parse(text, pieces);
        header.TextLength = static_cast<std::uint32_t>(text.size());
        header.PieceCount = static_cast<std::uint32_t>(pieces.size());
        header.Count = CountOf(text);
        header.Themes = ThemesOf(text);
        const std::size_t at = blocks.size();
        // Offsets are stored in 32 bits, so a block that would start past that range is refused.
        if (at > std::numeric_limits<std::uint32_t>::max()) {
            throw std::length_error("the commentary texts are too large");
        }
        const std::size_t piecesSize = pieces.size() * sizeof(TextPiece);
        const std::size_t size = sizeof header + piecesSize + text.size();
        // Each block is padded to a multiple of alignof(Header) so the next Header starts on that
        // boundary. With an alignment of 8, a 45-byte block takes 48.
        blocks.resize(at + (size + alignof(Header) - 1) / alignof(Header) * alignof(Header));
        std::byte* block = blocks.data() + at;
        std::memcpy(block, &header, sizeof header);
        if (piecesSize != 0) std::memcpy(block + sizeof header, pieces.data(), piecesSize);
        if (!text.empty())
            std::memcpy(block + sizeof header + piecesSize, text.data(), text.size());
        if (id < kDenseIds) {
            dense[static_cast<std::size_t>(id)] = static_cast<std::uint32_t>(at);
        } else {
            sparse.emplace(id, static_cast<std::uint32_t>(at));
        }
    }
    // kReadSlack zeroed bytes also follow the last block.
    blocks.resize(blocks.size() + kReadSlack);
    blocks.shrink_to_fit();
    blocks_ = std::move(blocks);
    dense_ = std::move(dense);
    sparse_ = std::move(sparse);
}

// Subjects that a line and its second sentence both come back to when they are drawn apart:
// "keeps the pressure on ... The pressure never lets up", "slides out of range ... Range is
// everything", "lands as clean as you like ... A clean shot".
const std::array<std::string_view, 16> StringTable::kThemeStems = {
    "pressure", "range", "distance", "clinch", "hold",  "neither", "nothing", "clean",
    "sharp",    "stead", "patien",   "feint",  "heavy", "judges",  "ready",   "touch"};

// Sets bit t when a word starts with stem t, ignoring ASCII case. The stem need not end the word,
// so "Steady" matches "stead" and "holding" matches "hold", while "unclean" does not match
// "clean".
std::uint16_t StringTable::ThemesOf(std::string_view text) {
    static_assert(kThemeStems.size() <= 16);
    // Every text is read at each load, so the scan stays cheap: ASCII letters only (the stems
    // are plain English), and at a word's start only the stems with its first letter are tried.
    const auto lower = [](char c) { return static_cast<char>(c | 0x20); };
    const auto letter = [&](char c) { return lower(c) >= 'a' && lower(c) <= 'z'; };
    // Built once: for each first letter, the mask of stems that start with it. For example, 'h'
    // gives hold and heavy.
    static const std::array<std::uint16_t, 26> kByFirst = [] {
        std::array<std::uint16_t, 26> byFirst{};
        for (std::size_t t = 0; t < kThemeStems.size(); ++t) {
            byFirst[static_cast<std::size_t>(kThemeStems[t][0] - 'a')] |=
                static_cast<std::uint16_t>(1u << t);
        }
        return byFirst;
    }();
    std::uint16_t themes = 0;
    bool inWord = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (!letter(c)) {
            inWord = false;
            continue;
        }
        if (inWord) continue;
        inWord = true;
        // Walks the candidate bits lowest first, clearing one bit each turn. The first letter has
        // already matched through the table, so the comparison starts at the stem's second
        // character.
        for (unsigned candidates = kByFirst[static_cast<std::size_t>(lower(c) - 'a')];
             candidates != 0; candidates &= candidates - 1) {
            const auto t = static_cast<std::size_t>(std::countr_zero(candidates));
            const std::string_view stem = kThemeStems[t];
            // A stem longer than the rest of the text cannot match.
            if (text.size() - at < stem.size()) continue;
            bool same = true;
            for (std::size_t i = 1; i < stem.size() && same; ++i) {
                same = lower(text[at + i]) == stem[i];
            }
            if (same) themes = static_cast<std::uint16_t>(themes | (1u << t));
        }
    }
    return themes;
}

// A missing id gives 0, the empty block at the start of the buffer.
std::uint32_t StringTable::SparseBlock(std::int32_t id) const {
    const auto it = sparse_.find(id);
    return it == sparse_.end() ? 0 : it->second;
}

// Returns the source text as it was added, not the compiled form. An absent id gives a shared
// static empty string, so the reference stays valid.
const std::string& StringTable::Text(std::int32_t id) const {
    static const std::string kEmpty;
    const auto it = texts_.find(id);
    return it == texts_.end() ? kEmpty : it->second;
}

StringTable StringTable::LoadFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error-code form of is_directory returns false on failure instead of throwing, so an
    // unreachable folder is also reported as missing.
    if (!fs::is_directory(folder, ec)) throw FileError(folder, "the commentary folder is missing");
    // A listing that fails part way would leave texts out without a word; refuse it instead.
    const auto unreadable = [&] {
        return FileError(folder, "the commentary folder cannot be read (" + ec.message() + ")");
    };
    std::vector<std::string> paths;
    fs::directory_iterator item(folder, ec);
    if (ec) throw unreadable();
    // Entries that are not regular files ending in ".txt" are skipped, and the extension must
    // match in case: ".TXT" is skipped.
    for (; item != fs::directory_iterator(); item.increment(ec)) {
        if (ec) throw unreadable();
        const bool file = item->is_regular_file(ec);
        if (ec) throw unreadable();
        if (file && item->path().extension() == ".txt") paths.push_back(item->path().string());
    }
    if (ec) throw unreadable();
    // Sorted by full path so the files always load in the same order. That order decides which
    // file a clash names as the earlier definition.
    std::sort(paths.begin(), paths.end());
    // The files are parsed into blocks once, after the last of them.
    StringTable table;
    for (const auto& path : paths) {
        // A file that fails to parse throws out of here, and no table is returned.
        table.AddText(ReadWholeFile(path), fs::path(path).filename().string());
    }
    table.Compile();
    return table;
}

// Adds one file to the existing table and recompiles the whole table.
void StringTable::LoadFile(const std::string& path) {
    LoadText(ReadWholeFile(path), std::filesystem::path(path).filename().string());
}

void StringTable::LoadText(std::string_view text, const std::string& fileName) {
    // If AddText throws, Compile is not reached, and both the texts and the compiled table stay as
    // they were.
    AddText(text, fileName);
    Compile();
}

void StringTable::AddText(std::string_view text, const std::string& fileName) {
    std::vector<Entry> entries;
    std::optional<PendingGroup> group;
    std::string* lastText = nullptr;  // the text a continuation line extends
    int lineNo = 0;
    // Throws, so each call ends the parse; no code after a fail call runs.
    const auto fail = [&](int line, const std::string& reason) -> void {
        throw StringTableError(fileName, line, reason);
    };

    // Runs at the next group heading, the next id line or the end of the file, turning the pending
    // group into entries. So a group is checked only once it is complete.
    const auto finishGroup = [&]() {
        if (!group) return;
        const PendingGroup& g = *group;
        const auto n = static_cast<std::int64_t>(g.variants.size());
        if (n == 0) fail(g.line, "group " + std::to_string(g.base) + " has no variants");
        // Checked in 64 bits: the last variant id, base+n, must still fit in int32.
        if (g.base + n > std::numeric_limits<std::int32_t>::max())
            fail(g.line, "group " + std::to_string(g.base) + " runs past the largest id");
        const std::string what = g.shape == Shape::Blocks ? "blocks" : "parts";
        if (g.shape != Shape::Plain) {
            // The n variants must split evenly into ways runs. Separators are optional; when
            // given, there must be ways-1 of them, each after a whole run.
            if (n % g.ways != 0) {
                fail(g.line, "shape mismatch: group " + std::to_string(g.base) +
                                 " is declared in " + std::to_string(g.ways) + " " + what +
                                 " but has " + std::to_string(n) + " variants, not a multiple of " +
                                 std::to_string(g.ways));
            }
            if (!g.breaks.empty()) {
                if (static_cast<int>(g.breaks.size()) != g.ways - 1) {
                    fail(g.line, "shape mismatch: group " + std::to_string(g.base) +
                                     " is declared in " + std::to_string(g.ways) + " " + what +
                                     " but marks " + std::to_string(g.breaks.size() + 1));
                }
                // Example: group 500 blocks 3 with six variants needs separators after variants 2
                // and 4, giving breaks [2, 4] against size 2.
                const auto size = static_cast<std::size_t>(n / g.ways);
                for (std::size_t b = 0; b < g.breaks.size(); ++b) {
                    if (g.breaks[b] != size * (b + 1)) {
                        fail(g.line, "shape mismatch: the " + what + " of group " +
                                         std::to_string(g.base) + " are not all " +
                                         std::to_string(size) + " variants long");
                    }
                }
            }
        }
        // The base id stores the count as text. For Blocks it is the count per block, so six
        // variants in 3 blocks give "2"; for Plain and Parts it is all the variants. The variants
        // take ids base+1 to base+n, and end is the last of them.
        const std::int64_t count = g.shape == Shape::Blocks ? n / g.ways : n;
        const auto end = static_cast<std::int32_t>(g.base + n);
        entries.push_back({g.base, std::to_string(count), g.line, g.base, end});
        for (std::int64_t k = 1; k <= n; ++k) {
            entries.push_back({static_cast<std::int32_t>(g.base + k),
                               Unquote(g.variants[static_cast<std::size_t>(k - 1)]), g.line, g.base,
                               end});
        }
        group.reset();
    };

    std::size_t from = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") from = 3;  // a byte-order mark some editors add
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(from, end - from);
        from = end + 1;
        ++lineNo;
        // Only a final CR is dropped. Any other CR fails the control-character check below.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        if (const auto bad = FindBadUtf8(raw); bad != std::string_view::npos)
            fail(lineNo, "bad encoding: not valid UTF-8 at byte " + std::to_string(bad + 1));
        for (const char c : raw) {
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                fail(lineNo, "bad encoding: control character in the line");
        }
        const std::string_view line = Trim(raw);
        // A blank or comment line ends the text that a continuation line could extend.
        if (line.empty() || line.front() == '#') {
            lastText = nullptr;
            continue;
        }
        // This test comes before the indentation test, so an indented "- " line is still a
        // variant. A '-' followed by anything other than a space or tab is not a variant.
        if (line.front() == '-' && (line.size() == 1 || line[1] == ' ' || line[1] == '\t')) {
            if (!group) fail(lineNo, "variant outside a group (add a 'group' heading above it)");
            const std::string_view body = Trim(line.substr(1));
            if (body.empty() || body == "\"\"") fail(lineNo, "empty variant");
            // Quotes are kept here and removed in finishGroup, after any continuation lines have
            // been added, so a closing quote may sit on a continuation line.
            group->variants.emplace_back(body);
            lastText = &group->variants.back();
            continue;
        }
        // The raw line's first character decides. An indented line extends the last text, with one
        // space in place of its own indent. An indented "--" is therefore read as a continuation,
        // not as a separator.
        if (raw.front() == ' ' || raw.front() == '\t') {
            if (!lastText) fail(lineNo, "indented line continues nothing (no text above it)");
            *lastText += ' ';
            *lastText += line;
            continue;
        }
        lastText = nullptr;
        // Records how many variants came before each separator, for finishGroup to check against
        // the declared shape.
        if (line.substr(0, 2) == "--") {
            if (!group || group->shape == Shape::Plain) {
                fail(lineNo, "block separator outside a group declared in blocks or parts");
            }
            group->breaks.push_back(group->variants.size());
            continue;
        }
        // A new heading closes the previous group first. The heading's words are read only up to
        // the first ':', so anything after the colon is free title text, and the colon itself may
        // be left out.
        if (line.substr(0, 6) == "group " || line == "group") {
            finishGroup();
            const std::string_view headingText = Trim(
                line.substr(5, line.find(':') == std::string_view::npos ? std::string_view::npos
                                                                        : line.find(':') - 5));
            const std::string usage =
                "bad group heading (write 'group BASE: title', 'group BASE blocks N: title' or "
                "'group BASE parts N: title')";
            std::vector<std::string_view> words;
            for (std::size_t i = 0; i < headingText.size();) {
                const auto stop = headingText.find_first_of(" \t", i);
                const auto word =
                    headingText.substr(i, stop == std::string_view::npos ? stop : stop - i);
                if (!word.empty()) words.push_back(word);
                if (stop == std::string_view::npos) break;
                i = stop + 1;
            }
            PendingGroup g;
            g.line = lineNo;
            const auto base = words.empty() ? std::nullopt : ParseId(words[0]);
            if (!base) fail(lineNo, usage);
            g.base = *base;
            // After the base, only "blocks N" or "parts N" with N from 2 to 100 may follow. Any
            // other number of words is refused.
            if (words.size() == 3 && (words[1] == "blocks" || words[1] == "parts")) {
                const auto ways = ParseId(words[2]);
                if (!ways || *ways < 2 || *ways > 100) fail(lineNo, usage);
                g.shape = words[1] == "blocks" ? Shape::Blocks : Shape::Parts;
                g.ways = *ways;
            } else if (words.size() != 1) {
                fail(lineNo, usage);
            }
            group = std::move(g);
            continue;
        }
        // An "ID: text" line also closes any open group, so a single text cannot sit among a
        // group's variants.
        const auto colon = line.find(':');
        if (colon != std::string_view::npos) {
            if (const auto id = ParseId(Trim(line.substr(0, colon)))) {
                finishGroup();
                const std::string_view body = Trim(line.substr(colon + 1));
                if (body.empty() || body == "\"\"")
                    fail(lineNo, "empty text for id " + std::to_string(*id));
                entries.push_back({*id, std::string(body), lineNo, 0, 0});
                lastText = &entries.back().text;
                continue;
            }
        }
        // A line that fits none of the forms above is refused, and the error names its first word.
        const auto word = line.substr(0, line.find_first_of(" \t:"));
        fail(lineNo, "unknown directive '" + std::string(word) +
                         "' (expected a comment, 'group', '- variant', '--' or 'ID: text')");
    }
    // Closes a group that is still open at the end of the file.
    finishGroup();

    // Check every new id against the table and against the file itself before adding anything,
    // so a refused file leaves the table as it was.
    const auto fileIndex = static_cast<std::uint32_t>(files_.size());
    std::unordered_map<std::int32_t, Origin> added;
    const auto where = [&](const Origin& o) {
        return (o.file == fileIndex ? fileName : files_[o.file]) + ":" + std::to_string(o.line);
    };
    for (auto& e : entries) {
        // Single texts lose their quotes here. Group variants were unquoted in finishGroup, and
        // base entries hold only digits.
        if (e.group == 0 && e.text.size() >= 2) e.text = Unquote(std::move(e.text));
        const Origin* old = nullptr;
        if (auto it = origins_.find(e.id); it != origins_.end()) old = &it->second;
        if (auto it = added.find(e.id); it != added.end()) old = &it->second;
        // A clash is classed by whether each side is a variant, meaning a group id other than its
        // base. Two non-variants are duplicates. A single text or base that lands on an old
        // variant lies inside that group. A new variant either overlaps another group or runs into
        // an older single text or base.
        if (old) {
            const bool newIsVariant = e.group != 0 && e.id != e.group;
            const bool oldIsVariant = old->group != 0 && e.id != old->group;
            const std::string id = std::to_string(e.id);
            if (!newIsVariant && !oldIsVariant) {
                fail(e.line, "duplicate id " + id + ", already defined at " + where(*old));
            } else if (!newIsVariant) {
                fail(e.line, "id " + id + " lies inside group " + std::to_string(old->group) +
                                 " (" + Range(old->group, old->groupEnd) + ", " + where(*old) +
                                 ")");
            } else {
                const std::string mine =
                    "group " + std::to_string(e.group) + " (" + Range(e.group, e.groupEnd) + ")";
                if (oldIsVariant) {
                    fail(e.line, mine + " overlaps group " + std::to_string(old->group) + " (" +
                                     Range(old->group, old->groupEnd) + ", " + where(*old) + ")");
                }
                fail(e.line, mine + " overflows into id " + id + " defined at " + where(*old));
            }
        }
        added.emplace(e.id, Origin{fileIndex, e.line, e.group, e.groupEnd});
    }
    files_.push_back(fileName);
    for (auto& e : entries) texts_.insert_or_assign(e.id, std::move(e.text));
    // Records this file's origins, so later files are checked against its ids too.
    origins_.merge(added);
}

// Sorted so that Compile lays out the blocks in ascending id order.
std::vector<std::int32_t> StringTable::Ids() const {
    std::vector<std::int32_t> ids;
    ids.reserve(texts_.size());
    for (const auto& [id, text] : texts_) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace korvell
