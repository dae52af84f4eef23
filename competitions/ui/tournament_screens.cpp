// The tournament's setup screen and the bracket geometry it shares with the bracket screens.

#include "competitions/ui/tournament_screens.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "outside/bout_officials.h"
#include "outside/collections.h"
#include "outside/formats.h"
#include "outside/lookup_tables.h"
#include "screens/kit/bout_style.h"
#include "shell/form_helpers.h"
#include "shell/pictures.h"
#include "shell/stage.h"

namespace korvell::ui {

namespace {

// The picture the constructor passes to ApplyPicture for this screen.
constexpr int kTournamentPicture = 1010;
// Room between two columns for the lines and a bout's display box.
constexpr int kColumnGap = 30;
// The stub after the final's joint.
constexpr int kFinalStub = 22;
// Where the setup screen draws its bracket.
constexpr QRect kSetupBracket(20, 150, 760, 388);
// SetBracketName tries pixel sizes from kSlotFont down to kSmallestSlotFont, here 13, 12 and 11; a
// name that still does not fit at the smallest is elided, not shrunk further.
constexpr int kSlotFont = 13;
constexpr int kSmallestSlotFont = 11;

// The pen colour of every bracket line PaintLines draws.
const QColor kLineColour(0xc9, 0xa2, 0x27);

// Shows a modal warning with a single OK button over `owner` and returns once it is closed; load,
// save and Proceed report their failures through it.
void Warn(QWidget* owner, const QString& text) {
    QMessageBox box(QMessageBox::Warning, "Korvell 2001", text, QMessageBox::Ok, owner);
    box.exec();
}

// The fighters of a pairing as stored now, with what was chosen for them last time, so
// reopening a bout changes only what the user changes.
FighterPair MatchupFighters(Database& db, const CMatchup& matchup) {
    // Sides are numbered 1 and 2. A side whose id is not found in the roster, including an open
    // place with id 0, keeps its default-built CCombatant.
    FighterPair fighters;
    const NFighters roster(db);
    const NCornermen cornermen(db);
    for (int k = 1; k <= 2; ++k) {
        const auto record = roster.Find(matchup.FighterId[k]);
        if (!record) continue;
        CCombatant& side = fighters[k];
        // The roster record is copied first, and the pairing's stored style, cornermen, career
        // stage, condition and focus then overwrite it.
        side.Fighter = *record;
        side.Fighter.Style = matchup.Style[k];
        side.Trainer = cornermen.Item(matchup.TrainerId[k]);
        side.CutMan = cornermen.Item(matchup.CutManId[k]);
        side.CareerStage = matchup.CareerStage[k];
        side.Condition = matchup.Condition[k];
        side.TrainingFocus = matchup.TrainingFocus[k];
    }
    return fighters;
}

// The name shown for fighter k of a pairing: his name, or "Fighter k" while the place is open.
QString PairingName(const CMatchup& matchup, int k) {
    // UpdateCommands relies on this "Fighter " prefix to tell an open place from a filled one.
    if (matchup.FighterId[k] == 0) return QStringLiteral("Fighter %1").arg(k);
    return Text(matchup.FighterName(k));
}

int LevelsForFighters(int fighters) {
    // Up to 4 fighters gives 2 levels, up to 8 gives 3, and anything larger gives 4. For example,
    // 8 gives 3 levels and 2^3 = 8 first-round places.
    return fighters <= 4 ? 2 : fighters <= 8 ? 3 : 4;
}

}  // namespace

// --- the bracket --------------------------------------------------------------------------

BracketGeometry::BracketGeometry(int levels, const QRect& area) : levels_(levels), area_(area) {
    // The width left after the gaps and the final's stub is shared by the columns, capped at 230.
    // The max() guards a zero level count. With kSetupBracket and 4 levels: (760 - 90 - 22) / 4 =
    // 162; with 2 levels: (760 - 30 - 22) / 2 = 354, capped to 230.
    columnWidth_ = std::min(
        230, (area.width() - (levels - 1) * kColumnGap - kFinalStub) / std::max(levels, 1));
    // The first round has 2^levels places, each given an equal share of the height. With 388 px
    // and 4 levels, a slot is 24 and a name is 20 px high; with 2 levels, a slot is 97 and the
    // clamp gives 28.
    const int slot = area.height() / (1 << levels);
    nameHeight_ = std::clamp(slot - 4, 18, 28);
    // A bracket narrower than the area sits in its middle.
    const int width = levels * columnWidth_ + (levels - 1) * kColumnGap + kFinalStub;
    // With 2 levels in kSetupBracket, the width is 2*230 + 30 + 22 = 512, so left_ = 20 + (760 -
    // 512) / 2 = 144. With 4 levels, the width is the full 760 and left_ stays at 20.
    left_ = area.x() + std::max(0, (area.width() - width) / 2);
}

QRect BracketGeometry::Column(int level) const {
    // Levels count down from the final (1), so the first round, level == levels_, is column 0 on
    // the left and the final is the last column.
    const int column = levels_ - level;
    return {left_ + column * (columnWidth_ + kColumnGap), area_.y(), columnWidth_, area_.height()};
}

QRect BracketGeometry::NameRect(int level, int position) const {
    // Each of the 2^level names gets an equal band of height, and a name is centred in its band.
    // Because a band at level L-1 is twice as tall, each name lands midway between its two
    // feeders. For example, at a height of 388, level 2 centres fall at +48 and +145, and the
    // level-1 name 1 falls at +97.
    const double span = double(area_.height()) / double(1 << level);
    const int centre = area_.y() + int(span * (position - 0.5));
    const QRect column = Column(level);
    return {column.x(), centre - nameHeight_ / 2, columnWidth_, nameHeight_};
}

QPoint BracketGeometry::Joint(int level, int bout) const {
    // Bout n at a level joins names 2n-1 and 2n, and the joint sits at the midpoint of their
    // centres.
    const QRect a = NameRect(level, 2 * bout - 1);
    const QRect b = NameRect(level, 2 * bout);
    // The final's joint reaches only half the stub, since no column follows it; other joints go
    // halfway across the gap to the next column.
    const int reach = level == 1 ? kFinalStub / 2 : kColumnGap / 2;
    // right() is x + width - 1, so the + 1 starts the reach at the name's first pixel outside its
    // box.
    return {a.right() + 1 + reach, (a.center().y() + b.center().y()) / 2};
}

void BracketGeometry::PaintLines(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kLineColour, 2));
    // Runs from the first round to the final; a level has 2^(level-1) bouts, for example 8 at
    // level 4 and 1 at level 1.
    for (int level = levels_; level >= 1; --level) {
        for (int n = 1; n <= (1 << (level - 1)); ++n) {
            const QRect a = NameRect(level, 2 * n - 1);
            const QRect b = NameRect(level, 2 * n);
            const QPoint joint = Joint(level, n);
            const int from = a.right() + 1;
            painter.drawLine(from, a.center().y(), joint.x(), a.center().y());
            painter.drawLine(from, b.center().y(), joint.x(), b.center().y());
            painter.drawLine(joint.x(), a.center().y(), joint.x(), b.center().y());
            // On to the winner's place at the next level; the final ends at its joint.
            if (level > 1) painter.drawLine(joint.x(), joint.y(), Column(level - 1).x(), joint.y());
        }
    }
    painter.restore();
}

