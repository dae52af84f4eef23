#pragma once
// The fight card's screens: building the card (`FFightCardFighters`), its purses and TV
// coverage (`FFightCardPurse`), the wagers (`FFightCardBetting`), the evening as it runs
// (`FFightCardFight`), the results (`FFightCardResults`) and how the wagers came out
// (`FFightCardBettingResults`). Every screen lists the bouts from the main event at the top
// down to slot 1. What the screens decide lives in competitions/card_screens.h; these show it.

#include <QScrollBar>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "competitions/card_bouts.h"
#include "competitions/card_screens.h"
#include "competitions/ui/results_output.h"
#include "outside/fight_card.h"
#include "screens/prefight/prefight_screens.h"
#include "shell/scroll_bar_ex.h"

class QCheckBox;
class QLineEdit;
class QStackedWidget;
class QTableWidget;
class QTextEdit;

namespace korvell::ui {

// Where the sponsor banner's link leads.
inline const QString kSponsorAddress = QStringLiteral("https://korvell.example/sponsor");

class FFightCardFighters : public PrefightScreen {
    Q_OBJECT
  public:
    // The set-up screens of one slot's bout; true when the user went forward from the last.
    using BoutSetUp = std::function<bool(FighterPair& fighters, CBout& bout)>;

    explicit FFightCardFighters(PrefightContext& context, QWidget* parent = nullptr);
    ~FFightCardFighters() override;

    // Shows a working copy of the card; whichever command closes the screen, the working card
    // is copied back. True for the forward command, false for "Close".
    bool GetFightCard(CFightCard& card);
    void Load(const CFightCard& card);
    const CFightCard& WorkingCard() const { return card_; }

    // Replaces the pre-fight screens a slot click runs (tests answer for the user).
    void SetBoutSetUp(BoutSetUp setUp) { setUp_ = std::move(setUp); }
    // A slot label was clicked: the slot's bout is set up afresh from what it holds. A cancelled
    // set-up keeps the slot as it was.
    void ChooseBout(int slot);
    void ChooseDate();
    void ChooseLocation();
    void LoadFile();
    // True once the card is written to the file the user chose.
    bool SaveFile();
    // Loads a saved card; false (after telling the user) when it cannot be read.
    bool LoadCard(const QString& path);
    // Starts an empty card, after asking when the one on the screen has unsaved changes.
    void NewCard();
    // What closing the screen now would lose, for the question on closing the program (empty
    // when nothing).
    QString PendingChanges() const;
    // Leaving forward: every slot's betting line is set, and a fighter booked twice is refused.
    bool Proceed();

    QLabel* SlotLabel(int slot) const { return lblMatchup_.at(std::size_t(slot)); }
    QLabel* SlotInfo(int slot) const { return lblSlotInfo_.at(std::size_t(slot)); }
    QLabel* LocationLabel() const { return lblLocation_; }
    QLabel* DateLabel() const { return lblFightDate_; }
    QPushButton* FileCommand(int index) const { return cmdLoadSaveClear_.at(std::size_t(index)); }
    QLabel* SponsorLink() const { return lblSponsorLink_; }
    // What Save and Continue still wait for (empty when nothing).
    QLabel* Hint() const { return lblHint_; }

  private:
    void ShowCard();
    void UpdateCommands();
    // Asks what to do with unsaved changes before `before` ("closing") loses them; true to go
    // on.
    bool MayDropChanges(const QString& before, const QString& discard);

    PrefightContext& context_;
    CFightCard card_;
    // Bouts booked, or the site or date changed, since the card was last loaded or saved.
    bool unsaved_ = false;
    BoutSetUp setUp_;
    std::array<ClickLabel*, 5> lblMatchup_{};
    std::array<QLabel*, 5> lblSlotInfo_{};
    ClickLabel* lblLocation_;
    ClickLabel* lblFightDate_;
    QLabel* lblCardRating_;
    QLabel* lblSponsorLink_;
    QLabel* lblHint_;
    std::array<QPushButton*, 3> cmdLoadSaveClear_{};
};

class FFightCardPurse : public PrefightScreen {
    Q_OBJECT
  public:
    explicit FFightCardPurse(PrefightContext& context, QWidget* parent = nullptr);
    ~FFightCardPurse() override;

    // Shows the purses of a working copy of the card (wagers placed from here go into it), then
    // copies it back. True for the forward command.
    bool DisplayPurseTotals(CFightCard& card);
    // Draws the TV coverage and fills the screen; `coverage` fixes it instead (screenshots).
    void Load(const CFightCard& card, std::optional<int> coverage = std::nullopt);
    void PlaceWagers();
    const CFightCard& WorkingCard() const { return card_; }
    int Coverage() const { return coverage_; }
    QLabel* CoverageText() const { return lblCoverage_; }
    // Purse j = 2 x (slot - 1) + k.
    QLabel* PurseLabel(int slot, int k) const;

  private:
    PrefightContext& context_;
    CFightCard card_;
    int coverage_ = 0;
    QLabel* lblCoverage_;
    QLabel* lblCoverageShadow_;
    QLabel* lblCardInfo_;
    std::array<QLabel*, 9> lblName_{};
    std::array<QLabel*, 9> lblPurse_{};
};

class FFightCardBetting : public PrefightScreen {
    Q_OBJECT
  public:
    explicit FFightCardBetting(PrefightContext& context, QWidget* parent = nullptr);
    ~FFightCardBetting() override;

