// The list of scheduled pairings: `FScheduler`, with a repeat slider beside each visible line.

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

#include "competitions/ui/scheduler_screens.h"
#include "outside/bout_officials.h"
#include "outside/files.h"
#include "screens/prefight/prefight_flow.h"
#include "shell/form_helpers.h"
#include "shell/pictures.h"
#include "shell/stage.h"

namespace korvell::ui {

namespace {

// The picture number that the constructor passes to ApplyPicture for this screen.
constexpr int kSchedulerPicture = 1005;
// The list and the sliders share one grid: line r of the list and slider r sit on one row.
constexpr int kRowHeight = 22;
// Its height is exactly kSliderRows lines of kRowHeight, so every visible line of the list has a
// slider row beside it.
constexpr QRect kListBox(20, 80, 540, FScheduler::kSliderRows* kRowHeight);
// The width of the number column, shared by the painted numbers and the "No." caption so that the
// two line up.
constexpr int kNumberWidth = 40;

// A modal warning owned by `owner`, which blocks until it is dismissed with OK.
void Warn(QWidget* owner, const QString& text) {
    QMessageBox box(QMessageBox::Warning, "Korvell 2001", text, QMessageBox::Ok, owner);
    box.exec();
}

// A list line is "number<tab>pairing": the number right-aligned in its column, the pairing
// beside it, cut with an ellipsis when it is too long (the whole line is the tooltip).
class ScheduleLineDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Lets the style draw the item's background, focus and selection with the text removed, then
    // draws the text itself in two parts. The part before the first tab is drawn right-aligned in
    // the number column, and the rest is drawn left-aligned after it. A line without a tab has an
    // empty number and is drawn whole as the pairing.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        const QString line = plain.text;
        plain.text.clear();
        const QWidget* view = option.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, view);
        const qsizetype tab = line.indexOf('\t');
        const QString number = tab < 0 ? QString() : line.left(tab);
        const QString pairing = tab < 0 ? line : line.mid(tab + 1);
        // The pen follows the selection so the text stays readable on the highlight colour.
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->setPen(
            option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QRect r = option.rect;
        painter->drawText(QRect(r.x(), r.y(), kNumberWidth, r.height()),
                          Qt::AlignRight | Qt::AlignVCenter, number);
        // The pairing starts 12 pixels past the number column and leaves 8 pixels free at the
        // right. In a 540-wide row it starts 52 pixels in and is 480 wide.
        const QRect rest(r.x() + kNumberWidth + 12, r.y(), r.width() - kNumberWidth - 20,
                         r.height());
        painter->drawText(rest, Qt::AlignLeft | Qt::AlignVCenter,
                          option.fontMetrics.elidedText(pairing, Qt::ElideRight, rest.width()));
        painter->restore();
    }

    // A fixed height keeps each line on the same grid as the slider rows, whatever the font would
    // ask for.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
    }
};

// Uses US English grouping whatever the system locale is, so 12345 is shown as "12,345".
QString BoutsText(Long bouts) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(qlonglong(bouts));
}

}  // namespace

