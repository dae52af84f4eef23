/*
 * Runs the post-fight sequence: a timed announcement of the result, then four wrap-up screens of
 * details, score cards, punch statistics and career statistics. PostFightScreens makes each screen
 * on first use and keeps it for later bouts. Each showing fills the screen from the BoutContext,
 * shows it modally and reports whether the user went forward, which it learns from a navigation
 * signal that sets lastForward_. The announcement writes its lines with pauses that a click or key
 * press cuts short, then waits on Continue. The statistics screen keeps a pointer to the context,
 * so Update Records, printing and rematch requests can write back into it later.
 */
#include "screens/postfight/post_fight.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include "commentary/result_announcement.h"
#include "engine/bout_context.h"
#include "engine/career.h"
#include "outside/collections.h"
#include "outside/formats.h"
#include "outside/settings_store.h"
#include "reports/printing_screen.h"
#include "reports/reports.h"
#include "screens/kit/bout_style.h"
#include "screens/kit/rich_text_view.h"
#include "screens/kit/screen_kit.h"
#include "screens/pickers/prefight_pickers.h"
#include "screens/postfight/punch_stats.h"
#include "screens/postfight/wrap_up.h"
#include "screens/ring/score_cards.h"
#include "shell/form_helpers.h"
#include "shell/pictures.h"
#include "shell/program_flows.h"
#include "shell/stage.h"

