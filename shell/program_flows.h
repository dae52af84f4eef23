#pragma once
// The seams where each family of screens plugs into the program: the main-menu commands it
// opens, and the screens it adds to `korvell --screenshots`. Each family defines its two
// functions in its own folder, so the shell never needs to know a screen by name.

#include <QString>
#include <string>

namespace korvell {
class Database;
class Environment;
}  // namespace korvell

namespace korvell::ui {

class FBlackBG;
class FSwitchboard;

// What every flow and screen may use for the whole run of the program.
struct ProgramServices {
    Environment& env;
    Database& db;
    FBlackBG& stage;
};

// Main-menu commands: each family enables the commands whose flows it owns.
void RegisterPickerFlows(FSwitchboard& menu, ProgramServices& services);
void RegisterPrefightFlows(FSwitchboard& menu, ProgramServices& services);
void RegisterBoutFlows(FSwitchboard& menu, ProgramServices& services);
void RegisterCardFlows(FSwitchboard& menu, ProgramServices& services);
void RegisterTournamentFlows(FSwitchboard& menu, ProgramServices& services);
void RegisterSchedulerFlows(FSwitchboard& menu, ProgramServices& services);
void RegisterRecordFlows(FSwitchboard& menu, ProgramServices& services);

// Screenshots: each family renders its screens into dir; true when every image was written.
bool PickerScreenshots(ProgramServices& services, const QString& dir);
bool PrefightScreenshots(ProgramServices& services, const QString& dir);
bool BoutScreenshots(ProgramServices& services, const QString& dir);
bool CardScreenshots(ProgramServices& services, const QString& dir);
bool TournamentScreenshots(ProgramServices& services, const QString& dir);
bool SchedulerScreenshots(ProgramServices& services, const QString& dir);
bool RecordScreenshots(ProgramServices& services, const QString& dir);

// `korvell --records-timing N`: builds a scratch store of `count` fighters in one group, opens
// the fighter records editor on it and shows every division tab, and prints how long that
// took. Returns the process exit code.
int RecordsTiming(const std::string& resourcesFolder, int count);

}  // namespace korvell::ui
