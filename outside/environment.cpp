/*
 * Decides where the program keeps its writable data and where it reads its shipped resources, and
 * prepares the writable one. FolderInputs::FromProcess reads the command-line option, environment
 * variables and executable location once. The two Choose functions then pick a folder from those
 * inputs alone, by a fixed order of precedence, and report the rule that decided. Environment
 * holds both folders as absolute paths ending in '/' and maps saved-file kinds and report
 * templates to paths inside them. PrepareProgramFolder creates the required folders, checks write
 * access, clears leftover temporaries and writes a settings file.
 */
#include "outside/environment.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "outside/files.h"

// Where an installation keeps its data, from its executables' folder; the build sets it from
// the install layout.
#ifndef KORVELL_INSTALLED_RESOURCES
#define KORVELL_INSTALLED_RESOURCES "../share/korvell"
#endif

namespace korvell {
namespace fs = std::filesystem;
namespace {

// The empty first entry stands for the program folder itself; FindMissingRequiredFile relies on
// this order, creating entries 0 to 5 early and Pictures/ (index 6) last.
constexpr std::array<std::string_view, 7> kRequiredFolders = {
    "", "Schedules/", "Tournaments/", "FightCards/", "Fights/", "Reports/", "Pictures/"};

// Looked up under the resources folder; RequiredFiles appends the database file after these,
// making it index 8.
constexpr std::array<std::string_view, 8> kRequiredFiles = {
    "commentary/fixed.txt",   "commentary/action.txt",     "commentary/cuts.txt",
    "commentary/fouls.txt",   "commentary/round-flow.txt", "commentary/knockdowns.txt",
    "commentary/results.txt", "commentary/training.txt"};

struct SavedKind {
    std::string_view folder;
    std::string_view extension;
};
// Indexed by saved-file kind number, so entries repeat; SavedFileExtensions widens kinds 9 and 10
// (both Rosters/) to accept .csv as well.
constexpr std::array<SavedKind, Environment::kSavedFileKinds> kSavedKinds = {{
    {"Schedules/", ".schedule"},
    {"Schedules/", ".schedule"},
    {"Tournaments/", ".tournament"},
    {"Tournaments/", ".tournament"},
    {"FightCards/", ".fightcard"},
    {"FightCards/", ".fightcard"},
    {"Fights/", ".fight"},
    {"Fights/", ".fight"},
    {"Reports/", ".pdf"},
    {"Rosters/", ".json"},
    {"Rosters/", ".json"},
}};

constexpr std::array<std::string_view, 16> kTemplateNames = {
    "announcers",     "cornermen",     "judges",        "referees",
    "locations",      "groups",        "titles",        "rankings",
    "fighter-record", "fight-results", "commentary",    "fight-card-results",
    "tournament-4",   "tournament-8",  "tournament-16", "scheduler-results"};

// Makes every folder string end in '/', so callers can append names directly; an empty string
// becomes "/".
std::string WithSeparator(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

std::string Absolute(std::string_view path) {
    std::error_code ec;
    const fs::path abs = fs::absolute(fs::path(path), ec);
    // When the absolute form cannot be made, the path is kept as given; otherwise it is
    // normalised, so "a/../b" becomes an absolute ".../b/".
    return WithSeparator((ec ? fs::path(path) : abs.lexically_normal()).string());
}

// Creates a folder and its parents; the error names the folder and the system's reason.
void MakeFolder(const std::string& path, std::string_view what) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // Existence is checked after the call rather than trusting ec, so a folder that already
    // exists, or was made by another program meanwhile, counts as success; with no error reported
    // yet no folder there, something else holds the name.
    if (FolderExists(path)) return;
    throw EnvironmentError(std::string(what) + " cannot be created: " + path + ": " +
                           (ec ? ec.message() : std::string("a file of that name is in the way")));
}

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The user's home folder in the password database, for a process started without HOME.
std::string HomeFromPasswordDatabase() {
    // An entry too large for the fixed buffer, like any failed lookup, gives an empty string,
    // leaving the choice to the later rules.
    std::array<char, 4096> buffer{};
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir) {
        return {};
    }
    return found->pw_dir;
}

}  // namespace

