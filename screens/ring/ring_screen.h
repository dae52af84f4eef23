#pragma once
// `FRing`, the live view of a displayed bout: names and records, round and clock, both corner
// panels ("Corner" and "Stats"), the condition marks over each fighter's figure, the strategy
// choice at each round start, the fifteen commentary panes on the monitor, the pacing commands
// and the judges' running score cards. It is the bout's display: the engine writes to it and
// waits on it through the Display interface, and it hands the post-fight screens on to
// PostFightScreens.
//
// Every wait is a loop of the engine over PumpEvents; the commands only record presses, which
// PumpEvents passes to the bout's flags.

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "engine/display.h"

class QAbstractButton;
class QLabel;
class QPushButton;
class QTextEdit;
class QTimer;
class QEventLoop;

namespace korvell::ui {

struct ProgramServices;
class FRingScoreCard;
class PostFightScreens;
class TextViewBox;

class FRing : public QWidget, public Display {
    Q_OBJECT
  public:
    static constexpr int kDefaultScrollSpeed = 75;
    static constexpr int kCommentaryPanes = 15;
    // The figures of the Stats tab, each under a round and a bout heading.
    static constexpr std::size_t kStatsRows = 8;

    explicit FRing(ProgramServices& services, QWidget* parent = nullptr);
    ~FRing() override;

    // The bout the score cards and the post-fight screens read; set before the bout runs.
    void Attach(const BoutContext* context) { context_ = context; }

    // Pacing. The speed is the pause between lines in auto-scroll, in tens of milliseconds.
    void SetScrollSpeed(int speed);  // kept within 0..100
    void ToggleAutoScroll();
    // Whether unloading writes the pacing to the settings (the attract mode leaves them alone).
    void SetKeepPacing(bool keep) { keepPacing_ = keep; }
    // Attract mode: Begin and Continue are pressed by themselves after `dwellMs` and the
    // post-fight screens move on by themselves; 0 leaves everything to the user.
    void SetAutopilot(int dwellMs);
    int Autopilot() const { return autopilotMs_; }
    // Replaces the strategy picker opened below a strategy label (tests answer for the user);
    // it returns the chosen entry, 0 for none.
    void SetStrategyPicker(std::function<int(QWidget*)> picker) {
        strategyPicker_ = std::move(picker);
    }

    ProgramServices& Services() const { return services_; }
    int CurrentCommentaryTab() const { return currentTab_; }
    QTextEdit* CommentaryPane(int round) const;
    FRingScoreCard* ScoreCard();
    PostFightScreens& PostFight();
    // Shows the running score cards over the ring until they are closed.
    void ShowScoreCard();
    // The hover tips of fighter k; nothing happens when they already are as wanted.
    void ShowTips(int k, bool shown);

    // Display
    bool IsRingScreenLoaded() const override { return loaded_; }
    bool IsFormLoaded(const std::string& name, bool visibleOnly) const override;
    void PumpEvents(BoutState& state) override;
    void Delay(int milliseconds, BoutState& state) override;
    void ShowRingScreen(const std::array<std::string, 3>& names,
                        const std::array<std::string, 3>& records) override;
    void HideContinueButton() override;
    void EnableContinue(bool enabled, const std::string& caption) override;
    void UnloadRingScreen() override;
    void ShowRoundStart(int round) override;
    void ShowClock(Single secondsLeft) override;
    void ShowRingPanels(const std::array<FighterRingPanel, 3>& panels) override;
    void ShowInjuryPanels(const std::array<FighterInjuryPanel, 3>& panels) override;
    std::array<Integer, 3> ChooseStrategies(BoutState& state) override;
    void WriteCommentaryLine(int round, const std::string& text, int colour,
                             bool continueParagraph) override;
    bool AutoScroll() const override { return autoScroll_; }
    int ScrollSpeed() const override { return scrollSpeed_; }
    // The speed the commands' tooltip shows: higher is faster.
    QString SpeedTip() const;
    void MessageBox(const std::string& text) override;
    bool AskYesNo(const std::string& title, const std::string& message) override;
    void DisplayAnnouncer(const ResultAnnouncement& announcement,
                          const BoutContext& context) override;
    bool DisplayResults(BoutContext& context) override;
    bool DisplayScoreCard(BoutContext& context) override;
    bool DisplayPunchStats(BoutContext& context) override;
    bool DisplayStats(BoutContext& context) override;
    void UnloadPostFightScreens() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Stops the bout where it stands, unasked (closing the program, or after the question).
    void PressStop();

