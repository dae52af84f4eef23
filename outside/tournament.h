#pragma once
// A single-elimination tournament of 4, 8 or 16 fighters: its name, the rules bout every bout
// shares and one stage per level. Levels are counted from the final: level 1 is the final (2
// fighters), level 2 the semi-finals (4), level 3 the quarter-finals (8) and level 4 the first
// round of a 16-bracket. A bracket of `Levels` levels starts at level `Levels`. All four stages
// are always held, so changing the bracket size keeps the rounds chosen for each level.
//
// A tournament file is JSON {"format": "korvell-tournament", "version": 1, "Name", "Levels",
// "Bout", "Stages": [level 1, level 2, ...]} with the stages in use, written beside its place
// and renamed into it; a missing, damaged, foreign or newer file is refused with a
// DataFileError naming the file and leaves the loaded tournament as it was.

#include <array>
#include <string>

#include "outside/basic_types.h"
#include "outside/bout.h"
#include "outside/matchup.h"

namespace korvell {

class Environment;

// One level of the bracket: its bouts, which of them are watched live and their rounds.
class CTournamentStage {
  public:
    static constexpr int kMaxBouts = 8;

    CTournamentStage() = default;
    explicit CTournamentStage(Integer fighterCount) : fighterCount_(fighterCount) {}

    // 16, 8, 4 or 2: the fighters of this level.
    Integer FighterCount() const { return fighterCount_; }
    Integer BoutCount() const { return static_cast<Integer>(fighterCount_ / 2); }
    // Bout n, 1..FighterCount/2; any other n throws std::out_of_range.
    CMatchup& Matchup(int n);
    const CMatchup& Matchup(int n) const;
    bool DisplayFight(int n) const;
    void SetDisplayFight(int n, bool shown);

    Integer Rounds = 10;  // scheduled rounds of every bout of this level

  private:
    void CheckBout(int n) const;

    Integer fighterCount_ = 2;
    std::array<CMatchup, kMaxBouts + 1> matchups_{};
    std::array<bool, kMaxBouts + 1> display_{};
};

class CTournament {
  public:
    static constexpr int kMinLevels = 2;
    static constexpr int kMaxLevels = 4;
    static constexpr int kVersion = 1;

    // A new tournament: a 16-bracket, the final over 15 rounds, the semi-finals over 12 and the
    // earlier levels over 10, empty pairings and the built-in rules of a tournament bout.
    CTournament();

    std::string Name;
    CBout Bout;  // the rules of every bout; its scheduled rounds are set per level

    Integer Levels() const { return levels_; }
    // 2, 3 or 4 (4, 8 or 16 fighters); any other value throws std::out_of_range.
    void SetLevels(Integer levels);
    Integer FighterCount() const { return static_cast<Integer>(1 << levels_); }

    // Level 1..4 (level 1 the final); any other level throws std::out_of_range.
    CTournamentStage& Stage(int level);
    const CTournamentStage& Stage(int level) const;
    CTournamentStage& FirstStage() { return Stage(levels_); }
    const CTournamentStage& FirstStage() const { return Stage(levels_); }

    // Whether every first-level bout has both fighters chosen.
    bool IsFull() const;

    void CopyTo(CTournament& target) const { target = *this; }
    void LoadFromFile(const std::string& path);      // throws DataFileError
    void SaveToFile(const std::string& path) const;  // throws DataFileError

  private:
    Integer levels_ = kMaxLevels;
    std::array<CTournamentStage, kMaxLevels + 1> stages_{};
};

// The tournament defaults the settings screen keeps: the bracket size and the rounds of each
// level (level 1 the final), stored in the program's settings file.
struct TournamentDefaults {
    Integer Levels = CTournament::kMaxLevels;
    std::array<Integer, CTournament::kMaxLevels + 1> Rounds = {0, 15, 12, 10, 10};
};
// The stored defaults; a value missing or out of range keeps the built-in one.
TournamentDefaults LoadTournamentDefaults(const Environment& env);
void SaveTournamentDefaults(const Environment& env, const TournamentDefaults& defaults);
// A new tournament as the defaults make it.
void ApplyTournamentDefaults(CTournament& tournament, const TournamentDefaults& defaults);

}  // namespace korvell
