#pragma once
// The screens after a displayed bout: the announcer reading the result (`FAnnounceResults`),
// then the wrap-up: details (`FPostFightResults`), the judges' cards (`FPostFightScoreCard`) and
// the statistics with the rematch and the update of the fighters' records
// (`FPostFightStats`). PostFightScreens loads them on first use and unloads them together.

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "commentary/announcer_screen.h"
#include "reports/reports.h"

class QAbstractButton;
class QEventLoop;
class QLabel;
class QListWidget;
class QPushButton;
class QTextEdit;

namespace korvell {
class BoutContext;
struct ResultAnnouncement;
}  // namespace korvell

namespace korvell::ui {

struct ProgramServices;
class FPostFightPunchStats;
class TextViewBox;

// Colours of the announcement (0x00BBGGRR).
inline constexpr Long kAnnouncementCyan = 0x00FFFF00;
inline constexpr Long kAnnouncementGold = 0x002BE4FF;
inline constexpr Long kAnnouncementVerdict = 0x0056BDEE;

// The announcer in the ring: two shadowed panes over the arena, the lines read out one by one
// with a pause after each. A click or a key anywhere ends the pause in progress and every one
// after it.
class FAnnounceResults : public QWidget, public AnnouncerScreen {
    Q_OBJECT
  public:
    static constexpr int kPauseMs = 2000;

    explicit FAnnounceResults(ProgramServices& services, QWidget* parent = nullptr);
    ~FAnnounceResults() override;

    // Reads the announcement; returns when the user has closed the screen.
    void Run(const ResultAnnouncement& announcement, const BoutContext& context);
    // The pause every announcement starts with (the attract mode shortens it).
    void SetStartingPause(int milliseconds) { startingPause_ = milliseconds; }
    // Closes the screen by itself this long after the last line; 0 waits for the user.
    void SetAutoClose(int milliseconds) { autoClose_ = milliseconds; }
    int PauseLength() const { return pause_; }
    // Each wait as it was asked for, in order, for the timing tests and the log.
    const std::vector<int>& WaitsAsked() const { return waitsAsked_; }

    RichTextBox& AnnouncementBox(int index) override;
    QTextEdit* Pane(int index) const { return panes_[std::size_t(index == 0 ? 0 : 1)]; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void Wait(int milliseconds, bool fixed);
    void PlayPicture(int number);
    void EndPauses();
    void Write(const std::string& text, Long colour, double indentInches, bool centred);
    // Sets the panes in the largest type that keeps the whole announcement on the backdrop.
    void FitAnnouncement();

    ProgramServices& services_;
    std::array<QTextEdit*, 2> panes_{};
    std::array<std::unique_ptr<TextViewBox>, 2> boxes_;
    QLabel* fx_ = nullptr;
    QLabel* fxNext_ = nullptr;
    QLabel* field_ = nullptr;
    QWidget* fieldFrame_ = nullptr;
    QPushButton* navigate_ = nullptr;
    int pause_ = kPauseMs;
    int startingPause_ = kPauseMs;
    int autoClose_ = 0;
    bool closed_ = false;
    QEventLoop* currentWait_ = nullptr;
    bool currentWaitFixed_ = false;
    std::vector<int> waitsAsked_;
};

// Details: "Tale of the Tape" (the ratings of the last round) and "Summary" (punches,
// accuracy, knockdowns, cuts, performance).
class FPostFightResults : public QWidget {
    Q_OBJECT
  public:
    explicit FPostFightResults(QWidget* parent = nullptr);
    void Fill(const BoutContext& context);
    // 0 "Summary", 1 "Tale of the Tape".
    void SelectTab(int tab);
    int SelectedTab() const { return selected_; }

  signals:
    void Forward();

  private:
    std::array<QAbstractButton*, 2> tabs_{};
    std::array<QWidget*, 2> pages_{};
    int selected_ = -1;
};

class FPostFightScoreCard : public QWidget {
    Q_OBJECT
  public:
    explicit FPostFightScoreCard(QWidget* parent = nullptr);
    void Fill(const BoutContext& context);

  signals:
    void Navigate(bool forward);
};

// Statistics: both fighters' careers, with the rematch (single bouts only) and the update that
// writes both fighters' compiled statistics to the store once.
class FPostFightStats : public QWidget {
    Q_OBJECT
  public:
    explicit FPostFightStats(ProgramServices& services, QWidget* parent = nullptr);
    void Fill(BoutContext& context);
    // The finished bout as its printouts read it.
    BoutSheet Sheet() const;
    // The result sheet and the commentary sheet on the report screen.
    void PrintResults();
    // Whether leaving with the records not written asks first (the attract mode never asks).
    void SetAskBeforeLeaving(bool ask) { askBeforeLeaving_ = ask; }
    // "Update Records" is offered and has not been used.
    bool RecordsUnwritten() const;

  signals:
    void Navigate(bool forward);

  private:
    void UpdateStats();
    void RequestRematch();
    // Finish and Rematch leave the bout: with its records not written, the user is asked
    // whether to write them first (unless he turned the question off). True to leave.
    bool MayLeave();

    ProgramServices& services_;
    BoutContext* context_ = nullptr;
    bool askBeforeLeaving_ = true;
};

class PostFightScreens {
  public:
    explicit PostFightScreens(ProgramServices& services);
    ~PostFightScreens();

    void Announce(const ResultAnnouncement& announcement, const BoutContext& context);
    bool Results(BoutContext& context);     // true: forward
    bool ScoreCards(BoutContext& context);  // true: forward, false: back to the results
    bool PunchStats(BoutContext& context);  // true: forward, false: back to the score cards
    bool Stats(BoutContext& context);       // true: finished, false: back to the punch stats

    // Attract mode: every screen moves forward by itself after dwellMs; 0 waits for the user.
    void SetAutopilot(int dwellMs) { autopilotMs_ = dwellMs; }

    // The loaded screen of that name, or null.
    QWidget* Form(const std::string& name) const;
    FAnnounceResults* Announcer();
    FPostFightResults* ResultsScreen();
    FPostFightScoreCard* ScoreCardScreen();
    FPostFightPunchStats* PunchStatsScreen();
    FPostFightStats* StatsScreen();

  private:
    // Shows a wrap-up screen modally on the stage; returns the direction it was left in.
    bool ShowWrapUp(QWidget* screen, QAbstractButton* autopilotCommand);

    ProgramServices& services_;
    int autopilotMs_ = 0;
    bool lastForward_ = true;
    QPointer<FAnnounceResults> announcer_;
    QPointer<FPostFightResults> results_;
    QPointer<FPostFightScoreCard> scoreCard_;
    QPointer<FPostFightPunchStats> punchStats_;
    QPointer<FPostFightStats> stats_;
};

}  // namespace korvell::ui