  private:
    struct CornerPanel {
        QLabel* name = nullptr;
        QLabel* record = nullptr;
        QLabel* points = nullptr;
        QLabel* strategy = nullptr;
        // Says so when the fighter would not take the strategy his corner chose.
        QLabel* refused = nullptr;
        int requested = 0;
        QPushButton* selectStrategy = nullptr;
        QAbstractButton* cornerTab = nullptr;
        QAbstractButton* statsTab = nullptr;
        QWidget* cornerRows = nullptr;
        QWidget* statsRows = nullptr;
        std::array<QLabel*, 9> cornerValues{};
        QLabel* statsRoundHeading = nullptr;
        std::array<QLabel*, kStatsRows> statsCaptions{};
        std::array<QLabel*, kStatsRows> statsRound{};  // null for a figure kept for the bout only
        std::array<QLabel*, kStatsRows> statsBout{};
        QWidget* endurance = nullptr;
        QWidget* rightSwelling = nullptr;
        QWidget* leftSwelling = nullptr;
        QWidget* handsLow = nullptr;
        QWidget* fatigued = nullptr;
        std::array<QWidget*, 9> cuts{};  // [location 1..8]
        QWidget* tipTrigger = nullptr;
        QWidget* tipTriggerOff = nullptr;
        std::array<QLabel*, 9> tips{};
        QWidget* tipLines = nullptr;
        bool tipsShown = false;
        int enduranceWidth = -1;
        int rightSwellingWidth = -1;
        int leftSwellingWidth = -1;
    };

    void BuildHeader();
    void BuildCornerPanel(int k);
    void BuildStatsRows(int k);
    void BuildConditionMarks(int k, const QRect& figure);
    void BuildCenter();
    void BuildMonitor();
    void ReadPacingSettings();
    void SavePacingSettings();
    void ResetForBout();

    // The Stop command: asks first, since a stopped bout leaves no result.
    void AskStop();
    void PressContinue();
    void StepScrollSpeed(int delta);
    void SelectCornerTab(int k, bool stats);
    void SelectCommentaryTab(int index);
    void PickStrategy(int k);
    // The strategy label and its note for corner k, from the corner's choice for the round and
    // the strategy the fighter is fighting with.
    void ShowStrategy(int k, int inForce);
    void ApplyPresses(BoutState& state);
    void WakeWaits();
    void ScheduleAutopilotPress();

    ProgramServices& services_;
    const BoutContext* context_ = nullptr;
    bool loaded_ = false;
    bool keepPacing_ = true;
    int scrollSpeed_ = kDefaultScrollSpeed;
    bool autoScroll_ = false;
    int autopilotMs_ = 0;
    int currentTab_ = 1;
    // Presses not yet passed to the bout's flags.
    bool stopPressed_ = false;
    bool continuePressed_ = false;
    // True from the moment Continue or Begin is offered until it is pressed: only then may the
    // event pump sleep until something happens.
    bool waiting_ = false;
    QEventLoop* delayLoop_ = nullptr;
    QTimer* wake_ = nullptr;
    std::function<int(QWidget*)> strategyPicker_;

    std::array<CornerPanel, 3> corners_;
    QLabel* round_ = nullptr;
    QLabel* timer_ = nullptr;
    QPushButton* stop_ = nullptr;
    QPushButton* continue_ = nullptr;
    QPushButton* scoreCards_ = nullptr;
    std::array<QPushButton*, 2> speed_{};
    QPushButton* autoScrollToggle_ = nullptr;
    std::array<QTextEdit*, kCommentaryPanes + 1> panes_{};
    std::array<QAbstractButton*, kCommentaryPanes + 1> tabs_{};
    std::array<std::unique_ptr<TextViewBox>, kCommentaryPanes + 1> boxes_;
    QPointer<FRingScoreCard> scoreCard_;
    std::unique_ptr<PostFightScreens> postFight_;
};

}  // namespace korvell::ui
