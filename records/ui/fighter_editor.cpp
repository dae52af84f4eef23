/*
 * A fighter-record editor. A groups combo and the division tabs filter a list of fighters, and two
 * panes of spinners and fields are bound to CFighter members by field number. Open fills the
 * groups, SelectDivision fills the list, and making a row current runs ClickEntry, which calls
 * LoadFighter. Every edit runs CheckChanges, which compares the form with the stored record and
 * calls EnterMode to enable the commands and lock the list. Update runs StoreScreen and then
 * Store; Rerank then recomputes the ranks of each affected division. The flags loading_,
 * resetting_, adding_ and cleared_ are shared between these steps and steer them.
 */
#include "records/ui/fighter_editor.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPropertyAnimation>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <set>

#include "outside/database.h"
#include "outside/environment.h"
#include "outside/formats.h"
#include "records/ui/division_tabs.h"
#include "records/ui/rankings_screen.h"
#include "reports/printing_screen.h"
#include "reports/reports.h"
#include "screens/kit/bout_style.h"
#include "screens/pickers/official_picker.h"
#include "screens/pickers/picker_window.h"
#include "screens/pickers/picture_picker.h"
#include "screens/pickers/prefight_pickers.h"
#include "shell/form_helpers.h"
#include "shell/pictures.h"
#include "shell/stage.h"

namespace korvell::ui {

namespace {

// The least widths of the history's opponent, decision and round columns.
constexpr std::array<int, 3> kHistoryWidths = {150, 140, 64};

// The field table of the spinners: caption, range (Min end first), small step.
struct SpinnerLayout {
    // The caption is drawn above the spinner.
    const char* caption;
    // min and max go to the spinner unchanged, and several run high to low: Chin vs Knockdown goes
    // from 10 down to 0.
    int min;
    int max;
    // This is the small step. MakeSpinner derives the large step from it and the range.
    int step;
};

// Entry i lays out field i. BuildRatingsPane puts it at column i / 8, row i % 8, and the order
// must match the kRatings table in RatingMember.
constexpr std::array<SpinnerLayout, 21> kRatingSpinners = {{
    {"Control vs Boxer", 1, 15, 1},  {"Control vs Slugger", 1, 15, 1},
    {"Hitting Power", 0, 13, 1},     {"Chin vs Knockdown", 10, 0, 1},
    {"Chin vs Knockout", 10, 0, 1},  {"Recovery", 10, 0, 1},
    {"Resistance to Cuts", 4, 1, 1}, {"Absorb Punishment", 5, 1, 1},
    {"Killer Instinct", 2, 10, 1},   {"Aggressiveness", 1, 10, 1},
    {"Endurance", 5, 10, 1},         {"Defense", 6, -6, 2},
    {"Fast Starter", 4, 0, 1},       {"Fight on Ropes", 4, 0, 1},
    {"Punching", 22, 46, 2},         {"Counterpunching", 22, 46, 2},
    {"Punches Missed", 20, 78, 1},   {"Clinching", 20, 78, 1},
    {"Conditioning", 1, 12, 1},      {"Intellect", 1, 10, 1},
    {"Proficiency", 4, 10, 2},
}};

// These are the captions of fields 21 to 24, shown down column 3 of the ratings pane.
constexpr std::array<const char*, 4> kStrategyCaptions = {"Fight Inside", "Fight Outside",
                                                          "Cover Up", "Go for Knockout"};
// These are the row captions of the punch spinners. Each row holds a 2 Pt and a 3 Pt spinner.
constexpr std::array<const char*, 5> kPunchCaptions = {"Jabs", "Hooks", "Crosses", "Combinations",
                                                       "Uppercuts"};
// These are the captions of fields 35 to 39, in the same order as the counters in RecordMember.
constexpr std::array<const char*, 5> kRecordCaptions = {"Won", "Lost", "Draw", "Knockouts", "TKOs"};

// Members of the fighter behind spinners 0..20, 21..24, 42..47 and the punch shares 25..34.
Integer* RatingMember(CFighter& f, int i) {
    // Entry i is field i, in the same order as kRatingSpinners.
    static constexpr std::array<Integer CFighter::*, 21> kRatings = {
        &CFighter::CFvsBoxer,        &CFighter::CFvsSlugger,      &CFighter::HittingPower,
        &CFighter::ChinVsKnockdown,  &CFighter::ChinVsKnockout,   &CFighter::Recovery,
        &CFighter::ResistanceToCuts, &CFighter::AbsorbPunishment, &CFighter::KillerInstinct,
        &CFighter::Aggressiveness,   &CFighter::Endurance,        &CFighter::Defense,
        &CFighter::FastStarter,      &CFighter::FightOnRopes,     &CFighter::Punching,
        &CFighter::Counterpunching,  &CFighter::PunchesMissed,    &CFighter::Clinching,
        &CFighter::Conditioning,     &CFighter::Intellect,        &CFighter::Proficiency};
    // These are fields 21 to 24, in the order of kStrategyCaptions.
    static constexpr std::array<Integer CFighter::*, 4> kStrategies = {
        &CFighter::FightInside, &CFighter::FightOutside, &CFighter::CoverUp,
        &CFighter::GoForKnockout};
    // These are fields 42 to 47. BuildRatingsPane captions 42 to 45 as Hand, Status, Heritage and
    // Sex, and 46 and 47 as Style and Fouls.
    static constexpr std::array<Integer CFighter::*, 6> kCoded = {
        &CFighter::Handedness, &CFighter::CareerStatus, &CFighter::Heritage,
        &CFighter::IsFemale,   &CFighter::Style,        &CFighter::Fouls};
    if (i >= 0 && i <= 20) return &(f.*kRatings[std::size_t(i)]);
    if (i >= 21 && i <= 24) return &(f.*kStrategies[std::size_t(i - 21)]);
    if (i >= 42 && i <= 47) return &(f.*kCoded[std::size_t(i - 42)]);
    if (i == 41) return &f.DrawPower;
    // Any other index gets null; every caller in this file passes only mapped indices.
    return nullptr;
}
// Reuses the non-const table. The result is const, so nothing is written through the cast.
const Integer* RatingMember(const CFighter& f, int i) {
    return RatingMember(const_cast<CFighter&>(f), i);
}

// i is the field number from kPunchFirst on, with no range check. The table alternates 2 Pt and 3
// Pt for each punch, which matches i = kPunchFirst + 2 * r + c in BuildStatsPane.
Single* PunchMember(CFighter& f, int i) {
    static constexpr std::array<Single CFighter::*, 10> kShares = {
        &CFighter::Jabs2Pt,         &CFighter::Jabs3Pt,         &CFighter::Hooks2Pt,
        &CFighter::Hooks3Pt,        &CFighter::Crosses2Pt,      &CFighter::Crosses3Pt,
        &CFighter::Combinations2Pt, &CFighter::Combinations3Pt, &CFighter::Uppercuts2Pt,
        &CFighter::Uppercuts3Pt};
    return &(f.*kShares[std::size_t(i - FRecords1::kPunchFirst)]);
}

// Fields 35 to 39 map to Wins, Losses, Draws, Knockouts and TKOs. No range is checked.
Long* RecordMember(CFighter& f, int i) {
    static constexpr std::array<Long CFighter::*, 5> kCounters = {
        &CFighter::Wins, &CFighter::Losses, &CFighter::Draws, &CFighter::Knockouts,
        &CFighter::TKOs};
    return &(f.*kCounters[std::size_t(i - 35)]);
}

// A share's bar position: the stored percentage x 40, rounded half to even.
int ShareBar(Single share) {
    // A share of 0.25 gives bar 10. A share of 0.0125 gives 0.5, which rounds to 0. StoreScreen
    // reverses this with bar * 0.025.
    return int(std::nearbyint(double(share) * 40.0));
}

// A number in its ordinary shortest text (100 reads "100", 12.25 reads "12.25").
QString ShortText(double value) {
    // 'g' with 7 significant digits drops trailing zeros, so a bar total of 4000 / 40 reads "100".
    // CheckPunchCap depends on that exact text.
    return QString::number(value, 'g', 7);
}

// Used for the percentage and accuracy labels.
QString Ratio(double value) {
    return Text(FormatNumber(value, kFormatRatio));
}

// The list line "Last, First<tab>W-L-D": the name on the left, cut short when it must be, and
// the record right-aligned.
constexpr int kSmallestListFont = 10;

// Each item's text is "name<tab>record"; the delegate paints the two parts itself.
class FighterRowDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // As wide as the list, never wider: the name is cut short instead.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Width 1 means an item never asks for more room than the list has. BuildList also turns
        // the horizontal scroll bar off.
        return {1, QStyledItemDelegate::sizeHint(option, index).height()};
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem plain = option;
        // The style draws the row's background and selection with the text cleared, so the name
        // and record below are the only text painted.
        initStyleOption(&plain, index);
        // If the text has no tab, part 1 is missing and the record is drawn empty.
        const QStringList parts = plain.text.split('\t');
        plain.text.clear();
        option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter,
                                            option.widget);
        // Keeps 4 pixels clear at each side.
        const QRect area = option.rect.adjusted(4, 0, -4, 0);
        const QString record = parts.size() > 1 ? parts[1] : QString();
        // The record's width plus an 8-pixel gap is taken from what the name may use.
        const int recordWidth = option.fontMetrics.horizontalAdvance(record) + 8;
        painter->save();
        // A locked list (an edit is open) is drawn dimmed.
        const bool enabled = option.state & QStyle::State_Enabled;
        // Three colours are used: one for a disabled list, white for a selected row, and a light
        // grey otherwise.
        const QColor nameColour = !enabled ? QColor(0x6c, 0x7a, 0x88)
                                  : option.state & QStyle::State_Selected
                                      ? QColor(Qt::white)
                                      : QColor(0xf0, 0xf2, 0xf6);
        painter->setPen(nameColour);
        // A long name gives up its first name for an initial, then steps its size down; only
        // a name too long even then is cut short (the entry's tooltip holds it whole).
        QFont font = option.font;
        // FitListName gets the font and the width left beside the record. The painter then draws
        // the name in that font.
        const QString name =
            FitListName(parts.value(0), font, area.width() - recordWidth, kSmallestListFont);
        painter->setFont(font);
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, name);
        // The record goes back to the list's own font, so only the name ever shrinks.
        painter->setFont(option.font);
        painter->setPen(enabled ? QColor(0xc9, 0xd4, 0xe0) : QColor(0x5c, 0x6a, 0x78));
        painter->drawText(area, Qt::AlignRight | Qt::AlignVCenter, record);
        painter->restore();
    }
};

}  // namespace

