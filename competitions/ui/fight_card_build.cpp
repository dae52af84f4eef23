// Building the card and seeing what it is worth: `FFightCardFighters` and `FFightCardPurse`.

#include <QDesktopServices>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>
#include <map>
#include <vector>

#include "competitions/betting.h"
#include "competitions/odds.h"
#include "competitions/ui/fight_card_screens.h"
#include "outside/bout_officials.h"
#include "outside/collections.h"
#include "outside/files.h"
#include "outside/formats.h"
#include "screens/kit/bout_style.h"
#include "shell/form_helpers.h"
#include "shell/pictures.h"
#include "shell/stage.h"

namespace korvell::ui {

namespace {

// Two modal screens let the user build a four-bout fight card and then see each fighter's purse
// and the card's TV coverage. FFightCardFighters works on its own copy in card_: GetFightCard
// copies the caller's card in, and every edit (a bout, the date, the location, a load or a new
// card) changes card_ and sets or clears unsaved_. After each edit ShowCard repaints every slot
// and UpdateCommands works out which commands are enabled and what the hint says. When the modal
// run ends, card_ is copied back out, and Continue first passes Proceed, which rejects a fighter
// booked twice and fills any missing betting line. FFightCardPurse follows the same copy-in, run
// and copy-out pattern, draws the coverage once in Load, derives all eight purses from it, and
// lends its copy to the betting screen.
constexpr int kCardPicture = 1005;
constexpr int kPursePicture = 1006;

// The box is modal and owned by owner, so this returns only once the user dismisses it, and
// callers can return right after it.
void Warn(QWidget* owner, const QString& text) {
    QMessageBox box(QMessageBox::Warning, "Korvell 2001", text, QMessageBox::Ok, owner);
    box.exec();
}

// The place of each slot's panel, main event on top; slots 1 and 2 share the last row.
QRect SlotPanel(int slot) {
    // Slot 4 spans the full width at the top and slot 3 sits below it. Slots 2 and 1 split the
    // last row: 20 + 374 ends at 394, so slot 1 starts at 406 with a 12-pixel gap. Any slot other
    // than 2, 3 or 4, slot 1 included, takes the right-hand default.
    switch (slot) {
        case 4:
            return {20, 112, 760, 108};
        case 3:
            return {20, 230, 760, 90};
        case 2:
            return {20, 330, 374, 90};
        default:
            return {406, 330, 374, 90};
    }
}

// The line under a slot's pairing: its rounds and, once set, its betting line.
QString SlotInfoText(const CMatchup& m) {
    // An empty description marks an unmade bout, so the rounds line gives way to the prompt; a
    // made 10-round bout with no line yet reads "10 Rounds", and the favorite's surname is looked
    // up by the side index in Favorite.
    if (m.Description().empty()) return QStringLiteral("Click to make the bout");
    QString info = QStringLiteral("%1 Rounds").arg(m.Bout.ScheduledRounds);
    if (!m.OddsLine.empty()) {
        info += QStringLiteral("   \u2022   %1 favored at %2")
                    .arg(Text(m.LastName[m.Favorite]), Text(m.OddsLine));
    }
    return info;
}

}  // namespace

// Purses and other dollar amounts all go through the shared currency format, so they read alike on
// every label.
QString MoneyText(double dollars) {
    return Text(FormatNumber(dollars, kFormatCurrency));
}

// --- building the card --------------------------------------------------------------------

FFightCardFighters::FFightCardFighters(PrefightContext& context, QWidget* parent)
    : PrefightScreen("FFightCardFighters", "Fight Card", parent), context_(context) {
    // Location and date are clickable choices that open pickers, while the card rating is a plain
    // value set by ShowCard.
    AddCaption("Location", QRect(20, 52, 200, 16));
    lblLocation_ = AddChoice("lblLocation", QRect(20, 70, 300, 30));
    AddCaption("Date", QRect(336, 52, 200, 16));
    lblFightDate_ = AddChoice("lblFightDate", QRect(336, 70, 240, 30));
    lblCardRating_ = AddValue("lblCardRating", QRect(592, 70, 188, 30), 14);
    lblCardRating_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(lblLocation_, &ClickLabel::clicked, this, &FFightCardFighters::ChooseLocation);
    connect(lblFightDate_, &ClickLabel::clicked, this, &FFightCardFighters::ChooseDate);

    // Slots are built from 4 down to 1 so the main event comes first. The main event's pairing
    // label is 44 high and the others 34. Each info line starts 4 pixels below its label: y + 28 +
    // height + 4 = y + 32 + height.
    for (int slot = 4; slot >= 1; --slot) {
        const QRect panel = SlotPanel(slot);
        AddPanel(panel, Text(SlotHeading(slot)));
        const bool main = slot == 4;
        const int height = main ? 44 : 34;
        ClickLabel* label =
            AddChoice(QStringLiteral("lblMatchup_%1").arg(slot),
                      QRect(panel.x() + 12, panel.y() + 28, panel.width() - 24, height));
        label->setAlignment(Qt::AlignCenter);
        // ShowCard reads largestFont back as the ceiling for fitting the pairing: 22 for slot 4,
        // 18 for slot 3 and 15 for slots 2 and 1.
        label->setProperty("largestFont", main ? 22 : slot == 3 ? 18 : 15);
        // slot is captured by value, so each label opens its own slot.
        connect(label, &ClickLabel::clicked, this, [this, slot] { ChooseBout(slot); });
        // The label arrays are indexed by slot number, and the shown code fills only indices 1 to
        // 4.
        lblMatchup_[std::size_t(slot)] = label;
        QLabel* info =
            AddValue(QStringLiteral("lblSlotInfo_%1").arg(slot),
                     QRect(panel.x() + 12, panel.y() + 32 + height, panel.width() - 24, 18), 12);
        info->setAlignment(Qt::AlignCenter);
        info->setStyleSheet("QLabel { color: #c9d6e3; }");
        lblSlotInfo_[std::size_t(slot)] = info;
    }

    // The evening's sponsor, with a link to its pages.
    QWidget* banner = AddPanel(QRect(20, 432, 760, 100));
    banner->setStyleSheet(
        "QWidget { background: rgba(120, 14, 14, 215); border: 2px solid #e0b040;"
        " border-radius: 8px; }");
    // The sponsor text and link are children of the screen itself, placed by fixed geometry inside
    // the banner's rectangle rather than laid out within it.
    auto* sponsor = new QLabel(this);
    sponsor->setObjectName("lblSponsor");
    sponsor->setGeometry(40, 442, 720, 52);
    sponsor->setWordWrap(true);
    sponsor->setAlignment(Qt::AlignCenter);
    sponsor->setFont(PixelFont(font(), 15, true));
    sponsor->setStyleSheet("QLabel { color: #ffffff; background: transparent; border: none; }");
    sponsor->setText(
        "Tonight's card comes to you from Ironbell Ring Supply \u2014 gloves, wraps and canvas "
        "for every gym since 1961.");
    lblSponsorLink_ = new QLabel(this);
    lblSponsorLink_->setObjectName("lblSponsorLink");
    lblSponsorLink_->setGeometry(40, 498, 720, 24);
    lblSponsorLink_->setAlignment(Qt::AlignCenter);
    // With rich text and link interaction, clicking the anchor emits linkActivated, and the
    // connection below hands the address to the desktop's default handler.
    lblSponsorLink_->setTextFormat(Qt::RichText);
    lblSponsorLink_->setText(
        QStringLiteral("<a style=\"color:#ffe42b\" href=\"%1\">Visit our sponsor</a>")
            .arg(kSponsorAddress));
    lblSponsorLink_->setCursor(Qt::PointingHandCursor);
    lblSponsorLink_->setStyleSheet("QLabel { background: transparent; border: none; }");
    lblSponsorLink_->setToolTip(kSponsorAddress);
    lblSponsorLink_->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                             Qt::LinksAccessibleByKeyboard);
    connect(lblSponsorLink_, &QLabel::linkActivated, this,
            [](const QString& address) { QDesktopServices::openUrl(QUrl(address)); });

