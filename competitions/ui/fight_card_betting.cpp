// The wagers: `FFightCardBetting` before the card and `FFightCardBettingResults` after it.

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>

#include "competitions/betting.h"
#include "competitions/ui/fight_card_screens.h"
#include "competitions/ui/page_tabs.h"
#include "outside/formats.h"
#include "outside/text_services.h"
#include "screens/kit/bout_style.h"
#include "shell/form_helpers.h"
#include "shell/pictures.h"
#include "shell/scroll_bar_ex.h"

namespace korvell::ui {

namespace {

constexpr int kBettingPicture = 1006;
// One step of the sliders and of the arrow keys: $100.
constexpr int kSliderStep = 100;
// Pixel width of the fixed Pick and Winner columns of the history table.
constexpr int kHistoryNameWidth = 128;
// Colours a losing wager and its payout, and a running total below zero.
const QString kLossColour = QStringLiteral("#ff5a5a");

// Maps a slot (1..4) and a row (0 the favourite, 1 the underdog) to a 1-based index into the
// per-row widget arrays. Slot 1 gives 1 and 2, slot 4 gives 7 and 8, and index 0 is never used.
std::size_t Row(int slot, int row) {
    return std::size_t((slot - 1) * 2 + row + 1);
}

// The dollars a wager box holds: its digits before any decimal point ("$1,250.00" is 1250).
std::int64_t DollarsIn(const QString& text) {
    std::int64_t dollars = 0;
    // Every other character is skipped, the dollar sign, commas and a minus sign included, so
    // "-50" reads as 50 and text with no digits as 0.
    for (const QChar c : text) {
        if (c == '.') break;
        if (c.isDigit()) {
            dollars = dollars * 10 + c.digitValue();
            // Stopping at the slider maximum keeps a long run of digits from overflowing: twenty
            // nines yield kSliderMaximum.
            if (dollars > BettingSlip::kSliderMaximum) return BettingSlip::kSliderMaximum;
        }
    }
    return dollars;
}

}  // namespace

// --- placing wagers --------------------------------------------------------------------------

FFightCardBetting::FFightCardBetting(PrefightContext& context, QWidget* parent)
    : PrefightScreen("FFightCardBetting", "Fight Card -- Place Wagers", parent), context_(context) {
    // The constructor builds only the fixed layout. Load fills it for each card, so nothing here
    // depends on a card.
    auto* heading = AddValue("lblPlaceYourBets", QRect(20, 48, 300, 34), 24);
    heading->setText("Place Your Bets");
    heading->setFont(PixelFont(heading->font(), 24, true));
    heading->setStyleSheet("QLabel { color: #ffe42b; }");

    AddCaption("Player", QRect(20, 86, 200, 16));
    // Store saves the name typed here when it is non-empty and differs from the stored one.
    txtPlayerName_ = new QLineEdit(this);
    txtPlayerName_->setObjectName("txtPlayerName");
    txtPlayerName_->setGeometry(20, 104, 230, 28);
    txtPlayerName_->setMaxLength(40);
    AddCaption("Bankroll", QRect(270, 86, 200, 16));
    lblBankroll_ = AddValue("lblBankroll", QRect(270, 100, 260, 34), 22);
    lblBankroll_->setFont(PixelFont(lblBankroll_->font(), 22, true));
    lblBankroll_->setStyleSheet("QLabel { color: #8fe08f; }");
    // Whether the loan button shows is decided later by ShowBankroll.
    cmdLoan_ = AddCommand("cmdLoan", "Take out a Loan", QRect(580, 100, 200, 32));
    cmdLoan_->setToolTip(QStringLiteral("The house lends you %1 to bet with")
                             .arg(MoneyText(double(BettingSlip::kLoan))));
    connect(cmdLoan_, &QPushButton::clicked, this, &FFightCardBetting::TakeLoan);

    AddCaption("Odds", QRect(36, 142, 80, 16))
        ->setToolTip("Each fighter's price: the first figure is bet to win the second");
    AddCaption("Wagers", QRect(430, 142, 200, 16));
    // Slots are laid out from 4 down to 1, so slot 4 takes the top panel at y 160 and slot 1 the
    // bottom one at y 448.
    for (int slot = 4; slot >= 1; --slot) {
        const int top = 160 + (4 - slot) * 96;
        AddPanel(QRect(20, top, 760, 90), Text(SlotHeading(slot)));
        QLabel* offBoard =
            AddValue(QStringLiteral("lblOffBoard_%1").arg(slot), QRect(430, top + 32, 330, 36), 18);
        offBoard->setText("Off the Board");
        offBoard->setFont(PixelFont(offBoard->font(), 18, true));
        offBoard->setStyleSheet("QLabel { color: #ff8a5a; }");
        offBoard->setAlignment(Qt::AlignCenter);
        offBoard->setToolTip("The line is too long: the house takes no wagers on this bout");
        // Load shows this label for slots the slip marks off the board, and hides that slot's
        // wager boxes and sliders.
        offBoard->hide();
        lblOffBoard_[std::size_t(slot)] = offBoard;
        for (int row = 0; row <= 1; ++row) {
            const std::size_t j = Row(slot, row);
            const int y = top + 24 + row * 30;
            // Each fighter's own price beside his name, the favourite's first.
            QLabel* price = AddValue(QStringLiteral("lblOdds_%1").arg(j), QRect(34, y, 80, 26), 17);
            price->setFont(PixelFont(price->font(), 17, true));
            price->setStyleSheet("QLabel { color: #ffe42b; }");
            price->setAlignment(Qt::AlignCenter);
            lblOdds_[j] = price;
            lblName_[j] =
                AddValue(QStringLiteral("lblFighter_%1").arg(j), QRect(124, y, 296, 26), 15);
            auto* box = new QLineEdit(this);
            box->setObjectName(QStringLiteral("txtWager_%1").arg(j));
            box->setGeometry(430, y, 130, 26);
            box->setAlignment(Qt::AlignRight);
            // The filter gives the box arrow-key and keypad plus/minus stepping and selects its
            // text on focus or click; see eventFilter.
            box->installEventFilter(this);
            txtWager_[j] = box;
            auto* bar = new QScrollBar(Qt::Horizontal, this);
            bar->setObjectName(QStringLiteral("hsbWager_%1").arg(j));
            bar->setGeometry(572, y + 5, 190, 16);
            // Focus sent to the slider goes to its box instead, so keyboard stepping always passes
            // through eventFilter.
            bar->setFocusProxy(box);
            hsbWager_[j] = bar;
            wrapper_[j] = std::make_unique<CScrollBarEx1>();
            wrapper_[j]->Attach(bar);
            // After the wrapper has followed the bar (it connected first).
            connect(bar, &QScrollBar::valueChanged, this, [this, slot, row, j] {
                // busy_ is true while Load and MoveSlider set sliders themselves, so those
                // programmatic changes don't feed back into the slip.
                if (busy_ || wrapper_[j]->Recursing()) return;
                MoveSlider(slot, row, wrapper_[j]->Value());
            });
            // A typed amount is read only when editing ends, not on each keystroke.
            connect(box, &QLineEdit::editingFinished, this,
                    [this, slot, row] { TypedWager(slot, row); });
        }
    }
    AddNavigation("Cancel", "Done");
    ApplyPicture(this, kBettingPicture);
}

FFightCardBetting::~FFightCardBetting() = default;

// These accessors use at(), so a slot or row outside the layout throws std::out_of_range. Slot 0,
// row 0 wraps to a huge index and throws too.
QLineEdit* FFightCardBetting::WagerBox(int slot, int row) const {
    return txtWager_.at(Row(slot, row));
}

QLabel* FFightCardBetting::Price(int slot, int row) const {
    return lblOdds_.at(Row(slot, row));
}

QScrollBar* FFightCardBetting::WagerBar(int slot, int row) const {
    return hsbWager_.at(Row(slot, row));
}

// This is kSliderMaximum after Load, and the slip's maximum for the row once ShowWager has run for
// it.
std::int64_t FFightCardBetting::SliderMaximum(int slot, int row) const {
    return wrapper_.at(Row(slot, row))->Max();
}

// Load must come first so the slip exists before any signal reaches MoveSlider. Store runs
// whatever the dialog returns, and the dialog's result is handed back unchanged.
bool FFightCardBetting::GetBets(CFightCard& card) {
    Load(card);
    const bool result = RunModal(context_.stage);
    Store(card);
    return result;
}

void FFightCardBetting::Load(const CFightCard& card) {
    CBettor bettor(context_.db);
    // The bankroll is read once. From here on, the figure shown comes from the slip's Remaining.
    bankroll_ = bettor.Bankroll();
    txtPlayerName_->setText(Text(bettor.PlayerName()));
    slip_ = std::make_unique<BettingSlip>(card, bankroll_);
    // Set while sliders are reset, so their valueChanged handlers don't call MoveSlider during
    // setup.
    busy_ = true;
    for (int slot = 1; slot <= CFightCard::kSlots; ++slot) {
        const CMatchup& m = card.Matchup(slot);
        const bool off = slip_->OffTheBoard(slot);
        lblOffBoard_[std::size_t(slot)]->setVisible(off);
        for (int row = 0; row <= 1; ++row) {
            const std::size_t j = Row(slot, row);
            // Row 0 always holds the favourite and row 1 the underdog, whatever their fighter
            // numbers in the matchup.
            const int k = row == 0 ? m.Favorite : m.Underdog;
            SetFittedText(lblName_[j], Text(m.FighterName(k)), 15, 11);
            const QString price = Text(OwnPrice(m, k));
            const QStringList figures = price.split('-');
            lblOdds_[j]->setText(price);
            // The tooltip appears only for a price with exactly two figures: "5-2" becomes "bet $5
            // to win $2". Any other shape leaves it empty.
            lblOdds_[j]->setToolTip(figures.size() == 2
                                        ? QStringLiteral("%1: bet $%2 to win $%3")
                                              .arg(Text(m.FighterName(k)), figures[0], figures[1])
                                        : QString());
            CScrollBarEx1& slider = *wrapper_[j];
            slider.SetMin(0);
            // Every slider starts at the full range. ShowWager narrows it to the slip's maximum
            // after the first move.
            slider.SetMax(static_cast<CScrollBarEx1::Long>(BettingSlip::kSliderMaximum));
            slider.SetSmallChange(kSliderStep);
            slider.SetLargeChange(kSliderStep);
            slider.SetValue(0);
            // A bout off the board keeps its names and prices but offers no box or slider.
            txtWager_[j]->setVisible(!off);
            hsbWager_[j]->setVisible(!off);
            txtWager_[j]->setText(MoneyText(0));
        }
    }
    busy_ = false;
    ShowBankroll();
    DecorateScreen(this, context_.fightMode);
}

void FFightCardBetting::Store(CFightCard& card) {
    CBettor bettor(context_.db);
    // The slip's wagers are written into the card and the bettor before the player name is
    // considered.
    slip_->ApplyTo(card, bettor);
    const std::string name = txtPlayerName_->text().trimmed().toStdString();
    // An empty or unchanged name leaves the stored name as it is.
    if (!name.empty() && name != bettor.PlayerName()) bettor.SetPlayerName(name);
}

void FFightCardBetting::MoveSlider(int slot, int row, std::int64_t dollars) {
    // Afterwards every widget is rewritten from the slip's figures, so it shows what the slip
    // holds rather than the amount asked for.
    slip_->SetWager(slot, row, dollars);
    busy_ = true;
    // Every slider follows the slip: its wager and, when nothing is left to bet, its limit.
    for (int s = 1; s <= CFightCard::kSlots; ++s) {
        // All eight rows are refreshed, not just the one moved, since the slip's figures for any
        // row may have changed.
        for (int r = 0; r <= 1; ++r) ShowWager(s, r);
    }
    busy_ = false;
    ShowBankroll();
}

void FFightCardBetting::ShowWager(int slot, int row) {
    const std::size_t j = Row(slot, row);
    CScrollBarEx1& slider = *wrapper_[j];
    const auto wager = static_cast<CScrollBarEx1::Long>(slip_->Wager(slot, row));
    const auto maximum = static_cast<CScrollBarEx1::Long>(slip_->Maximum(slot, row));
    // Each setter runs only on a change, so an unchanged slider emits no valueChanged.
    if (slider.Max() != maximum) slider.SetMax(maximum);
    if (slider.Value() != wager) slider.SetValue(wager);
    // The box always shows the slip's wager, even for the row being typed into, replacing what was
    // typed.
    txtWager_[j]->setText(MoneyText(double(wager)));
}

void FFightCardBetting::ShowBankroll() {
    lblBankroll_->setText(MoneyText(double(slip_->Remaining())));
    // The loan button is shown and usable only while the slip offers a loan that hasn't been
    // taken.
    const bool offered = slip_->LoanOffered() && !slip_->LoanTaken();
    cmdLoan_->setVisible(offered);
    cmdLoan_->setEnabled(offered);
}

void FFightCardBetting::TakeLoan() {
    slip_->TakeLoan();
    ShowBankroll();
    // The slip starts from the bankroll with the loan.
    if (slip_->Remaining() > 0) {
        cmdLoan_->setEnabled(false);
        cmdLoan_->hide();
    }
}

void FFightCardBetting::TypedWager(int slot, int row) {
    // Ignored while widgets are being set programmatically, and before Load has created the slip.
    if (busy_ || !slip_) return;
    // The text goes through DollarsIn, so "1250abc" and "$1,250" both ask for 1250.
    MoveSlider(slot, row, DollarsIn(WagerBox(slot, row)->text()));
}

// Only the eight wager boxes are handled here; events for any other object go to the base class.
bool FFightCardBetting::eventFilter(QObject* watched, QEvent* event) {
    for (int slot = 1; slot <= CFightCard::kSlots; ++slot) {
        for (int row = 0; row <= 1; ++row) {
            QLineEdit* box = txtWager_[Row(slot, row)];
            if (watched != box) continue;
            // The selection is queued so it runs after the box has finished handling the focus or
            // click itself.
            if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonRelease) {
                // A click or the keyboard landing on a box selects the amount to type over.
                QMetaObject::invokeMethod(
                    box, [box] { SelectAllText(box); }, Qt::QueuedConnection);
            }
            // Non-key events on a box are passed on untouched, and so are keys that arrive before
            // Load.
            if (event->type() != QEvent::KeyPress || !slip_) return false;
            const auto* key = static_cast<QKeyEvent*>(event);
            int step = 0;
            switch (key->key()) {
                case Qt::Key_Left:
                case Qt::Key_Down:
                    step = -1;
                    break;
                case Qt::Key_Right:
                case Qt::Key_Up:
                    step = 1;
                    break;
                // Minus and plus step only from the keypad. From the main keyboard they return
                // false and reach the box as typed characters.
                case Qt::Key_Minus:
                    step = key->modifiers() & Qt::KeypadModifier ? -1 : 0;
                    break;
                case Qt::Key_Plus:
                    step = key->modifiers() & Qt::KeypadModifier ? 1 : 0;
                    break;
                default:
                    break;
            }
            if (step == 0) return false;
            // A step key that arrives while widgets are being set is swallowed without changing
            // the wager.
            if (busy_) return true;
            const std::size_t j = Row(slot, row);
            // From a $250 wager, Up asks for $350 and Down for $150, each held between 0 and the
            // slider's current limit.
            const std::int64_t next = std::clamp<std::int64_t>(
                slip_->Wager(slot, row) + step * kSliderStep, 0, wrapper_[j]->Max());
            MoveSlider(slot, row, next);
            // The box is reselected so the next digits typed replace the new amount.
            SelectAllText(box);
            return true;
        }
    }
    return PrefightScreen::eventFilter(watched, event);
}