// The build order matters. BuildNames makes panes_, which the two pane builders fill.
// BuildCommands makes cmdClearRecord_, which SelectPane(0) uses. SetDialogs({}) installs every
// default dialog.
FRecords1::FRecords1(Database& db, const Environment& env, QWidget* parent)
    : PrefightScreen("FRecords1", "Records -- Fighters", parent),
      db_(db),
      env_(env),
      fighters_(db),
      groups_(db),
      titles_(db),
      cornermen_(db) {
    ApplyPicture(this, 1035);
    auto* strip = new QLabel(this);
    strip->setObjectName("imgBackgroundFix");
    strip->setGeometry(240, 42, 556, 44);
    ApplyPicture(strip, 10361);
    // The strip stays at the bottom of the stacking order.
    strip->lower();
    BuildList();
    BuildNames();
    BuildRatingsPane();
    BuildStatsPane();
    BuildCommands();
    SetDialogs({});
    // The screen is not shown yet. The visibility check therefore lets this run through and hide
    // pane 1, and PlayTransition returns at once.
    SelectPane(0);
}

// Each hook left empty in `dialogs` gets a default, so a caller may pass only the hooks it wants
// to replace.
void FRecords1::SetDialogs(Dialogs dialogs) {
    if (!dialogs.pickCornerman) {
        dialogs.pickCornerman = [this](QWidget* anchor, CCornerman& record) {
            return GetTrainer(anchor, cornermen_, record);
        };
    }
    if (!dialogs.pickPicture) {
        dialogs.pickPicture = [this] { return GetPicture(this, env_); };
    }
    if (!dialogs.confirm) {
        dialogs.confirm = [this](const QString& question) {
            return QMessageBox::question(this, "Korvell 2001", question,
                                         QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::No) == QMessageBox::Yes;
        };
    }
    if (!dialogs.warn) {
        dialogs.warn = [this](const QString& text) {
            QMessageBox box(QMessageBox::Warning, "Korvell 2001", text, QMessageBox::Ok, this);
            box.exec();
        };
    }
    dialogs_ = std::move(dialogs);
}

// --- building ------------------------------------------------------------------------------

void FRecords1::BuildList() {
    // The screen is the tabs' filter, so eventFilter sees their arrow keys.
    const DivisionTabs picker = AddDivisionTabs(this, this);
    cboGroups_ = picker.groups;
    optFilter1_ = picker.tabs;
    connect(cboGroups_, &QComboBox::activated, this, [this](int index) { SelectGroup(index); });
    for (int i = 0; i < kDivisionCount; ++i) {
        connect(optFilter1_[std::size_t(i)], &QPushButton::clicked, this, [this, i] {
            // Clicking the tab already shown does not refill the list. It only sets the tab
            // checked again, so it stays marked.
            if (i != currentTab_) {
                SelectDivision(i);
            } else {
                optFilter1_[std::size_t(i)]->setChecked(true);
            }
        });
    }
    lstData_ = new QListWidget(this);
    lstData_->setObjectName("lstData");
    // The list is as tall as the whole tab column, less one pixel.
    lstData_->setGeometry(56, DivisionTabs::kTop, 176,
                          DivisionTabs::kBottom - DivisionTabs::kTop - 1);
    // Extended selection lets Remove, Cut and Copy act on several fighters at once.
    lstData_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstData_->setUniformItemSizes(true);
    lstData_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // While an edit is open the list is locked; it looks it.
    lstData_->setStyleSheet("QListWidget:disabled { color: #6c7a88; }");
    lstData_->setItemDelegate(new FighterRowDelegate(lstData_));
    // Both signals reach ClickEntry. It skips the row already loaded (lastLoaded_), so one click
    // loads the fighter only once.
    connect(lstData_, &QListWidget::itemSelectionChanged, this, [this] { ClickEntry(); });
    connect(lstData_, &QListWidget::currentRowChanged, this, [this] { ClickEntry(); });
}

// Fields 48 to 50 are the first, last and third names, with maximum lengths of 25, 25 and 30.
void FRecords1::BuildNames() {
    const std::array<std::pair<const char*, int>, 3> names = {
        {{"First Name", 25}, {"Last Name", 25}, {"Nickname or Suffix", 30}}};
    const std::array<QRect, 3> places = {QRect(246, 60, 170, 24), QRect(422, 60, 170, 24),
                                         QRect(598, 60, 190, 24)};
    for (int k = 0; k < 3; ++k) {
        const int i = 48 + k;
        AddCaption(names[std::size_t(k)].first, QRect(places[std::size_t(k)].x(), 44, 170, 14));
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtField_%1").arg(i));
        box->setGeometry(places[std::size_t(k)]);
        box->setMaxLength(names[std::size_t(k)].second);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, [this] { CheckChanges(); });
        txtField_[std::size_t(i)] = box;
    }
    txtField_[50]->setToolTip("Nickname or suffix, shown after the last name");

    // The two pane tabs each own a pane. Both panes have the same geometry, and SelectPane shows
    // one at a time.
    const std::array<const char*, 2> paneNames = {"Ratings", "Stats"};
    auto* paneTabs = new QWidget(this);
    paneTabs->setObjectName("fraPaneTabs");
    paneTabs->setGeometry(246, 90, 188, 22);
    for (int k = 0; k < 2; ++k) {
        auto* tab = new PickerTab(paneNames[std::size_t(k)], paneTabs);
        tab->setObjectName(QStringLiteral("optTab_%1").arg(k));
        tab->setFocusPolicy(Qt::TabFocus);
        tab->setGeometry(k * 96, 0, 92, 22);
        tab->installEventFilter(this);
        connect(tab, &QPushButton::clicked, this, [this, k] { SelectPane(k); });
        optTab_[std::size_t(k)] = tab;
        auto* pane = new QWidget(this);
        pane->setObjectName(k == 0 ? "fraRatings" : "fraStats");
        pane->setGeometry(240, 114, 548, 432);
        pane->setAttribute(Qt::WA_StyledBackground, true);
        pane->setProperty("role", "panel");
        // The panes hold many fields: smaller captions and values than the set-up screens.
        pane->setStyleSheet(
            "QLabel[role=\"caption\"] { font-size: 10px; font-weight: normal; letter-spacing: 0px; "
            "color: #c4d4e4; }"
            "QLineEdit { font-size: 12px; }");
        auto* background = new QLabel(pane);
        background->setObjectName(QStringLiteral("imgPane_%1").arg(k));
        // The background picture fills the pane, and lower() keeps it beneath the fields.
        background->setGeometry(pane->rect());
        ApplyPicture(background, 1036);
        background->lower();
        panes_[std::size_t(k)] = pane;
    }
}

// Registers the spinner in spinners_[i] and its text box in txtField_[i], so both arrays are
// indexed by the same field number. The caption goes 15 pixels above the spinner. The large step
// is a fifth of the range but never less than the small step: Punching (22 to 46, step 2) gets 24
// / 5 = 4, and Chin vs Knockdown (10 to 0) gets 2.
ValueSpinner* FRecords1::MakeSpinner(QWidget* pane, int i, const QString& caption,
                                     const QRect& area, int min, int max, int step) {
    if (!caption.isEmpty()) {
        auto* label = new QLabel(caption, pane);
        label->setObjectName(QStringLiteral("lblCaption_%1").arg(i));
        label->setProperty("role", "caption");
        label->setGeometry(area.x(), area.y() - 15, area.width() + 8, 14);
    }
    auto* spinner = ValueSpinner::Create(pane, i, area, &guard_);
    spinner->SetRange(min, max);
    spinner->SetSmallChange(step);
    spinner->SetLargeChange(std::max(step, std::abs(max - min) / 5));
    spinners_[std::size_t(i)] = spinner;
    txtField_[std::size_t(i)] = spinner->Text();
    connect(spinner, &ValueSpinner::ValueChanged, this, [this, i] { SpinnerChanged(i); });
    return spinner;
}

