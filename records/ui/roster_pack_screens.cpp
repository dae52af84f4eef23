/*
 * Provides the roster pack export and import screens and the flows that run them. The export
 * screen keeps a live count of the fighters its group and division choices would write, through a
 * counter the caller supplies, and enables Export only when that count is positive.
 * RunRosterExport reruns its screen until a file is written or the user backs out. RunRosterImport
 * loads a pack, shows a dry-run summary recomputed whenever the replace box changes, imports on
 * confirmation, and then shows the result on the same screen. Load, export and real-import errors
 * go to a message box.
 */
#include "records/ui/roster_pack_screens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>

#include "outside/database.h"
#include "outside/environment.h"
#include "outside/files.h"
#include "outside/record_json.h"
#include "records/roster_pack.h"
#include "screens/pickers/file_manager.h"
#include "shell/pictures.h"
#include "shell/stage.h"

namespace korvell::ui {

namespace {

// Modal box, with a warning icon for problems and an information icon otherwise.
void Tell(QWidget* owner, const QString& text, bool problem) {
    QMessageBox box(problem ? QMessageBox::Warning : QMessageBox::Information, "Korvell 2001", text,
                    QMessageBox::Ok, owner);
    box.exec();
}

}  // namespace

// --- export ----------------------------------------------------------------------------------
FRosterExport::FRosterExport(const std::vector<ListRow>& groups, Counter counter, QWidget* parent)
    : PrefightScreen("FRosterExport", "Records -- Export Roster", parent),
      counter_(std::move(counter)) {
    ApplyPicture(this, 1035);
    AddPanel(QRect(20, 56, 760, 476), "Fighters to export");
    AddCaption("Group", QRect(44, 92, 200, 20));
    cboGroups_ = new QComboBox(this);
    cboGroups_->setObjectName("cboGroups");
    cboGroups_->setGeometry(44, 114, 320, 28);
    // The first entry carries id 0, which Group() reports as every group and GroupName turns into
    // "Roster".
    cboGroups_->addItem("All Groups", QVariant::fromValue<qlonglong>(0));
    for (const auto& g : groups)
        cboGroups_->addItem(Text(g.Text), QVariant::fromValue<qlonglong>(g.Id));
    connect(cboGroups_, &QComboBox::currentIndexChanged, this, [this] { UpdateCount(); });

    AddCaption("Divisions", QRect(44, 160, 200, 20));
    chkAllDivisions_ = new QCheckBox("All Divisions", this);
    chkAllDivisions_->setObjectName("chkAllDivisions");
    chkAllDivisions_->setGeometry(44, 184, 240, 26);
    chkAllDivisions_->setChecked(true);
    for (int d = 0; d < kDivisionCount; ++d) {
        auto* box = new QCheckBox(Text(DivisionName(d, false)), this);
        box->setObjectName(QStringLiteral("chkDivision_%1").arg(d));
        // Three boxes per row, 240 apart across and 34 down. Division 4, for example, lands at
        // (284, 256).
        box->setGeometry(44 + (d % 3) * 240, 222 + (d / 3) * 34, 230, 26);
        box->setChecked(true);
        // A user toggle re-derives "All Divisions", ticked only when every division is. The
        // blocker keeps that setChecked from running the all-box handler, which would tick or
        // clear every division.
        connect(box, &QCheckBox::toggled, this, [this] {
            const QSignalBlocker quiet(chkAllDivisions_);
            chkAllDivisions_->setChecked(Divisions().size() == std::size_t(kDivisionCount));
            UpdateCount();
        });
        chkDivision_[std::size_t(d)] = box;
    }
    // Ticking "All Divisions" ticks every division; unticking it clears them all.
    connect(chkAllDivisions_, &QCheckBox::toggled, this, [this](bool on) {
        for (auto* box : chkDivision_) {
            const QSignalBlocker quiet(box);
            box->setChecked(on);
        }
        UpdateCount();
    });
    lblCount_ = AddValue("lblCount", QRect(44, 470, 500, 28));
    AddNavigation("Back", "Export...");
    // All boxes were ticked before their handlers were connected, so this is the first call to the
    // counter.
    UpdateCount();
}

Long FRosterExport::Group() const {
    return cboGroups_->currentData().toLongLong();
}

QString FRosterExport::GroupName() const {
    return Group() == 0 ? QStringLiteral("Roster") : cboGroups_->currentText();
}

std::vector<int> FRosterExport::Divisions() const {
    std::vector<int> divisions;
    for (int d = 0; d < kDivisionCount; ++d) {
        if (chkDivision_[std::size_t(d)]->isChecked()) divisions.push_back(d);
    }
    return divisions;
}

void FRosterExport::SelectGroup(Long id) {
    const int index = cboGroups_->findData(QVariant::fromValue<qlonglong>(id));
    // An unknown id leaves the current group selected.
    if (index >= 0) cboGroups_->setCurrentIndex(index);
}

// Not blocked, so a real change runs the division handler, which updates "All Divisions" and the
// count.
void FRosterExport::SetDivision(int division, bool on) {
    chkDivision_[std::size_t(division)]->setChecked(on);
}

void FRosterExport::UpdateCount() {
    const auto divisions = Divisions();
    // With no division ticked the counter is not called and the count is 0. The label uses the
    // singular only for exactly 1.
    const int count = divisions.empty() ? 0 : counter_(Group(), divisions);
    lblCount_->setText(count == 1 ? QStringLiteral("1 fighter")
                                  : QStringLiteral("%1 fighters").arg(count));
    Navigate(1)->setEnabled(count > 0);
}

// --- import ----------------------------------------------------------------------------------
FRosterImport::FRosterImport(QWidget* parent)
    : PrefightScreen("FRosterImport", "Records -- Import Roster", parent) {
    ApplyPicture(this, 1035);
    panel_ = AddPanel(QRect(20, 56, 760, 476), "What the import will do");
    lblFile_ = AddValue("lblFile", QRect(44, 90, 712, 26), 16);
    txtSummary_ = new QPlainTextEdit(this);
    txtSummary_->setObjectName("txtSummary");
    txtSummary_->setGeometry(44, 124, 712, 346);
    txtSummary_->setReadOnly(true);
    txtSummary_->setTabChangesFocus(true);
    chkReplace_ = new QCheckBox("Update the fighters already stored", this);
    chkReplace_->setObjectName("chkReplace");
    chkReplace_->setGeometry(44, 486, 420, 26);
    connect(chkReplace_, &QCheckBox::toggled, this, &FRosterImport::replaceChanged);
    AddNavigation("Cancel", "Import");
    // The keyboard starts on the one choice the screen offers: Space ticks it, Tab goes on to
    // the summary, Cancel and Import, and Enter imports.
    setTabOrder(chkReplace_, txtSummary_);
    // Marks the replace box as the control the screen starts on.
    setProperty(kStartControl, QVariant::fromValue<QObject*>(chkReplace_));
}

void FRosterImport::SetFile(const QString& name) {
    lblFile_->setText(name);
}

void FRosterImport::SetSummary(const QString& text, bool canImport) {
    txtSummary_->setPlainText(text);
    Navigate(1)->setEnabled(canImport);
}

bool FRosterImport::Replace() const {
    return chkReplace_->isChecked();
}

void FRosterImport::SetReplace(bool on) {
    chkReplace_->setChecked(on);
}

// The panel's first QLabel child is taken as its heading. The replace box and Import are hidden
// and Cancel becomes Close, so Close is the only way out of the next modal run.
void FRosterImport::ShowResult(const QString& text) {
    if (auto* heading = panel_->findChild<QLabel*>()) heading->setText("What the import did");
    txtSummary_->setPlainText(text);
    chkReplace_->hide();
    Navigate(1)->hide();
    Navigate(0)->setText(QStringLiteral("Close"));
    setProperty(kStartControl, QVariant::fromValue<QObject*>(Navigate(0)));
}

// --- flows -----------------------------------------------------------------------------------
FRosterExport::Counter CountFighters(Database& db) {
    // Captures `db` by reference, so the store must outlive the screen holding the counter. It
    // sums one list per division; e.g. divisions {0, 2} holding 5 and 3 fighters give 8.
    return [&db](Long group, const std::vector<int>& divisions) {
        int count = 0;
        for (int d : divisions) count += int(NFighters(db).FillList(group, d).size());
        return count;
    };
}

void RunRosterExport(FBlackBG& stage, Database& db, const Environment& env) {
    FRosterExport screen(NGroups(db).FillList(), CountFighters(db));
    stage.Adopt(&screen);
    // Each accepted run asks for a file name. A cancelled file choice or a failed export returns
    // to the screen; a successful write reports and returns. Back ends the loop.
    while (screen.RunModal(stage)) {
        CreateFolder(env.SavedFileFolder(kExportRosterKind));
        const QString path = GetFile(&screen, env, kExportRosterKind, screen.GroupName());
        if (path.isEmpty()) continue;
        // Group 0 becomes an empty group list, the header's "every group".
        const std::vector<Long> groups =
            screen.Group() == 0 ? std::vector<Long>{} : std::vector<Long>{screen.Group()};
        try {
            const RosterPack pack = ExportRosterPack(db, env, groups, screen.Divisions());
            // The file name alone decides between CSV and the pack format.
            SaveRosterPack(pack, path.toStdString(), IsCsvName(path.toStdString()));
            QString text = QStringLiteral("Wrote %1 to \"%2\".")
                               .arg(pack.Fighters.size() == 1
                                        ? QStringLiteral("1 fighter")
                                        : QStringLiteral("%1 fighters").arg(pack.Fighters.size()),
                                    QFileInfo(path).fileName());
            if (!pack.MissingPictures.empty()) {
                text += QStringLiteral("\n%1 picture(s) could not be found and were left out.")
                            .arg(pack.MissingPictures.size());
            }
            Tell(&screen, text, false);
            return;
        } catch (const std::exception& e) {
            Tell(&screen, Text(e.what()), true);
        }
    }
}

void RunRosterImport(FBlackBG& stage, Database& db, const Environment& env) {
    CreateFolder(env.SavedFileFolder(kImportRosterKind));
    const QString path = GetFile(&stage, env, kImportRosterKind);
    if (path.isEmpty()) return;
    RosterPack pack;
    try {
        pack = LoadRosterPack(path.toStdString());
    } catch (const std::exception& e) {
        Tell(&stage, Text(e.what()), true);
        return;
    }
    FRosterImport screen;
    stage.Adopt(&screen);
    screen.SetFile(QFileInfo(path).fileName());
    // A dry run with the given replace choice. Import is enabled only when the summary would add
    // or update at least one fighter; a thrown error becomes the summary text with Import off.
    const auto dryRun = [&](bool replace) {
        try {
            const auto summary = ImportRosterPack(db, env, pack, {replace, true});
            screen.SetSummary(Text(SummaryText(summary)),
                              !summary.Added.empty() || !summary.Updated.empty());
        } catch (const std::exception& e) {
            screen.SetSummary(Text(e.what()), false);
        }
    };
    // Connected before the first run, so toggling the replace box recomputes the summary with the
    // new choice.
    QObject::connect(&screen, &FRosterImport::replaceChanged, &screen, dryRun);
    dryRun(false);
    // Cancel returns before anything is written.
    if (!screen.RunModal(stage)) return;
    try {
        // The real import, with the replace choice as it stands when Import is pressed.
        const auto summary = ImportRosterPack(db, env, pack, {screen.Replace(), false});
        // A big pack's account is long: it stays on the screen, where it scrolls.
        screen.ShowResult(Text(SummaryText(summary)));
    } catch (const std::exception& e) {
        Tell(&stage, Text(e.what()), true);
        return;
    }
    // The second run only shows the result until Close is pressed.
    screen.RunModal(stage);
}

}  // namespace korvell::ui