// The screen starts with an empty list and disabled commands, because no schedule is bound yet.
// Bind (or GetScheduledBouts) attaches the schedule whose lines and repeats it edits.
FScheduler::FScheduler(PrefightContext& context, QWidget* parent)
    : PrefightScreen("FScheduler", "Fight Scheduler", parent),
      context_(context),
      guard_(std::make_unique<KeyGuard>()) {
    AddPanel(QRect(12, 50, 776, 488));
    QLabel* number = AddCaption("No.", QRect(kListBox.x(), 58, kNumberWidth, 16), 0);
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AddCaption("Scheduled Bouts", QRect(kListBox.x() + kNumberWidth + 12, 58, 300, 16), 1);
    AddCaption("Repeats", QRect(572, 58, 200, 16), 2);

    lstScheduledBouts_ = new QListWidget(this);
    lstScheduledBouts_->setObjectName("lstScheduledBouts");
    lstScheduledBouts_->setGeometry(kListBox);
    lstScheduledBouts_->setFrameShape(QFrame::NoFrame);
    lstScheduledBouts_->setUniformItemSizes(true);
    lstScheduledBouts_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    lstScheduledBouts_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstScheduledBouts_->setItemDelegate(new ScheduleLineDelegate(lstScheduledBouts_));
    lstScheduledBouts_->setStyleSheet(
        "QListWidget { background: #fffdf4; color: #10243a; font-size: 14px; border: none; }"
        "QListWidget::item:selected { background: #2d4f7c; color: white; }");
    // Scrolling changes which pairing each slider row stands for, so the sliders are reloaded.
    connect(lstScheduledBouts_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { ShowSliders(); });
    connect(lstScheduledBouts_, &QListWidget::currentRowChanged, this,
            [this] { UpdateCommands(); });
    // Lets eventFilter catch the Delete key in the list.
    lstScheduledBouts_->installEventFilter(this);

    // Each row gets a number box and a scroll bar joined by a ValueSpinner, set level with list
    // line r. All the spinners share guard_, and every one is limited to 0 through kMaxRepeats.
    for (int r = 0; r < kSliderRows; ++r) {
        const int top = kListBox.y() + r * kRowHeight;
        auto* text = new QLineEdit(this);
        text->setObjectName(QStringLiteral("txtRepeats_%1").arg(r));
        text->setGeometry(572, top + 1, 52, kRowHeight - 2);
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* bar = new QScrollBar(Qt::Horizontal, this);
        bar->setObjectName(QStringLiteral("hsbRepeats_%1").arg(r));
        bar->setGeometry(630, top + 2, 150, kRowHeight - 4);
        bar->setRange(0, NScheduledBouts::kMaxRepeats);
        auto* spinner = new ValueSpinner(text, bar, guard_.get());
        spinner->SetSmallChange(1);
        spinner->SetLargeChange(10);
        spinner->SetTypeable();
        // `r` is the slider row, not the pairing; SliderMoved adds the list's top line to find the
        // pairing.
        connect(spinner, &ValueSpinner::ValueChanged, this,
                [this, r](int value) { SliderMoved(r, value); });
        spinners_[std::size_t(r)] = spinner;
    }

    chkUpdateStats_ = new QCheckBox("Update compiled stats", this);
    chkUpdateStats_->setObjectName("chkUpdateStats");
    chkUpdateStats_->setGeometry(20, 506, 260, 26);
    chkUpdateStats_->setToolTip("Write every bout's result into both fighters' records");
    lblTotals_ = AddValue("lblTotals", QRect(300, 506, 480, 26), 13);
    lblTotals_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    const std::array<QString, 2> bouts = {"Add", "Remove"};
    for (int n = 0; n < 2; ++n) {
        cmdBout_[std::size_t(n)] =
            AddCommand(QStringLiteral("cmdBout_%1").arg(n), bouts[std::size_t(n)],
                       QRect(20 + n * 92, 548, 86, 36));
    }
    cmdBout_[0]->setToolTip("Set up a pairing through the pre-fight screens");
    connect(cmdBout_[0], &QPushButton::clicked, this, &FScheduler::AddBout);
    connect(cmdBout_[1], &QPushButton::clicked, this, &FScheduler::RemoveBout);
    const std::array<QString, 3> files = {"Load...", "Save...", "New"};
    for (int n = 0; n < 3; ++n) {
        cmdLoadSaveClear_[std::size_t(n)] =
            AddCommand(QStringLiteral("cmdLoadSaveClear_%1").arg(n), files[std::size_t(n)],
                       QRect(212 + n * 92, 548, 86, 36));
    }
    connect(cmdLoadSaveClear_[0], &QPushButton::clicked, this, &FScheduler::LoadFile);
    connect(cmdLoadSaveClear_[1], &QPushButton::clicked, this, &FScheduler::SaveFile);
    connect(cmdLoadSaveClear_[2], &QPushButton::clicked, this, &FScheduler::NewSchedule);
    AddNavigation("Close", "Begin");
    // Going forward ("Begin") never asks; "Close" asks only when there are unsaved changes worth
    // keeping.
    SetLeaveCheck([this](bool forward) {
        return forward ||
               MayDropChanges(QStringLiteral("closing"), QStringLiteral("Close Without Saving"));
    });
    // When the program closes, the stage is told the text of PendingChanges, which is empty when
    // nothing would be lost.
    context_.stage.AddCloseCheck(this, [this] { return PendingChanges(); });
    // clicked is emitted only for user clicks, not for setChecked, so Bind and LoadFile setting
    // the box do not count as a change.
    connect(chkUpdateStats_, &QCheckBox::clicked, this, [this] { unsaved_ = true; });

    // Tab walks the list, the number boxes top to bottom, the box and then the commands.
    QWidget* previous = lstScheduledBouts_;
    for (ValueSpinner* spinner : spinners_) {
        setTabOrder(previous, spinner->Text());
        previous = spinner->Text();
    }
    for (QWidget* next :
         {static_cast<QWidget*>(chkUpdateStats_), static_cast<QWidget*>(cmdBout_[0]),
          static_cast<QWidget*>(cmdBout_[1]), static_cast<QWidget*>(cmdLoadSaveClear_[0]),
          static_cast<QWidget*>(cmdLoadSaveClear_[1]), static_cast<QWidget*>(cmdLoadSaveClear_[2]),
          static_cast<QWidget*>(Navigate(0)), static_cast<QWidget*>(Navigate(1))}) {
        setTabOrder(previous, next);
        previous = next;
    }

    // AddBout goes through setUp_, which here runs the pre-fight screens for the pair and the
    // bout.
    setUp_ = [this](FighterPair& fighters, CBout& bout) {
        return RunPrefightScreens(context_, fighters, bout);
    };
    ApplyPicture(this, kSchedulerPicture);
    // With no schedule bound, this shows "Add a pairing to begin" and disables the commands that
    // need a pairing.
    ShowLines({});
}