namespace korvell::ui {
namespace {

// The announcement's type, and the least it is set in to fit the backdrop.
constexpr int kAnnouncementPixels = 15;
constexpr int kSmallestAnnouncementPixels = 10;

// Strips every trailing CR and LF, so "Round 12\r\n" becomes "Round 12"; a string made only of
// breaks comes back empty.
std::string WithoutTrailingBreaks(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// findChild searches descendants at any depth. QLabel is the default type, and the result is null
// when the name is absent or the widget is of another type.
template <class W = QLabel>
W* Find(const QWidget* screen, const QString& name) {
    return screen->findChild<W*>(name);
}

// A missing label is skipped quietly, so a screen without one of the names still fills the rest.
void SetText(const QWidget* screen, const QString& name, const QString& text) {
    if (auto* label = Find(screen, name)) label->setText(text);
}

}  // namespace

// Shared frame of every wrap-up screen: fixed screen size, backdrop picture, a dark 38-pixel title
// bar with a 2-pixel gold rule under it, and three empty header labels. FillHeader later finds
// those labels by these exact names, so the names here and there must stay equal.
void BuildWrapUpFrame(QWidget* screen, const QString& name, const QString& caption, int picture) {
    screen->setObjectName(name);
    screen->setWindowTitle(caption);
    screen->setFixedSize(kScreenWidth, kScreenHeight);
    screen->setFocusPolicy(Qt::StrongFocus);
    ApplyPicture(screen, picture);
    auto* bar = new QWidget(screen);
    bar->setObjectName("shpTitleBarA");
    bar->setGeometry(0, 0, kScreenWidth, 38);
    SetFillColor(bar, QColor(0x1B, 0x24, 0x36));
    auto* rule = new QWidget(screen);
    rule->setObjectName("shpTitleRule");
    rule->setGeometry(0, 38, kScreenWidth, 2);
    SetFillColor(rule, QColor(kGold));
    MakeLabel(screen, "lblCaption", caption, QRect(18, 0, 600, 38), 17, true, "#F2F4F7");
    MakeLabel(screen, "lblFightResults", QString(), QRect(20, 54, 760, 30), 21, true, kGold,
              int(Qt::AlignCenter));
    MakeLabel(screen, "lblLocation", QString(), QRect(20, 86, 760, 18), 13, false, "#C9D1E0",
              int(Qt::AlignCenter));
    MakeLabel(screen, "lblDate", QString(), QRect(20, 104, 760, 18), 13, false, "#8A93A6",
              int(Qt::AlignCenter));
}

// The three header lines come from the bout's headline. The result line is fitted between 21
// pixels (the size the frame gives it) and 12, so a long verdict stays inside its 760-pixel width.
void FillHeader(QWidget* screen, const BoutContext& context) {
    const ResultsHeadline headline =
        FillResultsHeadline(context.Fighters(), context.Bout(), OutcomeOf(context));
    SetText(screen, "lblLocation", Text(headline.Location));
    SetText(screen, "lblDate", Text(headline.Date));
    if (auto* results = Find(screen, "lblFightResults")) {
        SetFittedText(results, Text(headline.FightResults), 21, 12);
    }
}

// Callers find these buttons again by object name: ShowWrapUp's autopilot clicks one, and
// RecordsUnwritten reads one. Keep the names stable.
QPushButton* MakeCommand(QWidget* screen, const QString& name, const QString& caption,
                         const QRect& geometry) {
    auto* button = new QPushButton(caption, screen);
    button->setObjectName(name);
    button->setGeometry(geometry);
    StyleCommand(button);
    return button;
}

namespace {

// Animates opacity through a new effect. A fade-out hides the widget when it finishes; in both
// directions the effect is then removed, so the widget paints normally afterwards. The animation
// deletes itself when stopped.
void Fade(QWidget* widget, bool in, int duration) {
    auto* effect = new QGraphicsOpacityEffect(widget);
    widget->setGraphicsEffect(effect);
    auto* animation = new QPropertyAnimation(effect, "opacity", widget);
    animation->setDuration(duration);
    animation->setStartValue(in ? 0.0 : 1.0);
    animation->setEndValue(in ? 1.0 : 0.0);
    QObject::connect(animation, &QPropertyAnimation::finished, widget, [widget, in] {
        if (!in) widget->hide();
        widget->setGraphicsEffect(nullptr);
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

QString Ratio(double value) {
    return Text(FormatNumber(value, kFormatRatio));
}

}  // namespace

// --- FAnnounceResults -----------------------------------------------------------------

FAnnounceResults::FAnnounceResults(ProgramServices& services, QWidget* parent)
    : QWidget(parent), services_(services) {
    InstallScreenKeys(this, {"cmdNavigate"}, {"cmdNavigate"});
    setObjectName("FAnnounceResults");
    setFixedSize(kScreenWidth, kScreenHeight);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    // A black window background shows wherever no picture is drawn, as between Run clearing fx_
    // and the first picture being applied.
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);

    fx_ = new QLabel(this);
    fx_->setObjectName("imgFX");
    fx_->setGeometry(rect());
    // fxNext_ carries the previous picture during PlayPicture's cross-fade and stays hidden
    // otherwise.
    fxNext_ = new QLabel(this);
    fxNext_->setObjectName("imgFXFade");
    fxNext_->setGeometry(rect());
    fxNext_->hide();

    // The announcement reads over the arena, above the figures in the ring; the panel is nearly
    // opaque, so a raised glove behind it never shows through the verdict.
    MakePanel(this, "shpBackdrop", QRect(40, 14, 720, 240), "rgba(255,228,43,70)", 238);
    // The gold frame lies 4 pixels round the winner's picture (606 + 4 = 610, 150 − 8 = 142). Both
    // stay hidden until Run shows a winner.
    fieldFrame_ = new QWidget(this);
    fieldFrame_->setObjectName("shpFX");
    fieldFrame_->setGeometry(606, 380, 150, 170);
    SetFillColor(fieldFrame_, QColor(kGold));
    field_ = new QLabel(this);
    field_->setObjectName("imgField");
    field_->setGeometry(610, 384, 142, 162);
    field_->hide();
    fieldFrame_->hide();

    // The shadow pane lies one pixel right and down, behind the front pane.
    for (int index : {1, 0}) {
        auto* pane = new QTextEdit(this);
        pane->setObjectName(QStringLiteral("txtCommentary_%1").arg(index));
        // Building index 1 first is what puts the shadow underneath, because later siblings paint
        // on top of earlier ones.
        pane->setGeometry(QRect(54, 22, 692, 218).translated(index, index));
        pane->setReadOnly(true);
        pane->setFrameShape(QFrame::NoFrame);
        pane->setFocusPolicy(Qt::NoFocus);
        // Clicks pass through the panes to the screen, whose mousePressEvent ends the pauses.
        // Without this, the text panes would take the press.
        pane->setAttribute(Qt::WA_TransparentForMouseEvents);
        pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pane->setFont(StyleFont(kAnnouncementPixels, true));
        pane->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
        pane->viewport()->setAutoFillBackground(false);
        panes_[std::size_t(index)] = pane;
        // Each pane is driven through its own TextViewBox. Run replaces both boxes, so each
        // announcement starts from fresh ones.
        boxes_[std::size_t(index)] = std::make_unique<TextViewBox>(pane);
    }
    navigate_ =
        MakeCommand(this, "cmdNavigate", QStringLiteral("Continue"), QRect(660, 556, 120, 32));
    // Continue stays off until Run has written everything. Its click sets closed_ and hides the
    // screen; Run's own connection ends the final wait.
    navigate_->setEnabled(false);
    connect(navigate_, &QPushButton::clicked, this, [this] {
        closed_ = true;
        hide();
    });
    hide();
}

FAnnounceResults::~FAnnounceResults() = default;

void FAnnounceResults::closeEvent(QCloseEvent* event) {
    // Closed with the program: the announcement ends where it is.
    closed_ = true;
    // Quitting the running loop lets Wait see closed_ and return at once instead of sleeping out
    // its time.
    if (currentWait_) currentWait_->quit();
    QWidget::closeEvent(event);
}

RichTextBox& FAnnounceResults::AnnouncementBox(int index) {
    // kAnnouncementFrontBox selects box 0, the front pane; any other index gives box 1, the shadow
    // pane.
    return *boxes_[std::size_t(index == kAnnouncementFrontBox ? 0 : 1)];
}

void FAnnounceResults::Write(const std::string& text, Long colour, double indentInches,
                             bool centred) {
    // Trailing breaks are cut before writing, and the type is refitted after every line. Because
    // the text only grows, the size can only step down during one announcement, until Run resets
    // it to full size.
    WriteAnnouncement(*this, WithoutTrailingBreaks(text), colour, false, indentInches, centred);
    FitAnnouncement();
}

// Tries 15 down to 10 pixels on both panes, measuring only the front pane's document at its
// content width, and keeps the first size whose height fits. If even 10 overflows, both panes are
// left at 10.
void FAnnounceResults::FitAnnouncement() {
    // A champion's titles and long names can run past the backdrop: the type gets smaller
    // until the last words are on it too.
    for (int size = kAnnouncementPixels; size >= kSmallestAnnouncementPixels; --size) {
        for (QTextEdit* pane : panes_) pane->setFont(StyleFont(size, true));
        QTextDocument* text = panes_[0]->document();
        text->setTextWidth(panes_[0]->contentsRect().width());
        if (text->size().height() <= panes_[0]->contentsRect().height()) return;
    }
}

// Cross-fade: fxNext_ takes the old pixmap and is raised, then put just under the backdrop so the
// text stays on top. It then fades out over 600 ms onto the new picture already in fx_. With no
// old picture, or with the screen hidden, the new picture simply replaces the old one.
void FAnnounceResults::PlayPicture(int number) {
    // The old picture fades out over the new one.
    const QPixmap old = fx_->pixmap();
    ApplyPicture(fx_, number);
    if (old.isNull() || !isVisible()) return;
    fxNext_->setPixmap(old);
    fxNext_->show();
    fxNext_->raise();
    fxNext_->stackUnder(findChild<QWidget*>("shpBackdrop"));
    Fade(fxNext_, false, 600);
}

// Records the asked length in waitsAsked_, then loops until the time is up or the screen is
// closed. A fixed wait keeps its own length; any other wait reads pause_ afresh on each turn. For
// example, with pause_ 3000 and a click at 1200 ms, EndPauses sets pause_ to 0 and quits the loop,
// left becomes 0 − 1200, and the wait ends.
void FAnnounceResults::Wait(int milliseconds, bool fixed) {
    const int asked = fixed ? milliseconds : pause_;
    waitsAsked_.push_back(asked);
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // Every turn reads the pause length again: a click may have ended it.
        const qint64 left = (fixed ? milliseconds : pause_) - clock.elapsed();
        if (left <= 0 || closed_) break;
        // A fresh loop each turn, with currentWait_ pointing at it, lets EndPauses or closeEvent
        // quit exactly the loop now running. The pointer is cleared before the loop goes out of
        // scope. The timer uses the loop as its context, so a timer from a loop that was quit
        // early never fires on a later one.
        QEventLoop loop;
        currentWait_ = &loop;
        currentWaitFixed_ = fixed;
        QTimer::singleShot(int(left), &loop, &QEventLoop::quit);
        loop.exec();
        currentWait_ = nullptr;
    }
}

// Zeroes pause_ for the rest of the announcement, not just the current wait. It quits the running
// loop only for a flexible wait; fixed waits run their full time.
void FAnnounceResults::EndPauses() {
    pause_ = 0;
    if (currentWait_ && !currentWaitFixed_) currentWait_->quit();
}

void FAnnounceResults::mousePressEvent(QMouseEvent* event) {
    EndPauses();
    QWidget::mousePressEvent(event);
}

void FAnnounceResults::keyPressEvent(QKeyEvent* event) {
    EndPauses();
    QWidget::keyPressEvent(event);
}

bool FAnnounceResults::eventFilter(QObject* watched, QEvent* event) {
    // Presses on any object this screen filters end the pauses as well; the event is still passed
    // on.
    if (event->type() == QEvent::MouseButtonPress) EndPauses();
    return QWidget::eventFilter(watched, event);
}

void FAnnounceResults::Run(const ResultAnnouncement& announcement, const BoutContext& context) {
    // The result kind picks the lines. Kinds 1–6 read the scorecards and a verdict. Kinds 7–13
    // read an ending and a closing. Kind 14 reads only a closing, and any other kind writes the
    // opening alone.
    const int kind = context.State.BoutResult;
    const int winner = context.State.BoutWinner;
    closed_ = false;
    waitsAsked_.clear();
    // Both panes are cleared, set back to full size and given new boxes, so nothing from a
    // previous bout carries over.
    for (std::size_t i = 0; i < 2; ++i) {
        panes_[i]->clear();
        panes_[i]->setFont(StyleFont(kAnnouncementPixels, true));
        boxes_[i] = std::make_unique<TextViewBox>(panes_[i]);
    }
    // pause_ restarts from startingPause_, because a click in the last announcement left it at 0.
    pause_ = startingPause_;
    navigate_->setEnabled(false);
    field_->hide();
    fieldFrame_->hide();
    fx_->clear();

    PlayPicture(10101);
    services_.stage.Adopt(this);
    show();
    raise();
    setFocus();
    // The opening picture holds for the pause less one second, never below zero: pause_ 3000 gives
    // 2000 ms, and 800 gives 0. Being fixed, this wait is not cut short by a click, though the
    // click has already zeroed pause_ for the waits that follow.
    Wait(std::max(0, pause_ - 1000), true);
    PlayPicture(10102);

    Write(announcement.Opening, kAnnouncementCyan, 0, false);
    Wait(pause_, false);
    // Scorecard results: an introduction, the three judges' lines indented one inch in gold, then
    // the verdict centred.
    if (kind >= 1 && kind <= 6) {
        Write(announcement.ScorecardsIntro, kAnnouncementCyan, 0, false);
        Wait(pause_, false);
        for (const std::string* line :
             {&announcement.JudgeLine1, &announcement.JudgeLine2, &announcement.JudgeLine3}) {
            Write(*line, kAnnouncementGold, 1.0, false);
            Wait(pause_, false);
        }
        Write(announcement.Verdict, kAnnouncementVerdict, 0, true);
    } else if (kind >= 7 && kind <= 13) {
        // A disqualification's ending stands apart from the other endings; black would vanish
        // into the dark arena, so it is read in white.
        Write(announcement.EndingText, kind == 12 ? 0x00FFFFFF : kAnnouncementCyan, 0, false);
        Wait(pause_, false);
        Write(announcement.Closing, kAnnouncementGold, 0, true);
    } else if (kind == 14) {
        Write(announcement.Closing, kAnnouncementCyan, 0, false);
    }
    // The winner's arena picture and portrait appear only for kinds 1–13 and a winner of 1 or 2.
    // Any other winner value leaves the field hidden.
    if (kind >= 1 && kind <= 13 && (winner == 1 || winner == 2)) {
        PlayPicture(winner == 1 ? 10106 : 10107);
        ShowFighterPicture(field_, context.Fighter(winner).Fighter, fieldFrame_);
        // Putting the gold frame beneath the portrait leaves it showing only as a 4-pixel border.
        fieldFrame_->stackUnder(field_);
    }

    navigate_->setEnabled(true);
    navigate_->setFocus();
    if (autoClose_ > 0) {
        // Under autopilot, Continue clicks itself after autoClose_ ms. The QPointer makes the late
        // call do nothing if the button is gone, and the enabled check skips a disabled button.
        QTimer::singleShot(autoClose_, navigate_, [button = QPointer<QPushButton>(navigate_)] {
            if (button && button->isEnabled()) button->click();
        });
    }
    // If closed_ is already set, for example because the program closed during a pause, no final
    // wait is entered. Otherwise this nested loop runs until Continue is clicked.
    if (!closed_) {
        QEventLoop loop;
        connect(navigate_, &QPushButton::clicked, &loop, &QEventLoop::quit);
        loop.exec();
    }
    hide();
}

// --- FPostFightResults ------------------------------------------------------------------

namespace {
// Parallel arrays: row i's caption and the base name of its value labels, which get _1 or _2 for
// each fighter. Fill writes the tale values in this same order, so the two must stay aligned.
const std::array<const char*, 9> kTaleCaptions = {
    "Control Factor:",  "Hitting Power:",     "Endurance:",        "Defense: ", "Punching:",
    "Counterpunching:", "Chin vs Knockdown:", "Chin vs Knockout:", "Recovery:"};
const std::array<const char*, 9> kTaleValues = {"lblCf", "lblHp",   "lblE10", "lblDefn", "lblPl",
                                                "lblCp", "lblKdr1", "lblKor", "lblKdr2"};
// Fill fills the first five summary rows by punch kind, kind k going to kSummaryValues[k − 1]; it
// fills the last four by name.
const std::array<const char*, 9> kSummaryCaptions = {"Jabs:",
                                                     "Hooks:",
                                                     "Crosses:",
                                                     "Combinations:",
                                                     "Uppercuts:",
                                                     "Punching Accuracy:",
                                                     "Knockdowns Scored:",
                                                     "Cuts Suffered:",
                                                     "Performance Points:"};
const std::array<const char*, 9> kSummaryValues = {
    "lblJabs",      "lblHooks",     "lblCrosses",      "lblCombos",    "lblUpperCuts",
    "lblPAccuracy", "lblKDsScored", "lblCutsSuffered", "lblPerfPoints"};

constexpr QRect kTablePanel(110, 168, 580, 356);
}  // namespace

FPostFightResults::FPostFightResults(QWidget* parent) : QWidget(parent) {
    InstallScreenKeys(this, {"cmdNavigate"}, {});
    BuildWrapUpFrame(this, "FPostFightResults", QStringLiteral("Post Fight Wrapup -- Details"),
                     1014);
    MakePanel(this, "shpTable", kTablePanel, "rgba(238,189,86,110)", 200);
    for (int k = 1; k <= 2; ++k) {
        // Fighter 1's name starts 16 pixels inside the panel's left edge, and fighter 2's ends 16
        // inside its right edge. That gives 110 + 16 = 126 and 689 − 16 − 190 = 483, since right()
        // is 689.
        const int x = k == 1 ? kTablePanel.x() + 16 : kTablePanel.right() - 16 - 190;
        MakeLabel(this, QStringLiteral("lblFighter_%1").arg(k), QString(),
                  QRect(x, kTablePanel.y() + 12, 190, 30), 19, true,
                  k == 1 ? kBlueCorner : kRedCorner, int(Qt::AlignCenter));
    }
    const QStringList captions = {QStringLiteral("Summary"), QStringLiteral("Tale of the Tape")};
    for (int t = 0; t < 2; ++t) {
        auto* tab = new QPushButton(captions[t], this);
        tab->setObjectName(QStringLiteral("optTab_%1").arg(t));
        // The two tabs sit side by side at x 124 and 274, starting 26 pixels above the panel and
        // overlapping its top edge by one pixel (142 + 27 = 169).
        tab->setGeometry(kTablePanel.x() + 14 + (1 - t) * 0 + t * 150, kTablePanel.y() - 26, 146,
                         27);
        StyleTab(tab, QColor(BgrColor(0x56BDEE)).name(), QColor(BgrColor(0xCCF8FF)).name(),
                 QStringLiteral("#1B2436"));
        // SelectTab keeps the two tabs exclusive by setting both tabs' checked state itself.
        tab->setAutoExclusive(false);
        connect(tab, &QPushButton::clicked, this, [this, t] { SelectTab(t); });
        tabs_[std::size_t(t)] = tab;

        auto* page = new QWidget(this);
        page->setObjectName(QStringLiteral("fraPage_%1").arg(t));
        page->setGeometry(kTablePanel.x(), kTablePanel.y() + 50, kTablePanel.width(), 300);
        const auto& rowCaptions = t == 0 ? kSummaryCaptions : kTaleCaptions;
        const auto& rowValues = t == 0 ? kSummaryValues : kTaleValues;
        // Rows are 32 pixels apart, so nine rows take 288 of the page's 300. The even rows 0, 2,
        // 4, 6 and 8 get a faint stripe.
        for (int i = 0; i < 9; ++i) {
            const int y = i * 32;
            if (i % 2 == 0) {
                auto* stripe = new QWidget(page);
                stripe->setObjectName(QStringLiteral("shpStripe%1_%2").arg(t).arg(i));
                stripe->setGeometry(10, y, kTablePanel.width() - 20, 32);
                SetFillColor(stripe, QColor(255, 255, 255, 14));
            }
            MakeLabel(page, QStringLiteral("%1_%2").arg(t == 0 ? "lblSummary" : "lblToT").arg(i),
                      rowCaptions[std::size_t(i)], QRect(200, y, 180, 32), 14, false, "#C9D1E0",
                      int(Qt::AlignCenter));
            for (int k = 1; k <= 2; ++k) {
                // Value labels are named base_k, as "lblCf_1", and read "0" until Fill writes
                // them.
                MakeLabel(page, QStringLiteral("%1_%2").arg(rowValues[std::size_t(i)]).arg(k),
                          QStringLiteral("0"),
                          QRect(k == 1 ? 16 : kTablePanel.width() - 16 - 190, y, 190, 32), 18, true,
                          "#F2F4F7", int(Qt::AlignCenter));
            }
        }
        pages_[std::size_t(t)] = page;
    }
    auto* next =
        MakeCommand(this, "cmdNavigate", QStringLiteral("Next  \u25B8"), QRect(660, 552, 120, 34));
    connect(next, &QPushButton::clicked, this, [this] {
        hide();
        emit Forward();
    });
    // A fresh screen opens on the summary; showing it for a bout turns to the tale of the tape.
    SelectTab(0);
    hide();
}

void FPostFightResults::SelectTab(int tab) {
    tabs_[std::size_t(tab)]->setChecked(true);
    tabs_[std::size_t(1 - tab)]->setChecked(false);
    // The checked states are always reset, but the pages switch only on a real change of tab. The
    // fade runs only while the screen is visible, so the switch Fill makes before the screen is
    // shown is immediate.
    if (selected_ == tab) return;
    selected_ = tab;
    pages_[std::size_t(1 - tab)]->hide();
    pages_[std::size_t(tab)]->show();
    if (isVisible()) Fade(pages_[std::size_t(tab)], true, 300);
}

void FPostFightResults::Fill(const BoutContext& context) {
    FillHeader(this, context);
    // The per-round arrays are read at the bout's current round. Chin vs knockout and recovery
    // come from the fighter record instead.
    const int round = context.State.CurrentRound;
    for (int k = 1; k <= 2; ++k) {
        const CCombatant& f = context.Fighter(k);
        const CCombatant& o = context.Fighter(k == 1 ? 2 : 1);
        SetText(this, QStringLiteral("lblFighter_%1").arg(k), Text(f.Fighter.LastName));
        const std::array<long, 9> tale = {f.ControlFactor[round],
                                          f.HittingPower[round],
                                          f.Stamina[round],
                                          f.Defense[round],
                                          long(f.Punching[round]) + o.Defense[round],
                                          f.Counterpunching[round],
                                          f.ChinVsKnockdown[round],
                                          f.Fighter.ChinVsKnockout,
                                          f.Fighter.Recovery};
        for (std::size_t i = 0; i < 9; ++i) {
            SetText(this, QStringLiteral("%1_%2").arg(kTaleValues[i]).arg(k),
                    QString::number(tale[i]));
        }
        // The landed total for each of punch kinds 1 to 5 is shown times four, so 23 landed shows
        // as 92.
        for (int kind = 1; kind <= 5; ++kind) {
            SetText(this, QStringLiteral("%1_%2").arg(kSummaryValues[std::size_t(kind - 1)]).arg(k),
                    QString::number(4 * f.LandedTotal(kind, 0)));
        }
        SetText(this, QStringLiteral("lblPAccuracy_%1").arg(k),
                Text(PunchingAccuracyText(f)) + QStringLiteral("%"));
        SetText(this, QStringLiteral("lblKDsScored_%1").arg(k),
                QString::number(f.KnockdownsScored));
        SetText(this, QStringLiteral("lblCutsSuffered_%1").arg(k), QString::number(CutCount(f)));
        SetText(this, QStringLiteral("lblPerfPoints_%1").arg(k),
                QString::number(double(BoutPerformance(context, k))));
    }
    SelectTab(1);
}

// --- FPostFightScoreCard -----------------------------------------------------------------

FPostFightScoreCard::FPostFightScoreCard(QWidget* parent) : QWidget(parent) {
    InstallScreenKeys(this);
    BuildWrapUpFrame(this, "FPostFightScoreCard",
                     QStringLiteral("Post Fight Wrapup -- Score Cards"), 1015);
    BuildScoreCards(this, QRect(24, 132, 752, 410));
    AddBackAndNext(this);
    hide();
}

void FPostFightScoreCard::Fill(const BoutContext& context) {
    FillHeader(this, context);
    FillScoreCard(this, context.Fighters(), context.Bout(), context.State);
}

// --- FPostFightStats -----------------------------------------------------------------------

namespace {
struct StatsRow {
    // A null opponentValue gives a single centred value. Otherwise the cell splits into two
    // half-width values with a slash between them.
    const char* caption;
    const char* value;
    const char* opponentValue;  // null: one value
};
const std::array<StatsRow, 10> kStatsRows = {{
    {"Won - Lost - Drawn", "lblWonLostDraw", nullptr},
    {"Winning Percentage", "lblWonLostPct", nullptr},
    {"Knockouts - TKOs", "lblKosTkos", nullptr},
    {"KO / TKO Percentage", "lblKoTkoPct", nullptr},
    {"Performance Rating", "lblPerformance", nullptr},
    {"Knockdowns  (For / Against)", "lblKDsFor", "lblKDsForOpp"},
    {"Punching Accuracy  (Own / Opp.)", "lblPAccuracy", "lblPAccuracyOpp"},
    {"Cuts  (Suffered / Inflicted)", "lblCuts", "lblCutsOpp"},
    {"Total Rounds", "lblTotalRounds", nullptr},
    {"Average Rounds", "lblAvgRounds", nullptr},
}};
constexpr QRect kStatsPanel(28, 130, 744, 412);
constexpr int kStatsCaptionWidth = 256;
constexpr int kStatsColumnWidth = 232;
}  // namespace

FPostFightStats::FPostFightStats(ProgramServices& services, QWidget* parent)
    : QWidget(parent), services_(services) {
    InstallScreenKeys(this);
    BuildWrapUpFrame(this, "FPostFightStats", QStringLiteral("Post Fight Wrapup -- Statistics"),
                     1016);
    MakePanel(this, "shpTable", kStatsPanel, "rgba(238,189,86,110)", 200);
    const int left = kStatsPanel.x() + 12;
    for (int k = 1; k <= 2; ++k) {
        // Left is 28 + 12 = 40, so fighter 1's column starts at 40 + 256 = 296 and fighter 2's at
        // 528.
        const int x = left + kStatsCaptionWidth + (k - 1) * kStatsColumnWidth;
        MakeLabel(this, QStringLiteral("lblFighters_%1").arg(k), QString(),
                  QRect(x, kStatsPanel.y() + 8, kStatsColumnWidth, 28), 16, true,
                  k == 1 ? kBlueCorner : kRedCorner, int(Qt::AlignCenter));
    }
    for (std::size_t i = 0; i < kStatsRows.size(); ++i) {
        // Rows run 26 pixels apart from y 172; the tenth row, index 9, starts at 406.
        const int y = kStatsPanel.y() + 42 + int(i) * 26;
        if (i % 2 == 0) {
            auto* stripe = new QWidget(this);
            stripe->setObjectName(QStringLiteral("shpStripe_%1").arg(i));
            stripe->setGeometry(left, y, kStatsPanel.width() - 24, 26);
            SetFillColor(stripe, QColor(255, 255, 255, 14));
        }
        const StatsRow& row = kStatsRows[i];
        MakeLabel(this, QStringLiteral("lblStatsCaption_%1").arg(i), row.caption,
                  QRect(left + 8, y, kStatsCaptionWidth - 8, 26), 13, false, "#C9D1E0");
        for (int k = 1; k <= 2; ++k) {
            const int x = left + kStatsCaptionWidth + (k - 1) * kStatsColumnWidth;
            if (!row.opponentValue) {
                MakeLabel(this, QStringLiteral("%1_%2").arg(row.value).arg(k), QString(),
                          QRect(x, y, kStatsColumnWidth, 26), 14, true, "#F2F4F7",
                          int(Qt::AlignCenter));
                continue;
            }
            // With half at 116, the own value is 108 wide and right-aligned up to x + 108. The
            // 16-pixel slash fills x + 108 to x + 124, and the opponent's value is left-aligned
            // from x + 124.
            const int half = kStatsColumnWidth / 2;
            MakeLabel(this, QStringLiteral("%1_%2").arg(row.value).arg(k), QString(),
                      QRect(x, y, half - 8, 26), 14, true, "#F2F4F7",
                      int(Qt::AlignRight | Qt::AlignVCenter));
            MakeLabel(this, QStringLiteral("lblSlash%1_%2").arg(i).arg(k), "/",
                      QRect(x + half - 8, y, 16, 26), 14, false, "#8A93A6", int(Qt::AlignCenter));
            MakeLabel(this, QStringLiteral("%1_%2").arg(row.opponentValue).arg(k), QString(),
                      QRect(x + half + 8, y, half - 8, 26), 14, true, "#C9D1E0",
                      int(Qt::AlignLeft | Qt::AlignVCenter));
        }
    }
    // The titles start at 130 + 42 + 10 × 26 + 6 = 438. The lists below run to 16 pixels above the
    // panel's bottom edge at 541, which gives them 87 pixels of height.
    const int titlesTop = kStatsPanel.y() + 42 + int(kStatsRows.size()) * 26 + 6;
    MakeLabel(this, "lblStatsCaption_Titles", "Titles Held",
              QRect(left + 8, titlesTop, kStatsCaptionWidth - 8, 26), 13, false, "#C9D1E0");
    for (int k = 1; k <= 2; ++k) {
        auto* titles = new QListWidget(this);
        titles->setObjectName(QStringLiteral("lstFtrTitles_%1").arg(k));
        titles->setGeometry(left + kStatsCaptionWidth + (k - 1) * kStatsColumnWidth + 8,
                            titlesTop + 2, kStatsColumnWidth - 16,
                            kStatsPanel.bottom() - titlesTop - 16);
        titles->setFont(StyleFont(12));
        titles->setFocusPolicy(Qt::NoFocus);
        titles->setStyleSheet(
            QStringLiteral("QListWidget { background: rgba(0,0,0,90); color: #FFE42B;"
                           " border: 1px solid rgba(255,255,255,40); border-radius: 4px; }"));
    }

    auto* back =
        MakeCommand(this, "cmdNavigate_0", QStringLiteral("\u25C2  Back"), QRect(20, 552, 120, 34));
    auto* print =
        MakeCommand(this, "cmdPrint", QStringLiteral("Print..."), QRect(170, 552, 120, 34));
    print->setToolTip(QStringLiteral("The bout's result sheet and commentary, to print or save"));
    connect(print, &QPushButton::clicked, this, &FPostFightStats::PrintResults);
    auto* update = MakeCommand(this, "cmdUpdateStats", QStringLiteral("Update Records"),
                               QRect(330, 552, 140, 34));
    update->setToolTip(QStringLiteral("Write both fighters' new records to the roster"));
    // Across the panel's foot, under the titles, so the longest names fit.
    MakeLabel(this, "lblUpdateStatus", QString(), QRect(28, 530, 744, 14), 12, true, "#8FE08F",
              int(Qt::AlignCenter))
        ->hide();
    auto* rematch =
        MakeCommand(this, "cmdRematch", QStringLiteral("Rematch"), QRect(500, 552, 120, 34));
    auto* done =
        MakeCommand(this, "cmdNavigate_1", QStringLiteral("Finish"), QRect(660, 552, 120, 34));
    // Leaving by Back or by Finish clears RematchRequested, so only the Rematch command goes
    // forward with it at −1. Back needs no records check.
    connect(back, &QPushButton::clicked, this, [this] {
        if (context_) context_->State.RematchRequested = 0;
        hide();
        emit Navigate(false);
    });
    connect(done, &QPushButton::clicked, this, [this] {
        if (!MayLeave()) return;
        if (context_) context_->State.RematchRequested = 0;
        hide();
        emit Navigate(true);
    });
    // The close check gives a warning text only while this screen is visible with records
    // unwritten; otherwise it gives an empty string.
    services_.stage.AddCloseCheck(this, [this] {
        return isVisible() && RecordsUnwritten()
                   ? QStringLiteral("The bout's new records are not written to the roster.")
                   : QString();
    });
    connect(update, &QPushButton::clicked, this, &FPostFightStats::UpdateStats);
    connect(rematch, &QPushButton::clicked, this, &FPostFightStats::RequestRematch);
    hide();
}

void FPostFightStats::Fill(BoutContext& context) {
    // The pointer is used later by UpdateStats, PrintResults, Sheet and the rematch flag, so the
    // context must stay alive while the screen can be used.
    context_ = &context;
    FillHeader(this, context);
    const NTitles titles(services_.db);
    for (int k = 1; k <= 2; ++k) {
        const CFighter& f = context.Fighter(k).Fighter;
        SetFittedText(Find(this, QStringLiteral("lblFighters_%1").arg(k)), Text(f.DisplayName(0)),
                      16, 11);
        SetText(this, QStringLiteral("lblWonLostDraw_%1").arg(k), Text(f.RecordText()));
        SetText(this, QStringLiteral("lblWonLostPct_%1").arg(k), Ratio(f.WinPct()));
        SetText(this, QStringLiteral("lblKosTkos_%1").arg(k),
                QStringLiteral("%1 - %2").arg(f.Knockouts).arg(f.TKOs));
        SetText(this, QStringLiteral("lblKoTkoPct_%1").arg(k), Ratio(f.KnockoutPct()));
        SetText(this, QStringLiteral("lblPerformance_%1").arg(k),
                QString::number(f.PerformanceRating));
        SetText(this, QStringLiteral("lblKDsFor_%1").arg(k), QString::number(f.KnockdownsFor));
        SetText(this, QStringLiteral("lblKDsForOpp_%1").arg(k),
                QString::number(f.KnockdownsAgainst));
        SetText(this, QStringLiteral("lblPAccuracy_%1").arg(k), Ratio(f.PunchingAccuracy()));
        SetText(this, QStringLiteral("lblPAccuracyOpp_%1").arg(k),
                Ratio(f.OpponentPunchingAccuracy()));
        SetText(this, QStringLiteral("lblCuts_%1").arg(k), QString::number(f.Cuts));
        SetText(this, QStringLiteral("lblCutsOpp_%1").arg(k), QString::number(f.OpCuts));
        SetText(this, QStringLiteral("lblTotalRounds_%1").arg(k), QString::number(f.TotalRounds));
        SetText(this, QStringLiteral("lblAvgRounds_%1").arg(k), Ratio(f.AverageRounds()));
        if (auto* list = Find<QListWidget>(this, QStringLiteral("lstFtrTitles_%1").arg(k))) {
            FillListRows(list, titles.FillTitleList(f));
        }
    }
    DecorateScreen(this, context.Bout().BoutKind);
}

// Writes each fighter's pending history entries, then that fighter's compiled statistics. Each
// fighter's list is emptied right after its own update, so a second run does not add the same
// entries again. Any failure shows a warning and leaves the command enabled.
void FPostFightStats::UpdateStats() {
    if (!context_) return;
    auto* command = Find<QPushButton>(this, "cmdUpdateStats");
    try {
        NFighters fighters(services_.db);
        for (int k = 1; k <= 2; ++k) {
            CCombatant& f = context_->Fighter(k);
            // The bout's history line goes into the store with the counters it explains.
            for (CHistoryEntry& entry : f.NewHistory) fighters.AddHistory(entry, false);
            fighters.UpdateCompiledStats(f.Fighter, 2, k == 2);
            f.NewHistory.clear();
        }
    } catch (const std::exception& error) {
        QMessageBox::warning(this, QStringLiteral("Korvell 2001"),
                             QStringLiteral("The fighters' records could not be updated.\n\n%1")
                                 .arg(Text(error.what())));
        return;
    }
    // Said where the user is looking: the command itself and a line above it.
    if (command) {
        // Disabling the command is how RecordsUnwritten learns that the records are written.
        command->setEnabled(false);
        command->setText(QStringLiteral("Records Updated"));
    }
    // The status line is fitted between 12 and 9 pixels, and its tooltip holds the full text in
    // case it is cut.
    if (auto* status = Find<QLabel>(this, "lblUpdateStatus")) {
        const auto& one = context_->Fighter(1).Fighter;
        const auto& two = context_->Fighter(2).Fighter;
        const QString text = QStringLiteral("Written to the roster: %1 (%2) and %3 (%4).")
                                 .arg(Text(one.LastName).trimmed(), Text(one.RecordText()),
                                      Text(two.LastName).trimmed(), Text(two.RecordText()));
        SetFittedText(status, text, 12, 9);
        status->setToolTip(text);
        status->show();
    }
}

// Copies the fighters, bout and state, and takes the commentary log's text as one string. With no
// bout filled, it returns an empty sheet.
BoutSheet FPostFightStats::Sheet() const {
    BoutSheet sheet;
    if (!context_) return sheet;
    sheet.Fighters = context_->Fighters();
    sheet.Bout = context_->Bout();
    sheet.State = context_->State;
    sheet.Commentary = context_->State.CommentaryLog.str();
    return sheet;
}

void FPostFightStats::PrintResults() {
    if (!context_) return;
    // Only ReportError is caught here. When a report fails, a warning is shown and nothing is
    // printed. The printing screen takes the standard file picker for saving.
    try {
        const BoutSheet sheet = Sheet();
        Report results = FightResultsReport(services_.env, sheet);
        Report commentary = CommentarySheetReport(services_.env, sheet);
        FPrinting printing(services_.stage, StandardPickers(services_.db, services_.env).file);
        printing.ShowReport(std::move(results), std::move(commentary));
    } catch (const ReportError& error) {
        QMessageBox::warning(this, QStringLiteral("Korvell 2001"), Text(error.what()));
    }
}

// True only with a filled bout and an Update Records command that is both enabled and not hidden.
bool FPostFightStats::RecordsUnwritten() const {
    const auto* update = Find<QPushButton>(this, "cmdUpdateStats");
    return context_ && update && update->isEnabled() && !update->isHidden();
}

// Leaves at once when asking is off for this showing (autopilot), when the records are already
// written, or when the user has turned the question off. Otherwise Keep writes the records and
// leaves only if that worked, Discard leaves, and Cancel stays. The don't-ask choice is saved
// unless the answer was Cancel, and a failure to save it is ignored.
bool FPostFightStats::MayLeave() {
    if (!askBeforeLeaving_ || !RecordsUnwritten() ||
        !AppSettingIsTrue(services_.env, kAskToUpdateRecords, true)) {
        return true;
    }
    bool dontAsk = false;
    const WorkAnswer answer = AskAboutWork(
        this,
        QStringLiteral("Both fighters' new records are not written to the roster yet. Write "
                       "them now?"),
        QStringLiteral("Write Records"), QStringLiteral("Go On Without Writing"), &dontAsk);
    if (dontAsk && answer != WorkAnswer::Cancel) {
        try {
            SaveAppSetting(services_.env, kAskToUpdateRecords, false);
        } catch (const std::exception&) {
            // The question comes back next time: nothing else is lost.
        }
    }
    if (answer == WorkAnswer::Keep) {
        UpdateStats();
        return !RecordsUnwritten();
    }
    return answer == WorkAnswer::Discard;
}

void FPostFightStats::RequestRematch() {
    if (!MayLeave()) return;
    // −1 marks the rematch. The screen then leaves forward like Finish, after the same records
    // check.
    if (context_) context_->State.RematchRequested = -1;
    hide();
    emit Navigate(true);
}

// --- PostFightScreens -----------------------------------------------------------------------

PostFightScreens::PostFightScreens(ProgramServices& services) : services_(services) {}

PostFightScreens::~PostFightScreens() {
    // The screens are created without a parent here, so this owner deletes them. A screen never
    // made is null, and deleting null does nothing.
    for (QWidget* screen :
         std::initializer_list<QWidget*>{announcer_, results_, scoreCard_, punchStats_, stats_}) {
        delete screen;
    }
}

FAnnounceResults* PostFightScreens::Announcer() {
    if (!announcer_) announcer_ = new FAnnounceResults(services_);
    return announcer_;
}

FPostFightResults* PostFightScreens::ResultsScreen() {
    if (!results_) {
        // The results screen only goes forward, so its Forward signal sets lastForward_ to true.
        // Each lazy getter connects its screen's signal once, when the screen is made.
        results_ = new FPostFightResults();
        QObject::connect(results_, &FPostFightResults::Forward, [this] { lastForward_ = true; });
    }
    return results_;
}

FPostFightScoreCard* PostFightScreens::ScoreCardScreen() {
    if (!scoreCard_) {
        scoreCard_ = new FPostFightScoreCard();
        QObject::connect(scoreCard_, &FPostFightScoreCard::Navigate,
                         [this](bool forward) { lastForward_ = forward; });
    }
    return scoreCard_;
}

FPostFightPunchStats* PostFightScreens::PunchStatsScreen() {
    if (!punchStats_) {
        punchStats_ = new FPostFightPunchStats();
        QObject::connect(punchStats_, &FPostFightPunchStats::Navigate,
                         [this](bool forward) { lastForward_ = forward; });
    }
    return punchStats_;
}

FPostFightStats* PostFightScreens::StatsScreen() {
    if (!stats_) {
        stats_ = new FPostFightStats(services_);
        QObject::connect(stats_, &FPostFightStats::Navigate,
                         [this](bool forward) { lastForward_ = forward; });
    }
    return stats_;
}

// Finds a screen that has been made by its object name, such as "FPostFightStats". Screens not yet
// made, and unknown names, give null.
QWidget* PostFightScreens::Form(const std::string& name) const {
    for (QWidget* screen :
         std::initializer_list<QWidget*>{announcer_, results_, scoreCard_, punchStats_, stats_}) {
        if (screen && screen->objectName() == QString::fromStdString(name)) return screen;
    }
    return nullptr;
}

void PostFightScreens::Announce(const ResultAnnouncement& announcement,
                                const BoutContext& context) {
    if (services_.stage.Quitting()) return;
    FAnnounceResults* screen = Announcer();
    // Under autopilot, the starting pause is capped at kPauseMs and the screen closes itself after
    // autopilotMs_. For example, autopilot 500 with a larger kPauseMs gives a 500 ms starting
    // pause.
    if (autopilotMs_ > 0) {
        screen->SetStartingPause(std::min(FAnnounceResults::kPauseMs, autopilotMs_));
        screen->SetAutoClose(autopilotMs_);
    }
    screen->Run(announcement, context);
}

bool PostFightScreens::ShowWrapUp(QWidget* screen, QAbstractButton* autopilotCommand) {
    // A program that is quitting leaves the wrap-up going forward, so the screens' round never
    // comes back to one of them.
    if (services_.stage.Quitting()) return true;
    // lastForward_ is reset before showing, so a screen closed without a navigation signal counts
    // as going back. The screen's signals set it while the modal showing runs, and it is read once
    // ShowModal returns.
    lastForward_ = false;
    // Under autopilot, the given command clicks itself after autopilotMs_ ms, but only if the
    // screen still shows it.
    if (autopilotMs_ > 0 && autopilotCommand) {
        QTimer::singleShot(autopilotMs_, autopilotCommand,
                           [command = QPointer<QAbstractButton>(autopilotCommand)] {
                               if (command && command->isVisible()) command->click();
                           });
    }
    services_.stage.ShowModal(screen);
    return lastForward_ || services_.stage.Quitting();
}

bool PostFightScreens::Results(BoutContext& context) {
    FPostFightResults* screen = ResultsScreen();
    screen->Fill(context);
    DecorateScreen(screen, context.Bout().BoutKind);
    // The results screen's only command is cmdNavigate, which goes forward.
    return ShowWrapUp(screen, Find<QAbstractButton>(screen, "cmdNavigate"));
}

bool PostFightScreens::ScoreCards(BoutContext& context) {
    FPostFightScoreCard* screen = ScoreCardScreen();
    screen->Fill(context);
    DecorateScreen(screen, context.Bout().BoutKind);
    return ShowWrapUp(screen, Find<QAbstractButton>(screen, "cmdNavigate_1"));
}

bool PostFightScreens::PunchStats(BoutContext& context) {
    FPostFightPunchStats* screen = PunchStatsScreen();
    screen->Fill(context);
    DecorateScreen(screen, context.Bout().BoutKind);
    return ShowWrapUp(screen, Find<QAbstractButton>(screen, "cmdNavigate_1"));
}

bool PostFightScreens::Stats(BoutContext& context) {
    FPostFightStats* screen = StatsScreen();
    screen->Fill(context);
    // Under autopilot the statistics screen does not ask about unwritten records, so the automatic
    // Finish click leaves at once.
    screen->SetAskBeforeLeaving(autopilotMs_ <= 0);
    return ShowWrapUp(screen, Find<QAbstractButton>(screen, "cmdNavigate_1"));
}

}  // namespace korvell::ui
