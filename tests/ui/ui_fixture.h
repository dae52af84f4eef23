#pragma once
// Shared pieces of the screen tests: a throw-away program folder and a catcher for message
// boxes, which answers the box and keeps its title and text.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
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

}  // namespace korvell::testing
