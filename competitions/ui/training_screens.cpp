/*
 * Runs a fighter's training camp as two modal screens. FTraining offers five training areas as
 * radio options and keeps Train disabled until one is clicked. DoTraining then writes the chosen
 * area, or 0, into the fighter's TrainingFocus, whether the user went on or backed out.
 * FTrainingResults gets the outcome text from the commentary's Training call, which also sets a
 * success flag. On success it shows a press release with a link, otherwise a newspaper story, and
 * puts the commentary's account beneath it. TrainFighter opens the results screen only when the
 * choice screen returns true.
 */
#include "competitions/ui/training_screens.h"

#include <QDesktopServices>
#include <QRadioButton>
#include <QUrl>

#include "commentary/commentary.h"
#include "shell/form_helpers.h"
#include "shell/pictures.h"

namespace korvell::ui {

namespace {

// Background picture id that both screens pass to ApplyPicture.
constexpr int kTrainingPicture = 1037;
// Each area's picture is this base plus the area number, so area 3 shows picture kAreaPictureBase
// + 3.
constexpr int kAreaPictureBase = 10050;

// Both screens use this heading: a fixed prefix, then the fighter's display name with surrounding
// spaces trimmed.
QString TrainingCaption(const CFighter& fighter) {
    return "Prefight -- Training, " + Text(fighter.DisplayName(0)).trimmed();
}

}  // namespace

// Slot 0 is an empty placeholder, so areas 1 to 5 index the table directly. Any other value
// returns an empty string instead of reading outside the array.
QString TrainingAreaCaption(int focus) {
    static const std::array<QString, 6> kCaptions = {"",
                                                     "Improve Power",
                                                     "Improve Endurance",
                                                     "Improve Defense",
                                                     "Improve Hand Speed",
                                                     "Improve Tactical Skills"};
    return focus >= 1 && focus <= 5 ? kCaptions[std::size_t(focus)] : QString();
}

// --- the choice ---------------------------------------------------------------------------

FTraining::FTraining(PrefightContext& context, QWidget* parent)
    : PrefightScreen("FTraining", "Prefight -- Training", parent), context_(context) {
    AddPanel(QRect(20, 56, 360, 476), "Training camp");
    AddCaption("Concentrate on one area:", QRect(36, 86, 320, 16));
    // Options for areas 1 to 5 sit 40 pixels apart, from y 110 to y 270. Slot 0 of optArea_ stays
    // null. The lambda captures n, so each button reports its own area.
    for (int n = 1; n <= 5; ++n) {
        auto* option = new QRadioButton(TrainingAreaCaption(n), this);
        option->setObjectName(QStringLiteral("optArea_%1").arg(n));
        option->setGeometry(44, 70 + n * 40, 320, 30);
        option->setFont(PixelFont(option->font(), 16, true));
        connect(option, &QRadioButton::clicked, this, [this, n] { ChooseArea(n); });
        optArea_[std::size_t(n)] = option;
    }
    // The warning's text is set on every Load, but it stays hidden until ChooseArea shows it.
    lblWarning_ = AddValue("lblWarning", QRect(36, 336, 330, 180), 14);
    lblWarning_->setWordWrap(true);
    lblWarning_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblWarning_->setStyleSheet("QLabel { color: #ffd27a; }");

    // The frame is created before imgTraining_, so the picture, a later sibling, paints over it, 4
    // pixels inside its border.
    auto* frame = new QWidget(this);
    frame->setGeometry(398, 56, 384, 476);
    frame->setStyleSheet("background: #0b1320; border: 2px solid #c9a227; border-radius: 6px;");
    imgTraining_ = new QLabel(this);
    imgTraining_->setObjectName("imgTraining");
    imgTraining_->setGeometry(402, 60, 376, 468);
    imgTraining_->setAlignment(Qt::AlignCenter);

    AddNavigation("Back", "Train");
    ApplyPicture(this, kTrainingPicture);
}

// Load resets the screen, and RunModal blocks until the user leaves. SelectedArea is read only
// after that, so it reflects the last click.
bool FTraining::DoTraining(int which, FighterPair& fighters) {
    Load(fighters[which]);
    const bool result = RunModal(context_.stage);
    // A camp the user backed out of still remembers the area last looked at.
    fighters[which].TrainingFocus = Integer(SelectedArea());
    return result;
}

void FTraining::Load(const CCombatant& fighter) {
    Heading()->setText(TrainingCaption(fighter.Fighter));
    lastName_ = Text(fighter.Fighter.LastName).trimmed();
    for (int n = 1; n <= 5; ++n) {
        // An auto-exclusive radio button refuses to uncheck itself, so exclusivity is switched off
        // while each button is cleared.
        optArea_[std::size_t(n)]->setAutoExclusive(false);
        optArea_[std::size_t(n)]->setChecked(false);
        optArea_[std::size_t(n)]->setAutoExclusive(true);
    }
    lblWarning_->setText("By concentrating on a single area, " + lastName_ +
                         " runs the risk of possibly ignoring another area. There is a slight "
                         "chance that the area ignored will be negatively affected.");
    lblWarning_->hide();
    imgTraining_->clear();
    DecorateScreen(this, context_.fightMode);
    // Button 1 (Train) stays disabled until ChooseArea enables it, so the camp can't go on without
    // an area.
    Navigate(1)->setEnabled(false);
}

void FTraining::ChooseArea(int focus) {
    // Checking the option here means a direct call selects the same area that a click would.
    optArea_.at(std::size_t(focus))->setChecked(true);
    lblWarning_->show();
    ApplyPicture(imgTraining_, kAreaPictureBase + focus);
    Navigate(1)->setEnabled(true);
}

// The first checked option wins; auto-exclusivity allows at most one. The result is 0 when none is
// checked, as right after Load.
int FTraining::SelectedArea() const {
    for (int n = 1; n <= 5; ++n) {
        if (optArea_[std::size_t(n)]->isChecked()) return n;
    }
    return 0;
}

// --- the outcome --------------------------------------------------------------------------

FTrainingResults::FTrainingResults(PrefightContext& context, QWidget* parent)
    : PrefightScreen("FTrainingResults", "Prefight -- Training", parent), context_(context) {
    // paper_ holds both the press-release block and the newspaper block. Arrange positions their
    // labels relative to it.
    paper_ = new QWidget(this);
    paper_->setObjectName("shpPaper");
    paper_->setStyleSheet(
        "QWidget#shpPaper { background: #f1ece0; border: 1px solid #b9ae92; border-radius: 4px; }");
    const QString ink = "QLabel { color: #1e1e1e; }";
    lblPressReleaseTitle_ = new QLabel("PRESS RELEASE \u2014 FROM THE TRAINING CAMP", paper_);
    lblPressReleaseTitle_->setObjectName("lblPressReleaseTitle");
    lblPressReleaseTitle_->setStyleSheet("QLabel { color: #7a1010; }");
    lblPressReleaseTitle_->setFont(PixelFont(font(), 13, true));
    lblPressRelease_ = new QLabel(paper_);
    lblPressRelease_->setObjectName("lblPressRelease");
    lblLink_ = new QLabel(paper_);
    lblLink_->setObjectName("lblLink");
    // The address is both the link target and its visible text. Rich text is what lets
    // linkActivated fire.
    lblLink_->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(kTrainingAddress));
    lblLink_->setTextFormat(Qt::RichText);
    lblLink_->setCursor(Qt::PointingHandCursor);
    lblLink_->setStyleSheet("QLabel { color: #0b4f9c; }");
    // The address opens in the desktop's browser.
    connect(lblLink_, &QLabel::linkActivated, this,
            [](const QString& address) { QDesktopServices::openUrl(QUrl(address)); });
    lblNewspaperTitle_ = new QLabel("THE DAILY BELL \u2014 SPORTS", paper_);
    lblNewspaperTitle_->setObjectName("lblNewspaperTitle");
    lblNewspaperTitle_->setAlignment(Qt::AlignCenter);
    lblNewspaperTitle_->setStyleSheet(ink);
    // Setting a pixel size overrides the point size of 1 given to the constructor.
    QFont masthead("DejaVu Serif", 1);
    masthead.setPixelSize(22);
    masthead.setBold(true);
    lblNewspaperTitle_->setFont(masthead);
    lblNewspaper_ = new QLabel(paper_);
    lblNewspaper_->setObjectName("lblNewspaper");
    QFont serif("DejaVu Serif", 1);
    serif.setPixelSize(14);
    // Both story labels get word wrap and the serif font, so heightForWidth in Arrange measures
    // them as they will be drawn.
    for (QLabel* text : {lblPressRelease_, lblNewspaper_}) {
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        text->setStyleSheet(ink);
        text->setFont(serif);
    }

