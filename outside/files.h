#pragma once
// File services. Everything the program saves goes through WriteFileAtomically, so a crash or a
// full disk in the middle of a save leaves the previous file intact instead of half a file.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace korvell {

// A file could not be written or read where the caller needs it; the message names the path.
class FileError : public std::runtime_error {
  public:
    FileError(const std::string& path, const std::string& problem);
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

// Whether errno after a failed open or read is the system's failure (no permission, a failing
// or full disk) rather than a name that leads nowhere (missing file or folder, a bad name).
bool IsSystemFailure(int errorNumber);
// "<what> (<the system's reason>)", or what alone when errorNumber is 0.
std::string SystemFailureText(const std::string& what, int errorNumber);

bool FileExists(const std::string& path);    // a regular file (or a link to one)
bool FolderExists(const std::string& path);  // a directory (or a link to one)
// Creates the folder and any missing parents; true when the folder exists afterwards.
bool CreateFolder(const std::string& path);

// Writes bytes to a temporary file beside path, flushes it to disk and renames it over path.
// Throws FileError naming path when any step fails; the temporary file is removed then.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// Removes what killed atomic writes left in folder: "<file>.tmp-<pid>-<n>" files whose process
// is gone (a running process may still be writing its own). Returns how many were removed;
// failures are ignored, as the next start tries again.
int RemoveStaleTemporaryFiles(const std::string& folder);

// Reads a whole file; throws FileError naming the path and the system's reason when it cannot.
std::string ReadWholeFile(const std::string& path);

// Deletes each file in turn. Every failure (missing, a folder, no permission) is ignored and the
// next path is tried.
void DeleteFiles(const std::vector<std::string>& paths);

// The bytes of a file from the 1-based byte position to its end. A missing or unreadable file,
// or a position below 1, gives an empty text; a position past the end gives an empty text.
std::string ReadFileTail(const std::string& path, std::int64_t position);

// A saved file's title: its name without the folder and the extension ("Friday Night" from
// ".../FightCards/Friday Night.fightcard"); empty when the name has no extension.
std::string GetFileTitle(const std::string& path);

// A text file written in one piece: set FileName and Mode, Write the text, Close. Nothing
// reaches the disk before Close, which replaces the file atomically.
class CTextFile {
  public:
    static constexpr int kModeReplace = 0;  // the file becomes exactly the text written
    static constexpr int kModeAppend = 1;   // the text is added after what the file holds

    std::string FileName;
    int Mode = kModeReplace;

    // Adds the whole text. The length argument is the caller's count of the text and is not
    // used to cut it: the whole text is always written.
    void Write(std::string_view text, std::int64_t length = -1);
    // Writes what was given to Write; throws FileError naming FileName when it cannot.
    void Close();

  private:
    std::string pending_;
};

}  // namespace korvell
