#pragma once
// `FRecords1`, "Records -- Fighters": where the user creates, edits, moves, copies and deletes
// the stored fighters. A groups combo and seventeen division tabs over a multi-select list on
// the left; the "Ratings" and "Stats" panes of the fighter last clicked on the right. Nothing is
// written until Update; the commands follow three edit modes, chosen after every change by
// comparing the screen with the stored record.

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "outside/collections.h"
#include "outside/lookup_tables.h"
#include "screens/kit/screen_kit.h"
#include "shell/form_helpers.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QTableWidget;

namespace korvell {
class Database;
class Environment;
}  // namespace korvell

namespace korvell::ui {

class PickerTab;

class FRecords1 : public PrefightScreen {
    Q_OBJECT
  public:
    enum class EditMode { Incomplete, Changed, Browse };
    static constexpr int kSpinnerCount = 48;
    static constexpr int kPunchFirst = 25;
    static constexpr int kPunchLast = 34;
    static constexpr int kPunchBarMax = 4000;

    // The questions and pickers the screen asks through; tests answer them.
    struct Dialogs {
        // A cornerman for the trainer or cut man box, dropped from `anchor`; true when chosen.
        std::function<bool(QWidget* anchor, CCornerman& record)> pickCornerman;
        // A picture file; empty when cancelled.
        std::function<QString()> pickPicture;
        // A Yes/No question; true for Yes.
        std::function<bool(const QString& question)> confirm;
        // A failure the user must read.
        std::function<void(const QString& text)> warn;
    };

    FRecords1(Database& db, const Environment& env, QWidget* parent = nullptr);

    void SetDialogs(Dialogs dialogs);
    // The pane and list transitions; 0 switches them off (screenshots, tests).
    void SetTransitionTime(int milliseconds) { transitionMs_ = milliseconds; }

    // Fills the groups combo and selects its first group (which fills division tab 0).
    void Open();

    // Commands, as the buttons run them.
    void AddRecord();
    void UpdateRecord();
    void CancelAction();
    // Escape during an edit: update it, drop it, or stay in it, as the user answers.
    void AskToDropEdit();
    void RemoveRecord();
    void ClearRecord();
    void CutCopyPaste(int command);   // 0 cut, 1 copy, 2 paste
    void ChooseCornerman(int field);  // 51 trainer, 52 cut man
    void ChoosePicture();
    // The first selected fighter's record card on the report screen.
    void PrintRecord();
    void ToggleHistory();

    // Selects a group (by combo index) and refills division tab 0.
    void SelectGroup(int index);
    // Selects division tab i and refills the list, even when it is already selected.
    void SelectDivision(int division);
    // Shows pane 0 (Ratings) or 1 (Stats).
    void SelectPane(int pane);

    EditMode Mode() const { return mode_; }
    int CurrentDivision() const { return currentTab_; }
    int CurrentPane() const { return currentPane_; }
    Long CurrentGroupId() const;
    ValueSpinner* Spinner(int i) const { return spinners_[std::size_t(i)]; }
    QListWidget* List() const { return lstData_; }
    bool HistoryEnlarged() const { return historyEnlarged_; }
    // The text that asks before the program closes; empty with nothing unsaved.
    QString PendingChanges() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildList();
    void BuildNames();
    void BuildRatingsPane();
    void BuildStatsPane();
    void BuildCommands();
    ValueSpinner* MakeSpinner(QWidget* pane, int i, const QString& caption, const QRect& area,
                              int min, int max, int step = 1);

    void ClickEntry();
    void LoadFighter(const CFighter& fighter);
    void ResetForm(bool enabled);
    void StoreScreen(CFighter& fighter) const;
    // Shows a cornerman on the trainer's or the cut man's box, remembering his id.
    void ShowCornerman(ClickLabel* box, const CCornerman& record);
    // The id on the trainer's (0) or the cut man's (1) box; 0 when empty.
    Long CornermanId(int k) const;
    void SpinnerChanged(int i);
    void UpdateRatios();
    void UpdatePunchTotal();
    void CheckPunchCap();
    void CheckChanges();
    bool Differs(const CFighter& stored) const;
    void EnterMode(EditMode mode);
    void ShowHistory(Long fighterId);
    void ShowOverallRating();
    void PlayTransition(QWidget* target);

    // The fighter of the focused entry, from the store (the one loaded when it is the same).
    std::optional<CFighter> FocusedFighter() const;
    Long FocusedId() const;
    bool AnySelected() const;
    std::vector<Long> SelectedIds() const;
    // Refills the current list and selects the fighter with that id (or the entry at `row`,
    // held within the list, when he is not in it), loading him.
    void RefillList(Long selectId, int row = 0);
    // Runs one store change; a failure is shown and false returned.
    bool Store(const std::function<void()>& work);
    // Recomputes the stored ranks of those groups' divisions.
    void Rerank(std::vector<std::pair<Long, Integer>> places);
    QString CheckedTitleIds() const;
    // Box 40 as a number; nothing when it holds no number the record can keep.
    std::optional<Single> PerformanceRating() const;
    int PunchBarTotal() const;

    Database& db_;
    const Environment& env_;
    NFighters fighters_;
    NGroups groups_;
    NTitles titles_;
    NCornermen cornermen_;
    Dialogs dialogs_;
    KeyGuard guard_;

    QComboBox* cboGroups_ = nullptr;
    std::array<PickerTab*, kDivisionCount> optFilter1_{};
    QListWidget* lstData_ = nullptr;
    std::array<PickerTab*, 2> optTab_{};
    std::array<QWidget*, 2> panes_{};
    std::array<ValueSpinner*, kSpinnerCount> spinners_{};
    std::array<QLineEdit*, 54> txtField_{};
    // The trainer (0) and the cut man (1), "txtField_51" and "txtField_52".
    std::array<ClickLabel*, 2> lblCorner_{};
    std::array<QLabel*, 12> lblField_{};
    QListWidget* lstTitles_ = nullptr;
    QLabel* imgField_ = nullptr;
    QLabel* lblPictureHint_ = nullptr;
    QLabel* lblHistory_ = nullptr;
    QTableWidget* grdHistory_ = nullptr;
    QPushButton* cmdAddRecord_ = nullptr;
    QPushButton* cmdUpdateRecord_ = nullptr;
    QPushButton* cmdCancelAction_ = nullptr;
    QPushButton* cmdRemoveRecord_ = nullptr;
    QPushButton* cmdClearRecord_ = nullptr;
    std::array<QPushButton*, 3> cmdCutCopyPaste_{};
    QPushButton* cmdPrintRecord_ = nullptr;
    QPushButton* cmdNavigate_ = nullptr;

    bool adding_ = false;
    bool cleared_ = false;
    bool loading_ = false;
    bool resetting_ = false;
    bool capped_ = false;
    bool historyEnlarged_ = false;
    int lastLoaded_ = -1;
    std::array<int, kDivisionCount> positions_{};
    int currentTab_ = 0;
    int currentPane_ = 0;
    int previousPane_ = 1;
    std::vector<Long> heldIds_;
    int heldTab_ = -1;
    Long heldGroup_ = 0;
    bool cutHeld_ = false;
    bool copyHeld_ = false;
    EditMode mode_ = EditMode::Browse;
    CFighter loaded_;
    int transitionMs_ = 300;
};

// Shows the fighter editor over the records menu until it is closed.
void RunFighterEditor(FBlackBG& stage, Database& db, const Environment& env);

}  // namespace korvell::ui
