/*
 * Builds a rankings screen with a group combo, weight-division tabs, two sort-order options,
 * column headings and a read-only text pane. Open fills the combo and picks the first group. Every
 * selection path ends in ShowDivision, which asks the fighters collection for the ranking text,
 * keeps it in text_ for Print, and lays a display copy out on seven tab stops. The current
 * division and order persist between calls, so changing one keeps the other. A click on another
 * screen's heading, via LinkToRankings, opens this screen; a click on this screen's own heading
 * closes it.
 */
#include "records/ui/rankings_screen.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextOption>
#include <QToolTip>
#include <algorithm>

#include "outside/database.h"
#include "outside/environment.h"
#include "records/ui/division_tabs.h"
#include "reports/printing_screen.h"
#include "reports/reports.h"
#include "screens/pickers/picker_window.h"
#include "screens/pickers/prefight_pickers.h"
#include "shell/form_helpers.h"
#include "shell/pictures.h"
#include "shell/stage.h"

namespace korvell::ui {

namespace {

// Twips from the pane's left edge as pixels (15 twips a pixel).
constexpr qreal Twips(int twips) {
    // For example, the first stop of 600 twips is 40 pixels, and the name column is (5100 - 1800 -
    // 450) / 15 = 190 pixels wide.
    return twips / 15.0;
}

// The pane's seven tab stops in twips: rank and points end on the first two, the name starts
// on the third, the rating ends on the fourth, style and titles start on the next two.
constexpr std::array<int, 7> kStops = {600, 1500, 1800, 5100, 5500, 7100, 9600};
// A name longer than its column is cut short with an ellipsis, so the columns after it stay
// on their stops; the whole name is in the printed ranking.
constexpr int kNameWidth = int(Twips(kStops[3] - kStops[2] - 450));

// A plain function, so it can be handed to RankingText as the callback that turns a style code
// into words.
std::string StyleWords(Integer style) {
    return StyleName(style);
}

// Opens the rankings when the label it watches is clicked.
class RankingsLink : public QObject {
  public:
    // The link's parent is the heading itself, so it is destroyed together with the label it
    // watches.
    RankingsLink(QLabel* heading, FBlackBG& stage, Database& db, const Environment& env)
        : QObject(heading), stage_(stage), db_(db), env_(env) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A release on a disabled label or window, such as one under another modal screen, opens
        // nothing. It is still consumed, so the label never sees it.
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* label = qobject_cast<QWidget*>(watched);
            if (label && label->isEnabled() && label->window()->isEnabled()) {
                // Runs a whole modal rankings screen from inside the filter and returns only once
                // that screen closes.
                RunRankings(stage_, db_, env_);
            }
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    FBlackBG& stage_;
    Database& db_;
    const Environment& env_;
};

}  // namespace

// The three collections all read the same database. The constructor only builds widgets; the combo
// and the pane stay empty until Open.
FRankings::FRankings(Database& db, const Environment& env, QWidget* parent)
    : PrefightScreen("FRankings", "Records -- Rankings", parent),
      db_(db),
      env_(env),
      fighters_(db),
      groups_(db),
      titles_(db) {
    ApplyPicture(this, 1035);

    const DivisionTabs picker = AddDivisionTabs(this, this);
    cboGroups_ = picker.groups;
    optFilter1_ = picker.tabs;
    // Qt emits activated only when the user makes a choice, so the setCurrentIndex inside
    // SelectGroup does not call back here.
    connect(cboGroups_, &QComboBox::activated, this, [this](int index) { SelectGroup(index); });
    for (int i = 0; i < kDivisionCount; ++i) {
        connect(optFilter1_[std::size_t(i)], &QPushButton::clicked, this,
                [this, i] { SelectDivision(i); });
    }

    AddPanel(QRect(246, 44, 542, 40));
    auto* order = AddCaption("Sort Order", QRect(252, 56, 86, 16));
    order->setObjectName("lblSortOrder");
    const std::array<QString, 2> orders = {"Title holders, performance points",
                                           "Performance points"};
    // Each caption whole, measured in bold as it shows while chosen. Only the chosen one is
    // white and bold; the keyboard's focus underlines, so it never passes for a second choice.
    int left = 336;
    // A group of their own: the division tabs and other checkable commands of the screen never
    // take part in which order is chosen.
    auto* orderGroup = new QButtonGroup(this);
    // Each option is 28 pixels plus its bold caption wide, with a 6-pixel gap after it. The first
    // starts at x 336, and each later one starts where the previous one ended.
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(orders[std::size_t(i)], this);
        orderGroup->addButton(option, i);
        option->setObjectName(QStringLiteral("optSortBy_%1").arg(i));
        option->setStyleSheet(
            "QRadioButton { color: #9fb4c8; } QRadioButton:checked { color: white; }"
            " QRadioButton:focus { text-decoration: underline; }");
        QFont bold = option->font();
        bold.setPixelSize(13);
        bold.setBold(true);
        const int width = 28 + QFontMetrics(bold).horizontalAdvance(option->text());
        option->setGeometry(left, 52, width, 24);
        left += width + 6;
        // Clicking the order already chosen does not rebuild the ranking.
        connect(option, &QRadioButton::clicked, this, [this, i] {
            if (i != currentOrder_) SelectOrder(i);
        });
        optSortBy_[std::size_t(i)] = option;
    }

