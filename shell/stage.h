#pragma once
// The stage: the black window behind every screen of the program. Screens are 800 x 600
// frameless children of the stage (owned by it while they live); the stage shows them centred
// on the real screen, so the program looks the same on any display.
//
// The classic program switched the monitor's resolution. We never touch the monitor: the
// "display mode" is the stage's logical screen size, 640 x 480 for the intro and 800 x 600 for
// the program. Full screen, the program is scaled to fit the monitor as a whole (see
// DisplayScaleFactor); `--windowed` runs the stage as an ordinary 800 x 600 window.

#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

class QMovie;
class QLabel;
class QTimer;

namespace korvell::ui {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

// The scale that makes an 800 x 600 program fill a monitor of the given size, with its aspect
// kept; 1 for monitors no larger than that.
double DisplayScaleFactor(QSize monitor);

class IntroView;

// A screen names the control the keyboard starts on when the stage shows it modally by setting
// this property to that control (as a QObject*); without it the keyboard starts on the screen's
// first control.
inline constexpr const char* kStartControl = "startControl";

class FBlackBG : public QWidget {
    Q_OBJECT
  public:
    enum class Presentation { FullScreen, Windowed };

    explicit FBlackBG(Presentation presentation = Presentation::Windowed);
    ~FBlackBG() override;

    // Sets the logical screen size (bits -1 keeps the colour depth). Returns 0, the classic
    // "change succeeded" result; any positive size is accepted.
    int SetDisplayMode(int width, int height, int bitsPerPixel = -1);
    DisplayMode GetDisplayMode() const { return mode_; }
    // The mode the program found at start, given back when it ends.
    DisplayMode SavedDisplayMode() const { return saved_; }

    // Shows the stage and saves the display mode it found.
    void Start();

    // The intro: the drawn title on picture 1000 for five seconds, or the intro animation
    // `introFile` when that file exists. A click or a key ends it early. `done` runs after the
    // display mode is back at 800 x 600.
    void RunIntro(const QString& introFile, std::function<void()> done);
    bool IntroRunning() const;
    void EndIntro();
    IntroView* Intro() const { return intro_; }

    // Makes a screen owned by the stage: it becomes a frameless child in the screen area.
    void Adopt(QWidget* screen);
    // Gives a screen back its own window (the owner is released).
    void Release(QWidget* screen);
    // The area holding the screens (800 x 600 logical pixels).
    QWidget* ScreenArea() const { return area_; }

    // Shows an adopted screen and waits until it is hidden or destroyed; the other screens are
    // disabled meanwhile. For the modal screens of the flows. Once the program is quitting it
    // returns at once, so the flows unwind without showing anything more.
    void ShowModal(QWidget* screen);

    // Closing the program. Work a close would cut short registers a check that names it (an
    // empty text when there is none at the moment); the check lives as long as its owner. On a
    // close with such work the user is asked first; once he agrees, or when there is none, the
    // stage is quitting: QuitRequested tells running bouts to stop and every modal screen gives
    // up its wait, so the program ends cleanly with nothing half-done.
    void AddCloseCheck(QObject* owner, std::function<QString()> pending);
    // Replaces the question asked before quitting (tests answer it); it gets the texts of the
    // checks and returns true to quit.
    void SetQuitQuestion(std::function<bool(const QStringList&)> ask) { ask_ = std::move(ask); }
    bool Quitting() const { return quitting_; }

  signals:
    void QuitRequested();

  public:
  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void PlaceArea();

    Presentation presentation_;
    DisplayMode mode_;
    DisplayMode saved_;
    QWidget* area_;
    IntroView* intro_ = nullptr;
    struct CloseCheck {
        QPointer<QObject> owner;
        std::function<QString()> pending;
    };
    std::vector<CloseCheck> checks_;
    std::function<bool(const QStringList&)> ask_;
    bool quitting_ = false;
};

// The intro's own view: the title drawn over picture 1000 at 640 x 480, scaled to fit the
// stage, or the intro animation.
class IntroView : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kDurationMs = 5000;

    IntroView(QWidget* stage, const QString& introFile);
    bool PlaysAnimation() const { return movie_ != nullptr; }
    // The rectangle of the 640 x 480 intro inside the view.
    QRect IntroRect() const;
    // Ends the intro now; later calls do nothing.
    void Finish();

  signals:
    void Finished();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QTimer* timer_ = nullptr;
    QMovie* movie_ = nullptr;
    QLabel* movieLabel_ = nullptr;
    bool finished_ = false;
};

}  // namespace korvell::ui