    // The geometry is empty here; Arrange places the label below the paper once the story's height
    // is known.
    lblResults_ = AddValue("lblResults", QRect(), 15);
    lblResults_->setWordWrap(true);
    lblResults_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // imgField_ and the corner figure share one rectangle. shpFX_ is 2 pixels larger on each side
    // and forms the border around the field picture.
    corner_ = AddCornerFigure(this, 1, QRect(576, 72, 190, 240));
    shpFX_ = new QWidget(this);
    shpFX_->setObjectName("shpFX_1");
    shpFX_->setGeometry(574, 70, 194, 244);
    shpFX_->setStyleSheet("background: #0b1320; border: 2px solid #c9a227;");
    imgField_ = new QLabel(this);
    imgField_->setObjectName("imgField_1");
    imgField_->setGeometry(576, 72, 190, 240);
    imgField_->setScaledContents(true);

    // Only Close is offered; the back button gets no caption and is hidden.
    AddNavigation(QString(), "Close");
    Navigate(0)->hide();
    ApplyPicture(this, kTrainingPicture);
}

void FTrainingResults::ShowResults(int which, FighterPair& fighters, CBout& bout) {
    Load(which, fighters, bout);
    RunModal(context_.stage);
}

// A fresh ScreenCommentary is built on every Load. success_ is reset first, so a Training call
// that leaves it alone counts as a failure.
void FTrainingResults::Load(int which, FighterPair& fighters, CBout& bout) {
    CCombatant& fighter = fighters[which];
    Heading()->setText(TrainingCaption(fighter.Fighter));
    ScreenCommentary commentary(context_, fighters, bout);
    success_ = false;
    lblResults_->setText(Text(commentary.Commentary().Training(which, fighter, success_)));
    // Only the block that will be visible gets new text; the other keeps old text but is hidden
    // just below.
    if (success_) {
        lblPressRelease_->setText(Text(commentary.Commentary().PressRelease(which)));
    } else {
        lblNewspaper_->setText(Text(commentary.Commentary().NewsStory(which)));
    }
    lblPressReleaseTitle_->setVisible(success_);
    lblPressRelease_->setVisible(success_);
    lblLink_->setVisible(success_);
    lblNewspaperTitle_->setVisible(!success_);
    lblNewspaper_->setVisible(!success_);
    ApplyPicture(corner_, which == 1 ? 10081 : 10082);
    ShowFighterPicture(imgField_, fighter.Fighter, shpFX_);
    // Arrange has to run after the texts are set, because the label heights depend on them.
    Arrange();
    DecorateScreen(this, context_.fightMode);
}

