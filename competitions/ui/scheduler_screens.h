#pragma once
// The fight scheduler's screens: the list of scheduled pairings with a repeat slider beside
// each visible line (`FScheduler`), and the batch as it runs and after it (`FSchedulerResults`:
// a progress bar, then the Summary, Details and Chart pages with print, save and export).
// What the run computes lives in competitions/scheduler.h; these screens show it.

#include <QString>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "competitions/scheduler.h"
#include "outside/scheduled_bouts.h"
#include "screens/prefight/prefight_screens.h"

class QCheckBox;
class QListWidget;
class QProgressBar;
class QScrollArea;
class QStackedWidget;
class QTextEdit;

namespace korvell::ui {

class ValueSpinner;
struct KeyGuard;

class FScheduler : public PrefightScreen {
    Q_OBJECT
  public:
    // Repeat sliders beside the visible lines of the list.
    static constexpr int kSliderRows = 19;
    // The set-up screens of a new pairing; true when the user went forward from the last.
    using BoutSetUp = std::function<bool(FighterPair& fighters, CBout& bout)>;

    explicit FScheduler(PrefightContext& context, QWidget* parent = nullptr);
    ~FScheduler() override;

    // Shows the schedule and lets the user edit it in place; on leaving, the "Update compiled
    // stats" box is stored in the schedule. True for "Begin", false for "Close".
    bool GetScheduledBouts(NScheduledBouts& schedule);
    // The first half of GetScheduledBouts: binds the list and the sliders to the schedule and
    // fills the screen, without showing it. Unbind (or the destructor) lets it go.
    void Bind(NScheduledBouts& schedule);
    void Unbind();

    // Replaces the pre-fight screens "Add" runs (tests answer for the user).
    void SetBoutSetUp(BoutSetUp setUp) { setUp_ = std::move(setUp); }
    void AddBout();
    void RemoveBout();
    void LoadFile();
    // True once the schedule is written to the file the user chose.
    bool SaveFile();
    // Empties the list, after asking when it has unsaved changes.
    void NewSchedule();
    // What closing the screen now would lose, for the question on closing the program (empty
    // when nothing).
    QString PendingChanges() const;

    QListWidget* List() const { return lstScheduledBouts_; }
    // The pairing (0-based list position) shown on the list's top line.
    int TopLine() const;
    // Scrolls the list so that `line` is its top line (as far as the list allows).
    void ScrollTo(int line);
    ValueSpinner* Slider(int row) const { return spinners_.at(std::size_t(row)); }
    QCheckBox* UpdateStatsBox() const { return chkUpdateStats_; }
    QPushButton* BoutCommand(int index) const { return cmdBout_.at(std::size_t(index)); }
    QPushButton* FileCommand(int index) const { return cmdLoadSaveClear_.at(std::size_t(index)); }
    QLabel* Totals() const { return lblTotals_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowLines(const std::vector<std::string>& lines);
    // Shows, hides and reloads the sliders for the list's visible lines.
    void ShowSliders();
    void SliderMoved(int row, int value);
    void ShowTotals();
    void UpdateCommands();
    // Asks what to do with unsaved changes before `before` ("closing") loses them; true to go
    // on.
    bool MayDropChanges(const QString& before, const QString& discard);

    PrefightContext& context_;
    NScheduledBouts* schedule_ = nullptr;
    // Pairings added or removed, or repeats or the update choice changed, since the schedule
    // was last loaded, saved or emptied.
    bool unsaved_ = false;
    BoutSetUp setUp_;
    std::unique_ptr<KeyGuard> guard_;
    QListWidget* lstScheduledBouts_;
    std::array<ValueSpinner*, kSliderRows> spinners_{};
    QCheckBox* chkUpdateStats_;
    QLabel* lblTotals_;
    std::array<QPushButton*, 2> cmdBout_{};
    std::array<QPushButton*, 3> cmdLoadSaveClear_{};
    bool loadingSliders_ = false;
};

class FSchedulerResults : public PrefightScreen {
    Q_OBJECT
  public:
    enum Page : int { kSummaryPage = 0, kDetailsPage = 1, kChartPage = 2 };
    // Asks where the exported files go: a folder, or empty when the user cancelled. `start` is
    // the folder offered first.
    using FolderPicker = std::function<QString(QWidget* owner, const QString& start)>;

    explicit FSchedulerResults(PrefightContext& context, QWidget* parent = nullptr);
    ~FSchedulerResults() override;

    // The running state: caption "Fight Scheduler -- Running", empty pages, the progress bar at
    // 0 of `scheduled` and only "Cancel" open. `name` titles the printouts and exports.
    void StartRun(const QString& name, Long scheduled);
    void ShowProgress(Long done, Long scheduled);
    const std::atomic<bool>& CancelFlag() const { return cancel_; }
    void RequestCancel();
    // The results state: fills the three pages from the run, caption "Fight Scheduler --
    // Results", the commands open.
    void ShowResults(const ScheduleRunResult& run);
    // Appends one pairing's block to the Summary page, each line in its block's colour.
    void DisplaySummaryResults(int pairingNumber, const MatchupSummary& summary);

    void SelectPage(int page);
    int Page() const;
    void PrintResults();
    // True once the results are saved as a report.
    bool SaveResults();
    void ExportResults();
    // What closing the screen now would lose: results neither saved nor exported (empty when
    // nothing).
    QString UnsavedResults() const;
    // Replaces the folder question of "Export..." (tests answer it).
    void SetFolderPicker(FolderPicker picker) { folderPicker_ = std::move(picker); }

    QTextEdit* SummaryText() const { return txtSummary_; }
    QTextEdit* DetailsText() const { return txtDetails_; }
    QProgressBar* ProgressBar() const { return prgRunning_; }
    QLabel* Status() const { return lblStatus_; }
    QWidget* ChartPage() const { return chartPage_; }
    QPushButton* Command(const QString& name) const;

  private:
    QString RunResultsReport(bool saveToFile);
    void FillDetails(const std::vector<ScheduledBoutResult>& bouts);
    void FillChart(const std::vector<MatchupSummary>& summaries);
    void SetRunning(bool running);
    QString Subtitle() const;

    PrefightContext& context_;
    std::atomic<bool> cancel_{false};
    // The results were saved or exported.
    bool kept_ = false;
    QString name_;
    FolderPicker folderPicker_;
    std::vector<MatchupSummary> summaries_;
    std::vector<ScheduledBoutResult> bouts_;
    std::array<QPushButton*, 3> tabs_{};
    QStackedWidget* pages_;
    QTextEdit* txtSummary_;
    QTextEdit* txtDetails_;
    QScrollArea* chartArea_;
    QWidget* chartPage_ = nullptr;
    QProgressBar* prgRunning_;
    QLabel* lblProgress_;
    QLabel* lblStatus_;
};

}  // namespace korvell::ui
