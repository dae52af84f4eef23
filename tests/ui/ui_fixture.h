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

// Answers the next message box that opens and remembers what it said.
class MessageCatcher : public QObject {
  public:
    MessageCatcher() {
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, timer] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                text = box->text();
                buttons = box->standardButtons();
                box->accept();
                timer->stop();
            }
        });
        timer->start(10);
    }
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
};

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
