/*
 * Lays out three judges' score cards as named child widgets, fills them from the bout's scores by
 * looking those widgets up by name, and wraps them in `FRingScoreCard`, a dimming overlay closed
 * by its button, Escape or Return. BuildScoreCards must have run on a screen before FillScoreCard
 * is called on it: the fill finds each label through its object name, which carries judge, fighter
 * and round, and silently skips any it cannot find. The overlay builds its cards once and is
 * filled again each time it is shown.
 */
#include "screens/ring/score_cards.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "engine/bout_context.h"
#include "engine/career.h"
#include "screens/kit/bout_style.h"
#include "shell/form_helpers.h"
#include "shell/pictures.h"

namespace korvell::ui {
namespace {

constexpr QRgb kRowColour = qRgb(0xFF, 0xFD, 0xF7);
// The rows past a short bout's last round are the card itself, not a grey block under it.
constexpr QRgb kUnscheduledRow = kRowColour;
constexpr QRgb kAlternateRowColour = qRgb(0xF1, 0xEB, 0xDC);
// One row for every possible round, so a card never needs rebuilding for a longer bout; shorter
// bouts blank the rows past their last round.
constexpr int kRows = kMaxRounds;

// Odd rounds take the plain row colour and even rounds the darker one, so round 1 is light and
// round 2 shaded.
QColor RowColour(int round) {
    return QColor(round % 2 == 0 ? kAlternateRowColour : kRowColour);
}

// Every card label starts as dark text on a transparent background; callers that want another
// colour replace the style sheet afterwards.
QLabel* CardLabel(QWidget* parent, const QString& name, const QRect& geometry, int pixelSize,
                  bool bold, Qt::Alignment alignment = Qt::AlignCenter) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    label->setFont(StyleFont(pixelSize, bold));
    label->setStyleSheet(QStringLiteral("color: #1B2436; background: transparent;"));
    return label;
}

// findChild searches all descendants, so labels nested inside the judge cards are found from the
// outer screen; the result is null when no widget has that name.
template <class W = QLabel>
W* Find(QWidget* screen, const QString& name) {
    return screen->findChild<W*>(name);
}

// A missing label is skipped rather than reported.
void SetText(QWidget* screen, const QString& name, const QString& text) {
    if (auto* label = Find(screen, name)) label->setText(text);
}

}  // namespace

