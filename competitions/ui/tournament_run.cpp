// The tournament while it is fought and after: the bracket screens, the champion and the details.

#include <QCheckBox>
#include <QMessageBox>
#include <QPainter>
#include <QTextEdit>
#include <QTimer>

#include "competitions/ui/results_output.h"
#include "competitions/ui/tournament_screens.h"
#include "outside/formats.h"
#include "reports/printing_screen.h"
#include "reports/reports.h"
#include "screens/kit/bout_style.h"
#include "shell/form_helpers.h"
#include "shell/pictures.h"
#include "shell/stage.h"

namespace korvell::ui {

namespace {

constexpr int kTournamentPicture = 1010;
// Where the bracket screens draw the bracket, under the level headings.
constexpr QRect kRunBracket(20, 96, 760, 440);
// Where the details box sits; the column headings line up with its tab stops.
constexpr QRect kResultsBox(20, 112, 760, 400);

// How a bracket place looks: waiting for its fighter, holding him, beaten, or the champion.
enum class SlotLook { Open, Fighter, Beaten, Champion };

// The font size comes from the label's "slotSize" property, or 13 without it. The whole style
// sheet is rebuilt on each call, so a new look replaces the old one fully. Open and Fighter look
// the same.
void SetSlotLook(QLabel* label, SlotLook look) {
    const int size =
        label->property("slotSize").isValid() ? label->property("slotSize").toInt() : 13;
    QString colour = "#ffffff";
    QString border = "#4c6a86";
    QString extra;
    switch (look) {
        case SlotLook::Open:
            break;
        case SlotLook::Fighter:
            break;
        case SlotLook::Beaten:
            colour = "#7f8fa0";
            border = "#34495e";
            extra = "text-decoration: line-through;";
            break;
        case SlotLook::Champion:
            colour = "#ffe42b";
            border = "#ffe42b";
            break;
    }
    // The first arg fills %1 and %2 with colour and border, then size fills %3 and extra fills %4.
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: rgba(16, 24, 38, 215);"
                                        " border: 1px solid %2; border-radius: 3px;"
                                        " padding: 0 6px; font-size: %3px; font-weight: bold; %4 }")
                             .arg(colour, border)
                             .arg(size)
                             .arg(extra));
}

// "Location, dddd, mmmm d, yyyy" pieces of the rules bout.
QString PlaceText(const CBout& bout) {
    // Only the location name goes here; DateText gives the date.
    return Text(bout.Location.Name);
}

QString DateText(const CBout& bout) {
    return Text(FormatDate(bout.FightDate, kFormatWeekdayDate));
}

// This copy and the one in tournament_flow.cpp each sit in their own file's anonymous namespace,
// so they do not clash.
QString TournamentName(const CTournament& tournament) {
    return tournament.Name.empty() ? QStringLiteral("Tournament") : Text(tournament.Name);
}

}  // namespace

// --- the bracket screens -----------------------------------------------------------------