// cell(c, r) returns QRect(8 + 104c, 19 + 53r, 96, 34). Field 10 lands at cell(1, 2), which is
// (112, 125). Fields 16 to 20 fill rows 0 to 4 of column 2, which leaves rows 5 to 7 for Style,
// Fouls and the overall rating.
void FRecords1::BuildRatingsPane() {
    QWidget* pane = panes_[0];
    constexpr int kColumn = 104;
    constexpr int kRow = 53;
    const auto cell = [](int column, int row) {
        return QRect(8 + column * kColumn, 19 + row * kRow, 96, 34);
    };
    for (int i = 0; i <= 20; ++i) {
        const SpinnerLayout& layout = kRatingSpinners[std::size_t(i)];
        MakeSpinner(pane, i, layout.caption, cell(i / 8, i % 8), layout.min, layout.max,
                    layout.step);
    }
    // Fields 46 and 47 appear as Style and Fouls, and they are the last two members of kCoded.
    MakeSpinner(pane, 46, "Style", cell(2, 5), 0, 2);
    MakeSpinner(pane, 47, "Fouls", cell(2, 6), 0, 2);
    for (int k = 0; k < 4; ++k) {
        MakeSpinner(pane, 21 + k, kStrategyCaptions[std::size_t(k)], cell(3, k), 0, 4);
    }
    // Only the first strategy box has this tooltip.
    spinners_[21]->Text()->setToolTip("Strategies");
    const std::array<const char*, 4> attributes = {"Hand", "Status", "Heritage", "Sex"};
    for (int k = 0; k < 4; ++k) {
        // Heritage (k == 2) ranges from 0 to 3; hand, status and sex range from 0 to 1.
        MakeSpinner(pane, 42 + k, attributes[std::size_t(k)], cell(3, 4 + k), 0, k == 2 ? 3 : 1);
    }
    // Fields 42 to 47 show AttributeText instead of the number. It is indexed 0 to 5 in kCoded
    // order.
    for (int i = 42; i <= 47; ++i) {
        spinners_[std::size_t(i)]->Text()->setStyleSheet("font-size: 10px; font-weight: normal;");
        spinners_[std::size_t(i)]->SetTextFor(
            [i](int value) { return Text(AttributeText(i - 42, value)); });
    }

    auto* overallCaption = new QLabel("Overall Rating", pane);
    overallCaption->setProperty("role", "caption");
    overallCaption->setGeometry(cell(2, 7).x(), cell(2, 7).y() - 15, 100, 14);
    // lblField_[0] shows the overall rating, which ShowOverallRating refreshes.
    lblField_[0] = new QLabel(pane);
    lblField_[0]->setObjectName("lblField_0");
    lblField_[0]->setGeometry(cell(2, 7));
    lblField_[0]->setAlignment(Qt::AlignCenter);
    lblField_[0]->setStyleSheet("color: #ffe42b; font-size: 20px; font-weight: bold;");

    // The picture, the trainer and the cut man in the right-hand column.
    lblPictureHint_ = new QLabel("Click to add a picture of this fighter", pane);
    lblPictureHint_->setObjectName("lblPictureHint");
    lblPictureHint_->setGeometry(428, 8, 112, 136);
    lblPictureHint_->setWordWrap(true);
    lblPictureHint_->setAlignment(Qt::AlignCenter);
    lblPictureHint_->setCursor(Qt::PointingHandCursor);
    lblPictureHint_->setStyleSheet(
        "color: #9fb4c8; border: 1px dashed #4c6a86; border-radius: 4px; font-size: 12px;");
    lblPictureHint_->setFocusPolicy(Qt::TabFocus);
    lblPictureHint_->installEventFilter(this);
    imgField_ = new QLabel(pane);
    imgField_->setObjectName("imgField");
    imgField_->setGeometry(428, 8, 112, 136);
    imgField_->setScaledContents(true);
    imgField_->setCursor(Qt::PointingHandCursor);
    imgField_->setFocusPolicy(Qt::TabFocus);
    imgField_->installEventFilter(this);
    imgField_->hide();

    // A cornerman's name takes two lines when it needs them, so the longest shows whole.
    const std::array<const char*, 2> corner = {"Trainer", "Cut Man"};
    for (int k = 0; k < 2; ++k) {
        // Fields 51 and 52 are the trainer and the cut man, in lblCorner_[0] and lblCorner_[1].
        // ChooseCornerman subtracts 51 to find the box.
        const int i = 51 + k;
        auto* label = new QLabel(corner[std::size_t(k)], pane);
        label->setProperty("role", "caption");
        label->setGeometry(428, 156 + k * 60, 112, 14);
        auto* box = new ClickLabel(pane);
        box->setObjectName(QStringLiteral("txtField_%1").arg(i));
        box->setGeometry(428, 171 + k * 60, 112, 40);
        box->setWordWrap(true);
        box->setStyleSheet("font-size: 12px; font-weight: bold; padding: 1px 4px;");
        connect(box, &ClickLabel::clicked, this, [this, i] { ChooseCornerman(i); });
        lblCorner_[std::size_t(k)] = box;
    }
}

// Field numbers continue here: the punch shares from kPunchFirst, the record from 35 to 39, the
// performance rating at 40, draw power at 41 and the punch total at 53.
void FRecords1::BuildStatsPane() {
    QWidget* pane = panes_[1];
    const auto caption = [pane](const QString& text, const QRect& place, bool heading = false) {
        auto* label = new QLabel(text, pane);
        label->setProperty("role", heading ? "panelTitle" : "caption");
        label->setGeometry(place);
        return label;
    };
    // Punches: two columns of shares, their total below.
    caption("Punches", QRect(8, 4, 90, 16), true);
    caption("2 Pt", QRect(100, 6, 78, 14))->setAlignment(Qt::AlignCenter);
    caption("3 Pt", QRect(182, 6, 78, 14))->setAlignment(Qt::AlignCenter);
    for (int r = 0; r < 5; ++r) {
        caption(kPunchCaptions[std::size_t(r)], QRect(8, 30 + r * 36, 90, 14));
        for (int c = 0; c < 2; ++c) {
            // Row r is the punch and column c picks 2 Pt (0) or 3 Pt (1), in the order of
            // PunchMember.
            const int i = kPunchFirst + 2 * r + c;
            ValueSpinner* spinner = MakeSpinner(
                pane, i, QString(), QRect(100 + c * 82, 22 + r * 36, 78, 32), 0, kPunchBarMax, 10);
            // The stored bar is shown divided by 40, so a small step of 10 adds 0.25 and bar 10
            // reads "0.25".
            spinner->SetTextFor([](int value) { return ShortText(value / 40.0); });
        }
    }
    caption("Total", QRect(100, 210, 78, 14))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Field 53 is the read-only punch total. LoadFighter and SpinnerChanged write it, and
    // CheckPunchCap reads its text.
    txtField_[53] = new QLineEdit(pane);
    txtField_[53]->setObjectName("txtField_53");
    txtField_[53]->setGeometry(182, 204, 78, 24);
    txtField_[53]->setReadOnly(true);
    txtField_[53]->setAlignment(Qt::AlignCenter);
    txtField_[53]->setFocusPolicy(Qt::NoFocus);

    caption("Titles", QRect(8, 236, 90, 14));
    lstTitles_ = new QListWidget(pane);
    lstTitles_->setObjectName("lstTitles");
    lstTitles_->setGeometry(8, 252, 252, 52);
    // Each item's UserRole holds the title id. LoadFighter and CheckedTitleIds match checks
    // against these ids.
    FillTitlesList(lstTitles_, titles_);
    for (int row = 0; row < lstTitles_->count(); ++row) {
        QListWidgetItem* item = lstTitles_->item(row);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setToolTip(item->text());
    }
    // Checking a title is an edit. LoadFighter and ResetForm block this signal while they set the
    // checks.
    connect(lstTitles_, &QListWidget::itemChanged, this, [this] { CheckChanges(); });

    // The cumulative record with its ratios.
    caption("Cumulative Record", QRect(272, 4, 200, 16), true);
    for (int k = 0; k < 5; ++k) {
        // Fields 35 to 39 are laid out three to a row: column k % 3, row k / 3. Knockouts (k = 3)
        // sits at (272, 90).
        const int i = 35 + k;
        const QRect place(272 + (k % 3) * 66, 40 + (k / 3) * 50, 62, 32);
        caption(kRecordCaptions[std::size_t(k)], QRect(place.x(), place.y() - 15, 66, 14));
        ValueSpinner* spinner = MakeSpinner(pane, i, QString(), place, 0, 10000);
        // The derived large step would be 2000; it is set to 10 instead.
        spinner->SetLargeChange(10);
    }
    // lblField_[1] is the win ratio and lblField_[2] the knockout ratio, written by UpdateRatios.
    for (int k = 1; k <= 2; ++k) {
        caption("Percentage", QRect(472, 25 + (k - 1) * 50, 70, 14));
        lblField_[std::size_t(k)] = new QLabel(pane);
        lblField_[std::size_t(k)]->setGeometry(472, 40 + (k - 1) * 50, 70, 32);
    }
    caption("Total Fights", QRect(404, 75, 66, 14));
    lblField_[3] = new QLabel(pane);
    lblField_[3]->setGeometry(404, 90, 62, 32);

    caption("Performance Rating", QRect(272, 126, 130, 14));
    // Field 40 is a plain text box, not a spinner. PerformanceRating parses it.
    txtField_[40] = new QLineEdit(pane);
    txtField_[40]->setObjectName("txtField_40");
    txtField_[40]->setGeometry(272, 141, 128, 24);
    txtField_[40]->setAlignment(Qt::AlignCenter);
    txtField_[40]->setMaxLength(9);
    // Performance points come in halves; the change check holds the size.
    txtField_[40]->setValidator(new QRegularExpressionValidator(
        QRegularExpression(R"(-?\d{0,5}(\.[05]?)?)"), txtField_[40]));
    txtField_[40]->setToolTip("Performance points, in halves, from -10000 to 10000");
    txtField_[40]->installEventFilter(this);
    connect(txtField_[40], &QLineEdit::textEdited, this, [this] { CheckChanges(); });
    caption("Draw Power", QRect(410, 126, 80, 14));
    // Field 41 is DrawPower, from 1 to 10. Its large step of 10 covers the whole range.
    ValueSpinner* draw = MakeSpinner(pane, 41, QString(), QRect(410, 141, 62, 32), 1, 10);
    draw->SetLargeChange(10);

    // The fighter's statistics against his opponents'.
    caption("Fighter", QRect(404, 180, 66, 14))->setAlignment(Qt::AlignCenter);
    caption("Opponent", QRect(472, 180, 70, 14))->setAlignment(Qt::AlignCenter);
    const std::array<const char*, 5> rows = {"Knockdowns for", "Punching Accuracy", "Cuts",
                                             "Total Rounds", "Average Rounds"};
    // The fighter's column uses lblField_[4] to [8]. The opponent's column uses [9] to [11] for
    // the first three rows; the last two rows read a fixed "NA".
    for (int r = 0; r < 5; ++r) {
        caption(rows[std::size_t(r)], QRect(272, 198 + r * 21, 130, 18));
        auto* mine = new QLabel(pane);
        mine->setGeometry(404, 196 + r * 21, 66, 20);
        lblField_[std::size_t(4 + r)] = mine;
        auto* theirs = new QLabel(pane);
        theirs->setGeometry(472, 196 + r * 21, 70, 20);
        if (r < 3) {
            lblField_[std::size_t(9 + r)] = theirs;
        } else {
            theirs->setText("NA");
        }
        for (QLabel* label : {mine, theirs}) {
            label->setAlignment(Qt::AlignCenter);
            label->setStyleSheet("color: #f4f6fa; font-weight: bold;");
        }
    }
    // Names and styles every value label from 1 to 11, including the ratios and the total.
    for (int k = 1; k <= 11; ++k) {
        lblField_[std::size_t(k)]->setObjectName(QStringLiteral("lblField_%1").arg(k));
        lblField_[std::size_t(k)]->setAlignment(Qt::AlignCenter);
        lblField_[std::size_t(k)]->setStyleSheet("color: #f4f6fa; font-weight: bold;");
    }

    // The bout history, which a click on its heading enlarges over the pane.
    lblHistory_ = new QLabel("History", pane);
    lblHistory_->setObjectName("lblHistory");
    lblHistory_->setProperty("role", "panelTitle");
    lblHistory_->setCursor(Qt::PointingHandCursor);
    lblHistory_->setToolTip("Click to enlarge or shrink the history");
    lblHistory_->setFocusPolicy(Qt::TabFocus);
    lblHistory_->installEventFilter(this);
    grdHistory_ = new QTableWidget(0, 4, pane);
    grdHistory_->setObjectName("grdHistory");
    grdHistory_->setHorizontalHeaderLabels({"Opponent", "Decision", "Round of", "Notes"});
    grdHistory_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdHistory_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdHistory_->verticalHeader()->setDefaultSectionSize(20);
    grdHistory_->verticalHeader()->hide();
    grdHistory_->horizontalHeader()->setStretchLastSection(true);
    for (int column = 0; column < 3; ++column) {
        grdHistory_->setColumnWidth(column, kHistoryWidths[std::size_t(column)]);
    }
    grdHistory_->setStyleSheet(
        "QTableWidget { color: #f0f2f6; background: rgba(12, 18, 30, 235); gridline-color: "
        "#33506a; font-size: 12px; } QHeaderView::section { color: #ffe42b; background: "
        "#1d3550; border: 0; padding: 2px; font-weight: bold; }");
    // Starting from true, the toggle leaves the history small and sets its first geometry.
    historyEnlarged_ = true;
    ToggleHistory();
}

