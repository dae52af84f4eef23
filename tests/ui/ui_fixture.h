#pragma once
// Shared pieces of the screen tests: a throw-away program folder, a catcher for message boxes,
// which answers the box and keeps its title and text, and a guard that fails a test at once
// when a message box opens that nothing answers.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "outside/environment.h"

namespace korvell::testing {

inline QString SourceData() {
    return QStringLiteral(KORVELL_SOURCE_DIR "/data/");
}

// A prepared program folder over the source tree's resources, with a stand-in for the store's
// file so the start-up check passes.
class ProgramFolder {
  public:
    explicit ProgramFolder(QString resources = SourceData()) {
        env = std::make_unique<Environment>(home.path().toStdString(), resources.toStdString());
        env->PrepareProgramFolder();
        QFile store(QString::fromStdString(env->DatabaseFile()));
        store.open(QIODevice::WriteOnly);
    }
    QTemporaryDir home;
    std::unique_ptr<Environment> env;
};

// Answers the next message box that opens and remembers what it said: with the command
// captioned `answer` when given, else by accepting it.
class MessageCatcher : public QObject {
  public:
    explicit MessageCatcher(QString answer = QString()) {
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, timer, answer] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                text = box->text();
                buttons = box->standardButtons();
                for (QAbstractButton* button : box->buttons()) commands << button->text();
                timer->stop();
                for (QAbstractButton* button : box->buttons()) {
                    if (!answer.isEmpty() && button->text() == answer) {
                        button->click();
                        return;
                    }
                }
                box->accept();
            }
        });
        timer->start(10);
    }
    bool Asked() const { return !text.isEmpty(); }
    QString title;
    QString text;
    QStringList commands;
    QMessageBox::StandardButtons buttons;
};

// Answers the next message box with the command captioned `answer`; the catcher lives as long
// as `owner`.
inline MessageCatcher* AnswerNextQuestion(QObject* owner, const QString& answer) {
    auto* catcher = new MessageCatcher(answer);
    catcher->setParent(owner);
    return catcher;
}

// The contrast of two colours as readability guidelines measure it: 1 (none) to 21 (black on
// white); body text wants 4.5 or more.
inline double ContrastRatio(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double x = luminance(a);
    const double y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// Runs `action` on the screen named `name` once it is showing (inside its modal loop).
inline void WhenShown(const QString& name, std::function<void(QWidget*)> action) {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, name, action] {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->objectName() == name && widget->isVisible()) {
                timer->stop();
                timer->deleteLater();
                action(widget);
                return;
            }
        }
    });
    timer->start(5);
}

inline void Click(QWidget* screen, const QString& command) {
    auto* button = screen->findChild<QPushButton*>(command);
    QVERIFY2(button, qPrintable(command));
    button->click();
}

// A message box that no catcher answers would hold its test until the suite's watchdog ends
// the whole run. The guard closes a box still open after a few seconds and fails the running
// test with what the box said; the test then goes on from where the box returned.
class UnansweredMessageGuard : public QObject {
  public:
    static constexpr int kPatienceMs = 3000;

    explicit UnansweredMessageGuard(QObject* parent) : QObject(parent) {
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] { Check(); });
        timer->start(100);
    }

  private:
    void Check() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != box_) {
            box_ = box;
            open_.start();
            return;
        }
        if (!box || open_.elapsed() < kPatienceMs) return;
        const QString said = box->windowTitle() + QStringLiteral(": ") + box->text();
        box_ = nullptr;
        box->done(QMessageBox::Cancel);
        QTest::qFail(qPrintable(QStringLiteral("A message box nothing answered: ") + said),
                     __FILE__, __LINE__);
    }

    QMessageBox* box_ = nullptr;
    QElapsedTimer open_;
};

namespace {
void InstallUnansweredMessageGuard() {
    new UnansweredMessageGuard(QCoreApplication::instance());
}
}  // namespace
Q_COREAPP_STARTUP_FUNCTION(InstallUnansweredMessageGuard)

}  // namespace korvell::testing