void BracketGeometry::PaintEmptySlots(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(0x4c, 0x6a, 0x86), 1));
    painter.setBrush(QColor(16, 24, 38, 200));
    // Starts below the first round, whose places carry their own labels. Level L draws 2^L frames,
    // which are the places its bouts' winners come from.
    for (int level = levels_ - 1; level >= 1; --level) {
        for (int p = 1; p <= (1 << level); ++p) {
            // The half-pixel inset puts the 1 px antialiased pen on whole pixels inside the name's
            // box.
            painter.drawRoundedRect(QRectF(NameRect(level, p)).adjusted(0.5, 0.5, -0.5, -0.5), 3,
                                    3);
        }
    }
    painter.restore();
}

QString LevelTitle(int level) {
    switch (level) {
        case 1:
            return QStringLiteral("Final");
        case 2:
            return QStringLiteral("Semi-finals");
        case 3:
            return QStringLiteral("Quarter-finals");
        default:
            // Level 4, and any other value, is titled as the first round.
            return QStringLiteral("First Round");
    }
}

void SetBracketName(QLabel* label, const QString& fullName, const QString& lastName) {
    // Labels keep their look in their own style sheet, so the size goes there too. The room
    // leaves the run labels' padding and border and a little to spare; widths are measured
    // unrounded, as the label draws them.
    const qreal room = label->width() - 16;
    QFont font = label->font();
    font.setBold(true);
    // Captures `font` by reference and leaves it at the last size tried. Returns the largest size
    // from 13 down to 11 at which the text fits `room`, or 0 when none does.
    auto fitted = [&](const QString& text) {
        for (int size = kSlotFont; size >= kSmallestSlotFont; --size) {
            font.setPixelSize(size);
            if (QFontMetricsF(font).horizontalAdvance(text) <= room) return size;
        }
        return 0;
    };
    QString shown = fullName;
    int size = fitted(fullName);
    // The last name is tried only when the whole name does not fit even at the smallest size. An
    // empty lastName, as ShowPairing passes for an open place, skips the fallback.
    if (size == 0 && !lastName.isEmpty()) {
        shown = lastName;
        size = fitted(lastName);
    }
    // Neither text fits: the smallest size is used and the text is elided below.
    if (size == 0) size = kSmallestSlotFont;
    font.setPixelSize(size);
    // ShowPairing reads this property back to write the size into the label's style sheet, so this
    // call must come first.
    label->setProperty("slotSize", size);
    // Text wider than `room` is cut at the right with an ellipsis, measured in the same font the
    // size was chosen with.
    label->setText(QFontMetricsF(font).elidedText(shown, Qt::ElideRight, room));
    label->setToolTip(fullName);
}