void FRecords1::BuildCommands() {
    // Every command sits on the row at y 554.
    const auto add = [this](const char* name, const char* text, int x, int width) {
        return AddCommand(name, text, QRect(x, 554, width, 34));
    };
    cmdAddRecord_ = add("cmdAddRecord", "Add", 12, 62);
    cmdUpdateRecord_ = add("cmdUpdateRecord", "Update", 78, 74);
    cmdCancelAction_ = add("cmdCancelAction", "Cancel", 156, 72);
    cmdRemoveRecord_ = add("cmdRemoveRecord", "Remove", 232, 78);
    cmdClearRecord_ = add("cmdClearRecord", "Clear", 314, 60);
    const std::array<const char*, 3> clip = {"Cut", "Copy", "Paste"};
    for (int k = 0; k < 3; ++k) {
        // These buttons get an empty name at first, then a numbered one.
        cmdCutCopyPaste_[std::size_t(k)] = add("", clip[std::size_t(k)], 382 + k * 64, 60);
        cmdCutCopyPaste_[std::size_t(k)]->setObjectName(
            QStringLiteral("cmdCutCopyPaste_%1").arg(k));
        cmdCutCopyPaste_[std::size_t(k)]->setToolTip(Text(ClipboardTip(k)));
        connect(cmdCutCopyPaste_[std::size_t(k)], &QPushButton::clicked, this,
                [this, k] { CutCopyPaste(k); });
    }
    cmdPrintRecord_ = add("cmdPrintRecord", "Print", 578, 62);
    cmdPrintRecord_->setToolTip("The selected fighter's record card, to print or save");
    connect(cmdPrintRecord_, &QPushButton::clicked, this, &FRecords1::PrintRecord);
    cmdNavigate_ = add("cmdNavigate", "Close", 680, 108);
    // Only the screen's own buttons on the command row get the padding. The tabs sit inside their
    // own frames.
    for (QPushButton* command : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        if (command->y() == 554) command->setStyleSheet("padding: 4px 2px;");
    }
    cmdUpdateRecord_->setProperty("role", "proceed");
    connect(cmdAddRecord_, &QPushButton::clicked, this, &FRecords1::AddRecord);
    connect(cmdUpdateRecord_, &QPushButton::clicked, this, &FRecords1::UpdateRecord);
    connect(cmdCancelAction_, &QPushButton::clicked, this, &FRecords1::CancelAction);
    connect(cmdRemoveRecord_, &QPushButton::clicked, this, &FRecords1::RemoveRecord);
    connect(cmdClearRecord_, &QPushButton::clicked, this, &FRecords1::ClearRecord);
    connect(cmdNavigate_, &QPushButton::clicked, this, [this] { Finish(false); });
    // Enter updates a changed record; Escape asks before it drops an open edit (see
    // eventFilter), or else closes the screen.
    InstallScreenKeys(this, {"cmdUpdateRecord"}, {"cmdCancelAction", "cmdNavigate"});
    // Looked at before the screen keys: Enter with nothing to update must not close the screen.
    installEventFilter(this);
}

// --- opening, groups, tabs, panes ------------------------------------------------------------

void FRecords1::Open() {
    // Each group's id goes into the item data, where CurrentGroupId reads it.
    cboGroups_->clear();
    for (const ListRow& row : groups_.FillList()) {
        cboGroups_->addItem(Text(row.Text), QVariant::fromValue<qlonglong>(row.Id));
    }
    if (cboGroups_->count() > 0) {
        SelectGroup(0);
    } else {
        // With no groups, the form is blanked and disabled.
        ResetForm(false);
        EnterMode(EditMode::Browse);
    }
}

Long FRecords1::CurrentGroupId() const {
    // Returns 0 when no group is selected.
    if (cboGroups_->currentIndex() < 0) return 0;
    return cboGroups_->currentData().toLongLong();
}

void FRecords1::SelectGroup(int index) {
    // Changing the group always starts at the first division.
    cboGroups_->setCurrentIndex(index);
    SelectDivision(0);
}

void FRecords1::SelectDivision(int division) {
    // Clears the previous tab's look before the new tab is marked.
    optFilter1_[std::size_t(currentTab_)]->DrawSelected(false);
    optFilter1_[std::size_t(division)]->setChecked(true);
    optFilter1_[std::size_t(division)]->DrawSelected(true);
    currentTab_ = division;
    {
        // Signals are blocked, so filling the list and clearing its current item do not run
        // ClickEntry on a stale row.
        const QSignalBlocker quiet(lstData_);
        FillListRows(lstData_, fighters_.FillList(CurrentGroupId(), division));
        lstData_->setCurrentItem(nullptr);
    }
    // Resetting lastLoaded_ keeps ClickEntry from skipping the row about to be made current.
    lastLoaded_ = -1;
    if (lstData_->count() > 0) {
        int& position = positions_[std::size_t(division)];
        // Each division remembers its row, clamped to the list. If row 12 was remembered and the
        // list now has 5 entries, row 4 is used.
        if (position >= lstData_->count()) position = lstData_->count() - 1;
        lstData_->setCurrentRow(position);  // loads it
    } else {
        ResetForm(false);
        EnterMode(EditMode::Browse);
    }
}

