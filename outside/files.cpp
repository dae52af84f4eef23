/*
 * File-system helpers for the store and the saved files: existence tests, folder creation,
 * whole-file and tail reads, quiet deletion, and replacement of a file through a temporary beside
 * it. WriteFileAtomically names its temporaries ".tmp-<pid>-<n>", the pattern TemporaryFileOwner
 * reads back so that RemoveStaleTemporaryFiles can delete only those whose process is gone.
 * CTextFile gathers its text in memory and reaches the disk only in Close, through the same atomic
 * write.
 */
#include "outside/files.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace korvell {
namespace fs = std::filesystem;

// The message reads "path: problem", and the path is kept apart for callers.
FileError::FileError(const std::string& path, const std::string& problem)
    : std::runtime_error(path + ": " + problem), path_(path) {}

// Zero and the codes for an absent or unusable name mean the path is simply not there; anything
// else, such as a denied permission or an I/O error, counts as the system failing.
bool IsSystemFailure(int errorNumber) {
    switch (errorNumber) {
        case 0:
        case ENOENT:
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
        case EISDIR:
            return false;
        default:
            return true;
    }
}

std::string SystemFailureText(const std::string& what, int errorNumber) {
    if (errorNumber == 0) return what;
    return what + " (" + std::strerror(errorNumber) + ")";
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    // The error_code overload turns a failed check into false instead of an exception.
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool FolderExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool CreateFolder(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    // The error is ignored; the result is whether the folder exists afterwards, so a folder
    // already there also gives true.
    fs::create_directories(path, ec);
    return FolderExists(path);
}

namespace {

// The process id in a name ending ".tmp-<pid>-<n>", or 0 when the name is no such file's.
pid_t TemporaryFileOwner(const std::string& name) {
    // The last ".tmp-" counts. Example: "card.json.tmp-4711-3" gives tail "4711-3" and owner 4711,
    // while "x.tmp--3", "x.tmp-12-" and "x.tmp-1-2-3" give 0.
    const auto mark = name.rfind(".tmp-");
    if (mark == std::string::npos) return 0;
    const std::string tail = name.substr(mark + 5);
    const auto dash = tail.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == tail.size()) return 0;
    if (tail.find_first_not_of("0123456789-") != std::string::npos) return 0;
    if (tail.find('-', dash + 1) != std::string::npos) return 0;
    long pid = 0;
    for (std::size_t i = 0; i < dash; ++i) {
        pid = pid * 10 + (tail[i] - '0');
        // The bound also keeps the running total from overflowing on a long run of digits.
        if (pid > 4194304) return 0;  // above the largest process id Linux hands out
    }
    return static_cast<pid_t>(pid);
}

}  // namespace

int RemoveStaleTemporaryFiles(const std::string& folder) {
    std::error_code ec;
    int removed = 0;
    // Any error while listing ends the walk; a missing folder removes nothing and gives 0.
    for (fs::directory_iterator item(folder, ec), end; !ec && item != end; item.increment(ec)) {
        const pid_t owner = TemporaryFileOwner(item->path().filename().string());
        if (owner <= 0 || !item->is_regular_file(ec)) continue;
        // Signal 0 only tests for the process; EPERM means it exists under another user, so its
        // file is kept.
        const bool running = ::kill(owner, 0) == 0 || errno == EPERM;
        if (running) continue;
        std::error_code removeError;
        if (fs::remove(item->path(), removeError)) ++removed;
    }
    return removed;
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
    static std::atomic<unsigned> counter{0};
    // The process id keeps processes apart and the atomic counter keeps threads of one process
    // apart; the temporary sits in the target's folder so the rename below stays within one file
    // system.
    const std::string temp =
        path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw FileError(path, std::string("cannot be written: ") + std::strerror(errno));
    const auto fail = [&](const char* what) {
        // The reason is taken before close and unlink can change errno.
        const std::string reason = std::string(what) + ": " + std::strerror(errno);
        ::close(fd);
        ::unlink(temp.c_str());
        throw FileError(path, reason);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // An interrupted write is retried, and a short write goes on from the bytes already
            // done.
            if (errno == EINTR) continue;
            fail("cannot be written");
        }
        done += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, so the name never points at contents that are not yet on disk.
    if (::fsync(fd) != 0) fail("cannot be flushed to disk");
    if (::close(fd) != 0) {
        const std::string reason = std::string("cannot be closed: ") + std::strerror(errno);
        ::unlink(temp.c_str());
        throw FileError(path, reason);
    }
    // rename replaces an existing file in one step, so readers see the old contents or the new,
    // never a partial file.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string reason = std::string("cannot be replaced: ") + std::strerror(errno);
        ::unlink(temp.c_str());
        throw FileError(path, reason);
    }
}

std::string ReadWholeFile(const std::string& path) {
    // Tested first, since opening a folder as a stream need not fail.
    if (FolderExists(path)) throw FileError(path, "is a folder, not a file");
    // Cleared so a failure that sets no errno is not reported with an older code.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileError(path, SystemFailureText("cannot be read", errno));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw FileError(path, SystemFailureText("cannot be read", errno));
    return text;
}

void DeleteFiles(const std::vector<std::string>& paths) {
    for (const auto& path : paths) {
        // Empty paths and folders are skipped, and failures to remove are ignored.
        if (path.empty() || FolderExists(path)) continue;
        std::error_code ec;
        fs::remove(path, ec);
    }
}

std::string ReadFileTail(const std::string& path, std::int64_t position) {
    // The position counts from 1. Example: in a 10-byte file, position 4 returns the last 7 bytes
    // and position 11 returns nothing; every failure gives an empty text.
    if (position < 1 || !FileExists(path)) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || position - 1 >= size) return {};
    in.seekg(position - 1);
    std::string text(static_cast<std::size_t>(size - (position - 1)), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) return {};
    return text;
}

// The length is ignored; the text waits in memory until Close.
void CTextFile::Write(std::string_view text, std::int64_t /*length*/) {
    pending_.append(text);
}

void CTextFile::Close() {
    std::string bytes;
    // In append mode the existing file is read and written back whole with the new text after it;
    // otherwise the file is replaced.
    if (Mode == kModeAppend && FileExists(FileName)) bytes = ReadWholeFile(FileName);
    bytes += pending_;
    pending_.clear();
    WriteFileAtomically(FileName, bytes);
}

std::string GetFileTitle(const std::string& path) {
    // Both '/' and '\' end a folder name. Example: "Data/Fights/bout.json" gives "bout" and
    // "a.b.c" gives "a.b", while a name without a dot gives an empty title.
    const std::size_t slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

}  // namespace korvell