// --- the setup ----------------------------------------------------------------------------

CTournament FreshTournament(Database& db, const TournamentDefaults& defaults) {
    CTournament fresh;
    // The stored defaults are applied first; then the bout rules come from the tournament kind's
    // stored defaults, and any officials still missing are filled in.
    ApplyTournamentDefaults(fresh, defaults);
    fresh.Bout.LoadDefaults(db, static_cast<Integer>(BoutKindCode::Tournament));
    FillMissingOfficials(db, fresh.Bout);
    return fresh;
}

FTournament1::FTournament1(PrefightContext& context, QWidget* parent)
    : PrefightScreen("FTournament1", "Tournament", parent), context_(context) {
    AddCaption("Name", QRect(20, 50, 200, 16));
    txtName_ = new QLineEdit(this);
    txtName_->setObjectName("txtName");
    txtName_->setGeometry(20, 68, 300, 30);
    txtName_->setMaxLength(60);
    // textEdited fires only on user typing, not on setText, so ShowTournament filling the name
    // does not mark the screen unsaved.
    connect(txtName_, &QLineEdit::textEdited, this, [this] { unsaved_ = true; });
    AddCaption("Fighters", QRect(336, 50, 100, 16));
    cboSize_ = new QComboBox(this);
    cboSize_->setObjectName("cboSize");
    cboSize_->setGeometry(336, 68, 80, 30);
    // Index 0 is 16 fighters, 1 is 8 and 2 is 4; ShowTournament and ChooseSize map levels 4, 3 and
    // 2 onto these indices.
    cboSize_->addItems({"16", "8", "4"});
    cboSize_->setToolTip("How many fighters the bracket starts with");
    connect(cboSize_, &QComboBox::currentIndexChanged, this, [this] {
        // loading_ is set while the screen itself moves the index, so filling the list does not
        // count as a user's choice.
        if (!loading_) ChooseSize(cboSize_->currentText().toInt());
    });
    auto* options = AddCommand("cmdOptions", "Rules...", QRect(432, 68, 104, 30));
    options->setToolTip("The rules, officials, site and date every bout of the tournament shares");
    connect(options, &QPushButton::clicked, this, &FTournament1::OpenOptions);
    lblPlace_ = AddValue("lblPlace", QRect(552, 68, 228, 30), 13);
    lblPlace_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Each level's heading and rounds, left to right as the bracket runs.
    for (int level = CTournament::kMaxLevels; level >= 1; --level) {
        // The level arrays hold 5 slots, indexed by level from 1; slot 0 is never used. The rects
        // given here are placeholders that ShowBracket replaces.
        const auto l = std::size_t(level);
        lblLevel_[l] = AddCaption(LevelTitle(level), QRect(0, 108, 160, 16));
        lblLevel_[l]->setObjectName(QStringLiteral("lblLevel_%1").arg(level));
        auto* rounds = new QComboBox(this);
        rounds->setObjectName(QStringLiteral("cboRounds_%1").arg(level));
        // Seven entries, from RoundsText(0) to RoundsText(6). ChooseRounds reads the rounds back
        // with toInt() on the shown text, and RoundsToIndex maps rounds back to a position.
        for (int position = 0; position <= 6; ++position)
            rounds->addItem(Text(RoundsText(position)));
        rounds->setToolTip(
            QStringLiteral("Rounds of every bout of the %1").arg(LevelTitle(level).toLower()));
        connect(rounds, &QComboBox::currentIndexChanged, this, [this, level, rounds] {
            if (!loading_) ChooseRounds(level, rounds->currentText().toInt());
        });
        cboRounds_[l] = rounds;
        lblRoundsCaption_[l] =
            AddValue(QStringLiteral("lblRounds_%1").arg(level), QRect(0, 124, 80, 26), 13);
        lblRoundsCaption_[l]->setText("rounds");
    }

    for (int n = 1; n <= CTournamentStage::kMaxBouts; ++n) {
        // Pairings are numbered from 1, with slot 0 unused; ShowBracket gives each its size and
        // hides those the bracket size leaves out.
        ClickLabel* pairing = AddChoice(QStringLiteral("lblPairing_%1").arg(n), QRect());
        pairing->setToolTip(QStringLiteral("Set up bout %1 of the first round").arg(n));
        connect(pairing, &ClickLabel::clicked, this, [this, n] { ChooseBout(n); });
        lblPairing_[std::size_t(n)] = pairing;
    }
    // The names sit on their pairing and let its clicks through.
    for (int i = 1; i <= 16; ++i) {
        // Name i belongs to pairing (i + 1) / 2, as fighter 1 when i is odd and fighter 2 when i
        // is even.
        QLabel* name = AddValue(QStringLiteral("lblFighter_%1").arg(i), QRect(), kSlotFont);
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        lblName_[std::size_t(i)] = name;
    }

    // Index 1 must stay "Save...": UpdateCommands enables it, and MayDropChanges offers saving
    // only while it is enabled.
    const std::array<QString, 3> files = {"Load...", "Save...", "New"};
    for (int n = 0; n < 3; ++n) {
        cmdLoadSaveClear_[std::size_t(n)] =
            AddCommand(QStringLiteral("cmdLoadSaveClear_%1").arg(n), files[std::size_t(n)],
                       QRect(20 + n * 104, 548, 96, 36));
    }
    connect(cmdLoadSaveClear_[0], &QPushButton::clicked, this, &FTournament1::LoadFile);
    connect(cmdLoadSaveClear_[1], &QPushButton::clicked, this, &FTournament1::SaveFile);
    connect(cmdLoadSaveClear_[2], &QPushButton::clicked, this, &FTournament1::NewTournament);

    AddNavigation("Close", "Continue");
    SetLeaveCheck([this](bool forward) {
        // Going forward is never stopped here, because the forward command already passed Proceed;
        // going back asks before unsaved changes are lost.
        return forward ||
               MayDropChanges(QStringLiteral("closing"), QStringLiteral("Close Without Saving"));
    });
    // The stage asks this screen before the program closes; an empty string from PendingChanges
    // means there is nothing to ask.
    context_.stage.AddCloseCheck(this, [this] { return PendingChanges(); });
    // Removes whatever this screen had connected to the forward command's click, so the command
    // finishes only once Proceed accepts the bracket.
    disconnect(Navigate(1), &QPushButton::clicked, this, nullptr);
    connect(Navigate(1), &QPushButton::clicked, this, [this] {
        if (Proceed()) Finish(true);
    });
    // The default set-up runs the pre-fight screens; SetBoutSetUp can replace it.
    setUp_ = [this](FighterPair& fighters, CBout& bout) {
        return RunPrefightScreens(context_, fighters, bout);
    };
    ApplyPicture(this, kTournamentPicture);
}