void FRecords1::SelectPane(int pane) {
    // A click toggles a checkable tab. When the pane is already shown, this only sets the tab
    // checked again.
    if (pane == currentPane_ && panes_[std::size_t(pane)]->isVisible()) {
        optTab_[std::size_t(pane)]->setChecked(true);
        return;
    }
    const int other = 1 - pane;
    panes_[std::size_t(pane)]->show();
    panes_[std::size_t(pane)]->raise();
    optTab_[std::size_t(pane)]->setChecked(true);
    optTab_[std::size_t(pane)]->DrawSelected(true);
    panes_[std::size_t(other)]->hide();
    optTab_[std::size_t(other)]->DrawSelected(false);
    previousPane_ = currentPane_;
    currentPane_ = pane;
    // Clear is offered only on the stats pane.
    cmdClearRecord_->setVisible(pane == 1);
    PlayTransition(panes_[std::size_t(pane)]);
}

void FRecords1::PlayTransition(QWidget* target) {
    // Nothing animates when the duration is 0 or the screen is hidden.
    if (transitionMs_ <= 0 || !isVisible()) return;
    auto* effect = new QGraphicsOpacityEffect(target);
    target->setGraphicsEffect(effect);
    // The animation is a child of the effect, and the effect belongs to the target. Replacing the
    // effect, here or when a new transition starts, therefore deletes both.
    auto* fade = new QPropertyAnimation(effect, "opacity", effect);
    fade->setDuration(transitionMs_);
    fade->setStartValue(0.25);
    fade->setEndValue(1.0);
    // The effect is dropped at the end, so the pane paints directly again.
    connect(fade, &QPropertyAnimation::finished, target,
            [target] { target->setGraphicsEffect(nullptr); });
    fade->start();
}

// --- the list ---------------------------------------------------------------------------------

void FRecords1::ClickEntry() {
    const int row = lstData_->currentRow();
    // Nothing is loaded when there is no current row, when the current row has been deselected, or
    // when the row is already loaded.
    if (row < 0 || !lstData_->item(row)->isSelected() || row == lastLoaded_) {
        // A change of selection alone may open or close Remove, Cut and Copy.
        if (mode_ == EditMode::Browse) EnterMode(EditMode::Browse);
        return;
    }
    const Long id = lstData_->item(row)->data(Qt::UserRole).toLongLong();
    const auto fighter = fighters_.Find(id);
    // An id that is no longer stored leaves the form as it was.
    if (!fighter) return;
    LoadFighter(*fighter);
    lastLoaded_ = row;
    // Remembers the row for this division, for SelectDivision.
    positions_[std::size_t(currentTab_)] = row;
    PlayTransition(panes_[std::size_t(currentPane_)]);
    EnterMode(EditMode::Browse);
}

Long FRecords1::FocusedId() const {
    return FocusedRowId(lstData_);
}

bool FRecords1::AnySelected() const {
    return !lstData_->selectedItems().isEmpty();
}

std::vector<Long> FRecords1::SelectedIds() const {
    return SelectedRowIds(lstData_);
}

std::optional<CFighter> FRecords1::FocusedFighter() const {
    const Long id = FocusedId();
    if (id == 0) return std::nullopt;
    // The copy kept at load time saves a database read. It holds the record as loaded, not the
    // screen's edits.
    if (loaded_.FighterId == id) return loaded_;
    return fighters_.Find(id);
}

// Refills the current division after a store and makes one row current, which loads it through
// ClickEntry.
void FRecords1::RefillList(Long selectId, int row) {
    {
        const QSignalBlocker quiet(lstData_);
        FillListRows(lstData_, fighters_.FillList(CurrentGroupId(), currentTab_));
        for (int r = 0; r < lstData_->count(); ++r) {
            QListWidgetItem* entry = lstData_->item(r);
            // The tooltip holds the full name, the part before the tab, which the delegate may
            // have shortened.
            entry->setToolTip(entry->text().section('\t', 0, 0));
        }
        lstData_->setCurrentItem(nullptr);
    }
    lastLoaded_ = -1;
    if (lstData_->count() == 0) {
        ResetForm(false);
        return;
    }
    // The row defaults to `row` clamped to the list, so row 7 in a list of 5 entries gives 4. An
    // entry whose id is selectId wins over that.
    int target = std::clamp(row, 0, lstData_->count() - 1);
    for (int r = 0; r < lstData_->count(); ++r) {
        if (lstData_->item(r)->data(Qt::UserRole).toLongLong() == selectId) target = r;
    }
    lstData_->setCurrentRow(target);
    lstData_->scrollToItem(lstData_->item(target));
}

// --- loading and resetting --------------------------------------------------------------------

void FRecords1::ResetForm(bool enabled) {
    // resetting_ keeps SpinnerChanged and CheckChanges from reacting to the values set below.
    resetting_ = true;
    for (int i = 0; i < kSpinnerCount; ++i) {
        ValueSpinner* spinner = spinners_[std::size_t(i)];
        if (!spinner) continue;
        // Punch ranges are restored before each value is set, which undoes any cap.
        if (i >= kPunchFirst && i <= kPunchLast) spinner->SetRange(0, kPunchBarMax);
        spinner->SetValue(spinner->Min());
        spinner->SetEnabled(enabled);
        spinner->Text()->setEnabled(enabled);
        // A disabled form shows blank boxes rather than minimum values.
        if (!enabled) spinner->Text()->clear();
    }
    capped_ = false;
    txtField_[40]->clear();
    txtField_[40]->setEnabled(enabled);
    for (int i : {48, 49, 50, 53}) {
        txtField_[std::size_t(i)]->clear();
        txtField_[std::size_t(i)]->setEnabled(enabled);
    }
    for (ClickLabel* box : lblCorner_) {
        box->clear();
        box->setToolTip(QString());
        box->setProperty("Tag", QVariant());
        box->setEnabled(enabled);
    }
    for (QLabel* label : lblField_) {
        label->setText("0");
        label->setEnabled(enabled);
    }
    {
        // Signals are blocked, so unchecking the titles does not run CheckChanges.
        const QSignalBlocker quiet(lstTitles_);
        for (int row = 0; row < lstTitles_->count(); ++row) {
            lstTitles_->item(row)->setCheckState(Qt::Unchecked);
        }
    }
    lstTitles_->setEnabled(enabled);
    imgField_->setEnabled(enabled);
    lblPictureHint_->setEnabled(enabled);
    resetting_ = false;
}

void FRecords1::LoadFighter(const CFighter& f) {
    // While loading_ is set, CheckChanges stays in browse mode and SpinnerChanged leaves the punch
    // total alone.
    loading_ = true;
    ResetForm(true);
    loaded_ = f;
    txtField_[48]->setText(Text(f.FirstName));
    txtField_[49]->setText(Text(f.LastName));
    txtField_[50]->setText(Text(f.ThirdName));
    for (int i : {42, 43, 44, 45}) spinners_[std::size_t(i)]->SetValue(*RatingMember(f, i));
    for (int i = 0; i <= 24; ++i) spinners_[std::size_t(i)]->SetValue(*RatingMember(f, i));
    for (int i : {46, 47}) spinners_[std::size_t(i)]->SetValue(*RatingMember(f, i));
    ShowOverallRating();
    const std::array<Long, 2> corner = {f.TrainerId, f.CutManId};
    for (std::size_t k = 0; k < 2; ++k) {
        // A cornerman id of 0 or one no longer found leaves its box empty.
        const auto record = corner[k] != 0 ? cornermen_.Find(corner[k]) : std::nullopt;
        if (record) ShowCornerman(lblCorner_[k], *record);
    }
    ShowFighterPicture(imgField_, f);
    CheckPunchCap();
    // The punch and record accessors take a non-const fighter, hence the copy.
    CFighter copy = f;
    for (int i = kPunchFirst; i <= kPunchLast; ++i) {
        spinners_[std::size_t(i)]->SetValue(ShareBar(*PunchMember(copy, i)));
    }
    // The total is set once the bars are in. The second CheckPunchCap then caps the bars if the
    // text reads "100".
    txtField_[53]->setText(ShortText(PunchBarTotal() / 40.0));
    for (int i = 35; i <= 39; ++i) spinners_[std::size_t(i)]->SetValue(int(*RecordMember(copy, i)));
    UpdateRatios();
    txtField_[40]->setText(ShortText(double(f.PerformanceRating)));
    spinners_[41]->SetValue(f.DrawPower);
    lblField_[4]->setText(QString::number(f.KnockdownsFor));
    lblField_[5]->setText(Ratio(f.PunchingAccuracy()));
    lblField_[6]->setText(QString::number(f.Cuts));
    lblField_[7]->setText(QString::number(f.TotalRounds));
    lblField_[8]->setText(Ratio(f.AverageRounds()));
    lblField_[9]->setText(QString::number(f.KnockdownsAgainst));
    lblField_[10]->setText(Ratio(f.OpponentPunchingAccuracy()));
    lblField_[11]->setText(QString::number(f.OpCuts));
    {
        const std::vector<Long> held = f.TitleIdList();
        const QSignalBlocker quiet(lstTitles_);
        for (int row = 0; row < lstTitles_->count(); ++row) {
            const Long id = lstTitles_->item(row)->data(Qt::UserRole).toLongLong();
            // A title is checked when its id appears in the fighter's list.
            lstTitles_->item(row)->setCheckState(
                std::find(held.begin(), held.end(), id) != held.end() ? Qt::Checked
                                                                      : Qt::Unchecked);
        }
    }
    ShowHistory(f.FighterId);
    CheckPunchCap();
    loading_ = false;
}

