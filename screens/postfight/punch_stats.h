#pragma once
// `FPostFightPunchStats` ("Post Fight Wrapup -- Punch Stats"): how the bout swung, round by
// round. The upper chart has both fighters' punches landed in each round as bars and thrown as
// lines, with a star over the bar for every knockdown scored in the round; the lower one each
// judge's running card as the lead it gave the first fighter after each scored round. Hovering
// a bar or a point names its figures. Between the judges' cards and the career statistics.

#include <QWidget>

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
QT_END_NAMESPACE

namespace korvell {
class BoutContext;
}

namespace korvell::ui {

class FPostFightPunchStats : public QWidget {
    Q_OBJECT
  public:
    explicit FPostFightPunchStats(QWidget* parent = nullptr);
    void Fill(const BoutContext& context);

    QChart* PunchChart() const;
    QChart* CardsChart() const;

  signals:
    void Navigate(bool forward);

  private:
    QChartView* punches_ = nullptr;
    QChartView* cards_ = nullptr;
};

}  // namespace korvell::ui