FTournament1::~FTournament1() = default;

bool FTournament1::GetTournamentSetup(CTournament& tournament) {
    Load(tournament);
    const bool result = RunModal(context_.stage);
    // Runs whichever way the screen was closed, so edits reach the caller's tournament even after
    // "Close".
    Store();
    tournament_.CopyTo(tournament);
    return result;
}

void FTournament1::Load(const CTournament& tournament) {
    tournament.CopyTo(tournament_);
    // Cleared first so that places beyond the loaded bracket's bouts start empty.
    working_.fill(CMatchup{});
    const CTournamentStage& first = tournament_.FirstStage();
    for (int n = 1; n <= first.BoutCount(); ++n) {
        first.Matchup(n).CopyEntryTo(working_[std::size_t(n)], 0, 0);
    }
    ShowTournament();
    DecorateScreen(this, context_.fightMode);
}

void FTournament1::Store() {
    tournament_.Name = txtName_->text().trimmed().toStdString();
    // The size list's text maps back to levels, for example "16" gives 4.
    tournament_.SetLevels(Integer(LevelsForFighters(cboSize_->currentText().toInt())));
    for (int level = 1; level <= CTournament::kMaxLevels; ++level) {
        tournament_.Stage(level).Rounds =
            Integer(cboRounds_[std::size_t(level)]->currentText().toInt());
    }
    CTournamentStage& first = tournament_.FirstStage();
    // Only the bracket's first-stage bouts are written back. Pairings beyond them stay in working_
    // only, and ChooseSize never clears them.
    for (int n = 1; n <= first.BoutCount(); ++n) {
        working_[std::size_t(n)].CopyEntryTo(first.Matchup(n), 0, 0);
    }
}