// The area is split into three equal cards with two gaps: the overlay's 737-pixel-wide area gives
// (737 - 24) / 3 = 237 per card. The 92 pixels kept back from the height hold the headings and the
// total, and rows never shrink below 14 pixels.
void BuildScoreCards(QWidget* screen, const QRect& area) {
    constexpr int kGap = 12;
    const int cardWidth = (area.width() - 2 * kGap) / 3;
    const int rowHeight = std::max(14, (area.height() - 92) / kRows);
    for (int judge = 1; judge <= 3; ++judge) {
        auto* card = new QWidget(screen);
        card->setObjectName(QStringLiteral("fraCard_%1").arg(judge));
        card->setGeometry(area.x() + (judge - 1) * (cardWidth + kGap), area.y(), cardWidth,
                          area.height());
        card->setAutoFillBackground(false);
        // The style sheet selects the card by its object name so the border and rounded corners do
        // not spread to the labels inside it; WA_StyledBackground lets a plain QWidget paint that
        // background.
        card->setStyleSheet(QStringLiteral("#fraCard_%1 { background: #FFFDF7; border: 1px solid "
                                           "#B8AE92; border-radius: 5px; }")
                                .arg(judge));
        card->setAttribute(Qt::WA_StyledBackground);

        const int w = cardWidth;
        const int roundColumn = 34;
        // The two fighters share what is left after the round column and 8 pixels of margin: for a
        // 237-pixel card, (237 - 34 - 8) / 2 = 97 each.
        const int scoreColumn = (w - roundColumn - 8) / 2;
        auto* name = CardLabel(card, QStringLiteral("lblJudge_%1").arg(judge),
                               QRect(4, 6, w - 8, 22), 13, true);
        name->setStyleSheet(QStringLiteral("color: #1B2436; background: transparent;"));
        auto* caption = CardLabel(card, QStringLiteral("lblJudgeCaption_%1").arg(judge),
                                  QRect(4, 26, w - 8, 14), 9, false);
        caption->setText(QStringLiteral("JUDGE %1").arg(judge));
        caption->setStyleSheet(QStringLiteral("color: #8A7E60; background: transparent;"));

        const int headerTop = 44;
        auto* rd = CardLabel(card, QStringLiteral("lblRoundHeading_%1").arg(judge),
                             QRect(4, headerTop, roundColumn, 20), 10, true);
        rd->setText(QStringLiteral("RD"));
        for (int k = 1; k <= 2; ++k) {
            // Fighter 1's heading is blue and fighter 2's red.
            auto* fighter = CardLabel(
                card, QStringLiteral("lblFighter%1_%2").arg(k).arg(judge),
                QRect(4 + roundColumn + (k - 1) * scoreColumn, headerTop, scoreColumn, 20), 11,
                true);
            fighter->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                       .arg(k == 1 ? "#1F55C8" : "#B3202A"));
        }
        const int rowsTop = headerTop + 22;
        for (int r = 1; r <= kRows; ++r) {
            const int y = rowsTop + (r - 1) * rowHeight;
            // The row shade is created before the row's labels, so as a sibling created earlier it
            // lies beneath them.
            auto* shape = new QWidget(card);
            shape->setObjectName(QStringLiteral("shpCard%1RoundFX_%2").arg(judge).arg(r));
            shape->setGeometry(4, y, w - 8, rowHeight);
            SetFillColor(shape, RowColour(r));
            auto* round = CardLabel(card, QStringLiteral("lblRounds%1_%2").arg(judge).arg(r),
                                    QRect(4, y, roundColumn, rowHeight), 10, false);
            round->setText(QString::number(r));
            round->setStyleSheet(QStringLiteral("color: #6B6250; background: transparent;"));
            for (int k = 1; k <= 2; ++k) {
                // Score labels stay empty until FillScoreCard writes them.
                CardLabel(card, QStringLiteral("lblScore%1F%2_%3").arg(judge).arg(k).arg(r),
                          QRect(4 + roundColumn + (k - 1) * scoreColumn, y, scoreColumn, rowHeight),
                          11, false);
            }
        }
        // The totals sit 4 pixels below the last row, with the 2-pixel rule just above them.
        const int totalTop = rowsTop + kRows * rowHeight + 4;
        auto* rule = new QWidget(card);
        rule->setObjectName(QStringLiteral("shpTotalRule_%1").arg(judge));
        rule->setGeometry(8, totalTop - 2, w - 16, 2);
        SetFillColor(rule, QColor("#1B2436"));
        auto* total = CardLabel(card, QStringLiteral("lblTotalCaption_%1").arg(judge),
                                QRect(4, totalTop, roundColumn + 6, 24), 9, true);
        total->setText(QStringLiteral("TOTAL"));
        for (int k = 1; k <= 2; ++k) {
            // The suffix 0 marks the total row, matching the round 0 that FillScoreCard passes to
            // JudgeTotal.
            CardLabel(card, QStringLiteral("lblScore%1F%2_0").arg(judge).arg(k),
                      QRect(4 + roundColumn + (k - 1) * scoreColumn, totalTop, scoreColumn, 24), 15,
                      true);
        }
    }
}

