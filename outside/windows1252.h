#pragma once
// Texts in files that hold one byte per character (the history files of cards and
// tournaments) are kept in the Windows-1252 code page; the program works in UTF-8. These two
// conversions are exact inverses for every character the code page holds.

#include <string>
#include <string_view>

namespace korvell {

// A character the code page lacks, or a malformed UTF-8 sequence, becomes '?'.
std::string Utf8ToWindows1252(std::string_view utf8);
// Every byte has a character; the five bytes the code page leaves unassigned map to the
// control characters of the same number, so they survive the way back.
std::string Windows1252ToUtf8(std::string_view bytes);

}  // namespace korvell