void FTournament1::ShowTournament() {
    // Stops the list signals from calling ChooseSize and ChooseRounds while the stored values are
    // shown.
    loading_ = true;
    txtName_->setText(Text(tournament_.Name));
    // Levels 2 and 3 select the "4" and "8" entries; any other level selects "16".
    cboSize_->setCurrentIndex(tournament_.Levels() == 2 ? 2 : tournament_.Levels() == 3 ? 1 : 0);
    for (int level = 1; level <= CTournament::kMaxLevels; ++level) {
        cboRounds_[std::size_t(level)]->setCurrentIndex(
            RoundsToIndex(tournament_.Stage(level).Rounds));
    }
    loading_ = false;
    ShowBracket();
    ShowPlace();
}

void FTournament1::ShowBracket() {
    const int levels = tournament_.Levels();
    // For example, 3 levels gives 8 names, shown by pairings 1 to 4.
    const int fighters = 1 << levels;
    const BracketGeometry geometry(levels, kSetupBracket);
    for (int level = 1; level <= CTournament::kMaxLevels; ++level) {
        const auto l = std::size_t(level);
        // Levels above the bracket's size hide their heading, rounds list and caption.
        const bool used = level <= levels;
        lblLevel_[l]->setVisible(used);
        cboRounds_[l]->setVisible(used);
        lblRoundsCaption_[l]->setVisible(used);
        if (!used) continue;
        const QRect column = geometry.Column(level);
        lblLevel_[l]->setGeometry(column.x(), 104, column.width(), 16);
        cboRounds_[l]->setGeometry(column.x(), 122, 62, 24);
        lblRoundsCaption_[l]->setGeometry(column.x() + 68, 122, 80, 24);
    }
    for (int n = 1; n <= CTournamentStage::kMaxBouts; ++n) {
        ClickLabel* pairing = lblPairing_[std::size_t(n)];
        // Pairing n shows names 2n-1 and 2n, so it is used only while 2n fits the first round.
        const bool used = 2 * n <= fighters;
        pairing->setVisible(used);
        for (int k = 1; k <= 2; ++k) lblName_[std::size_t(2 * n - 2 + k)]->setVisible(used);
        if (!used) continue;
        const QRect a = geometry.NameRect(levels, 2 * n - 1);
        const QRect b = geometry.NameRect(levels, 2 * n);
        // The pairing label covers both names with one spare pixel above and below, and the names
        // sit 4 px inside its sides.
        pairing->setGeometry(a.united(b).adjusted(0, -1, 0, 1));
        lblName_[std::size_t(2 * n - 1)]->setGeometry(a.adjusted(4, 0, -4, 0));
        lblName_[std::size_t(2 * n)]->setGeometry(b.adjusted(4, 0, -4, 0));
        ShowPairing(n);
    }
    UpdateCommands();
    // Repaints the lines and frames through paintEvent for the new size.
    update();
}

