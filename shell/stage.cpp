/*
 * Provides the black top-level stage and the intro shown on it. FBlackBG keeps a fixed-size area
 * centred in its window; Adopt and Release move screens into and out of that area. ShowModal runs
 * a screen in a nested event loop, which a ModalWatcher ends when the screen hides, closes or is
 * destroyed. closeEvent gathers the messages of the registered close checks, asks once, then
 * closes every visible screen and puts back the saved mode. IntroView plays an animation file, or
 * paints a title card for kDurationMs, and emits Finished once; RunIntro hides the area until
 * then.
 */
#include "shell/stage.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "shell/form_helpers.h"
#include "shell/pictures.h"

namespace korvell::ui {

namespace {

// Logical size of the intro card; IntroRect scales it to fit the stage.
constexpr int kIntroWidth = 640;
constexpr int kIntroHeight = 480;

// Hides or destroys: either way a modal screen is done.
class ModalWatcher : public QObject {
  public:
    // Parented to the screen, so destroying the screen destroys the watcher too, and its
    // destructor ends the loop.
    ModalWatcher(QWidget* screen, QEventLoop* loop) : QObject(screen), loop_(loop) {
        screen->installEventFilter(this);
    }
    ~ModalWatcher() override { loop_->quit(); }

  protected:
    // Returns false, so the screen still receives every event it watches.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide || event->type() == QEvent::Close) loop_->quit();
        return false;
    }

  private:
    QEventLoop* loop_;
};

}  // namespace

// The fit is the smaller of the width and height ratios, cut down to whole hundredths and never
// below 1.0. A fit of 1.237 gives 1.23; a monitor smaller than the screen, or an empty size, gives
// 1.0.
double DisplayScaleFactor(QSize monitor) {
    if (monitor.isEmpty()) return 1.0;
    const double fit =
        std::min(monitor.width() / double(kScreenWidth), monitor.height() / double(kScreenHeight));
    // Whole hundredths keep the arithmetic of the widget layer exact enough for crisp lines.
    return std::max(1.0, std::floor(fit * 100.0) / 100.0);
}

// --- the stage --------------------------------------------------------------------

FBlackBG::FBlackBG(Presentation presentation) : presentation_(presentation) {
    setObjectName("FBlackBG");
    setWindowTitle("Korvell 2001");
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    area_ = new QWidget(this);
    area_->setObjectName("ScreenArea");
    area_->setFixedSize(kScreenWidth, kScreenHeight);
    // Placeholder mode until Start reads the monitor.
    mode_ = {kScreenWidth, kScreenHeight, 32};
    saved_ = mode_;
    resize(kScreenWidth, kScreenHeight);
}

FBlackBG::~FBlackBG() = default;

void FBlackBG::Start() {
    // With no monitor the placeholder stays, and closeEvent later puts back that placeholder.
    if (const QScreen* monitor = screen()) {
        saved_ = {monitor->size().width(), monitor->size().height(), monitor->depth()};
        mode_ = saved_;
    }
    if (presentation_ == Presentation::FullScreen) {
        setGeometry(screen() ? screen()->geometry() : QRect(0, 0, kScreenWidth, kScreenHeight));
        showFullScreen();
    } else {
        resize(kScreenWidth, kScreenHeight);
        show();
    }
    // Lets the window appear before Start returns.
    QCoreApplication::processEvents();
}

int FBlackBG::SetDisplayMode(int width, int height, int bitsPerPixel) {
    // The result is −2 for a refused size and 0 for an accepted one. A depth of −1 keeps the
    // current depth. The mode is only recorded and the area recentred.
    if (width <= 0 || height <= 0) return -2;  // refused: the display stays as it was
    mode_ = {width, height, bitsPerPixel == -1 ? mode_.bitsPerPixel : bitsPerPixel};
    PlaceArea();
    update();
    return 0;
}

void FBlackBG::RunIntro(const QString& introFile, std::function<void()> done) {
    SetDisplayMode(kIntroWidth, kIntroHeight);
    area_->hide();
    // The intro covers the whole stage and takes the focus, so any key can end it.
    intro_ = new IntroView(this, introFile);
    intro_->setGeometry(rect());
    connect(intro_, &IntroView::Finished, this, [this, done = std::move(done)] {
        intro_->hide();
        // deleteLater, because this slot runs inside the intro's own Finished signal.
        intro_->deleteLater();
        intro_ = nullptr;
        SetDisplayMode(kScreenWidth, kScreenHeight);
        area_->show();
        if (done) done();
    });
    intro_->show();
    intro_->setFocus();
}