    // What Save and Continue still wait for, said above them.
    lblHint_ = AddValue("lblHint", QRect(20, 532, 760, 16), 12);
    lblHint_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblHint_->setStyleSheet("QLabel { color: #ffe42b; }");

    // Index 0 loads, 1 saves and 2 starts a new card; UpdateCommands and MayDropChanges rely on
    // index 1 being Save.
    const std::array<QString, 3> files = {"Load...", "Save...", "New"};
    for (int n = 0; n < 3; ++n) {
        cmdLoadSaveClear_[std::size_t(n)] =
            AddCommand(QStringLiteral("cmdLoadSaveClear_%1").arg(n), files[std::size_t(n)],
                       QRect(20 + n * 104, 548, 96, 36));
    }
    connect(cmdLoadSaveClear_[0], &QPushButton::clicked, this, &FFightCardFighters::LoadFile);
    connect(cmdLoadSaveClear_[1], &QPushButton::clicked, this, &FFightCardFighters::SaveFile);
    connect(cmdLoadSaveClear_[2], &QPushButton::clicked, this, &FFightCardFighters::NewCard);

    AddNavigation("Close", "Continue");
    // Going forward is never stopped here, since Proceed guards Continue; leaving backwards asks
    // before unsaved changes are dropped.
    SetLeaveCheck([this](bool forward) {
        return forward ||
               MayDropChanges(QStringLiteral("closing"), QStringLiteral("Close Without Saving"));
    });
    // The stage asks this screen before it closes, and any non-empty text from PendingChanges is
    // its reason to ask.
    context_.stage.AddCloseCheck(this, [this] { return PendingChanges(); });
    // Going forward first checks the card as a whole.
    disconnect(Navigate(1), &QPushButton::clicked, this, nullptr);
    // The stock Continue handler is disconnected first, so Finish(true) runs only when Proceed
    // accepts the card; without that the screen would finish even after a warning.
    connect(Navigate(1), &QPushButton::clicked, this, [this] {
        if (Proceed()) Finish(true);
    });
    // Tab walks the card as it reads: site and date, the bouts from the main event down, the
    // sponsor, then the commands.
    std::vector<QWidget*> order = {lblLocation_, lblFightDate_};
    for (int slot = 4; slot >= 1; --slot) order.push_back(lblMatchup_[std::size_t(slot)]);
    order.push_back(lblSponsorLink_);
    for (QPushButton* command : cmdLoadSaveClear_) order.push_back(command);
    order.push_back(Navigate(0));
    order.push_back(Navigate(1));
    // Each widget is chained to the one before it, which is why n starts at 1, so reordering the
    // vector reorders Tab.
    for (std::size_t n = 1; n < order.size(); ++n) setTabOrder(order[n - 1], order[n]);
    // ChooseBout treats a missing setUp_ or a false result from it as a cancelled bout.
    setUp_ = [this](FighterPair& fighters, CBout& bout) {
        return RunPrefightScreens(context_, fighters, bout);
    };
    ApplyPicture(this, kCardPicture);
}

