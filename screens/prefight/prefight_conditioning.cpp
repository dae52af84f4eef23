/*
 * Runs the last pre-fight screen: for each fighter it shows record, rank, division, style, career
 * stage and a conditioning report, then offers Back or "Fight!". Load prepares each fighter for
 * the bout directly on the caller's pair, so the preparation stands whichever way the screen is
 * left. Style and career stage are read before Prepare; the name, record, rank, division, picture
 * and report are read after it.
 */
#include "commentary/commentary.h"
#include "outside/lookup_tables.h"
#include "screens/kit/bout_style.h"
#include "screens/prefight/prefight_screens.h"
#include "shell/form_helpers.h"
#include "shell/pictures.h"

namespace korvell::ui {

namespace {

constexpr int kConditioningPicture = 1007;

}  // namespace

FPrefightConditioning::FPrefightConditioning(PrefightContext& context, QWidget* parent)
    : PrefightScreen("FPrefightConditioning", "Prefight -- Conditioning", parent),
      context_(context) {
    for (int k = 1; k <= 2; ++k) {
        const auto i = std::size_t(k);
        const int x = k == 1 ? 20 : 410;
        const CornerSide side = AddCornerSide(k, QStringLiteral("lblSelFighter_%1").arg(k), 50);
        shpFX_[i] = side.frame;
        imgField_[i] = side.picture;
        lblSelFighter_[i] = side.name;
        // Captions, target labels and object names are parallel arrays, one row each. The rows are
        // spaced 20 px apart from y 140, ending at y 220.
        const std::array<QString, 5> captions = {"Record", "Rank", "Division", "Style",
                                                 "Career stage"};
        std::array<QLabel**, 5> values = {&lblRecord_[i], &lblRank_[i], &lblDivision_[i],
                                          &lblStyle_[i], &lblCareerStage_[i]};
        const std::array<QString, 5> names = {"lblRecord", "lblRank", "lblDivision", "lblStyle",
                                              "lblCareerStage"};
        for (std::size_t row = 0; row < 5; ++row) {
            const int top = 140 + int(row) * 20;
            AddCaption(captions[row], QRect(x + 150, top + 2, 100, 16));
            *values[row] = AddValue(QStringLiteral("%1_%2").arg(names[row]).arg(k),
                                    QRect(x + 252, top, 110, 20));
        }
        AddCaption("Conditioning report", QRect(x + 14, 252, 340, 16));
        lblCondition_[i] =
            AddValue(QStringLiteral("lblCondition_%1").arg(k), QRect(x + 14, 274, 342, 244), 14);
        lblCondition_[i]->setWordWrap(true);
        lblCondition_[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    AddNavigation("Back", "Fight!");
    ApplyPicture(this, kConditioningPicture);
}

bool FPrefightConditioning::GetConditioning(FighterPair& fighters, CBout& bout) {
    Load(fighters, bout);
    return RunModal(context_.stage);
}

void FPrefightConditioning::Load(FighterPair& fighters, CBout& bout) {
    // One commentary object serves both fighters and supplies the random source to Prepare.
    // Fighter 1 is prepared first, so fighter 2 is prepared against an already prepared fighter 1.
    ScreenCommentary commentary(context_, fighters, bout);
    for (int k = 1; k <= 2; ++k) {
        const auto i = std::size_t(k);
        CCombatant& side = fighters[k];
        lblStyle_[i]->setText(Text(StyleName(side.Fighter.Style)));
        lblCareerStage_[i]->setText(Text(CareerStageName(side.CareerStage)));
        side.Prepare(fighters[3 - k], bout, true, commentary.Random());
        const CFighter& fighter = side.Fighter;
        lblSelFighter_[i]->setText(Text(fighter.DisplayName(0)));
        lblRecord_[i]->setText(Text(fighter.RecordText()));
        lblRank_[i]->setText(RankText(fighter.Rank));
        SetFittedText(lblDivision_[i], Text(DivisionName(fighter.Division, false)), 14, 10);
        ShowFighterPicture(imgField_[i], fighter, shpFX_[i]);
        lblCondition_[i]->setText(Text(commentary.Commentary().PrefightConditioning(k, side)));
    }
    DecorateScreen(this, context_.fightMode);
}

}  // namespace korvell::ui