    // The column headings stand over the pane's tab stops.
    constexpr int kPaneLeft = 62;
    constexpr int kPaneTop = 116;
    constexpr int kMargin = 6;
    struct ColumnHeading {
        const char* text;
        int twips;
        bool right;
    };
    // A right-aligned heading is a 60-pixel box ending on its stop; a left-aligned one starts on
    // it. Rank ends at 62 + 6 + 40 = 108.
    const std::array<ColumnHeading, 6> headings = {{{"Rank", kStops[0], true},
                                                    {"Perf.", kStops[1], true},
                                                    {"Name", kStops[2], false},
                                                    {"Rating", kStops[3], true},
                                                    {"Style", kStops[4], false},
                                                    {"Titles", kStops[5], false}}};
    for (std::size_t k = 0; k < headings.size(); ++k) {
        const int stop = kPaneLeft + kMargin + int(Twips(headings[k].twips));
        const QRect place =
            headings[k].right ? QRect(stop - 60, 94, 60, 18) : QRect(stop, 94, 120, 18);
        QLabel* label = AddCaption(headings[k].text, place);
        label->setObjectName(QStringLiteral("lblHeading_%1").arg(k));
        label->setAlignment((headings[k].right ? Qt::AlignRight : Qt::AlignLeft) |
                            Qt::AlignVCenter);
    }

    txData_ = new QTextEdit(this);
    txData_->setObjectName("txData");
    // The pane reaches down to the bottom of the division tabs.
    txData_->setGeometry(kPaneLeft, kPaneTop, 726, DivisionTabs::kBottom - kPaneTop - 1);
    txData_->setReadOnly(true);
    txData_->setLineWrapMode(QTextEdit::NoWrap);
    txData_->setTabChangesFocus(true);
    // This margin matches the kMargin added to each heading's x, so the headings sit over the
    // pane's own stops.
    txData_->document()->setDocumentMargin(kMargin);
    // Dark grey under the tooltip colour of the desktop.
    const QColor text = QToolTip::palette().color(QPalette::ToolTipBase);
    txData_->setStyleSheet(QStringLiteral("QTextEdit { background: #404040; color: %1; "
                                          "border: 1px solid #202020; }")
                               .arg(text.name()));

