#pragma once
// The pre-fight screens: the fighters (`FPrefightFighters`), the rules (`FPrefightRules`), the
// title of a title bout (`FPrefightTitleFight`), the analysis of styles (`FPrefightAnalysis`)
// and the conditioning (`FPrefightConditioning`). Each works on copies of the caller's fighters
// and bout and writes back only what its entry operation promises; each entry operation shows
// its screen modally on the stage and returns how the user left it. The steps of an entry
// operation are public as well (fill the screen, take its values), so a screen can be driven
// without a modal loop.

#include <QString>
#include <array>
#include <memory>

#include "engine/bout_context.h"
#include "outside/matchup.h"
#include "outside/random_source.h"
#include "screens/kit/screen_kit.h"
#include "screens/pickers/prefight_pickers.h"

class QCheckBox;
class QListWidget;
class QListWidgetItem;

namespace korvell {
class Database;
class Environment;
class StringTable;
}  // namespace korvell

namespace korvell::ui {

class FBlackBG;
class ValueSpinner;
struct KeyGuard;

// What the pre-fight screens work with: the store, the program folder, the stage they are
// shown on, the pickers, the competition they serve (a `FightMode`), and the commentary texts
// and random source for the conditioning and training texts.
struct PrefightContext {
    Database& db;
    const Environment& env;
    FBlackBG& stage;
    PrefightPickers pickers;
    int fightMode = 0;
    CommentaryTextSource texts;
    std::shared_ptr<RandomSource> random;
};

// The program's context: the standard pickers, the commentary texts of the resources folder
// (none when they cannot be read; the screens then show no commentary) and a freshly seeded
// random source.
PrefightContext StandardPrefightContext(Database& db, const Environment& env, FBlackBG& stage,
                                        int fightMode);

// The commentary for a screen outside a bout: a context over the caller's fighters and bout
// that shows nothing and never waits.
class ScreenCommentary {
  public:
    ScreenCommentary(PrefightContext& context, FighterPair& fighters, CBout& bout);
    ~ScreenCommentary();
    CCommentary& Commentary() { return bout_.Commentary(); }
    RandomSource& Random() { return bout_.Random(); }
    BoutContext& Bout() { return bout_; }

  private:
    std::unique_ptr<Display> display_;
    BoutContext bout_;
};

class FPrefightRules : public PrefightScreen {
    Q_OBJECT
  public:
    explicit FPrefightRules(PrefightContext& context, QWidget* parent = nullptr);
    ~FPrefightRules() override;

    // True when the user accepted: the shown rules, date and chosen officials were written
    // into the bout.
    bool GetRules(CBout& bout);
    // Shows the bout's rules, date and officials, decorated for the context's fight mode.
    void Load(const CBout& bout);
    // Writes what the screen shows into the bout.
    void Store(CBout& bout) const;

    ValueSpinner* Spinner(int index) const { return spinners_.at(std::size_t(index)); }
    QCheckBox* Rule(int index) const { return chkRules_.at(std::size_t(index)); }
    QCheckBox* TwoMinuteRounds() const { return chkTwoMinuteRounds_; }

    void ChooseLocation();
    void ChooseAnnouncer();
    void ChooseReferee();
    void ChooseJudge(int judge);
    void ChooseDate();

  private:
    void ShowDate();

    PrefightContext& context_;
    std::unique_ptr<KeyGuard> guard_;
    std::array<ValueSpinner*, 3> spinners_{};
    std::array<QCheckBox*, 5> chkRules_{};
    QCheckBox* chkTwoMinuteRounds_;
    ClickLabel* lblFightDate_;
    ClickLabel* lblLocation_;
    ClickLabel* lblAnnouncer_;
    ClickLabel* lblReferee_;
    std::array<ClickLabel*, 4> lblJudge_{};
    Date fightDate_;
    CLocation location_;
    CAnnouncer announcer_;
    CReferee referee_;
    std::array<CJudge, 4> judges_{};
};

class FPrefightTitleFight : public PrefightScreen {
    Q_OBJECT
  public:
    explicit FPrefightTitleFight(PrefightContext& context, QWidget* parent = nullptr);

