/*
 * Builds and drives the ring screen for one bout. It lays out fixed-position widgets on the 800 x
 * 600 screen: a scoreboard, two corner panels (slots 1 and 2 of each per-corner array), strategy
 * controls, the command row, and one commentary pane per round. The bout engine updates the screen
 * through the Show*, Write* and ChooseStrategies calls. It keeps its own loop running inside this
 * widget through PumpEvents and Delay, which process Qt events and then copy the Stop/Continue
 * flags set by the button handlers into the BoutState through ApplyPresses. A bout runs
 * ShowRingScreen (which resets everything), then per round ChooseStrategies, ShowRoundStart and
 * the panel and commentary updates, and ends with UnloadRingScreen, which saves the pacing
 * settings; the post-fight screens are made on first use and dropped by UnloadPostFightScreens.
 */
#include "screens/ring/ring_screen.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QEventLoop>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "engine/bout_context.h"
#include "outside/formats.h"
#include "outside/lookup_tables.h"
#include "outside/settings_store.h"
#include "screens/kit/bout_style.h"
#include "screens/kit/rich_text_view.h"
#include "screens/pickers/strategy_picker.h"
#include "screens/postfight/post_fight.h"
#include "screens/ring/score_cards.h"
#include "shell/form_helpers.h"
#include "shell/pictures.h"
#include "shell/program_flows.h"
#include "shell/stage.h"

namespace korvell::ui {
namespace {

// Where the pieces sit on the 800 x 600 screen.
constexpr int kPanelWidth = 190;
constexpr int kPanelTop = 52;
constexpr QSize kFigureSize(170, 227);
constexpr int kTabsTop = 282;
constexpr int kRowsTop = 304;
constexpr int kRowHeight = 13;
// The monitor picture's frame along the bottom of the screen, running from y 428 to the screen's
// foot.
constexpr QRect kMonitor(8, 428, 784, 166);
// The region inside the monitor where the commentary panes sit. BuildMonitor trims it with
// WholeLinesArea so each pane holds whole lines only.
constexpr QRect kPaneArea(26, 458, 748, 126);

// Corner 1 sits 8 px from the left edge. Any other corner sits 8 px from the right edge: 800 - 8 -
// 190 = 602.
int PanelLeft(int k) {
    return k == 1 ? 8 : 800 - 8 - kPanelWidth;
}

// Captions pair index for index with kCornerValueNames and with the `corner` array in
// ShowRingPanels, so reordering one means reordering all three.
const std::array<const char*, 9> kCornerCaptions = {
    "Control Factor:",  "Hitting Power:",     "Endurance:",        "Defense:", "Punching:",
    "Counterpunching:", "Chin vs Knockdown:", "Chin vs Knockout:", "Recovery:"};
// Each name gets "_k" appended when its label is made, e.g. "lblCf_1" for corner 1.
const std::array<const char*, 9> kCornerValueNames = {
    "lblCf", "lblHp", "lblE10", "lblDefn", "lblPl", "lblCp", "lblKdr1", "lblKo", "lblKdr2"};
// The Stats tab: a row of column headings, then each figure for the round (the one under way,
// or between rounds the one just fought) and for the bout so far.
struct StatsRow {
    // Text of the row's left-hand caption label.
    const char* caption;
    const char* roundValue;  // null: the figure is kept for the bout only
    // Object-name stem of the bout-column label; every row has one.
    const char* boutValue;
};
// Row order must match the `figures` array in ShowRingPanels. Row 3 (Power Punches) also carries
// the punch-kind tooltip.
const std::array<StatsRow, FRing::kStatsRows> kStatsRowNames = {{
    {"Thrown:", "lblThrown", "lblThrownBout"},
    {"Landed:", "lblTotal", "lblTotalBout"},
    {"Jabs:", "lblJabs", "lblJabsBout"},
    {"Power Punches:", "lblPower", "lblPowerBout"},
    {"KDs Scored:", "lblKDsRound", "lblKDs"},
    {"Knocked Down:", "lblKD3", "lblKD3Bout"},
    {"Points:", "lblPoints", "lblPointsBout"},
    {"Fouls:", nullptr, "lblFouls"},
}};
// The caption column plus two figure columns: 88 + 2 * 45 = 178, exactly the width of the rows
// widget (kPanelWidth - 12).
constexpr int kStatsCaptionWidth = 88;
constexpr int kStatsColumnWidth = 45;
// Indexed by cut location 1..8, the same numbers that ResetForBout and ShowInjuryPanels use. Slot
// 0 is never built into a mark.
const std::array<const char*, 9> kCutNames = {"",
                                              "shpBloodyNose",
                                              "shpSplitLip",
                                              "shpCutOverREye",
                                              "shpCutOverLEye",
                                              "shpCutUnderREye",
                                              "shpCutUnderLEye",
                                              "shpGashOverREye",
                                              "shpGashOverLEye"};
// Tip i is tied by a line to marks[i] in BuildConditionMarks. Tips 1-6 form the column beside the
// head, and 0, 7 and 8 are placed by hand.
const std::array<const char*, 9> kTipTexts = {"Endurance",    "Gash Over",          "Cut /",
                                              "Cut UnderEye", "Swelling",           "Bloody Nose",
                                              "Split Lip",    "Carrying Hands Low", "Fatigued"};

// Round marks get half their height as corner radius, so the 11 x 11 fatigue dot gets 5 px and the
// 5 x 5 nose mark 2 px. Flat marks get 1 px.
int MarkRadius(const QWidget* mark) {
    return mark->property("Round").toBool() ? mark->height() / 2 : 1;
}

// A mark is quiet (a faint outline) until the bout gives it a colour.
void QuietMark(QWidget* mark) {
    // Resetting the palette drops the colour SetFillColor stored. A later PaintMark with the same
    // colour then repaints instead of being skipped by its unchanged-colour check.
    mark->setPalette(QPalette());
    mark->setStyleSheet(
        QStringLiteral("#%1 { background: transparent; border: none; }").arg(mark->objectName()));
}

// Marks ignore the mouse, so hover reaches the tip-trigger areas beneath them. The "Round"
// property chooses the corner radius PaintMark uses.
QWidget* MakeMark(QWidget* parent, const QString& name, const QRect& geometry, bool round) {
    auto* mark = new QWidget(parent);
    mark->setObjectName(name);
    mark->setGeometry(geometry);
    mark->setAttribute(Qt::WA_StyledBackground);
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    mark->setProperty("Round", round);
    QuietMark(mark);
    return mark;
}

// Paints a mark; FillColor reads the colour back from the palette.
void PaintMark(QWidget* mark, const QColor& colour) {
    // A null mark is ignored. An unchanged colour returns early, so the repeated fatigue updates
    // from ShowInjuryPanels rebuild no style sheet.
    if (!mark || FillColor(mark) == colour) return;
    SetFillColor(mark, colour);
    const int radius = MarkRadius(mark);
    mark->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid rgba(0,0,0,120);"
                                       " border-radius: %3px; }")
                            .arg(mark->objectName(), colour.name())
                            .arg(radius));
}

// Thin lines from each tip to the mark it names, drawn while the tips show.
class TipLines : public QWidget {
  public:
    // The overlay spans the whole tip area, so it must not swallow the hover events the tip
    // triggers rely on.
    explicit TipLines(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Stores plain pointers. Tip and mark are siblings of this overlay on the ring screen, so
    // their geometries share its parent's coordinates.
    void Add(QLabel* tip, QWidget* mark) { pairs_.emplace_back(tip, mark); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const auto& [tip, mark] : pairs_) {
            // Subtracting pos() maps parent coordinates into this overlay's own.
            const QRect t = tip->geometry().translated(-pos());
            const QPoint target = mark->geometry().center() - pos();
            // The line starts on the tip's edge that faces the mark. A mark left or right of the
            // tip uses that side at mid-height; one within the tip's width uses the top or bottom
            // edge at mid-width. Example: a tip spanning x 20..115 and a mark at x 130 gives a
            // start of (116, tip centre y).
            const QPoint from(target.x() < t.left()    ? t.left()
                              : target.x() > t.right() ? t.right() + 1
                                                       : t.center().x(),
                              target.x() >= t.left() && target.x() <= t.right()
                                  ? (target.y() < t.top() ? t.top() : t.bottom() + 1)
                                  : t.center().y());
            // A translucent line, then a solid dot at the mark's centre so the end point reads
            // clearly.
            painter.setPen(QPen(QColor(255, 228, 43, 150), 1));
            painter.drawLine(from, target);
            painter.setBrush(QColor(255, 228, 43));
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(QPointF(target), 1.8, 1.8);
        }
    }

