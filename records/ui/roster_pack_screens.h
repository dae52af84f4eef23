#pragma once
// The records menu's "Export..." and "Import...": roster packs (records/roster_pack.h) from the
// desktop program. `FRosterExport` picks the fighters to write by group and division; the file
// manager then names the file (".json" pack or ".csv"). `FRosterImport` shows what importing a
// chosen file would do, from a dry run, and writes only when the user presses "Import".
// Both are views; the flows at the bottom do the store's work.

#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "outside/basic_types.h"
#include "outside/collections.h"
#include "outside/lookup_tables.h"
#include "screens/kit/screen_kit.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;

namespace korvell {
class Database;
class Environment;
}  // namespace korvell

namespace korvell::ui {

class FBlackBG;

// The file manager kinds of roster packs: choosing a file to import and naming one to export.
inline constexpr int kImportRosterKind = 9;
inline constexpr int kExportRosterKind = 10;

class FRosterExport : public PrefightScreen {
    Q_OBJECT
  public:
    // How many fighters a choice would write: group id (0 every group) and the divisions.
    using Counter = std::function<int(Long group, const std::vector<int>& divisions)>;

    FRosterExport(const std::vector<ListRow>& groups, Counter counter, QWidget* parent = nullptr);

    Long Group() const;  // 0: every group
    std::vector<int> Divisions() const;
    QString GroupName() const;
    void SelectGroup(Long id);
    void SetDivision(int division, bool on);

  private:
    void UpdateCount();

    Counter counter_;
    QComboBox* cboGroups_;
    QCheckBox* chkAllDivisions_;
    std::array<QCheckBox*, kDivisionCount> chkDivision_{};
    QLabel* lblCount_;
};

class FRosterImport : public PrefightScreen {
    Q_OBJECT
  public:
    explicit FRosterImport(QWidget* parent = nullptr);

    void SetFile(const QString& name);
    // The dry run's summary; `canImport` false keeps "Import" off (the summary then says why).
    void SetSummary(const QString& text, bool canImport);
    bool Replace() const;
    void SetReplace(bool on);
    // After the import: what it did, in the same scrolling area, with Close the only command.
    void ShowResult(const QString& text);

  signals:
    void replaceChanged(bool on);

  private:
    QWidget* panel_;
    QLabel* lblFile_;
    QPlainTextEdit* txtSummary_;
    QCheckBox* chkReplace_;
};

// The export screen's count over the store.
FRosterExport::Counter CountFighters(Database& db);

void RunRosterExport(FBlackBG& stage, Database& db, const Environment& env);
void RunRosterImport(FBlackBG& stage, Database& db, const Environment& env);

}  // namespace korvell::ui
