/*
 * Writes PNG images of the program's screens into a folder for `korvell --screenshots`.
 * RenderScreenshots builds a windowed stage and shoots the intro and the main menu in its states.
 * It then adds a sheet of the whole picture library and hands the same services to each family of
 * screens. SaveScreenshot grabs a widget after letting pending events run. SaveQuestionScreenshot
 * presses a command and, from a polling timer, captures the modal question box it raises over its
 * screen, then dismisses it. Every file written or failed is reported on stdout or stderr, and the
 * run returns 1 when any image failed.
 */
#include "shell/screenshots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QTextStream>
#include <QTimer>
#include <cstdio>

#include "outside/environment.h"
#include "reports/printing_screen.h"
#include "shell/pictures.h"
#include "shell/program_flows.h"
#include "shell/stage.h"
#include "shell/switchboard.h"

namespace korvell::ui {

namespace {

// Several rounds of event processing let pending layout and paint events run before a widget is
// grabbed.
void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Every picture of the library on one sheet, labelled with its number, to review the art.
bool SavePictureSheet(const QString& dir) {
    const QStringList files = QDir(PictureFolder()).entryList({"*.svg"}, QDir::Files);
    constexpr int kCell = 240;
    constexpr int kColumns = 6;
    // Rounds up, so 13 files in 6 columns need 3 rows; each row is a 240 x 180 cell plus 22 pixels
    // for its number, and max(1, rows) keeps the sheet non-empty when the folder holds no SVG
    // files.
    const int rows = int((files.size() + kColumns - 1) / kColumns);
    QPixmap sheet(kColumns * kCell, std::max(1, rows) * (kCell * 3 / 4 + 22));
    sheet.fill(QColor(40, 44, 52));
    QPainter painter(&sheet);
    painter.setPen(Qt::white);
    for (int i = 0; i < files.size(); ++i) {
        // The picture number comes from the file name, so 1001.svg gives 1001.
        const int number = QFileInfo(files[i]).baseName().toInt();
        const QRect cell((i % kColumns) * kCell, (i / kColumns) * (kCell * 3 / 4 + 22), kCell,
                         kCell * 3 / 4);
        QSvgRenderer renderer(PictureFile(number));
        const QSize fitted =
            renderer.defaultSize().scaled(cell.size() - QSize(8, 8), Qt::KeepAspectRatio);
        renderer.render(&painter,
                        QRectF(cell.x() + 4, cell.y() + 4, fitted.width(), fitted.height()));
        painter.drawText(cell.x() + 4, cell.bottom() + 16, QString::number(number));
    }
    painter.end();
    const QString path = QDir(dir).filePath("PictureLibrary.png");
    return sheet.save(path, "PNG");
}

}  // namespace

bool SaveScreenshot(QWidget* widget, const QString& dir, const QString& name) {
    Settle();
    const QString path = QDir(dir).filePath(name + ".png");
    const bool saved = widget->grab().save(path, "PNG");
    std::fprintf(saved ? stdout : stderr, "%s %s\n", saved ? "wrote" : "could not write",
                 qPrintable(QDir::toNativeSeparators(path)));
    return saved;
}

bool SaveQuestionScreenshot(QWidget* screen, QAbstractButton* command, const QString& dir,
                            const QString& name) {
    bool saved = false;
    QTimer watch;
    // The timer fires every 10 ms while the command's click is running; when the click opens a
    // modal box through its own event loop, the timer keeps firing inside that loop, so the
    // capture happens while the box is up.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        watch.stop();
        Settle();
        // The question in the middle of the screen it is asked over, as the user meets it.
        QPixmap shot = screen->grab();
        const QPixmap question = box->grab();
        QPainter painter(&shot);
        painter.fillRect(shot.rect(), QColor(0, 0, 0, 70));
        painter.drawPixmap((shot.width() - question.width()) / 2,
                           (shot.height() - question.height()) / 2, question);
        painter.end();
        const QString path = QDir(dir).filePath(name + ".png");
        saved = shot.save(path, "PNG");
        std::fprintf(saved ? stdout : stderr, "%s %s\n", saved ? "wrote" : "could not write",
                     qPrintable(QDir::toNativeSeparators(path)));
        // Dismissing through the escape button answers as the Escape key would; a box without one
        // is rejected instead.
        if (QAbstractButton* cancel = box->escapeButton()) {
            cancel->click();
        } else {
            box->reject();
        }
    });
    // Started before the click, because the click does not return until the box has been closed.
    watch.start(10);
    command->click();
    // Stays false when no message box became the active modal widget, since nothing was then
    // captured.
    return saved;
}

int RenderScreenshots(const QString& dir, Environment& env, Database& db) {
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "korvell: cannot create %s\n", qPrintable(dir));
        return 1;
    }
    bool ok = true;
    FBlackBG stage(FBlackBG::Presentation::Windowed);
    stage.Start();

    // The intro as the stage shows it, at its own 640 x 480.
    stage.RunIntro(QString(), {});
    stage.resize(640, 480);
    ok &= SaveScreenshot(&stage, dir, "FBlackBG-Intro");
    stage.EndIntro();
    stage.resize(800, 600);

    // The menu as a user sees it, with the commands whose flows exist switched on.
    ProgramServices services{env, db, stage};
    FSwitchboard menu(&stage, env);
    // A menu that fails to load ends the run at once, before the picture sheet and any family's
    // screens.
    if (!menu.Load()) return 1;
    RegisterPickerFlows(menu, services);
    RegisterPrefightFlows(menu, services);
    RegisterBoutFlows(menu, services);
    RegisterCardFlows(menu, services);
    RegisterTournamentFlows(menu, services);
    RegisterSchedulerFlows(menu, services);
    RegisterRecordFlows(menu, services);
    ok &= SaveScreenshot(&menu, dir, "FSwitchboard");
    // Toggled twice, so the version panel is gone again before the options frame is shown and
    // shot.
    menu.ToggleVersionInfo();
    ok &= SaveScreenshot(&menu, dir, "FSwitchboard-VersionPanel");
    menu.ToggleVersionInfo();
    menu.OptionsFrame()->show();
    ok &= SaveScreenshot(&menu, dir, "FSwitchboard-Options");
    menu.OptionsFrame()->hide();
    menu.Unload();
    ok &= SavePictureSheet(dir);

    // Every family still runs after an earlier failure; `ok` keeps any failure, so the exit code
    // is 1 if a single image was not written.
    ok &= PickerScreenshots(services, dir);
    ok &= PrefightScreenshots(services, dir);
    ok &= BoutScreenshots(services, dir);
    ok &= CardScreenshots(services, dir);
    ok &= ReportScreenshots(services, dir);
    ok &= TournamentScreenshots(services, dir);
    ok &= SchedulerScreenshots(services, dir);
    ok &= RecordScreenshots(services, dir);
    return ok ? 0 : 1;
}

}  // namespace korvell::ui
