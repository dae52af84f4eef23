/*
 * Builds and runs the pre-fight screen where each corner gets a fighter, a judges' bias, a career
 * stage, a condition, a trainer and a cut man, and where that pairing can be saved to or loaded
 * from a matchup file. GetFighters drives a visit. Load copies the caller's pair and bout into
 * working copies (fighters_, trainers_, cutMen_, bout_), and ShowSides pushes them into the labels
 * and spinners. The modal run then lets pickers and spinners change them, and Store writes them
 * back. Picks flattens the current choices into one string, so PicksChanged can tell whether going
 * back or closing would lose edits. The rules and title screens edit bout_ directly and set
 * optionsChanged_, which is what lets Store pass bout_ on.
 */
#include <QFileInfo>
#include <QMessageBox>

#include "engine/bout_driver.h"
#include "outside/collections.h"
#include "outside/lookup_tables.h"
#include "screens/kit/bout_style.h"
#include "screens/prefight/prefight_screens.h"
#include "shell/form_helpers.h"
#include "shell/pictures.h"
#include "shell/stage.h"

namespace korvell::ui {

namespace {

constexpr int kFightersPicture = 1002;
// Cornerman ids used when a fighter or a matchup file names no trainer or cut man (id 0), and when
// a file names one that is no longer stored.
constexpr Long kUsualTrainer = 1;
constexpr Long kUsualCutMan = 3;

// Caption of an empty fighter choice, e.g. "Fighter 2" for the red corner. GetFighters,
// UpdateCommands and SideCleared compare label text against it to tell that a corner has no
// fighter, so it must stay the text ShowSides writes.
QString DefaultFighterCaption(int k) {
    return QStringLiteral("Fighter %1").arg(k);
}

}  // namespace

// A negative rank reads as the champion, zero as unranked, and any positive rank as its place, so
// 5 shows "#5".
QString RankText(Long rank) {
    if (rank < 0) return QStringLiteral("Champion");
    if (rank == 0) return QStringLiteral("Unranked");
    return QStringLiteral("#%1").arg(rank);
}

// Lays out the blue corner at x 20 and the red corner at x 410 with identical controls, so corner
// k's widgets sit at index k of each label array.
FPrefightFighters::FPrefightFighters(PrefightContext& context, QWidget* parent)
    : PrefightScreen("FPrefightFighters", "Prefight -- Select Fighters", parent),
      context_(context),
      guard_(std::make_unique<KeyGuard>()) {
    for (int k = 1; k <= 2; ++k) {
        const int x = k == 1 ? 20 : 410;
        AddPanel(QRect(x, 56, 370, 424), k == 1 ? "Blue corner" : "Red corner");
        const int left = x + 14;
        AddCaption("Fighter", QRect(left, 84, 200, 16));
        lblSelFighter_[k] =
            AddChoice(QStringLiteral("lblSelFighter_%1").arg(k), QRect(left, 102, 342, 36));
        QFont big = lblSelFighter_[k]->font();
        big.setPixelSize(18);
        big.setBold(true);
        lblSelFighter_[k]->setFont(big);
        connect(lblSelFighter_[k], &ClickLabel::clicked, this, [this, k] { ChooseFighter(k); });

        AddCaption("Record", QRect(left, 148, 100, 16));
        AddCaption("Rank", QRect(left + 104, 148, 90, 16));
        AddCaption("Division", QRect(left + 198, 148, 144, 16));
        lblRecord_[k] = AddValue(QStringLiteral("lblRecord_%1").arg(k), QRect(left, 164, 100, 22));
        lblRank_[k] = AddValue(QStringLiteral("lblRank_%1").arg(k), QRect(left + 104, 164, 90, 22));
        lblDivision_[k] =
            AddValue(QStringLiteral("lblDivision_%1").arg(k), QRect(left + 198, 164, 144, 22));

        // Spinner slots follow 2*row+k: bias in 1 and 2, career stage in 3 and 4, condition in 5
        // and 6. Corner 2's condition is therefore slot 6. Store, ShowSides, SideCleared and
        // MakeMatchupFile all index by this scheme.
        const std::array<QString, 3> captions = {"Bias of the judges", "Career stage", "Condition"};
        for (int row = 0; row < 3; ++row) {
            const int index = 2 * row + k;
            const int top = 200 + row * 66;
            AddCaption(captions[std::size_t(row)], QRect(left, top, 300, 16));
            spinners_[std::size_t(index)] =
                ValueSpinner::Create(this, index, QRect(left, top + 18, 342, 40), guard_.get());
        }
        AddCaption("Trainer", QRect(left, 400, 165, 16));
        AddCaption("Cut man", QRect(left + 177, 400, 165, 16));
        lblTrainer_[k] =
            AddChoice(QStringLiteral("lblTrainer_%1").arg(k), QRect(left, 418, 165, 30));
        lblCutMan_[k] =
            AddChoice(QStringLiteral("lblCutMan_%1").arg(k), QRect(left + 177, 418, 165, 30));
        connect(lblTrainer_[k], &ClickLabel::clicked, this, [this, k] { ChooseTrainer(k); });
        connect(lblCutMan_[k], &ClickLabel::clicked, this, [this, k] { ChooseCutMan(k); });

        ValueSpinner* bias = spinners_[std::size_t(k)];
        // Bias 0 is none, while 1 and 2 become BiasOneFighter and BiasTwoFighter in Store.
        // BiasChanged zeroes the other corner's bias whenever this one leaves 0.
        bias->SetRange(0, 2);
        bias->SetLargeChange(1);
        bias->SetTextFor([](int v) { return Text(BiasName(v)); });
        connect(bias, &ValueSpinner::ValueChanged, this, [this, k](int v) { BiasChanged(k, v); });
        ValueSpinner* stage = spinners_[std::size_t(2 + k)];
        stage->SetRange(0, 4);
        stage->SetLargeChange(1);
        stage->SetTextFor([](int v) { return Text(CareerStageName(v)); });
        ValueSpinner* condition = spinners_[std::size_t(4 + k)];
        condition->SetRange(-2, 11);
        condition->SetLargeChange(1);
        condition->SetTextFor([](int v) { return Text(ConditionName(v)); });
        // Any spinner change can turn a side from cleared to not cleared or back, so the command
        // states are rechecked after each.
        for (int index : {k, 2 + k, 4 + k}) {
            connect(spinners_[std::size_t(index)], &ValueSpinner::ValueChanged, this,
                    [this] { UpdateCommands(); });
        }
    }
    // The badge is centred on the gap between the two panels, which end at x 390 and start at x
    // 410.
    auto* versus = new QLabel("VS", this);
    versus->setAlignment(Qt::AlignCenter);
    versus->setGeometry(384, 104, 32, 32);
    versus->setStyleSheet(
        "QLabel { color: #ffe42b; background: #101828; border: 1px solid #ffe42b;"
        " border-radius: 16px; font-weight: bold; font-size: 12px; }");

    connect(AddCommand("cmdOptions", "Rules...", QRect(20, 496, 130, 34)), &QPushButton::clicked,
            this, [this] { OpenRules(); });
    connect(AddCommand("cmdTitleFight", "Title fight...", QRect(160, 496, 130, 34)),
            &QPushButton::clicked, this, [this] { OpenTitleFight(); });
    const std::array<QString, 3> fileCaptions = {"Load...", "Save...", "Clear"};
    // One handler serves all three buttons, told apart by index: 0 loads, 1 saves, 2 clears.
    // MayGoBack and UpdateCommands find Save and Clear by the names made here (cmdLoadSaveClear_1
    // and _2), so the caption order matters.
    for (int i = 0; i < 3; ++i) {
        auto* command = AddCommand(QStringLiteral("cmdLoadSaveClear_%1").arg(i),
                                   fileCaptions[std::size_t(i)], QRect(410 + i * 94, 496, 86, 34));
        connect(command, &QPushButton::clicked, this, [this, i] {
            if (i == 0) LoadFile();
            if (i == 1) SaveFile();
            if (i == 2) Clear();
        });
    }
    // The bout as the rules and title screens left it.
    lblTerms_ = AddValue("lblTerms", QRect(20, 550, 500, 30), 14);
    lblTerms_->setStyleSheet("QLabel { color: #ffe42b; }");
    AddNavigation("Back", "Proceed");
    // Proceed is refused while both corners hold the same fighter, and Back asks before dropping
    // changed picks.
    SetLeaveCheck([this](bool forward) { return forward ? DifferentFighters() : MayGoBack(); });
    // When the program closes, this check returns the warning text only when picks changed, and an
    // empty string otherwise.
    context_.stage.AddCloseCheck(this, [this] {
        return PicksChanged() ? QStringLiteral("The fighters picked for a bout are not kept.")
                              : QString();
    });
    ApplyPicture(this, kFightersPicture);
}

// Flattens the matchup built from the screen into comma-separated numbers. Each corner contributes
// fighter id, trainer id, cut man id, career stage and condition, followed by the two bias slots,
// e.g. "12,1,3,2,0,15,1,3,2,0,1,0". Equal strings mean equal picks, which is all PicksChanged and
// Load need.
QString FPrefightFighters::Picks() const {
    const CMatchup matchup = MakeMatchupFile().Matchup;
    QStringList picks;
    for (std::size_t k = 1; k <= 2; ++k) {
        for (const Long value : {matchup.FighterId[k], matchup.TrainerId[k], matchup.CutManId[k],
                                 Long(matchup.CareerStage[k]), Long(matchup.Condition[k])}) {
            picks << QString::number(value);
        }
    }
    picks << QString::number(matchup.Bout.BiasOneFighter)
          << QString::number(matchup.Bout.BiasTwoFighter);
    return picks.join(',');
}

// startingPicks_ is empty only before the first Load, because Picks always contains commas; an
// unloaded screen therefore never reports a change.
bool FPrefightFighters::PicksChanged() const {
    // A screen cleared of every pick holds nothing to lose.
    return !startingPicks_.isEmpty() && Picks() != startingPicks_ &&
           !(SideCleared(1) && SideCleared(2));
}

// Asks only when picks changed. Saving is offered only while the Save button is enabled, which
// needs both corners to hold a fighter; otherwise MayLoseWork gets an empty save function. The
// save action runs SaveFile and returns whether the file was written.
bool FPrefightFighters::MayGoBack() {
    if (!PicksChanged()) return true;
    const bool savable = Command("cmdLoadSaveClear_1")->isEnabled();
    const QString where = context_.fightMode == kSingleBoutMode ? QStringLiteral("to the menu")
                                                                : QStringLiteral("without them");
    const QString question = savable
                                 ? QStringLiteral(
                                       "The fighters picked here are not kept when you go back %1. "
                                       "Save them as a single fight first?")
                                       .arg(where)
                                 : QStringLiteral(
                                       "The fighters picked here are not kept when you go back %1. "
                                       "Go back anyway?")
                                       .arg(where);
    std::function<bool()> save;
    if (savable) save = [this] { return SaveFile(); };
    return MayLoseWork(this, question, QStringLiteral("Save..."), save,
                       QStringLiteral("Discard Picks"));
}

// Passes when corner one has no fighter (id 0) or the two ids differ. Otherwise it warns and
// returns false, keeping the user on this screen.
bool FPrefightFighters::DifferentFighters() {
    const CFighter& one = fighters_[1].Fighter;
    if (one.FighterId == 0 || one.FighterId != fighters_[2].Fighter.FighterId) return true;
    QMessageBox box(QMessageBox::Warning, "Korvell 2001",
                    QStringLiteral("Both corners hold the same fighter (%1). Choose another "
                                   "fighter for one of them.")
                        .arg(Text(one.DisplayName(0)).trimmed()),
                    QMessageBox::Ok, this);
    box.exec();
    return false;
}

FPrefightFighters::~FPrefightFighters() = default;

QPushButton* FPrefightFighters::Command(const QString& name) const {
    return findChild<QPushButton*>(name);
}

// The rules and title screens are built on first use and kept for this screen's lifetime, so their
// state carries over between visits.
FPrefightRules* FPrefightFighters::RulesScreen() {
    if (!rules_) rules_ = std::make_unique<FPrefightRules>(context_);
    return rules_.get();
}

FPrefightTitleFight* FPrefightFighters::TitleScreen() {
    if (!title_) title_ = std::make_unique<FPrefightTitleFight>(context_);
    return title_.get();
}

// One visit: Load, modal run, Store. Store runs even when the user backs out, so the caller's pair
// always mirrors the screen. handedOn_ records what was passed on, so the next Load can recognise
// a return from the next screen.
bool FPrefightFighters::GetFighters(FighterPair& fighters, CBout& bout) {
    Load(fighters, bout);
    // The keyboard starts where the next step is: the first corner without a fighter, or
    // Proceed once both have one.
    QWidget* start = Navigate(1);
    // Counting down lets corner 1 win when both corners are empty, so the keyboard starts on the
    // blue corner.
    for (int k = 2; k >= 1; --k) {
        if (lblSelFighter_[k]->text() == DefaultFighterCaption(k)) start = lblSelFighter_[k];
    }
    // The start control is set only for this run and removed afterwards, so the next visit works
    // it out again.
    setProperty(kStartControl, QVariant::fromValue<QObject*>(start));
    const bool result = RunModal(context_.stage);
    setProperty(kStartControl, QVariant());
    Store(fighters, bout);
    handedOn_ = Picks();
    return result;
}

void FPrefightFighters::Load(const FighterPair& fighters, const CBout& bout) {
    bout.CopyTo(bout_);
    for (int k = 1; k <= 2; ++k) {
        fighters[k].CopyTo(fighters_[k]);
        fighters[k].Trainer.CopyTo(trainers_[std::size_t(k)]);
        fighters[k].CutMan.CopyTo(cutMen_[std::size_t(k)]);
    }
    ShowSides();
    DecorateScreen(this, context_.fightMode);
    UpdateCommands();
    // Going back drops the picks made since the caller handed his own, over every visit of the
    // set-up: a return from the next screen brings back what this one handed on.
    if (const QString incoming = Picks(); incoming != handedOn_) startingPicks_ = incoming;
}

void FPrefightFighters::Store(FighterPair& fighters, CBout& bout) const {
    // The caller's bout is replaced only after the rules or title screen, or a loaded file,
    // changed bout_. The bias fields, however, are always rewritten from the spinners. Example:
    // corner 2 at bias 2 gives BiasOneFighter 0, BiasTwoFighter 2 and BiasedFighter 2.
    if (optionsChanged_) bout_.CopyTo(bout);
    bout.BiasOneFighter = 0;
    bout.BiasTwoFighter = 0;
    bout.BiasedFighter = 0;
    for (int k = 1; k <= 2; ++k) {
        fighters_[k].CopyTo(fighters[k]);
        trainers_[std::size_t(k)].CopyTo(fighters[k].Trainer);
        cutMen_[std::size_t(k)].CopyTo(fighters[k].CutMan);
        // Career stage and condition are taken from the spinners, because spinner edits only
        // trigger UpdateCommands and never reach fighters_ before this point.
        fighters[k].CareerStage = Integer(spinners_[std::size_t(2 + k)]->Value());
        fighters[k].Condition = Integer(spinners_[std::size_t(4 + k)]->Value());
        const int bias = spinners_[std::size_t(k)]->Value();
        if (bias == 1) bout.BiasOneFighter = Integer(k);
        if (bias == 2) bout.BiasTwoFighter = Integer(k);
        // The engine weighs the biases only for a bout that names its biased fighter.
        if (bias != 0) bout.BiasedFighter = Integer(k);
    }
}

void FPrefightFighters::ShowSides() {
    for (int k = 1; k <= 2; ++k) {
        // The bias last accepted for this fighter: the kind whose slot names the fighter.
        int bias = 0;
        // A corner's bias is restored only when BiasedFighter names that corner. If both slots
        // name it, bias 2 wins because it is checked last.
        if (bout_.BiasedFighter == k) {
            if (bout_.BiasOneFighter == k) bias = 1;
            if (bout_.BiasTwoFighter == k) bias = 2;
        }
        spinners_[std::size_t(k)]->SetValue(bias);
        const CFighter& fighter = fighters_[k].Fighter;
        const QString name = Text(fighter.DisplayName(0)).trimmed();
        // A fighter without a display name shows the placeholder, which the empty-corner checks
        // rely on.
        lblSelFighter_[k]->setText(name.isEmpty() ? DefaultFighterCaption(k) : name);
        ShowFighterDetails(k);
        spinners_[std::size_t(2 + k)]->SetValue(fighters_[k].CareerStage);
        spinners_[std::size_t(4 + k)]->SetValue(fighters_[k].Condition);
    }
    ShowCorners();
    ShowTerms();
}

// Copies the fighter and cornermen into a throwaway pair, so the commentary's opening can decide
// corner names without touching the working copies.
void FPrefightFighters::ShowCorners() {
    FighterPair named;
    for (int k = 1; k <= 2; ++k) {
        named[k].Fighter = fighters_[k].Fighter;
        named[k].Trainer = trainers_[std::size_t(k)];
        named[k].CutMan = cutMen_[std::size_t(k)];
    }
    // The bout names its corners as it starts; the same naming over copies shows those names.
    CBout bout = bout_;
    ScreenCommentary naming(context_, named, bout);
    NameCorner(naming.Bout());
    const auto show = [](ClickLabel* label, const CCornerman& stored, const CCornerman& called,
                         const QString& placeholder) {
        // Without the commentary texts there is no stand-in's name: the stored one stays.
        const std::string& name = called.Name.empty() ? stored.Name : called.Name;
        SetChoiceFitted(label, name.empty() ? placeholder : Text(name));
        if (name != stored.Name) {
            label->setToolTip(QStringLiteral("Standing in for %1").arg(Text(stored.Name)));
        }
    };
    for (int k = 1; k <= 2; ++k) {
        show(lblTrainer_[k], trainers_[std::size_t(k)], named[k].Trainer, "Trainer");
        show(lblCutMan_[k], cutMen_[std::size_t(k)], named[k].CutMan, "Cut Man");
    }
}

// Example: 12 scheduled rounds with no title gives "12 Rounds  •  Non-title bout"; in a tournament
// only the stake is shown.
void FPrefightFighters::ShowTerms() {
    QString terms = QStringLiteral("%1 %2")
                        .arg(bout_.ScheduledRounds)
                        .arg(bout_.ScheduledRounds == 1 ? "Round" : "Rounds");
    // A tournament's rounds are set per level, not here.
    if (context_.fightMode == kTournamentMode) terms.clear();
    // The title's name is looked up only when TitleId is non-zero.
    const std::string title =
        bout_.TitleId != 0 ? NTitles(context_.db).Item(bout_.TitleId).Name : std::string();
    const QString stake = title.empty() ? QStringLiteral("Non-title bout")
                                        : QStringLiteral("For the %1").arg(Text(title));
    SetFittedText(lblTerms_, terms.isEmpty() ? stake : terms + QStringLiteral("  \u2022  ") + stake,
                  14, 10);
}

// A corner counts as chosen when it has either an id or a name; otherwise record, rank and
// division are blanked.
void FPrefightFighters::ShowFighterDetails(int k) {
    const CFighter& fighter = fighters_[k].Fighter;
    const bool chosen = fighter.FighterId != 0 || !Text(fighter.DisplayName(0)).trimmed().isEmpty();
    lblRecord_[k]->setText(chosen ? Text(fighter.RecordText()) : QString());
    lblRank_[k]->setText(chosen ? RankText(fighter.Rank) : QString());
    lblDivision_[k]->setText(chosen ? Text(DivisionName(fighter.Division, false)) : QString());
}

void FPrefightFighters::BiasChanged(int k, int value) {
    // At most one fighter carries a bias.
    if (value != 0) spinners_[std::size_t(3 - k)]->SetValue(0);
}

bool FPrefightFighters::SideCleared(int k) const {
    // A fresh bout fighter comes without special preparation, so that is the cleared condition.
    return lblSelFighter_[k]->text() == DefaultFighterCaption(k) &&
           lblCutMan_[k]->text() == "Cut Man" && lblTrainer_[k]->text() == "Trainer" &&
           spinners_[std::size_t(4 + k)]->Value() == CCombatant{}.Condition &&
           spinners_[std::size_t(2 + k)]->Value() == CCombatant{}.CareerStage &&
           spinners_[std::size_t(k)]->Value() == 0;
}

// Title fight, Proceed and Save need a fighter in both corners. Clear stays available while either
// side holds anything.
void FPrefightFighters::UpdateCommands() {
    bool bothChosen = true;
    for (int k = 1; k <= 2; ++k) {
        const QString caption = lblSelFighter_[k]->text();
        if (caption.isEmpty() || caption == DefaultFighterCaption(k)) bothChosen = false;
    }
    Command("cmdTitleFight")->setEnabled(bothChosen);
    Navigate(1)->setEnabled(bothChosen);
    Command("cmdLoadSaveClear_1")->setEnabled(bothChosen);
    Command("cmdLoadSaveClear_2")->setEnabled(!SideCleared(1) || !SideCleared(2));
}

// Picking a fighter also replaces that corner's cornermen with the fighter's own, or with the
// usual ones when the fighter names none. Any trainer or cut man chosen earlier is dropped. An
// empty name leaves the previous caption in place.
void FPrefightFighters::ApplyPickedFighter(int k, const CFighter& fighter) {
    fighters_[k].Fighter = CFighter{};
    fighter.CopyTo(fighters_[k].Fighter);
    const QString name = Text(fighter.DisplayName(0)).trimmed();
    if (!name.isEmpty()) lblSelFighter_[k]->setText(name);
    ShowFighterDetails(k);

    NCornermen cornermen(context_.db);
    trainers_[std::size_t(k)] =
        cornermen.Item(fighter.TrainerId != 0 ? fighter.TrainerId : kUsualTrainer);
    cutMen_[std::size_t(k)] =
        cornermen.Item(fighter.CutManId != 0 ? fighter.CutManId : kUsualCutMan);
    ShowCorners();
    UpdateCommands();
}

void FPrefightFighters::ChooseFighter(int k) {
    // Nothing else may start while the picker is open.
    const QList<QPushButton*> commands = findChildren<QPushButton*>();
    for (auto* command : commands) command->setEnabled(false);
    // The picker edits a copy, and the working fighter changes only through ApplyPickedFighter
    // once the pick is accepted.
    CFighter picked = fighters_[k].Fighter;
    const bool chosen =
        context_.pickers.fighter && context_.pickers.fighter(lblSelFighter_[k], picked);
    // Re-enabling every button would also enable Title fight, Save and Proceed without two
    // fighters. DecorateScreen and UpdateCommands therefore run afterwards to restore the proper
    // states on both paths.
    for (auto* command : commands) command->setEnabled(true);
    DecorateScreen(this, context_.fightMode);
    if (chosen) {
        ApplyPickedFighter(k, picked);
    } else {
        UpdateCommands();
    }
}

void FPrefightFighters::ChooseTrainer(int k) {
    // The picker edits the stored trainer in place. The labels are redrawn only for an accepted
    // pick that carries a name.
    CCornerman& trainer = trainers_[std::size_t(k)];
    if (context_.pickers.trainer && context_.pickers.trainer(lblTrainer_[k], trainer) &&
        !trainer.Name.empty()) {
        ShowCorners();
    }
    UpdateCommands();
}

void FPrefightFighters::ChooseCutMan(int k) {
    // The same as ChooseTrainer, for the cut man.
    CCornerman& cutMan = cutMen_[std::size_t(k)];
    if (context_.pickers.cutMan && context_.pickers.cutMan(lblCutMan_[k], cutMan) &&
        !cutMan.Name.empty()) {
        ShowCorners();
    }
    UpdateCommands();
}

void FPrefightFighters::OpenRules() {
    // Cancel drops only this visit's edits: rules brought in by Load stay marked for the bout.
    if (RulesScreen()->GetRules(bout_)) optionsChanged_ = true;
    ShowTerms();
}

void FPrefightFighters::OpenTitleFight() {
    // The title screen receives the working fighters and bout_ and may change either.
    if (TitleScreen()->GetTitleFight(fighters_, bout_)) optionsChanged_ = true;
    ShowTerms();
}

void FPrefightFighters::LoadFile() {
    // Without a file picker nothing happens, and an empty path loads nothing.
    if (!context_.pickers.file) return;
    const QString path = context_.pickers.file(this, 6, QString());
    if (!path.isEmpty()) LoadMatchup(path);
}

// Replaces both corners with a matchup file's contents. When the file fails to load, the error is
// shown, the screen is left unchanged and false is returned.
bool FPrefightFighters::LoadMatchup(const QString& path) {
    CMatchupFile file;
    try {
        file.LoadFromFile(path.toStdString());
    } catch (const std::exception& error) {
        QMessageBox box(QMessageBox::Warning, "Korvell 2001", QString::fromUtf8(error.what()),
                        QMessageBox::Ok, this);
        box.exec();
        return false;
    }
    const CMatchup& matchup = file.Matchup;
    NFighters fighters(context_.db);
    NCornermen cornermen(context_.db);
    // A file keeps only the numbers of the fighters and cornermen it names; one removed from
    // the records since is said, and a cornerman is replaced by the usual one of his job.
    QStringList missing;
    const auto cornerman = [&](Long id, Long usual, int k, const char* job) {
        // Id 0 means the file named no cornerman, so the usual one is used without a message.
        if (id == 0) return cornermen.Item(usual);
        if (auto found = cornermen.Find(id)) return *found;
        // Example line: "the trainer in corner 2 (cornerman 17), replaced by the usual trainer".
        missing << QStringLiteral("the %1 in corner %2 (cornerman %3), replaced by the usual %1")
                       .arg(job)
                       .arg(k)
                       .arg(id);
        return cornermen.Item(usual);
    };
    for (int k = 1; k <= 2; ++k) {
        const auto i = std::size_t(k);
        CCombatant& side = fighters_[k];
        // Each side starts from a default combatant. A fighter missing from the records leaves
        // that corner empty, while its stage, condition and cornermen still load.
        side = CCombatant{};
        if (auto fighter = fighters.Find(matchup.FighterId[i])) {
            side.Fighter = *fighter;
        } else if (matchup.FighterId[i] != 0) {
            missing << QStringLiteral("the fighter in corner %1 (fighter %2)")
                           .arg(k)
                           .arg(matchup.FighterId[i]);
        }
        side.CareerStage = matchup.CareerStage[i];
        side.Condition = matchup.Condition[i];
        side.TrainingFocus = matchup.TrainingFocus[i];
        side.Trainer = cornerman(matchup.TrainerId[i], kUsualTrainer, k, "trainer");
        side.CutMan = cornerman(matchup.CutManId[i], kUsualCutMan, k, "cut man");
        side.Trainer.CopyTo(trainers_[i]);
        side.CutMan.CopyTo(cutMen_[i]);
    }
    if (!missing.isEmpty()) {
        QMessageBox box(QMessageBox::Warning, "Korvell 2001",
                        QStringLiteral("%1 names records that are no longer stored:\n\n%2")
                            .arg(QFileInfo(path).fileName(), missing.join('\n')),
                        QMessageBox::Ok, this);
        box.exec();
    }
    // The file's bout replaces bout_ and is marked changed, so Store hands it to the caller.
    matchup.Bout.CopyTo(bout_);
    optionsChanged_ = true;
    ShowSides();
    UpdateCommands();
    return true;
}

// Builds a matchup from the working copies and the spinners, and both Picks and SaveFile use it.
// The biases go into a copy of bout_, since this method is const and must leave bout_ untouched.
CMatchupFile FPrefightFighters::MakeMatchupFile() const {
    CMatchupFile file;
    CMatchup& matchup = file.Matchup;
    CBout bout = bout_;
    for (int k = 1; k <= 2; ++k) {
        const auto i = std::size_t(k);
        const CFighter& fighter = fighters_[k].Fighter;
        matchup.FighterId[i] = fighter.FighterId;
        matchup.FirstName[i] = fighter.FirstName;
        matchup.LastName[i] = fighter.LastName;
        matchup.CareerStage[i] = Integer(spinners_[2 + i]->Value());
        matchup.Condition[i] = Integer(spinners_[4 + i]->Value());
        matchup.TrainingFocus[i] = fighters_[k].TrainingFocus;
        matchup.Style[i] = fighter.Style;
        matchup.CutManId[i] = cutMen_[i].Id;
        matchup.TrainerId[i] = trainers_[i].Id;
        const int bias = spinners_[i]->Value();
        if (bias == 1) bout.BiasOneFighter = Integer(k);
        if (bias == 2) bout.BiasTwoFighter = Integer(k);
        if (bias != 0) bout.BiasedFighter = Integer(k);
    }
    bout.CopyTo(matchup.Bout);
    // The description fills the name when none is set, and SaveFile offers that name to the file
    // picker.
    if (file.Name.empty()) file.Name = matchup.Description(false, false, false);
    return file;
}

// Returns true only when the file was written, which MayGoBack's save option reports. Without a
// picker, or with an empty path, nothing is saved.
bool FPrefightFighters::SaveFile() {
    if (!context_.pickers.file) return false;
    const CMatchupFile file = MakeMatchupFile();
    const QString path = context_.pickers.file(this, 7, Text(file.Name));
    if (path.isEmpty()) return false;
    try {
        file.SaveToFile(path.toStdString());
    } catch (const std::exception& error) {
        QMessageBox box(QMessageBox::Warning, "Korvell 2001", QString::fromUtf8(error.what()),
                        QMessageBox::Ok, this);
        box.exec();
        return false;
    }
    UpdateCommands();
    return true;
}

void FPrefightFighters::Clear() {
    bout_ = CBout{};
    // A cleared bout is still a bout of the running competition.
    bout_.BoutKind = Integer(context_.fightMode);
    for (int k = 1; k <= 2; ++k) {
        fighters_[k] = CCombatant{};
        trainers_[std::size_t(k)] = CCornerman{};
        cutMen_[std::size_t(k)] = CCornerman{};
    }
    ShowSides();
    UpdateCommands();
}

}  // namespace korvell::ui
