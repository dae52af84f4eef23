#pragma once
// The editors of the smaller stored records. `FRecords2` edits announcers, cornermen, judges,
// locations and referees and lays itself out for the kind it is given: two list tabs (retired
// and active, or past and current venues), a multi-select list, the record's names and its
// spinners. `FRecords3` edits groups and titles, which have only a name. Both follow the same
// three edit modes as the fighter editor: nothing is written until Update.
//
// Removing a record that stored fighters still name (their group, a title they hold, their
// trainer or cut man) asks first and says how many fighters refer to it; the fighters keep their
// records with the reference cleared, in the same transaction as the removal.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "outside/collections.h"
#include "screens/kit/screen_kit.h"
#include "shell/form_helpers.h"

class QLineEdit;
class QListWidget;

namespace korvell {
class Database;
class Environment;
}  // namespace korvell

namespace korvell::ui {

class PickerTab;

// The kinds of record, numbered in the alphabetical order of the record classes.
enum RecordKind : int {
    kAnnouncerRecords = 0,
    kCornermanRecords = 1,
    kFighterRecords = 2,
    kGroupRecords = 3,
    kJudgeRecords = 4,
    kLocationRecords = 5,
    kRefereeRecords = 6,
    kTitleRecords = 7,
};

// One record of any of these kinds as the editors see it: its names (first and last name, or
// arena, city and country, or the single name) and the values behind the spinners.
struct RecordFields {
    static constexpr int kValueCount = 15;
    Long Id = 0;
    std::string Name;
    std::array<std::string, 3> Names;
    std::array<int, kValueCount> Values{};
    int Era = 0;
};

// The list interface the editors share over the collections of their kinds.
class IRecordList {
  public:
    virtual ~IRecordList() = default;
    // One row per record of a tab (Era); -1 lists every record.
    virtual std::vector<ListRow> FillList(int tab) const = 0;
    // The record with that id; an empty one (id 0) when there is none.
    virtual RecordFields Item(Long id) const = 0;
    // Stores a new record and returns its id.
    virtual Long Add(const RecordFields& record, bool commit) = 0;
    virtual void Update(const RecordFields& record, bool commit) = 0;
    // Deletes a record and clears every stored fighter's reference to it, in one transaction.
    virtual void Remove(Long id, bool commit) = 0;
    // How many stored fighters refer to the record.
    virtual int References(Long id) const = 0;
    // The printable list: one line per record, its key fields separated by tabs.
    virtual std::string ListText() const = 0;
};

// The collection of a kind (every kind but fighters).
std::unique_ptr<IRecordList> MakeRecordList(Database& db, int kind);

// The base both editors share: the list, the edit modes and the commands.
class FRecordsBase : public PrefightScreen {
    Q_OBJECT
  public:
    enum class EditMode { Incomplete, Changed, Browse };

    struct Dialogs {
        // A Yes/No question; true for Yes.
        std::function<bool(const QString& question)> confirm;
        // A failure the user must read.
        std::function<void(const QString& text)> warn;
        // Prints the filled list report; empty: the print dialog.
        std::function<void(const QString& listText)> print;
    };

    ~FRecordsBase() override;

    void SetDialogs(Dialogs dialogs);
    int RecordType() const { return kind_; }

    void AddRecord();
    void UpdateRecord();
    void CancelAction();
    void RemoveRecord();
    void PrintList();

    EditMode Mode() const { return mode_; }
    QListWidget* List() const { return lstData_; }
    QLineEdit* NameBox(int k) const { return names_[std::size_t(k)]; }
    const IRecordList& Records() const { return *records_; }
    // The text that asks before the program closes; empty with nothing unsaved.
    QString PendingChanges() const;

  protected:
    FRecordsBase(const char* name, Database& db, const Environment& env, int kind, QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

    void BuildList(const QRect& place);
    QLineEdit* MakeNameBox(int k, const QString& caption, const QRect& place, int maxLength);
    void BuildCommands(bool withClipboard);
    QWidget* BuildPane(int picture);

    void ClickEntry();
    void FillRows(const std::vector<ListRow>& rows);
    void RefillList(Long selectId, int row);
    void ResetForm(bool enabled);
    void Load(const RecordFields& record);
    void Store(RecordFields& record) const;
    void CheckChanges();
    bool Differs(const RecordFields& stored) const;
    bool Named() const;
    void EnterMode(EditMode mode);
    bool Run(const std::function<void()>& work);
    bool AnySelected() const;
    std::vector<Long> SelectedIds() const;
    Long FocusedId() const;
    virtual int ListTab() const { return -1; }
    virtual bool PasteAllowed() const { return false; }
    virtual void ForgetHeld() {}
    virtual void SetTabsEnabled(bool) {}
    virtual void RememberPosition(int) {}

    Database& db_;
    const Environment& env_;
    int kind_;
    std::unique_ptr<IRecordList> records_;
    Dialogs dialogs_;
    KeyGuard guard_;

    QListWidget* lstData_ = nullptr;
    std::array<QLineEdit*, 3> names_{};
    std::array<ValueSpinner*, RecordFields::kValueCount> spinners_{};
    QPushButton* cmdAddRecord_ = nullptr;
    QPushButton* cmdUpdateRecord_ = nullptr;
    QPushButton* cmdCancelAction_ = nullptr;
    QPushButton* cmdRemoveRecord_ = nullptr;
    std::array<QPushButton*, 3> cmdCutCopyPaste_{};
    QPushButton* cmdPrintRecord_ = nullptr;
    QPushButton* cmdNavigate_ = nullptr;

    bool adding_ = false;
    bool loading_ = false;
    bool resetting_ = false;
    int lastLoaded_ = -1;
    EditMode mode_ = EditMode::Browse;
};

// `FRecords2`: announcers, cornermen, judges, locations and referees.
class FRecords2 : public FRecordsBase {
    Q_OBJECT
  public:
    FRecords2(Database& db, const Environment& env, int kind, QWidget* parent = nullptr);
    ~FRecords2() override;

    // Selects tab 1 (which fills the list and loads its remembered entry).
    void Open();
    // Selects list tab i and refills the list, even when it is already selected.
    void SelectTab(int tab);
    void CutCopyPaste(int command);  // 0 cut, 1 copy, 2 paste

    int CurrentTab() const { return currentTab_; }
    ValueSpinner* Spinner(int i) const { return spinners_[std::size_t(i)]; }
    PickerTab* Tab(int i) const { return optFilter_[std::size_t(i)]; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    int ListTab() const override { return currentTab_; }
    bool PasteAllowed() const override;
    void ForgetHeld() override;
    void SetTabsEnabled(bool enabled) override;
    void RememberPosition(int row) override { positions_[std::size_t(currentTab_)] = row; }

  private:
    void BuildSpinners(QWidget* pane);
    void DrawTab(int i, bool selected);

    std::array<PickerTab*, 2> optFilter_{};
    std::array<int, 2> positions_{};
    int currentTab_ = 0;
    std::vector<Long> heldIds_;
    int heldTab_ = -1;
    bool cutHeld_ = false;
    bool copyHeld_ = false;
};

// `FRecords3`: groups and titles.
class FRecords3 : public FRecordsBase {
    Q_OBJECT
  public:
    FRecords3(Database& db, const Environment& env, int kind, QWidget* parent = nullptr);
    ~FRecords3() override;

    // Fills the list and loads its first entry.
    void Open();
};

// Shows the editor of that kind over the records menu until it is closed.
void RunRecordEditor(FBlackBG& stage, Database& db, const Environment& env, int kind);

}  // namespace korvell::ui