void FRecords1::ShowHistory(Long fighterId) {
    const std::vector<CHistoryEntry> lines =
        fighterId != 0 ? fighters_.HistoryRecords(fighterId) : std::vector<CHistoryEntry>{};
    grdHistory_->setRowCount(int(lines.size()));
    for (int row = 0; row < int(lines.size()); ++row) {
        const CHistoryEntry& h = lines[std::size_t(row)];
        // Reads "WonLostDraw - Decision", or WonLostDraw alone when there is no decision.
        const QString decision =
            Text(h.WonLostDraw) + (h.Decision.empty() ? "" : " - ") + Text(h.Decision);
        const QStringList cells = {
            Text(h.Opponent), decision,
            QStringLiteral("%1 of %2").arg(h.LastRound).arg(h.ScheduledRounds), Text(h.Notes)};
        // The date of the bout is shown when the pointer rests on its line.
        const QString when =
            h.FightDate.IsValid() ? Text(FormatDate(h.FightDate, kDateFormat)) + ": " : QString();
        for (int column = 0; column < 4; ++column) {
            auto* cell = new QTableWidgetItem(cells[column]);
            cell->setToolTip(when + cells[column]);
            grdHistory_->setItem(row, column, cell);
        }
    }
    // Every line whole: a column widens to its longest entry, and the notes take the rest of
    // the width or, when they need more, their own (the grid then scrolls sideways).
    int used = 0;
    // Each of the first three columns is at least its kHistoryWidths entry and at most as wide as
    // its longest cell needs. Their total is `used`.
    for (int column = 0; column < 3; ++column) {
        grdHistory_->resizeColumnToContents(column);
        grdHistory_->setColumnWidth(column, std::max(kHistoryWidths[std::size_t(column)],
                                                     grdHistory_->columnWidth(column)));
        used += grdHistory_->columnWidth(column);
    }
    grdHistory_->horizontalHeader()->setStretchLastSection(false);
    grdHistory_->resizeColumnToContents(3);
    // Notes wider than what is left get their own width and the grid scrolls. With a viewport 500
    // pixels wide and the least widths (354), notes up to 146 pixels wide stretch to fill the
    // width instead.
    const bool ownWidth = grdHistory_->columnWidth(3) > grdHistory_->viewport()->width() - used;
    grdHistory_->horizontalHeader()->setStretchLastSection(!ownWidth);
}

void FRecords1::ShowOverallRating() {
    // The figure is the fighter record's own; it follows the ratings as they are edited.
    CFighter shown;
    // Only the 21 ratings go into a blank fighter; every other member keeps its default.
    for (int i = 0; i <= 20; ++i)
        *RatingMember(shown, i) = Integer(spinners_[std::size_t(i)]->Value());
    lblField_[0]->setText(QString::number(shown.OverallRating()));
}

// --- changes ---------------------------------------------------------------------------------

void FRecords1::SpinnerChanged(int i) {
    if (i >= kPunchFirst && i <= kPunchLast) {
        // During a load or a reset, LoadFighter and ResetForm set the total and the cap
        // themselves.
        if (!loading_ && !resetting_) {
            const QString total = ShortText(PunchBarTotal() / 40.0);
            // The text is written only when it changes.
            if (txtField_[53]->text() != total) txtField_[53]->setText(total);
            CheckPunchCap();
        }
    } else if (i >= 35 && i <= 39) {
        UpdateRatios();
    } else if (i <= 20 && !resetting_) {
        ShowOverallRating();
    }
    CheckChanges();
}

// The sum of the raw bars; divided by 40 it is the share total, so 4000 reads 100.
int FRecords1::PunchBarTotal() const {
    int total = 0;
    for (int i = kPunchFirst; i <= kPunchLast; ++i) total += spinners_[std::size_t(i)]->Value();
    return total;
}

void FRecords1::UpdateRatios() {
    const int won = spinners_[35]->Value();
    // 8 wins, 2 losses and 0 draws give a total of 10. With 3 knockouts and 1 TKO, the ratios are
    // 8/10 and 4/10. A total of 0 shows "0" and avoids a division by zero.
    const int total = won + spinners_[36]->Value() + spinners_[37]->Value();
    const int inside = spinners_[38]->Value() + spinners_[39]->Value();
    lblField_[1]->setText(total == 0 ? "0" : Ratio(double(won) / total));
    lblField_[2]->setText(total == 0 ? "0" : Ratio(double(inside) / total));
    lblField_[3]->setText(QString::number(total));
}

void FRecords1::CheckPunchCap() {
    // The cap follows the total's text, and only an exact "100" counts.
    const bool full = txtField_[53]->text() == QStringLiteral("100");
    if (full && !capped_) {
        for (int i = kPunchFirst; i <= kPunchLast; ++i) {
            ValueSpinner* spinner = spinners_[std::size_t(i)];
            // Each bar's maximum becomes its current value, so a bar can fall but not rise until
            // the total leaves 100.
            spinner->SetRange(0, spinner->Value());
        }
        // capped_ makes the cap and its release each happen once per crossing.
        capped_ = true;
    } else if (!full && capped_) {
        for (int i = kPunchFirst; i <= kPunchLast; ++i) {
            spinners_[std::size_t(i)]->SetRange(0, kPunchBarMax);
        }
        capped_ = false;
    }
}

// Titles 3 and 7 checked give "|3|7|". No checks give an empty string.
QString FRecords1::CheckedTitleIds() const {
    QString ids;
    for (int row = 0; row < lstTitles_->count(); ++row) {
        const QListWidgetItem* item = lstTitles_->item(row);
        if (item->checkState() == Qt::Checked) ids += "|" + item->data(Qt::UserRole).toString();
    }
    return ids.isEmpty() ? QString() : ids + "|";
}

std::optional<Single> FRecords1::PerformanceRating() const {
    const QString text = txtField_[40]->text();
    // An empty box or a lone minus counts as 0.
    if (text.isEmpty() || text == "-") return Single(0);
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    // The value must be within ±10000 and a multiple of a half. 12.5 doubles to 25 and passes;
    // 12.3 doubles to 24.6 and fails. Failure returns empty, and CheckChanges then treats the form
    // as incomplete.
    if (!ok || std::abs(value) > 10000 || std::fmod(value * 2, 1.0) != 0) return std::nullopt;
    return Single(value);
}

bool FRecords1::Differs(const CFighter& f) const {
    // A cleared career always counts as a change.
    if (cleared_) return true;
    if (txtField_[48]->text() != Text(f.FirstName) || txtField_[49]->text() != Text(f.LastName) ||
        txtField_[50]->text() != Text(f.ThirdName)) {
        return true;
    }
    for (int i : {42, 43, 44, 45, 46, 47}) {
        if (spinners_[std::size_t(i)]->Value() != *RatingMember(f, i)) return true;
    }
    for (int i = 0; i <= 24; ++i) {
        if (spinners_[std::size_t(i)]->Value() != *RatingMember(f, i)) return true;
    }
    if (CornermanId(0) != f.TrainerId || CornermanId(1) != f.CutManId) return true;
    CFighter copy = f;
    for (int i = kPunchFirst; i <= kPunchLast; ++i) {
        if (spinners_[std::size_t(i)]->Value() != ShareBar(*PunchMember(copy, i))) return true;
    }
    for (int i = 35; i <= 39; ++i) {
        if (spinners_[std::size_t(i)]->Value() != *RecordMember(copy, i)) return true;
    }
    // An unreadable rating (empty) never equals the stored one.
    if (PerformanceRating() != f.PerformanceRating) return true;
    if (spinners_[41]->Value() != f.DrawPower) return true;
    // The picture path shown is kept in imgField_'s Tag property.
    if (imgField_->property("Tag").toString() != Text(f.PicturePath)) return true;
    // The same titles in any order are no change.
    const QString checked = CheckedTitleIds();
    CFighter shown;
    // A blank fighter parses the checked ids the same way as the stored list. Sorted, "|7|3|"
    // equals "|3|7|".
    shown.TitleIds = checked.toStdString();
    std::vector<Long> a = shown.TitleIdList();
    std::vector<Long> b = f.TitleIdList();
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a != b;
}

void FRecords1::CheckChanges() {
    // A fighter needs both names, and a performance rating the record can hold.
    const bool named = !txtField_[48]->text().isEmpty() && !txtField_[49]->text().isEmpty() &&
                       PerformanceRating().has_value();
    if (adding_) {
        // While adding, the form is either complete or not; there is no stored record to match.
        EnterMode(named ? EditMode::Changed : EditMode::Incomplete);
        return;
    }
    // Loads, resets, an empty selection or a fighter that has vanished all leave the screen
    // browsing.
    if (loading_ || resetting_ || !AnySelected()) {
        EnterMode(EditMode::Browse);
        return;
    }
    const auto stored = FocusedFighter();
    if (!stored) {
        EnterMode(EditMode::Browse);
        return;
    }
    const bool differs = Differs(*stored);
    // A missing name or a bad rating outranks any difference.
    if (!named) {
        EnterMode(EditMode::Incomplete);
    } else {
        EnterMode(differs ? EditMode::Changed : EditMode::Browse);
    }
}