void FTournament1::ShowPairing(int n) {
    const CMatchup& m = working_[std::size_t(n)];
    for (int k = 1; k <= 2; ++k) {
        QLabel* label = lblName_[std::size_t(2 * n - 2 + k)];
        const bool open = m.FighterId[k] == 0;
        // A filled place passes the last name as the fallback for a name too long to fit.
        SetBracketName(label, PairingName(m, k), open ? QString() : Text(m.LastName[k]));
        // The size goes in after SetBracketName has stored it; open places show in grey italics.
        label->setStyleSheet(
            QStringLiteral("QLabel { color: %1; font-size: %2px; font-weight: bold; %3 }")
                .arg(open ? "#7f8fa0" : "#ffffff")
                .arg(label->property("slotSize").toInt())
                .arg(open ? "font-style: italic;" : ""));
    }
    lblPairing_[std::size_t(n)]->setToolTip(
        m.Description().empty() ? QStringLiteral("Set up bout %1 of the first round").arg(n)
                                : Text(m.Description()));
}

void FTournament1::ShowPlace() {
    const CBout& bout = tournament_.Bout;
    QString place = Text(FormatDate(bout.FightDate, kDateFormat));
    // A named location goes on its own line above the date.
    if (!bout.Location.Name.empty()) place = Text(bout.Location.Name) + "\n" + place;
    lblPlace_->setText(place);
    lblPlace_->setToolTip(place);
}

void FTournament1::UpdateCommands() {
    // Every first-round place holds a fighter once no name reads "Fighter 1" or "Fighter 2".
    bool full = true;
    const int fighters = 1 << tournament_.Levels();
    // Walks every first-round place and stops at the first open one. For example, place 5 is
    // pairing 3, fighter 1.
    for (int i = 1; i <= fighters && full; ++i) {
        const CMatchup& m = working_[std::size_t((i + 1) / 2)];
        full = !PairingName(m, i % 2 == 1 ? 1 : 2).startsWith(QStringLiteral("Fighter "));
    }
    // The forward and Save commands are open only while the first round is full.
    Navigate(1)->setEnabled(full);
    cmdLoadSaveClear_[1]->setEnabled(full);
}

