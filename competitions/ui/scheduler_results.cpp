// The batch as it runs and after it: `FSchedulerResults`.

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QHorizontalStackedBarSeries>
#include <QLineSeries>
#include <QLocale>
#include <QMessageBox>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "competitions/ui/page_tabs.h"
#include "competitions/ui/results_output.h"
#include "competitions/ui/scheduler_screens.h"
#include "outside/environment.h"
#include "reports/printing_screen.h"
#include "reports/reports.h"
#include "shell/form_helpers.h"
#include "shell/pictures.h"
#include "shell/stage.h"

namespace korvell::ui {

namespace {

constexpr int kResultsPicture = 1005;
// Where the stacked Summary, Details and Chart pages sit on the screen; FillChart sizes the chart
// page from its width and height (740 wide, 20 less than the pages).
constexpr QRect kPages(20, 120, 760, 398);
// The Details box inside its page, under the column headings.
constexpr QRect kDetailsBox(0, 22, 760, 376);

// Always uses US English grouping, whatever the system locale, so 12345 reads "12,345" in the
// progress bar and the status line.
QString Count(Long n) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(qlonglong(n));
}

// A modal warning that blocks until the user presses OK; used when an export fails.
void Warn(QWidget* owner, const QString& text) {
    QMessageBox box(QMessageBox::Warning, "Korvell 2001", text, QMessageBox::Ok, owner);
    box.exec();
}

// How each block of the Summary page looks: its colour, and whether it stands out in bold.
struct LineLook {
    QColor colour;
    bool bold;
};

// Decisions and their details share one green, and the three stoppage kinds share one orange; any
// kind not listed falls to the default light grey-blue, not bold.
LineLook LookOf(SummaryLineKind kind) {
    switch (kind) {
        case SummaryLineKind::Heading:
            return {QColor(0xff, 0xe4, 0x2b), true};
        case SummaryLineKind::WinShare:
            return {Qt::white, true};
        case SummaryLineKind::Decisions:
        case SummaryLineKind::DecisionDetail:
            return {QColor(0x8f, 0xe0, 0x8f), false};
        case SummaryLineKind::Stoppages:
        case SummaryLineKind::StoppageDetail:
        case SummaryLineKind::TechnicalDetail:
            return {QColor(0xff, 0xa0, 0x70), false};
        case SummaryLineKind::Draws:
            return {QColor(0x9f, 0xd3, 0xff), false};
        default:
            return {QColor(0xc9, 0xd6, 0xe3), false};
    }
}

// The stops of a pairing's heading line: its number (right), the pairing, the won-lost-drawn
// figures and the bouts (both right).
constexpr std::array<int, 4> kHeadingStops = {34, 48, 470, 560};

// The tab stops of a Summary line. The heading has columns of its own (number, pairing,
// won-lost-drawn, bouts); every other line is indented one step per leading tab and has its
// figure right-aligned in one column down the page.
QList<QTextOption::Tab> TabsOf(const SummaryLine& line) {
    QList<QTextOption::Tab> tabs;
    if (line.Kind == SummaryLineKind::Heading) {
        // The won-lost-drawn figures end in the column of the figures below them.
        tabs << QTextOption::Tab(kHeadingStops[0], QTextOption::RightTab)
             << QTextOption::Tab(kHeadingStops[1], QTextOption::LeftTab)
             << QTextOption::Tab(kHeadingStops[2], QTextOption::RightTab)
             << QTextOption::Tab(kHeadingStops[3], QTextOption::RightTab);
        return tabs;
    }
    // The number of leading tabs gives the indent depth, e.g. "\t\tBy knockout" gives 2.
    const auto indent = static_cast<int>(line.Text.find_first_not_of('\t'));
    // Indent stops fall at 48, 68, 88…; the first one matches the heading's pairing column
    // (kHeadingStops[1] = 48).
    for (int n = 1; n <= indent; ++n) tabs << QTextOption::Tab(28 + 20 * n, QTextOption::LeftTab);
    // Every non-heading figure ends at 470, the same right stop as the heading's won-lost-drawn
    // figures, so the numbers form one column down the page.
    tabs << QTextOption::Tab(470, QTextOption::RightTab);
    return tabs;
}

// The headings of the Summary page's pairing lines, each over its column (TabsOf): the
// number, the pairing, the first-named fighter's won-lost-drawn figures and the bouts.
void AddSummaryHeadings(QWidget* page) {
    // The headings are placed in page coordinates, so the box's x, its inset and one more pixel
    // are added to reach the text's left edge, where TabsOf measures its stops from.
    const int x0 = kDetailsBox.x() + kResultsBoxInset + 1;
    // The true flags go with the three columns whose tab stops are RightTab, so each heading ends
    // where its figures end.
    AddColumnHeadings(page, "lblSummaryHeading", 2,
                      {{"No.", x0 + kHeadingStops[0], true},
                       {"Pairing", x0 + kHeadingStops[1], false},
                       {"Won-Lost-Drawn", x0 + kHeadingStops[2], true},
                       {"Bouts", x0 + kHeadingStops[3], true}});
}

// StartRun applies this again to the Summary box when a new run begins.
QString TextBoxStyle() {
    return QStringLiteral(
        "QTextEdit { color: #f4f6fa; background: #10243a; border: 1px solid #4c6a86;"
        " border-radius: 4px; font-size: 13px; }");
}

// One HistoryLine per bout, in the bouts' order, holding its repetition and summary line; both
// FillDetails and the printed report build the Details from this.
std::vector<HistoryLine> DetailLines(const std::vector<ScheduledBoutResult>& bouts) {
    std::vector<HistoryLine> lines;
    lines.reserve(bouts.size());
    for (const ScheduledBoutResult& b : bouts) lines.push_back({b.Repetition, b.SummaryLine});
    return lines;
}

// The chart's colours: the first-named fighter's wins in blues, the second's in reds, the
// draws grey between them.
struct OutcomeSet {
    const char* name;
    QColor colour;
};
// The order here is the order of the sets in OutcomeChart: A's outcomes, then the draw in the
// middle, then B's in mirror order, so each stacked bar runs from A's wins through the draws to
// B's wins.
const std::array<OutcomeSet, 7> kOutcomeSets = {{{"A by decision", QColor(0x7f, 0xb8, 0xf0)},
                                                 {"A by knockout", QColor(0x1f, 0x5f, 0xbf)},
                                                 {"A by TKO", QColor(0x3f, 0x8c, 0xe0)},
                                                 {"Draw", QColor(0xb0, 0xb0, 0xb0)},
                                                 {"B by TKO", QColor(0xe0, 0x5a, 0x4a)},
                                                 {"B by knockout", QColor(0xa8, 0x1c, 0x1c)},
                                                 {"B by decision", QColor(0xf0, 0xa0, 0x90)}}};

// The caller owns the new chart until a QChartView takes it; the background matches the text
// boxes' #10243a.
QChart* DarkChart(const QString& title) {
    auto* chart = new QChart;
    chart->setTheme(QChart::ChartThemeDark);
    chart->setBackgroundBrush(QColor(0x10, 0x24, 0x3a));
    chart->setBackgroundRoundness(0);
    chart->setTitle(title);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

// Every bout of every pairing as one bar: how it ended, for each fighter.
QChartView* OutcomeChart(const std::vector<PairingChart>& charts, QWidget* parent) {
    QChart* chart = DarkChart("How the bouts ended (A is the first-named fighter, B the second)");
    auto* series = new QHorizontalStackedBarSeries;
    QStringList categories;
    // sets[s] is named and coloured from kOutcomeSets[s], so the indices below must keep the same
    // order as that table.
    std::array<QBarSet*, 7> sets{};
    for (std::size_t s = 0; s < sets.size(); ++s) {
        sets[s] = new QBarSet(kOutcomeSets[s].name);
        sets[s]->setColor(kOutcomeSets[s].colour);
        // darker(130) divides the colour's value by 1.3, giving each bar an edge a little darker
        // than its fill.
        sets[s]->setBorderColor(kOutcomeSets[s].colour.darker(130));
    }
    // The bars run from the bottom up: the last pairing goes in first, so pairing 1 is on top.
    for (auto c = charts.rbegin(); c != charts.rend(); ++c) {
        // The 1-based pairing number of c: for rbegin this is size(), so with 3 pairings the first
        // category appended is "3.", and "1." is appended last and drawn on top.
        const auto p = static_cast<int>(charts.rend() - c);
        // The per-fighter arrays are read at index 1 for A, the first-named fighter, and at index
        // 2 for B; index 0 is not read here.
        categories << QStringLiteral("%1. %2").arg(p).arg(Text(c->Pairing));
        *sets[0] << double(c->Decisions[1]);
        *sets[1] << double(c->Knockouts[1]);
        *sets[2] << double(c->TechnicalKnockouts[1]);
        *sets[3] << double(c->Draws);
        *sets[4] << double(c->TechnicalKnockouts[2]);
        *sets[5] << double(c->Knockouts[2]);
        *sets[6] << double(c->Decisions[2]);
    }
    for (std::size_t s = 0; s < sets.size(); ++s) {
        QBarSet* set = sets[s];
        series->append(set);
        // categories is copied into the lambda once it is complete, and its order is the bar index
        // order, so hovering bar 0 of "A by knockout" shows e.g. "3. X v Y: A by knockout, 4"; the
        // set as context object ends the connection with the set.
        QObject::connect(set, &QBarSet::hovered, set, [set, categories](bool on, int index) {
            if (!on) {
                QToolTip::hideText();
                return;
            }
            QToolTip::showText(QCursor::pos(), QStringLiteral("%1: %2, %3")
                                                   .arg(categories.value(index), set->label())
                                                   .arg(set->at(index)));
        });
    }
    // In Qt Charts a series must be in the chart, and the axes added with addAxis, before
    // attachAxis can bind them.
    chart->addSeries(series);
    auto* pairings = new QBarCategoryAxis;
    pairings->append(categories);
    chart->addAxis(pairings, Qt::AlignLeft);
    series->attachAxis(pairings);
    auto* bouts = new QValueAxis;
    bouts->setTitleText("Bouts");
    bouts->setLabelFormat("%d");
    chart->addAxis(bouts, Qt::AlignBottom);
    series->attachAxis(bouts);
    // Called after the attach, so the range it rounds is the one taken from the data.
    bouts->applyNiceNumbers();
    // The view takes ownership of the chart and is parented to the page, so the whole chart goes
    // when the page does.
    auto* view = new QChartView(chart, parent);
    view->setObjectName("chtOutcomes");
    view->setStyleSheet("background: #10243a; border: none;");
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

// For each pairing, how many of its bouts ended in each round.
QChartView* RoundChart(const std::vector<PairingChart>& charts, QWidget* parent) {
    QChart* chart =
        DarkChart("The round each bout ended in (a bout that goes the distance ends in its last)");
    // Beside the chart a pairing's name has room to show whole.
    chart->legend()->setAlignment(Qt::AlignRight);
    // Both start at 1 so the axes keep a valid range when there are no rounds or every count is
    // zero; rounds ends as the longest EndedInRound of any pairing, and most as its highest count.
    std::size_t rounds = 1;
    Long most = 1;
    for (const PairingChart& c : charts) {
        rounds = std::max(rounds, c.EndedInRound.size());
        for (const Long n : c.EndedInRound) most = std::max(most, n);
    }
    auto* roundAxis = new QValueAxis;
    roundAxis->setTitleText("Round");
    roundAxis->setRange(1, double(rounds));
    // One tick per round, e.g. 3 rounds give range 1 to 3 with ticks at 1, 2 and 3.
    roundAxis->setTickCount(int(rounds));
    roundAxis->setLabelFormat("%d");
    auto* boutAxis = new QValueAxis;
    boutAxis->setTitleText("Bouts");
    boutAxis->setRange(0, double(most));
    boutAxis->setLabelFormat("%d");
    boutAxis->applyNiceNumbers();
    chart->addAxis(roundAxis, Qt::AlignBottom);
    chart->addAxis(boutAxis, Qt::AlignLeft);
    for (std::size_t p = 0; p < charts.size(); ++p) {
        auto* line = new QLineSeries;
        // Numbered p + 1 in list order, the same numbers the outcome chart gives its bars.
        line->setName(QStringLiteral("%1. %2").arg(p + 1).arg(Text(charts[p].Pairing)));
        line->setPointsVisible(true);
        for (std::size_t r = 0; r < charts[p].EndedInRound.size(); ++r) {
            // x is the 1-based round and y the number of bouts that ended in it; a shorter
            // pairing's line simply stops at its last round.
            line->append(double(r + 1), double(charts[p].EndedInRound[r]));
        }
        chart->addSeries(line);
        line->attachAxis(roundAxis);
        line->attachAxis(boutAxis);
    }
    auto* view = new QChartView(chart, parent);
    view->setObjectName("chtRounds");
    view->setStyleSheet("background: #10243a; border: none;");
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

}  // namespace

// Builds the whole screen once; StartRun and ShowResults only refill it, so the widgets made here
// live as long as the screen.
FSchedulerResults::FSchedulerResults(PrefightContext& context, QWidget* parent)
    : PrefightScreen("FSchedulerResults", "Fight Scheduler -- Running", parent), context_(context) {
    lblProgress_ = AddValue("lblHeader", QRect(20, 50, 760, 26), 16);
    QFont bold = lblProgress_->font();
    bold.setBold(true);
    lblProgress_->setFont(bold);

    const std::array<QString, 3> captions = {"Summary", "Details", "Chart"};
    // The tabs are created in the order the pages are added below (Summary 0, Details 1, Chart 2),
    // matching the Page enum that SelectPage takes.
    for (int n = 0; n < 3; ++n) {
        QPushButton* tab = AddCommand(QStringLiteral("tabPage_%1").arg(n), captions[std::size_t(n)],
                                      QRect(20 + n * 126, 84, 120, 30));
        tab->setCheckable(true);
        connect(tab, &QPushButton::clicked, this, [this, n] { SelectPage(n); });
        tabs_[std::size_t(n)] = tab;
    }
    // Shown only while a run goes (SetRunning).
    prgRunning_ = new QProgressBar(this);
    prgRunning_->setObjectName("prgRunning");
    prgRunning_->setGeometry(420, 86, 360, 26);
    prgRunning_->setAlignment(Qt::AlignCenter);
    prgRunning_->setStyleSheet(
        "QProgressBar { color: #f4f6fa; background: #10243a; border: 1px solid #4c6a86;"
        " border-radius: 4px; font-weight: bold; }"
        "QProgressBar::chunk { background: #2f7d3c; border-radius: 3px; }");

    pages_ = new QStackedWidget(this);
    pages_->setObjectName("fraPages");
    pages_->setGeometry(kPages);
    auto* summary = new QWidget(pages_);
    AddSummaryHeadings(summary);
    txtSummary_ = new QTextEdit(summary);
    txtSummary_->setObjectName("txtSummary");
    txtSummary_->setGeometry(kDetailsBox);
    txtSummary_->setReadOnly(true);
    // The box is read-only and filled only by code, so there is nothing to undo.
    txtSummary_->setUndoRedoEnabled(false);
    // Without wrapping, each Summary line stays on one line and its tab columns line up.
    txtSummary_->setLineWrapMode(QTextEdit::NoWrap);
    txtSummary_->setStyleSheet(TextBoxStyle());
    pages_->addWidget(summary);

    auto* details = new QWidget(pages_);
    AddResultsHeadings(details, kDetailsBox);
    txtDetails_ = new QTextEdit(details);
    txtDetails_->setObjectName("txtDetails");
    txtDetails_->setGeometry(kDetailsBox);
    txtDetails_->setReadOnly(true);
    txtDetails_->setLineWrapMode(QTextEdit::NoWrap);
    pages_->addWidget(details);

    // Not widget-resizable: the chart page keeps the height FillChart gives it, and the area
    // scrolls vertically over it; the page is narrower than the area, so the horizontal bar stays
    // off.
    chartArea_ = new QScrollArea(pages_);
    chartArea_->setObjectName("scrChart");
    chartArea_->setWidgetResizable(false);
    chartArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chartArea_->setStyleSheet("QScrollArea { background: #10243a; border: 1px solid #4c6a86; }");
    pages_->addWidget(chartArea_);

    lblStatus_ = AddValue("lblStatus", QRect(20, 522, 760, 22), 12);
    lblStatus_->setStyleSheet("QLabel { color: #8fe08f; }");

    auto* exportCsv = AddCommand("cmdExport", "Export...", QRect(20, 548, 96, 36));
    exportCsv->setToolTip("Write the Summary and the Details as CSV files for a spreadsheet");
    auto* print = AddCommand("cmdPrint", "Print...", QRect(124, 548, 96, 36));
    auto* save = AddCommand("cmdSave", "Save...", QRect(228, 548, 96, 36));
    connect(exportCsv, &QPushButton::clicked, this, &FSchedulerResults::ExportResults);
    connect(print, &QPushButton::clicked, this, &FSchedulerResults::PrintResults);
    connect(save, &QPushButton::clicked, this, &FSchedulerResults::SaveResults);
    AddNavigation("Cancel", "Close");
    // "Cancel" stops the batch; the screen stays to show what was fought.
    disconnect(Navigate(0), &QPushButton::clicked, this, nullptr);
    connect(Navigate(0), &QPushButton::clicked, this, &FSchedulerResults::RequestCancel);
    Navigate(0)->setToolTip("Stop after the bouts being fought now");
    // Escape cancels the run while it goes, and closes the screen after it.
    InstallScreenKeys(this, {"cmdNavigate_1"}, {"cmdNavigate_0", "cmdNavigate_1"});
    // Results kept nowhere else are not closed away without a word.
    SetLeaveCheck([this](bool forward) {
        // Going back is always allowed; going forward is allowed when nothing is unsaved, or when
        // the user saves (SaveResults true) or chooses to close without saving.
        return !forward || UnsavedResults().isEmpty() ||
               MayLoseWork(
                   this,
                   QStringLiteral("The results of this run are not saved. Save them "
                                  "before closing?"),
                   QStringLiteral("Save..."), [this] { return SaveResults(); },
                   QStringLiteral("Close Without Saving"));
    });
    // The program's close check asks the same question, using the same text as this screen's leave
    // check.
    context_.stage.AddCloseCheck(this, [this] { return UnsavedResults(); });

    // The default asks with a folder dialog; SetFolderPicker replaces it.
    folderPicker_ = [](QWidget* owner, const QString& start) {
        return QFileDialog::getExistingDirectory(owner, "Export the results to", start);
    };
    ApplyPicture(this, kResultsPicture);
    SelectPage(kSummaryPage);
    // The screen starts in the results state with empty pages; StartRun switches it to running.
    SetRunning(false);
}

FSchedulerResults::~FSchedulerResults() = default;

// Finds a command by the object name AddCommand gave it, e.g. "cmdSave"; null when there is none.
QPushButton* FSchedulerResults::Command(const QString& name) const {
    return findChild<QPushButton*>(name);
}

// The two states are exact opposites: while running only "Cancel" (Navigate(0)) is shown and open;
// after it, "Cancel" is hidden and "Close" (Navigate(1)) and the three commands are open.
void FSchedulerResults::SetRunning(bool running) {
    for (const char* name : {"cmdExport", "cmdPrint", "cmdSave"}) {
        Command(name)->setEnabled(!running);
    }
    Navigate(1)->setEnabled(!running);
    Navigate(0)->setVisible(running);
    Navigate(0)->setEnabled(running);
    prgRunning_->setVisible(running);
    Heading()->setText(running ? QStringLiteral("Fight Scheduler -- Running")
                               : QStringLiteral("Fight Scheduler -- Results"));
    (running ? Navigate(0) : Navigate(1))->setFocus();
}

// Clears everything a previous run left, including kept_, so the new results count as unsaved;
// cancel_ is reset before the run can read it through CancelFlag.
void FSchedulerResults::StartRun(const QString& name, Long scheduled) {
    name_ = name;
    cancel_ = false;
    kept_ = false;
    summaries_.clear();
    bouts_.clear();
    txtSummary_->clear();
    txtSummary_->setStyleSheet(TextBoxStyle());
    FormatResultsBox(txtDetails_, std::vector<HistoryLine>{});
    // An empty list gives the chart page with no charts.
    FillChart({});
    lblProgress_->setText(Subtitle());
    lblStatus_->clear();
    SelectPage(kSummaryPage);
    SetRunning(true);
    // Comes after SetRunning(true), which shows the progress bar this sets.
    ShowProgress(0, scheduled);
    DecorateScreen(this, context_.fightMode);
}

void FSchedulerResults::ShowProgress(Long done, Long scheduled) {
    // The range is at least 0 to 1, so an empty schedule does not give a 0-to-0 range; the value
    // is clamped into it, e.g. 5 done of 0 scheduled fills the bar and reads "5 of 0 bouts".
    prgRunning_->setRange(0, std::max<Long>(scheduled, 1));
    prgRunning_->setValue(std::min(done, std::max<Long>(scheduled, 1)));
    prgRunning_->setFormat(
        QStringLiteral("%1 of %2 %3")
            .arg(Count(done), Count(scheduled), scheduled == 1 ? "bout" : "bouts"));
}

// Only sets the flag that the run reads through CancelFlag; the results still arrive through
// ShowResults. Disabling "Cancel" keeps the request from being repeated.
void FSchedulerResults::RequestCancel() {
    cancel_ = true;
    Navigate(0)->setEnabled(false);
    lblStatus_->setText("Stopping after the bouts being fought now...");
}

// Replaces the kept summaries and bouts, which the printed report, the export and UnsavedResults
// all read.
void FSchedulerResults::ShowResults(const ScheduleRunResult& run) {
    summaries_ = run.Summaries;
    bouts_ = run.Bouts;
    txtSummary_->clear();
    for (std::size_t p = 0; p < summaries_.size(); ++p) {
        DisplaySummaryResults(int(p + 1), summaries_[p]);
    }
    txtSummary_->moveCursor(QTextCursor::Start);
    FillDetails(bouts_);
    FillChart(summaries_);
    Long fought = 0;
    Long scheduled = 0;
    for (const MatchupSummary& s : summaries_) fought += s.Bouts;
    // The progress bar's maximum still holds the count set by the last ShowProgress; taking the
    // larger value keeps "of N" from being less than fought, e.g. 7 fought of a maximum of 5 reads
    // "7 of 7".
    scheduled = std::max<Long>(prgRunning_->maximum(), fought);
    lblStatus_->setText(
        run.Cancelled
            ? QStringLiteral("Cancelled: %1 of %2 %3 fought.")
                  .arg(Count(fought), Count(scheduled), scheduled == 1 ? "bout was" : "bouts were")
            : QStringLiteral("%1 %2 fought.").arg(Count(fought), fought == 1 ? "bout" : "bouts"));
    // The warning count is appended to the fought line, e.g. "12 bouts fought.  2 bouts reported
    // an impossible state; the first: …".
    if (!run.Warnings.empty()) {
        lblStatus_->setText(lblStatus_->text() +
                            QStringLiteral("  %1 %2 an impossible state; the first: %3")
                                .arg(run.Warnings.size())
                                .arg(run.Warnings.size() == 1 ? "bout reported" : "bouts reported")
                                .arg(Text(run.Warnings.front())));
    }
    // Comes last, so the commands open only once all three pages are filled.
    SetRunning(false);
}

// Appends at the document's end, so calling it once per pairing in order builds the whole Summary
// page.
void FSchedulerResults::DisplaySummaryResults(int pairingNumber, const MatchupSummary& summary) {
    QTextCursor cursor(txtSummary_->document());
    cursor.movePosition(QTextCursor::End);
    for (const SummaryLine& line : SummaryPageLines(pairingNumber, summary)) {
        QTextBlockFormat block;
        block.setTabPositions(TabsOf(line));
        const LineLook look = LookOf(line.Kind);
        QTextCharFormat characters;
        characters.setForeground(look.colour);
        characters.setFontWeight(look.bold ? QFont::Bold : QFont::Normal);
        // A new document already has one empty block; the first line takes that block's format
        // instead of inserting a new one, so the page starts without a blank line.
        if (txtSummary_->document()->isEmpty()) {
            cursor.setBlockFormat(block);
            cursor.setBlockCharFormat(characters);
        } else {
            cursor.insertBlock(block, characters);
        }
        // Each line gets its own tab stops (TabsOf), so a heading and its detail lines can have
        // different columns.
        cursor.insertText(Text(line.Text), characters);
    }
}

void FSchedulerResults::FillDetails(const std::vector<ScheduledBoutResult>& bouts) {
    FormatResultsBox(txtDetails_, DetailLines(bouts));
}

// Builds a new page on each call; chartPage_ then points at the page just made.
void FSchedulerResults::FillChart(const std::vector<MatchupSummary>& summaries) {
    auto* page = new QWidget;
    page->setObjectName("fraChart");
    page->setStyleSheet("QWidget#fraChart { background: #10243a; }");
    const int width = kPages.width() - 20;
    if (summaries.empty()) {
        // With no pairings, the empty page just fills the visible area.
        page->resize(width, kPages.height() - 4);
    } else {
        std::vector<PairingChart> charts;
        for (const MatchupSummary& s : summaries) charts.push_back(ChartOf(s));
        // Each pairing gets a bar of its own height, so a long schedule scrolls rather than
        // squeezing its bars together.
        const int outcomeHeight = std::max(240, 130 + 30 * int(charts.size()));
        const int roundHeight = std::max(300, 200 + 18 * int((charts.size() + 1) / 2));
        QChartView* outcomes = OutcomeChart(charts, page);
        outcomes->setGeometry(0, 0, width, outcomeHeight);
        QChartView* rounds = RoundChart(charts, page);
        // The round chart sits 4 pixels under the outcome chart, and the page's height below
        // covers both.
        rounds->setGeometry(0, outcomeHeight + 4, width, roundHeight);
        page->resize(width, outcomeHeight + 4 + roundHeight);
    }
    chartArea_->setWidget(page);  // the former page goes with its charts
    chartPage_ = page;
}

int FSchedulerResults::Page() const {
    return pages_->currentIndex();
}

// The tabs are passed in page order, so tab n goes with page n.
void FSchedulerResults::SelectPage(int page) {
    SelectTabbedPage({tabs_.begin(), tabs_.end()}, pages_, page, 200);
}

// The run's name titles the progress label and the export file names; without one, "Scheduled
// bouts" is used.
QString FSchedulerResults::Subtitle() const {
    return name_.isEmpty() ? QStringLiteral("Scheduled bouts") : name_;
}

// The printed run: the Summary page's text and the Details page's bouts. Nothing before a run
// has filled the pages.
QString FSchedulerResults::RunResultsReport(bool saveToFile) {
    // An empty path means nothing was reported; SaveResults reads this as not saved.
    if (summaries_.empty() && bouts_.empty()) return {};
    return RunReport(this, context_.pickers.file, saveToFile, [this] {
        return SchedulerResultsReport(context_.env, Text(SummaryPageText(summaries_)),
                                      DetailLines(bouts_));
    });
}

void FSchedulerResults::PrintResults() {
    RunResultsReport(false);
}

// kept_ is set only when a path comes back, so a cancelled or failed save still leaves the results
// counted as unsaved.
bool FSchedulerResults::SaveResults() {
    const QString path = RunResultsReport(true);
    if (path.isEmpty()) return false;
    lblStatus_->setText(QStringLiteral("The results are saved as %1.").arg(path));
    kept_ = true;
    return true;
}

QString FSchedulerResults::UnsavedResults() const {
    // Returns nothing when the results are kept or there are no summaries, and also while a run
    // goes, since "Close" is disabled then.
    if (kept_ || summaries_.empty() || !Navigate(1)->isEnabled()) return QString();
    return QStringLiteral("The results of the scheduled bouts on the screen are not saved.");
}

// Writes two CSV files side by side in the chosen folder, named from Subtitle; a cancelled folder
// question or a "No" to replacing writes nothing.
void FSchedulerResults::ExportResults() {
    if (!folderPicker_) return;
    const QString folder = folderPicker_(this, Text(context_.env.SavedFileFolder(8)));
    if (folder.isEmpty()) return;
    // The trailing slash makes absolutePath return the folder itself, e.g. "C:/out" gives
    // "C:/out/Big Night", and then "C:/out/Big Night Summary.csv".
    const QString base = QFileInfo(folder + "/").absolutePath() + "/" + Subtitle();
    const QString summaryFile = base + " Summary.csv";
    const QString detailsFile = base + " Details.csv";
    // Asks once when either file exists; any answer but Yes leaves both files as they are.
    if (QFileInfo::exists(summaryFile) || QFileInfo::exists(detailsFile)) {
        const auto answer = QMessageBox::question(
            this, "Korvell 2001",
            QStringLiteral("\"%1 Summary.csv\" or \"%1 Details.csv\" exists in %2. Replace them?")
                .arg(Subtitle(), folder),
            QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes) return;
    }
    // A failed write shows its message and returns before kept_ is set, so the results stay
    // counted as unsaved.
    try {
        WriteCsvFile(summaryFile.toStdString(), SummaryCsv(summaries_));
        WriteCsvFile(detailsFile.toStdString(), DetailsCsv(summaries_, bouts_));
    } catch (const std::exception& error) {
        Warn(this, QStringLiteral("The results could not be exported.\n\n%1")
                       .arg(QString::fromUtf8(error.what())));
        return;
    }
    lblStatus_->setText(QStringLiteral("Exported \"%1 Summary.csv\" and \"%1 Details.csv\" to %2.")
                            .arg(Subtitle(), QDir::toNativeSeparators(folder)));
    // An export counts as keeping the results, so closing afterwards does not ask.
    kept_ = true;
}

}  // namespace korvell::ui
