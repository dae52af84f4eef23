/*
 * Builds the commentary dump by walking the ids 1 to kCommentaryDumpLastId in order, skipping
 * those without text, and writes it to a file in one atomic replace.
 */
#include "outside/commentary_dump.h"

#include "outside/files.h"
#include "outside/string_table.h"

namespace korvell {

std::string CommentaryDumpText(const StringTable& table) {
    std::string dump;
    for (int id = 1; id <= kCommentaryDumpLastId; ++id) {
        if (!table.Has(id)) continue;
        std::string number = std::to_string(id);
        // Pads the id to ten characters: ids have at most five digits, so id 42 becomes "42"
        // followed by eight spaces.
        number.resize(10, ' ');
        dump += number + '"' + table.Text(id) + "\"\r\n";
    }
    return dump;
}

void WriteCommentaryDump(const StringTable& table, const std::string& path) {
    WriteFileAtomically(path, CommentaryDumpText(table));
}

std::string CommentaryDumpFailureMessage(const std::string& path) {
    return "Unable to create " + path + "\n\nAborting...";
}

}  // namespace korvell
