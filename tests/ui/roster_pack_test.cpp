// The records menu's Export... and Import...: the export screen's choice and count, the file
// manager's roster kinds with their file types, and an import that shows the dry run first and
// writes only on Import.

#include "records/roster_pack.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <nlohmann/json.hpp>

#include "outside/collections.h"
#include "outside/database.h"
#include "outside/files.h"
#include "records/ui/roster_pack_screens.h"
#include "shell/stage.h"
#include "ui_fixture.h"

using namespace korvell;
using namespace korvell::ui;

namespace {

// A program folder with its own store built from the seed roster (over the empty stand-in).
struct Folder {
    testing::ProgramFolder folder;
    // Members are built in declaration order, so folder and its environment exist before the
    // database opens its file. The store is built from the seed roster under the source tree.
    Database db{folder.env->DatabaseFile(), KORVELL_SOURCE_DIR "/data/roster"};
    const Environment& env() const { return *folder.env; }
};

// Finds the group by its exact name with a linear scan over all groups. It returns 0 when no group
// matches, which the export test checks for.
Long WomensTour(Database& db) {
    for (const auto& g : NGroups(db).All()) {
        if (g.Name == "Women's Pro Tour") return g.Id;
    }
    return 0;
}

// Reads what the import did on the screen it stays on, which offers Close alone, and leaves it
// with Escape.
void ReadResult(QString* result) {
    // Registers a handler for the next time FRosterImport is shown. The result, the hidden Import
    // button and the starting focus are read first, and Escape is pressed before any check. A
    // failing check returns from the handler, so the checks come after Escape to make sure the
    // screen is closed even then.
    testing::WhenShown("FRosterImport", [result](QWidget* screen) {
        *result = screen->findChild<QPlainTextEdit*>("txtSummary")->toPlainText();
        const bool importHidden = screen->findChild<QPushButton*>("cmdNavigate_1")->isHidden();
        const QWidget* focused = screen->focusWidget();
        const QString start = focused ? focused->objectName() : QString();
        QTest::keyClick(screen, Qt::Key_Escape);
        QVERIFY(importHidden);
        QCOMPARE(start, QStringLiteral("cmdNavigate_0"));
    });
}

}  // namespace

// Each test makes its own program folder and store, so imports in one never reach another.
class RosterPackTest : public QObject {
    Q_OBJECT
  private slots:
    // Exports one group through the export screen and the file picker. It then checks the count
    // shown, the message and the fighters in the written file.
    void exportWritesTheChosenGroupAsAPack() {
        Folder from;
        const Long women = WomensTour(from.db);
        QVERIFY(women != 0);
        const auto expected = NFighters(from.db).Fighters(women, -1).size();
        FBlackBG stage;
        stage.Start();
        QString count;
        bool exportOnlyWithFighters = false;
        testing::WhenShown("FRosterExport", [&](QWidget* widget) {
            auto* screen = static_cast<FRosterExport*>(widget);
            screen->SelectGroup(women);
            count = screen->findChild<QLabel*>("lblCount")->text();
            // No division ticked, nothing to export.
            screen->findChild<QCheckBox*>("chkAllDivisions")->setChecked(false);
            // With every division unticked, Navigate(1), the export command, must be disabled;
            // ticking them again restores it.
            exportOnlyWithFighters = !screen->Navigate(1)->isEnabled();
            screen->findChild<QCheckBox*>("chkAllDivisions")->setChecked(true);
            // The picker's handler is registered before the export click so it is in place when
            // the picker opens.
            testing::WhenShown("FFileMgt", [](QWidget* picker) {
                QCOMPARE(picker->windowTitle(), QStringLiteral("Export Roster"));
                auto* types = picker->findChild<QComboBox*>("cboFileType");
                QVERIFY(types->isVisible());
                QCOMPARE(types->count(), 2);
                picker->findChild<QLineEdit*>("txtFileName")->setText("Women");
                testing::Click(picker, "cmdOK");
            });
            testing::Click(screen, "cmdNavigate_1");
        });
        // The catcher holds the text of the message the export reports, for the check below.
        testing::MessageCatcher catcher;
        RunRosterExport(stage, from.db, from.env());
        QCOMPARE(count, QStringLiteral("%1 fighters").arg(expected));
        QVERIFY(exportOnlyWithFighters);
        QCOMPARE(catcher.text,
                 QStringLiteral("Wrote %1 fighters to \"Women.json\".").arg(expected));
        const auto pack = nlohmann::json::parse(
            ReadWholeFile(from.env().SavedFileFolder(kExportRosterKind) + "Women.json"));
        QCOMPARE(pack["fighters"].size(), expected);
    }

