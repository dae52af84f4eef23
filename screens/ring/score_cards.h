#pragma once
// The judges' three score cards: the card widgets every score-card screen carries, filling them
// from a bout, and the ring screen's running card (`FRingScoreCard`), which opens over the ring
// while the bout goes on.

#include <QWidget>

namespace korvell {
struct BoutState;
struct CBout;
struct FighterPair;
}  // namespace korvell

namespace korvell::ui {

// Adds the three judges' cards inside `area` of the screen, with the controls FillScoreCard
// writes: `lblJudge_j`, `lblFighter1_j`, `lblFighter2_j`, `lblRounds<j>_r`,
// `shpCard<j>RoundFX_r` and `lblScore<j>F<k>_r` (judge j 1..3, round r 1..15, fighter k 1..2;
// score index 0 is the judge's total).
void BuildScoreCards(QWidget* screen, const QRect& area);

// Fills the cards of any screen that has those controls. Rounds after the current one are
// empty, and rows beyond the scheduled rounds are greyed; the current round shows "-" while
// its clock runs or when the bout was stopped in it; the others show each judge's scores.
void FillScoreCard(QWidget* screen, const FighterPair& fighters, const CBout& bout,
                   const BoutState& state);

// The running score cards, opened from the ring screen; its one command closes it.
class FRingScoreCard : public QWidget {
    Q_OBJECT
  public:
    explicit FRingScoreCard(QWidget* parent = nullptr);
    void Fill(const FighterPair& fighters, const CBout& bout, const BoutState& state);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace korvell::ui