FolderInputs FolderInputs::FromProcess(std::string_view homeOption) {
    FolderInputs inputs;
    inputs.HomeOption = homeOption;
    inputs.HomeVariable = Variable("KORVELL_HOME");
    inputs.ResourcesVariable = Variable("KORVELL_RESOURCES");
    inputs.XdgDataHome = Variable("XDG_DATA_HOME");
    inputs.UserHome = Variable("HOME");
    if (inputs.UserHome.empty()) inputs.UserHome = HomeFromPasswordDatabase();
    inputs.ExecutableFolder = Environment::ExecutableFolder();
    return inputs;
}

bool IsBuildTree(const std::string& executableFolder) {
    return FileExists(WithSeparator(executableFolder) + std::string(kBuildTreeMarker));
}

FolderChoice ChooseProgramFolder(const FolderInputs& inputs) {
    // The rules are tried in order and the first that names a folder wins; the second member
    // records which rule it was, for messages.
    if (!inputs.HomeOption.empty()) return {Absolute(inputs.HomeOption), "--home"};
    if (!inputs.HomeVariable.empty()) return {Absolute(inputs.HomeVariable), "KORVELL_HOME"};
    if (IsBuildTree(inputs.ExecutableFolder))
        return {Absolute(inputs.ExecutableFolder), "build tree (the executables' folder)"};
    // A relative XDG_DATA_HOME is not valid and is passed over, as if it were not set.
    if (fs::path(inputs.XdgDataHome).is_absolute())
        return {Absolute(inputs.XdgDataHome + "/korvell"),
                "per-user data folder ($XDG_DATA_HOME/korvell)"};
    if (!inputs.UserHome.empty())
        return {Absolute(inputs.UserHome + "/.local/share/korvell"),
                "per-user data folder (~/.local/share/korvell)"};
    throw EnvironmentError(
        "no program folder: neither --home, KORVELL_HOME, XDG_DATA_HOME nor HOME names one");
}

FolderChoice ChooseResourcesFolder(const FolderInputs& inputs) {
    if (!inputs.ResourcesVariable.empty())
        return {Absolute(inputs.ResourcesVariable), "KORVELL_RESOURCES"};
    const std::string exe = WithSeparator(inputs.ExecutableFolder);
    if (IsBuildTree(exe))
        return {Absolute(exe + "data"), "build tree (data/ beside the executables)"};
    // The relative install path is appended to the executables' folder and normalised, so
    // "../share/korvell" from "/usr/bin/" gives "/usr/share/korvell/"; the macro text is also
    // spliced into the rule by literal concatenation.
    return {Absolute(exe + KORVELL_INSTALLED_RESOURCES),
            "installed data (" KORVELL_INSTALLED_RESOURCES " from the executables' folder)"};
}

Environment::Environment(std::string programFolder, std::string resourcesFolder)
    : appPath_(Absolute(programFolder)), resourcesPath_(Absolute(resourcesFolder)) {}

Environment Environment::Locate(std::string_view homeOption) {
    const FolderInputs inputs = FolderInputs::FromProcess(homeOption);
    const FolderChoice program = ChooseProgramFolder(inputs);
    const FolderChoice resources = ChooseResourcesFolder(inputs);
    Environment env(program.Path, resources.Path);
    env.programFolderRule_ = program.Rule;
    env.resourcesRule_ = resources.Rule;
    return env;
}

std::string Environment::ExecutableFolder() {
    std::error_code ec;
    // /proc/self/exe is the Linux link to the running executable; when it cannot be read, the
    // current folder is used instead.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return Absolute(".");
    return WithSeparator(exe.parent_path().string());
}

std::string Environment::DefaultResourcesFolder() {
    return ChooseResourcesFolder(FolderInputs::FromProcess("")).Path;
}

std::string Environment::ResolveProgramFolder(std::string_view homeOption) {
    return ChooseProgramFolder(FolderInputs::FromProcess(homeOption)).Path;
}

