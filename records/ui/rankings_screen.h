#pragma once
// `FRankings`: the ranking of one weight division of one fighter group, in one of two orders, as
// a tabbed text table over picture 1035. The fighters collection composes the ranking; the
// screen picks the group, the division and the order, lays the text out and prints it.

#include <QString>
#include <array>
#include <functional>

#include "outside/collections.h"
#include "outside/lookup_tables.h"
#include "screens/kit/screen_kit.h"

class QComboBox;
class QPrinter;
class QRadioButton;
class QTextEdit;

namespace korvell {
class Database;
class Environment;
}  // namespace korvell

namespace korvell::ui {

class FBlackBG;
class PickerTab;

class FRankings : public PrefightScreen {
    Q_OBJECT
  public:
    FRankings(Database& db, const Environment& env, QWidget* parent = nullptr);

    // Fills the groups combo and shows the first group's division 0 in order 0.
    void Open();
    void SelectGroup(int index);
    void SelectDivision(int division);
    void SelectOrder(int order);
    void Print();

    int CurrentDivision() const { return currentTab_; }
    int CurrentOrder() const { return currentOrder_; }
    Long CurrentGroupId() const;
    QString RankingText() const;  // the text the pane shows
    QTextEdit* Pane() const { return txData_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowDivision();

    Database& db_;
    const Environment& env_;
    NFighters fighters_;
    NGroups groups_;
    NTitles titles_;
    QComboBox* cboGroups_ = nullptr;
    std::array<PickerTab*, kDivisionCount> optFilter1_{};
    std::array<QRadioButton*, 2> optSortBy_{};
    QTextEdit* txData_ = nullptr;
    QString text_;
    int currentTab_ = 0;
    int currentOrder_ = 0;
};

// Shows the rankings on the stage until closed.
void RunRankings(FBlackBG& stage, Database& db, const Environment& env);

// Makes a click on `heading` (another screen's heading) show the rankings.
void LinkToRankings(QLabel* heading, FBlackBG& stage, Database& db, const Environment& env);

}  // namespace korvell::ui
