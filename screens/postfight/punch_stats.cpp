/*
 * Fills the punch-stats wrap-up screen's two charts from a finished bout. The constructor builds
 * the frame, two empty chart views and Back/Next. Fill can run again because it first clears both
 * charts, then rebuilds series and axes from CollectRoundStats. The upper chart shows each
 * fighter's landed punches as bars, thrown punches as a line shifted onto that fighter's bar, and
 * a star per knockdown. The lower chart shows each judge's running lead for fighter 1 over the
 * scored rounds. Hovering shows a tooltip taken from strings built in the same round loop and
 * looked up by position.
 */
#include "screens/postfight/punch_stats.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/bout_context.h"
#include "engine/round_stats.h"
#include "screens/kit/bout_style.h"
#include "screens/kit/screen_kit.h"
#include "screens/postfight/wrap_up.h"
#include "shell/form_helpers.h"

namespace korvell::ui {
namespace {

// The two charts stack: the punch chart covers y 128 to 364 and the cards chart covers y 370 to
// 546, just above the Back/Next row at y 552.
constexpr QRect kPunchArea(14, 128, 772, 236);
constexpr QRect kCardsArea(14, 370, 772, 176);
// The bars of a round's two fighters stand either side of the round's mark, a quarter of the
// series' default width of one half apart; the thrown lines and the knockdown stars sit over them.
constexpr double kBarOffset = 0.125;

// Index 0 is an unused invalid colour, so the tables can be indexed directly by fighter number 1–2
// (and judge number 1–3 below), as the 1-based loops in Fill do.
const std::array<QColor, 3> kLandedColour = {QColor(), QColor(kBlueCorner), QColor(kRedCorner)};
const std::array<QColor, 3> kThrownColour = {QColor(), QColor(0xA8, 0xC6, 0xFA),
                                             QColor(0xF8, 0xB0, 0xB4)};
const std::array<QColor, 4> kJudgeColour = {QColor(), QColor(kGold), QColor(0x6F, 0xD8, 0x8C),
                                            QColor(0xE8, 0xEC, 0xF2)};

// The view owns a new dark chart that has no series or axes until Fill. The view never takes
// keyboard focus.
QChartView* MakeChartView(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* chart = new QChart;
    chart->setTheme(QChart::ChartThemeDark);
    chart->setBackgroundBrush(QColor(0x10, 0x24, 0x3A, 235));
    chart->setBackgroundRoundness(4);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setMargins(QMargins(4, 0, 8, 0));
    chart->setTitleFont(StyleFont(13, true));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(StyleFont(11));
    auto* view = new QChartView(chart, parent);
    view->setObjectName(name);
    view->setGeometry(geometry);
    view->setRenderHint(QPainter::Antialiasing);
    view->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    view->setFocusPolicy(Qt::NoFocus);
    return view;
}

// removeAllSeries deletes the series, but removeAxis only detaches the axis and gives up
// ownership, so each axis is deleted here. Without this, every Fill would pile new axes onto the
// old ones.
void ClearChart(QChart* chart) {
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

// Builds one category per round, labelled "1" to rounds. Category i sits at x = i-1, which is why
// Fill places line and scatter points at r-1.
QBarCategoryAxis* RoundAxis(int rounds) {
    auto* axis = new QBarCategoryAxis;
    for (int r = 1; r <= rounds; ++r) axis->append(QString::number(r));
    axis->setTitleText(QStringLiteral("Round"));
    axis->setLabelsFont(StyleFont(11));
    axis->setTitleFont(StyleFont(11));
    return axis;
}

// The "%d" label format keeps the tick labels whole numbers.
QValueAxis* CountAxis(const QString& title, double low, double high) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setRange(low, high);
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setLabelsFont(StyleFont(11));
    axis->setTitleFont(StyleFont(11));
    return axis;
}

// Adds the series to the chart, then attaches both axes; Fill adds the axes to the chart before
// calling this.
void Attach(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

void ShowTip(bool on, const QString& text) {
    if (on) {
        QToolTip::showText(QCursor::pos(), text);
    } else {
        QToolTip::hideText();
    }
}

// Builds one hover line for a fighter's round; the bar and the thrown line show the same text.
QString FiguresText(const QString& name, int round, const RoundPunchStats& s) {
    return QStringLiteral(
               "Round %1, %2: %3 landed of %4 thrown (%5 jabs, %6 power punches), "
               "%7 knockdown(s), %8 points")
        .arg(round)
        .arg(name)
        .arg(s.Landed)
        .arg(s.Thrown)
        .arg(s.JabsLanded)
        .arg(s.PowerLanded)
        .arg(s.Knockdowns)
        .arg(s.Points);
}

}  // namespace

// The screen starts hidden; the frame, the charts and the commands are built once here, and Fill
// only replaces the chart contents.
FPostFightPunchStats::FPostFightPunchStats(QWidget* parent) : QWidget(parent) {
    InstallScreenKeys(this);
    BuildWrapUpFrame(this, "FPostFightPunchStats",
                     QStringLiteral("Post Fight Wrapup -- Punch Stats"), 1016);
    punches_ = MakeChartView(this, "chtPunches", kPunchArea);
    cards_ = MakeChartView(this, "chtJudgesCards", kCardsArea);
    AddBackAndNext(this);
    hide();
}

QChart* FPostFightPunchStats::PunchChart() const {
    return punches_->chart();
}

QChart* FPostFightPunchStats::CardsChart() const {
    return cards_->chart();
}

// Entry 0 of names stays empty, so names line up with fighter numbers 1 and 2.
void FPostFightPunchStats::Fill(const BoutContext& context) {
    FillHeader(this, context);
    const BoutRoundStats stats = CollectRoundStats(context.Fighters(), context.State);
    const int rounds = stats.Rounds;
    std::array<QString, 3> names;
    for (int k = 1; k <= 2; ++k) names[std::size_t(k)] = Text(context.Fighter(k).Fighter.LastName);

    // Punches: landed as bars, thrown as lines, a star for every knockdown.
    QChart* chart = PunchChart();
    ClearChart(chart);
    chart->setTitle(QStringLiteral("Punches landed (bars) and thrown (lines), round by round"));
    // Starting at 1 keeps the axis from having zero height when nothing was thrown. The 1.18
    // factor leaves headroom for the stars: most 60 gives top 70.8, which applyNiceNumbers later
    // rounds out.
    Long most = 1;
    for (int r = 1; r <= rounds; ++r) {
        for (std::size_t k = 1; k <= 2; ++k) {
            most = std::max(most, stats.Round[std::size_t(r)].Fighters[k].Thrown);
        }
    }
    const double top = double(most) * 1.18;
    QBarCategoryAxis* roundAxis = RoundAxis(rounds);
    QValueAxis* punchAxis = CountAxis(QStringLiteral("Punches"), 0, top);
    chart->addAxis(roundAxis, Qt::AlignBottom);
    chart->addAxis(punchAxis, Qt::AlignLeft);
    auto* bars = new QBarSeries;
    std::array<QLineSeries*, 3> thrown{};
    auto* knockdowns = new QScatterSeries;
    knockdowns->setName(QStringLiteral("Knockdown scored"));
    knockdowns->setMarkerShape(QScatterSeries::MarkerShapeStar);
    knockdowns->setMarkerSize(15);
    knockdowns->setColor(QColor(kGold));
    knockdowns->setBorderColor(QColor(0x40, 0x30, 0x00));
    for (std::size_t k = 1; k <= 2; ++k) {
        auto* landed = new QBarSet(names[k] + QStringLiteral(" landed"));
        landed->setColor(kLandedColour[k]);
        landed->setBorderColor(kLandedColour[k].darker(140));
        thrown[k] = new QLineSeries;
        thrown[k]->setName(names[k] + QStringLiteral(" thrown"));
        thrown[k]->setColor(kThrownColour[k]);
        thrown[k]->setPointsVisible(true);
        // Fighter 1's points go on the left bar and fighter 2's on the right. For example, fighter
        // 2 in round 3 is plotted at x = 2 + 0.125 = 2.125.
        const double side = k == 1 ? -kBarOffset : kBarOffset;
        QStringList tips;
        for (int r = 1; r <= rounds; ++r) {
            const RoundPunchStats& s = stats.Round[std::size_t(r)].Fighters[k];
            *landed << double(s.Landed);
            thrown[k]->append(r - 1 + side, double(s.Thrown));
            // Stars stack above the landed bar, with the nth (from 0) at landed + top × (0.05 +
            // 0.07n). With top 70.8, landed 20 and two knockdowns, they sit at 23.54 and 28.50.
            for (Long n = 0; n < s.Knockdowns; ++n) {
                knockdowns->append(r - 1 + side,
                                   double(s.Landed) + top * (0.05 + 0.07 * double(n)));
            }
            tips << FiguresText(names[k], r, s);
        }
        // The tips list is captured by value. The bar index is round-1, which matches tips because
        // tips are appended in round order starting at round 1.
        connect(landed, &QBarSet::hovered, this,
                [tips](bool on, int index) { ShowTip(on, tips.value(index)); });
        // A line hover reports a position, not an index. Removing the side offset and rounding
        // gives round-1: for example, 2.125 - 0.125 rounds to 2, which is round 3.
        connect(thrown[k], &QLineSeries::hovered, this, [tips, side](const QPointF& at, bool on) {
            ShowTip(on, tips.value(int(std::lround(at.x() - side))));
        });
        bars->append(landed);
    }
    Attach(chart, bars, roundAxis, punchAxis);
    for (std::size_t k = 1; k <= 2; ++k) Attach(chart, thrown[k], roundAxis, punchAxis);
    // The scatter series is attached only if at least one star exists. Otherwise it was never
    // added to a chart, nothing else owns it, and it is deleted here so no empty "Knockdown
    // scored" legend entry appears.
    if (knockdowns->count() > 0) {
        Attach(chart, knockdowns, roundAxis, punchAxis);
    } else {
        delete knockdowns;
    }
    // This runs after the axis is attached and may widen the 0..top range to round tick values.
    punchAxis->applyNiceNumbers();

    // The judges' running cards: the lead each gave the first fighter after each scored round.
    QChart* cards = CardsChart();
    ClearChart(cards);
    cards->setTitle(
        QStringLiteral("Judges\u2019 running cards: above the line %1 leads, below it %2")
            .arg(names[1], names[2]));
    std::array<QLineSeries*, 4> judges{};
    // Starting at 2 keeps the lead axis at least ±3 even when the cards stay close.
    Long widest = 2;
    for (std::size_t j = 1; j <= 3; ++j) {
        judges[j] = new QLineSeries;
        const QString judge = Text(context.Bout().Judge[j].Name).trimmed();
        judges[j]->setName(judge.isEmpty() ? QStringLiteral("Judge %1").arg(j) : judge);
        judges[j]->setColor(kJudgeColour[j]);
        judges[j]->setPointsVisible(true);
        std::array<Long, 3> total{};
        QStringList tips;
        for (int r = 1; r <= rounds; ++r) {
            const RoundStats& round = stats.Round[std::size_t(r)];
            // An unscored round adds no point and no tip and leaves the running totals unchanged.
            if (!round.Scored) continue;
            total[1] += round.Judges[j][1];
            total[2] += round.Judges[j][2];
            // A positive lead means fighter 1 is ahead. Rounds scored 10-9, 10-9 and 9-10 give
            // leads of 1, 2 and 1.
            const Long lead = total[1] - total[2];
            widest = std::max(widest, lead < 0 ? -lead : lead);
            judges[j]->append(r - 1, double(lead));
            tips << QStringLiteral("%1 after round %2: %3 %4, %5 %6")
                        .arg(judges[j]->name())
                        .arg(r)
                        .arg(names[1])
                        .arg(total[1])
                        .arg(names[2])
                        .arg(total[2]);
        }
        connect(judges[j], &QLineSeries::hovered, this, [tips](const QPointF& at, bool on) {
            ShowTip(on, tips.value(int(std::lround(at.x()))));
        });
    }
    QBarCategoryAxis* cardRounds = RoundAxis(rounds);
    cardRounds->setTitleVisible(false);
    // The symmetric range with three ticks puts a tick at each end and one at zero, which is the
    // line the title speaks of. For example, widest 4 gives -5, 0 and 5.
    QValueAxis* leadAxis =
        CountAxis(QStringLiteral("Lead"), -double(widest + 1), double(widest + 1));
    leadAxis->setTickCount(3);
    cards->addAxis(cardRounds, Qt::AlignBottom);
    cards->addAxis(leadAxis, Qt::AlignLeft);
    for (std::size_t j = 1; j <= 3; ++j) Attach(cards, judges[j], cardRounds, leadAxis);
}

}  // namespace korvell::ui