void FRecords1::EnterMode(EditMode mode) {
    mode_ = mode;
    const bool browse = mode == EditMode::Browse;
    // Opening any edit drops a held cut or copy.
    if (!browse) {
        heldIds_.clear();
        cutHeld_ = false;
        copyHeld_ = false;
    }
    const bool selected = AnySelected();
    // Update needs a complete change. Cancel is for any open edit. Add, Remove, Cut, Copy, Print
    // and Close work only while browsing, and the last four also need a selection.
    cmdUpdateRecord_->setEnabled(mode == EditMode::Changed);
    cmdCancelAction_->setEnabled(!browse);
    cmdAddRecord_->setEnabled(browse);
    cmdRemoveRecord_->setEnabled(browse && selected);
    cmdCutCopyPaste_[0]->setEnabled(browse && selected);
    cmdCutCopyPaste_[1]->setEnabled(browse && selected);
    // Paste needs held ids and a different division or group from the one they were taken from.
    cmdCutCopyPaste_[2]->setEnabled(browse && (cutHeld_ || copyHeld_) && !heldIds_.empty() &&
                                    (currentTab_ != heldTab_ || CurrentGroupId() != heldGroup_));
    // Clearing a career belongs to a stored fighter being looked at or edited.
    cmdClearRecord_->setEnabled(!adding_ && mode != EditMode::Incomplete && selected);
    cmdPrintRecord_->setEnabled(browse && selected);
    cmdNavigate_->setEnabled(browse);
    // The list, the combo and the tabs are locked while an edit is open.
    lstData_->setEnabled(browse);
    cboGroups_->setEnabled(browse);
    for (PickerTab* tab : optFilter1_) tab->setEnabled(browse);
    // ClearRecord hides the history; any mode change shows it again unless the career stays
    // cleared.
    if (!cleared_ && grdHistory_->isHidden()) grdHistory_->show();
}

QString FRecords1::PendingChanges() const {
    // An empty string means nothing is pending. RunFighterEditor gives this to the stage as its
    // close check.
    if (mode_ == EditMode::Browse) return {};
    return adding_ ? QStringLiteral("A new fighter record has not been added yet.")
                   : QStringLiteral("A fighter record has changes that are not updated yet.");
}

// --- commands --------------------------------------------------------------------------------

bool FRecords1::Store(const std::function<void()>& work) {
    try {
        // Any std::exception from the work cancels the database batch and is shown as a warning.
        // The false return tells the caller to stop.
        work();
        return true;
    } catch (const std::exception& error) {
        db_.CancelBatch();
        dialogs_.warn(
            QStringLiteral("The fighter records were not changed.\n\n%1").arg(Text(error.what())));
        return false;
    }
}

void FRecords1::AddRecord() {
    // Starts from an enabled blank form. The list keeps its selection but is locked by EnterMode.
    ResetForm(true);
    adding_ = true;
    ShowOverallRating();
    ShowHistory(0);
    ShowFighterPicture(imgField_, CFighter{});
    txtField_[53]->setText("0");
    // The form stays incomplete until both names are entered.
    EnterMode(EditMode::Incomplete);
    txtField_[48]->setFocus();
}

void FRecords1::StoreScreen(CFighter& f) const {
    // The group and division come from the screen's current choice.
    f.GroupId = CurrentGroupId();
    f.Division = Integer(currentTab_);
    f.FirstName = txtField_[48]->text().toStdString();
    f.LastName = txtField_[49]->text().toStdString();
    f.ThirdName = txtField_[50]->text().toStdString();
    for (int i = 0; i <= 24; ++i) *RatingMember(f, i) = Integer(spinners_[std::size_t(i)]->Value());
    // Field 41 is DrawPower and fields 42 to 47 are the coded attributes.
    for (int i = 41; i <= 47; ++i)
        *RatingMember(f, i) = Integer(spinners_[std::size_t(i)]->Value());
    f.TrainerId = CornermanId(0);
    f.CutManId = CornermanId(1);
    const QString picture = imgField_->property("Tag").toString();
    // A path is stored only while a picture is actually shown.
    f.PicturePath =
        !imgField_->pixmap().isNull() && !picture.isEmpty() ? picture.toStdString() : std::string();
    // Bar 10 is stored as 0.25.
    for (int i = kPunchFirst; i <= kPunchLast; ++i) {
        *PunchMember(f, i) = Single(spinners_[std::size_t(i)]->Value() * 0.025);
    }
    for (int i = 35; i <= 39; ++i) *RecordMember(f, i) = spinners_[std::size_t(i)]->Value();
    // Update is enabled only with a valid rating, so the 0 fallback is not reached through it.
    f.PerformanceRating = PerformanceRating().value_or(0);
    // A cleared career also zeros the fight statistics.
    if (cleared_) {
        f.TotalPl = f.TotalPm = f.KnockdownsFor = f.Cuts = f.TotalRounds = 0;
        f.KnockdownsAgainst = f.OpCuts = f.OpTotalPl = f.OpTotalPm = 0;
    }
    f.TitleIds = CheckedTitleIds().toStdString();
}

void FRecords1::UpdateRecord() {
    if (adding_) {
        CFighter fighter;
        StoreScreen(fighter);
        if (!Store([&] { fighters_.Add(fighter, true); })) return;
        // Only the new fighter's division needs new ranks.
        Rerank({{fighter.GroupId, fighter.Division}});
        adding_ = false;
        cleared_ = false;
        // Selects the new fighter by the id FighterId holds after Add.
        RefillList(fighter.FighterId);
    } else if (const auto stored = FocusedFighter(); stored && AnySelected()) {
        CFighter fighter = *stored;
        StoreScreen(fighter);
        const bool clearHistory = cleared_;
        const bool ok = Store([&] {
            // The history is cleared in the same Store as the update.
            fighters_.Update(fighter, !clearHistory);
            if (clearHistory) fighters_.ClearHistory(fighter.FighterId, true);
        });
        // On failure the edit stays open, so nothing is lost.
        if (!ok) return;
        // Both the old and the new place are reranked; Rerank drops the pair when they are the
        // same.
        Rerank({{stored->GroupId, stored->Division}, {fighter.GroupId, fighter.Division}});
        cleared_ = false;
        // A new name may move him in the list.
        RefillList(fighter.FighterId, lstData_->currentRow());
    }
    cleared_ = false;
    EnterMode(EditMode::Browse);
}

void FRecords1::CancelAction() {
    adding_ = false;
    cleared_ = false;
    const int row = lstData_->currentRow();
    // A selected current row is reloaded. Resetting lastLoaded_ keeps ClickEntry from skipping it.
    if (lstData_->count() > 0 && row >= 0 && lstData_->item(row)->isSelected()) {
        lastLoaded_ = -1;
        ClickEntry();
    } else if (lstData_->count() > 0 && row >= 0) {
        lstData_->setCurrentRow(row);
    } else {
        // With no row the form is blanked, enabled only if the list has entries.
        ResetForm(lstData_->count() > 0);
        ShowHistory(0);
    }
    EnterMode(EditMode::Browse);
}

void FRecords1::AskToDropEdit() {
    std::function<void()> update;
    // Update is offered only when it is enabled; dropping the edit runs CancelAction.
    if (cmdUpdateRecord_->isEnabled()) update = [this] { UpdateRecord(); };
    ui::AskToDropEdit(this, QStringLiteral("fighter"), adding_, update, [this] { CancelAction(); });
}

void FRecords1::Rerank(std::vector<std::pair<Long, Integer>> places) {
    // The stored ranks the pre-fight screens show follow every change of a division's fighters.
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    Store([&] {
        for (std::size_t k = 0; k < places.size(); ++k) {
            // Only the last call gets true.
            fighters_.UpdateRanks(places[k].first, places[k].second, k + 1 == places.size());
        }
    });
}

void FRecords1::RemoveRecord() {
    const std::vector<Long> ids = SelectedIds();
    if (ids.empty()) return;
    // One fighter reads "1 fighter record"; three read "3 fighter records".
    const QString question =
        QStringLiteral("You are about to delete %1 fighter %2. Do you wish to continue?")
            .arg(ids.size())
            .arg(ids.size() == 1 ? "record" : "records");
    if (!dialogs_.confirm(question)) return;
    lastLoaded_ = -1;
    const int row = lstData_->currentRow();
    std::vector<std::pair<Long, Integer>> places;
    // The places are read before the removal, while the fighters can still be found.
    for (Long id : ids) {
        if (const auto f = fighters_.Find(id)) places.emplace_back(f->GroupId, f->Division);
    }
    Store([&] {
        // Only the last removal gets true.
        for (std::size_t k = 0; k < ids.size(); ++k) fighters_.Remove(ids[k], k + 1 == ids.size());
    });
    Rerank(places);
    // Emptying loaded_ keeps FocusedFighter from returning a removed fighter.
    loaded_ = CFighter{};
    // Selects whatever now sits in the old row, clamped to the list.
    RefillList(0, row);
    if (lstData_->count() == 0) ShowHistory(0);
    EnterMode(EditMode::Browse);
}