  private:
    std::vector<std::pair<QLabel*, QWidget*>> pairs_;
};

QColor ToColour(const PanelColour& c) {
    return QColor(c.Red, c.Green, c.Blue);
}

// What the power punches were, said when the pointer rests on their row.
QString PowerPunchesTip(const FighterRingPanel& p) {
    // Kinds 0 and 1 are left out because their counts have rows of their own (Landed, Jabs). The
    // loop lists kinds 2..5, so LandedThisRound and LandedInBout need at least six entries.
    static const std::array<const char*, 6> kKinds = {"",        "Jabs",         "Hooks",
                                                      "Crosses", "Combinations", "Upper Cuts"};
    // FiguresRound is the same round the Stats tab heading names.
    QString tip = QStringLiteral("Landed in round %1 / in the bout:").arg(p.FiguresRound);
    for (std::size_t kind = 2; kind <= 5; ++kind) {
        tip += QStringLiteral("\n%1: %2 / %3")
                   .arg(QString::fromLatin1(kKinds[kind]))
                   .arg(p.LandedThisRound[kind])
                   .arg(p.LandedInBout[kind]);
    }
    return tip;
}

// The part of the pane area that holds whole lines of commentary, at the bottom of the area: a
// pane scrolled to its end (as the commentary keeps it) then starts with a whole line instead of
// the lower half of one under the header band. A line takes its own height and the half-line
// gap written after it.
QRect WholeLinesArea(const QTextEdit* pane, const QRect& area) {
    // The probe copies the pane's font and margin and inserts through TextViewBox, so the measured
    // line breaks into the same blocks the commentary writes. "Xg" spans both ascender and
    // descender.
    QTextEdit probe;
    probe.setFont(pane->font());
    probe.document()->setDocumentMargin(pane->document()->documentMargin());
    TextViewBox(&probe).InsertText("Xg\r\n");
    QTextDocument& document = *probe.document();
    document.setTextWidth(area.width());
    const QTextBlock line = document.firstBlock();
    const auto height = [&document](const QTextBlock& block) {
        return document.documentLayout()->blockBoundingRect(block).height();
    };
    // One commentary line plus the gap block that TextViewBox makes from the trailing line ending.
    const qreal unit = height(line) + height(line.next());
    const qreal margins = 2 * document.documentMargin();
    // At least one line is kept even when the area is too short. Example: height 126, margins 2 *
    // 2 = 4 and a unit of 24 px give int(122 / 24) = 5 lines and a rect 124 px tall, whose top is
    // 583 + 1 - 124 = 460.
    const int lines = std::max(1, int((area.height() - margins) / unit));
    const int tall = int(std::ceil(margins + lines * unit));
    // The rect keeps the area's bottom edge, so any spare pixels fall above the first line.
    return QRect(area.x(), area.bottom() + 1 - tall, area.width(), tall);
}

}  // namespace

// ReadPacingSettings must follow BuildCenter, because it sets the auto-scroll toggle that
// BuildCenter creates.
FRing::FRing(ProgramServices& services, QWidget* parent) : QWidget(parent), services_(services) {
    setObjectName("FRing");
    setFixedSize(kScreenWidth, kScreenHeight);
    setFocusPolicy(Qt::StrongFocus);
    ApplyPicture(this, 1008);
    // Nothing is connected to the wake timer. While it runs, its 40 ms ticks are events, and they
    // end the blocking wait in PumpEvents.
    wake_ = new QTimer(this);
    wake_->setInterval(40);

    BuildHeader();
    BuildCornerPanel(1);
    BuildCornerPanel(2);
    BuildCenter();
    BuildMonitor();
    ReadPacingSettings();
    InstallScreenKeys(this, {"cmdNavigate_1"}, {});
    // Closing the program stops the bout where it stands, as Stop does.
    connect(&services_.stage, &FBlackBG::QuitRequested, this, &FRing::PressStop);
    // An empty string means there is nothing to warn about. The warning text is returned only
    // while a bout is loaded.
    services_.stage.AddCloseCheck(this, [this] {
        return loaded_ ? QStringLiteral(
                             "A bout is on the ring screen: quitting stops it, and it "
                             "leaves no result.")
                       : QString();
    });
    // Stays hidden until ShowRingScreen adopts and shows it.
    hide();
}

// This runs before QWidget deletes its children. So even when ScoreCard fell back to making this
// widget the parent, the card is deleted once, here.
FRing::~FRing() {
    // The card lives on the stage beside the ring, not inside it.
    delete scoreCard_;
}

// --- building ---------------------------------------------------------------------