FFightCardFighters::~FFightCardFighters() = default;

bool FFightCardFighters::GetFightCard(CFightCard& card) {
    // card_ is copied back after RunModal whatever it returns, so the caller gets the edited card
    // even when the screen is closed.
    Load(card);
    // The keyboard starts on the main event, the first thing to book, once the screen shows.
    QTimer::singleShot(0, lblMatchup_[4], [label = lblMatchup_[4]] {
        if (label->isVisible()) label->setFocus(Qt::TabFocusReason);
    });
    const bool result = RunModal(context_.stage);
    card_.CopyTo(card);
    return result;
}

void FFightCardFighters::Load(const CFightCard& card) {
    card.CopyTo(card_);
    ShowCard();
    DecorateScreen(this, context_.fightMode);
}

void FFightCardFighters::ShowCard() {
    for (int slot = 1; slot <= CFightCard::kSlots; ++slot) {
        ClickLabel* label = lblMatchup_[std::size_t(slot)];
        // A slot whose label equals kEmptySlotLabel counts as unmade, here and in UpdateCommands
        // alike.
        const std::string text = korvell::SlotLabel(card_, slot);
        const bool empty = text == kEmptySlotLabel;
        // An empty slot passes empty text, so SetChoiceText falls back to the placeholder.
        SetChoiceText(label, empty ? QString() : Text(text), Text(kEmptySlotLabel));
        // The pairing steps its font down to fit its panel, and shows whole as a tooltip.
        if (!empty) {
            SetChoiceFitted(label, Text(text), label->property("largestFont").toInt());
            label->setToolTip(Text(card_.Matchup(slot).Description()));
        } else {
            // The labels are reused on every repaint, so an emptied slot drops the style and
            // tooltip a previous pairing left on it.
            label->setStyleSheet(QString());
            label->setToolTip(QString());
        }
        lblSlotInfo_[std::size_t(slot)]->setText(SlotInfoText(card_.Matchup(slot)));
    }
    // A location counts as chosen only when it has a name, and the hint uses the same test.
    const bool located = !card_.Location.Name.empty();
    SetChoiceText(lblLocation_, located ? Text(card_.Location.Name) : QString(),
                  Text(kEmptyLocationLabel));
    if (located) SetChoiceFitted(lblLocation_, Text(card_.Location.Name));
    lblFightDate_->setText(Text(FormatDate(card_.FightDate, kDateFormat)));
    // The Tag property carries the date in ISO form beside the formatted text.
    lblFightDate_->setProperty("Tag", Text(card_.FightDate.ToIso()));
    // The rating shows only once every slot is filled.
    lblCardRating_->setText(card_.IsFull()
                                ? QStringLiteral("Card rating %1 / 100").arg(card_.CardRating())
                                : QString());
    UpdateCommands();
}

