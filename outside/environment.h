#pragma once
// Where things live. Two folders matter:
//
// - The resources folder (read-only, never written): the commentary texts, the seed roster,
//   report templates and pictures. KORVELL_RESOURCES names it when set (tests point it at the
//   source tree's data/); else, when the executables sit in their build tree, `data/` beside
//   them; else the installed data, `share/korvell` under the installation's prefix, found from
//   the executables' folder (P/bin -> P/share/korvell), so an installation can be moved.
// - The program folder, `AppPath` (writable): settings, Commentary.txt and the data folder
//   `AppDataPath` = AppPath + "Data/" with the database, saved files, reports and fighter
//   pictures. It is `--home DIR` when given, else the KORVELL_HOME variable, else, in a build
//   tree, the executables' folder, else the per-user data folder $XDG_DATA_HOME/korvell
//   (~/.local/share/korvell by default). A fresh one is set up by PrepareProgramFolder, its
//   store built from the seed roster in the resources folder.
//
// A build tree is told by the marker file kBuildTreeMarker that the build writes beside the
// executables; an installation never carries it.
//
// Required folders, in the order the start-up check walks them (the first six are created
// before the files are checked, the seventh after the eight files passed):
//   1 Data/   2 Data/Schedules/   3 Data/Tournaments/   4 Data/FightCards/   5 Data/Fights/
//   6 Data/Reports/   7 Data/Pictures/
// Required files, in order: the eight commentary files that every bout needs, in the resources
// folder (a missing one means a damaged installation):
//   1 commentary/fixed.txt       single texts at fixed ids: punch names, counts, log header
//   2 commentary/action.txt      movement, clinches, filler, landed and missed punches
//   3 commentary/cuts.txt        cuts opened, reopened and worsened
//   4 commentary/fouls.txt       warnings, deductions, head butts, referee errors
//   5 commentary/round-flow.txt  round openings and closings, corner talk, carry-over
//   6 commentary/knockdowns.txt  knockdowns, counts, knockouts, injuries, stamina, ring position
//   7 commentary/results.txt     result announcements, press releases, news stories
//   8 commentary/training.txt    pre-fight conditioning and training outcomes
// and ninth the database, DatabaseFile() = AppDataPath + "Korvell.db". The database is not made
// here: the data store creates it (from the seed roster) when it opens a program folder that
// has none, which callers do after PrepareProgramFolder and before FindMissingRequiredFile.

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "outside/formats.h"

namespace korvell {

// The program folder or the resources cannot be used; the message names the path.
class EnvironmentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::string_view kBuildTreeMarker = "korvell-build-tree";

// How the folder rules read in the programs' help texts.
inline constexpr std::string_view kFolderRulesHelp =
    "The program folder (settings, Commentary.txt and Data/ with the database and saved files)\n"
    "is the first of: --home DIR; the KORVELL_HOME variable; the executables' own folder when\n"
    "they sit in their build tree; the per-user data folder $XDG_DATA_HOME/korvell\n"
    "(~/.local/share/korvell by default). A new folder is set up on first use from the seed\n"
    "data. The read-only data (texts, seed roster, report templates, pictures) is found in\n"
    "KORVELL_RESOURCES, in data/ beside the executables of a build tree, or in the\n"
    "installation's share/korvell. 'korvell-cli paths' shows the folders and which rule chose\n"
    "them.\n";

// What the folder rules look at: gathered from the process by FromProcess, or given by a test.
struct FolderInputs {
    std::string HomeOption;         // --home
    std::string HomeVariable;       // KORVELL_HOME
    std::string ResourcesVariable;  // KORVELL_RESOURCES
    std::string XdgDataHome;        // XDG_DATA_HOME
    std::string UserHome;           // HOME, else the user's home in the password database
    std::string ExecutableFolder;

