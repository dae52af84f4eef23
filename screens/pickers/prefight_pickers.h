#pragma once
// The pickers the pre-fight screens open, gathered in one place so a screen can be driven
// without real drop-down windows (tests answer the pickers themselves). Each picker opens next
// to the label it was clicked on; true means the record was chosen and replaced.

#include <QString>
#include <functional>

#include "outside/bout.h"
#include "outside/fighter.h"
#include "outside/officials.h"

class QWidget;

namespace korvell {
class Database;
class Environment;
}  // namespace korvell

namespace korvell::ui {

struct PrefightPickers {
    std::function<bool(QWidget* anchor, CFighter& fighter)> fighter;
    std::function<bool(QWidget* anchor, CCornerman& trainer)> trainer;
    std::function<bool(QWidget* anchor, CCornerman& cutMan)> cutMan;
    std::function<bool(QWidget* anchor, CLocation& location)> location;
    std::function<bool(QWidget* anchor, CAnnouncer& announcer)> announcer;
    std::function<bool(QWidget* anchor, CReferee& referee)> referee;
    // `above`: the picker opens above the label (the last judge sits low on the screen).
    std::function<bool(QWidget* anchor, CJudge& judge, bool above)> judge;
    std::function<bool(QWidget* anchor, Date& date)> date;
    // The file manager: a path for a saved single fight (kind 6 load, 7 save), empty when none.
    std::function<QString(QWidget* owner, int kind, const QString& defaultName)> file;
};

// The program's own drop-down pickers and file manager over the store.
PrefightPickers StandardPickers(Database& db, const Environment& env);

}  // namespace korvell::ui