// Detaches the schedule's list callback so the schedule cannot call back into a destroyed screen.
FScheduler::~FScheduler() {
    Unbind();
}

// Copies the check box into the schedule before unbinding, whichever way the screen was left, so
// the update choice lasts between runs.
bool FScheduler::GetScheduledBouts(NScheduledBouts& schedule) {
    Bind(schedule);
    const bool result = RunModal(context_.stage);
    schedule.SetUpdateStats(chkUpdateStats_->isChecked());
    Unbind();
    return result;
}

// Unbinding first means only one schedule at a time holds this screen's ShowLines callback.
void FScheduler::Bind(NScheduledBouts& schedule) {
    Unbind();
    schedule_ = &schedule;
    chkUpdateStats_->setChecked(schedule.UpdateStats());
    schedule.BindList([this](const std::vector<std::string>& lines) { ShowLines(lines); });
    DecorateScreen(this, context_.fightMode);
    lstScheduledBouts_->setFocus();
}

// Does nothing when no schedule is bound, so the destructor and Bind can both call it. An empty
// function replaces the callback.
void FScheduler::Unbind() {
    if (!schedule_) return;
    schedule_->BindList({});
    schedule_ = nullptr;
}

// Delete pressed in the list is consumed here, so the list does not handle it as well.
bool FScheduler::eventFilter(QObject* watched, QEvent* event) {
    // Delete in the list removes the selected pairing, as "Remove" does.
    if (watched == lstScheduledBouts_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        RemoveBout();
        return true;
    }
    return PrefightScreen::eventFilter(watched, event);
}

// With per-item scrolling, the scroll bar value is the 0-based index of the top visible line.
int FScheduler::TopLine() const {
    return lstScheduledBouts_->verticalScrollBar()->value();
}

void FScheduler::ScrollTo(int line) {
    // The list lays its lines out lazily; the scroll range must be known before scrolling.
    lstScheduledBouts_->doItemsLayout();
    lstScheduledBouts_->verticalScrollBar()->setValue(line);
    ShowSliders();
}

// Rebuilds the list from the schedule's lines, then puts back the selection and the scroll
// position. A selection past the new end moves to the last line: row 7 in a list cut to 5 lines
// becomes row 4. No earlier selection (-1) leaves nothing selected. ScrollTo also reloads the
// sliders.
void FScheduler::ShowLines(const std::vector<std::string>& lines) {
    const int current = lstScheduledBouts_->currentRow();
    const int top = TopLine();
    {
        // Blocks the list's signals so that clearing and refilling do not call UpdateCommands once
        // per change; it is called once at the end.
        const QSignalBlocker quiet(lstScheduledBouts_);
        lstScheduledBouts_->clear();
        for (const std::string& line : lines) {
            auto* item = new QListWidgetItem(Text(line), lstScheduledBouts_);
            const auto tab = line.find('\t');
            // The tooltip is the pairing without its number, which is the text after the first
            // tab.
            item->setToolTip(Text(tab == std::string::npos ? line : line.substr(tab + 1)));
        }
        const int count = lstScheduledBouts_->count();
        if (count > 0 && current >= 0)
            lstScheduledBouts_->setCurrentRow(std::min(current, count - 1));
    }
    // The list keeps its place: what was on top stays on top where it still can.
    ScrollTo(top);
    ShowTotals();
    UpdateCommands();
}