    void importShowsTheDryRunAndWritesOnlyOnImport() {
        Folder to;
        const Long women = WomensTour(to.db);
        // Builds a pack from the same store's group, so all but one fighter are already there.
        RosterPack pack = ExportRosterPack(to.db, to.env(), {women}, {});
        // After the rename, the dry run counts this fighter as new and skips the rest. With
        // replace ticked, the rest count as updates instead.
        pack.Fighters.front().Fighter.LastName = "Newcome";
        CreateFolder(to.env().SavedFileFolder(kImportRosterKind));
        SaveRosterPack(pack, to.env().SavedFileFolder(kImportRosterKind) + "Tour.json", false);
        // The store's size before import, to prove Cancel writes nothing and Import adds exactly
        // one.
        const auto before = NFighters(to.db).Count();

        // First pass leaves with Cancel, second with Import.
        for (const bool import : {false, true}) {
            FBlackBG stage;
            stage.Start();
            QString summary;
            QString replaced;
            QString result;
            testing::WhenShown("FFileMgt", [&](QWidget* picker) {
                QCOMPARE(picker->windowTitle(), QStringLiteral("Import Roster"));
                auto* files = picker->findChild<QListWidget*>("lstFiles");
                // The import kind's folder holds only the saved pack.
                QCOMPARE(files->count(), 1);
                files->setCurrentRow(0);
                testing::WhenShown("FRosterImport", [&](QWidget* widget) {
                    auto* screen = static_cast<FRosterImport*>(widget);
                    auto* text = screen->findChild<QPlainTextEdit*>("txtSummary");
                    summary = text->toPlainText();
                    // Ticking replace rewrites the dry run at once. It is unticked again before
                    // leaving, so the real import updates nobody.
                    screen->SetReplace(true);
                    replaced = text->toPlainText();
                    screen->SetReplace(false);
                    testing::Click(screen, import ? "cmdNavigate_1" : "cmdNavigate_0");
                    if (import) ReadResult(&result);
                });
                testing::Click(picker, "cmdOK");
            });
            RunRosterImport(stage, to.db, to.env());
            QVERIFY2(summary.startsWith(QStringLiteral("Would add 1 fighter, update 0, skip %1.")
                                            .arg(pack.Fighters.size() - 1)),
                     qPrintable(summary));
            QVERIFY2(replaced.contains(QStringLiteral("update %1,").arg(pack.Fighters.size() - 1)),
                     qPrintable(replaced));
            // Cancel leaves the count unchanged, while Import adds the renamed fighter.
            QCOMPARE(NFighters(to.db).Count(), import ? before + 1 : before);
            if (import) {
                QVERIFY2(result.startsWith("Added 1 fighter, updated 0"), qPrintable(result));
            }
        }
    }

    // The keyboard alone: the screen opens on its one choice, Space ticks it (and the dry run
    // follows), Tab reaches Cancel and Import, and Enter imports.
    void importByKeyboardAlone() {
        Folder to;
        RosterPack pack = ExportRosterPack(to.db, to.env(), {WomensTour(to.db)}, {});
        pack.Fighters.front().Fighter.LastName = "Keyboard";
        CreateFolder(to.env().SavedFileFolder(kImportRosterKind));
        SaveRosterPack(pack, to.env().SavedFileFolder(kImportRosterKind) + "Keys.json", false);
        const auto before = NFighters(to.db).Count();
        FBlackBG stage;
        stage.Start();
        QString focused;
        bool ticked = false;
        QString replaced;
        QString result;
        QStringList tabbed;
        testing::WhenShown("FFileMgt", [&](QWidget* picker) {
            picker->findChild<QListWidget*>("lstFiles")->setCurrentRow(0);
            testing::WhenShown("FRosterImport", [&](QWidget* screen) {
                QWidget* start = screen->focusWidget();
                focused = start ? start->objectName() : QString();
                // Space on the focused control, the replace box, ticks it and the dry run redraws
                // with updates.
                if (start) QTest::keyClick(start, Qt::Key_Space);
                ticked = screen->findChild<QCheckBox*>("chkReplace")->isChecked();
                replaced = screen->findChild<QPlainTextEdit*>("txtSummary")->toPlainText();
                // Three Tab presses from the tick box must pass through both Cancel and Import.
                for (int i = 0; i < 3; ++i) {
                    QTest::keyClick(screen->focusWidget(), Qt::Key_Tab);
                    tabbed << screen->focusWidget()->objectName();
                }
                // Enter from the tick box presses the default command, Import.
                screen->findChild<QCheckBox*>("chkReplace")->setFocus();
                // Replace stays ticked, so this import also updates the other fighters, as the
                // last check shows.
                QTest::keyClick(screen->focusWidget(), Qt::Key_Return);
                ReadResult(&result);
            });
            testing::Click(picker, "cmdOK");
        });
        RunRosterImport(stage, to.db, to.env());
        QCOMPARE(focused, QStringLiteral("chkReplace"));
        QVERIFY(ticked);
        QVERIFY2(replaced.contains(QStringLiteral("update %1,").arg(pack.Fighters.size() - 1)),
                 qPrintable(replaced));
        QVERIFY2(tabbed.contains("cmdNavigate_0") && tabbed.contains("cmdNavigate_1"),
                 qPrintable(tabbed.join(',')));
        QCOMPARE(NFighters(to.db).Count(), before + 1);
        QVERIFY2(result.contains("updated " + QString::number(pack.Fighters.size() - 1)),
                 qPrintable(result));
    }

    void aRefusedFileIsNamedAndChangesNothing() {
        Folder to;
        CreateFolder(to.env().SavedFileFolder(kImportRosterKind));
        const std::string file = to.env().SavedFileFolder(kImportRosterKind) + "Broken.json";
        // The pack text stops partway through a key, so it cannot be parsed and the import must
        // refuse it.
        WriteFileAtomically(file, "{\"format\": \"korvell-roster-pack\", \"version\": 1, \"fi");
        FBlackBG stage;
        stage.Start();
        testing::WhenShown("FFileMgt", [](QWidget* picker) {
            picker->findChild<QListWidget*>("lstFiles")->setCurrentRow(0);
            testing::Click(picker, "cmdOK");
        });
        testing::MessageCatcher catcher;
        const auto before = NFighters(to.db).Count();
        RunRosterImport(stage, to.db, to.env());
        // The message names the file and calls it damaged, and the count shows nothing was
        // written.
        QVERIFY2(catcher.text.contains("Broken.json") && catcher.text.contains("damaged"),
                 qPrintable(catcher.text));
        QCOMPARE(NFighters(to.db).Count(), before);
    }
};

QTEST_MAIN(RosterPackTest)
#include "roster_pack_test.moc"
