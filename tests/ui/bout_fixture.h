#pragma once
// What the bout screen tests share: a program folder with a store built from the seed roster,
// a stage, and a bout between two stored fighters.

#include <QAbstractButton>
#include <QTimer>
#include <functional>

#include "engine/bout_context.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "outside/random_source.h"
#include "shell/program_flows.h"
#include "shell/stage.h"
#include "ui_fixture.h"

namespace korvell::testing {

struct BoutBench {
    BoutBench()
        : db((folder.home.path() + "/bench.db").toStdString(),
             (SourceData() + "roster").toStdString()),
          services{*folder.env, db, stage} {
        stage.Start();
        const auto stored = NFighters(db).All();
        fighters[1].Fighter = stored.at(0);
        fighters[2].Fighter = stored.at(1);
        bout.ScheduledRounds = 10;
        for (std::size_t j = 1; j <= 3; ++j) bout.Judge[j].Name = "Judge " + std::to_string(j);
    }

    ProgramFolder folder;
    Database db;
    ui::FBlackBG stage;
    ui::ProgramServices services;
    FighterPair fighters;
    CBout bout;
    SeededRandom random{1};
};

// Clicks the named command of a screen as soon as the screen shows, after running `check`.
inline void ClickWhenShown(QWidget* screen, const QString& command,
                           std::function<void()> check = {}) {
    auto* timer = new QTimer(screen);
    QObject::connect(timer, &QTimer::timeout, screen, [=] {
        if (!screen->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        if (check) check();
        if (auto* button = screen->findChild<QAbstractButton*>(command)) button->click();
    });
    timer->start(5);
}

}  // namespace korvell::testing