void FFightCardFighters::UpdateCommands() {
    // Save shares Forward's state, so a card can be saved only when it could go forward, while New
    // has its own state. Both are judged against today's date.
    const CardCommandStates states = EvaluateCardCommands(card_, Date::Today());
    Navigate(1)->setEnabled(states.Forward);
    cmdLoadSaveClear_[1]->setEnabled(states.Forward);
    cmdLoadSaveClear_[2]->setEnabled(states.New);
    // open counts unmade slots for the hint: three open slots and no location give "Make the 3
    // open bouts and choose a location to save the card or continue."
    int open = 0;
    for (int slot = 1; slot <= CFightCard::kSlots; ++slot) {
        if (korvell::SlotLabel(card_, slot) == kEmptySlotLabel) ++open;
    }
    QStringList needs;
    if (open == 1) needs << QStringLiteral("make the last bout");
    if (open > 1) needs << QStringLiteral("make the %1 open bouts").arg(open);
    if (card_.Location.Name.empty()) needs << QStringLiteral("choose a location");
    QString hint;
    if (!needs.isEmpty()) {
        hint = needs.join(" and ") + QStringLiteral(" to save the card or continue.");
        // The needs are written in lowercase so they join mid-sentence, and only the joined
        // sentence's first letter is raised.
        hint[0] = hint[0].toUpper();
    }
    lblHint_->setText(hint);
}

