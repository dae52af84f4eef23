/*
 * Builds the modal rules screen for a bout. It has five rule check boxes and a two-minute-rounds
 * box, three spinners for scoring system, number of rounds and judges' bias, and clickable labels
 * for the date, location, announcer, referee and three judges. Load copies the bout's values into
 * the widgets and into working records, the Choose methods let the context's pickers edit those
 * records, and Store writes everything back. GetRules runs Load, then the modal loop, then Store
 * only when the user accepts.
 */
#include <QCheckBox>
#include <QLineEdit>

#include "outside/environment.h"
#include "outside/formats.h"
#include "outside/lookup_tables.h"
#include "screens/prefight/prefight_screens.h"
#include "shell/form_helpers.h"
#include "shell/pictures.h"

namespace korvell::ui {

namespace {

constexpr int kRulesPicture = 1003;

// Prompt handed to SetChoiceText together with each official's name, both when loading and when
// relabelling after a pick.
constexpr const char* kNoChoice = "Click to choose";

// Relabels a choice label after a picker reports a choice; a record whose name is still empty
// leaves the label's current text as it was.
template <class R>
void ShowName(QLabel* label, const R& record) {
    if (!record.Name.empty()) SetChoiceText(label, Text(record.Name), kNoChoice);
}

}  // namespace

FPrefightRules::FPrefightRules(PrefightContext& context, QWidget* parent)
    : PrefightScreen("FPrefightRules", "Prefight -- Select Rules", parent),
      context_(context),
      guard_(std::make_unique<KeyGuard>()) {
    AddPanel(QRect(20, 56, 370, 232), "Rules");
    const std::array<QString, 5> rules = {"Three knockdowns", "Saved by the bell",
                                          "Mandatory \u201c8\u201d count", "Check for injuries",
                                          "Adjust for weight class differences"};
    // Rows sit 32 px apart from y 86: the five rules land at 86, 118, 150, 182 and 214, and the
    // two-minute box below them at 246.
    for (int i = 0; i < 5; ++i) {
        chkRules_[std::size_t(i)] = new QCheckBox(rules[std::size_t(i)], this);
        chkRules_[std::size_t(i)]->setObjectName(QStringLiteral("chkRules_%1").arg(i));
        chkRules_[std::size_t(i)]->setGeometry(40, 86 + i * 32, 330, 26);
    }
    chkTwoMinuteRounds_ = new QCheckBox("Two minute rounds", this);
    chkTwoMinuteRounds_->setObjectName("chkTwoMinuteRounds");
    chkTwoMinuteRounds_->setGeometry(40, 86 + 5 * 32, 330, 26);
    chkTwoMinuteRounds_->setToolTip(
        QStringLiteral("Every round lasts two minutes instead of three: the round clock starts "
                       "at 2:00, so each round has about a third fewer exchanges."));

    AddPanel(QRect(20, 300, 370, 230), "Scoring");
    AddCaption("Scoring system", QRect(34, 330, 300, 16), 4);
    AddCaption("Number of rounds", QRect(34, 396, 300, 16), 6);
    AddCaption("Judges' bias", QRect(34, 462, 300, 16), 5);
    // Each spinner sits 18 px under its caption: 348, 414 and 480 against captions at 330, 396 and
    // 462. Index 0 is scoring, 1 rounds and 2 judges' bias, the order Load and Store rely on.
    for (int i = 0; i < 3; ++i) {
        spinners_[std::size_t(i)] =
            ValueSpinner::Create(this, i, QRect(34, 348 + i * 66, 342, 40), guard_.get());
    }
    spinners_[0]->SetRange(3, 0);
    spinners_[0]->SetLargeChange(1);
    // Each spinner shows a name for its value rather than the bare number; for the rounds spinner
    // the value is an index, and the shown text is what Store reads back.
    spinners_[0]->SetTextFor([](int v) { return Text(ScoringSystemName(v)); });
    spinners_[1]->SetRange(6, 0);
    spinners_[1]->SetLargeChange(1);
    spinners_[1]->SetTextFor([](int v) { return Text(RoundsText(v)); });
    spinners_[2]->SetRange(0, 2);
    spinners_[2]->SetLargeChange(1);
    spinners_[2]->SetTextFor([](int v) { return Text(JudgesBiasName(v)); });

    AddPanel(QRect(410, 56, 370, 474), "Officials");
    AddCaption("Date, Location & Announcer", QRect(424, 86, 340, 16), 3);
    lblFightDate_ = AddChoice("lblFightDate", QRect(424, 106, 342, 30));
    lblLocation_ = AddChoice("lblLocation", QRect(424, 144, 342, 30));
    lblAnnouncer_ = AddChoice("lblAnnouncer", QRect(424, 182, 342, 30));
    AddCaption("Referee", QRect(424, 236, 340, 16), 7);
    lblReferee_ = AddChoice("lblReferee", QRect(424, 256, 342, 30));
    AddCaption("Judges", QRect(424, 310, 340, 16), 8);
    // Judges use slots 1 to 3, so slot 0 of lblJudge_ and judges_ is never filled. j is captured
    // by value so each label opens its own judge.
    for (int j = 1; j <= 3; ++j) {
        lblJudge_[std::size_t(j)] =
            AddChoice(QStringLiteral("lblJudge_%1").arg(j), QRect(424, 292 + j * 38, 342, 30));
        connect(lblJudge_[std::size_t(j)], &ClickLabel::clicked, this,
                [this, j] { ChooseJudge(j); });
    }
    connect(lblFightDate_, &ClickLabel::clicked, this, [this] { ChooseDate(); });
    connect(lblLocation_, &ClickLabel::clicked, this, [this] { ChooseLocation(); });
    connect(lblAnnouncer_, &ClickLabel::clicked, this, [this] { ChooseAnnouncer(); });
    connect(lblReferee_, &ClickLabel::clicked, this, [this] { ChooseReferee(); });

    AddNavigation("Cancel", "OK");
    ApplyPicture(this, kRulesPicture);
}

FPrefightRules::~FPrefightRules() = default;

// Cancel leaves the bout untouched, since Store runs only when the modal loop reports acceptance.
bool FPrefightRules::GetRules(CBout& bout) {
    Load(bout);
    const bool result = RunModal(context_.stage);
    if (result) Store(bout);
    return result;
}

void FPrefightRules::Load(const CBout& bout) {
    chkRules_[0]->setChecked(bout.ThreeKnockdownRule);
    chkRules_[1]->setChecked(bout.SavedByTheBell);
    chkRules_[2]->setChecked(bout.MandatoryEightCount);
    chkRules_[3]->setChecked(bout.CheckForInjuries);
    chkRules_[4]->setChecked(bout.AdjustForWeightClass);
    chkTwoMinuteRounds_->setChecked(bout.TwoMinuteRounds);
    spinners_[0]->SetValue(bout.ScoringSystem);
    // The rounds spinner holds an index, not a round count, so RoundsToIndex maps the bout's count
    // onto it.
    spinners_[1]->SetValue(RoundsToIndex(bout.ScheduledRounds));
    spinners_[2]->SetValue(bout.JudgesBias);

    // Officials and date are copied into working members so the pickers can change them without
    // touching the bout before Store.
    fightDate_ = bout.FightDate;
    ShowDate();
    location_ = bout.Location;
    announcer_ = bout.Announcer;
    referee_ = bout.Referee;
    for (std::size_t j = 1; j <= 3; ++j) judges_[j] = bout.Judge[j];
    SetChoiceText(lblLocation_, Text(location_.Name), kNoChoice);
    SetChoiceText(lblAnnouncer_, Text(announcer_.Name), kNoChoice);
    SetChoiceText(lblReferee_, Text(referee_.Name), kNoChoice);
    for (std::size_t j = 1; j <= 3; ++j) {
        SetChoiceText(lblJudge_[j], Text(judges_[j].Name), kNoChoice);
    }
    DecorateScreen(this, context_.fightMode);
}

void FPrefightRules::Store(CBout& bout) const {
    bout.ThreeKnockdownRule = chkRules_[0]->isChecked();
    bout.SavedByTheBell = chkRules_[1]->isChecked();
    bout.MandatoryEightCount = chkRules_[2]->isChecked();
    bout.CheckForInjuries = chkRules_[3]->isChecked();
    bout.AdjustForWeightClass = chkRules_[4]->isChecked();
    bout.ScoringSystem = Integer(spinners_[0]->Value());
    // The number the user saw is the number stored.
    bout.ScheduledRounds = Integer(spinners_[1]->Text()->text().toInt());
    bout.TwoMinuteRounds = chkTwoMinuteRounds_->isChecked();
    bout.FightDate = fightDate_;
    // An official whose working name is empty does not overwrite the bout's record, so Store never
    // blanks an official the bout already has.
    if (!location_.Name.empty()) bout.Location = location_;
    if (!announcer_.Name.empty()) bout.Announcer = announcer_;
    if (!referee_.Name.empty()) bout.Referee = referee_;
    for (std::size_t j = 1; j <= 3; ++j) {
        if (!judges_[j].Name.empty()) bout.Judge[j] = judges_[j];
    }
    bout.JudgesBias = Integer(spinners_[2]->Value());
}

// The date label always shows the working date in the environment's date format; it never shows
// the placeholder prompt.
void FPrefightRules::ShowDate() {
    lblFightDate_->setText(Text(FormatDate(fightDate_, Environment::DateFormat())));
}

// Each picker is optional: when the context has none, the click does nothing. A picker receives
// the clicked label and the working record, edits the record in place and returns true when a
// choice was made.
void FPrefightRules::ChooseLocation() {
    if (context_.pickers.location && context_.pickers.location(lblLocation_, location_)) {
        ShowName(lblLocation_, location_);
    }
}

void FPrefightRules::ChooseAnnouncer() {
    if (context_.pickers.announcer && context_.pickers.announcer(lblAnnouncer_, announcer_)) {
        ShowName(lblAnnouncer_, announcer_);
    }
}

void FPrefightRules::ChooseReferee() {
    if (context_.pickers.referee && context_.pickers.referee(lblReferee_, referee_)) {
        ShowName(lblReferee_, referee_);
    }
}

void FPrefightRules::ChooseJudge(int judge) {
    // at() throws for an index outside 0 to 3; only judges 1 to 3 are wired to labels.
    CJudge& record = judges_.at(std::size_t(judge));
    QLabel* label = lblJudge_.at(std::size_t(judge));
    // The last judge sits low on the screen: its list opens upwards.
    if (context_.pickers.judge && context_.pickers.judge(label, record, judge == 3)) {
        ShowName(label, record);
    }
}

void FPrefightRules::ChooseDate() {
    // Unlike an official's name, a chosen date is always redrawn.
    if (context_.pickers.date && context_.pickers.date(lblFightDate_, fightDate_)) ShowDate();
}

}  // namespace korvell::ui