// --- betting results -------------------------------------------------------------------------

FFightCardBettingResults::FFightCardBettingResults(PrefightContext& context, QWidget* parent)
    : PrefightScreen("FFightCardBettingResults", "Fight Card -- Betting Results", parent),
      context_(context) {
    // The constructor builds the layout once: a Winnings page and a History page in a stacked
    // widget, switched by two checkable tabs.
    AddCaption("Player", QRect(20, 50, 200, 16));
    lblPlayer_ = AddValue("lblPlayer", QRect(20, 66, 360, 28), 18);
    lblPlayer_->setFont(PixelFont(lblPlayer_->font(), 18, true));
    AddCaption("Bankroll", QRect(420, 50, 200, 16));
    lblBankroll_ = AddValue("lblBankroll", QRect(420, 64, 360, 32), 22);
    lblBankroll_->setFont(PixelFont(lblBankroll_->font(), 22, true));
    lblBankroll_->setStyleSheet("QLabel { color: #8fe08f; }");

    const std::array<QString, 2> captions = {"Winnings", "History"};
    for (int n = 0; n < 2; ++n) {
        QPushButton* tab = AddCommand(QStringLiteral("tabPage_%1").arg(n), captions[std::size_t(n)],
                                      QRect(20 + n * 126, 104, 120, 30));
        tab->setCheckable(true);
        connect(tab, &QPushButton::clicked, this, [this, n] { SelectPage(n); });
        tabs_[std::size_t(n)] = tab;
    }
    pages_ = new QStackedWidget(this);
    pages_->setObjectName("fraPages");
    pages_->setGeometry(20, 140, 760, 396);
    pages_->setStyleSheet(
        "QStackedWidget#fraPages { background: rgba(9, 14, 24, 215); border: 1px solid #33506a;"
        " border-radius: 8px; }");

    // Winnings: one block per bout, the favourite on top.
    auto* winnings = new QWidget;
    winnings->setObjectName("pgWinnings");
    // Every label of the Winnings page comes from this helper and is parented to the page, so the
    // page owns it.
    auto label = [winnings](const QString& name, const QRect& place, int pixels, bool bold,
                            Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
        auto* l = new QLabel(winnings);
        l->setObjectName(name);
        l->setGeometry(place);
        l->setFont(PixelFont(l->font(), pixels, bold));
        l->setAlignment(align);
        l->setStyleSheet("QLabel { color: #f4f6fa; }");
        return l;
    };
    const std::array<QString, 4> headings = {"Odds", "Fighter", "Wager", "Payout"};
    const std::array<int, 4> headingX = {12, 92, 470, 610};
    for (std::size_t c = 0; c < headings.size(); ++c) {
        // Odds and Fighter headings are left-aligned and 200 wide; Wager and Payout are
        // right-aligned and 130 wide, over their columns of figures.
        QLabel* h =
            label(QStringLiteral("lblHeading_%1").arg(c),
                  QRect(headingX[c], 8, c >= 2 ? 130 : 200, 18), 12, true,
                  c >= 2 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        h->setText(headings[c]);
        h->setStyleSheet("QLabel { color: #9fb4c8; letter-spacing: 1px; }");
    }
    // As on the betting screen, slot 4 is on top. Blocks are 78 pixels apart, so slot 1 starts at
    // y 32 + 3 × 78 = 266.
    for (int slot = 4; slot >= 1; --slot) {
        const int top = 32 + (4 - slot) * 78;
        QLabel* role =
            label(QStringLiteral("lblRole_%1").arg(slot), QRect(92, top, 400, 16), 11, true);
        role->setText(Text(SlotHeading(slot)).toUpper());
        role->setStyleSheet("QLabel { color: #ffe42b; letter-spacing: 1px; }");
        // One odds label per slot, tall enough to span both fighter rows.
        lblOdds_[std::size_t(slot)] =
            label(QStringLiteral("lblOdds_%1").arg(slot), QRect(12, top + 18, 72, 48), 18, true);
        for (int row = 0; row <= 1; ++row) {
            const std::size_t j = Row(slot, row);
            const int y = top + 18 + row * 26;
            lblName_[j] =
                label(QStringLiteral("lblFighter_%1").arg(j), QRect(92, y, 370, 24), 15, false);
            lblWager_[j] = label(QStringLiteral("lblWager_%1").arg(j), QRect(470, y, 130, 24), 15,
                                 true, Qt::AlignRight | Qt::AlignVCenter);
            lblPayout_[j] = label(QStringLiteral("lblPayout_%1").arg(j), QRect(610, y, 130, 24), 15,
                                  true, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    // The totals row sits just under a one-pixel rule at y 344.
    QLabel* totals = label("lblTotals", QRect(92, 350, 370, 28), 15, true);
    totals->setText("Totals");
    lblWagersTotal_ = label("lblWagersTotal", QRect(470, 350, 130, 28), 16, true,
                            Qt::AlignRight | Qt::AlignVCenter);
    lblWinningsTotal_ = label("lblWinningsTotal", QRect(610, 350, 130, 28), 16, true,
                              Qt::AlignRight | Qt::AlignVCenter);
    auto* rule = new QWidget(winnings);
    rule->setGeometry(92, 344, 650, 1);
    rule->setStyleSheet("background: #4c6a86;");
    pages_->addWidget(winnings);

    // History: every settled wager, read from the store.
    grdHistory_ = new QTableWidget(0, 8);
    grdHistory_->setObjectName("grdHistory");
    grdHistory_->setHorizontalHeaderLabels(
        {"Date", "Bout", "Pick", "Odds", "Wager", "Winner", "Amount", "Total   "});
    // Read-only, and selected a whole row at a time.
    grdHistory_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdHistory_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdHistory_->verticalHeader()->hide();
    // The figures take the room they need, the pick and the winner a fixed share, the bout the
    // rest; the names wrap onto a second line rather than being cut short.
    QHeaderView* columns = grdHistory_->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::ResizeToContents);
    columns->setSectionResizeMode(1, QHeaderView::Stretch);
    for (const int name : {2, 5}) {
        columns->setSectionResizeMode(name, QHeaderView::Fixed);
        columns->resizeSection(name, kHistoryNameWidth);
    }
    // With no horizontal scroll bar and no eliding, long names in the fixed columns wrap instead;
    // Load resizes the rows to fit.
    grdHistory_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdHistory_->setWordWrap(true);
    grdHistory_->setTextElideMode(Qt::ElideNone);
    grdHistory_->setStyleSheet(
        "QTableWidget { color: #f0f2f6; background: rgba(12, 18, 30, 230); gridline-color: "
        "#33506a; border: none; font-size: 12px; }"
        "QHeaderView::section { color: #ffe42b; background: #1d3550; border: 1px solid #33506a;"
        " padding: 3px; font-weight: bold; }"
        "QTableWidget::item:selected { background: #2d5f8a; }");
    pages_->addWidget(grdHistory_);

    auto* close = AddCommand("cmdNavigate", "Close", QRect(660, 548, 120, 36));
    close->setProperty("role", "proceed");
    close->setDefault(true);
    // Close is the only way out offered, and it always finishes with true.
    connect(close, &QPushButton::clicked, this, [this] { Finish(true); });
    ApplyPicture(this, kBettingPicture);
}

// Load fills both pages before the dialog opens; the dialog's result is returned.
bool FFightCardBettingResults::DisplayBettingResults(const CFightCard& card) {
    Load(card);
    return RunModal(context_.stage);
}

QLabel* FFightCardBettingResults::Payout(int slot, int row) const {
    return lblPayout_.at(Row(slot, row));
}

QLabel* FFightCardBettingResults::WagerLabel(int slot, int row) const {
    return lblWager_.at(Row(slot, row));
}

void FFightCardBettingResults::Load(const CFightCard& card) {
    // The bankroll shown is whatever the store holds when the screen loads.
    const CBettor bettor(context_.db);
    lblPlayer_->setText(Text(bettor.PlayerName()));
    lblBankroll_->setText(MoneyText(double(bettor.Bankroll())));
    const BettingResults results = TallyBettingResults(card);
    // Only slots present in the tallied rows are written. Labels of other slots keep what they
    // last showed.
    for (const WagerResultRow& r : results.Rows) {
        lblOdds_[std::size_t(r.Slot)]->setText(Text(r.OddsLine));
        // Row 0 is the favourite and row 1 the underdog, matching the betting screen.
        const std::array<std::string, 2> names = {r.FavoriteName, r.UnderdogName};
        for (int row = 0; row <= 1; ++row) {
            const std::size_t j = Row(r.Slot, row);
            const auto n = std::size_t(row);
            SetFittedText(lblName_[j], Text(names[n]), 15, 11);
            lblWager_[j]->setText(MoneyText(double(r.Wager[n])));
            // The payout in whole dollars; a wager lost (a draw included) in red.
            lblPayout_[j]->setText(MoneyText(RoundHalfEven(r.Payout[n])));
            // A row's wager and payout always share one colour.
            const QString colour = r.ShownRed[n] ? kLossColour : QStringLiteral("#f4f6fa");
            lblWager_[j]->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(colour));
            lblPayout_[j]->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(colour));
        }
    }
    lblWagersTotal_->setText(MoneyText(double(results.WagersTotal)));
    lblWinningsTotal_->setText(MoneyText(RoundHalfEven(results.WinningsTotal)));

    const std::vector<BettingHistoryRow> history = BettingHistory(context_.db);
    // The table is rebuilt from the store on every Load, with exactly one row per history entry.
    grdHistory_->setRowCount(int(history.size()));
    for (std::size_t n = 0; n < history.size(); ++n) {
        const BettingHistoryRow& h = history[n];
        const std::array<QString, 8> cells = {
            Text(FormatDate(h.FightDate, kShortDateName)), Text(h.Bout), Text(h.Pick), Text(h.Odds),
            MoneyText(double(h.Wager)), Text(h.Winner),
            // Whole dollars, as on the Winnings page.
            MoneyText(RoundHalfEven(h.AmountWon)), MoneyText(RoundHalfEven(h.RunningTotal))};
        for (std::size_t c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Wager, Amount and Total (columns 4, 6 and 7) are right-aligned. Winner, column 5,
            // stays left like the other names.
            if (c >= 4 && c != 5) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The bout column, the one that stretches, carries its full text as a tooltip.
            if (c == 1) item->setToolTip(cells[c]);
            if (c == 7 && h.RunningTotal < 0) item->setForeground(QColor(kLossColour));
            grdHistory_->setItem(int(n), int(c), item);
        }
    }
    // Rows grow to fit wrapped names.
    grdHistory_->resizeRowsToContents();
    // Scrolls to the last row, skipped for an empty table.
    if (!history.empty()) grdHistory_->scrollToBottom();
    // Each Load opens on the Winnings page, whichever page was showing before.
    SelectPage(0);
    DecorateScreen(this, context_.fightMode);
}

int FFightCardBettingResults::Page() const {
    return pages_->currentIndex();
}

// Hands SelectTabbedPage both tabs, the page stack and the index; Page() reads the stack's current
// index back.
void FFightCardBettingResults::SelectPage(int page) {
    SelectTabbedPage({tabs_.begin(), tabs_.end()}, pages_, page, 220);
}

}  // namespace korvell::ui
