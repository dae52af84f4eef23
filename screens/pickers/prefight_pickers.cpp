/*
 * Wires `PrefightPickers` callbacks to the standard pickers. Each call builds fresh collections
 * from `db`, so `db` and `env`, captured by reference, must outlive the returned set. A judge
 * asked for `above` is opened directly above its anchor instead of below it.
 */
#include "screens/pickers/prefight_pickers.h"

#include "outside/collections.h"
#include "screens/pickers/date_picker.h"
#include "screens/pickers/fighter_picker.h"
#include "screens/pickers/file_manager.h"
#include "screens/pickers/official_picker.h"

namespace korvell::ui {

PrefightPickers StandardPickers(Database& db, const Environment& env) {
    PrefightPickers pickers;
    pickers.fighter = [&db](QWidget* anchor, CFighter& fighter) {
        return GetFighter(anchor, NFighters(db), NGroups(db), fighter);
    };
    pickers.trainer = [&db](QWidget* anchor, CCornerman& trainer) {
        return GetTrainer(anchor, NCornermen(db), trainer);
    };
    pickers.cutMan = [&db](QWidget* anchor, CCornerman& cutMan) {
        return GetCutMan(anchor, NCornermen(db), cutMan);
    };
    pickers.location = [&db](QWidget* anchor, CLocation& location) {
        return GetLocation(anchor, NLocations(db), location);
    };
    pickers.announcer = [&db](QWidget* anchor, CAnnouncer& announcer) {
        return GetAnnouncer(anchor, NAnnouncers(db), announcer);
    };
    pickers.referee = [&db](QWidget* anchor, CReferee& referee) {
        return GetReferee(anchor, NReferees(db), referee);
    };
    pickers.judge = [&db](QWidget* anchor, CJudge& judge, bool above) {
        if (!above) return GetJudge(anchor, NJudges(db), judge);
        // `Prepare` runs before the place is computed so that `picker.height()` is already the
        // filled height.
        FDropList1 picker(anchor->window());
        NJudges judges(db);
        picker.Prepare({[&judges](int tab) { return judges.FillList(tab); }, {}}, false, judge.Era,
                       judge.Id, anchor->width());
        DropPlace place = Below(anchor);
        // Moving up from below the anchor by the anchor's height plus the picker's height puts the
        // picker's bottom on the anchor's top. For example, an anchor at y = 400 that is 24 high,
        // with a 200-high picker: 424 − 224 = 200, so the picker spans 200 to 400.
        place.topLeft.ry() -= anchor->height() + picker.height();
        return picker.GetJudge(judge, judges, place, judge.Era, judge.Id);
    };
    // The date picker needs neither the database nor the environment.
    pickers.date = [](QWidget* anchor, Date& date) { return GetDate(anchor, date); };
    pickers.file = [&env](QWidget* owner, int kind, const QString& defaultName) {
        return GetFile(owner, env, kind, defaultName);
    };
    return pickers;
}

}  // namespace korvell::ui