void FScheduler::ShowSliders() {
    const int count = schedule_ ? schedule_->Count() : 0;
    const int top = TopLine();
    loadingSliders_ = true;
    for (int r = 0; r < kSliderRows; ++r) {
        ValueSpinner* spinner = spinners_[std::size_t(r)];
        const int pairing = top + r + 1;
        const bool shown = pairing <= count;
        spinner->Text()->setVisible(shown);
        spinner->Bar()->setVisible(shown);
        if (!shown) continue;
        const CMatchup& m = schedule_->Item(pairing);
        // A stored repeat count outside 0 to kMaxRepeats is shown at the nearest end. The schedule
        // keeps the stored value until the user moves the slider.
        spinner->SetValue(std::clamp<int>(m.Repeats, 0, NScheduledBouts::kMaxRepeats));
        const QString tip = QStringLiteral("Times %1 is fought").arg(Text(m.Description()));
        spinner->Text()->setToolTip(tip);
        spinner->Bar()->setToolTip(tip);
    }
    loadingSliders_ = false;
}

// Maps the row to a pairing the same way ShowSliders does. It writes the new count only when it
// differs from the stored one, then marks the list unsaved and refreshes the totals.
void FScheduler::SliderMoved(int row, int value) {
    if (loadingSliders_ || !schedule_) return;
    const int pairing = TopLine() + row + 1;
    if (pairing > schedule_->Count()) return;
    if (schedule_->Item(pairing).Repeats == value) return;
    schedule_->Item(pairing).Repeats = Integer(value);
    unsaved_ = true;
    ShowTotals();
}

// Three pairings of 100, 250 and 50 give "3 pairings, 400 bouts in all"; one pairing fought once
// gives "1 pairing, 1 bout in all". The sum is kept in a Long.
void FScheduler::ShowTotals() {
    const int count = schedule_ ? schedule_->Count() : 0;
    if (count == 0) {
        lblTotals_->setText("Add a pairing to begin");
        return;
    }
    Long bouts = 0;
    for (int p = 1; p <= count; ++p) bouts += schedule_->Item(p).Repeats;
    lblTotals_->setText(QStringLiteral("%1 %2, %3 %4 in all")
                            .arg(count)
                            .arg(count == 1 ? "pairing" : "pairings")
                            .arg(BoutsText(bouts))
                            .arg(bouts == 1 ? "bout" : "bouts"));
}

// Remove, Save, New and Begin need at least one pairing, while Add and Load stay available. Remove
// can be enabled with no line selected; RemoveBout then does nothing.
void FScheduler::UpdateCommands() {
    const bool any = schedule_ && schedule_->Count() > 0;
    cmdBout_[1]->setEnabled(any);
    cmdLoadSaveClear_[1]->setEnabled(any);
    cmdLoadSaveClear_[2]->setEnabled(any);
    Navigate(1)->setEnabled(any);
}

// Starts from the default scheduler bout with any missing officials filled in. Nothing is added
// when setUp_ is missing or refused, or when either side has fighter id 0. Otherwise each side's
// fighter, stage, condition, focus, style, trainer and cut man are copied into the new pairing.
void FScheduler::AddBout() {
    if (!schedule_) return;
    FighterPair fighters;
    CBout bout;
    const auto kind = static_cast<Integer>(BoutKindCode::Scheduler);
    bout.LoadDefaults(context_.db, kind);
    FillMissingOfficials(context_.db, bout);
    bout.BoutKind = kind;
    if (!setUp_ || !setUp_(fighters, bout)) return;
    if (fighters[1].Fighter.FighterId == 0 || fighters[2].Fighter.FighterId == 0) return;

    CMatchup made;
    for (int k = 1; k <= 2; ++k) {
        const CCombatant& side = fighters[k];
        made.FirstName[k] = side.Fighter.FirstName;
        made.LastName[k] = side.Fighter.LastName;
        made.FighterId[k] = side.Fighter.FighterId;
        made.CareerStage[k] = side.CareerStage;
        made.Condition[k] = side.Condition;
        made.TrainingFocus[k] = side.TrainingFocus;
        made.Style[k] = side.Fighter.Style;
        made.TrainerId[k] = side.Trainer.Id;
        made.CutManId[k] = side.CutMan.Id;
    }
    made.Bout = bout;
    // The kind is forced back to scheduler, whatever setUp_ left in the bout.
    made.Bout.BoutKind = kind;
    // The bout's repeat count becomes the pairing's repeats, clamped to 0 through kMaxRepeats.
    made.Repeats = std::clamp<Integer>(bout.RepeatBout, 0, NScheduledBouts::kMaxRepeats);
    schedule_->Add(made);
    unsaved_ = true;
    // The new pairing is selected and in view, its slider beside it.
    const int last = schedule_->Count() - 1;
    lstScheduledBouts_->setCurrentRow(last);
    if (last >= TopLine() + kSliderRows) ScrollTo(last - kSliderRows + 1);
}