void FTrainingResults::Arrange() {
    // The paper grows with its story; the commentary's account follows below it.
    constexpr int kLeft = 20;
    constexpr int kWidth = 530;
    constexpr int kInner = kWidth - 32;
    // Worked example on success with a 60-pixel release: the title sits at 14, the text at 40, the
    // link at 108, and y ends at 136. The results label then starts at 62 + 136 + 18 = 216 and is
    // 320 pixels tall.
    int y = 14;
    if (success_) {
        lblPressReleaseTitle_->setGeometry(16, y, kInner, 18);
        y += 26;
        const int height = lblPressRelease_->heightForWidth(kInner);
        lblPressRelease_->setGeometry(16, y, kInner, std::max(20, height));
        y += std::max(20, height) + 8;
        lblLink_->setGeometry(16, y, kInner, 20);
        y += 28;
    } else {
        lblNewspaperTitle_->setGeometry(16, y, kInner, 30);
        y += 40;
        const int height = lblNewspaper_->heightForWidth(kInner);
        lblNewspaper_->setGeometry(16, y, kInner, std::max(20, height));
        y += std::max(20, height) + 14;
    }
    paper_->setGeometry(kLeft, 62, kWidth, y);
    const int top = 62 + y + 18;
    // If a long story pushes the top past 496, the results label keeps a 40-pixel minimum height
    // and runs past 536.
    lblResults_->setGeometry(kLeft + 4, top, kWidth - 8, std::max(40, 536 - top));
}

// --- the camp -----------------------------------------------------------------------------

bool TrainFighter(PrefightContext& context, int which, FighterPair& fighters, CBout& bout) {
    FTraining choice(context);
    // The results screen is built only after the user went forward; backing out returns false
    // without it.
    if (!choice.DoTraining(which, fighters)) return false;
    FTrainingResults results(context);
    results.ShowResults(which, fighters, bout);
    return true;
}

}  // namespace korvell::ui
