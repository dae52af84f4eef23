/*
 * Shows one or two finished reports as print previews on a modal screen over the stage, with tabs,
 * zoom, print, PDF save and close, and also runs a report for other screens through RunReport.
 * Each preview paints its report only when it asks for paint, reading reports_ at that moment, so
 * the screen keeps no pages of its own. Print, zoom, page count and text all act on the report at
 * tab_. Load fills reports_ and selects tab 0. ShowReport adds the modal run and hands the focus
 * back. ReportScreenshots drives the same screen without a modal run, through Load, SelectTab and
 * the stage.
 */
#include "reports/printing_screen.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QStackedWidget>
#include <algorithm>
#include <map>
#include <vector>

#include "outside/bout_officials.h"
#include "outside/collections.h"
#include "outside/string_table.h"
#include "shell/form_helpers.h"
#include "shell/pictures.h"
#include "shell/program_flows.h"
#include "shell/screenshots.h"
#include "shell/stage.h"

namespace korvell::ui {

// Builds every widget once; Load later only changes which tabs show and what the previews paint.
// The tab buttons, previews and printers share the index n, so tab n, previews_[n], printers_[n]
// and reports_[n] belong together.
FPrinting::FPrinting(FBlackBG& stage, FilePicker picker, QWidget* parent)
    : PrefightScreen("FPrinting", "Print Preview", parent),
      stage_(stage),
      picker_(std::move(picker)) {
    // An opaque backdrop: the screen that asked for the report stays underneath.
    if (!ApplyPicture(this, 1005)) setAutoFillBackground(true);
    const std::array<QString, 2> captions = {"Fight Results", "Commentary"};
    for (int n = 0; n < 2; ++n) {
        QPushButton* tab = AddCommand(QStringLiteral("tabReport_%1").arg(n),
                                      captions[std::size_t(n)], QRect(20 + n * 146, 48, 140, 30));
        tab->setCheckable(true);
        connect(tab, &QPushButton::clicked, this, [this, n] { SelectTab(n); });
        tabs_[std::size_t(n)] = tab;
    }
    pages_ = new QStackedWidget(this);
    pages_->setObjectName("fraPreview");
    pages_->setGeometry(20, 84, 760, 452);
    for (std::size_t n = 0; n < 2; ++n) {
        // The preview is given only a raw pointer, so printers_ keeps each printer alive as long
        // as the screen, since the preview paints into it on every update.
        printers_[n] = std::make_unique<QPrinter>(QPrinter::HighResolution);
        auto* preview = new QPrintPreviewWidget(printers_[n].get());
        preview->setObjectName(QStringLiteral("picPreview_%1").arg(n));
        // The lambda reads reports_ when the paint is asked for, so the next updatePreview after a
        // Load shows the new report. A slot with no document, such as a missing second report,
        // leaves its preview blank.
        connect(preview, &QPrintPreviewWidget::paintRequested, this, [this, n](QPrinter* printer) {
            if (reports_[n].Document)
                PaintReport(*reports_[n].Document, reports_[n].Page, *printer);
        });
        previews_[n] = preview;
        pages_->addWidget(preview);
    }
    // Cleared by Load and set by a successful print or save; Status() reads it back.
    lblStatus_ = AddValue("lblStatus", QRect(20, 540, 500, 20), 12);
    lblStatus_->setStyleSheet("QLabel { color: #8fe08f; }");
    auto* print = AddCommand("cmdPrint", "Print...", QRect(20, 560, 110, 32));
    auto* save = AddCommand("cmdSave", "Save...", QRect(138, 560, 110, 32));
    save->setToolTip("Every page of the report, as one PDF file");
    // The preview's zoom: the page across the whole width, then a step closer or farther.
    const std::array<QString, 3> zooms = {"Fit Width", "Zoom In", "Zoom Out"};
    for (int n = 0; n < 3; ++n) {
        QPushButton* zoom = AddCommand(QStringLiteral("cmdZoom_%1").arg(n), zooms[std::size_t(n)],
                                       QRect(272 + n * 104, 560, 96, 32));
        connect(zoom, &QPushButton::clicked, this, [this, n] { Zoom(n); });
    }
    // The default button, and the only command handed to InstallScreenKeys in both of its lists;
    // clicking it ends the modal run through Finish(true).
    auto* close = AddCommand("cmdNavigate", "Close", QRect(660, 556, 120, 36));
    close->setProperty("role", "proceed");
    close->setDefault(true);
    connect(print, &QPushButton::clicked, this, &FPrinting::PrintShown);
    connect(save, &QPushButton::clicked, this, [this] { SaveAll(); });
    connect(close, &QPushButton::clicked, this, [this] { Finish(true); });
    InstallScreenKeys(this, {"cmdNavigate"}, {"cmdNavigate"});
}

FPrinting::~FPrinting() = default;

void FPrinting::ShowReport(Report report, std::optional<Report> second) {
    // The keys go back to the command that asked for the report.
    const QPointer<QWidget> caller = QApplication::focusWidget();
    Load(std::move(report), std::move(second));
    // Blocks until Close; the screen is then hidden before the focus is returned.
    RunModal(stage_);
    hide();
    if (caller) caller->setFocus(Qt::OtherFocusReason);
}

void FPrinting::Load(Report report, std::optional<Report> second) {
    reports_[0] = std::move(report);
    // A missing second report is stored as a Report with no document, which is exactly what
    // HasSecond tests.
    reports_[1] = second ? std::move(*second) : Report{nullptr, {}};
    for (QPushButton* tab : tabs_) tab->setVisible(HasSecond());
    // Without tabs the preview takes their room.
    pages_->setGeometry(HasSecond() ? QRect(20, 84, 760, 452) : QRect(20, 48, 760, 488));
    lblStatus_->clear();
    // No tab is counted as shown until SelectTab(0) sets it; tab 0 is always accepted.
    tab_ = -1;
    SelectTab(0);
}

void FPrinting::SelectTab(int tab) {
    // Expects 0 or 1. Asking for tab 1 with no second report changes nothing, so the first report
    // stays shown.
    if (tab == 1 && !HasSecond()) return;
    for (int n = 0; n < 2; ++n) {
        QPushButton* button = tabs_[std::size_t(n)];
        button->setChecked(n == tab);
        QFont font = button->font();
        font.setBold(n == tab);
        button->setFont(font);
    }
    tab_ = tab;
    pages_->setCurrentIndex(tab);
    // Makes the preview ask for paint again, which lays the report out anew on that preview's
    // printer.
    previews_[std::size_t(tab)]->updatePreview();
}

void FPrinting::Zoom(int how) {
    QPrintPreviewWidget* preview = previews_[std::size_t(tab_)];
    // Only the preview of the shown tab zooms. Any value of how other than 0 or 1 zooms out.
    switch (how) {
        case 0:
            preview->fitToWidth();
            break;
        case 1:
            preview->zoomIn();
            break;
        default:
            preview->zoomOut();
            break;
    }
}

double FPrinting::ZoomFactor() const {
    return previews_[std::size_t(tab_)]->zoomFactor();
}

int FPrinting::ShownPageCount() {
    Report& shown = reports_[std::size_t(tab_)];
    // Counting prints the whole report into memory through ReportPageCount, so each call costs a
    // full layout. A tab with no document counts 0.
    return shown.Document ? ReportPageCount(*shown.Document, shown.Page) : 0;
}

void FPrinting::PrintShown() {
    const Report& shown = reports_[std::size_t(tab_)];
    if (!shown.Document) return;
    // A printer of its own rather than the preview's. The dialog's page range is bounded from 1 to
    // the shown report's page count.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle("Print");
    dialog.setMinMax(1, ShownPageCount());
    if (dialog.exec() != QDialog::Accepted) return;
    // PaintReport sets the report's own page layout on the chosen printer before painting.
    PaintReport(*shown.Document, shown.Page, printer);
    lblStatus_->setText("Sent to the printer.");
}

bool FPrinting::SaveAll() {
    const Report& first = reports_[0];
    // Returns false with no message when there is no first report, no picker, or the pick is
    // cancelled.
    if (!first.Document || !picker_) return false;
    const QString path = picker_(this, 8, QString());
    if (path.isEmpty()) return false;
    try {
        // A result sheet and its commentary make one file, the commentary from a page of its
        // own.
        std::unique_ptr<QTextDocument> whole(first.Document->clone());
        // Appended to the clone, so the document shown on the first tab is not changed by the
        // save.
        if (HasSecond()) AppendReport(*whole, *reports_[1].Document);
        SaveReport(*whole, first.Page, path);
    } catch (const ReportError& error) {
        QMessageBox box(QMessageBox::Warning, "Korvell 2001", QString::fromUtf8(error.what()),
                        QMessageBox::Ok, this);
        box.exec();
        return false;
    }
    lblStatus_->setText(QStringLiteral("Saved as %1.").arg(path));
    return true;
}

QString FPrinting::Status() const {
    return lblStatus_->text();
}

QString FPrinting::ShownText() const {
    const Report& shown = reports_[std::size_t(tab_)];
    return shown.Document ? shown.Document->toPlainText() : QString();
}

QString RunReport(QWidget* owner, const FPrinting::FilePicker& picker, bool saveToFile,
                  const std::function<Report()>& make) {
    // The stage is the owner's top-level window, when that window is an FBlackBG. A null owner
    // gives no stage.
    auto* stage = owner ? qobject_cast<FBlackBG*>(owner->window()) : nullptr;
    QString path;
    // The path is asked for before make runs, so cancelling the pick reads no template.
    if (saveToFile) {
        if (!picker) return {};
        path = picker(owner, 8, QString());
        if (path.isEmpty()) return {};
    } else if (!stage) {
        return {};  // a screen off the stage has nowhere to show a report
    }
    // Any std::exception from make, the save or the screen is shown over owner, and the result is
    // then empty.
    try {
        Report report = make();
        if (saveToFile) {
            SaveReport(*report.Document, report.Page, path);
            // Only a written file returns its path; a shown report returns empty, as does any
            // failure.
            return path;
        }
        // A local screen: it lives through the modal run inside ShowReport and is destroyed when
        // that returns.
        FPrinting printing(*stage, picker);
        printing.ShowReport(std::move(report));
    } catch (const std::exception& error) {
        QMessageBox box(QMessageBox::Warning, "Korvell 2001", QString::fromUtf8(error.what()),
                        QMessageBox::Ok, owner);
        box.exec();
    }
    return {};
}

bool ReportScreenshots(ProgramServices& services, const QString& dir) {
    // Two fighters of the roster's first division with two, fought unseen with the commentary.
    std::map<int, std::vector<CFighter>> divisions;
    // The map keeps divisions in ascending order. The lowest division with at least two fighters
    // is used, with its first two fighters in roster order.
    for (const CFighter& f : NFighters(services.db).All()) divisions[f.Division].push_back(f);
    const std::vector<CFighter>* pair = nullptr;
    for (const auto& [division, fighters] : divisions) {
        if (fighters.size() >= 2) {
            pair = &fighters;
            break;
        }
    }
    // With no such division no screenshot is taken and the result is false.
    if (!pair) return false;
    BoutRunInputs inputs;
    inputs.Fighter1.Fighter = (*pair)[0];
    inputs.Fighter2.Fighter = (*pair)[1];
    inputs.Bout.LoadDefaults(services.db, 0);
    FillMissingOfficials(services.db, inputs.Bout);
    inputs.Seed = 2001;
    const auto table =
        std::make_shared<StringTable>(StringTable::LoadFolder(services.env.CommentaryFolder()));
    // The shared pointer keeps the string table alive inside every copy of the Texts function.
    inputs.Texts = [table](Long id) { return table->Text(id); };
    const BoutRunResult result = RunUndisplayedBout(inputs);
    const BoutSheet sheet = SheetOf(result, inputs.Bout);

    // Built with an empty picker, since the screenshots never save.
    FPrinting printing(services.stage, {});
    printing.Load(FightResultsReport(services.env, sheet),
                  CommentarySheetReport(services.env, sheet));
    // Adopted by the stage and shown without RunModal, so the screenshots are taken without
    // blocking.
    services.stage.Adopt(&printing);
    printing.show();
    printing.raise();
    // The three results are combined with &=, so one failed screenshot makes the result false
    // without stopping the others.
    bool ok = SaveScreenshot(&printing, dir, "FPrinting-FightResults");
    printing.SelectTab(1);
    ok &= SaveScreenshot(&printing, dir, "FPrinting-Commentary");
    // A record card with a career behind it: the roster's fighter with the most bouts.
    const std::vector<CFighter> all = NFighters(services.db).All();
    // all cannot be empty here, because a division with two fighters was found, so veteran can be
    // dereferenced. On a tie max_element returns the first fighter with the most bouts.
    const auto veteran = std::max_element(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return a.Wins + a.Losses + a.Draws < b.Wins + b.Losses + b.Draws;
    });
    // Loaded without a second report, so the tabs are hidden and the preview takes their room.
    printing.Load(FighterRecordReport(services.env, services.db, *veteran));
    ok &= SaveScreenshot(&printing, dir, "FPrinting-FighterRecord");
    printing.hide();
    return ok;
}

}  // namespace korvell::ui
