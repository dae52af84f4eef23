#pragma once
// `FPrinting`, the one report screen: the report's pages as they will print, with Print, Save
// (PDF, through the file manager) and Close; a bout's result sheet has its commentary sheet on
// a second tab ("Fight Results", "Commentary").

#include <QPrinter>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "reports/reports.h"
#include "screens/kit/screen_kit.h"

class QPrintPreviewWidget;
class QStackedWidget;

namespace korvell::ui {

class FBlackBG;

class FPrinting : public PrefightScreen {
    Q_OBJECT
  public:
    // The file manager: a path for file kind 8 (a report), empty when none was chosen.
    using FilePicker = std::function<QString(QWidget* owner, int kind, const QString& name)>;

    FPrinting(FBlackBG& stage, FilePicker picker, QWidget* parent = nullptr);
    ~FPrinting() override;

    // Shows the report (and a second one on its own tab) until "Close".
    void ShowReport(Report report, std::optional<Report> second = std::nullopt);
    void Load(Report report, std::optional<Report> second = std::nullopt);
    // 0 the first report, 1 the second.
    void SelectTab(int tab);
    int Tab() const { return tab_; }
    bool HasSecond() const { return bool(reports_[1].Document); }
    // Prints the report shown through the print dialog (copies and page range as chosen).
    void PrintShown();
    // The pages of the report shown, as the print dialog's range offers them.
    int ShownPageCount();
    // Saves every page of the report (both tabs, one after the other) as one PDF where the file
    // manager says; true when written.
    bool SaveAll();
    // The preview's zoom: 0 fit to the width, 1 in, 2 out.
    void Zoom(int how);
    double ZoomFactor() const;
    QString Status() const;
    // The plain text of the report shown.
    QString ShownText() const;

  private:
    FBlackBG& stage_;
    FilePicker picker_;
    std::array<Report, 2> reports_;
    std::array<QPrintPreviewWidget*, 2> previews_{};
    std::array<std::unique_ptr<QPrinter>, 2> printers_;
    std::array<QPushButton*, 2> tabs_{};
    QStackedWidget* pages_;
    QLabel* lblStatus_;
    int tab_ = 0;
};

// One report run, as every screen's Print and Save make it. With `saveToFile` the file manager
// (kind 8) is asked for a path before anything is read, and the report is written there as PDF;
// without, the report is shown on the report screen of `owner`'s stage. A template that cannot
// be read or a file that cannot be written is said over `owner`. The path written, or empty.
QString RunReport(QWidget* owner, const FPrinting::FilePicker& picker, bool saveToFile,
                  const std::function<Report()>& make);

// The report screen in the screenshots: a bout's result sheet and its commentary.
struct ProgramServices;
bool ReportScreenshots(ProgramServices& services, const QString& dir);

}  // namespace korvell::ui