FTournamentRun::FTournamentRun(PrefightContext& context, const QString& name, int levels,
                               QWidget* parent)
    : PrefightScreen(name, "Tournament", parent),
      context_(context),
      geometry_(levels, kRunBracket),
      range_(BracketRangeFor(levels)) {
    // One column per level: the level title and a rounds label, with lblRounds_ indexed by the
    // level number.
    for (int level = levels; level >= 1; --level) {
        const QRect column = geometry_.Column(level);
        QLabel* title = AddCaption(LevelTitle(level), QRect(column.x(), 50, column.width(), 16));
        title->setObjectName(QStringLiteral("lblLevel_%1").arg(level));
        QLabel* rounds = AddValue(QStringLiteral("lblRounds_%1").arg(level),
                                  QRect(column.x(), 66, column.width(), 22), 13);
        lblRounds_[std::size_t(level)] = rounds;
    }
    // The names first, so the boxes between them come after them for the keyboard as well.
    for (int level = levels; level >= 1; --level) {
        for (int p = 1; p <= (1 << level); ++p) {
            // Position p maps to bout (p + 1) / 2, corner 1 when p is odd and corner 2 when it is
            // even. So p 3 is bout 2, corner 1, and p 4 is bout 2, corner 2.
            const int i = BracketLabel(level, (p + 1) / 2, p % 2 == 1 ? 1 : 2);
            QLabel* label =
                AddValue(QStringLiteral("lblFighter_%1").arg(i), geometry_.NameRect(level, p), 13);
            SetSlotLook(label, SlotLook::Open);
            lblFighter_[std::size_t(i)] = label;
        }
    }
    for (int level = levels; level >= 1; --level) {
        // A level with 2^level names has 2^(level-1) bouts. Each box is 18 by 18 and centred on
        // the joint of its two names.
        for (int n = 1; n <= (1 << (level - 1)); ++n) {
            const int j = BracketBox(level, n);
            auto* box = new QCheckBox(this);
            box->setObjectName(QStringLiteral("chkDisplay_%1").arg(j));
            const QPoint joint = geometry_.Joint(level, n);
            box->setGeometry(joint.x() - 9, joint.y() - 9, 18, 18);
            box->setToolTip(QStringLiteral("Watch bout %1 of the %2 live on the ring screen")
                                .arg(n)
                                .arg(LevelTitle(level).toLower()));
            box->setAccessibleName(QStringLiteral("Watch bout %1 live").arg(n));
            box->setStyleSheet("QCheckBox { spacing: 0px; }");
            // Boxes stay disabled until DisplayFighters opens the boxes of the level about to be
            // fought.
            box->setEnabled(false);
            connect(box, &QCheckBox::clicked, this, [this, level, n](bool checked) {
                // A click reaches the stage only for the level on show, so a box of another level
                // cannot tick a bout of the current stage.
                if (stage_ && level == level_) stage_->SetDisplayFight(n, checked);
            });
            chkDisplay_[std::size_t(j)] = box;
        }
    }
    lblStatus_ = AddValue("lblStatus", QRect(20, 552, 500, 28), 13);
    lblStatus_->setStyleSheet("QLabel { color: #c9d6e3; }");
    AddNavigation("Cancel", "Begin");
    // The forward command opens a moment after the bracket is shown, so a key or a click meant
    // for the level just fought does not start the next one.
    delay_ = new QTimer(this);
    delay_->setSingleShot(true);
    delay_->setInterval(kForwardDelayMs);
    connect(delay_, &QTimer::timeout, this, [this] { Navigate(1)->setEnabled(true); });
    // Going forward is always allowed. Going back is allowed outright when the run is not
    // part-way; otherwise it needs the user's "Leave Tournament" answer.
    SetLeaveCheck([this](bool forward) {
        return forward || !PartWay() ||
               AskAboutWork(this,
                            QStringLiteral("The tournament is part-way through its levels. "
                                           "Leaving now ends it, and the bouts fought so far "
                                           "are not kept. Leave the tournament?"),
                            QString(), QStringLiteral("Leave Tournament")) == WorkAnswer::Discard;
    });
    // The empty string means there is nothing to warn about when the program closes.
    context_.stage.AddCloseCheck(this, [this] {
        return isVisible() && PartWay()
                   ? QStringLiteral(
                         "A tournament is part-way through its levels: quitting ends "
                         "it without results.")
                   : QString();
    });
    ApplyPicture(this, kTournamentPicture);
}

bool FTournamentRun::PartWay() const {
    // Say there are 4 levels. At level 4's "Begin" nothing has been fought, so the run is not
    // part-way. At levels 3 to 1 it is part-way. After "Results" sets decided_, it is not part-way
    // any more.
    return level_ > 0 && level_ < Levels() && !decided_;
}

QLabel* FTournamentRun::FighterLabel(int i) const {
    // Indexes outside this bracket's label range give null instead of touching the array.
    return i >= range_.FirstLabel && i <= range_.LastLabel ? lblFighter_.at(std::size_t(i))
                                                           : nullptr;
}

QCheckBox* FTournamentRun::DisplayBox(int j) const {
    return j >= range_.FirstBox && j <= range_.LastBox ? chkDisplay_.at(std::size_t(j)) : nullptr;
}

void FTournamentRun::Start(const CTournament& tournament) {
    Heading()->setText(TournamentName(tournament));
    // Clearing stage_ means no box writes to a stage until DisplayFighters sets one again.
    stage_ = nullptr;
    level_ = 0;
    decided_ = false;
    for (int i = range_.FirstLabel; i <= range_.LastLabel; ++i) {
        QLabel* label = lblFighter_[std::size_t(i)];
        label->clear();
        label->setToolTip(QString());
        // slotSize is reset to 13 before each label is restyled, so each new run starts with the
        // same slot size.
        label->setProperty("slotSize", 13);
        SetSlotLook(label, SlotLook::Open);
    }
    for (int j = range_.FirstBox; j <= range_.LastBox; ++j) {
        chkDisplay_[std::size_t(j)]->setChecked(false);
        chkDisplay_[std::size_t(j)]->setEnabled(false);
    }
    for (int level = 1; level <= Levels(); ++level) {
        lblRounds_[std::size_t(level)]->setText(
            QStringLiteral("%1 Rounds").arg(tournament.Stage(level).Rounds));
    }
    lblStatus_->clear();
    DecorateScreen(this, context_.fightMode);
}

