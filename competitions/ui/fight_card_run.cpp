// The evening itself: `FFightCardFight` while the card runs and `FFightCardResults` after it.

#include <QCheckBox>
#include <QMessageBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextOption>
#include <memory>
#include <sstream>

#include "competitions/ui/fight_card_screens.h"
#include "competitions/ui/results_output.h"
#include "engine/history_file.h"
#include "outside/files.h"
#include "outside/formats.h"
#include "reports/printing_screen.h"
#include "reports/reports.h"
#include "screens/kit/bout_style.h"
#include "shell/form_helpers.h"
#include "shell/pictures.h"
#include "shell/stage.h"

namespace korvell::ui {

namespace {

constexpr int kRunPicture = 1005;
// Where the results box sits; the column headings line up with its tab stops.
constexpr QRect kResultsBox(20, 112, 760, 400);

// This header line is shared by the running and results screens: the date and the location name
// with a bullet between.
QString PlaceText(const CFightCard& card) {
    return QStringLiteral("%1   \u2022   %2")
        .arg(Text(FormatDate(card.FightDate, kDateFormat)), Text(card.Location.Name));
}

}  // namespace

// --- the card while it runs ------------------------------------------------------------------

FFightCardFight::FFightCardFight(PrefightContext& context, QWidget* parent)
    : PrefightScreen("FFightCardFight", "Fight Card", parent), context_(context) {
    lblPlace_ = AddValue("lblPlace", QRect(20, 50, 760, 30), 16);
    lblPlace_->setAlignment(Qt::AlignCenter);
    lblPlace_->setFont(PixelFont(lblPlace_->font(), 16, true));
    for (int slot = 4; slot >= 1; --slot) {
        // Slot 4 sits at the top: its panel starts at 90, and slot 1's starts at 90 + 3 x 112 =
        // 426. The arrays have five entries indexed by slot, so index 0 is unused.
        const int top = 90 + (4 - slot) * 112;
        AddPanel(QRect(20, top, 760, 104), Text(SlotHeading(slot)));
        QLabel* matchup =
            AddValue(QStringLiteral("lblMatchup_%1").arg(slot), QRect(36, top + 28, 560, 32), 19);
        matchup->setFont(PixelFont(matchup->font(), 19, true));
        lblMatchup_[std::size_t(slot)] = matchup;
        auto* box = new QCheckBox("Watch live", this);
        box->setObjectName(QStringLiteral("chkDisplay_%1").arg(slot));
        box->setGeometry(620, top + 32, 150, 26);
        box->setToolTip("Watch this bout on the ring screen; the others are fought unseen");
        connect(box, &QCheckBox::clicked, this, [this, slot](bool checked) {
            // A tick writes straight into the card being shown. Before DisplayFightCard sets
            // card_, clicks change nothing.
            if (card_) card_->SetDisplayFight(slot, checked);
        });
        chkDisplay_[std::size_t(slot)] = box;
        QLabel* winner =
            AddValue(QStringLiteral("lblWinner_%1").arg(slot), QRect(36, top + 66, 724, 28), 16);
        winner->setFont(PixelFont(winner->font(), 16, true));
        winner->setStyleSheet("QLabel { color: #ffe42b; }");
        lblWinner_[std::size_t(slot)] = winner;
    }
    // Navigate(0) is "Back" and Navigate(1) is the forward command, which WaitForUser recaptions.
    AddNavigation("Back", "Begin");
    ApplyPicture(this, kRunPicture);
}

void FFightCardFight::DisplayFightCard(CFightCard& card) {
    // Only a pointer is kept, so the card must outlive the screen's use of it, as RunFightCard's
    // card does.
    card_ = &card;
    lblPlace_->setText(PlaceText(card));
    for (int slot = 1; slot <= CFightCard::kSlots; ++slot) {
        const CMatchup& m = card.Matchup(slot);
        SetFittedText(lblMatchup_[std::size_t(slot)],
                      Text(m.FighterName(m.Favorite) + " vs " + m.FighterName(m.Underdog)), 19, 12);
        // The box shows what the run will do with the bout.
        chkDisplay_[std::size_t(slot)]->setChecked(card.DisplayFight(slot));
        // Winners from an earlier run are cleared.
        lblWinner_[std::size_t(slot)]->clear();
    }
    DecorateScreen(this, context_.fightMode);
}

bool FFightCardFight::WaitForUser(const QString& action) {
    // Any caption but "Results" counts as before the run. After the run, "Back" is hidden and the
    // boxes are disabled so ticks cannot change.
    const bool before = action != QStringLiteral("Results");
    Navigate(1)->setText(action);
    Navigate(0)->setVisible(before);
    for (int slot = 1; slot <= CFightCard::kSlots; ++slot) {
        chkDisplay_[std::size_t(slot)]->setEnabled(before);
    }
    return RunModal(context_.stage);
}

void FFightCardFight::ShowWinner(int slot, const QString& winner) {
    // Only the exact string "Draw" is shown bare; any other name gets the "Winner:" prefix. at()
    // throws for a slot past 4.
    lblWinner_.at(std::size_t(slot))
        ->setText(winner == QStringLiteral("Draw") ? QStringLiteral("Draw")
                                                   : QStringLiteral("Winner: %1").arg(winner));
}

void FFightCardFight::ShowRunning(int slot) {
    lblWinner_.at(std::size_t(slot))->setText(QStringLiteral("In the ring now..."));
}

// --- the results -----------------------------------------------------------------------------

FFightCardResults::FFightCardResults(PrefightContext& context, QWidget* parent)
    : PrefightScreen("FFightCardResults", "Fight Card -- Results", parent), context_(context) {
    lblHeader_ = AddValue("lblHeader", QRect(20, 50, 760, 30), 16);
    lblHeader_->setAlignment(Qt::AlignCenter);
    lblHeader_->setFont(PixelFont(lblHeader_->font(), 16, true));
    AddResultsHeadings(this, kResultsBox);
    txtResults_ = new QTextEdit(this);
    txtResults_->setObjectName("txtResults");
    txtResults_->setGeometry(kResultsBox);
    txtResults_->setReadOnly(true);
    txtResults_->setLineWrapMode(QTextEdit::NoWrap);
    lblStatus_ = AddValue("lblUpdateStatus", QRect(20, 518, 760, 22), 12);
    lblStatus_->setStyleSheet("QLabel { color: #8fe08f; }");
    lblStatus_->setAlignment(Qt::AlignCenter);

    // These commands are found again by object name through Command(), so the names here must
    // match the ones used there.
    auto* bets = AddCommand("cmdBets", "Bets...", QRect(20, 548, 96, 36));
    auto* print = AddCommand("cmdPrint", "Print...", QRect(124, 548, 96, 36));
    auto* save = AddCommand("cmdSave", "Save...", QRect(228, 548, 96, 36));
    auto* update = AddCommand("cmdUpdateStats", "Update", QRect(332, 548, 120, 36));
    update->setToolTip("Write the eight fighters' new records to the roster");
    connect(bets, &QPushButton::clicked, this, [this] {
        if (!card_) return;
        FFightCardBettingResults results(context_);
        results.DisplayBettingResults(*card_);
    });
    connect(print, &QPushButton::clicked, this, &FFightCardResults::PrintResults);
    connect(save, &QPushButton::clicked, this, &FFightCardResults::SaveResults);
    connect(update, &QPushButton::clicked, this, &FFightCardResults::UpdateStats);
    AddNavigation("Prev", "Close");
    // Closing with the records not written asks first, as closing the program does.
    const QString whose = QStringLiteral("The eight fighters'");
    SetLeaveCheck([this, update, whose](bool forward) {
        // Only the forward command, "Close", is checked; "Prev" always leaves.
        return !forward || MayCloseUnwritten(this, update, whose);
    });
    // The same unwritten-records question is registered with the stage for closing the program.
    context_.stage.AddCloseCheck(this, [update, whose] { return UnwrittenRecords(update, whose); });
    ApplyPicture(this, kRunPicture);
}

QPushButton* FFightCardResults::Command(const QString& name) const {
    // findChild gives nullptr for an unknown name, and callers dereference the result directly.
    return findChild<QPushButton*>(name);
}

bool FFightCardResults::DisplayResults(const QString& fileName, CFightCard& card,
                                       const CardResults& results) {
    Load(fileName, card, results);
    return RunModal(context_.stage);
}

void FFightCardResults::Load(const QString& fileName, CFightCard& card,
                             const CardResults& results) {
    // RunFightCard passes the same card and results each time the user comes back from the running
    // screen, so sameRun is true then. A new results screen starts with null pointers, so its
    // first load resets the Update state.
    const bool sameRun = card_ == &card && results_ == &results;
    card_ = &card;
    results_ = &results;
    fileName_ = fileName;
    lblHeader_->setText(PlaceText(card));
    FormatResultsBox(txtResults_, fileName);
    // "Bets..." is enabled from HasWagers, which is still set while the results are shown.
    Command("cmdBets")->setEnabled(card.HasWagers);
    // "Update" is offered once per run; coming back from the running screen keeps its state.
    if (!sameRun) {
        Command("cmdUpdateStats")->setEnabled(true);
        Command("cmdUpdateStats")->setText("Update");
        lblStatus_->clear();
    }
    DecorateScreen(this, context_.fightMode);
}

void FFightCardResults::UpdateStats() {
    // Does nothing until a results set has been loaded.
    if (!results_) return;
    try {
        UpdateCardFighters(context_.db, *results_);
    } catch (const std::exception& error) {
        QMessageBox box(QMessageBox::Warning, "Korvell 2001",
                        QStringLiteral("The fighters' records could not be updated.\n\n%1")
                            .arg(Text(error.what())),
                        QMessageBox::Ok, this);
        box.exec();
        // On failure the button stays enabled, so the update can be tried again.
        return;
    }
    // Disabling the button after a successful write keeps the records from being written twice in
    // one run.
    Command("cmdUpdateStats")->setEnabled(false);
    Command("cmdUpdateStats")->setText("Updated");
    lblStatus_->setText("The eight fighters' new records are written to the roster.");
}

void FFightCardResults::PrintResults() {
    if (!card_) return;
    // Passes false for printing, while SaveResults passes true and gets back a path.
    RunReport(this, context_.pickers.file, false,
              [this] { return FightCardResultsReport(context_.env, fileName_, *card_); });
}

void FFightCardResults::SaveResults() {
    if (!card_) return;
    const QString path = RunReport(this, context_.pickers.file, true, [this] {
        return FightCardResultsReport(context_.env, fileName_, *card_);
    });
    // An empty path leaves the status line as it was.
    if (!path.isEmpty())
        lblStatus_->setText(QStringLiteral("The results are saved as %1.").arg(path));
}

}  // namespace korvell::ui
