/*
 * Runs the pre-fight screen that shows each fighter's control factors against a Boxer and a
 * Slugger, lets the user pick a style for a fighter who may fight either way, and offers a
 * training camp. GetAnalysis loads copies of the pair and the bout into the screen and runs it
 * modally. Only on Proceed does it copy the fighters back, so Back leaves the caller's pair
 * untouched, including any training done on the copies.
 */
#include "competitions/ui/training_screens.h"
#include "outside/lookup_tables.h"
#include "screens/prefight/prefight_screens.h"
#include "shell/form_helpers.h"
#include "shell/pictures.h"

namespace korvell::ui {

namespace {

constexpr int kAnalysisPicture = 1004;

}  // namespace

FPrefightAnalysis::FPrefightAnalysis(PrefightContext& context, QWidget* parent)
    : PrefightScreen("FPrefightAnalysis", "Prefight -- Analysis of Styles", parent),
      context_(context),
      guard_(std::make_unique<KeyGuard>()) {
    // Fighter 1's column starts at x 20 and fighter 2's at x 410. The member arrays are indexed by
    // fighter number, so slot 0 is unused.
    for (int k = 1; k <= 2; ++k) {
        const auto i = std::size_t(k);
        const int x = k == 1 ? 20 : 410;
        const CornerSide side = AddCornerSide(k, QStringLiteral("lblSelFighters_%1").arg(k), 60);
        shpFX_[i] = side.frame;
        imgField_[i] = side.picture;
        lblSelFighters_[i] = side.name;
        cmdTraining_[i] = AddCommand(QStringLiteral("cmdTraining_%1").arg(k), "Training camp...",
                                     QRect(x + 150, 196, 206, 34));
        connect(cmdTraining_[i], &QPushButton::clicked, this, [this, k] { Train(k); });

        AddCaption("Control factors", QRect(x + 14, 254, 340, 16));
        lblCFs_[i] = AddValue(QStringLiteral("lblCFs_%1").arg(k), QRect(x + 14, 274, 342, 90), 14);
        lblCFs_[i]->setWordWrap(true);
        lblCFs_[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        lblEitherStyle_[i] =
            AddValue(QStringLiteral("lblEitherStyle_%1").arg(k), QRect(x + 14, 368, 342, 70), 14);
        lblEitherStyle_[i]->setWordWrap(true);
        lblEitherStyle_[i]->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        lblEitherStyle_[i]->setStyleSheet("QLabel { color: #ffe42b; }");
        AddCaption("Style for this bout", QRect(x + 14, 446, 340, 16));
        // The spinner offers values 0 and 1, shown through StyleName. A stored Style of 2 means
        // "either way" (see Load), so it never appears as a choice.
        spinners_[i] = ValueSpinner::Create(this, k, QRect(x + 14, 466, 342, 40), guard_.get());
        spinners_[i]->SetRange(0, 1);
        spinners_[i]->SetLargeChange(1);
        spinners_[i]->SetTextFor([](int v) { return Text(StyleName(v)); });
    }
    AddNavigation("Back", "Proceed");
    ApplyPicture(this, kAnalysisPicture);
}

FPrefightAnalysis::~FPrefightAnalysis() = default;

bool FPrefightAnalysis::GetAnalysis(FighterPair& fighters, CBout& bout) {
    Load(fighters, bout);
    const bool result = RunModal(context_.stage);
    if (result) Store(fighters);
    return result;
}

// Everything shown and edited works on the screen's own copies, fighters_ and bout_, never on the
// arguments.
void FPrefightAnalysis::Load(const FighterPair& fighters, const CBout& bout) {
    bout.CopyTo(bout_);
    for (int k = 1; k <= 2; ++k) {
        const auto i = std::size_t(k);
        fighters[k].CopyTo(fighters_[k]);
        const CFighter& fighter = fighters_[k].Fighter;
        const QString last = Text(fighter.LastName);
        lblSelFighters_[i]->setText(Text(fighter.DisplayName(0)));
        const QString factors = QStringLiteral(
                                    " has a Control Factor of %1 vs a Boxer, and a "
                                    "Control Factor of %2 vs a Slugger")
                                    .arg(fighter.CFvsBoxer)
                                    .arg(fighter.CFvsSlugger);
        // A fighter stored as fighting either way has not been prepared for a bout yet, so his
        // bout record does not say so: the stored style does.
        if (fighter.Style == 2) fighters_[k].EitherStyle = true;
        // An either-style fighter gets an enabled spinner starting at 0. Any other fighter's
        // stored style is shown in a disabled spinner.
        if (fighters_[k].EitherStyle) {
            spinners_[i]->SetValue(0);
            spinners_[i]->SetEnabled(true);
            lblCFs_[i]->setText(last + factors);
            lblEitherStyle_[i]->setText(last +
                                        " may fight as either a Boxer or Slugger. Select "
                                        "which style to use for the current bout:");
        } else {
            spinners_[i]->SetValue(fighter.Style);
            spinners_[i]->SetEnabled(false);
            lblCFs_[i]->setText(last + ", a " + Text(StyleName(fighter.Style)) + "," + factors);
            lblEitherStyle_[i]->clear();
        }
        const Integer condition = fighters_[k].Condition;
        // The camp is offered only when Condition is -1 or -2.
        cmdTraining_[i]->setEnabled(condition == -1 || condition == -2);
        ShowFighterPicture(imgField_[i], fighter, shpFX_[i]);
    }
    DecorateScreen(this, context_.fightMode);
}

// Copies the whole fighter back first, then, only for either-style fighters, overwrites Style with
// the spinner's choice. The copied EitherStyle flag stays set, while Style becomes 0 or 1.
void FPrefightAnalysis::Store(FighterPair& fighters) const {
    for (int k = 1; k <= 2; ++k) {
        fighters_[k].CopyTo(fighters[k]);
        if (fighters[k].EitherStyle) {
            fighters[k].Fighter.Style = Integer(spinners_[std::size_t(k)]->Value());
        }
    }
}

// The whole screen is disabled while the camp runs. Focus is restored only to a widget that is
// still enabled, so it does not go back to a training button that has just been disabled.
void FPrefightAnalysis::Train(int k) {
    QWidget* focus = focusWidget();
    setEnabled(false);
    const bool trained = TrainFighter(context_, k, fighters_, bout_);
    setEnabled(true);
    // One camp per fighter and visit.
    if (trained) cmdTraining_.at(std::size_t(k))->setEnabled(false);
    if (focus && focus->isEnabled()) focus->setFocus();
}

}  // namespace korvell::ui