    // "Done" gives true and "Cancel" false; either way the wagers on the screen go into the
    // card and the account (see BettingSlip::ApplyTo).
    bool GetBets(CFightCard& card);
    // Loads the account and shows the card's lines with every wager at $0.00.
    void Load(const CFightCard& card);
    // Takes what the screen holds into the card and the account.
    void Store(CFightCard& card);

    // A slider moved (row 0 the favourite, row 1 the underdog).
    void MoveSlider(int slot, int row, std::int64_t dollars);
    void TakeLoan();
    const BettingSlip& Slip() const { return *slip_; }
    QLineEdit* WagerBox(int slot, int row) const;
    QScrollBar* WagerBar(int slot, int row) const;
    std::int64_t SliderMaximum(int slot, int row) const;
    QLabel* OffBoard(int slot) const { return lblOffBoard_.at(std::size_t(slot)); }
    QLabel* Bankroll() const { return lblBankroll_; }
    // The price of the favourite (row 0) or the underdog (row 1).
    QLabel* Price(int slot, int row) const;
    QPushButton* LoanCommand() const { return cmdLoan_; }
    QLineEdit* PlayerName() const { return txtPlayerName_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowWager(int slot, int row);
    void ShowBankroll();
    void TypedWager(int slot, int row);

    PrefightContext& context_;
    std::unique_ptr<BettingSlip> slip_;
    std::int64_t bankroll_ = 0;
    QLineEdit* txtPlayerName_;
    QLabel* lblBankroll_;
    QPushButton* cmdLoan_;
    // Each fighter's price, in the order of the wager rows.
    std::array<QLabel*, 9> lblOdds_{};
    std::array<QLabel*, 5> lblOffBoard_{};
    std::array<QLabel*, 9> lblName_{};
    std::array<QLineEdit*, 9> txtWager_{};
    std::array<QScrollBar*, 9> hsbWager_{};
    std::array<std::unique_ptr<CScrollBarEx1>, 9> wrapper_{};
    bool busy_ = false;
};

class FFightCardFight : public PrefightScreen {
    Q_OBJECT
  public:
    explicit FFightCardFight(PrefightContext& context, QWidget* parent = nullptr);

    // Fills the screen from the card; a ticked box makes its slot's bout run live.
    void DisplayFightCard(CFightCard& card);
    // Shows the screen with the forward command captioned `action` ("Begin" or "Results"; with
    // "Results" there is no way back) and waits. True for the forward command.
    bool WaitForUser(const QString& action);
    // Shows a slot's winner as soon as its bout is over ("Draw" for a draw).
    void ShowWinner(int slot, const QString& winner);
    // Shows which bout is being fought while the evening runs.
    void ShowRunning(int slot);
    QCheckBox* DisplayBox(int slot) const { return chkDisplay_.at(std::size_t(slot)); }
    QLabel* WinnerLabel(int slot) const { return lblWinner_.at(std::size_t(slot)); }
    QLabel* MatchupLabel(int slot) const { return lblMatchup_.at(std::size_t(slot)); }

  private:
    PrefightContext& context_;
    CFightCard* card_ = nullptr;
    QLabel* lblPlace_;
    std::array<QLabel*, 5> lblMatchup_{};
    std::array<QCheckBox*, 5> chkDisplay_{};
    std::array<QLabel*, 5> lblWinner_{};
};

class FFightCardResults : public PrefightScreen {
    Q_OBJECT
  public:
    explicit FFightCardResults(PrefightContext& context, QWidget* parent = nullptr);

    // Shows the results; true for "Close", false for "Prev".
    bool DisplayResults(const QString& fileName, CFightCard& card, const CardResults& results);
    void Load(const QString& fileName, CFightCard& card, const CardResults& results);
    void UpdateStats();
    void PrintResults();
    void SaveResults();
    QTextEdit* ResultsText() const { return txtResults_; }
    QPushButton* Command(const QString& name) const;

  private:
    PrefightContext& context_;
    CFightCard* card_ = nullptr;
    const CardResults* results_ = nullptr;
    QString fileName_;
    QLabel* lblHeader_;
    QLabel* lblStatus_;
    QTextEdit* txtResults_;
};

class FFightCardBettingResults : public PrefightScreen {
    Q_OBJECT
  public:
    explicit FFightCardBettingResults(PrefightContext& context, QWidget* parent = nullptr);

    bool DisplayBettingResults(const CFightCard& card);
    void Load(const CFightCard& card);
    // 0 "Winnings", 1 "History".
    void SelectPage(int page);
    int Page() const;
    QLabel* Payout(int slot, int row) const;
    QLabel* WagerLabel(int slot, int row) const;
    QLabel* WagersTotal() const { return lblWagersTotal_; }
    QLabel* WinningsTotal() const { return lblWinningsTotal_; }
    QTableWidget* History() const { return grdHistory_; }

  private:
    PrefightContext& context_;
    QLabel* lblPlayer_;
    QLabel* lblBankroll_;
    std::array<QPushButton*, 2> tabs_{};
    QStackedWidget* pages_;
    std::array<QLabel*, 5> lblOdds_{};
    std::array<QLabel*, 9> lblName_{};
    std::array<QLabel*, 9> lblWager_{};
    std::array<QLabel*, 9> lblPayout_{};
    QLabel* lblWagersTotal_;
    QLabel* lblWinningsTotal_;
    QTableWidget* grdHistory_;
};

// Money as every card screen shows it: "$1,234.50".
QString MoneyText(double dollars);

}  // namespace korvell::ui