void FTournamentRun::DisplayFighters(int level, CTournamentStage& stage) {
    // The stage is held by pointer for the box clicks, so it must outlive the bracket's use of
    // this level.
    stage_ = &stage;
    level_ = level;
    for (int n = 1; n <= stage.BoutCount(); ++n) {
        const CMatchup& m = stage.Matchup(n);
        for (int k = 1; k <= 2; ++k) {
            QLabel* label = lblFighter_.at(std::size_t(BracketLabel(level, n, k)));
            SetBracketName(label, Text(m.FighterName(k)), Text(m.LastName[k]));
            SetSlotLook(label, SlotLook::Fighter);
        }
        QCheckBox* box = chkDisplay_.at(std::size_t(BracketBox(level, n)));
        box->setEnabled(true);
        // Each box starts from the stage's own display flag, so ticks set earlier on the stage
        // show up.
        box->setChecked(stage.DisplayFight(n));
    }
    lblRounds_.at(std::size_t(level))->setText(QStringLiteral("%1 Rounds").arg(stage.Rounds));
    lblStatus_->setText(QStringLiteral("Tick the bouts to watch live, then Begin the %1.")
                            .arg(LevelTitle(level).toLower()));
}

bool FTournamentRun::WaitForUser(const QString& action) {
    // Only "Results" counts as after the fighting. It hides Cancel and marks the tournament
    // decided, which turns off the part-way checks.
    const bool before = action != QStringLiteral("Results");
    Navigate(1)->setText(action);
    // Forward stays disabled until delay_ fires and enables it.
    Navigate(1)->setEnabled(false);
    delay_->start();
    Navigate(0)->setEnabled(true);
    Navigate(0)->setVisible(before);
    decided_ = !before;
    if (decided_) lblStatus_->setText(QStringLiteral("The tournament is decided."));
    const bool result = RunModal(context_.stage);
    delay_->stop();
    // Once the wait ends, every box is disabled, so ticks cannot change while a level is fought.
    for (int j = range_.FirstBox; j <= range_.LastBox; ++j) {
        chkDisplay_[std::size_t(j)]->setEnabled(false);
    }
    return result;
}

void FTournamentRun::ShowFighting(int level) {
    // Both commands are off while a level is fought. The bracket is adopted, shown and raised,
    // because no modal loop runs then.
    Navigate(0)->setEnabled(false);
    Navigate(1)->setEnabled(false);
    lblStatus_->setText(
        QStringLiteral("The %1 are being fought...")
            .arg(level == 1 ? QStringLiteral("final bout") : LevelTitle(level).toLower()));
    context_.stage.Adopt(this);
    show();
    raise();
}

void FTournamentRun::ShowBoutResult(const TournamentBout& bout, const QString& winnerName,
                                    const QString& winnerLastName) {
    // Any Winner other than 2 counts as corner 1, and the loser is corner 3 - winner. For example,
    // Winner 2 strikes out corner 1's label.
    const int winner = bout.Winner == 2 ? 2 : 1;
    SetSlotLook(lblFighter_.at(std::size_t(BracketLabel(bout.Level, bout.Number, 3 - winner))),
                SlotLook::Beaten);
    // Below the final, the winner's name moves to its slot in the next level. In the final, the
    // winner's own slot takes the champion look.
    if (bout.Level > 1) {
        QLabel* next = lblFighter_.at(std::size_t(WinnerLabel(bout.Level, bout.Number)));
        SetBracketName(next, winnerName, winnerLastName);
        SetSlotLook(next, SlotLook::Fighter);
    } else {
        SetSlotLook(lblFighter_.at(std::size_t(BracketLabel(1, 1, winner))), SlotLook::Champion);
    }
}

void FTournamentRun::paintEvent(QPaintEvent* event) {
    PrefightScreen::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(0x33, 0x50, 0x6a), 1));
    painter.setBrush(QColor(9, 14, 24, 200));
    // The half-pixel coordinates put the 1-pixel pen on whole pixels. The panel is drawn over the
    // base screen and under the bracket lines.
    painter.drawRoundedRect(QRectF(12.5, 46.5, 775, 496), 8, 8);
    geometry_.PaintLines(painter);
}