void FFightCardFighters::ChooseBout(int slot) {
    // current is a copy, so the card stays unchanged until SetMatchup, and a cancelled setup
    // leaves it exactly as it was.
    const CMatchup current = card_.Matchup(slot);
    FighterPair fighters;
    {
        // The slot's fighters and corners as they are stored now, with what was chosen for
        // them last time, so reopening a bout changes only what the user changes.
        const NFighters roster(context_.db);
        const NCornermen cornermen(context_.db);
        for (int k = 1; k <= 2; ++k) {
            const auto record = roster.Find(current.FighterId[k]);
            // A side whose fighter is no longer on the roster stays default, so the prefight
            // screens start that side blank.
            if (!record) continue;
            CCombatant& side = fighters[k];
            side.Fighter = *record;
            side.Fighter.Style = current.Style[k];
            side.Trainer = cornermen.Item(current.TrainerId[k]);
            side.CutMan = cornermen.Item(current.CutManId[k]);
            side.CareerStage = current.CareerStage[k];
            side.Condition = current.Condition[k];
            side.TrainingFocus = current.TrainingFocus[k];
        }
    }
    CBout bout = current.Bout;
    // Only a new bout takes the stored defaults and has its missing officials filled; a remade
    // bout keeps its own rules and officials.
    if (current.Description().empty()) {
        bout.LoadDefaults(context_.db, static_cast<Integer>(BoutKindCode::FightCard));
        FillMissingOfficials(context_.db, bout);
    }
    // Kind, location and date always come from the card and override what the stored bout had, so
    // every bout fights at the card's site and date.
    bout.BoutKind = static_cast<Integer>(BoutKindCode::FightCard);
    bout.Location = card_.Location;
    bout.FightDate = card_.FightDate;
    // A missing setUp_ or a cancelled setup leaves the slot untouched.
    if (!setUp_ || !setUp_(fighters, bout)) return;
    // Both sides must end with a fighter, id 0 meaning none; otherwise nothing is stored.
    if (fighters[1].Fighter.FighterId == 0 || fighters[2].Fighter.FighterId == 0) return;

    CMatchup made;
    for (int k = 1; k <= 2; ++k) {
        const CCombatant& side = fighters[k];
        made.FighterId[k] = side.Fighter.FighterId;
        made.FirstName[k] = side.Fighter.FirstName;
        made.LastName[k] = side.Fighter.LastName;
        made.CareerStage[k] = side.CareerStage;
        made.Condition[k] = side.Condition;
        made.TrainingFocus[k] = side.TrainingFocus;
        made.Style[k] = side.Fighter.Style;
        made.DrawPower[k] = side.Fighter.DrawPower;
        made.OverallRating[k] = side.Fighter.OverallRating();
        made.TrainerId[k] = side.Trainer.Id;
        made.CutManId[k] = side.CutMan.Id;
    }
    made.Bout = bout;
    // Setting the kind again keeps the stored bout a fight-card bout, whatever the setup screens
    // did to it.
    made.Bout.BoutKind = static_cast<Integer>(BoutKindCode::FightCard);
    card_.SetMatchup(slot, made);
    unsaved_ = true;
    // unsaved_ is already set, so the bout stays made even when simulating its line fails.
    try {
        SetOdds(card_.Matchup(slot), SimulateOdds(BuildCardBout(context_.db, card_, slot)));
    } catch (const CardError&) {
        // A corner no longer stored: the line is set when the card goes forward, which says
        // what is missing.
    }
    ShowCard();
}

void FFightCardFighters::ChooseDate() {
    Date date = card_.FightDate;
    // A missing date picker does nothing, and a cancelled pick leaves both the date and unsaved_
    // untouched.
    if (context_.pickers.date && context_.pickers.date(lblFightDate_, date)) {
        card_.FightDate = date;
        unsaved_ = true;
        ShowCard();
    }
}

void FFightCardFighters::ChooseLocation() {
    CLocation location = card_.Location;
    // A location with no name is refused, because an empty name means no location everywhere else
    // on this screen.
    if (context_.pickers.location && context_.pickers.location(lblLocation_, location) &&
        !location.Name.empty()) {
        card_.Location = location;
        unsaved_ = true;
        ShowCard();
    }
}

void FFightCardFighters::LoadFile() {
    if (!context_.pickers.file) return;
    // Unsaved changes are offered for saving or discarding before the file dialog opens; declining
    // keeps the current card.
    if (!MayDropChanges(QStringLiteral("loading another card"),
                        QStringLiteral("Load Without Saving"))) {
        return;
    }
    const QString path = context_.pickers.file(this, 4, QString());
    if (!path.isEmpty()) LoadCard(path);
}

bool FFightCardFighters::LoadCard(const QString& path) {
    // Loading goes into a fresh card first, so a failed load shows its error and leaves card_ and
    // unsaved_ as they were.
    CFightCard loaded;
    try {
        loaded.LoadFromFile(path.toStdString());
    } catch (const std::exception& error) {
        Warn(this, QString::fromUtf8(error.what()));
        return false;
    }
    card_ = loaded;
    // A card just loaded matches its file, so nothing is pending.
    unsaved_ = false;
    ShowCard();
    return true;
}

bool FFightCardFighters::SaveFile() {
    if (!context_.pickers.file) return false;
    const QString path = context_.pickers.file(this, 5, Text(card_.Name));
    if (path.isEmpty()) return false;
    // Saving writes a copy named after the file's title. card_ takes that name only after the
    // write succeeds, so a failed save leaves the old name and unsaved_ unchanged.
    CFightCard saved = card_;
    saved.Name = GetFileTitle(path.toStdString());
    try {
        saved.SaveToFile(path.toStdString());
    } catch (const std::exception& error) {
        Warn(this, QString::fromUtf8(error.what()));
        return false;
    }
    card_.Name = saved.Name;
    unsaved_ = false;
    // Only the commands need refreshing, since the slots themselves have not changed.
    UpdateCommands();
    return true;
}