void FTournament1::ChooseBout(int pairing) {
    // at() throws for a pairing number outside the array, before any set-up runs.
    const CMatchup current = working_.at(std::size_t(pairing));
    FighterPair fighters = MatchupFighters(context_.db, current);
    // A scratch copy of the rules: changes made on the way are not kept.
    CBout bout = tournament_.Bout;
    bout.BoutKind = static_cast<Integer>(BoutKindCode::Tournament);
    // The level equal to Levels() is the first round, so its rounds list gives the bout's
    // scheduled rounds.
    bout.ScheduledRounds =
        Integer(cboRounds_[std::size_t(tournament_.Levels())]->currentText().toInt());
    // With no set-up, or one the user left by going back, the pairing is kept unchanged.
    if (!setUp_ || !setUp_(fighters, bout)) return;
    // A set-up that ends with either side empty also leaves the pairing as it was.
    if (fighters[1].Fighter.FighterId == 0 || fighters[2].Fighter.FighterId == 0) return;
    CMatchup& m = working_[std::size_t(pairing)];
    for (int k = 1; k <= 2; ++k) {
        const CCombatant& side = fighters[k];
        m.FighterId[k] = side.Fighter.FighterId;
        m.FirstName[k] = side.Fighter.FirstName;
        m.LastName[k] = side.Fighter.LastName;
        m.CareerStage[k] = side.CareerStage;
        m.Condition[k] = side.Condition;
        m.TrainingFocus[k] = side.TrainingFocus;
        m.Style[k] = side.Fighter.Style;
        m.TrainerId[k] = side.Trainer.Id;
        m.CutManId[k] = side.CutMan.Id;
    }
    unsaved_ = true;
    ShowPairing(pairing);
    UpdateCommands();
}

void FTournament1::ChooseSize(int fighters) {
    const int levels = LevelsForFighters(fighters);
    // Only a real change of size marks the screen unsaved; re-choosing the same size does not.
    if (levels != tournament_.Levels()) unsaved_ = true;
    tournament_.SetLevels(Integer(levels));
    // Re-syncs the list when a caller passes a number the list does not show. For example,
    // ChooseSize(5) gives 3 levels and index 1, which shows "8".
    const int index = levels == 2 ? 2 : levels == 3 ? 1 : 0;
    if (cboSize_->currentIndex() != index) {
        loading_ = true;
        cboSize_->setCurrentIndex(index);
        loading_ = false;
    }
    ShowBracket();
}

void FTournament1::ChooseRounds(int level, int rounds) {
    // The stage's rounds change at once; the list is moved only when a caller's value differs from
    // what it shows.
    if (tournament_.Stage(level).Rounds != rounds) unsaved_ = true;
    tournament_.Stage(level).Rounds = Integer(rounds);
    QComboBox* list = cboRounds_.at(std::size_t(level));
    const int index = RoundsToIndex(rounds);
    if (list->currentIndex() != index) {
        loading_ = true;
        list->setCurrentIndex(index);
        loading_ = false;
    }
}

void FTournament1::OpenOptions() {
    // The rules dialog edits a copy. A cancelled dialog leaves the tournament's rules untouched,
    // and an accepted one is forced back to the tournament bout kind.
    FPrefightRules rules(context_);
    CBout bout = tournament_.Bout;
    if (!rules.GetRules(bout)) return;
    bout.BoutKind = static_cast<Integer>(BoutKindCode::Tournament);
    tournament_.Bout = bout;
    unsaved_ = true;
    ShowPlace();
}

void FTournament1::LoadFile() {
    // Without a file picker, the command does nothing.
    if (!context_.pickers.file) return;
    if (!MayDropChanges(QStringLiteral("loading another tournament"),
                        QStringLiteral("Load Without Saving"))) {
        return;
    }
    const QString path = context_.pickers.file(this, 2, QString());
    // An empty path means the user cancelled the picker.
    if (!path.isEmpty()) LoadTournament(path);
}