// --- the champion ------------------------------------------------------------------------

FTournamentWinner::FTournamentWinner(PrefightContext& context, QWidget* parent)
    : PrefightScreen("FTournamentWinner", "Tournament -- Winner", parent), context_(context) {
    AddPanel(QRect(20, 56, 760, 476));
    const QRect picture(64, 110, 240, 300);
    AddCornerFigure(this, 1, picture);
    // The frame is 3 pixels larger than the picture on each side. It is created before imgField_,
    // so Qt stacks the picture above it.
    shpFrame_ = new QWidget(this);
    shpFrame_->setObjectName("shpFX_1");
    shpFrame_->setGeometry(picture.adjusted(-3, -3, 3, 3));
    shpFrame_->setStyleSheet("background: #0b1320; border: 3px solid #c9a227;");
    imgField_ = new QLabel(this);
    imgField_->setObjectName("imgField_1");
    imgField_->setGeometry(picture);
    imgField_->setScaledContents(true);

    AddCaption("CHAMPION", QRect(340, 150, 400, 18));
    // The line wraps under a long name rather than shrinking.
    lblWinner_ = AddValue("lblWinner", QRect(340, 172, 420, 100), 28);
    lblWinner_->setWordWrap(true);
    lblWinner_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblWinner_->setFont(PixelFont(lblWinner_->font(), 28, true));
    lblWinner_->setStyleSheet("QLabel { color: #ffe42b; }");
    lblPlace_ = AddValue("lblPlace", QRect(340, 284, 420, 30), 18);
    lblPlace_->setFont(PixelFont(lblPlace_->font(), 18, true));
    lblDate_ = AddValue("lblDate", QRect(340, 316, 420, 26), 16);
    AddNavigation("Prev", "Continue");
    ApplyPicture(this, kTournamentPicture);
}

bool FTournamentWinner::DisplayWinner(const QString& name, const CFighter& fighter,
                                      const CBout& bout) {
    // The return value is RunModal's answer, which RunTournament uses to choose between the
    // bracket and the details.
    Load(name, fighter, bout);
    return RunModal(context_.stage);
}

void FTournamentWinner::Load(const QString& name, const CFighter& fighter, const CBout& bout) {
    Heading()->setText(name + QStringLiteral(" -- Winner"));
    ShowFighterPicture(imgField_, fighter, shpFrame_);
    const QString line = Text(fighter.DisplayName(0)) + QStringLiteral(" wins the tournament!");
    lblWinner_->setText(line);
    // The place text is fitted to its label between the sizes 18 and 12.
    SetFittedText(lblPlace_, PlaceText(bout), 18, 12);
    lblDate_->setText(DateText(bout));
    DecorateScreen(this, context_.fightMode);
}

// --- the details -------------------------------------------------------------------------

FTournamentResults::FTournamentResults(PrefightContext& context, QWidget* parent)
    : PrefightScreen("FTournamentResults", "Tournament -- Details", parent), context_(context) {
    lblHeader_ = AddValue("lblHeader", QRect(20, 46, 760, 24), 15);
    lblHeader_->setAlignment(Qt::AlignCenter);
    lblHeader_->setFont(PixelFont(lblHeader_->font(), 15, true));
    lblWinner_ = AddValue("lblWinner", QRect(20, 68, 760, 22), 15);
    lblWinner_->setAlignment(Qt::AlignCenter);
    lblWinner_->setFont(PixelFont(lblWinner_->font(), 15, true));
    lblWinner_->setStyleSheet("QLabel { color: #ffe42b; }");
    AddResultsHeadings(this, kResultsBox);
    txtResults_ = new QTextEdit(this);
    txtResults_->setObjectName("txtResults");
    txtResults_->setGeometry(kResultsBox);
    txtResults_->setReadOnly(true);
    txtResults_->setLineWrapMode(QTextEdit::NoWrap);
    lblStatus_ = AddValue("lblUpdateStatus", QRect(20, 518, 760, 22), 12);
    lblStatus_->setStyleSheet("QLabel { color: #8fe08f; }");
    lblStatus_->setAlignment(Qt::AlignCenter);

    auto* print = AddCommand("cmdPrint", "Print...", QRect(20, 548, 96, 36));
    auto* save = AddCommand("cmdSave", "Save...", QRect(124, 548, 96, 36));
    auto* update = AddCommand("cmdUpdateStats", "Update", QRect(228, 548, 120, 36));
    update->setToolTip("Write the new records of every fighter of the tournament to the roster");
    connect(print, &QPushButton::clicked, this, &FTournamentResults::PrintResults);
    connect(save, &QPushButton::clicked, this, &FTournamentResults::SaveResults);
    connect(update, &QPushButton::clicked, this, &FTournamentResults::UpdateStats);
    AddNavigation("Prev", "Close");
    // Closing with the records not written asks first, as closing the program does.
    const QString whose = QStringLiteral("The tournament's fighters'");
    // "Prev" always leaves. "Close" goes through MayCloseUnwritten while the records are still
    // unwritten.
    SetLeaveCheck([this, update, whose](bool forward) {
        return !forward || MayCloseUnwritten(this, update, whose);
    });
    context_.stage.AddCloseCheck(this, [update, whose] { return UnwrittenRecords(update, whose); });
    ApplyPicture(this, kTournamentPicture);
}

