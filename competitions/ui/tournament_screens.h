#pragma once
// The tournament's screens: the setup (`FTournament1`), the bracket while it is fought
// (`FTournamentRun04`, `FTournamentRun08`, `FTournamentRun16`), the champion
// (`FTournamentWinner`) and every bout's result (`FTournamentResults`). The bracket runs from the
// first round on the left to the final on the right, each bout joined by a line to the place of
// its winner at the next level. The run itself lives in competitions/tournament_bouts.h.

#include <QRect>
#include <QString>
#include <array>
#include <functional>

#include "competitions/tournament_bouts.h"
#include "outside/tournament.h"
#include "screens/prefight/prefight_screens.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPainter;
class QTimer;
class QTextEdit;

namespace korvell::ui {

struct Report;

// Where a bracket of 2, 3 or 4 levels puts its names inside an area: one column per level, the
// first round on the left and the final on the right, each name centred beside the two names
// it comes from.
class BracketGeometry {
  public:
    BracketGeometry(int levels, const QRect& area);

    int Levels() const { return levels_; }
    // The place of name `position` (1 .. 2^level) at `level` (1 the final .. levels).
    QRect NameRect(int level, int position) const;
    // The column of a level, from the top of the area to its bottom.
    QRect Column(int level) const;
    // Where the lines of bout n at `level` meet: between its two names, halfway to the next
    // column.
    QPoint Joint(int level, int bout) const;
    // The lines joining every bout to the next level.
    void PaintLines(QPainter& painter) const;
    // An empty frame at every place of the levels after the first.
    void PaintEmptySlots(QPainter& painter) const;

  private:
    int levels_;
    QRect area_;
    int columnWidth_;
    int nameHeight_;
    int left_;
};

// The heading of a level's column: "Final", "Semi-finals", "Quarter-finals", "First Round".
QString LevelTitle(int level);

// Shows a fighter's name on a bracket label: the whole name when it fits the label, else his
// last name; the whole name is always the tooltip.
void SetBracketName(QLabel* label, const QString& fullName, const QString& lastName);

// A new tournament with the stored rules of tournament bouts and a full set of officials, the
// bracket size and rounds per level the settings keep.
CTournament FreshTournament(Database& db, const TournamentDefaults& defaults = {});

class FTournament1 : public PrefightScreen {
    Q_OBJECT
  public:
    // The set-up screens of one pairing; true when the user went forward from the last.
    using BoutSetUp = std::function<bool(FighterPair& fighters, CBout& bout)>;

    explicit FTournament1(PrefightContext& context, QWidget* parent = nullptr);
    ~FTournament1() override;

    // Shows a working copy of the tournament; whichever command closes the screen, what it
    // shows is stored into the copy and copied back. True for the forward command, false for
    // "Close".
    bool GetTournamentSetup(CTournament& tournament);
    void Load(const CTournament& tournament);
    // Takes the name, the bracket size, each level's rounds and the pairings into the working
    // tournament.
    void Store();
    const CTournament& WorkingTournament() const { return tournament_; }

    // Replaces the pre-fight screens a pairing click runs (tests answer for the user).
    void SetBoutSetUp(BoutSetUp setUp) { setUp_ = std::move(setUp); }
    // A pairing label was clicked: its bout is set up afresh from what it holds; a cancelled
    // set-up keeps the pairing as it was.
    void ChooseBout(int pairing);
    // 4, 8 or 16 fighters.
    void ChooseSize(int fighters);
    void ChooseRounds(int level, int rounds);
    // The rules every bout of the tournament shares, without their rounds (set per level).
    void OpenOptions();
    void LoadFile();
    // True once the tournament is written.
    bool SaveFile();
    // Loads a saved tournament; false (after telling the user) when it cannot be read.
    bool LoadTournament(const QString& path);
    void NewTournament();
    // The text that asks before the program closes; empty while nothing unsaved would be lost.
    QString PendingChanges() const;
    // Leaving forward: a bracket that cannot be fought is refused with the reason.
    bool Proceed();

    QLabel* NameLabel(int i) const { return lblName_.at(std::size_t(i)); }
    ClickLabel* PairingLabel(int n) const { return lblPairing_.at(std::size_t(n)); }
    QLineEdit* NameBox() const { return txtName_; }
    QComboBox* SizeList() const { return cboSize_; }
    QComboBox* RoundsList(int level) const { return cboRounds_.at(std::size_t(level)); }
    QPushButton* FileCommand(int index) const { return cmdLoadSaveClear_.at(std::size_t(index)); }
    const CMatchup& WorkingMatchup(int n) const { return working_.at(std::size_t(n)); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void ShowTournament();
    void ShowBracket();
    void ShowPairing(int n);
    void ShowPlace();
    void UpdateCommands();
    bool HasFighters() const;
    // Asks before unsaved changes are dropped `before` something ("closing"); true to go on.
    bool MayDropChanges(const QString& before, const QString& discard);

    PrefightContext& context_;
    CTournament tournament_;
    std::array<CMatchup, CTournamentStage::kMaxBouts + 1> working_{};
    BoutSetUp setUp_;
    bool loading_ = false;
    // Changes since the tournament was last loaded from a file, saved or started afresh; kept
    // over the runs of one visit, since closing the screen ends the visit.
    bool unsaved_ = false;
    QLineEdit* txtName_;
    QComboBox* cboSize_;
    QLabel* lblPlace_;
    std::array<QLabel*, 5> lblLevel_{};
    std::array<QComboBox*, 5> cboRounds_{};
    std::array<QLabel*, 5> lblRoundsCaption_{};
    std::array<ClickLabel*, 9> lblPairing_{};
    std::array<QLabel*, 17> lblName_{};
    std::array<QPushButton*, 3> cmdLoadSaveClear_{};
};

// A bracket screen: labels `lblFighter_<i>` and check boxes `chkDisplay_<j>` numbered as
// BracketLabel and BracketBox number them, over the part of the numbering its size uses.
class FTournamentRun : public PrefightScreen {
    Q_OBJECT
  public:
    FTournamentRun(PrefightContext& context, const QString& name, int levels,
                   QWidget* parent = nullptr);

