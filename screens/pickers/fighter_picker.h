#pragma once
// `FDropList`: the fighter picker. A groups combo, seventeen division tabs and the list of the
// fighters of the chosen group and division. Each tab remembers the entry last clicked on it, so
// going back to a division finds the same fighter again.

#include <array>
#include <optional>

#include "outside/collections.h"
#include "outside/lookup_tables.h"
#include "screens/pickers/picker_window.h"

class QComboBox;
class QKeyEvent;
class QListWidget;

namespace korvell::ui {

class FDropList : public PickerWindow {
    Q_OBJECT
  public:
    FDropList(const NFighters& fighters, const NGroups& groups, QWidget* parent = nullptr);

    // Opens at `place` on the group `groupId` (0: the first group) and `division`, with the
    // fighter `fighterId` selected (0: the tab's remembered entry). Returns the chosen fighter, or
    // nothing when cancelled or no entry is selected.
    std::optional<CFighter> GetFighter(const DropPlace& place, Long groupId, int division,
                                       Long fighterId);

    // Fills the picker as GetFighter does, without showing it.
    void Prepare(Long groupId, int division, Long fighterId);
    // Selects division tab i and refills the list, even when it is already selected.
    void SelectTab(int division);
    int CurrentTab() const { return currentTab_; }
    Long CurrentGroupId() const;

  private:
    void ChooseGroup();
    void ClickEntry();
    // The division a key moves to from the current one: +1, -1, or 0 for a key that does not.
    static int DivisionStep(const QKeyEvent& key, bool inList);
    bool eventFilter(QObject* watched, QEvent* event) override;

    const NFighters& fighters_;
    QComboBox* cboGroups_;
    std::array<PickerTab*, kDivisionCount> optFilter1_{};
    QListWidget* lstData_;
    int currentTab_ = 0;
    int lastClicked_ = -1;
    std::array<int, kDivisionCount> positions_{};
};

// Opens the fighter picker just below `anchor` on the fighter's group, division and entry.
// True when a fighter was chosen: it then replaces `fighter`; otherwise `fighter` is unchanged.
bool GetFighter(QWidget* anchor, const NFighters& fighters, const NGroups& groups,
                CFighter& fighter);

}  // namespace korvell::ui