// List rows count from 0 and pairings from 1, hence row + 1. With no selection, or a row past the
// end, nothing is removed.
void FScheduler::RemoveBout() {
    const int row = lstScheduledBouts_->currentRow();
    if (!schedule_ || row < 0 || row >= schedule_->Count()) return;
    schedule_->Remove(row + 1);
    unsaved_ = true;
}

// Asks first about unsaved changes, and an empty path from the picker means the user cancelled.
// After a successful load, the check box follows the file, the first line is selected and scrolled
// to the top, and the list counts as saved.
void FScheduler::LoadFile() {
    if (!schedule_ || !context_.pickers.file) return;
    if (!MayDropChanges(QStringLiteral("loading another schedule"),
                        QStringLiteral("Load Without Saving"))) {
        return;
    }
    const QString path = context_.pickers.file(this, 0, QString());
    if (path.isEmpty()) return;
    try {
        // A file that cannot be read leaves the schedule as it was.
        schedule_->LoadFromFile(path.toStdString());
    } catch (const std::exception& error) {
        Warn(this, QString::fromUtf8(error.what()));
        return;
    }
    chkUpdateStats_->setChecked(schedule_->UpdateStats());
    lstScheduledBouts_->setCurrentRow(schedule_->Count() > 0 ? 0 : -1);
    ScrollTo(0);
    unsaved_ = false;
}

// The schedule takes the chosen file's title as its name before saving, and gets its old name back
// if the save throws. Returns true only when the file was written, because MayDropChanges uses it
// as the save action.
bool FScheduler::SaveFile() {
    if (!schedule_ || schedule_->Count() == 0 || !context_.pickers.file) return false;
    const QString path = context_.pickers.file(this, 1, Text(schedule_->Name()));
    if (path.isEmpty()) return false;
    const std::string name = schedule_->Name();
    schedule_->SetName(GetFileTitle(path.toStdString()));
    schedule_->SetUpdateStats(chkUpdateStats_->isChecked());
    try {
        schedule_->SaveToFile(path.toStdString());
    } catch (const std::exception& error) {
        schedule_->SetName(name);
        Warn(this, QString::fromUtf8(error.what()));
        return false;
    }
    unsaved_ = false;
    return true;
}

// Asks first about unsaved changes. The schedule is then emptied and its name cleared, and the
// empty list counts as saved.
void FScheduler::NewSchedule() {
    if (!schedule_) return;
    if (!MayDropChanges(QStringLiteral("starting a new schedule"),
                        QStringLiteral("Start Without Saving"))) {
        return;
    }
    schedule_->Clear();
    schedule_->SetName(std::string());
    unsaved_ = false;
}

// An empty schedule is never reported, even with unsaved_ set, for example after every pairing was
// removed.
QString FScheduler::PendingChanges() const {
    if (!unsaved_ || !schedule_ || schedule_->Count() == 0) return QString();
    return QStringLiteral("The list of scheduled bouts has changes that are not saved.");
}

// Returns true to go on with `before`. The question offers saving through SaveFile, whose result
// decides whether to go on, or going on with `discard` and dropping the changes.
bool FScheduler::MayDropChanges(const QString& before, const QString& discard) {
    // An emptied list has nothing to keep.
    if (PendingChanges().isEmpty()) return true;
    return MayDropUnsaved(
        this, QStringLiteral("list of scheduled bouts"), before, [this] { return SaveFile(); },
        QString(), discard);
}

}  // namespace korvell::ui