void FRing::BuildHeader() {
    MakePanel(this, "shpScoreboard", QRect(312, 6, 176, 70), kGold, 200);
    MakeLabel(this, "lblRoundCaption", "ROUND:", QRect(322, 12, 80, 16), 11, true, "#C9D1E0");
    round_ = MakeLabel(this, "lblRound", "0", QRect(322, 28, 64, 40), 34, true, "#F2F4F7");
    MakeLabel(this, "lblTimerCaption", "CLOCK", QRect(392, 12, 86, 16), 11, true, "#C9D1E0",
              int(Qt::AlignRight | Qt::AlignVCenter));
    // The clock's label is right-aligned, so the changing time grows leftward from a fixed edge.
    timer_ = MakeLabel(this, "lblTimer", "0:00", QRect(382, 28, 98, 40), 32, true, kGold,
                       int(Qt::AlignRight | Qt::AlignVCenter));
    QFont clock = StyleFont(32, true);
    // A fixed-width face keeps each digit the same width, so the clock does not shift as the
    // seconds change.
    clock.setFamily("DejaVu Sans Mono");
    timer_->setFont(clock);

    // Corner 1 is blue with left-aligned text at x 10. Corner 2 is red with right-aligned text at
    // x 490, so its right edge sits at 790.
    for (int k = 1; k <= 2; ++k) {
        CornerPanel& c = corners_[std::size_t(k)];
        const int align = int((k == 1 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        const int left = k == 1 ? 10 : 490;
        c.name = MakeLabel(this, QStringLiteral("lblFighter_%1").arg(k), QStringLiteral("Fighter"),
                           QRect(left, 6, 300, 24), 18, true, "#F2F4F7", align);
        c.record = MakeLabel(this, QStringLiteral("lblRecord_%1").arg(k),
                             QStringLiteral("0 - 0 - 0"), QRect(left, 29, 300, 17), 12, false,
                             k == 1 ? kBlueCorner : kRedCorner, align);
        auto* stripe = new QWidget(this);
        stripe->setObjectName(QStringLiteral("shpCornerStripe_%1").arg(k));
        // A 3 px colour bar at y 48, just above the panel top at 52.
        stripe->setGeometry(PanelLeft(k), 48, kPanelWidth, 3);
        SetFillColor(stripe, QColor(k == 1 ? kBlueCorner : kRedCorner));
    }
}

void FRing::BuildCornerPanel(int k) {
    CornerPanel& c = corners_[std::size_t(k)];
    const int x = PanelLeft(k);
    // Each figure stands toward the ring, leaving room for the tips on the outer side.
    const QRect figure(QPoint(x + (k == 1 ? 20 : 0), kPanelTop), kFigureSize);

    // Widgets stack in creation order: this hide-tips area first, then the figure picture, the
    // marks and tips, and finally the trigger on top.
    auto* off = new QWidget(this);
    off->setObjectName(QStringLiteral("lblTipTriggerOff_%1").arg(k));
    // Reaches 6 px beyond the panel on each side and runs from y 50 down to 282, where the tabs
    // begin. Leaving the trigger for this area hides the tips.
    off->setGeometry(x - 6, kPanelTop - 2, kPanelWidth + 12, 232);
    off->setAttribute(Qt::WA_Hover);
    off->installEventFilter(this);
    c.tipTriggerOff = off;

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("imgFighterInfo_%1").arg(k));
    image->setGeometry(figure);
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    ApplyPicture(image, k == 1 ? 10081 : 10082);

    BuildConditionMarks(k, figure);

    // The trigger lies over the figure, inside the wider area that takes the tips away.
    auto* trigger = new QWidget(this);
    trigger->setObjectName(QStringLiteral("lblTipTrigger_%1").arg(k));
    // Inset 14 px at the sides, 10 px at the top and 40 px at the bottom: 142 x 177 px over the
    // figure.
    trigger->setGeometry(figure.adjusted(14, 10, -14, -40));
    trigger->setAttribute(Qt::WA_Hover);
    trigger->installEventFilter(this);
    c.tipTrigger = trigger;
    // Tips are raised above the trigger so they are drawn over it. Because they ignore the mouse,
    // the trigger still gets the hover.
    for (QLabel* tip : c.tips) tip->raise();

    // Corner and Stats tabs and their rows.
    MakePanel(this, QStringLiteral("shpPanel_%1").arg(k),
              QRect(x, kTabsTop + 20, kPanelWidth, 9 * kRowHeight + 10),
              k == 1 ? kBlueCorner : kRedCorner, 205);
    auto* cornerTab = new QPushButton(QStringLiteral("Corner"), this);
    cornerTab->setObjectName(QStringLiteral("optCornerTab1_%1").arg(k));
    auto* statsTab = new QPushButton(QStringLiteral("Stats"), this);
    statsTab->setObjectName(QStringLiteral("optStatsTab1_%1").arg(k));
    // Selected tab bold on &H00000080&, the other plain on &H00000040&.
    for (QPushButton* tab : {cornerTab, statsTab}) {
        StyleTab(tab, QColor(BgrColor(0x000080)).name(), QColor(BgrColor(0x000040)).name());
        tab->setFocusPolicy(Qt::TabFocus);
    }
    // Each panel's two tabs are a group of their own.
    cornerTab->setAutoExclusive(false);
    statsTab->setAutoExclusive(false);
    cornerTab->setGeometry(x + 4, kTabsTop, 90, 21);
    statsTab->setGeometry(x + 96, kTabsTop, 90, 21);
    // SelectCornerTab sets both check states itself, so a click on an already-selected tab just
    // keeps it checked.
    connect(cornerTab, &QPushButton::clicked, this, [this, k] { SelectCornerTab(k, false); });
    connect(statsTab, &QPushButton::clicked, this, [this, k] { SelectCornerTab(k, true); });
    c.cornerTab = cornerTab;
    c.statsTab = statsTab;

    // The Corner and Stats tables share one rectangle. SelectCornerTab keeps only one visible, and
    // ResetForBout's call to it hides the Stats table for a new bout.
    for (int t = 0; t < 2; ++t) {
        auto* rows = new QWidget(this);
        rows->setObjectName(QStringLiteral("%1_%2").arg(t == 0 ? "fraCorner" : "fraStats").arg(k));
        rows->setGeometry(x + 6, kRowsTop + 2, kPanelWidth - 12, 9 * kRowHeight + 4);
        rows->setAttribute(Qt::WA_TranslucentBackground);
        (t == 0 ? c.cornerRows : c.statsRows) = rows;
    }
    for (int i = 0; i < 9; ++i) {
        // Each row is 13 px. The caption takes x 0..118 (178 - 60) and the value is right-aligned
        // in x 114..178.
        const QRect line(0, 2 + i * kRowHeight, kPanelWidth - 12, kRowHeight);
        MakeLabel(c.cornerRows, QStringLiteral("lblCornerRow_%1_%2").arg(i).arg(k),
                  kCornerCaptions[std::size_t(i)], line.adjusted(0, 0, -60, 0), 11, false,
                  "#C9D1E0");
        c.cornerValues[std::size_t(i)] = MakeLabel(
            c.cornerRows, QStringLiteral("%1_%2").arg(kCornerValueNames[std::size_t(i)]).arg(k),
            "0", line.adjusted(kPanelWidth - 12 - 64, 0, 0, 0), 11, true, "#F2F4F7",
            int(Qt::AlignRight | Qt::AlignVCenter));
    }
    BuildStatsRows(k);
}

void FRing::BuildStatsRows(int k) {
    CornerPanel& c = corners_[std::size_t(k)];
    const int right = int(Qt::AlignRight | Qt::AlignVCenter);
    // Column 0 holds round figures and column 1 bout figures. Row 0 holds the headings, so the
    // eight data rows are drawn at rows 1..8.
    const auto column = [](int row, int index) {
        return QRect(kStatsCaptionWidth + index * kStatsColumnWidth, 2 + row * kRowHeight,
                     kStatsColumnWidth, kRowHeight);
    };
    c.statsRoundHeading = MakeLabel(c.statsRows, QStringLiteral("lblStatsRound_%1").arg(k),
                                    QStringLiteral("Round"), column(0, 0), 11, true, kGold, right);
    MakeLabel(c.statsRows, QStringLiteral("lblStatsBout_%1").arg(k), QStringLiteral("Bout"),
              column(0, 1), 11, true, kGold, right);
    for (std::size_t i = 0; i < kStatsRows; ++i) {
        const StatsRow& row = kStatsRowNames[i];
        const int y = int(i) + 1;
        c.statsCaptions[i] = MakeLabel(
            c.statsRows, QStringLiteral("lblStatsRow_%1_%2").arg(i).arg(k), row.caption,
            QRect(0, 2 + y * kRowHeight, kStatsCaptionWidth, kRowHeight), 11, false, "#C9D1E0");
        // The Fouls row has no round label, so its statsRound slot is not filled here;
        // ShowRingPanels skips a row whose round label is null.
        if (row.roundValue) {
            c.statsRound[i] =
                MakeLabel(c.statsRows, QStringLiteral("%1_%2").arg(row.roundValue).arg(k), "0",
                          column(y, 0), 11, true, "#F2F4F7", right);
        }
        c.statsBout[i] = MakeLabel(c.statsRows, QStringLiteral("%1_%2").arg(row.boutValue).arg(k),
                                   "0", column(y, 1), 11, true, "#F2F4F7", right);
    }
}

void FRing::BuildConditionMarks(int k, const QRect& figure) {
    CornerPanel& c = corners_[std::size_t(k)];
    // The head of the figure: the blue corner faces right, the red corner left.
    const int hx = figure.x() + (k == 1 ? 76 : 94);  // where the figure's head is drawn
    const int hy = figure.y() + 48;

    // Endurance and fatigue read along the floor at the fighter's feet.
    const int barTop = kPanelTop + 216;
    // Blue bar at 14, red at 602 + 190 - 96 = 696, each 6 px in from the panel's outer edge.
    const int barLeft = k == 1 ? PanelLeft(k) + 6 : PanelLeft(k) + kPanelWidth - 6 - 90;
    auto* track = MakeMark(this, QStringLiteral("shpEnduranceTrack_%1").arg(k),
                           QRect(barLeft, barTop, 90, 9), false);
    track->setStyleSheet(QStringLiteral("#%1 { background: rgba(0,0,0,170);"
                                        " border: 1px solid rgba(255,255,255,80); }")
                             .arg(track->objectName()));
    // The fill sits 1 px inside the 90 x 9 track, so its largest width is 88. ShowInjuryPanels
    // clamps to that.
    c.endurance = new QWidget(this);
    c.endurance->setObjectName(QStringLiteral("shpEndurance_%1").arg(k));
    c.endurance->setGeometry(barLeft + 1, barTop + 1, 88, 7);
    c.endurance->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetFillColor(c.endurance, QColor(0x2B, 0xB6, 0x73));
    // The dot sits beside the bar: 6 px past its right end for blue, 17 px before its left end for
    // red.
    c.fatigued = MakeMark(this, QStringLiteral("shpFatigued_%1").arg(k),
                          QRect(k == 1 ? barLeft + 96 : barLeft - 17, barTop - 1, 11, 11), true);
    // Starts grey. ShowInjuryPanels repaints it from FatigueColour on each update.
    PaintMark(c.fatigued, QColor(64, 64, 64));

    // Swelling grows outward from the eye, away from the face.
    c.rightSwelling = new QWidget(this);
    c.rightSwelling->setObjectName(QStringLiteral("shpSwellingREye_%1").arg(k));
    c.rightSwelling->setGeometry(hx - 15 - 24, hy - 4, 24, 4);
    c.leftSwelling = new QWidget(this);
    c.leftSwelling->setObjectName(QStringLiteral("shpSwellingLEye_%1").arg(k));
    c.leftSwelling->setGeometry(hx + 15, hy - 4, 24, 4);
    for (QWidget* bar : {c.rightSwelling, c.leftSwelling}) {
        SetFillColor(bar, QColor(0xB0, 0x4C, 0xE0));
        bar->setAttribute(Qt::WA_TransparentForMouseEvents);
        bar->hide();
    }

    // Stores mark `location` under the name kCutNames[location] + "_k".
    const auto cut = [&](int location, const QRect& geometry, bool round) {
        c.cuts[std::size_t(location)] =
            MakeMark(this, QString(kCutNames[std::size_t(location)]) + QStringLiteral("_%1").arg(k),
                     geometry, round);
    };
    // Mirrored about hx: gashes over the eyes (7, 8), cuts over (3, 4) and under (5, 6) the eyes,
    // then the nose (1, round) and the lip (2).
    cut(7, QRect(hx - 13, hy - 12, 9, 3), false);
    cut(8, QRect(hx + 4, hy - 12, 9, 3), false);
    cut(3, QRect(hx - 12, hy - 7, 7, 3), false);
    cut(4, QRect(hx + 5, hy - 7, 7, 3), false);
    cut(5, QRect(hx - 12, hy + 2, 7, 3), false);
    cut(6, QRect(hx + 5, hy + 2, 7, 3), false);
    cut(1, QRect(hx - 2, hy + 1, 5, 5), true);
    cut(2, QRect(hx - 4, hy + 9, 9, 3), false);
    // Under the lead glove.
    const int lead = hx + (k == 1 ? 58 : -58);
    c.handsLow = MakeMark(this, QStringLiteral("shpHandsLow_%1").arg(k),
                          QRect(lead - 13, hy + 30, 26, 4), false);

    // The tips: the head's six in a column beside the face, each led to its mark by a line.
    const std::array<QWidget*, 9> marks = {track,     c.cuts[7],       c.cuts[3],
                                           c.cuts[5], c.rightSwelling, c.cuts[1],
                                           c.cuts[2], c.handsLow,      c.fatigued};
    // Tips 4, 1, 2, 3, 5, 6 stack 17 px apart from 46 px above the head: hy - 46, -29, -12, +5,
    // +22, +39.
    const std::array<int, 6> headOrder = {4, 1, 2, 3, 5, 6};  // top to bottom beside the head
    auto* lines = new TipLines(this);
    lines->setObjectName(QStringLiteral("shpTipLines_%1").arg(k));
    // Extends 8 px beyond the panel on each side and 4 px above it, so lines reach tips that stick
    // out of the panel.
    lines->setGeometry(PanelLeft(k) - 8, kPanelTop - 4, kPanelWidth + 16, 236);
    lines->hide();
    c.tipLines = lines;
    for (int i = 0; i < 9; ++i) {
        auto* tip = MakeLabel(this, QStringLiteral("lblTip%1_%2").arg(k).arg(i),
                              kTipTexts[std::size_t(i)], QRect(0, 0, 96, 13), 9, false, kGold);
        tip->setStyleSheet(
            QStringLiteral("color: #FFE42B; background: rgba(0,0,0,200);"
                           " border: 1px solid rgba(255,228,43,90);"
                           " border-radius: 2px; padding: 0px 2px;"));
        tip->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Each tip is sized to its text before the placement below reads width().
        tip->adjustSize();
        tip->hide();
        c.tips[std::size_t(i)] = tip;
    }
    for (std::size_t row = 0; row < headOrder.size(); ++row) {
        QLabel* tip = c.tips[std::size_t(headOrder[row])];
        const int y = hy - 46 + int(row) * 17;
        // Blue tips end 24 px left of the head; red tips start 24 px right of it.
        tip->move(k == 1 ? hx - 24 - tip->width() : hx + 24, y);
    }
    // Endurance tip 17 px above the bar, lined up with the bar's outer end (left for blue, right
    // for red).
    c.tips[0]->move(k == 1 ? barLeft : barLeft + 90 - c.tips[0]->width(), barTop - 17);
    // Fatigued tip 4 px past the dot on the side away from the bar.
    c.tips[8]->move(
        k == 1 ? c.fatigued->geometry().right() + 4 : c.fatigued->x() - 4 - c.tips[8]->width(),
        c.fatigued->y() - 1);
    // Hands-low tip centred under the lead glove and clamped inside the panel. If centring would
    // put it left of PanelLeft(k), it starts at PanelLeft(k) instead.
    c.tips[7]->move(std::clamp(lead - c.tips[7]->width() / 2, PanelLeft(k),
                               PanelLeft(k) + kPanelWidth - c.tips[7]->width()),
                    hy + 38);
    for (int i = 0; i < 9; ++i) lines->Add(c.tips[std::size_t(i)], marks[std::size_t(i)]);
}

void FRing::BuildCenter() {
    for (int k = 1; k <= 2; ++k) {
        CornerPanel& c = corners_[std::size_t(k)];
        // Points boxes at x 210 and 800 - 210 - 92 = 498, either side of the centre.
        const int left = k == 1 ? 210 : 800 - 210 - 92;
        MakePanel(this, QStringLiteral("shpPoints_%1").arg(k), QRect(left, 88, 92, 54),
                  k == 1 ? kBlueCorner : kRedCorner, 190);
        MakeLabel(this, QStringLiteral("lblPointsCaption_%1").arg(k), "POINTS",
                  QRect(left, 91, 92, 14), 9, true, "#C9D1E0", int(Qt::AlignCenter));
        c.points = MakeLabel(this, QStringLiteral("lblPointsScored_%1").arg(k), "0",
                             QRect(left, 104, 92, 34), 26, true, "#F2F4F7", int(Qt::AlignCenter));
        const int align = int((k == 1 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        const int strategyLeft = k == 1 ? 210 : 800 - 210 - 170;
        MakeLabel(this, QStringLiteral("lblStrategyCaption_%1").arg(k), "STRATEGY",
                  QRect(strategyLeft, 148, 170, 14), 9, true, "#C9D1E0", align);
        c.strategy = MakeLabel(this, QStringLiteral("lblStrategy_%1").arg(k), "",
                               QRect(strategyLeft, 161, 170, 18), 12, true,
                               k == 1 ? kBlueCorner : kRedCorner, align);
        // Shares its area with the Select Strategy button at y 182..206. The button shows only
        // during ChooseStrategies, and the note only when ShowStrategy writes one.
        c.refused = MakeLabel(this, QStringLiteral("lblStrategyRefused_%1").arg(k), "",
                              QRect(strategyLeft, 180, 170, 28), 10, false, "#FFB347", align);
        c.refused->setWordWrap(true);
        c.refused->setToolTip(
            QStringLiteral("A fighter follows the corner's strategy as far as intellect, the "
                           "corner's advice and a liking for it allow."));
        c.refused->hide();
        auto* select = new QPushButton(QStringLiteral("Select Strategy"), this);
        select->setObjectName(QStringLiteral("lblSelStrategy_%1").arg(k));
        select->setGeometry(strategyLeft + (k == 1 ? 0 : 170 - 140), 182, 140, 24);
        select->setFont(StyleFont(12, true));
        select->setCursor(Qt::PointingHandCursor);
        select->setFocusPolicy(Qt::TabFocus);
        select->setStyleSheet(QStringLiteral(
            "QPushButton { color: #10141E; background: #FFE42B; border: 1px solid #8A7410;"
            " border-radius: 4px; } QPushButton:hover { background: #FFF07A; }"
            " QPushButton:focus { border: 2px solid #FFFFFF; }"));
        // "Tag" holds the chosen strategy number, 0 meaning none. PickStrategy writes it, and
        // ChooseStrategies resets it and reads it back.
        select->setProperty("Tag", 0);
        select->hide();
        connect(select, &QPushButton::clicked, this, [this, k] { PickStrategy(k); });
        c.selectStrategy = select;
    }

    // One row of commands across the centre, under the two panels' points and strategy areas.
    const int y = 386;
    stop_ = new QPushButton(QStringLiteral("Stop"), this);
    stop_->setObjectName("cmdNavigate_0");
    stop_->setGeometry(206, y, 62, 30);
    scoreCards_ = new QPushButton(QStringLiteral("Score Cards"), this);
    scoreCards_->setObjectName("cmdNavigate_2");
    scoreCards_->setGeometry(272, y, 100, 30);
    // The speed is a pause: the command that shortens it (cmdScrollSpeed 0) makes the commentary
    // run faster and reads "+", the one that lengthens it reads "-".
    speed_[1] = new QPushButton(QStringLiteral("\u2212"), this);
    speed_[1]->setObjectName("cmdScrollSpeed_1");
    speed_[1]->setGeometry(382, y, 30, 30);
    speed_[1]->setAccessibleName(QStringLiteral("Slower commentary"));
    autoScrollToggle_ = new QPushButton(QStringLiteral(">"), this);
    autoScrollToggle_->setObjectName("cmdAutoScroll");
    autoScrollToggle_->setGeometry(414, y, 34, 30);
    speed_[0] = new QPushButton(QStringLiteral("+"), this);
    speed_[0]->setObjectName("cmdScrollSpeed_0");
    speed_[0]->setGeometry(450, y, 30, 30);
    speed_[0]->setAccessibleName(QStringLiteral("Faster commentary"));
    continue_ = new QPushButton(QStringLiteral("Continue"), this);
    continue_->setObjectName("cmdNavigate_1");
    continue_->setGeometry(490, y, 104, 30);
    // The text of each command is set before StyleCommand runs.
    for (QPushButton* b :
         {stop_, scoreCards_, speed_[1], autoScrollToggle_, speed_[0], continue_}) {
        StyleCommand(b);
    }
    // The check state mirrors autoScroll_. ToggleAutoScroll sets it again after each change.
    autoScrollToggle_->setCheckable(true);
    autoScrollToggle_->setToolTip(QString());
    // The filter lets eventFilter set the speed tooltip on Enter and clear it on Leave.
    for (QPushButton* b : speed_) {
        b->setFont(StyleFont(15, true));
        b->setAttribute(Qt::WA_Hover);
        b->installEventFilter(this);
    }
    // Continue stays off until the engine calls EnableContinue or ChooseStrategies.
    continue_->setEnabled(false);
    MakeLabel(this, "lblPacingCaption", "AUTO-SCROLL", QRect(382, y + 31, 98, 12), 8, true,
              "#8A93A6", int(Qt::AlignCenter));

    connect(stop_, &QPushButton::clicked, this, &FRing::AskStop);
    connect(continue_, &QPushButton::clicked, this, &FRing::PressContinue);
    connect(scoreCards_, &QPushButton::clicked, this, &FRing::ShowScoreCard);
    // "+" lowers the pause by 5 and "−" raises it by 5; SetScrollSpeed keeps the result within
    // 0..100.
    connect(speed_[0], &QPushButton::clicked, this, [this] { StepScrollSpeed(-5); });
    connect(speed_[1], &QPushButton::clicked, this, [this] { StepScrollSpeed(5); });
    connect(autoScrollToggle_, &QPushButton::clicked, this, &FRing::ToggleAutoScroll);
}

void FRing::BuildMonitor() {
    auto* monitor = new QLabel(this);
    monitor->setObjectName("imgMonitor");
    monitor->setGeometry(kMonitor);
    ApplyPicture(monitor, 10083);
    MakeLabel(this, "lblMonitorCaption", "PLAY-BY-PLAY", QRect(30, 437, 160, 16), 10, true,
              "#8A93A6");
    const int tabWidth = 24;
    // Tabs are aligned to the pane area's right edge: 773 - n * 24 + 1, where n is
    // kCommentaryPanes.
    const int tabsLeft = kPaneArea.right() - kCommentaryPanes * tabWidth + 1;
    // One pane per round. All share one rectangle, and SelectCommentaryTab shows one at a time.
    for (int i = 1; i <= kCommentaryPanes; ++i) {
        auto* pane = new QTextEdit(this);
        pane->setObjectName(QStringLiteral("txtCommentary_%1").arg(i));
        pane->setGeometry(kPaneArea);
        pane->setReadOnly(true);
        pane->setFrameShape(QFrame::NoFrame);
        pane->setFocusPolicy(Qt::NoFocus);
        pane->setTextInteractionFlags(Qt::NoTextInteraction);
        pane->setFont(StyleFont(13));
        pane->setStyleSheet(
            QStringLiteral("QTextEdit { background: transparent; color: #F2F4F7; }"
                           "QScrollBar:vertical { background: #0B0F18; width: 8px; margin: 0; }"
                           "QScrollBar::handle:vertical { background: #3A4458; border-radius: 4px;"
                           " min-height: 20px; }"
                           "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"));
        pane->viewport()->setAutoFillBackground(false);
        // WholeLinesArea copies this margin into its probe, so it must be set before the trim
        // below.
        pane->document()->setDocumentMargin(2);
        pane->setGeometry(WholeLinesArea(pane, kPaneArea));
        pane->hide();
        panes_[std::size_t(i)] = pane;
        // Commentary is written through this box. ResetForBout replaces it along with the pane's
        // text.
        boxes_[std::size_t(i)] = std::make_unique<TextViewBox>(pane);

        auto* tab = new QPushButton(QString::number(i), this);
        tab->setObjectName(QStringLiteral("optCommentaryTab_%1").arg(i));
        tab->setGeometry(tabsLeft + (i - 1) * tabWidth, 437, tabWidth - 2, 17);
        tab->setFocusPolicy(Qt::TabFocus);
        tab->setCursor(Qt::PointingHandCursor);
        tab->setFont(StyleFont(10));
        tab->setStyleSheet(QStringLiteral(
            "QPushButton { color: #8A93A6; background: #141A26; border: 1px solid #2A3242;"
            " border-radius: 3px; }"
            "QPushButton[current=\"true\"] { color: #10141E; background: #FFE42B;"
            " font-weight: bold; }"
            "QPushButton:focus { border: 2px solid #FFFFFF; }"));
        tab->hide();
        connect(tab, &QPushButton::clicked, this, [this, i] { SelectCommentaryTab(i); });
        tabs_[std::size_t(i)] = tab;
    }
}

// --- settings ---------------------------------------------------------------------

void FRing::ReadPacingSettings() {
    // A missing or non-numeric value falls back to kDefaultScrollSpeed; any other is clamped, so
    // "150" becomes 100.
    const std::string speed = GetAppSetting(services_.env, "ScrollSpeed");
    bool ok = false;
    const int value = QString::fromStdString(speed).trimmed().toInt(&ok);
    scrollSpeed_ = speed.empty() || !ok ? kDefaultScrollSpeed : std::clamp(value, 0, 100);
    autoScroll_ = AppSettingIsTrue(services_.env, "UseAutoScroll", false);
    autoScrollToggle_->setChecked(autoScroll_);
    // "||" means auto-scroll is running and ">" means it is paused, as ToggleAutoScroll also
    // shows.
    autoScrollToggle_->setText(autoScroll_ ? QStringLiteral("||") : QStringLiteral(">"));
}

void FRing::SavePacingSettings() {
    // keepPacing_ decides whether this bout's pace is written back at all.
    if (!keepPacing_) return;
    try {
        SaveAppSetting(services_.env, "ScrollSpeed", std::int64_t{scrollSpeed_});
        SaveAppSetting(services_.env, "UseAutoScroll", autoScroll_);
    } catch (const std::exception&) {
        // Pacing is a convenience: a settings file that cannot be written keeps the old pace.
    }
}

// --- commands ---------------------------------------------------------------------

void FRing::PressStop() {
    // Only sets the flag. ApplyPresses then writes StopRequested = -1 into the bout state on every
    // later pump until ResetForBout. Quitting from the stage calls this directly, skipping
    // AskStop's question.
    stopPressed_ = true;
    WakeWaits();
}

void FRing::AskStop() {
    // Once a stop is pressed, further clicks are ignored. With no bout loaded, it stops without
    // asking.
    if (stopPressed_) return;
    // A bout stopped is not recorded: a stray click or key must not throw it away.
    if (loaded_ && AskAboutWork(this, QStringLiteral("Stop this bout? It will not be recorded."),
                                QString(), QStringLiteral("Stop Bout")) != WorkAnswer::Discard) {
        return;
    }
    PressStop();
}

void FRing::PressContinue() {
    // The engine sees the press at its next PumpEvents, Delay or ApplyPresses, not here.
    continuePressed_ = true;
    WakeWaits();
}

void FRing::WakeWaits() {
    // Only Stop cuts a running Delay short. A Continue press is picked up after the delay ends.
    if (delayLoop_ && stopPressed_) delayLoop_->quit();
}

void FRing::SetScrollSpeed(int speed) {
    scrollSpeed_ = std::clamp(speed, 0, 100);
}

void FRing::StepScrollSpeed(int delta) {
    SetScrollSpeed(scrollSpeed_ + delta);
    // A button's tooltip text otherwise updates only on Enter, so the new value is shown at once
    // just under the hovered button.
    const QString tip = SpeedTip();
    for (QPushButton* b : speed_) {
        if (b->underMouse()) {
            b->setToolTip(tip);
            QToolTip::showText(b->mapToGlobal(QPoint(0, b->height())), tip, b);
        }
    }
}

QString FRing::SpeedTip() const {
    // The setting is a pause between lines; the user reads a speed, which "+" raises.
    return QStringLiteral("Scroll Speed: %1").arg(100 - scrollSpeed_);
}

void FRing::ToggleAutoScroll() {
    if (autoScroll_) {
        autoScroll_ = false;
        autoScrollToggle_->setText(QStringLiteral(">"));
    } else {
        autoScroll_ = true;
        autoScrollToggle_->setText(QStringLiteral("||"));
        // Releases the pause that is waiting for Continue, then leaves pacing to the clock.
        PressContinue();
        // Disabled again right after the press, so the user cannot press Continue while the clock
        // paces the bout.
        continue_->setEnabled(false);
    }
    autoScrollToggle_->setChecked(autoScroll_);
}

void FRing::SetAutopilot(int dwellMs) {
    // A negative dwell counts as 0, which turns the automatic press off.
    autopilotMs_ = std::max(0, dwellMs);
}

void FRing::ScheduleAutopilotPress() {
    if (autopilotMs_ <= 0) return;
    // The condition is checked when the timer fires, so a wait already ended by the user is left
    // alone. The timer's context is this widget, so it does not fire after the widget is gone.
    QTimer::singleShot(autopilotMs_, this, [this] {
        if (waiting_ && !continuePressed_) PressContinue();
    });
}

void FRing::SelectCornerTab(int k, bool stats) {
    CornerPanel& c = corners_[std::size_t(k)];
    c.cornerTab->setChecked(!stats);
    c.statsTab->setChecked(stats);
    QWidget* shown = stats ? c.statsRows : c.cornerRows;
    QWidget* hidden = stats ? c.cornerRows : c.statsRows;
    // Already showing the requested table, so the fade is not restarted.
    if (!shown->isHidden() && hidden->isHidden()) return;
    hidden->hide();
    shown->show();
    // A short fade stands in for the wipe between the two tables.
    auto* effect = new QGraphicsOpacityEffect(shown);
    shown->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", shown);
    // While the screen is hidden, as during ResetForBout, the zero duration ends the fade at once.
    fade->setDuration(isVisible() ? 300 : 0);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    connect(fade, &QPropertyAnimation::finished, shown,
            [shown] { shown->setGraphicsEffect(nullptr); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void FRing::SelectCommentaryTab(int index) {
    // Numbers outside 1..kCommentaryPanes are ignored.
    if (index < 1 || index > kCommentaryPanes) return;
    QTextEdit* pane = panes_[std::size_t(index)];
    // The new pane is shown before the old one is hidden, so the area is never blank between the
    // two.
    pane->show();
    pane->raise();
    pane->update();
    tabs_[std::size_t(index)]->setProperty("current", true);
    // Unpolishing and polishing again makes the style sheet's [current="true"] rule follow the
    // changed property.
    tabs_[std::size_t(index)]->style()->unpolish(tabs_[std::size_t(index)]);
    tabs_[std::size_t(index)]->style()->polish(tabs_[std::size_t(index)]);
    if (index != currentTab_) {
        if (currentTab_ >= 1 && currentTab_ <= kCommentaryPanes) {
            QAbstractButton* old = tabs_[std::size_t(currentTab_)];
            panes_[std::size_t(currentTab_)]->hide();
            old->setProperty("current", false);
            old->style()->unpolish(old);
            old->style()->polish(old);
        }
        currentTab_ = index;
    }
}

void FRing::PickStrategy(int k) {
    QPushButton* label = corners_[std::size_t(k)].selectStrategy;
    // The picker opens just below the label.
    const int chosen = strategyPicker_ ? strategyPicker_(label) : GetStrategy(label);
    // 0 means nothing was chosen. The button's text and Tag keep any earlier pick for this round.
    if (chosen == 0) return;
    label->setText(QString::fromStdString(StrategyName(chosen)));
    label->setProperty("Tag", chosen);
    corners_[std::size_t(k)].strategy->setText(label->text());
}

void FRing::ShowStrategy(int k, int inForce) {
    CornerPanel& c = corners_[std::size_t(k)];
    // The panel names the corner's choice for the round. A fighter takes it only as far as his
    // intellect, his corner's advice and his liking for it go; when he fights his own way, or
    // covers up while hurt, the note under the name says so.
    const bool ignored = c.requested != 0 && inForce == 0;
    c.strategy->setText(QString::fromStdString(StrategyName(ignored ? c.requested : inForce)));
    QString note;
    if (ignored) {
        note = QStringLiteral("Not followed by the fighter");
    } else if (c.requested != 0 && inForce != c.requested) {
        note = QStringLiteral("Instead of \u201C%1\u201D")
                   .arg(QString::fromStdString(StrategyName(c.requested)));
    }
    c.refused->setText(note);
    c.refused->setVisible(!note.isEmpty());
}

void FRing::ShowTips(int k, bool shown) {
    CornerPanel& c = corners_[std::size_t(k)];
    // Repeated Enter and HoverMove events call this often, so an unchanged state returns at once.
    if (c.tipsShown == shown) return;
    c.tipsShown = shown;
    c.tipLines->setVisible(shown);
    // Lines are raised before the tips, so the tips sit above them.
    if (shown) c.tipLines->raise();
    for (QLabel* tip : c.tips) {
        tip->setVisible(shown);
        if (shown) tip->raise();
    }
}

bool FRing::eventFilter(QObject* watched, QEvent* event) {
    for (int k = 1; k <= 2; ++k) {
        CornerPanel& c = corners_[std::size_t(k)];
        // HoverMove also counts, so the tips follow the pointer even when no Enter event came, for
        // example when the tips were shown or hidden by another path.
        if (event->type() == QEvent::Enter || event->type() == QEvent::HoverMove) {
            if (watched == c.tipTrigger) ShowTips(k, true);
            if (watched == c.tipTriggerOff) ShowTips(k, false);
        }
    }
    for (QPushButton* b : speed_) {
        if (watched != b) continue;
        if (event->type() == QEvent::Enter) {
            b->setToolTip(SpeedTip());
        } else if (event->type() == QEvent::Leave) {
            b->setToolTip(QString());
        }
    }
    // Nothing is consumed here; every event goes on to the watched widget.
    return QWidget::eventFilter(watched, event);
}

void FRing::ShowScoreCard() {
    // Does nothing until context_ is set.
    if (!context_) return;
    FRingScoreCard* card = ScoreCard();
    card->Fill(context_->Fighters(), context_->Bout(), context_->State);
    services_.stage.ShowModal(card);
    // Gives keyboard focus back to the ring, so its screen keys work once the card closes.
    if (isVisible()) setFocus();
}

FRingScoreCard* FRing::ScoreCard() {
    // Made on first use with the stage as parent, so it is not clipped to the ring. Only if there
    // is no parent widget is it placed inside the ring.
    if (!scoreCard_) scoreCard_ = new FRingScoreCard(parentWidget() ? parentWidget() : this);
    return scoreCard_;
}

QTextEdit* FRing::CommentaryPane(int round) const {
    // Round numbers outside the pane range give null rather than wrapping.
    return round >= 1 && round <= kCommentaryPanes ? panes_[std::size_t(round)] : nullptr;
}

PostFightScreens& FRing::PostFight() {
    if (!postFight_) postFight_ = std::make_unique<PostFightScreens>(services_);
    // Set again on each call, so a later SetAutopilot also reaches screens already made.
    postFight_->SetAutopilot(autopilotMs_);
    return *postFight_;
}

// --- the display: loading and waits ---------------------------------------------------

bool FRing::IsFormLoaded(const std::string& name, bool visibleOnly) const {
    const QWidget* form = nullptr;
    // The ring counts as loaded only between ShowRingScreen and UnloadRingScreen. Any other name
    // is looked up in the post-fight screens if they exist; unknown names give false.
    if (name == "FRing") {
        if (!loaded_) return false;
        form = this;
    } else if (name == "FRingScoreCard") {
        form = scoreCard_;
    } else if (postFight_) {
        form = postFight_->Form(name);
    }
    return form && (!visibleOnly || form->isVisible());
}

void FRing::ApplyPresses(BoutState& state) {
    // Stop stays latched: every call sets the request again until ResetForBout.
    if (stopPressed_) state.StopRequested = -1;
    if (continuePressed_) {
        // A Continue press is used up once: the flag clears, the wait ends and the wake timer
        // stops.
        continuePressed_ = false;
        waiting_ = false;
        wake_->stop();
        state.ContinuePressed = -1;
    }
}

void FRing::PumpEvents(BoutState& state) {
    if (waiting_ && !continuePressed_ && !stopPressed_) {
        // Nothing moves until the user does: sleep until an event arrives (the wake timer
        // keeps the loop from sleeping for good).
        if (!wake_->isActive()) wake_->start();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    } else {
        // A press is pending or no wait is on, so one pass that does not block keeps the engine
        // moving.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    ApplyPresses(state);
}

// A stop is seen at once through WakeWaits. A continue press is applied by ApplyPresses when the
// delay ends. For example, Delay(500) runs one 500 ms loop unless Stop quits it early.
void FRing::Delay(int milliseconds, BoutState& state) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const qint64 left = milliseconds - clock.elapsed();
        if (left <= 0 || stopPressed_) break;
        QEventLoop loop;
        // delayLoop_ points at the loop on the stack only while exec runs, so WakeWaits never
        // reaches a loop that has ended.
        delayLoop_ = &loop;
        QTimer::singleShot(int(left), &loop, &QEventLoop::quit);
        loop.exec();
        delayLoop_ = nullptr;
    }
    // One more pass takes in events queued as the loop ended before the presses are applied.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    ApplyPresses(state);
}

void FRing::ResetForBout() {
    stopPressed_ = false;
    continuePressed_ = false;
    waiting_ = false;
    for (int i = 1; i <= kCommentaryPanes; ++i) {
        panes_[std::size_t(i)]->clear();
        // A new box starts from a clean cursor and colour for the empty pane.
        boxes_[std::size_t(i)] = std::make_unique<TextViewBox>(panes_[std::size_t(i)]);
        panes_[std::size_t(i)]->hide();
        tabs_[std::size_t(i)]->hide();
        tabs_[std::size_t(i)]->setProperty("current", false);
    }
    // Points at pane 1 so the first ShowRoundStart does not hide a stale pane.
    currentTab_ = 1;
    round_->setText(QStringLiteral("0"));
    timer_->setText(QStringLiteral("3:00"));
    continue_->show();
    continue_->setText(QStringLiteral("Continue"));
    continue_->setEnabled(false);
    for (int k = 1; k <= 2; ++k) {
        CornerPanel& c = corners_[std::size_t(k)];
        c.selectStrategy->hide();
        c.strategy->clear();
        c.refused->hide();
        c.requested = 0;
        c.points->setText(QStringLiteral("0"));
        c.rightSwelling->hide();
        c.leftSwelling->hide();
        // -1 matches no real width, so ShowInjuryPanels applies the first width of 0 or more it is
        // sent.
        c.rightSwellingWidth = c.leftSwellingWidth = -1;
        for (int location = 1; location <= 8; ++location) {
            // Cut marks and hands-low return to quiet. The fatigue dot is repainted by every
            // ShowInjuryPanels call.
            QuietMark(c.cuts[std::size_t(location)]);
        }
        QuietMark(c.handsLow);
        ShowTips(k, false);
        SelectCornerTab(k, false);
    }
}

void FRing::ShowRingScreen(const std::array<std::string, 3>& names,
                           const std::array<std::string, 3>& records) {
    // Every widget is reset before the new names go in.
    ResetForBout();
    for (int k = 1; k <= 2; ++k) {
        // A long name with its nickname steps its type down rather than lose its end.
        const QString name = QString::fromStdString(names[std::size_t(k)]);
        // Type size runs from 18 points down to 11 at most. The tooltip keeps the full name
        // whatever size fits.
        SetFittedText(corners_[std::size_t(k)].name, name, 18, 11);
        corners_[std::size_t(k)].name->setToolTip(name);
        corners_[std::size_t(k)].record->setText(QString::fromStdString(records[std::size_t(k)]));
    }
    // The stage adopts the ring before it is shown and focused.
    services_.stage.Adopt(this);
    loaded_ = true;
    show();
    raise();
    setFocus();
}

// Continue is gone, so focus moves to Stop and keyboard users still have a command.
void FRing::HideContinueButton() {
    continue_->hide();
    stop_->setFocus();
}

void FRing::EnableContinue(bool enabled, const std::string& caption) {
    continue_->setText(QString::fromStdString(caption));
    continue_->setEnabled(enabled);
    // The engine's wait follows the button: enabling it starts a wait for Continue, and only then
    // is an automatic press scheduled.
    waiting_ = enabled;
    if (!enabled) return;
    if (continue_->isVisible()) continue_->setFocus();
    ScheduleAutopilotPress();
}

void FRing::UnloadRingScreen() {
    // Unloading twice does nothing, so settings are saved once per bout.
    if (!loaded_) return;
    if (scoreCard_) scoreCard_->hide();
    SavePacingSettings();
    wake_->stop();
    waiting_ = false;
    loaded_ = false;
    hide();
}

void FRing::ShowRoundStart(int round) {
    round_->setText(QString::number(round));
    continue_->setEnabled(false);
    // Rounds past kCommentaryPanes get no tab of their own; WriteCommentaryLine sends their lines
    // to the last pane.
    if (round >= 1 && round <= kCommentaryPanes) {
        tabs_[std::size_t(round)]->show();
        SelectCommentaryTab(round);
    }
}

void FRing::ShowClock(Single secondsLeft) {
    // The clock is ignored when the ring is not loaded.
    if (!loaded_) return;
    timer_->setText(QString::fromStdString(ClockText(secondsLeft)));
}

void FRing::ShowRingPanels(const std::array<FighterRingPanel, 3>& panels) {
    for (int k = 1; k <= 2; ++k) {
        const FighterRingPanel& p = panels[std::size_t(k)];
        CornerPanel& c = corners_[std::size_t(k)];
        const std::array<Integer, 9> corner = {
            p.ControlFactor,   p.HittingPower,    p.Endurance,      p.Defense, p.Punching,
            p.Counterpunching, p.ChinVsKnockdown, p.ChinVsKnockout, p.Recovery};
        // The values follow the captions' order, Control Factor through Recovery.
        for (std::size_t i = 0; i < 9; ++i) c.cornerValues[i]->setText(QString::number(corner[i]));
        // The heading names the round the figures belong to once one is known, e.g. "Rd 4".
        c.statsRoundHeading->setText(p.FiguresRound > 0
                                         ? QStringLiteral("Rd %1").arg(p.FiguresRound)
                                         : QStringLiteral("Round"));
        const RoundPunchStats& r = p.RoundFigures;
        const RoundPunchStats& b = p.BoutFigures;
        // Same order as kStatsRowNames. Fouls has no round label, so its first value is never
        // shown.
        const std::array<std::pair<Long, Long>, kStatsRows> figures = {{
            {r.Thrown, b.Thrown},
            {p.LandedThisRound[0], p.LandedInBout[0]},
            {p.LandedThisRound[1], p.LandedInBout[1]},
            {r.PowerLanded, b.PowerLanded},
            {r.Knockdowns, p.KnockdownsScored},
            {p.KnockdownsThisRound, p.KnockdownsSufferedInBout},
            {r.Points, b.Points},
            {0, p.FoulWarnings},
        }};
        for (std::size_t i = 0; i < kStatsRows; ++i) {
            if (c.statsRound[i]) c.statsRound[i]->setText(QString::number(figures[i].first));
            c.statsBout[i]->setText(QString::number(figures[i].second));
        }
        const QString powerTip = PowerPunchesTip(p);
        // Each label in the Power Punches row carries the per-kind breakdown.
        for (QLabel* label : {c.statsCaptions[3], c.statsRound[3], c.statsBout[3]}) {
            label->setToolTip(powerTip);
        }
        ShowStrategy(k, p.Strategy);
    }
}

void FRing::ShowInjuryPanels(const std::array<FighterInjuryPanel, 3>& panels) {
    for (int k = 1; k <= 2; ++k) {
        const FighterInjuryPanel& p = panels[std::size_t(k)];
        CornerPanel& c = corners_[std::size_t(k)];
        c.points->setText(QString::number(p.RoundPoints));
        // Clamped to the 88 px the fill can take inside its track. At 0 the fill is hidden.
        const int endurance = std::clamp(p.EnduranceBarWidth, 0, 88);
        // Only a change of width restyles the bar.
        if (endurance != c.enduranceWidth) {
            c.enduranceWidth = endurance;
            c.endurance->setFixedWidth(std::max(0, endurance));
            c.endurance->setVisible(endurance > 0);
            // The bar warms from green through amber to red as the fighter tires.
            SetFillColor(c.endurance, endurance > 44   ? QColor(0x2B, 0xB6, 0x73)
                                      : endurance > 22 ? QColor(0xF0, 0xA0, 0x20)
                                                       : QColor(0xE0, 0x30, 0x30));
        }
        const std::array<std::pair<int, QWidget*>, 2> swelling = {
            std::pair{p.RightSwellingWidth, c.rightSwelling},
            std::pair{p.LeftSwellingWidth, c.leftSwelling}};
        std::array<int*, 2> shown = {&c.rightSwellingWidth, &c.leftSwellingWidth};
        for (std::size_t eye = 0; eye < 2; ++eye) {
            const int width = swelling[eye].first;
            // A negative width leaves the bar as it was, and an unchanged width skips the update.
            if (width < 0 || width == *shown[eye]) continue;
            *shown[eye] = width;
            QWidget* bar = swelling[eye].second;
            // A width of 0 still shows as a 1 px bar once the bar is shown.
            bar->setFixedWidth(std::max(1, width));
            // The right-eye bar grows leftward by keeping its right edge fixed. Example: x 100 and
            // width 24 give a right edge at 124; a new width of 10 moves it to x 114.
            if (eye == 0) bar->move(bar->x() + bar->width() - std::max(1, width), bar->y());
            bar->show();
        }
        // Hands-low is only ever painted here; ResetForBout quiets it for the next bout.
        if (p.HandsLow) PaintMark(c.handsLow, QColor(255, 255, 0));
        PaintMark(c.fatigued, ToColour(p.FatigueColour));
        // Only cuts whose colour has been set are painted; the others keep their previous look.
        for (std::size_t location = 1; location <= 8; ++location) {
            if (p.CutColourSet[location])
                PaintMark(c.cuts[location], ToColour(p.CutColour[location]));
        }
    }
}

// Blocks the engine inside a nested event pump until Begin (Continue) or Stop is pressed. Then it
// returns each corner's Tag, with 0 where no strategy was picked.
std::array<Integer, 3> FRing::ChooseStrategies(BoutState& state) {
    for (int k = 1; k <= 2; ++k) {
        QPushButton* label = corners_[std::size_t(k)].selectStrategy;
        label->setText(QStringLiteral("Select Strategy"));
        // The Tag starts at 0 so a pick from the previous round is not carried over.
        label->setProperty("Tag", 0);
        label->show();
        label->raise();
        corners_[std::size_t(k)].requested = 0;
        // No choice yet for the new round: the panel reads "None" until one is picked.
        ShowStrategy(k, 0);
    }
    continue_->setText(QStringLiteral("Begin"));
    continue_->setEnabled(true);
    if (continue_->isVisible()) continue_->setFocus();
    // The state's flag is cleared first, so only a press made during this wait ends it.
    state.ContinuePressed = 0;
    waiting_ = true;
    ScheduleAutopilotPress();
    while (state.ContinuePressed == 0 && state.StopRequested == 0) PumpEvents(state);
    continue_->setText(QStringLiteral("Continue"));
    continue_->setEnabled(false);
    std::array<Integer, 3> chosen{};
    for (int k = 1; k <= 2; ++k) {
        QPushButton* label = corners_[std::size_t(k)].selectStrategy;
        label->hide();
        // Reads the Tag PickStrategy stored. After a Stop it is whatever was picked so far.
        chosen[std::size_t(k)] = static_cast<Integer>(label->property("Tag").toInt());
        // ShowStrategy compares this request with the strategy the fighter actually uses.
        corners_[std::size_t(k)].requested = chosen[std::size_t(k)];
    }
    return chosen;
}

void FRing::WriteCommentaryLine(int round, const std::string& text, int colour,
                                bool continueParagraph) {
    // Round 0 or less writes to pane 1, and rounds past the last pane write to the last one.
    const int pane = std::clamp(round, 1, kCommentaryPanes);
    TextViewBox& box = *boxes_[std::size_t(pane)];
    // Moving to the end first makes the colour and text apply after all earlier commentary.
    box.MoveToEnd();
    box.SetTextColour(PaletteColour(colour));
    // Unless the line continues a paragraph, a blank line is written before it.
    if (!continueParagraph) {
        box.InsertText("\r\n");
        box.MoveToEnd();
    }
    box.InsertText(text + "\r\n");
    // Then back to the end, so a visible pane stays scrolled to its newest line.
    box.FocusIfVisible();
    box.MoveToEnd();
}

void FRing::MessageBox(const std::string& text) {
    // Modal: it runs its own event loop until the box is closed.
    QMessageBox::information(this, QStringLiteral("Korvell 2001"), QString::fromStdString(text));
}

bool FRing::AskYesNo(const std::string& title, const std::string& message) {
    // True only when Yes is chosen; closing the box counts as No.
    return QMessageBox::question(this, QString::fromStdString(title),
                                 QString::fromStdString(message),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// --- post-fight ---------------------------------------------------------------------

void FRing::DisplayAnnouncer(const ResultAnnouncement& announcement, const BoutContext& context) {
    // Each post-fight call goes through PostFight(), which makes the screens on first use.
    PostFight().Announce(announcement, context);
}

bool FRing::DisplayResults(BoutContext& context) {
    return PostFight().Results(context);
}

bool FRing::DisplayScoreCard(BoutContext& context) {
    return PostFight().ScoreCards(context);
}

bool FRing::DisplayPunchStats(BoutContext& context) {
    return PostFight().PunchStats(context);
}

bool FRing::DisplayStats(BoutContext& context) {
    return PostFight().Stats(context);
}

void FRing::UnloadPostFightScreens() {
    // Drops every post-fight screen. The next PostFight() call makes a fresh set.
    postFight_.reset();
}

}  // namespace korvell::ui