bool FBlackBG::IntroRunning() const {
    return intro_ != nullptr;
}

void FBlackBG::EndIntro() {
    // Ends the intro through the same Finished path that a click takes.
    if (intro_) intro_->Finish();
}

void FBlackBG::Adopt(QWidget* screen) {
    // A second Adopt of the same screen changes nothing, including its size and place.
    if (!screen || screen->parentWidget() == area_) return;
    const bool shown = screen->isVisible();
    // Reparenting hides the widget, which is why its visibility is saved first and restored after.
    screen->setParent(area_, Qt::Widget | Qt::FramelessWindowHint);
    screen->setFixedSize(kScreenWidth, kScreenHeight);
    screen->move(0, 0);
    if (shown) screen->show();
}

void FBlackBG::Release(QWidget* screen) {
    if (!screen || screen->parentWidget() != area_) return;
    screen->hide();
    // A released screen becomes a hidden, frameless top-level window.
    screen->setParent(nullptr, Qt::Window | Qt::FramelessWindowHint);
}

void FBlackBG::ShowModal(QWidget* screen) {
    // Once quitting has begun, no modal wait starts; the screen is only hidden.
    if (quitting_) {
        if (screen) screen->hide();
        return;
    }
    Adopt(screen);
    QList<QPointer<QWidget>> disabled;
    // Only siblings that were enabled are disabled and recorded, so only they are re-enabled
    // afterwards. The QPointers skip any that are destroyed during the wait.
    for (auto* other : area_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other != screen && other->isEnabled()) {
            other->setEnabled(false);
            disabled.append(other);
        }
    }
    QEventLoop loop;
    // The watcher lives only as long as this wait: a screen shown modally again later must not
    // reach back to a loop that has ended.
    QPointer<ModalWatcher> watcher = new ModalWatcher(screen, &loop);
    screen->show();
    screen->raise();
    screen->activateWindow();
    screen->setFocus();
    // The keyboard starts on the control the screen chose (its "startControl" property, or a
    // focus proxy it keeps for good). Otherwise the screen holds the focus itself, so Enter
    // and Escape reach its default and back commands and Tab its first control.
    auto* start = qobject_cast<QWidget*>(screen->property(kStartControl).value<QObject*>());
    // The chosen control is used only if it is inside the screen, visible and enabled.
    if (start && screen->isAncestorOf(start) && start->isVisibleTo(screen) && start->isEnabled()) {
        start->setFocus(Qt::TabFocusReason);
    }
    if (!screen->focusWidget() || !screen->isAncestorOf(screen->focusWidget())) {
        // Fallback: walks the focus chain from the screen to the first visible, enabled descendant
        // that takes Tab focus.
        for (QWidget* next = screen->nextInFocusChain(); next && next != screen;
             next = next->nextInFocusChain()) {
            if (screen->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) &&
                next->isVisibleTo(screen) && next->isEnabled()) {
                next->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
    // Blocks the caller until the watcher quits the loop.
    loop.exec();
    // If the screen was destroyed, the watcher went with it and the QPointer is null, so this
    // delete does nothing.
    delete watcher;
    for (const auto& other : disabled) {
        if (other) other->setEnabled(true);
    }
}

void FBlackBG::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceArea();
    // Keeps the intro covering the whole stage.
    if (intro_) intro_->setGeometry(rect());
}

void FBlackBG::PlaceArea() {
    // On a stage smaller than the area, the area is pinned to the top-left instead of going to
    // negative offsets.
    area_->move(std::max(0, (width() - kScreenWidth) / 2),
                std::max(0, (height() - kScreenHeight) / 2));
}

void FBlackBG::AddCloseCheck(QObject* owner, std::function<QString()> pending) {
    // Checks whose owner is gone are pruned here, and also skipped in closeEvent.
    std::erase_if(checks_, [](const CloseCheck& check) { return !check.owner; });
    checks_.push_back({owner, std::move(pending)});
}

