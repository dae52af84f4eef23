/*
 * Captures each picker as a screenshot file without waiting on the user. Each picker is built,
 * filled with sample data, shown without a modal loop, saved and hidden again. The fighter and
 * official pickers read the live database. The file and picture pickers read a temporary program
 * folder that `SampleFolder` fills with a few files and rendered pictures. `PickerScreenshots`
 * keeps going past a failed capture and returns true only if every capture was saved.
 */
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include "outside/collections.h"
#include "outside/environment.h"
#include "screens/pickers/date_picker.h"
#include "screens/pickers/fighter_picker.h"
#include "screens/pickers/file_manager.h"
#include "screens/pickers/official_picker.h"
#include "screens/pickers/picture_picker.h"
#include "screens/pickers/strategy_picker.h"
#include "shell/pictures.h"
#include "shell/program_flows.h"
#include "shell/screenshots.h"

namespace korvell::ui {

// The pickers open from other screens' labels; no main-menu command leads to them.
void RegisterPickerFlows(FSwitchboard&, ProgramServices&) {}

namespace {

// `show` rather than `exec`, so the call returns at once and the window can be grabbed. It is
// hidden afterwards so that the next capture does not overlap it. The result is
// `SaveScreenshot`'s.
bool Shoot(QWidget* picker, const QString& dir, const QString& name) {
    picker->show();
    const bool saved = SaveScreenshot(picker, dir, name);
    picker->hide();
    return saved;
}

// Finds the list by its object name; a picker without such a list is left unchanged.
void SelectRow(QWidget* picker, const char* list, int row) {
    if (auto* found = picker->findChild<QListWidget*>(list)) found->setCurrentRow(row);
}

// A throw-away program folder with a few saved files and fighter pictures, so the file pickers
// show what a user's folders hold without touching the real ones.
struct SampleFolder {
    // The program folder is the temporary directory, but resources still come from the real
    // environment, so pictures and resources can load. The program folder is prepared before the
    // loop because `Touch` writes into its subfolders.
    explicit SampleFolder(const Environment& real)
        : env(dir.path().toStdString(), real.ResourcesPath()) {
        env.PrepareProgramFolder();
        for (const char* name : {"Harbor Lights Card", "Spring Showdown", "Saturday Night Bouts"}) {
            // Kind 4 is also the kind the load capture below lists, so these three files fill that
            // list.
            Touch(env.SavedFileFolder(4), name, Environment::SavedFileExtension(4));
        }
        const struct {
            const char* name;
            int picture;
        } fighters[] = {{"Blue Corner Southpaw", 10081}, {"Red Corner Puncher", 10082}};
        for (const auto& fighter : fighters) {
            // Each picture is saved under the fighter's name and the picture extension. This gives
            // the picture picker two entries; a failed save is not reported.
            RenderPicture(fighter.picture, QSize(240, 320))
                .save(QString::fromStdString(env.PicturesFolder()) + fighter.name +
                      QString::fromLatin1(Environment::PictureExtension()));
        }
    }
    static void Touch(const std::string& folder, const char* name, const std::string& extension) {
        QFile file(QString::fromStdString(folder) + name + QString::fromStdString(extension));
        // A file that cannot be opened is skipped without error.
        if (file.open(QIODevice::WriteOnly)) file.write("{}");
    }
    // Declared before `env` because `env`'s initializer reads `dir.path()`. It is also destroyed
    // after `env`, and the temporary folder is removed with it.
    QTemporaryDir dir;
    Environment env;
};

}  // namespace

bool PickerScreenshots(ProgramServices& services, const QString& dir) {
    // Each result is folded in with `&=`, so one failed capture does not stop the rest.
    bool ok = true;
    NFighters fighters(services.db);
    NGroups groups(services.db);
    {
        FDropList picker(fighters, groups);
        const auto all = fighters.All();
        // With an empty database, all three prepare values are 0. Otherwise the middle fighter is
        // shown, for example index 2 of 5.
        if (all.empty()) {
            picker.Prepare(0, 0, 0);
        } else {
            const CFighter& sample = all[all.size() / 2];
            picker.Prepare(sample.GroupId, sample.Division, sample.FighterId);
        }
        ok &= Shoot(&picker, dir, "FDropList");
    }
    {
        NJudges judges(services.db);
        FDropList1 picker;
        // `copyInto` is left empty because `Prepare` only fills the list. Tab 1 is selected with
        // id 0 at the picker's own width; the same picker is then refilled with locations at a
        // width of 320.
        picker.Prepare({[&judges](int tab) { return judges.FillList(tab); }, {}}, false, 1, 0, 0);
        ok &= Shoot(&picker, dir, "FDropList1");
        NLocations locations(services.db);
        picker.Prepare({[&locations](int tab) { return locations.FillList(tab); }, {}}, true, 1, 0,
                       320);
        ok &= Shoot(&picker, dir, "FDropList1-Locations");
    }
    {
        FDropList2 picker;
        SelectRow(&picker, "lstData", 2);
        ok &= Shoot(&picker, dir, "FDropList2");
    }
    // Created outside the blocks below because `FFileMgt` and `FPickGraphic` both use
    // `sample.env`, and `FPickGraphic` holds it by reference.
    SampleFolder sample(services.env);
    {
        FFileMgt picker(sample.env);
        picker.Prepare(5, QStringLiteral("Spring Showdown"));
        ok &= Shoot(&picker, dir, "FFileMgt-Save");
        // The second entry is selected so that the load capture shows a highlighted file.
        picker.Prepare(4, QString());
        SelectRow(&picker, "lstFiles", 1);
        ok &= Shoot(&picker, dir, "FFileMgt-Load");
    }
    {
        FGetDate picker;
        picker.Prepare(Date::Today(), 0, QStringLiteral("Fight Date"));
        ok &= Shoot(&picker, dir, "FGetDate");
        // The second capture shows the same picker with its year list open.
        picker.OpenYearList();
        ok &= Shoot(&picker, dir, "FGetDate-Years");
    }
    {
        FPickGraphic picker(sample.env);
        picker.Prepare();
        SelectRow(&picker, "lstPictures", 0);
        ok &= Shoot(&picker, dir, "FPickGraphic");
    }
    return ok;
}

}  // namespace korvell::ui
