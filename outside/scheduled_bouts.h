#pragma once
// The scheduler's list of pairings: each a CMatchup with its own rules and its Repeats (how
// many times it is fought), numbered 1..Count in the order they were added, with the schedule's
// name (the file title it was last saved under) and its "Update compiled stats" choice.
//
// A list bound with BindList is told the list's lines whenever pairings are added, removed,
// cleared or loaded, so a screen's list box shows one line per pairing without asking. A copy
// of a schedule carries no binding.
//
// A schedule file is JSON {"format": "korvell-schedule", "version": 1, "Name": ...,
// "UpdateStats": ..., "Matchups": [...]}, written beside its place and renamed into it; a
// missing, damaged, foreign or newer file is refused with a DataFileError naming the file and
// the problem, and leaves the loaded schedule as it was.

#include <functional>
#include <string>
#include <vector>

#include "outside/matchup.h"

namespace korvell {

class NScheduledBouts {
  public:
    static constexpr int kVersion = 1;
    static constexpr Integer kMaxRepeats = 1000;

    // Receives the list's lines, one per pairing in order.
    using ListBinding = std::function<void(const std::vector<std::string>& lines)>;

    NScheduledBouts() = default;
    NScheduledBouts(const NScheduledBouts& other) : data_(other.data_) {}
    NScheduledBouts& operator=(const NScheduledBouts& other) {
        data_ = other.data_;
        Changed();
        return *this;
    }

    // Appends the pairing. The key names no record here and is ignored.
    void Add(const CMatchup& matchup, const std::string& key = {});
    void Clear();
    int Count() const { return static_cast<int>(data_.Matchups.size()); }
    // Pairing 1..Count; any other index throws std::out_of_range.
    CMatchup& Item(int index);
    const CMatchup& Item(int index) const;
    // Removes pairing 1..Count; any other index throws std::out_of_range.
    void Remove(int index);

    const std::string& Name() const { return data_.Name; }
    void SetName(const std::string& name) { data_.Name = name; }
    bool UpdateStats() const { return data_.UpdateStats; }
    void SetUpdateStats(bool update) { data_.UpdateStats = update; }

    // Binds a list: it is sent the lines at once and after every change of the pairings. An
    // empty function unbinds it.
    void BindList(ListBinding binding);
    // The list's line of each pairing: its number, a tab, and "First Last vs First Last
    // (12 Rounds)".
    std::vector<std::string> ListLines() const;

    void LoadFromFile(const std::string& path);      // throws DataFileError
    void SaveToFile(const std::string& path) const;  // throws DataFileError

  private:
    struct Data {
        std::vector<CMatchup> Matchups;
        std::string Name;
        bool UpdateStats = false;
    };
    void Changed() const;
    int CheckIndex(int index) const;

    Data data_;
    ListBinding binding_;
};

}  // namespace korvell