void FRecords1::ClearRecord() {
    // The record counters and draw power go to their minimums. The spinners' change signals then
    // refresh the ratio labels.
    for (int i = 35; i <= 39; ++i)
        spinners_[std::size_t(i)]->SetValue(spinners_[std::size_t(i)]->Min());
    spinners_[41]->SetValue(spinners_[41]->Min());
    txtField_[40]->clear();
    // Labels 3 to 11 are the total and the fight statistics.
    for (int k = 3; k <= 11; ++k) lblField_[std::size_t(k)]->setText("0");
    {
        const QSignalBlocker quiet(lstTitles_);
        for (int row = 0; row < lstTitles_->count(); ++row) {
            lstTitles_->item(row)->setCheckState(Qt::Unchecked);
        }
    }
    grdHistory_->hide();
    // cleared_ makes Differs report a change and StoreScreen zero the statistics, and it makes
    // UpdateRecord clear the history.
    cleared_ = true;
    EnterMode(EditMode::Changed);
}

void FRecords1::CutCopyPaste(int command) {
    // 0 is Cut and 1 is Copy; each keeps the selected ids with the group and division they came
    // from.
    if (command == 0 || command == 1) {
        const std::vector<Long> ids = SelectedIds();
        if (!ids.empty()) {
            heldIds_ = ids;
            heldTab_ = currentTab_;
            heldGroup_ = CurrentGroupId();
            cutHeld_ = command == 0;
            copyHeld_ = command == 1;
        }
    } else if (!heldIds_.empty()) {
        const bool cut = cutHeld_;
        Long last = 0;
        const std::vector<Long> ids = heldIds_;
        // The target and every source place are collected, so all of them are reranked.
        std::vector<std::pair<Long, Integer>> places = {{CurrentGroupId(), Integer(currentTab_)}};
        Store([&] {
            for (std::size_t k = 0; k < ids.size(); ++k) {
                const bool commit = k + 1 == ids.size();
                auto fighter = fighters_.Find(ids[k]);
                if (!fighter) {
                    // A held id that can no longer be found throws StoreError with the id, ending
                    // the work inside Store.
                    throw StoreError("no fighter has the id " + std::to_string(ids[k]) +
                                     " any more");
                }
                places.emplace_back(fighter->GroupId, fighter->Division);
                fighter->Division = Integer(currentTab_);
                fighter->GroupId = CurrentGroupId();
                if (cut) {
                    fighters_.Update(*fighter, commit);
                } else {
                    // A copy starts a career of its own.
                    fighters_.Add(*fighter, commit);
                }
                last = fighter->FighterId;
            }
        });
        Rerank(places);
        heldIds_.clear();
        cutHeld_ = copyHeld_ = false;
        // Selects the last fighter pasted.
        RefillList(last);
    }
    EnterMode(EditMode::Browse);
}

void FRecords1::ChooseCornerman(int field) {
    // Field 51 maps to box 0 and field 52 to box 1.
    ClickLabel* box = lblCorner_.at(std::size_t(field - 51));
    if (!box->isEnabled()) return;
    CCornerman record;
    record.Era = 1;
    // When the box shows a cornerman, the picker opens on his stored record.
    if (!box->text().isEmpty()) {
        if (auto current = cornermen_.Find(box->property("Tag").toLongLong())) record = *current;
    }
    // Only a confirmed pick with a name replaces the box's contents.
    if (dialogs_.pickCornerman(box, record) && !record.Name.empty()) ShowCornerman(box, record);
    CheckChanges();
}

void FRecords1::ShowCornerman(ClickLabel* box, const CCornerman& record) {
    box->setText(Text(record.Name));
    // The id kept in Tag is read back by CornermanId.
    box->setProperty("Tag", QVariant::fromValue<qlonglong>(record.Id));
    box->setToolTip(box->text());
}

Long FRecords1::CornermanId(int k) const {
    const ClickLabel* box = lblCorner_.at(std::size_t(k));
    // An empty box means no cornerman, id 0.
    return box->text().isEmpty() ? 0 : Long(box->property("Tag").toLongLong());
}

void FRecords1::ChoosePicture() {
    if (!imgField_->isEnabled()) return;
    const QString path = dialogs_.pickPicture();
    // A picked path is shown; cancelling keeps the current picture.
    if (!path.isEmpty()) {
        CFighter shown;
        shown.PicturePath = path.toStdString();
        ShowFighterPicture(imgField_, shown);
    } else {
        const QString tag = imgField_->property("Tag").toString();
        // After a cancel, a picture whose file no longer exists is dropped.
        if (!tag.isEmpty() && !QFileInfo::exists(tag)) ShowFighterPicture(imgField_, CFighter{});
    }
    CheckChanges();
}

void FRecords1::ToggleHistory() {
    historyEnlarged_ = !historyEnlarged_;
    // Enlarged, the grid covers most of the pane from y 28 and is raised over the other
    // statistics. Shrunk, it takes a 98-pixel band at the bottom.
    if (historyEnlarged_) {
        lblHistory_->setGeometry(16, 8, 200, 16);
        grdHistory_->setGeometry(16, 28, 521, 398);
        lblHistory_->raise();
        grdHistory_->raise();
    } else {
        lblHistory_->setGeometry(16, 310, 200, 16);
        grdHistory_->setGeometry(16, 328, 521, 98);
    }
}

bool FRecords1::eventFilter(QObject* watched, QEvent* event) {
    // These are key presses that reach the screen itself.
    if (watched == this && event->type() == QEvent::KeyPress) {
        const int pressed = static_cast<QKeyEvent*>(event)->key();
        // Escape with an edit open asks before the edit is dropped; the Cancel command itself
        // drops it at once, as asked.
        if (pressed == Qt::Key_Escape && mode_ != EditMode::Browse) {
            AskToDropEdit();
            return true;
        }
        const bool onCommand = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        // Enter and Return are swallowed when focus is off a button and Update is disabled, so the
        // screen keys do not act. Any other key the screen gets passes on.
        return (pressed == Qt::Key_Return || pressed == Qt::Key_Enter) && !onCommand &&
               !cmdUpdateRecord_->isEnabled();
    }
    if (event->type() == QEvent::KeyPress) {
        // The arrows walk the division tabs (Up, Down) and the pane tabs (Left, Right).
        const int arrow = static_cast<QKeyEvent*>(event)->key();
        // Down and Right step forward, Up and Left step back, and any other key gives 0.
        const int step = arrow == Qt::Key_Down || arrow == Qt::Key_Right ? 1
                         : arrow == Qt::Key_Up || arrow == Qt::Key_Left  ? -1
                                                                         : 0;
        const auto division = std::find(optFilter1_.begin(), optFilter1_.end(), watched);
        if (step != 0 && division != optFilter1_.end()) {
            const int next = int(division - optFilter1_.begin()) + step;
            // A step past either end, or onto a disabled tab, does nothing. The arrow is still
            // consumed.
            if (next >= 0 && next < kDivisionCount && optFilter1_[std::size_t(next)]->isEnabled()) {
                SelectDivision(next);
                optFilter1_[std::size_t(next)]->setFocus(Qt::TabFocusReason);
            }
            return true;
        }
        const auto pane = std::find(optTab_.begin(), optTab_.end(), watched);
        if (step != 0 && pane != optTab_.end()) {
            // The pane index is clamped, so stepping past either pane keeps the current one.
            const int next = std::clamp(int(pane - optTab_.begin()) + step, 0, 1);
            SelectPane(next);
            optTab_[std::size_t(next)]->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    const bool click = event->type() == QEvent::MouseButtonRelease;
    const bool key = event->type() == QEvent::KeyPress;
    const int code = key ? static_cast<QKeyEvent*>(event)->key() : 0;
    // A mouse release, Space, Return or Enter counts as pressing the picture, the hint or the
    // history heading.
    const bool press =
        click || code == Qt::Key_Space || code == Qt::Key_Return || code == Qt::Key_Enter;
    if ((watched == imgField_ || watched == lblPictureHint_) && press) {
        ChoosePicture();
        return true;
    }
    if (watched == lblHistory_ && press) {
        ToggleHistory();
        return true;
    }
    // A box the keyboard comes back to with its window (after a question) keeps its caret.
    if (event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            // The zero-time timer selects the text once the focus event has been handled.
            QTimer::singleShot(0, box, [box] { SelectAllText(box); });
        }
    }
    return PrefightScreen::eventFilter(watched, event);
}

void RunFighterEditor(FBlackBG& stage, Database& db, const Environment& env) {
    // The editor lives on this stack frame. The close check and the lambdas capture it by
    // reference, so they are valid only while RunModal runs.
    FRecords1 editor(db, env);
    stage.Adopt(&editor);
    stage.AddCloseCheck(&editor, [&editor] { return editor.PendingChanges(); });
    LinkToRankings(editor.Heading(), stage, db, env);
    // Open fills the groups and loads the first division before the screen runs.
    editor.Open();
    editor.RunModal(stage);
}

void FRecords1::PrintRecord() {
    // The card of the entry in focus: the one whose record the panes show, however many are
    // selected.
    const Long id = FocusedId();
    if (id == 0) return;
    // A fresh read means the card shows the stored record, not unsaved edits.
    const auto fighter = NFighters(db_).Find(id);
    if (!fighter) return;
    RunReport(this, StandardPickers(db_, env_).file, false,
              [this, &fighter] { return FighterRecordReport(env_, db_, *fighter); });
}

}  // namespace korvell::ui