    int Levels() const { return geometry_.Levels(); }
    // A fresh bracket for a run of the tournament: its name as the caption, every place empty.
    void Start(const CTournament& tournament);
    // Shows the level's fighters at their places, its rounds under its heading, and its boxes
    // enabled and ticked for the bouts to be watched; a click on a box changes the stage.
    void DisplayFighters(int level, CTournamentStage& stage);
    // How long the forward command stays disabled after the bracket waits for the user.
    static constexpr int kForwardDelayMs = 2000;

    // Shows the screen with the forward command captioned `action` ("Begin", or "Results" with
    // no way back) and waits; the forward command opens kForwardDelayMs later; the boxes are
    // disabled again once the user answers. True for the forward command, false for "Cancel",
    // which asks first once a level has been fought.
    bool WaitForUser(const QString& action);
    // Whether a level has been fought and the tournament is not over yet.
    bool PartWay() const;
    // Keeps the bracket in view, its commands off, while a level is fought.
    void ShowFighting(int level);
    // A bout is over: the loser's name dims and the winner takes his place at the next level
    // (the final's winner is marked where he stands).
    void ShowBoutResult(const TournamentBout& bout, const QString& winnerName,
                        const QString& winnerLastName);

    QLabel* FighterLabel(int i) const;
    QCheckBox* DisplayBox(int j) const;
    QLabel* Status() const { return lblStatus_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    PrefightContext& context_;
    BracketGeometry geometry_;
    BracketRange range_;
    CTournamentStage* stage_ = nullptr;
    int level_ = 0;
    std::array<QLabel*, 31> lblFighter_{};
    std::array<QCheckBox*, 16> chkDisplay_{};
    std::array<QLabel*, 5> lblRounds_{};
    QLabel* lblStatus_;
    QTimer* delay_;
    bool decided_ = false;
};

class FTournamentRun04 : public FTournamentRun {
    Q_OBJECT
  public:
    explicit FTournamentRun04(PrefightContext& context, QWidget* parent = nullptr)
        : FTournamentRun(context, "FTournamentRun04", 2, parent) {}
};

class FTournamentRun08 : public FTournamentRun {
    Q_OBJECT
  public:
    explicit FTournamentRun08(PrefightContext& context, QWidget* parent = nullptr)
        : FTournamentRun(context, "FTournamentRun08", 3, parent) {}
};

class FTournamentRun16 : public FTournamentRun {
    Q_OBJECT
  public:
    explicit FTournamentRun16(PrefightContext& context, QWidget* parent = nullptr)
        : FTournamentRun(context, "FTournamentRun16", 4, parent) {}
};

class FTournamentWinner : public PrefightScreen {
    Q_OBJECT
  public:
    explicit FTournamentWinner(PrefightContext& context, QWidget* parent = nullptr);

    // Shows the champion; true for the forward command, false for "Prev".
    bool DisplayWinner(const QString& name, const CFighter& fighter, const CBout& bout);
    void Load(const QString& name, const CFighter& fighter, const CBout& bout);
    QLabel* WinnerLine() const { return lblWinner_; }
    QLabel* PlaceLine() const { return lblPlace_; }
    QLabel* DateLine() const { return lblDate_; }

  private:
    PrefightContext& context_;
    QWidget* shpFrame_;
    QLabel* imgField_;
    QLabel* lblWinner_;
    QLabel* lblPlace_;
    QLabel* lblDate_;
};

class FTournamentResults : public PrefightScreen {
    Q_OBJECT
  public:
    explicit FTournamentResults(PrefightContext& context, QWidget* parent = nullptr);

    // Shows every bout of the run; true for "Close", false for "Prev".
    bool DisplayResults(const QString& fileName, TournamentRun& run);
    void Load(const QString& fileName, TournamentRun& run);
    // Writes the fighters' records through the run, once.
    void UpdateStats();
    void PrintResults();
    void SaveResults();
    QTextEdit* ResultsText() const { return txtResults_; }
    QLabel* WinnerLine() const { return lblWinner_; }
    QPushButton* Command(const QString& name) const;

  private:
    QString Title() const;
    // The tournament results report of the run shown.
    Report MakeReport() const;

    PrefightContext& context_;
    TournamentRun* run_ = nullptr;
    QString fileName_;
    QLabel* lblHeader_;
    QLabel* lblWinner_;
    QLabel* lblStatus_;
    QTextEdit* txtResults_;
};

}  // namespace korvell::ui
