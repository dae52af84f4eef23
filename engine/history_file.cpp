/*
 * Appends numbered result lines to a history file and reads them back. Each append reads the whole
 * file, bumps the 4-byte count at its head and writes everything back in one piece. Text is UTF-8
 * in memory and Windows-1252 on disk.
 */
#include "engine/history_file.h"

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "engine/display.h"
#include "outside/files.h"
#include "outside/windows1252.h"

namespace korvell {
namespace {

// The error number reported when the system gave none: a path or file access error.
constexpr int kFileAccessError = 75;

Long ReadCount(const std::string& bytes) {
    // A file shorter than the head reads as count 0.
    if (bytes.size() < 4) return 0;
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    }
    return static_cast<Long>(value);
}

std::string CountBytes(Long count) {
    const auto value = static_cast<std::uint32_t>(count);
    std::string bytes(4, '\0');
    for (std::size_t i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// The whole file, empty when it does not exist; false when it exists but cannot be read.
bool ReadExisting(const std::string& path, std::string& bytes) {
    bytes.clear();
    if (!FileExists(path)) return true;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

bool Write2History(const std::string& path, const std::string& text, Display& display) {
    // Cleared so that the number reported on failure comes from this call's file operations and
    // not from an earlier one.
    errno = 0;
    std::string bytes;
    if (ReadExisting(path, bytes)) {
        // Counted in 32 bits, the width of the head, so the largest count wraps to 0.
        const Long count = static_cast<Long>(static_cast<std::uint32_t>(ReadCount(bytes)) + 1u);
        const std::string head = CountBytes(count);
        if (bytes.size() < 4) {
            // A file shorter than four bytes has no usable head, so its bytes are replaced by the
            // new head alone.
            bytes = head;
        } else {
            bytes.replace(0, 4, head);
        }
        bytes += "\t" + std::to_string(count) + "\t" + Utf8ToWindows1252(text) + "\r\n";
        try {
            WriteFileAtomically(path, bytes);
            return true;
        } catch (const FileError&) {
            // reported below
        }
    }
    // Both a read failure and a write failure end here; when the system set no errno, the number
    // is 75.
    const int number = errno != 0 ? errno : kFileAccessError;
    display.MessageBox("Error " + std::to_string(number) + " in Write2History");
    return false;
}

HistoryFile ReadHistoryFile(const std::string& path) {
    HistoryFile file;
    std::string bytes;
    // An unreadable file, like a missing one, reads as count 0 and no lines.
    if (!ReadExisting(path, bytes) || bytes.size() < 4) return file;
    file.Count = ReadCount(bytes);
    std::size_t at = 4;
    while (at < bytes.size()) {
        std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(at, end - at);
        // Past the last line, with or without a final CR LF, this moves beyond the end and stops
        // the loop, so a trailing CR LF adds no empty line.
        at = end + 2;
        HistoryLine entry;
        const std::size_t numberEnd = line.find('\t', 1);
        if (line.size() > 1 && line[0] == '\t' && numberEnd != std::string::npos) {
            try {
                entry.Number = static_cast<Long>(std::stol(line.substr(1, numberEnd - 1)));
                // The text is cut to what follows the number only when the number parses;
                // otherwise the line keeps its leading tab and number.
                line = line.substr(numberEnd + 1);
            } catch (const std::exception&) {
                entry.Number = 0;
            }
        }
        entry.Text = Windows1252ToUtf8(line);
        file.Lines.push_back(std::move(entry));
    }
    return file;
}

}  // namespace korvell