    AddCommand("cmdPrintRecord", "Print", QRect(560, 556, 110, 30));
    AddCommand("cmdNavigate", "Close", QRect(678, 556, 110, 30));
    // The buttons are found by the object names just passed to AddCommand.
    connect(findChild<QPushButton*>("cmdPrintRecord"), &QPushButton::clicked, this,
            [this] { Print(); });
    connect(findChild<QPushButton*>("cmdNavigate"), &QPushButton::clicked, this,
            [this] { Finish(false); });
    // The heading closes the screen too.
    Heading()->installEventFilter(this);
    Heading()->setCursor(Qt::PointingHandCursor);
    Heading()->setToolTip("Close the rankings");
    InstallScreenKeys(this, {"cmdNavigate"}, {"cmdNavigate"});
}

void FRankings::Open() {
    // Clearing first means a second Open does not list every group twice.
    cboGroups_->clear();
    for (const ListRow& row : groups_.FillList()) {
        cboGroups_->addItem(Text(row.Text), QVariant::fromValue<qlonglong>(row.Id));
    }
    currentOrder_ = 0;
    {
        // The order is reset with signals blocked, and the bold captions are set by hand, because
        // SelectOrder is not called here.
        const QSignalBlocker quiet(optSortBy_[0]);
        optSortBy_[0]->setChecked(true);
    }
    for (int i = 0; i < 2; ++i) {
        QFont font = optSortBy_[std::size_t(i)]->font();
        font.setBold(i == 0);
        optSortBy_[std::size_t(i)]->setFont(font);
    }
    // With no groups the combo index is -1, so the pane shows only the no-fighters line.
    if (cboGroups_->count() > 0) {
        SelectGroup(0);
    } else {
        SelectDivision(0);
    }
    cboGroups_->setFocus(Qt::OtherFocusReason);
}

Long FRankings::CurrentGroupId() const {
    // Any id stored in the combo is taken as a group; -1 stands for no selection and yields an
    // empty ranking.
    if (cboGroups_->currentIndex() < 0) return -1;  // no group: nobody
    return cboGroups_->currentData().toLongLong();
}

void FRankings::SelectGroup(int index) {
    cboGroups_->setCurrentIndex(index);
    // A new group always starts on division 0.
    SelectDivision(0);
}

void FRankings::SelectDivision(int division) {
    if (division < 0 || division >= kDivisionCount) return;
    // The previous tab is unchecked and redrawn before the new one. Each tab needs both setChecked
    // and DrawSelected to change its look.
    optFilter1_[std::size_t(currentTab_)]->setChecked(false);
    optFilter1_[std::size_t(currentTab_)]->DrawSelected(false);
    optFilter1_[std::size_t(division)]->setChecked(true);
    optFilter1_[std::size_t(division)]->DrawSelected(true);
    currentTab_ = division;
    ShowDivision();
}

void FRankings::SelectOrder(int order) {
    if (order < 0 || order > 1) return;
    for (int i = 0; i < 2; ++i) {
        QFont font = optSortBy_[std::size_t(i)]->font();
        font.setBold(i == order);
        optSortBy_[std::size_t(i)]->setFont(font);
    }
    // A click has already checked the option. A call from code checks it here, with signals
    // blocked so the click handler does not run again.
    if (!optSortBy_[std::size_t(order)]->isChecked()) {
        const QSignalBlocker quiet(optSortBy_[std::size_t(order)]);
        optSortBy_[std::size_t(order)]->setChecked(true);
    }
    currentOrder_ = order;
    ShowDivision();
}

