/*
 * Builds the settings screen as three tabbed sheets, each with a tab button, a blurb and a rules
 * button for one default bout. The three bouts are loaded from the database by kind; the
 * tournament choice and the ask-before-leaving setting come from the environment. The checkbox is
 * saved the moment it is toggled. The bouts and the tournament choice are written only by the
 * destructor, and only when marked in changed_ or tournamentChanged_. Escape is caught by the
 * event filter and goes through LeaveAsked; a Discard there clears the marks so the destructor
 * writes nothing.
 */
#include "shell/settings_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <algorithm>

#include "outside/database.h"
#include "outside/settings_store.h"
#include "outside/tournament.h"
#include "shell/form_helpers.h"
#include "shell/pictures.h"

namespace korvell::ui {

namespace {

constexpr int kSettingsPicture = 1046;
constexpr int kPagePicture = 10461;
constexpr unsigned kSelectedTabBgr = 0x808000;
constexpr unsigned kTabBgr = 0x50351D;
// Upper bound of the scheduler's repeat spinner; its lower bound is 1.
constexpr int kRepeatMax = 1000;

// Each page's competition: the kind its default bout is stored under, which is also the
// fight mode the rules screen is dressed for.
constexpr std::array<int, 3> kPageKind = {0, 2, 1};
constexpr std::array<const char*, 3> kTabCaptions = {"Fight ", "Tournament ", "Scheduler "};

// Both tab states have no bottom border; the selected tab is drawn bold and white, and hover or
// focus widens the border.
QString TabStyle(bool selected) {
    const QColor back(BgrColor(selected ? kSelectedTabBgr : kTabBgr));
    return QStringLiteral(
               "QPushButton { background: %1; color: %2; font-weight: %3; border: 1px solid "
               "#5a6a6a; border-bottom: none; border-top-left-radius: 6px; "
               "border-top-right-radius: 6px; font-size: 14px; }"
               " QPushButton:hover, QPushButton:focus { border: 2px solid #ffe42b;"
               " border-bottom: none; }")
        .arg(back.name(), selected ? "white" : "#c9d1e0", selected ? "bold" : "normal");
}

}  // namespace

FSettings::FSettings(PrefightContext& context, QWidget* parent)
    : PrefightScreen("FSettings", "Settings", parent),
      context_(context),
      guard_(std::make_unique<KeyGuard>()) {
    for (std::size_t page = 0; page < 3; ++page) {
        // Page 1, the tournament page, loads kind 2; page 2, the scheduler page, loads kind 1.
        bouts_[page].LoadDefaults(context_.db, Integer(kPageKind[page]));
    }
    // Baseline for RepeatChanged, taken after the scheduler bout is loaded.
    initialRepeat_ = bouts_[kSchedulerPage].RepeatBout;

    const std::array<QString, 3> blurbs = {
        "The rules, officials and site every new single bout starts with.",
        "The rules every bout of a new tournament is fought under, the size of the bracket "
        "and the rounds of each level.",
        "The rules of scheduled bouts, and how many times the scheduler fights each pairing."};
    for (int page = 0; page < 3; ++page) {
        // Tabs sit 160 pixels apart and are 156 wide, so page 2 spans x 350 to 506.
        auto* tab =
            AddCommand(QStringLiteral("optTab_%1").arg(page), kTabCaptions[std::size_t(page)],
                       QRect(30 + page * 160, 62, 156, 34));
        connect(tab, &QPushButton::clicked, this, [this, page] { SelectTab(page); });
        optTab_[std::size_t(page)] = tab;

        auto* sheet = new QWidget(this);
        sheet->setObjectName(QStringLiteral("picSettingsTab_%1").arg(page));
        sheet->setGeometry(20, 96, 760, 430);
        // Light words on a dark sheet, as every other screen reads.
        sheet->setStyleSheet(QStringLiteral(
            "QLabel { color: #e8ecf2; } QLabel[role=\"caption\"] { color: #9fb4c8; }"));
        ApplyPicture(sheet, kPagePicture);
        // Every sheet starts hidden; the SelectTab call at the end of the constructor shows the
        // first one.
        sheet->hide();
        picSettingsTab_[std::size_t(page)] = sheet;

        auto* blurb = new QLabel(blurbs[std::size_t(page)], sheet);
        blurb->setWordWrap(true);
        blurb->setGeometry(30, 24, 600, 44);
        QFont font = blurb->font();
        font.setPixelSize(15);
        blurb->setFont(font);
        auto* rules = new QPushButton("Default rules...", sheet);
        rules->setObjectName(QStringLiteral("cmdFightOptions_%1").arg(page));
        rules->setGeometry(30, 80, 180, 36);
        // page is captured by value, so each button opens its own page's bout.
        connect(rules, &QPushButton::clicked, this, [this, page] { OpenRules(page); });
    }

    // After a single bout: whether leaving its wrap-up with the records not written asks first.
    chkAskToUpdate_ = new QCheckBox("Ask before leaving a bout whose records are not written",
                                    picSettingsTab_[kFightPage]);
    chkAskToUpdate_->setObjectName("chkAskToUpdateRecords");
    chkAskToUpdate_->setGeometry(30, 146, 600, 26);
    // initialAsk_ keeps the ticked state at opening for HasChanges and DropChanges.
    initialAsk_ = AppSettingIsTrue(context_.env, kAskToUpdateRecords, true);
    chkAskToUpdate_->setChecked(initialAsk_);
    // A failed save only warns: the box stays as the user left it and is not rolled back.
    connect(chkAskToUpdate_, &QCheckBox::toggled, this, [this](bool ask) {
        try {
            SaveAppSetting(context_.env, kAskToUpdateRecords, ask);
        } catch (const std::exception& error) {
            QMessageBox::warning(this, "Korvell 2001",
                                 QStringLiteral("The setting could not be saved.\n\n%1")
                                     .arg(QString::fromUtf8(error.what())));
        }
    });

    QWidget* tournament = picSettingsTab_[kTournamentPage];
    auto caption = [](QWidget* sheet, const QString& text, const QRect& place) {
        auto* label = new QLabel(text, sheet);
        label->setProperty("role", "caption");
        QFont font = label->font();
        font.setPixelSize(13);
        font.setBold(true);
        label->setFont(font);
        label->setGeometry(place);
    };
    caption(tournament, "Fighters in the bracket", QRect(30, 146, 220, 18));
    // The bracket and the rounds of each level start as stored; level 1 is the final, shown on
    // the right as a bracket reads.
    const TournamentDefaults stored = LoadTournamentDefaults(context_.env);
    cboBrackets_ = new QComboBox(tournament);
    cboBrackets_->setObjectName("cboBrackets");
    cboBrackets_->addItems({"16", "8", "4"});
    // The items run 16, 8, 4, so the index is kMaxLevels − Levels: Levels equal to kMaxLevels
    // shows the first item, 16. TournamentChoice applies the inverse.
    cboBrackets_->setCurrentIndex(CTournament::kMaxLevels - stored.Levels);
    cboBrackets_->setGeometry(30, 168, 120, 28);
    const std::array<QString, 5> levels = {"", "Final", "Semi-finals", "Quarter-finals",
                                           "First round"};
    caption(tournament, "Rounds at each level", QRect(30, 220, 300, 18));
    // Levels run from 1, so cboRounds_[0] stays null and levels[0] is empty.
    for (int level = 1; level <= 4; ++level) {
        const auto i = std::size_t(level);
        // Level 4 lands at x 30 and level 1 at x 480, which puts the final on the right.
        const int x = 30 + (4 - level) * 150;
        caption(tournament, levels[i], QRect(x, 244, 140, 18));
        cboRounds_[i] = new QComboBox(tournament);
        cboRounds_[i]->setObjectName(QStringLiteral("cboRounds_%1").arg(level));
        cboRounds_[i]->addItems({"15", "12", "10", "8", "6", "4", "3"});
        const int shown = cboRounds_[i]->findText(QString::number(stored.Rounds[i]));
        // A stored count that is not in the list shows index 2, which is "10".
        cboRounds_[i]->setCurrentIndex(shown >= 0 ? shown : 2);
        cboRounds_[i]->setGeometry(x, 266, 120, 28);
        // The mark is never cleared by changing back; only DropChanges clears it.
        connect(cboRounds_[i], &QComboBox::currentIndexChanged, this,
                [this] { tournamentChanged_ = true; });
    }
    connect(cboBrackets_, &QComboBox::currentIndexChanged, this,
            [this] { tournamentChanged_ = true; });

    QWidget* scheduler = picSettingsTab_[kSchedulerPage];
    caption(scheduler, "Repeat Bout", QRect(30, 146, 220, 18));
    repeat_ = ValueSpinner::Create(scheduler, 0, QRect(30, 168, 260, 44), guard_.get());
    repeat_->Text()->setStyleSheet("QLineEdit { font-size: 15px; }");
    // The range is set before the value, so the loaded repeat count is checked against 1..1000.
    repeat_->SetRange(1, kRepeatMax);
    repeat_->SetLargeChange(10);
    repeat_->SetValue(initialRepeat_);
    connect(repeat_, &ValueSpinner::ValueChanged, this, [this](int v) { RepeatChanged(v); });
    caption(scheduler, "times each pairing is fought", QRect(300, 178, 300, 18));

    auto* done = AddCommand("cmdNavigate", "Done", QRect(660, 548, 120, 36));
    done->setProperty("role", "proceed");
    // Done leaves without asking, so any marked change is written when the screen is released.
    connect(done, &QPushButton::clicked, this, [this] { Finish(true); });
    ApplyPicture(this, kSettingsPicture);
    // currentTab_ starts at −1, so the early return in SelectTab does not skip this first call.
    SelectTab(kFightPage);
    // Escape asks before it drops changes; it is caught ahead of the screen keys, which would
    // take it for Done.
    installEventFilter(this);
}

// Rounds are read back from the item text, so the item "12" gives 12.
TournamentDefaults FSettings::TournamentChoice() const {
    TournamentDefaults choice;
    choice.Levels = Integer(CTournament::kMaxLevels - cboBrackets_->currentIndex());
    for (int level = 1; level <= CTournament::kMaxLevels; ++level) {
        choice.Rounds[std::size_t(level)] =
            Integer(cboRounds_[std::size_t(level)]->currentText().toInt());
    }
    return choice;
}

FSettings::~FSettings() {
    // Each save is tried on its own, so a failure in one still lets the others be written.
    if (tournamentChanged_) {
        try {
            SaveTournamentDefaults(context_.env, TournamentChoice());
        } catch (const std::exception&) {
            // A destructor must not throw; the stored choice stays as it was.
        }
    }
    for (std::size_t page = 0; page < 3; ++page) {
        if (!changed_[page]) continue;
        try {
            bouts_[page].SaveDefaults(context_.db);
        } catch (const std::exception&) {
            // A destructor must not throw; the defaults stay as they were.
        }
    }
}

FPrefightRules* FSettings::RulesScreen() {
    // Created on first use and shared by all three pages.
    if (!rules_) rules_ = std::make_unique<FPrefightRules>(context_);
    return rules_.get();
}

// Every tab is restyled, so exactly one looks selected and exactly one sheet is visible.
void FSettings::SelectTab(int page) {
    if (page == currentTab_) return;
    for (int i = 0; i < 3; ++i) {
        optTab_[std::size_t(i)]->setStyleSheet(TabStyle(i == page));
        picSettingsTab_[std::size_t(i)]->setVisible(i == page);
    }
    currentTab_ = page;
}

void FSettings::OpenRules(int page) {
    // The rules screen is dressed for the page's kind only while it is open, then set back to
    // single-bout mode whatever the answer.
    context_.fightMode = kPageKind.at(std::size_t(page));
    const bool accepted = RulesScreen()->GetRules(bouts_.at(std::size_t(page)));
    context_.fightMode = kSingleBoutMode;
    // Only an accepted rules screen marks the page for saving.
    if (accepted) changed_.at(std::size_t(page)) = true;
}

bool FSettings::HasChanges() const {
    // The checkbox is compared with its starting state, so ticking it back counts as no change.
    return tournamentChanged_ || chkAskToUpdate_->isChecked() != initialAsk_ ||
           std::find(changed_.begin(), changed_.end(), true) != changed_.end();
}

void FSettings::DropChanges() {
    // Only the marks are cleared; the edited bouts stay in memory but are no longer written.
    changed_ = {};
    tournamentChanged_ = false;
    // The question's setting is stored as it is ticked: untick it back.
    chkAskToUpdate_->setChecked(initialAsk_);
}

void FSettings::LeaveAsked() {
    if (HasChanges()) {
        switch (AskAboutWork(this, QStringLiteral("Keep the changes to the settings?"),
                             QStringLiteral("Keep"), QStringLiteral("Discard"))) {
            case WorkAnswer::Keep:
                break;
            case WorkAnswer::Discard:
                DropChanges();
                break;
            // Cancel returns without finishing, so the screen stays open with its changes.
            case WorkAnswer::Cancel:
                return;
        }
    }
    // Reached when there was nothing to ask, or on Keep or Discard.
    Finish(true);
}

bool FSettings::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only a bare Escape is taken; with any modifier the key goes on to PrefightScreen.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            LeaveAsked();
            // Returning true consumes the key, so the screen keys never see it.
            return true;
        }
    }
    return PrefightScreen::eventFilter(watched, event);
}

void FSettings::RepeatChanged(int value) {
    // The bout is updated on every change, but only a value that differs from the starting one
    // marks the page.
    bouts_[kSchedulerPage].RepeatBout = Integer(value);
    // The mark stays once set, even when the value goes back to where it started.
    if (value != initialRepeat_) changed_[kSchedulerPage] = true;
}

}  // namespace korvell::ui