void Environment::SetAppPath(std::string_view path) {
    appPath_ = Absolute(path);
}

std::string Environment::SavedFileFolder(int kind) const {
    // An out-of-range kind falls back to the top of the data folder rather than failing.
    if (kind < 0 || kind >= kSavedFileKinds) return AppDataPath();
    return AppDataPath() + std::string(kSavedKinds[static_cast<std::size_t>(kind)].folder);
}

std::string Environment::SavedFileExtension(int kind) {
    if (kind < 0 || kind >= kSavedFileKinds) return {};
    return std::string(kSavedKinds[static_cast<std::size_t>(kind)].extension);
}

std::vector<std::string> Environment::SavedFileExtensions(int kind) {
    if (kind == 9 || kind == 10) return {".json", ".csv"};
    return {SavedFileExtension(kind)};
}

std::string Environment::ReportTemplatePath(ReportTemplate report) const {
    // The enumerator's value indexes kTemplateNames, so value 12 gives the resources folder plus
    // "reports/tournament-4.template".
    return resourcesPath_ + "reports/" +
           std::string(kTemplateNames[static_cast<std::size_t>(report)]) + ".template";
}

std::vector<std::string> Environment::RequiredFolders() const {
    std::vector<std::string> folders;
    for (const auto folder : kRequiredFolders)
        folders.push_back(AppDataPath() + std::string(folder));
    return folders;
}

std::vector<std::string> Environment::RequiredFiles() const {
    std::vector<std::string> files;
    for (const auto file : kRequiredFiles) files.push_back(resourcesPath_ + std::string(file));
    files.push_back(DatabaseFile());
    return files;
}

void Environment::PrepareProgramFolder() const {
    // Resources are checked before anything is created, so a broken install leaves no new folders
    // behind.
    if (!FolderExists(resourcesPath_))
        throw EnvironmentError("the program's resources folder is missing: " + resourcesPath_);
    MakeFolder(appPath_, "the program folder");
    for (const auto& folder : RequiredFolders()) MakeFolder(folder, "a required folder");
    // Checked once the folder exists, since access needs a real path; the system's reason is
    // appended to the message.
    if (::access(appPath_.c_str(), W_OK) != 0) {
        throw EnvironmentError("the program folder is not writable: " + appPath_ + ": " +
                               std::strerror(errno));
    }
    // Saves cut short by a kill leave their temporary files; nothing else would remove them.
    RemoveStaleTemporaryFiles(appPath_);
    for (const auto& folder : RequiredFolders()) RemoveStaleTemporaryFiles(folder);
    // Written only when absent, so existing settings survive; a FileError becomes an
    // EnvironmentError so callers handle one error type.
    if (!FileExists(SettingsFile())) {
        try {
            WriteFileAtomically(SettingsFile(), "# Settings of Korvell 2001\n");
        } catch (const FileError& e) {
            throw EnvironmentError(e.what());
        }
    }
}

std::string Environment::FindMissingRequiredFile() const {
    const auto folders = RequiredFolders();
    const auto files = RequiredFiles();
    // Folders 0 to 5 are created before the eight commentary files are checked; Pictures/ is
    // created only once all of them exist, and the database file is checked last. The first
    // missing path is returned, or an empty string when none is.
    for (std::size_t i = 0; i < 6; ++i) {
        if (!FolderExists(folders[i])) CreateFolder(folders[i]);
    }
    for (std::size_t i = 0; i < 8; ++i) {
        if (!FileExists(files[i])) return files[i];
    }
    if (!FolderExists(folders[6])) CreateFolder(folders[6]);
    if (!FileExists(files[8])) return files[8];
    return {};
}

std::string Environment::FindMissingCommentaryFile() const {
    // The same eight files as RequiredFiles, checked without creating any folder.
    for (const auto file : kRequiredFiles) {
        std::string path = resourcesPath_ + std::string(file);
        if (!FileExists(path)) return path;
    }
    return {};
}

}  // namespace korvell