bool FTournament1::LoadTournament(const QString& path) {
    // Reads into a separate object so that a failed read leaves the shown tournament as it was.
    CTournament loaded;
    try {
        loaded.LoadFromFile(path.toStdString());
    } catch (const std::exception& error) {
        Warn(this, QString::fromUtf8(error.what()));
        return false;
    }
    Load(loaded);
    // Load resets the screen, and the freshly read file counts as saved.
    unsaved_ = false;
    return true;
}

bool FTournament1::SaveFile() {
    if (!context_.pickers.file) return false;
    // Stores first, so that the file holds what the screen shows; the tournament's name is offered
    // as the file name.
    Store();
    const QString path = context_.pickers.file(this, 3, Text(tournament_.Name));
    if (path.isEmpty()) return false;
    try {
        tournament_.SaveToFile(path.toStdString());
    } catch (const std::exception& error) {
        Warn(this, QString::fromUtf8(error.what()));
        return false;
    }
    // unsaved_ is cleared only after the write succeeded; a cancelled picker or a failed write
    // keeps the changes marked.
    unsaved_ = false;
    return true;
}

void FTournament1::NewTournament() {
    if (!MayDropChanges(QStringLiteral("starting a new tournament"),
                        QStringLiteral("Start Without Saving"))) {
        return;
    }
    // The bracket is rebuilt from the stored defaults, and the fresh tournament counts as saved.
    Load(FreshTournament(context_.db, LoadTournamentDefaults(context_.env)));
    unsaved_ = false;
}

bool FTournament1::HasFighters() const {
    // Only the bouts of the current bracket size are checked, and any single placed fighter is
    // enough.
    for (int n = 1; n <= tournament_.FirstStage().BoutCount(); ++n) {
        const CMatchup& m = working_[std::size_t(n)];
        if (m.FighterId[1] != 0 || m.FighterId[2] != 0) return true;
    }
    return false;
}

QString FTournament1::PendingChanges() const {
    // Changes to a bracket with no fighters in it are never asked about.
    if (!unsaved_ || !HasFighters()) return QString();
    return QStringLiteral("The tournament on the screen has changes that are not saved.");
}

bool FTournament1::MayDropChanges(const QString& before, const QString& discard) {
    // A bracket without a fighter holds nothing worth asking about.
    if (PendingChanges().isEmpty()) return true;
    // A bracket is saved whole: one with an open place cannot be, only dropped.
    std::function<bool()> save;
    // With an open place, the save function stays empty and the user can only drop the changes or
    // stay.
    if (cmdLoadSaveClear_[1]->isEnabled()) save = [this] { return SaveFile(); };
    return MayDropUnsaved(this, QStringLiteral("tournament"), before, save,
                          QStringLiteral("a tournament can be saved only once every place of the "
                                         "first round holds a fighter"),
                          discard);
}

bool FTournament1::Proceed() {
    // Stores the screen into the tournament first, so the check sees what is shown.
    Store();
    if (const auto problem = TournamentProblem(context_.db, tournament_)) {
        Warn(this, QStringLiteral("The tournament cannot be fought as it stands: %1.")
                       .arg(Text(*problem)));
        return false;
    }
    return true;
}

void FTournament1::paintEvent(QPaintEvent* event) {
    // The base screen paints first; then the panel is drawn behind the bracket, the lines over it,
    // and the frames last so they cover the line ends at each name.
    PrefightScreen::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(0x33, 0x50, 0x6a), 1));
    painter.setBrush(QColor(9, 14, 24, 200));
    // The panel encloses the level headings from y 104 and the bracket area down to y 538.
    painter.drawRoundedRect(QRectF(12.5, 100.5, 775, 442), 8, 8);
    const BracketGeometry geometry(tournament_.Levels(), kSetupBracket);
    geometry.PaintLines(painter);
    geometry.PaintEmptySlots(painter);
}

}  // namespace korvell::ui