// Fighters, judges and rounds are all indexed from 1; each round cell takes its text from
// ScoreCardText and each total from JudgeTotal for round 0.
void FillScoreCard(QWidget* screen, const FighterPair& fighters, const CBout& bout,
                   const BoutState& state) {
    for (int judge = 1; judge <= 3; ++judge) {
        SetText(screen, QStringLiteral("lblJudge_%1").arg(judge),
                QString::fromStdString(bout.Judge[std::size_t(judge)].Name));
        for (int k = 1; k <= 2; ++k) {
            SetText(screen, QStringLiteral("lblFighter%1_%2").arg(k).arg(judge),
                    QString::fromStdString(fighters[k].Fighter.LastName));
        }
    }
    for (int r = 1; r <= kRows; ++r) {
        // Rows past the scheduled rounds lose their round number and get the plain row colour,
        // while their score cells are still written from ScoreCardText.
        const bool scheduled = r <= bout.ScheduledRounds;
        for (int judge = 1; judge <= 3; ++judge) {
            // A card shown again for another bout starts from its design look.
            SetText(screen, QStringLiteral("lblRounds%1_%2").arg(judge).arg(r),
                    scheduled ? QString::number(r) : QString());
            SetFillColor(
                Find<QWidget>(screen, QStringLiteral("shpCard%1RoundFX_%2").arg(judge).arg(r)),
                scheduled ? RowColour(r) : QColor(kUnscheduledRow));
            for (int k = 1; k <= 2; ++k) {
                SetText(screen, QStringLiteral("lblScore%1F%2_%3").arg(judge).arg(k).arg(r),
                        QString::fromStdString(ScoreCardText(fighters, state, judge, k, r)));
            }
        }
    }
    for (int judge = 1; judge <= 3; ++judge) {
        for (int k = 1; k <= 2; ++k) {
            SetText(screen, QStringLiteral("lblScore%1F%2_0").arg(judge).arg(k),
                    QString::number(fighters[k].JudgeTotal(judge, 0)));
        }
    }
}

// --- FRingScoreCard -----------------------------------------------------------------

namespace {
// The part of the overlay covered by the background picture, title, close button and cards.
constexpr QRect kCardRect(15, 42, 769, 473);
}

FRingScoreCard::FRingScoreCard(QWidget* parent) : QWidget(parent) {
    InstallScreenKeys(this, {"cmdClose"}, {"cmdClose"});
    setObjectName("FRingScoreCard");
    setWindowTitle(QString::fromUtf8("Judge\u2019s Score Cards"));
    setFocusPolicy(Qt::StrongFocus);
    auto* background = new QLabel(this);
    background->setObjectName("imgBackground");
    background->setGeometry(kCardRect);
    ApplyPicture(background, 1009);
    auto* title = new QLabel(windowTitle(), this);
    title->setObjectName("lblCaption");
    title->setGeometry(kCardRect.x() + 16, kCardRect.y() + 8, 500, 30);
    title->setFont(StyleFont(17, true));
    title->setStyleSheet(QStringLiteral("color: #F2F4F7; background: transparent;"));
    // The cards sit 16 pixels in from each side, 62 below the top to clear the title and Close,
    // and 12 above the bottom: 769 x 473 becomes 737 x 399.
    BuildScoreCards(this, kCardRect.adjusted(16, 62, -16, -12));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName("cmdClose");
    close->setGeometry(kCardRect.right() - 100, kCardRect.y() + 10, 88, 28);
    StyleCommand(close);
    // Close only hides the overlay; the widget and its cards survive to be filled and shown again.
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
}

void FRingScoreCard::Fill(const FighterPair& fighters, const CBout& bout, const BoutState& state) {
    FillScoreCard(this, fighters, bout, state);
}

void FRingScoreCard::paintEvent(QPaintEvent*) {
    // The ring stays in sight, dimmed, behind the card.
    QPainter painter(this);
    // A black wash at alpha 150 of 255 over the whole widget keeps the ring visible but dimmed.
    painter.fillRect(rect(), QColor(0, 0, 0, 150));
}

void FRingScoreCard::keyPressEvent(QKeyEvent* event) {
    // Escape and Return act like Close; every other key goes on to QWidget's handling.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace korvell::ui