void FRankings::ShowDivision() {
    const Long group = CurrentGroupId();
    try {
        // With no group, or on a read failure, text_ ends up empty, and the pane shows the
        // no-fighters line instead.
        text_ = group < 0 ? QString()
                          : Text(fighters_.RankingText(group, currentTab_, currentOrder_, titles_,
                                                       StyleWords));
    } catch (const std::exception& error) {
        text_.clear();
        QMessageBox box(
            QMessageBox::Warning, "Korvell 2001",
            QStringLiteral("The ranking could not be read.\n\n%1").arg(Text(error.what())),
            QMessageBox::Ok, this);
        box.exec();
    }
    // Each line starts at the pane's edge: a tab before the rank right-aligns it on the first
    // stop, and so on across the seven stops.
    QString shown;
    if (text_.isEmpty()) {
        // The three tabs put the message on the third stop, where names start, at 120 pixels.
        shown = QStringLiteral("\t\t\tNo ranked fighters in this division.");
    } else {
        const QFontMetrics metrics(txData_->font());
        QStringList lines = text_.split('\n');
        for (QString& line : lines) {
            QStringList fields = line.split('\t');
            if (fields.size() > 2) {
                // Only the displayed copy is shortened to the 190-pixel name column; text_ keeps
                // whole names for Print.
                fields[2] = metrics.elidedText(fields[2], Qt::ElideRight, kNameWidth);
            }
            // For example, the line "3\t120\t..." becomes "\t3\t120\t...", so the rank ends on the
            // 40-pixel stop and the points end on the 100-pixel stop.
            line = QStringLiteral("\t") + fields.join('\t');
        }
        shown = lines.join('\n');
    }
    txData_->setPlainText(shown);
    // The seven tab stops the columns line up on.
    QTextBlockFormat stops;
    // The stops are applied after setPlainText, which replaces every block. Merging them over the
    // whole document gives every line the same stops.
    stops.setTabPositions({QTextOption::Tab(Twips(kStops[0]), QTextOption::RightTab),
                           QTextOption::Tab(Twips(kStops[1]), QTextOption::RightTab),
                           QTextOption::Tab(Twips(kStops[2]), QTextOption::LeftTab),
                           QTextOption::Tab(Twips(kStops[3]), QTextOption::RightTab),
                           QTextOption::Tab(Twips(kStops[4]), QTextOption::LeftTab),
                           QTextOption::Tab(Twips(kStops[5]), QTextOption::LeftTab),
                           QTextOption::Tab(Twips(kStops[6]), QTextOption::LeftTab)});
    QTextCursor all(txData_->document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(stops);
}

QString FRankings::RankingText() const {
    return text_;
}

void FRankings::Print() {
    // The report gets the full text_ and a title made of the division name, a comma and the
    // group's caption.
    RunReport(this, StandardPickers(db_, env_).file, false, [this] {
        return RankingsReport(env_,
                              Text(DivisionName(currentTab_, false)) + QStringLiteral(", ") +
                                  cboGroups_->currentText(),
                              text_);
    });
}

bool FRankings::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Heading() && event->type() == QEvent::MouseButtonRelease) {
        Finish(false);
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Down or Right moves one division forward, Up or Left one back, and any other key gives
        // 0.
        const int step = key->key() == Qt::Key_Down || key->key() == Qt::Key_Right ? 1
                         : key->key() == Qt::Key_Up || key->key() == Qt::Key_Left  ? -1
                                                                                   : 0;
        const auto division = std::find(optFilter1_.begin(), optFilter1_.end(), watched);
        if (step != 0 && division != optFilter1_.end()) {
            const int next = int(division - optFilter1_.begin()) + step;
            // At either end the tab stays put, but the key is still consumed, so focus never
            // leaves the tabs by arrow.
            if (next >= 0 && next < kDivisionCount) {
                SelectDivision(next);
                optFilter1_[std::size_t(next)]->setFocus(Qt::TabFocusReason);
            }
            return true;
        }
    }
    return PrefightScreen::eventFilter(watched, event);
}

void RunRankings(FBlackBG& stage, Database& db, const Environment& env) {
    // The screen lives on the stack. It is adopted before Open and destroyed once RunModal
    // returns.
    FRankings screen(db, env);
    stage.Adopt(&screen);
    screen.Open();
    screen.RunModal(stage);
}

}  // namespace korvell::ui

namespace korvell::ui {

void LinkToRankings(QLabel* heading, FBlackBG& stage, Database& db, const Environment& env) {
    // The link is parented to the heading, so it lasts exactly as long as the label it watches.
    heading->installEventFilter(new RankingsLink(heading, stage, db, env));
    heading->setCursor(Qt::PointingHandCursor);
    heading->setToolTip("Show the rankings");
}

}  // namespace korvell::ui
