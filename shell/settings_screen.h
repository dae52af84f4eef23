#pragma once
// `FSettings`: the default rules of single bouts, tournaments and scheduled bouts, one page
// each. Each page opens the rules screen on its own default bout; the scheduler page also sets
// how often a pairing is fought. Every default bout the user changed is stored as the new
// defaults of its kind when the screen is released.

#include <array>

#include "outside/tournament.h"
#include "screens/prefight/prefight_screens.h"

class QCheckBox;
class QComboBox;

namespace korvell::ui {

class FSettings : public PrefightScreen {
    Q_OBJECT
  public:
    enum Page : int { kFightPage = 0, kTournamentPage = 1, kSchedulerPage = 2 };

    explicit FSettings(PrefightContext& context, QWidget* parent = nullptr);
    // Stores the defaults of every bout marked changed.
    ~FSettings() override;

    void SelectTab(int page);
    int CurrentTab() const { return currentTab_; }
    // Opens the rules screen on the page's default bout, dressed for its competition.
    void OpenRules(int page);
    bool Changed(int page) const { return changed_.at(std::size_t(page)); }
    // The tournament defaults as the page shows them; kept when the screen closes.
    TournamentDefaults TournamentChoice() const;
    QComboBox* Brackets() const { return cboBrackets_; }
    QComboBox* LevelRounds(int level) const { return cboRounds_.at(std::size_t(level)); }
    const CBout& DefaultBout(int page) const { return bouts_.at(std::size_t(page)); }
    ValueSpinner* RepeatBout() const { return repeat_; }
    QCheckBox* AskToUpdateRecords() const { return chkAskToUpdate_; }
    FPrefightRules* RulesScreen();
    // Whether leaving now would keep something the user changed.
    bool HasChanges() const;
    // Escape: leaves, first asking whether to keep the changes when there are any.
    void LeaveAsked();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void RepeatChanged(int value);
    // Forgets every change, so that nothing is stored when the screen is released.
    void DropChanges();

    PrefightContext& context_;
    std::unique_ptr<KeyGuard> guard_;
    std::array<CBout, 3> bouts_{};
    std::array<bool, 3> changed_{};
    bool tournamentChanged_ = false;
    Integer initialRepeat_ = 1;
    bool initialAsk_ = true;
    int currentTab_ = -1;
    std::array<QPushButton*, 3> optTab_{};
    std::array<QWidget*, 3> picSettingsTab_{};
    ValueSpinner* repeat_ = nullptr;
    QCheckBox* chkAskToUpdate_ = nullptr;
    QComboBox* cboBrackets_ = nullptr;
    std::array<QComboBox*, 5> cboRounds_{};
    std::unique_ptr<FPrefightRules> rules_;
};

}  // namespace korvell::ui
