#pragma once
// The commentary string table: every text the commentary and the announcer speak, addressed by
// number. The texts are data files that people edit (format in data/commentary/README.md):
// group headings with their base id and the variants below them, and single texts at fixed ids.
// The loader derives each group's count (the text at the base id) and refuses a malformed file
// with the file, the line and the reason, so a typo never reaches a bout.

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
    std::unordered_map<std::int32_t, std::string> texts_;
    std::unordered_map<std::int32_t, Origin> origins_;
    std::vector<std::string> files_;
};

}  // namespace korvell