QPushButton* FTournamentResults::Command(const QString& name) const {
    // The commands are found by object name, so these names must match the ones given to
    // AddCommand.
    return findChild<QPushButton*>(name);
}

bool FTournamentResults::DisplayResults(const QString& fileName, TournamentRun& run) {
    Load(fileName, run);
    return RunModal(context_.stage);
}

void FTournamentResults::Load(const QString& fileName, TournamentRun& run) {
    // Coming back to the same run keeps the status message; a different run clears it.
    const bool sameRun = run_ == &run;
    run_ = &run;
    fileName_ = fileName;
    const CTournament& tournament = run.Tournament();
    Heading()->setText(TournamentName(tournament) + QStringLiteral(" -- Details"));
    const QString place = PlaceText(tournament.Bout);
    // With no place name the header shows the date alone; otherwise it shows place, a bullet, then
    // the date.
    lblHeader_->setText(place.isEmpty()
                            ? DateText(tournament.Bout)
                            : place + QStringLiteral("   \u2022   ") + DateText(tournament.Bout));
    lblWinner_->setText(Text(run.WinnerName()) + QStringLiteral(" wins the tournament!"));
    FormatResultsBox(txtResults_, fileName);
    // "Update" writes a run once; coming back from the bracket keeps its state.
    QPushButton* update = Command("cmdUpdateStats");
    // The button follows run.Updated(), so a run already written shows "Updated" and stays
    // disabled.
    update->setEnabled(!run.Updated());
    update->setText(run.Updated() ? QStringLiteral("Updated") : QStringLiteral("Update"));
    if (!sameRun) lblStatus_->clear();
    DecorateScreen(this, context_.fightMode);
}

void FTournamentResults::UpdateStats() {
    // Without a run, or with a run already written, nothing happens.
    if (!run_ || run_->Updated()) return;
    try {
        run_->Update();
    } catch (const std::exception& error) {
        QMessageBox box(QMessageBox::Warning, "Korvell 2001",
                        QStringLiteral("The fighters' records could not be updated.\n\n%1")
                            .arg(Text(error.what())),
                        QMessageBox::Ok, this);
        box.exec();
        // If the update fails, the button stays enabled and the user can try again.
        return;
    }
    Command("cmdUpdateStats")->setEnabled(false);
    Command("cmdUpdateStats")->setText("Updated");
    lblStatus_->setText("The new records of the tournament's fighters are written to the roster.");
}

QString FTournamentResults::Title() const {
    return run_ ? TournamentName(run_->Tournament()) : QStringLiteral("Tournament");
}

Report FTournamentResults::MakeReport() const {
    // run_ is used without a check, so callers must make sure it is set first; PrintResults and
    // SaveResults do.
    QStringList names;
    for (const std::string& name : run_->Names()) names << Text(name);
    return TournamentResultsReport(context_.env, fileName_, Text(run_->WinnerName()), Title(),
                                   run_->Tournament().Bout, names);
}

void FTournamentResults::PrintResults() {
    if (!run_) return;
    RunReport(this, context_.pickers.file, false, [this] { return MakeReport(); });
}

void FTournamentResults::SaveResults() {
    if (!run_) return;
    const QString path =
        RunReport(this, context_.pickers.file, true, [this] { return MakeReport(); });
    // The status line is set only when RunReport returns a path; an empty path leaves it
    // unchanged.
    if (!path.isEmpty())
        lblStatus_->setText(QStringLiteral("The results are saved as %1.").arg(path));
}

}  // namespace korvell::ui
