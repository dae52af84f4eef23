#pragma once
// The training camp before a bout: `FTraining`, where the user picks the one area a fighter
// concentrates on, and `FTrainingResults`, which tells how the camp went (a press release from
// the camp after a success, a newspaper story otherwise) beside the commentary's account.

#include <QString>
#include <array>

#include "screens/prefight/prefight_screens.h"

class QLabel;
class QRadioButton;

namespace korvell::ui {

// Where the press release's link leads: the training pages of our web site.
inline const QString kTrainingAddress = QStringLiteral("https://korvell.example/training");

// The area chosen on the choice screen, 1 to 5; its caption and commentary group.
QString TrainingAreaCaption(int focus);

class FTraining : public PrefightScreen {
    Q_OBJECT
  public:
    explicit FTraining(PrefightContext& context, QWidget* parent = nullptr);

    // True when the user went forward. Either way the fighter's TrainingFocus becomes the area
    // selected (0 when none was).
    bool DoTraining(int which, FighterPair& fighters);
    void Load(const CCombatant& fighter);
    // The area the user clicked: shows the warning and its picture, allows going on.
    void ChooseArea(int focus);
    int SelectedArea() const;
    QLabel* Warning() const { return lblWarning_; }

  private:
    PrefightContext& context_;
    std::array<QRadioButton*, 6> optArea_{};
    QLabel* lblWarning_;
    QLabel* imgTraining_;
    QString lastName_;
};

class FTrainingResults : public PrefightScreen {
    Q_OBJECT
  public:
    explicit FTrainingResults(PrefightContext& context, QWidget* parent = nullptr);

    // Carries out the training of fighter `which` and shows how it went until "Close".
    void ShowResults(int which, FighterPair& fighters, CBout& bout);
    // The same without waiting: the training is applied and the outcome shown.
    void Load(int which, FighterPair& fighters, CBout& bout);
    bool Succeeded() const { return success_; }
    QLabel* Results() const { return lblResults_; }
    QLabel* PressRelease() const { return lblPressRelease_; }
    QLabel* Link() const { return lblLink_; }
    QLabel* Newspaper() const { return lblNewspaper_; }

  private:
    void Arrange();

    PrefightContext& context_;
    QLabel* lblPressReleaseTitle_;
    QLabel* lblPressRelease_;
    QLabel* lblLink_;
    QLabel* lblNewspaperTitle_;
    QLabel* lblNewspaper_;
    QLabel* lblResults_;
    QLabel* imgField_;
    QWidget* shpFX_;
    QLabel* corner_;
    QWidget* paper_;
    bool success_ = false;
};

// The training of fighter `which` from the analysis screen: the choice, then (when the user
// went forward) the training itself and its outcome. True when the training was carried out.
bool TrainFighter(PrefightContext& context, int which, FighterPair& fighters, CBout& bout);

}  // namespace korvell::ui
