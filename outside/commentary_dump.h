#pragma once
// The commentary dump: every text of the string table in one plain file, for people who check
// or translate the commentary. One line per id from 1 to 30000 that has a text: the id
// left-aligned in ten characters, the text in double quotes, CR LF.

#include <string>

namespace korvell {

class StringTable;

inline constexpr int kCommentaryDumpLastId = 30000;

std::string CommentaryDumpText(const StringTable& table);

// Writes the dump to path, replacing the file; throws FileError naming the path when it cannot.
void WriteCommentaryDump(const StringTable& table, const std::string& path);

// What the user is told when the dump cannot be written.
std::string CommentaryDumpFailureMessage(const std::string& path);

}  // namespace korvell
