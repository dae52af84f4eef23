#include "outside/environment.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "outside/files.h"

namespace korvell {
namespace fs = std::filesystem;
namespace {

constexpr std::array<std::string_view, 7> kRequiredFolders = {
    "", "Schedules/", "Tournaments/", "FightCards/", "Fights/", "Reports/", "Pictures/"};

constexpr std::array<std::string_view, 8> kRequiredFiles = {
    "commentary/fixed.txt",   "commentary/action.txt",     "commentary/cuts.txt",
    "commentary/fouls.txt",   "commentary/round-flow.txt", "commentary/knockdowns.txt",
    "commentary/results.txt", "commentary/training.txt"};

struct SavedKind {
    std::string_view folder;
    std::string_view extension;
};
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

std::string WithSeparator(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

std::string Absolute(std::string_view path) {
    std::error_code ec;
    const fs::path abs = fs::absolute(fs::path(path), ec);
    return WithSeparator((ec ? fs::path(path) : abs.lexically_normal()).string());
}

}  // namespace

Environment::Environment(std::string programFolder, std::string resourcesFolder)
    : appPath_(Absolute(programFolder)), resourcesPath_(Absolute(resourcesFolder)) {}

std::string Environment::ExecutableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return Absolute(".");
    return WithSeparator(exe.parent_path().string());
}

std::string Environment::DefaultResourcesFolder() {
    const char* over = std::getenv("KORVELL_RESOURCES");
    if (over && *over) return Absolute(over);
    return ExecutableFolder() + "data/";
}

std::string Environment::ResolveProgramFolder(std::string_view homeOption) {
    if (!homeOption.empty()) return Absolute(homeOption);
    const char* home = std::getenv("KORVELL_HOME");
    if (home && *home) return Absolute(home);
    return ExecutableFolder();
}

void Environment::SetAppPath(std::string_view path) {
    appPath_ = Absolute(path);
}

std::string Environment::SavedFileFolder(int kind) const {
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
    if (!FolderExists(resourcesPath_))
        throw EnvironmentError("the program's resources folder is missing: " + resourcesPath_);
    if (!CreateFolder(appPath_))
        throw EnvironmentError("the program folder cannot be created: " + appPath_);
    for (const auto& folder : RequiredFolders()) {
        if (!CreateFolder(folder))
            throw EnvironmentError("a required folder cannot be created: " + folder);
    }
    if (::access(appPath_.c_str(), W_OK) != 0)
        throw EnvironmentError("the program folder is not writable: " + appPath_);
    // Saves cut short by a kill leave their temporary files; nothing else would remove them.
    RemoveStaleTemporaryFiles(appPath_);
    for (const auto& folder : RequiredFolders()) RemoveStaleTemporaryFiles(folder);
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
    for (const auto file : kRequiredFiles) {
        std::string path = resourcesPath_ + std::string(file);
        if (!FileExists(path)) return path;
    }
    return {};
}

}  // namespace korvell
