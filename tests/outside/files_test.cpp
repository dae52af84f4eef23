/*
 * Tests the file helpers: existence checks, folder creation, atomic writes that go through a
 * temporary file and a rename, removal of temporaries left by dead writers, failure-tolerant
 * deletion, reads from a one-based byte position, and a text file that writes only on Close. Every
 * test works inside its own TempFolder. Each fixture is created with WriteFileAtomically, so the
 * later tests depend on it working.
 */
#include "outside/files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "temp_folder.h"

namespace korvell {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

TEST(Files, ExistenceAndFolders) {
    TempFolder tmp;
    EXPECT_TRUE(FolderExists(tmp.Path()));
    // A folder does not count as a file.
    EXPECT_FALSE(FileExists(tmp.Path()));
    EXPECT_TRUE(CreateFolder(tmp / "a/b/c"));
    EXPECT_TRUE(FolderExists(tmp / "a/b/c/"));
    // Creating a folder that already exists still reports success.
    EXPECT_TRUE(CreateFolder(tmp / "a/b/c"));  // already there
    WriteFileAtomically(tmp / "f.txt", "x");
    EXPECT_TRUE(FileExists(tmp / "f.txt"));
    EXPECT_FALSE(FolderExists(tmp / "f.txt"));
    // A path that runs through a regular file cannot become a folder.
    EXPECT_FALSE(CreateFolder(tmp / "f.txt/sub"));
    EXPECT_FALSE(FileExists(""));
}

TEST(Files, AtomicWriteReplacesAndLeavesNoTemporaryFiles) {
    TempFolder tmp;
    const std::string path = tmp / "saved.json";
    WriteFileAtomically(path, "first");
    // The explicit length of 18 (6 + 1 zero byte + 11) keeps the embedded zero. A plain C-string
    // constructor would stop at that byte.
    WriteFileAtomically(path, std::string("second\0with a zero", 18));
    EXPECT_EQ(ReadWholeFile(path), std::string("second\0with a zero", 18));
    int entries = 0;
    // Only saved.json may remain, so neither write left a temporary file behind.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(tmp.Path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(Files, LeftoversOfKilledSavesAreRemovedButNotThoseOfRunningOnes) {
    TempFolder tmp;
    // A child that exits at once gives a process id that is certainly gone.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    int status = 0;
    ::waitpid(gone, &status, 0);
    const std::string dead = tmp / ("Commentary.txt.tmp-" + std::to_string(gone) + "-3");
    const std::string live = tmp / ("Settings.ini.tmp-" + std::to_string(::getpid()) + "-0");
    // "notes.tmp-12" lacks the counter and "a.tmp-x-1" has a non-numeric pid, so neither matches
    // the pattern. Commentary.txt is an ordinary file.
    for (const std::string& name :
         {dead, live, tmp / "notes.tmp-12", tmp / "a.tmp-x-1", tmp / "Commentary.txt"}) {
        WriteFileAtomically(name, "x");
    }
    // The return value counts removed files, and only the dead writer's file qualifies.
    EXPECT_EQ(RemoveStaleTemporaryFiles(tmp.Path()), 1);
    EXPECT_FALSE(FileExists(dead));
    for (const std::string& name :
         {live, tmp / "notes.tmp-12", tmp / "a.tmp-x-1", tmp / "Commentary.txt"}) {
        EXPECT_TRUE(FileExists(name)) << name;
    }
    // A missing folder yields 0 instead of throwing.
    EXPECT_EQ(RemoveStaleTemporaryFiles(tmp / "missing"), 0);
}

TEST(Files, AtomicWriteFailureNamesThePathAndKeepsTheOldFile) {
    TempFolder tmp;
    try {
        WriteFileAtomically(tmp / "missing/x.txt", "data");
        FAIL() << "expected a FileError";
    } catch (const FileError& e) {
        // The failing path is carried both as a field and inside the message.
        EXPECT_EQ(e.Path(), tmp / "missing/x.txt");
        EXPECT_NE(std::string(e.what()).find(tmp / "missing/x.txt"), std::string::npos);
    }
    // The rename cannot replace a folder: the folder and what it holds stay as they were, and
    // no temporary file is left behind.
    CreateFolder(tmp / "target");
    WriteFileAtomically(tmp / "target/keep.txt", "old");
    EXPECT_THROW(WriteFileAtomically(tmp / "target", "new"), FileError);
    EXPECT_EQ(ReadWholeFile(tmp / "target/keep.txt"), "old");
    // Only the "target" folder may remain in tmp.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(tmp.Path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(Files, DeleteFilesIgnoresEveryFailureAndGoesOn) {
    TempFolder tmp;
    WriteFileAtomically(tmp / "a", "1");
    WriteFileAtomically(tmp / "c", "3");
    CreateFolder(tmp / "folder");
    // The list mixes a real file, a missing file, an empty path, a folder and a path under a
    // missing folder. "c" still goes, so no failure stops the loop.
    DeleteFiles({tmp / "a", tmp / "missing", "", tmp / "folder", tmp / "nope/deeper", tmp / "c"});
    EXPECT_FALSE(FileExists(tmp / "a"));
    EXPECT_FALSE(FileExists(tmp / "c"));
    // Folders are never removed by DeleteFiles.
    EXPECT_TRUE(FolderExists(tmp / "folder"));
    DeleteFiles({});
}

TEST(Files, ReadFileTailFromAOneBasedBytePosition) {
    TempFolder tmp;
    const std::string path = tmp / "results.tmp";
    WriteFileAtomically(path, "1234Results");
    // Position 1 is the first byte, so the whole text comes back.
    EXPECT_EQ(ReadFileTail(path, 1), "1234Results");
    // Position 5 skips the four bytes of "1234".
    EXPECT_EQ(ReadFileTail(path, 5), "Results");
    EXPECT_EQ(ReadFileTail(path, 11), "s");
    // One past the last of the 11 bytes gives empty.
    EXPECT_EQ(ReadFileTail(path, 12), "");
    // Zero and negative positions give empty instead of failing.
    EXPECT_EQ(ReadFileTail(path, 0), "");
    EXPECT_EQ(ReadFileTail(path, -4), "");
    EXPECT_EQ(ReadFileTail(tmp / "missing", 1), "");
    EXPECT_EQ(ReadFileTail(tmp.Path(), 1), "");  // a folder is not a file
    WriteFileAtomically(tmp / "empty", "");
    EXPECT_EQ(ReadFileTail(tmp / "empty", 1), "");
    // Root ignores permission bits, so the unreadable case is only checked for other users.
    if (::geteuid() != 0) {
        fs::permissions(path, fs::perms::none);
        EXPECT_EQ(ReadFileTail(path, 1), "");
    }
}

TEST(Files, TextFileWritesTheWholeTextOnClose) {
    TempFolder tmp;
    CTextFile file;
    file.FileName = tmp / "Commentary.txt";
    file.Mode = CTextFile::kModeReplace;
    const std::string text = "Round 1\r\nKane jabs.\r\n";
    // The length 3 is ignored and the whole text is kept.
    file.Write(text, 3);  // the length never cuts the text
    // Nothing reaches the disk before Close.
    EXPECT_FALSE(FileExists(file.FileName));
    file.Close();
    EXPECT_EQ(ReadWholeFile(file.FileName), text);

    CTextFile more;
    more.FileName = file.FileName;
    // Append mode adds after the existing content.
    more.Mode = CTextFile::kModeAppend;
    more.Write("Round 2\r\n");
    more.Close();
    EXPECT_EQ(ReadWholeFile(file.FileName), text + "Round 2\r\n");

    CTextFile bad;
    bad.FileName = tmp / "no/such/folder.txt";
    bad.Write("x");
    // The error shows up at Close, not at Write.
    EXPECT_THROW(bad.Close(), FileError);
}

}  // namespace
}  // namespace korvell