    static FolderInputs FromProcess(std::string_view homeOption);
};

// A folder (absolute, ending with '/') and the rule that chose it, as `korvell-cli paths` names
// it.
struct FolderChoice {
    std::string Path;
    std::string Rule;
};

// Whether the folder holds the build's marker.
bool IsBuildTree(const std::string& executableFolder);
// The rules described above. The per-user folder needs XDG_DATA_HOME (an absolute path; a
// relative one is ignored) or a home folder; with neither it throws EnvironmentError.
FolderChoice ChooseProgramFolder(const FolderInputs& inputs);
FolderChoice ChooseResourcesFolder(const FolderInputs& inputs);

// The reports the program can print, one template each.
enum class ReportTemplate {
    Announcers,
    Cornermen,
    Judges,
    Referees,
    Locations,
    Groups,
    Titles,
    Rankings,
    FighterRecord,
    FightResults,
    CommentarySheet,
    FightCardResults,
    Tournament4,
    Tournament8,
    Tournament16,
    SchedulerResults,
};

class Environment {
  public:
    // The saved-file kinds of the file manager: 0/1 schedules, 2/3 tournaments, 4/5 fight cards,
    // 6/7 single fights (load/save), 8 reports, 9/10 roster packs (import/export).
    static constexpr int kSavedFileKinds = 11;

    Environment(std::string programFolder, std::string resourcesFolder);
    // Both folders chosen by the rules for this process; throws EnvironmentError when no rule
    // gives a program folder.
    static Environment Locate(std::string_view homeOption);

    // The folder holding the running executable, ending with '/'.
    static std::string ExecutableFolder();
    // The resources folder chosen by the rules for this process.
    static std::string DefaultResourcesFolder();
    // The program folder chosen by the rules for this process, `homeOption` being `--home`.
    static std::string ResolveProgramFolder(std::string_view homeOption);

    // Which rule chose each folder; "given by the caller" when the folders were handed in.
    const std::string& ProgramFolderRule() const { return programFolderRule_; }
    const std::string& ResourcesRule() const { return resourcesRule_; }

    // The program folder as an absolute path ending with '/'.
    const std::string& AppPath() const { return appPath_; }
    void SetAppPath(std::string_view path);
    std::string AppDataPath() const { return appPath_ + "Data/"; }
    const std::string& ResourcesPath() const { return resourcesPath_; }

    std::string SettingsFile() const { return appPath_ + "settings.ini"; }
    std::string CommentaryLogFile() const { return appPath_ + "Commentary.txt"; }
    std::string DatabaseFile() const { return AppDataPath() + "Korvell.db"; }
    std::string CommentaryFolder() const { return resourcesPath_ + "commentary/"; }
    std::string PicturesFolder() const { return AppDataPath() + "Pictures/"; }
    static constexpr std::string_view PictureExtension() { return ".png"; }
    // The format text every date of the application is shown in (see formats.h).
    static constexpr std::string_view DateFormat() { return kDateFormat; }

    // Folder and extension (with its dot) of a saved-file kind; any other kind gives the data
    // folder and no extension.
    std::string SavedFileFolder(int kind) const;
    static std::string SavedFileExtension(int kind);
    // Every extension a kind may be saved with, the usual one first: roster packs go out as
    // ".json" packs or ".csv" spreadsheets.
    static std::vector<std::string> SavedFileExtensions(int kind);
    std::string ReportTemplatePath(ReportTemplate report) const;

    // The seven required folders and nine required files described above, in order.
    std::vector<std::string> RequiredFolders() const;
    std::vector<std::string> RequiredFiles() const;

    // First-use set-up: creates every required folder and the settings file, and checks that
    // the resources folder is there, and removes the temporary files of saves that a killed
    // process left behind. Throws EnvironmentError naming the path that failed. Safe to call on
    // a folder that is already set up; nothing else there is changed.
    void PrepareProgramFolder() const;

    // The start-up check: creates missing folders among the first six, then tests the eight
    // files in order, then creates the seventh folder, then tests the database. Returns the
    // first missing file's path, or empty when everything is there.
    std::string FindMissingRequiredFile() const;
    // The first of the eight commentary files that is missing, or empty; for front ends that
    // open the store themselves later and create no folders.
    std::string FindMissingCommentaryFile() const;

  private:
    std::string appPath_;
    std::string resourcesPath_;
    std::string programFolderRule_ = "given by the caller";
    std::string resourcesRule_ = "given by the caller";
};

}  // namespace korvell
