/*
 * Presents every title in the store as a checkable list between the two corners and keeps at most
 * one title checked. Each corner shows its fighter's name, picture and held titles. Load fills the
 * list with checking_ set, so its own unchecked items do not reach CheckChanged, and then checks
 * the bout's title. Each later check change goes through CheckChanged, which unchecks the rest and
 * rewrites the commentary to name a defender or a contest. GetTitleFight writes the checked id, or
 * 0, into the bout only when the user accepts.
 */
#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>

#include "outside/collections.h"
#include "screens/prefight/prefight_screens.h"
#include "shell/form_helpers.h"
#include "shell/pictures.h"

namespace korvell::ui {

namespace {

constexpr int kTitlePicture = 10031;
// A release this far right of the list's edge is on an entry's text: it toggles the check too.
constexpr int kTextStartTwips = 235;

}  // namespace

FPrefightTitleFight::FPrefightTitleFight(PrefightContext& context, QWidget* parent)
    : PrefightScreen("FPrefightTitleFight", "Prefight -- Create Title Fight", parent),
      context_(context) {
    // Corner 1 is on the left at x 20 and corner 2 on the right at x 560, with the title list
    // between them from x 252.
    for (int k = 1; k <= 2; ++k) {
        const int x = k == 1 ? 20 : 560;
        AddPanel(QRect(x, 56, 220, 400), k == 1 ? "Blue corner" : "Red corner");
        lblSelFighters_[std::size_t(k)] =
            AddValue(QStringLiteral("lblSelFighters_%1").arg(k), QRect(x + 12, 80, 196, 44), 16);
        lblSelFighters_[std::size_t(k)]->setWordWrap(true);
        QFont bold = lblSelFighters_[std::size_t(k)]->font();
        bold.setBold(true);
        lblSelFighters_[std::size_t(k)]->setFont(bold);
        AddCornerFigure(this, k, QRect(x + 50, 132, 120, 150));
        // The frame is made before the picture label, so the later image stacks above it and the
        // frame's 2 px border shows round the 120 by 150 picture.
        auto* frame = new QWidget(this);
        frame->setObjectName(QStringLiteral("shpFX_%1").arg(k));
        frame->setGeometry(x + 48, 130, 124, 154);
        frame->setStyleSheet("background: #0b1320; border: 2px solid #c9a227;");
        shpFX_[std::size_t(k)] = frame;
        auto* image = new QLabel(this);
        image->setObjectName(QStringLiteral("imgField_%1").arg(k));
        image->setGeometry(x + 50, 132, 120, 150);
        image->setScaledContents(true);
        imgField_[std::size_t(k)] = image;
        AddCaption("Titles held", QRect(x + 12, 296, 196, 16));
        // The held-titles lists only display: they allow no selection and take no focus.
        auto* held = new QListWidget(this);
        held->setObjectName(QStringLiteral("lstFtrTitles_%1").arg(k));
        held->setGeometry(x + 12, 316, 196, 126);
        held->setSelectionMode(QAbstractItemView::NoSelection);
        held->setFocusPolicy(Qt::NoFocus);
        lstFtrTitles_[std::size_t(k)] = held;
    }
    AddPanel(QRect(252, 56, 296, 400), "Title at stake");
    lstTitles_ = new QListWidget(this);
    lstTitles_->setObjectName("lstTitles");
    lstTitles_->setGeometry(264, 84, 272, 358);
    // The filter goes on the viewport because that is where the list's mouse events arrive.
    lstTitles_->viewport()->installEventFilter(this);
    connect(lstTitles_, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { CheckChanged(item); });

    AddPanel(QRect(20, 468, 760, 66));
    lblCommentary_ = AddValue("lblCommentary", QRect(36, 474, 728, 54), 16);
    lblCommentary_->setWordWrap(true);
    lblCommentary_->setAlignment(Qt::AlignCenter);

    AddNavigation("Cancel", "OK");
    ApplyPicture(this, kTitlePicture);
}

// Cancel returns false with the bout unchanged. On OK, TitleId becomes the checked id, or 0 when
// nothing is checked.
bool FPrefightTitleFight::GetTitleFight(const FighterPair& fighters, CBout& bout) {
    Load(fighters, bout);
    if (!RunModal(context_.stage)) return false;
    bout.TitleId = CheckedTitle();
    return true;
}

void FPrefightTitleFight::Load(const FighterPair& fighters, const CBout& bout) {
    fighters_ = fighters;
    NTitles titles(context_.db);
    // Set while filling, so the itemChanged signals from the new unchecked items do not run
    // CheckChanged.
    checking_ = true;
    lstTitles_->clear();
    for (const ListRow& row : titles.FillList()) {
        auto* item = new QListWidgetItem(Text(row.Text), lstTitles_);
        // The title's id is kept in UserRole; CheckedTitle and CheckTitle read it back from there.
        item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(row.Id));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    checking_ = false;
    for (int k = 1; k <= 2; ++k) {
        const CFighter& fighter = fighters[k].Fighter;
        lblSelFighters_[std::size_t(k)]->setText(Text(fighter.DisplayName(0)));
        FillListRows(lstFtrTitles_[std::size_t(k)], titles.FillTitleList(fighter));
        ShowFighterPicture(imgField_[std::size_t(k)], fighter, shpFX_[std::size_t(k)]);
    }
    // This default line stands unless CheckTitle below finds the bout's title; checking that title
    // then rewrites the line through CheckChanged.
    lblCommentary_->setText("This is not a title bout.");
    if (bout.TitleId != 0) CheckTitle(bout.TitleId);
    DecorateScreen(this, context_.fightMode);
}

// Returns the first checked entry; because CheckChanged keeps at most one check, that entry is the
// only one.
Long FPrefightTitleFight::CheckedTitle() const {
    for (int i = 0; i < lstTitles_->count(); ++i) {
        const QListWidgetItem* item = lstTitles_->item(i);
        if (item->checkState() == Qt::Checked) return Long(item->data(Qt::UserRole).toLongLong());
    }
    return 0;
}

// Checking a found item fires itemChanged, and CheckChanged then clears the other checks and
// updates the commentary. An id that is not in the list clears every check.
void FPrefightTitleFight::CheckTitle(Long id) {
    for (int i = 0; i < lstTitles_->count(); ++i) {
        QListWidgetItem* item = lstTitles_->item(i);
        if (Long(item->data(Qt::UserRole).toLongLong()) == id) {
            item->setCheckState(Qt::Checked);
            lstTitles_->setCurrentItem(item);
            lstTitles_->scrollToItem(item);
            return;
        }
    }
    for (int i = 0; i < lstTitles_->count(); ++i) lstTitles_->item(i)->setCheckState(Qt::Unchecked);
}

QString FPrefightTitleFight::CommentaryLine() const {
    return lblCommentary_->text();
}

void FPrefightTitleFight::CheckChanged(QListWidgetItem* item) {
    // Skips changes made by Load or by the loop below, so unchecking the other entries does not
    // recurse.
    if (checking_) return;
    if (item->checkState() == Qt::Checked) {
        // A bout is fought for one title at most.
        checking_ = true;
        for (int i = 0; i < lstTitles_->count(); ++i) {
            QListWidgetItem* other = lstTitles_->item(i);
            if (other != item) other->setCheckState(Qt::Unchecked);
        }
        checking_ = false;
    }
    ShowCommentary();
}

void FPrefightTitleFight::ShowCommentary() {
    const Long id = CheckedTitle();
    if (id == 0) {
        lblCommentary_->setText("This is not a title bout.");
        return;
    }
    QString title;
    for (int i = 0; i < lstTitles_->count(); ++i) {
        if (lstTitles_->item(i)->checkState() == Qt::Checked) title = lstTitles_->item(i)->text();
    }
    // The delimiters keep ids apart: id 7 becomes "|7|", which a held list containing only "|17|"
    // does not match.
    const std::string mark = "|" + std::to_string(id) + "|";
    int defender = 0;
    // When both fighters hold the title, corner 2 is taken as defender because the later match
    // overwrites the earlier one.
    for (int k = 1; k <= 2; ++k) {
        if (fighters_[k].Fighter.TitleIds.find(mark) != std::string::npos) defender = k;
    }
    const QString one = Text(fighters_[1].Fighter.DisplayName(0));
    const QString two = Text(fighters_[2].Fighter.DisplayName(0));
    if (defender != 0) {
        const QString holder = defender == 1 ? one : two;
        const QString challenger = defender == 1 ? two : one;
        lblCommentary_->setText(holder + " will defend the " + title + " title against " +
                                challenger + ".");
    } else {
        lblCommentary_->setText(one + " and " + two + " will compete for the " + title + " title.");
    }
}

// A release on an entry at or right of the text start toggles its check and is consumed, so the
// list does not handle it again. Releases further left, on the check box, and all other events go
// to the default handling.
bool FPrefightTitleFight::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstTitles_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        QListWidgetItem* item = lstTitles_->itemAt(mouse->position().toPoint());
        // Px converts the twips threshold to pixels before it is compared with the release
        // position.
        if (item && mouse->position().x() >= Px(kTextStartTwips)) {
            lstTitles_->setCurrentItem(item);
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            return true;
        }
    }
    return PrefightScreen::eventFilter(watched, event);
}

}  // namespace korvell::ui