void FBlackBG::closeEvent(QCloseEvent* event) {
    // Asks only on the first close; a close that comes after quitting has begun goes straight to
    // closing the screens.
    if (!quitting_) {
        QStringList pending;
        for (const CloseCheck& check : checks_) {
            if (!check.owner) continue;
            const QString text = check.pending();
            if (!text.isEmpty()) pending << text;
        }
        if (!pending.isEmpty()) {
            // The ask_ hook, when set, replaces the message box. The box defaults to No.
            const bool quit =
                ask_ ? ask_(pending)
                     : QMessageBox::question(this, "Korvell 2001",
                                             pending.join("\n\n") + "\n\nQuit Korvell 2001 anyway?",
                                             QMessageBox::Yes | QMessageBox::No,
                                             QMessageBox::No) == QMessageBox::Yes;
            if (!quit) {
                event->ignore();
                return;
            }
        }
        // Set before the screens are closed, so ShowModal refuses new waits during shutdown.
        quitting_ = true;
        emit QuitRequested();
    }
    for (auto* screen : area_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Any screen that refuses to close cancels the whole close, while quitting_ stays set.
        if (screen->isVisible() && !screen->close()) {
            event->ignore();
            return;
        }
    }
    // Puts back the mode read by Start and leaves full screen before accepting.
    SetDisplayMode(saved_.width, saved_.height, saved_.bitsPerPixel);
    if (isFullScreen()) showNormal();
    event->accept();
}

// --- the intro ----------------------------------------------------------------------

IntroView::IntroView(QWidget* stage, const QString& introFile) : QWidget(stage) {
    setObjectName("FIntro");
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A missing or invalid animation file falls through to the timed title card.
    if (!introFile.isEmpty() && QFileInfo(introFile).isFile()) {
        auto* movie = new QMovie(introFile, QByteArray(), this);
        if (movie->isValid()) {
            movie_ = movie;
            movieLabel_ = new QLabel(this);
            movieLabel_->setObjectName("imgIntro");
            movieLabel_->setScaledContents(true);
            movieLabel_->setMovie(movie_);
            movieLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
            // An animation that loops forever has played once when it comes back to frame 0.
            connect(movie_, &QMovie::frameChanged, this, [this](int frame) {
                // Frame 0 is checked before the last frame is marked, so the intro ends on the
                // first return to frame 0 after a full pass.
                if (frame == 0 && movie_->property("played").toBool()) Finish();
                if (frame == movie_->frameCount() - 1) movie_->setProperty("played", true);
            });
            connect(movie_, &QMovie::finished, this, &IntroView::Finish);
            movie_->start();
            return;
        }
        // The invalid movie is removed, and the timer below takes over.
        delete movie;
    }
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &IntroView::Finish);
    timer_->start(kDurationMs);
}

QRect IntroView::IntroRect() const {
    // Example: a 1280×720 stage fits the card as 960×720, placed at x 160, y 0.
    const QSize fitted = QSize(kIntroWidth, kIntroHeight).scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void IntroView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QRect target = IntroRect();
    if (movie_) {
        // On each paint the movie label follows the fitted rectangle, while the painter draws only
        // the black surround.
        movieLabel_->setGeometry(target);
        return;
    }
    painter.drawPixmap(target, RenderPicture(1000, target.size(), devicePixelRatioF()));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(target.topLeft());
    // From here the drawing is in 640×480 card units, whatever the fitted size.
    painter.scale(target.width() / double(kIntroWidth), target.height() / double(kIntroHeight));
    QFont font("DejaVu Serif", 1);
    font.setPixelSize(66);
    font.setBold(true);
    font.setLetterSpacing(QFont::PercentageSpacing, 104);
    painter.setFont(font);
    // The three title labels: blue at the back, red, white in front, each 30 twips apart.
    const QRect titleBox(0, 112, kIntroWidth, 96);
    const int offset = Px(30);
    // The layers are drawn in array order, so each one covers the one before: first at twice the
    // offset, then at one offset, and white at none.
    const std::pair<QColor, int> layers[] = {{QColor(BgrColor(0xFF0000)), 2 * offset},
                                             {QColor(BgrColor(0x0000FF)), offset},
                                             {QColor(Qt::white), 0}};
    for (const auto& [colour, shift] : layers) {
        painter.setPen(colour);
        painter.drawText(titleBox.translated(shift, shift), Qt::AlignCenter, "Korvell 2001");
    }
}

void IntroView::mousePressEvent(QMouseEvent*) {
    Finish();
}
void IntroView::keyPressEvent(QKeyEvent*) {
    Finish();
}

void IntroView::Finish() {
    // Finished is emitted at most once, whether the timer, the movie, input or EndIntro calls
    // first.
    if (finished_) return;
    finished_ = true;
    if (timer_) timer_->stop();
    if (movie_) movie_->stop();
    emit Finished();
}

}  // namespace korvell::ui