    // True when accepted: the bout's TitleId is then the checked title (0 for none).
    bool GetTitleFight(const FighterPair& fighters, CBout& bout);
    void Load(const FighterPair& fighters, const CBout& bout);
    // The id of the checked title, 0 when none is.
    Long CheckedTitle() const;
    // Checks the title with that id (unchecking every other), or clears every check with 0.
    void CheckTitle(Long id);
    QListWidget* Titles() const { return lstTitles_; }
    QString CommentaryLine() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CheckChanged(QListWidgetItem* item);
    void ShowCommentary();

    PrefightContext& context_;
    FighterPair fighters_;
    QListWidget* lstTitles_;
    std::array<QListWidget*, 3> lstFtrTitles_{};
    std::array<QLabel*, 3> lblSelFighters_{};
    std::array<QLabel*, 3> imgField_{};
    std::array<QWidget*, 3> shpFX_{};
    QLabel* lblCommentary_;
    bool checking_ = false;
};

class FPrefightFighters : public PrefightScreen {
    Q_OBJECT
  public:
    explicit FPrefightFighters(PrefightContext& context, QWidget* parent = nullptr);
    ~FPrefightFighters() override;

    // Runs the screen; whichever command closes it, the chosen fighters, corners, career
    // stages, conditions and biases are written back. True means proceed.
    bool GetFighters(FighterPair& fighters, CBout& bout);
    // Takes working copies of the caller's fighters and bout and shows them.
    void Load(const FighterPair& fighters, const CBout& bout);
    // Writes the working fighters, corners and settings back into the caller's records.
    void Store(FighterPair& fighters, CBout& bout) const;

    // A fighter was picked for side k: it replaces the side's fighter and brings its usual
    // corner (trainer 1 and cut man 3 when it has none).
    void ApplyPickedFighter(int k, const CFighter& fighter);
    void ChooseFighter(int k);
    void ChooseTrainer(int k);
    void ChooseCutMan(int k);
    void OpenRules();
    void OpenTitleFight();
    void LoadFile();
    // True once the fight is written.
    bool SaveFile();
    // Loads a saved single fight; false (after telling the user) when it cannot be read.
    bool LoadMatchup(const QString& path);
    // The saved single fight the screen's state makes.
    CMatchupFile MakeMatchupFile() const;
    void Clear();

    ValueSpinner* Spinner(int index) const { return spinners_.at(std::size_t(index)); }
    QPushButton* Command(const QString& name) const;
    bool OptionsChanged() const { return optionsChanged_; }
    const CBout& WorkingBout() const { return bout_; }
    const CCombatant& WorkingFighter(int k) const { return fighters_[k]; }
    const CCornerman& WorkingTrainer(int k) const { return trainers_.at(std::size_t(k)); }
    const CCornerman& WorkingCutMan(int k) const { return cutMen_.at(std::size_t(k)); }
    FPrefightRules* RulesScreen();
    FPrefightTitleFight* TitleScreen();

  private:
    void ShowSides();
    void ShowFighterDetails(int k);
    // The two corners' trainers and cut men by the names the bout will call them: a stand-in's
    // name for a generic cornerman, or for one already working the other corner.
    void ShowCorners();
    // The scheduled rounds and the title at stake, under the two corners.
    void ShowTerms();
    // Proceed refuses one fighter in both corners, saying so; true when they differ.
    bool DifferentFighters();
    // The fighters, corners and settings picked, as one comparable text.
    QString Picks() const;
    // Whether going back would lose picks the caller does not have.
    bool PicksChanged() const;
    // Back asks first when it would lose picks; true to go.
    bool MayGoBack();
    void UpdateCommands();
    bool SideCleared(int k) const;
    void BiasChanged(int k, int value);

