#pragma once
// Shared pieces of the screen tests: a throw-away program folder and a catcher for message
// boxes, which answers the box and keeps its title and text.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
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

}  // namespace korvell::testing
