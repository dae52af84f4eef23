#pragma once
// History files: the running record of results that a fight card or a tournament keeps while
// it runs. A file is a 4-byte little-endian count of the lines followed by the lines, each a
// tab, its number, a tab, the text and CR LF, one byte per character (Windows-1252).

#include <string>
#include <vector>

#include "outside/basic_types.h"

namespace korvell {

class Display;

// Appends one line (UTF-8 text) and raises the count by one. The file is created when missing
// and replaced in one piece, so a failure leaves it as it was; the failure is reported as the
// message box "Error <number> in Write2History" and the program goes on. True when written.
bool Write2History(const std::string& path, const std::string& text, Display& display);

struct HistoryLine {
    Long Number = 0;
    std::string Text;  // UTF-8
};

struct HistoryFile {
    Long Count = 0;  // the count at the head of the file
    std::vector<HistoryLine> Lines;
};

// Reads a history file; a missing or empty file reads as no lines. A line without the leading
// tab and number keeps its whole text and number 0.
HistoryFile ReadHistoryFile(const std::string& path);

}  // namespace korvell