void FFightCardFighters::NewCard() {
    if (!MayDropChanges(QStringLiteral("starting a new card"),
                        QStringLiteral("Start Without Saving"))) {
        return;
    }
    // The new card is default-constructed, and unsaved_ is cleared because there is nothing on it
    // to lose.
    card_ = CFightCard{};
    unsaved_ = false;
    ShowCard();
}

QString FFightCardFighters::PendingChanges() const {
    // Empty text means nothing is pending.
    if (!unsaved_) return QString();
    return QStringLiteral("The fight card on the screen has changes that are not saved.");
}

bool FFightCardFighters::MayDropChanges(const QString& before, const QString& discard) {
    // With nothing unsaved the caller may go on at once; otherwise the answer comes from
    // MayDropUnsaved.
    if (!unsaved_) return true;
    // A card is saved whole: a card still missing a bout cannot be, only dropped.
    std::function<bool()> save;
    // Save is offered only while the Save command is enabled; otherwise save stays empty and the
    // reason given below is passed instead.
    if (cmdLoadSaveClear_[1]->isEnabled()) save = [this] { return SaveFile(); };
    return MayDropUnsaved(this, QStringLiteral("fight card"), before, save,
                          QStringLiteral("a card can be saved only once all four bouts are made"),
                          discard);
}

bool FFightCardFighters::Proceed() {
    // A fighter fights once an evening: his record after the card is the one of his bout.
    std::map<Long, int> booked;
    for (int slot = 1; slot <= CFightCard::kSlots; ++slot) {
        const CMatchup& m = card_.Matchup(slot);
        for (int k = 1; k <= 2; ++k) {
            const auto [place, fresh] = booked.emplace(m.FighterId[k], slot);
            if (!fresh) {
                Warn(this, QStringLiteral("%1 is booked twice on this card (%2 and %3). A "
                                          "fighter fights once an evening; change one of the "
                                          "bouts.")
                               .arg(Text(m.FighterName(k)), Text(SlotHeading(place->second)),
                                    Text(SlotHeading(slot))));
                return false;
            }
        }
    }
    // The second pass builds every bout, and any CardError stops going forward with its reason.
    // Lines left unset when ChooseBout's simulation failed are filled here, while lines already
    // set are kept.
    for (int slot = 1; slot <= CFightCard::kSlots; ++slot) {
        try {
            const CardBout bout = BuildCardBout(context_.db, card_, slot);
            if (card_.Matchup(slot).OddsLine.empty()) {
                SetOdds(card_.Matchup(slot), SimulateOdds(bout));
            }
        } catch (const CardError& error) {
            Warn(this, QStringLiteral("The card cannot be fought as it stands: %1.")
                           .arg(Text(error.what())));
            return false;
        }
    }
    // The repaint shows any lines just filled before the screen finishes.
    ShowCard();
    return true;
}

// --- purses and TV coverage ------------------------------------------------------------------