    PrefightContext& context_;
    std::unique_ptr<KeyGuard> guard_;
    CBout bout_;
    FighterPair fighters_;
    std::array<CCornerman, 3> trainers_{};
    std::array<CCornerman, 3> cutMen_{};
    bool optionsChanged_ = false;
    // The picks the caller handed in, and those the screen last handed back.
    QString startingPicks_;
    QString handedOn_;
    std::array<ValueSpinner*, 7> spinners_{};
    std::array<ClickLabel*, 3> lblSelFighter_{};
    std::array<QLabel*, 3> lblRecord_{};
    std::array<QLabel*, 3> lblRank_{};
    std::array<QLabel*, 3> lblDivision_{};
    std::array<ClickLabel*, 3> lblTrainer_{};
    std::array<ClickLabel*, 3> lblCutMan_{};
    QLabel* lblTerms_;
    std::unique_ptr<FPrefightRules> rules_;
    std::unique_ptr<FPrefightTitleFight> title_;
};

class FPrefightAnalysis : public PrefightScreen {
    Q_OBJECT
  public:
    explicit FPrefightAnalysis(PrefightContext& context, QWidget* parent = nullptr);
    ~FPrefightAnalysis() override;

    // True means proceed: the working fighters (trained, with their chosen styles) are
    // written back.
    bool GetAnalysis(FighterPair& fighters, CBout& bout);
    void Load(const FighterPair& fighters, const CBout& bout);
    void Store(FighterPair& fighters) const;
    // The training camp of fighter k on the working fighters; its command is disabled once a
    // training has been carried out.
    void Train(int k);

    ValueSpinner* Spinner(int index) const { return spinners_.at(std::size_t(index)); }
    QPushButton* TrainingCommand(int k) const { return cmdTraining_.at(std::size_t(k)); }
    QLabel* ControlFactors(int k) const { return lblCFs_.at(std::size_t(k)); }
    QLabel* EitherStyle(int k) const { return lblEitherStyle_.at(std::size_t(k)); }
    const CCombatant& WorkingFighter(int k) const { return fighters_[k]; }

  private:
    PrefightContext& context_;
    std::unique_ptr<KeyGuard> guard_;
    CBout bout_;
    FighterPair fighters_;
    std::array<ValueSpinner*, 3> spinners_{};
    std::array<QLabel*, 3> lblSelFighters_{};
    std::array<QLabel*, 3> lblCFs_{};
    std::array<QLabel*, 3> lblEitherStyle_{};
    std::array<QPushButton*, 3> cmdTraining_{};
    std::array<QLabel*, 3> imgField_{};
    std::array<QWidget*, 3> shpFX_{};
};

class FPrefightConditioning : public PrefightScreen {
    Q_OBJECT
  public:
    explicit FPrefightConditioning(PrefightContext& context, QWidget* parent = nullptr);

    // Prepares both bout fighters for the bout (this acts on the caller's fighters) and shows
    // how they come into it. True means the bout is on.
    bool GetConditioning(FighterPair& fighters, CBout& bout);
    void Load(FighterPair& fighters, CBout& bout);
    QLabel* ConditionText(int k) const { return lblCondition_.at(std::size_t(k)); }

  private:
    PrefightContext& context_;
    std::array<QLabel*, 3> lblSelFighter_{};
    std::array<QLabel*, 3> lblRecord_{};
    std::array<QLabel*, 3> lblRank_{};
    std::array<QLabel*, 3> lblDivision_{};
    std::array<QLabel*, 3> lblStyle_{};
    std::array<QLabel*, 3> lblCareerStage_{};
    std::array<QLabel*, 3> lblCondition_{};
    std::array<QLabel*, 3> imgField_{};
    std::array<QWidget*, 3> shpFX_{};
};

// The chain of set-up screens in the order the user meets them: the fighters, then the
// analysis, then the conditioning. Going back from the analysis or from the conditioning
// returns to the fighters. True when the conditioning was accepted.
struct PrefightSteps {
    std::function<bool()> fighters;
    std::function<bool()> analysis;
    std::function<bool()> conditioning;
};
bool RunPrefightChain(const PrefightSteps& steps);

// The whole set-up with a given context.
bool RunPrefightScreens(PrefightContext& context, FighterPair& fighters, CBout& bout);

// Shared by the screens: a fighter's rank as shown ("Champion", "#3", "Unranked").
QString RankText(Long rank);

}  // namespace korvell::ui