FFightCardPurse::FFightCardPurse(PrefightContext& context, QWidget* parent)
    : PrefightScreen("FFightCardPurse", "Fight Card -- Purse", parent), context_(context) {
    // The coverage sentence over its own shadow.
    lblCoverageShadow_ = new QLabel(this);
    lblCoverageShadow_->setObjectName("lblCoverageShadow");
    lblCoverageShadow_->setGeometry(22, 54, 760, 36);
    lblCoverage_ = new QLabel(this);
    lblCoverage_->setObjectName("lblCoverage");
    lblCoverage_->setGeometry(20, 52, 760, 36);
    for (QLabel* label : {lblCoverageShadow_, lblCoverage_}) {
        label->setAlignment(Qt::AlignCenter);
        label->setFont(PixelFont(font(), 22, true));
    }
    lblCoverageShadow_->setStyleSheet("QLabel { color: #000000; }");
    lblCoverage_->setStyleSheet("QLabel { color: #ffe42b; }");
    lblCardInfo_ = AddValue("lblCardInfo", QRect(20, 90, 760, 20), 13);
    lblCardInfo_->setAlignment(Qt::AlignCenter);

    for (int slot = 4; slot >= 1; --slot) {
        // Panels stack 104 pixels apart from y 118, main event first: slot 4 at 118, slot 3 at
        // 222, slot 2 at 326 and slot 1 at 430.
        const int top = 118 + (4 - slot) * 104;
        AddPanel(QRect(20, top, 760, 96), Text(SlotHeading(slot)));
        for (int k = 1; k <= 2; ++k) {
            // j numbers the eight fighters by slot and side, so slot 1 gives 1 and 2 and slot 4
            // gives 7 and 8; PurseLabel and Load use the same formula.
            const int j = (slot - 1) * 2 + k;
            const int y = top + 26 + (k - 1) * 32;
            lblName_[std::size_t(j)] =
                AddValue(QStringLiteral("lblFighter_%1").arg(j), QRect(40, y, 480, 28), 17);
            QLabel* purse =
                AddValue(QStringLiteral("lblPurse_%1").arg(j), QRect(520, y, 240, 28), 18);
            purse->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            purse->setFont(PixelFont(purse->font(), 18, true));
            purse->setStyleSheet("QLabel { color: #8fe08f; }");
            lblPurse_[std::size_t(j)] = purse;
        }
    }
    auto* wagers = AddCommand("cmdPlaceWagers", "Place Wagers...", QRect(340, 548, 170, 36));
    connect(wagers, &QPushButton::clicked, this, &FFightCardPurse::PlaceWagers);
    AddNavigation("Back", "Continue");
    ApplyPicture(this, kPursePicture);
}

FFightCardPurse::~FFightCardPurse() = default;

QLabel* FFightCardPurse::PurseLabel(int slot, int k) const {
    // at() throws for a slot and side outside the array rather than reading past it.
    return lblPurse_.at(std::size_t((slot - 1) * 2 + k));
}

bool FFightCardPurse::DisplayPurseTotals(CFightCard& card) {
    // This follows the same copy-in, run and copy-out order as GetFightCard, so the caller gets
    // card_ back whatever RunModal returns.
    Load(card);
    const bool result = RunModal(context_.stage);
    card_.CopyTo(card);
    return result;
}

void FFightCardPurse::Load(const CFightCard& card, std::optional<int> coverage) {
    card.CopyTo(card_);
    // A given coverage is used as it is. Otherwise it is drawn from the card rating, the date and
    // the shared random source, so each Load without one can give a different coverage. coverage_
    // then feeds every purse below.
    coverage_ =
        coverage ? *coverage : TvCoverage(card_.CardRating(), card_.FightDate, *context_.random);
    const QString sentence = Text(TvCoverageText(coverage_));
    lblCoverage_->setText(sentence);
    lblCoverageShadow_->setText(sentence);
    lblCardInfo_->setText(
        QStringLiteral("%1   \u2022   %2   \u2022   Card rating %3")
            .arg(Text(card_.Location.Name), Text(FormatDate(card_.FightDate, kDateFormat)))
            .arg(card_.CardRating()));
    const NFighters roster(context_.db);
    for (int slot = 1; slot <= CFightCard::kSlots; ++slot) {
        const CMatchup& m = card_.Matchup(slot);
        for (int k = 1; k <= 2; ++k) {
            const int j = (slot - 1) * 2 + k;
            const auto fighter = roster.Find(m.FighterId[k]);
            // A fighter no longer on the roster is priced as not female.
            const bool female = fighter && fighter->IsFemale != 0;
            // The name is fitted with 17 and 11 as its size bounds.
            SetFittedText(lblName_[std::size_t(j)], Text(m.FighterName(k)), 17, 11);
            lblPurse_[std::size_t(j)]->setText(MoneyText(Purse(card_, slot, k, female, coverage_)));
        }
    }
    DecorateScreen(this, context_.fightMode);
}

void FFightCardPurse::PlaceWagers() {
    // The betting screen runs once on the stack with this screen's card_, which DisplayPurseTotals
    // copies back to the caller when the screen ends.
    FFightCardBetting betting(context_);
    betting.GetBets(card_);
}

}  // namespace korvell::ui
