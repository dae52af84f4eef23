/*
 * Edits the reference records that fighters and bouts draw on: announcers, corner men, judges,
 * referees, locations, groups and titles, all on one Qt screen. Each record kind converts to and
 * from a shared RecordFields shape, which holds an id, up to three names, an era and an array of
 * spinner slots. KindList wraps each kind's store behind IRecordList, so the editor never handles
 * the concrete record type. FRecordsBase builds the list, the name boxes, the pane and the command
 * row, and runs a Browse/Incomplete/Changed mode that decides which commands are enabled.
 * FRecords2 adds two era tabs, spinners, and cut/copy/paste between the tabs; FRecords3 shows a
 * single name, and RunRecordEditor picks between them by kind.
 */
#include "records/ui/official_editors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>

#include "outside/database.h"
#include "outside/environment.h"
#include "outside/lookup_tables.h"
#include "records/list_texts.h"
#include "reports/printing_screen.h"
#include "reports/reports.h"
#include "screens/pickers/picker_window.h"
#include "screens/pickers/prefight_pickers.h"
#include "shell/pictures.h"
#include "shell/stage.h"

namespace korvell::ui {

namespace {

// --- the records as the editors see them -------------------------------------------------------

// Spinner places in RecordFields::Values.
enum Value : int {
    // Each name is an index into both RecordFields::Values and spinners_. The corner-man slots
    // take 0 to 8 in the same order as kCornermanValues, so that array copies them by position.
    // Every other kind uses its own higher slots, so no two kinds share a slot.
    kDiscipline = 0,
    kSpecialty,
    kMotivate,
    kStrategy,
    kCloseCuts,
    kReduceSwelling,
    kTrainingOffense,
    kTrainingDefense,
    kTrainingAverage,
    kBias,
    kFouls,
    kStoppage,
    kJudgement,
    kPriceIndex,
    kSiteRating,
};

// Gathers the parts that every person kind shares. A person has only two names, so the third entry
// of Names stays empty and its box is never created for persons.
RecordFields PersonFields(const CPersonRecord& r) {
    RecordFields f;
    f.Id = r.Id;
    f.Name = r.Name;
    f.Names = {r.FirstName, r.LastName, std::string()};
    f.Era = r.Era;
    return f;
}
// Writes back only the id, the first and last names, and the era. Name and the third name of the
// fields are not stored.
void StorePerson(const RecordFields& f, CPersonRecord& r) {
    r.Id = f.Id;
    r.FirstName = f.Names[0];
    r.LastName = f.Names[1];
    r.Era = Integer(f.Era);
}

RecordFields ToFields(const CAnnouncer& r) {
    return PersonFields(r);
}
void FromFields(const RecordFields& f, CAnnouncer& r) {
    StorePerson(f, r);
}

// These member pointers are listed in the same order as the first nine Value slots: entry i is
// copied to and from Values[i] in both directions.
constexpr std::array<Integer CCornerman::*, 9> kCornermanValues = {
    &CCornerman::Discipline,      &CCornerman::Specialty,       &CCornerman::Motivate,
    &CCornerman::Strategy,        &CCornerman::CloseCuts,       &CCornerman::ReduceSwelling,
    &CCornerman::TrainingOffense, &CCornerman::TrainingDefense, &CCornerman::TrainingAverage};

RecordFields ToFields(const CCornerman& r) {
    RecordFields f = PersonFields(r);
    for (std::size_t i = 0; i < kCornermanValues.size(); ++i) f.Values[i] = r.*kCornermanValues[i];
    return f;
}
void FromFields(const RecordFields& f, CCornerman& r) {
    StorePerson(f, r);
    for (std::size_t i = 0; i < kCornermanValues.size(); ++i) {
        r.*kCornermanValues[i] = Integer(f.Values[i]);
    }
}

RecordFields ToFields(const CJudge& r) {
    RecordFields f = PersonFields(r);
    // A judge uses only the kBias slot; every other slot keeps its default.
    f.Values[kBias] = r.Bias;
    return f;
}
void FromFields(const RecordFields& f, CJudge& r) {
    StorePerson(f, r);
    r.Bias = Integer(f.Values[kBias]);
}

RecordFields ToFields(const CReferee& r) {
    RecordFields f = PersonFields(r);
    // A referee uses three slots, each with its own spinner in FRecords2.
    f.Values[kFouls] = r.Fouls;
    f.Values[kStoppage] = r.Stoppage;
    f.Values[kJudgement] = r.Judgement;
    return f;
}
void FromFields(const RecordFields& f, CReferee& r) {
    StorePerson(f, r);
    r.Fouls = Integer(f.Values[kFouls]);
    r.Stoppage = Integer(f.Values[kStoppage]);
    r.Judgement = Integer(f.Values[kJudgement]);
}

RecordFields ToFields(const CLocation& r) {
    RecordFields f;
    f.Id = r.Id;
    f.Name = r.Name;
    // The names go in the order arena, city, country, which matches name boxes 0, 1 and 2 that
    // FRecords2 builds for locations.
    f.Names = {r.Arena, r.City, r.Country};
    f.Era = r.Era;
    f.Values[kPriceIndex] = r.PriceIndex;
    f.Values[kSiteRating] = r.SiteRating;
    return f;
}
void FromFields(const RecordFields& f, CLocation& r) {
    r.Id = f.Id;
    r.Arena = f.Names[0];
    r.City = f.Names[1];
    r.Country = f.Names[2];
    r.Era = Integer(f.Era);
    r.PriceIndex = Integer(f.Values[kPriceIndex]);
    r.SiteRating = Integer(f.Values[kSiteRating]);
}

// Groups and titles have one name, which goes into Names[0], the only name box that FRecords3
// builds.
template <class R>
RecordFields NameFields(const R& r) {
    RecordFields f;
    f.Id = r.Id;
    f.Name = r.Name;
    f.Names[0] = r.Name;
    return f;
}
RecordFields ToFields(const CGroup& r) {
    return NameFields(r);
}
RecordFields ToFields(const CTitle& r) {
    return NameFields(r);
}
void FromFields(const RecordFields& f, CGroup& r) {
    r.Id = f.Id;
    r.Name = f.Names[0];
}
void FromFields(const RecordFields& f, CTitle& r) {
    r.Id = f.Id;
    r.Name = f.Names[0];
}

// Strips leading spaces only; a string of nothing but spaces becomes empty. For example, "
// Current" becomes "Current".
std::string Trimmed(std::string text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// The titles list of a fighter without one title ("|3|17|" less 17 is "|3|").
std::string WithoutTitle(const CFighter& fighter, Long titleId) {
    std::string ids;
    for (Long id : fighter.TitleIdList()) {
        if (id != titleId) ids += "|" + std::to_string(id);
    }
    // With no title left, the result is empty rather than "|". Otherwise a closing bar is added,
    // so "|3|17|" less 17 gives "|3|" and "|17|" less 17 gives "".
    return ids.empty() ? ids : ids + "|";
}

// Whether a fighter names the record, and the fighter with that reference cleared.
bool Refers(const CFighter& f, int kind, Long id) {
    // Only groups, titles and corner men are named by fighters here. Every other kind returns
    // false, so removing one touches no fighter and needs no confirmation.
    switch (kind) {
        case kGroupRecords:
            return f.GroupId == id;
        case kTitleRecords: {
            const std::vector<Long> held = f.TitleIdList();
            return std::find(held.begin(), held.end(), id) != held.end();
        }
        case kCornermanRecords:
            // A corner man may be a fighter's trainer, cut man or both. In every case the fighter
            // is counted once.
            return f.TrainerId == id || f.CutManId == id;
        default:
            return false;
    }
}
// Clears only the fields that name this record. A fighter who has the same corner man as both
// trainer and cut man loses both.
void ClearReference(CFighter& f, int kind, Long id) {
    if (kind == kGroupRecords && f.GroupId == id) f.GroupId = 0;
    if (kind == kTitleRecords) f.TitleIds = WithoutTitle(f, id);
    if (kind == kCornermanRecords) {
        if (f.TrainerId == id) f.TrainerId = 0;
        if (f.CutManId == id) f.CutManId = 0;
    }
}

// Adapts NRecords<R> to IRecordList. kind_ chooses which fighter references Remove rewrites and
// References counts.
template <class R>
class KindList final : public IRecordList {
  public:
    KindList(Database& db, int kind) : db_(db), kind_(kind), records_(db) {}

    std::vector<ListRow> FillList(int tab) const override { return records_.FillList(tab); }
    // A missing id yields a default RecordFields. Callers test for Id == 0 to notice this case.
    RecordFields Item(Long id) const override {
        const std::optional<R> found = records_.Find(id);
        if (!found) return RecordFields();
        return ToFields(*found);
    }
    // Builds a fresh record from the fields alone and returns the id that the store reports for
    // it.
    Long Add(const RecordFields& fields, bool commit) override {
        R record;
        FromFields(fields, record);
        return records_.Add(record, commit);
    }
    // Starts from the stored record, so any member that the conversion functions do not carry
    // keeps its stored value.
    void Update(const RecordFields& fields, bool commit) override {
        R record = records_.Item(fields.Id);
        FromFields(fields, record);
        records_.Update(record, commit);
    }
    void Remove(Long id, bool commit) override {
        // The fighter updates and the removal run inside one batch and pass commit false
        // themselves. Whether the batch commits is left to the caller's flag.
        db_.Batch(commit, [&] {
            NFighters fighters(db_);
            // A group's fighters move to the first group that stays, so none is left out of
            // every group's list; with no group left they keep none.
            const Long successor = kind_ == kGroupRecords ? GroupAfterRemoving(id) : 0;
            if (kind_ == kGroupRecords || kind_ == kTitleRecords || kind_ == kCornermanRecords) {
                for (CFighter& f : fighters.All()) {
                    if (!Refers(f, kind_, id)) continue;
                    ClearReference(f, kind_, id);
                    // ClearReference has just set GroupId to 0. It is then overwritten with the
                    // successor, which is still 0 when no group remains.
                    if (kind_ == kGroupRecords) f.GroupId = successor;
                    fighters.Update(f, false);
                }
            }
            records_.Remove(id, false);
        });
    }
    // Follows the order of the groups list: the first row whose id differs from the one being
    // removed. It returns 0 when that group is the only one.
    Long GroupAfterRemoving(Long id) const {
        for (const ListRow& row : NGroups(db_).FillList()) {
            if (row.Id != id) return row.Id;
        }
        return 0;
    }
    // Counts fighters, not references. Kinds that fighters never name always give 0.
    int References(Long id) const override {
        if (kind_ != kGroupRecords && kind_ != kTitleRecords && kind_ != kCornermanRecords) {
            return 0;
        }
        const std::vector<CFighter> all = NFighters(db_).All();
        return int(std::count_if(all.begin(), all.end(),
                                 [this, id](const CFighter& f) { return Refers(f, kind_, id); }));
    }
    std::string ListText() const override { return korvell::ListText(records_.All()); }

  private:
    // The database is held by reference and must outlive this list.
    Database& db_;
    int kind_;
    NRecords<R> records_;
};

// --- the layout of each kind -------------------------------------------------------------------

struct KindLayout {
    // The screen title passed to PrefightScreen.
    const char* heading;
    // The picture id that BuildPane draws behind the record pane.
    int pane;
    // The template that the default print dialog hands to ListReport.
    ReportTemplate report;
    const char* noun;  // in questions: "referee", "location", ...
};

// Throws for any kind without an editor. The constructor calls this first, so a bad kind fails
// before any widget exists.
KindLayout LayoutOf(int kind) {
    switch (kind) {
        case kAnnouncerRecords:
            return {"Records -- Announcers", 1044, ReportTemplate::Announcers, "announcer"};
        case kCornermanRecords:
            return {"Records -- Corner Men", 1039, ReportTemplate::Cornermen, "corner man"};
        case kGroupRecords:
            return {"Records -- Groups", 1041, ReportTemplate::Groups, "group"};
        case kJudgeRecords:
            return {"Records -- Judges", 1043, ReportTemplate::Judges, "judge"};
        case kLocationRecords:
            return {"Records -- Locations", 1045, ReportTemplate::Locations, "location"};
        case kRefereeRecords:
            return {"Records -- Referees", 1042, ReportTemplate::Referees, "referee"};
        case kTitleRecords:
            return {"Records -- Titles", 1040, ReportTemplate::Titles, "title"};
        default:
            throw std::invalid_argument("no record editor for kind " + std::to_string(kind));
    }
}

// A spinner of the record pane: its place in Values, caption, range, steps and cell.
struct SpinnerLayout {
    // The slot in RecordFields::Values and spinners_ that this spinner reads and writes.
    int value;
    const char* caption;
    int min;
    int max;
    // step is the small change and large is the large change passed to the spinner.
    int step;
    int large;
    // column and row pick the grid cell through Cell.
    int column;
    int row;
    // When set, maps a value to the text the spinner shows. When null, the spinner keeps its own
    // display.
    std::string (*textFor)(int);
};

// Corner men skip row 2 of the grid; BuildSpinners puts the "Training Ability:" caption there.
// Announcers, groups and titles get no spinners. Site Rating runs from 5 to 100 in steps of 5, so
// it takes 20 small steps from end to end.
std::vector<SpinnerLayout> SpinnersOf(int kind) {
    switch (kind) {
        case kCornermanRecords:
            return {{kDiscipline, "Discipline", 0, 10, 1, 2, 0, 0, nullptr},
                    {kSpecialty, "Specialty", 0, 2, 1, 1, 1, 0, &SpecialtyName},
                    {kMotivate, "Motivate", 0, 10, 1, 2, 2, 0, nullptr},
                    {kStrategy, "Strategy", 0, 10, 1, 2, 0, 1, nullptr},
                    {kCloseCuts, "Reduce Cuts", 0, 13, 1, 2, 1, 1, nullptr},
                    {kReduceSwelling, "Reduce Swelling", 0, 10, 1, 2, 2, 1, nullptr},
                    {kTrainingOffense, "Offense", 0, 10, 1, 2, 0, 3, nullptr},
                    {kTrainingDefense, "Defense", 0, 10, 1, 2, 1, 3, nullptr},
                    {kTrainingAverage, "Overall", 0, 12, 1, 2, 2, 3, nullptr}};
        case kJudgeRecords:
            return {{kBias, "Bias", 0, 5, 1, 1, 0, 0, &JudgeBiasTypeName}};
        case kRefereeRecords:
            return {{kFouls, "Fouls", 0, 2, 1, 1, 0, 0, &RefereeFoulsName},
                    {kStoppage, "Stoppage", 0, 2, 1, 1, 1, 0, &RefereeStoppageName},
                    {kJudgement, "Judgement", 0, 100, 1, 10, 2, 0, nullptr}};
        case kLocationRecords:
            return {{kPriceIndex, "Price Index", 1, 5, 1, 1, 0, 0, nullptr},
                    {kSiteRating, "Site Rating", 5, 100, 5, 5, 1, 0, nullptr}};
        default:
            return {};
    }
}

// Grid cells are 176 px apart across and 68 px apart down, each 160 by 34. For example, column 2,
// row 3 gives x = 24 + 352 = 376 and y = 40 + 204 = 244.
QRect Cell(int column, int row) {
    return {24 + column * 176, 40 + row * 68, 160, 34};
}

}  // namespace

// Maps each kind to its record type. It covers the same kinds as LayoutOf and throws for any
// other.
std::unique_ptr<IRecordList> MakeRecordList(Database& db, int kind) {
    switch (kind) {
        case kAnnouncerRecords:
            return std::make_unique<KindList<CAnnouncer>>(db, kind);
        case kCornermanRecords:
            return std::make_unique<KindList<CCornerman>>(db, kind);
        case kGroupRecords:
            return std::make_unique<KindList<CGroup>>(db, kind);
        case kJudgeRecords:
            return std::make_unique<KindList<CJudge>>(db, kind);
        case kLocationRecords:
            return std::make_unique<KindList<CLocation>>(db, kind);
        case kRefereeRecords:
            return std::make_unique<KindList<CReferee>>(db, kind);
        case kTitleRecords:
            return std::make_unique<KindList<CTitle>>(db, kind);
        default:
            throw std::invalid_argument("no record list for kind " + std::to_string(kind));
    }
}

// --- the shared editor -------------------------------------------------------------------------

FRecordsBase::FRecordsBase(const char* name, Database& db, const Environment& env, int kind,
                           QWidget* parent)
    : PrefightScreen(name, LayoutOf(kind).heading, parent),
      db_(db),
      env_(env),
      kind_(kind),
      records_(MakeRecordList(db, kind)) {
    ApplyPicture(this, 1035);
    // Fills in the default dialogs, so dialogs_ holds all three callbacks before any command can
    // run.
    SetDialogs({});
}

FRecordsBase::~FRecordsBase() = default;

// Keeps any callback the caller supplies and fills each empty one with a message box, so the rest
// of the class can call every callback without a check.
void FRecordsBase::SetDialogs(Dialogs dialogs) {
    if (!dialogs.confirm) {
        // The default answer is No, so pressing Enter in the question does not confirm.
        dialogs.confirm = [this](const QString& question) {
            return QMessageBox::question(this, "Korvell 2001", question,
                                         QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::No) == QMessageBox::Yes;
        };
    }
    if (!dialogs.warn) {
        dialogs.warn = [this](const QString& text) {
            QMessageBox box(QMessageBox::Warning, "Korvell 2001", text, QMessageBox::Ok, this);
            box.exec();
        };
    }
    if (!dialogs.print) {
        dialogs.print = [this](const QString& listText) {
            // listText is captured by value because the report is built later, when RunReport
            // calls the lambda.
            RunReport(this, StandardPickers(db_, env_).file, false, [this, listText] {
                return ListReport(env_, LayoutOf(kind_).report, listText);
            });
        };
    }
    dialogs_ = std::move(dialogs);
}

// Extended selection lets Remove, Cut and Copy act on several records at once. Both signals lead
// to ClickEntry, so mouse clicks and keyboard moves both load the record.
void FRecordsBase::BuildList(const QRect& place) {
    lstData_ = new QListWidget(this);
    lstData_->setObjectName("lstData");
    lstData_->setGeometry(place);
    lstData_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstData_->setUniformItemSizes(true);
    lstData_->setTextElideMode(Qt::ElideRight);
    lstData_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstData_->setStyleSheet("QListWidget:disabled { color: #6c7a88; }");
    lstData_->installEventFilter(this);
    connect(lstData_, &QListWidget::itemSelectionChanged, this, [this] { ClickEntry(); });
    connect(lstData_, &QListWidget::currentRowChanged, this, [this] { ClickEntry(); });
}

// k is the index both in names_ and in RecordFields::Names. The caption sits 16 px above the box,
// and each edit re-runs CheckChanges.
QLineEdit* FRecordsBase::MakeNameBox(int k, const QString& caption, const QRect& place,
                                     int maxLength) {
    AddCaption(caption, QRect(place.x(), place.y() - 16, place.width(), 14));
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("txtName_%1").arg(k));
    box->setGeometry(place);
    box->setMaxLength(maxLength);
    box->installEventFilter(this);
    connect(box, &QLineEdit::textChanged, this, [this] { CheckChanges(); });
    names_[std::size_t(k)] = box;
    return box;
}

QWidget* FRecordsBase::BuildPane(int picture) {
    auto* pane = new QWidget(this);
    pane->setObjectName("fraRecord");
    pane->setGeometry(240, 114, 548, 432);
    pane->setAttribute(Qt::WA_StyledBackground, true);
    pane->setProperty("role", "panel");
    auto* background = new QLabel(pane);
    background->setObjectName("imgPane");
    background->setGeometry(pane->rect());
    ApplyPicture(background, picture);
    // Lowered below its siblings, so the spinners and captions built later on the pane draw over
    // it.
    background->lower();
    return pane;
}

// All commands sit on the row y = 554. With the clipboard commands, Print moves to 514, which is
// 318 + 3 × 64 + 4, just past Paste. The clipboard buttons are only created here; FRecords2
// connects them.
void FRecordsBase::BuildCommands(bool withClipboard) {
    const auto add = [this](const char* name, const char* text, int x, int width) {
        return AddCommand(name, text, QRect(x, 554, width, 34));
    };
    cmdAddRecord_ = add("cmdAddRecord", "Add", 12, 62);
    cmdUpdateRecord_ = add("cmdUpdateRecord", "Update", 78, 74);
    cmdCancelAction_ = add("cmdCancelAction", "Cancel", 156, 72);
    cmdRemoveRecord_ = add("cmdRemoveRecord", "Remove", 232, 78);
    if (withClipboard) {
        const std::array<const char*, 3> clip = {"Cut", "Copy", "Paste"};
        for (int k = 0; k < 3; ++k) {
            QPushButton* command = add("", clip[std::size_t(k)], 318 + k * 64, 60);
            command->setObjectName(QStringLiteral("cmdCutCopyPaste_%1").arg(k));
            command->setToolTip(Text(ClipboardTip(k)));
            cmdCutCopyPaste_[std::size_t(k)] = command;
        }
    }
    cmdPrintRecord_ = add("cmdPrintRecord", "Print", withClipboard ? 514 : 318, 62);
    cmdNavigate_ = add("cmdNavigate", "Close", 680, 108);
    // Picks out the command row by its y position, so any direct child button placed at y = 554
    // gets this padding.
    for (QPushButton* command : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        if (command->y() == 554) command->setStyleSheet("padding: 4px 2px;");
    }
    cmdUpdateRecord_->setProperty("role", "proceed");
    connect(cmdAddRecord_, &QPushButton::clicked, this, &FRecordsBase::AddRecord);
    connect(cmdUpdateRecord_, &QPushButton::clicked, this, &FRecordsBase::UpdateRecord);
    connect(cmdCancelAction_, &QPushButton::clicked, this, &FRecordsBase::CancelAction);
    connect(cmdRemoveRecord_, &QPushButton::clicked, this, &FRecordsBase::RemoveRecord);
    connect(cmdPrintRecord_, &QPushButton::clicked, this, &FRecordsBase::PrintList);
    connect(cmdNavigate_, &QPushButton::clicked, this, [this] { Finish(false); });
    // Enter updates a changed record; Escape asks before it drops an open edit (see
    // eventFilter), or else closes the screen.
    InstallScreenKeys(this, {"cmdUpdateRecord"}, {"cmdCancelAction", "cmdNavigate"});
    installEventFilter(this);
}

// --- the list --------------------------------------------------------------------------------

void FRecordsBase::ClickEntry() {
    // Clicking a row fires both connected signals. lastLoaded_ makes the second call a no-op, so
    // the record is not loaded twice.
    const int row = lstData_->currentRow();
    if (row < 0 || !lstData_->item(row)->isSelected() || row == lastLoaded_) {
        // A change of selection alone may open or close Remove, Cut and Copy.
        if (mode_ == EditMode::Browse) EnterMode(EditMode::Browse);
        return;
    }
    const RecordFields record = records_->Item(FocusedId());
    if (record.Id == 0) return;
    Load(record);
    lastLoaded_ = row;
    RememberPosition(row);
    EnterMode(EditMode::Browse);
}

Long FRecordsBase::FocusedId() const {
    return FocusedRowId(lstData_);
}

bool FRecordsBase::AnySelected() const {
    return !lstData_->selectedItems().isEmpty();
}

std::vector<Long> FRecordsBase::SelectedIds() const {
    return SelectedRowIds(lstData_);
}

void FRecordsBase::FillRows(const std::vector<ListRow>& rows) {
    FillListRows(lstData_, rows);
    // A name too long for the list is cut short there and shown whole in its tooltip.
    for (int r = 0; r < lstData_->count(); ++r) {
        lstData_->item(r)->setToolTip(lstData_->item(r)->text());
    }
    // Clearing the current item means the next setCurrentRow always changes the row and emits the
    // signal that loads a record.
    lstData_->setCurrentItem(nullptr);
}

void FRecordsBase::RefillList(Long selectId, int row) {
    {
        // Signals stay blocked during the refill, so ClickEntry never runs against a half-filled
        // list.
        const QSignalBlocker quiet(lstData_);
        FillRows(records_->FillList(ListTab()));
    }
    // Forgetting the loaded row makes setCurrentRow reload the record, even when it lands on the
    // same row number.
    lastLoaded_ = -1;
    if (lstData_->count() == 0) {
        ResetForm(false);
        return;
    }
    // The row is first clamped into range and then overridden by any row that carries selectId.
    // For example, with 5 rows, row 7 and no id match, the target is row 4.
    int target = std::clamp(row, 0, lstData_->count() - 1);
    for (int r = 0; r < lstData_->count(); ++r) {
        if (lstData_->item(r)->data(Qt::UserRole).toLongLong() == selectId) target = r;
    }
    lstData_->setCurrentRow(target);  // loads it
    lstData_->scrollToItem(lstData_->item(target));
}

// --- the form --------------------------------------------------------------------------------

void FRecordsBase::ResetForm(bool enabled) {
    // resetting_ makes CheckChanges ignore the textChanged and ValueChanged signals that this
    // reset fires.
    resetting_ = true;
    for (ValueSpinner* spinner : spinners_) {
        if (!spinner) continue;
        spinner->SetValue(spinner->Min());
        spinner->SetEnabled(enabled);
        spinner->Text()->setEnabled(enabled);
        // A disabled form shows blank spinners rather than their minimum values.
        if (!enabled) spinner->Text()->clear();
    }
    for (QLineEdit* box : names_) {
        if (!box) continue;
        box->clear();
        box->setEnabled(enabled);
    }
    resetting_ = false;
}

void FRecordsBase::Load(const RecordFields& record) {
    // Resetting first enables the boxes and zeroes every spinner. loading_ then keeps the signals
    // from setText and SetValue from marking the record as changed.
    ResetForm(true);
    loading_ = true;
    for (std::size_t k = 0; k < names_.size(); ++k) {
        if (names_[k]) names_[k]->setText(Text(record.Names[k]));
    }
    for (std::size_t i = 0; i < spinners_.size(); ++i) {
        if (spinners_[i]) spinners_[i]->SetValue(record.Values[i]);
    }
    loading_ = false;
}

// Only fields that have a box or spinner are written; every other field of record keeps its value.
// A negative ListTab gives era 0.
void FRecordsBase::Store(RecordFields& record) const {
    for (std::size_t k = 0; k < names_.size(); ++k) {
        if (names_[k]) record.Names[k] = names_[k]->text().toStdString();
    }
    for (std::size_t i = 0; i < spinners_.size(); ++i) {
        if (spinners_[i]) record.Values[i] = spinners_[i]->Value();
    }
    record.Era = std::max(0, ListTab());
}

bool FRecordsBase::Named() const {
    // A location needs only its arena; a group or title its one name; a person both names.
    const bool needsTwo = kind_ != kLocationRecords && names_[1] != nullptr;
    // Box 0 must exist; every subclass builds it.
    return !names_[0]->text().isEmpty() && (!needsTwo || !names_[1]->text().isEmpty());
}

// Compares only the shown boxes and spinners against the stored record. The era is not compared.
bool FRecordsBase::Differs(const RecordFields& stored) const {
    for (std::size_t k = 0; k < names_.size(); ++k) {
        if (names_[k] && names_[k]->text() != Text(stored.Names[k])) return true;
    }
    for (std::size_t i = 0; i < spinners_.size(); ++i) {
        if (spinners_[i] && spinners_[i]->Value() != stored.Values[i]) return true;
    }
    return false;
}

void FRecordsBase::CheckChanges() {
    // While adding, there is no stored record to compare, so only whether the names are filled in
    // decides between Changed and Incomplete.
    if (adding_) {
        EnterMode(Named() ? EditMode::Changed : EditMode::Incomplete);
        return;
    }
    if (loading_ || resetting_ || !AnySelected()) {
        EnterMode(EditMode::Browse);
        return;
    }
    // Reads the record afresh from the store. If it has vanished, the form falls back to Browse.
    const RecordFields stored = records_->Item(FocusedId());
    if (stored.Id == 0) {
        EnterMode(EditMode::Browse);
    } else if (!Named()) {
        EnterMode(EditMode::Incomplete);
    } else {
        EnterMode(Differs(stored) ? EditMode::Changed : EditMode::Browse);
    }
}

// Update is enabled only in Changed mode. Cancel is enabled in every mode except Browse. Add,
// Remove, Print, Close, the list and the tabs work only in Browse. Leaving Browse drops any held
// cut or copy.
void FRecordsBase::EnterMode(EditMode mode) {
    mode_ = mode;
    const bool browse = mode == EditMode::Browse;
    if (!browse) ForgetHeld();
    const bool selected = AnySelected();
    cmdUpdateRecord_->setEnabled(mode == EditMode::Changed);
    cmdCancelAction_->setEnabled(!browse);
    cmdAddRecord_->setEnabled(browse);
    cmdRemoveRecord_->setEnabled(browse && selected);
    cmdPrintRecord_->setEnabled(browse && selected);
    // Only FRecords2 builds the clipboard commands, so this first pointer tells whether all three
    // exist.
    if (cmdCutCopyPaste_[0]) {
        cmdCutCopyPaste_[0]->setEnabled(browse && selected);
        cmdCutCopyPaste_[1]->setEnabled(browse && selected);
        cmdCutCopyPaste_[2]->setEnabled(browse && PasteAllowed());
    }
    cmdNavigate_->setEnabled(browse);
    lstData_->setEnabled(browse);
    SetTabsEnabled(browse);
}

QString FRecordsBase::PendingChanges() const {
    // An empty string means nothing is pending. RunRecordEditor's close check uses the text as the
    // message.
    if (mode_ == EditMode::Browse) return {};
    const QString noun = LayoutOf(kind_).noun;
    return adding_ ? QStringLiteral("A new %1 record has not been added yet.").arg(noun)
                   : QStringLiteral("A %1 record has changes that are not updated yet.").arg(noun);
}

// --- commands --------------------------------------------------------------------------------

bool FRecordsBase::Run(const std::function<void()>& work) {
    // Any std::exception cancels the open batch and shows a warning such as "The referee records
    // were not changed." followed by the error text. It returns false so the caller can leave its
    // mode and form as they were.
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        db_.CancelBatch();
        dialogs_.warn(QStringLiteral("The %1 records were not changed.\n\n%2")
                          .arg(LayoutOf(kind_).noun, Text(error.what())));
        return false;
    }
}

void FRecordsBase::AddRecord() {
    // adding_ is set after the reset; otherwise clearing the boxes would run CheckChanges down the
    // adding path.
    ResetForm(true);
    adding_ = true;
    EnterMode(EditMode::Incomplete);
    names_[0]->setFocus();
}

void FRecordsBase::UpdateRecord() {
    if (adding_) {
        RecordFields record;
        Store(record);
        Long id = 0;
        // On failure the edit stays open, so it can be retried or cancelled.
        if (!Run([&] { id = records_->Add(record, true); })) return;
        adding_ = false;
        // Selects the new record by its id wherever it now sorts in the list.
        RefillList(id, 0);
    } else if (AnySelected() && FocusedId() != 0) {
        // Starts from the stored record, so the id and every unshown field carry over into the
        // update.
        RecordFields record = records_->Item(FocusedId());
        Store(record);
        if (!Run([&] { records_->Update(record, true); })) return;
        // A new name may move it in the list.
        RefillList(record.Id, lstData_->currentRow());
    }
    EnterMode(EditMode::Browse);
}

void FRecordsBase::CancelAction() {
    adding_ = false;
    const int row = lstData_->currentRow();
    // With a selected row, the record is reloaded, which drops the edits. With a current but
    // unselected row, only the row is set again. With no row, the form is blanked and disabled.
    if (lstData_->count() > 0 && row >= 0 && lstData_->item(row)->isSelected()) {
        lastLoaded_ = -1;
        ClickEntry();
    } else if (lstData_->count() > 0 && row >= 0) {
        lstData_->setCurrentRow(row);
    } else {
        ResetForm(false);
    }
    EnterMode(EditMode::Browse);
}

void FRecordsBase::RemoveRecord() {
    // Fighter counts are summed over every selected record. With no references, the records are
    // removed without asking.
    const std::vector<Long> ids = SelectedIds();
    if (ids.empty()) return;
    int references = 0;
    for (Long id : ids) references += records_->References(id);
    if (references > 0 && kind_ == kGroupRecords) {
        // Where the fighters go: the first group in the list that is not being removed.
        QString successor;
        for (const ListRow& row : NGroups(db_).FillList()) {
            if (std::find(ids.begin(), ids.end(), row.Id) == ids.end()) {
                successor = Text(row.Text);
                break;
            }
        }
        // With no other group left, removal is refused. Otherwise every fighter would lose their
        // group.
        if (successor.isEmpty()) {
            dialogs_.warn(QStringLiteral("%1 stored %2 to the groups you are about to delete, and "
                                         "no other group would be left for them. Add another "
                                         "group first.")
                              .arg(references)
                              .arg(references == 1 ? "fighter belongs" : "fighters belong"));
            return;
        }
        const QString question =
            QStringLiteral(
                "%1 stored %2 to the %3 you are about to delete; %4 to the group "
                "\"%5\". Do you wish to continue?")
                .arg(references)
                .arg(references == 1 ? "fighter belongs" : "fighters belong")
                .arg(ids.size() == 1 ? "group" : "groups")
                .arg(references == 1 ? "that fighter moves" : "they move")
                .arg(successor);
        if (!dialogs_.confirm(question)) return;
    } else if (references > 0) {
        const QString noun = LayoutOf(kind_).noun;
        const QString question =
            QStringLiteral(
                "%1 stored fighter %2 to the %3 %4 you are about to delete; %5 their records "
                "but no longer name %6. Do you wish to continue?")
                .arg(references)
                .arg(references == 1 ? "refers" : "records refer")
                .arg(ids.size() == 1 ? noun : noun + "s")
                .arg(ids.size() == 1 ? "record" : "records")
                .arg(references == 1 ? "it keeps" : "they keep")
                .arg(ids.size() == 1 ? "it" : "them");
        if (!dialogs_.confirm(question)) return;
    }
    lastLoaded_ = -1;
    const int row = lstData_->currentRow();
    Run([&] {
        // Only the last removal passes commit true. For example, with 3 ids, the calls commit
        // false, false, true.
        for (std::size_t k = 0; k < ids.size(); ++k) records_->Remove(ids[k], k + 1 == ids.size());
    });
    // Reselects by row position, which now lands on the entry after the removed one, or on the
    // last entry.
    RefillList(0, row);
    EnterMode(EditMode::Browse);
}

void FRecordsBase::PrintList() {
    try {
        // Report errors are shown as a warning and never leave this method.
        dialogs_.print(Text(records_->ListText()));
    } catch (const std::exception& error) {
        dialogs_.warn(Text(error.what()));
    }
}

bool FRecordsBase::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this && event->type() == QEvent::KeyPress) {
        const int pressed = static_cast<QKeyEvent*>(event)->key();
        // Escape with an edit open asks before the edit is dropped; the Cancel command itself
        // drops it at once, as asked.
        if (pressed == Qt::Key_Escape && mode_ != EditMode::Browse) {
            std::function<void()> update;
            if (cmdUpdateRecord_->isEnabled()) update = [this] { UpdateRecord(); };
            AskToDropEdit(this, LayoutOf(kind_).noun, adding_, update, [this] { CancelAction(); });
            return true;
        }
        // Enter is swallowed when Update is disabled and the focus is not on a button. In every
        // other case it is passed on for the screen keys to handle.
        const bool onCommand = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        return (pressed == Qt::Key_Return || pressed == Qt::Key_Enter) && !onCommand &&
               !cmdUpdateRecord_->isEnabled();
    }
    // Space in the list would toggle the selection of the focused entry.
    if (watched == lstData_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        return true;
    }
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonRelease) {
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            // Selection is deferred to the event loop so it runs after the line edit's own
            // handling of the focus or click, which would otherwise place the cursor.
            QTimer::singleShot(0, box, [box] { SelectAllText(box); });
        }
    }
    return PrefightScreen::eventFilter(watched, event);
}

// --- FRecords2 -------------------------------------------------------------------------------

FRecords2::FRecords2(Database& db, const Environment& env, int kind, QWidget* parent)
    : FRecordsBase("FRecords2", db, env, kind, parent) {
    // Both the tab captions and the name boxes depend on whether the kind is a location.
    const bool location = kind == kLocationRecords;
    for (int i = 0; i < 2; ++i) {
        const std::string caption = location ? LocationTabCaption(i) : OfficialTabCaption(i);
        auto* tab = new PickerTab(Text(Trimmed(caption)), this);
        tab->setObjectName(QStringLiteral("optFilter_%1").arg(i));
        tab->setFocusPolicy(Qt::TabFocus);
        tab->setGeometry(12 + i * 112, 54, 108, 26);
        tab->setToolTip(tab->text());
        tab->installEventFilter(this);
        connect(tab, &QPushButton::clicked, this, [this, i] {
            // Clicking the tab that is already selected would uncheck it, so it is checked again
            // instead of reloading the list.
            if (i != currentTab_) {
                SelectTab(i);
            } else {
                optFilter_[std::size_t(i)]->setChecked(true);
            }
        });
        optFilter_[std::size_t(i)] = tab;
        DrawTab(i, false);
    }
    BuildList(QRect(12, 84, 220, 458));
    if (location) {
        MakeNameBox(0, "Arena", QRect(246, 76, 230, 26), 25);
        MakeNameBox(1, "City", QRect(482, 76, 140, 26), 25);
        MakeNameBox(2, "Country", QRect(628, 76, 160, 26), 30);
    } else {
        MakeNameBox(0, "First Name", QRect(246, 76, 200, 26), 25);
        MakeNameBox(1, "Last Name", QRect(452, 76, 200, 26), 25);
    }
    QWidget* pane = BuildPane(LayoutOf(kind).pane);
    BuildSpinners(pane);
    // The clipboard commands must exist before the loop below connects them.
    BuildCommands(true);
    for (int k = 0; k < 3; ++k) {
        connect(cmdCutCopyPaste_[std::size_t(k)], &QPushButton::clicked, this,
                [this, k] { CutCopyPaste(k); });
    }
}

FRecords2::~FRecords2() = default;

void FRecords2::BuildSpinners(QWidget* pane) {
    pane->setStyleSheet(
        "QLabel[role=\"caption\"] { font-size: 11px; font-weight: normal; color: #c4d4e4; }");
    // spinners_ is indexed by each layout's Value slot, so Load and Store match spinners to fields
    // by slot.
    for (const SpinnerLayout& layout : SpinnersOf(kind_)) {
        QRect area = Cell(layout.column, layout.row);
        auto* label = new QLabel(layout.caption, pane);
        label->setObjectName(QStringLiteral("lblCaption_%1").arg(layout.value));
        label->setProperty("role", "caption");
        label->setGeometry(area.x(), area.y() - 16, area.width(), 14);
        auto* spinner = ValueSpinner::Create(pane, layout.value, area, &guard_);
        spinner->SetRange(layout.min, layout.max);
        spinner->SetSmallChange(layout.step);
        spinner->SetLargeChange(layout.large);
        if (layout.textFor) {
            const auto textFor = layout.textFor;
            spinner->SetTextFor([textFor](int value) { return Text(Trimmed(textFor(value))); });
        }
        connect(spinner, &ValueSpinner::ValueChanged, this, [this] { CheckChanges(); });
        spinners_[std::size_t(layout.value)] = spinner;
    }
    if (kind_ == kCornermanRecords) {
        auto* training = new QLabel("Training Ability:", pane);
        training->setObjectName("lblTraining");
        training->setProperty("role", "caption");
        // Sits in grid row 2, which the corner-man layout leaves empty above the training spinners
        // in row 3.
        training->setGeometry(Cell(0, 2).x(), Cell(0, 2).y() + 4, 300, 16);
    }
}

// Draws a tab selected or not; a long caption ("Current Venues") gets a smaller type rather than
// being cut.
void FRecords2::DrawTab(int i, bool selected) {
    PickerTab* tab = optFilter_[std::size_t(i)];
    tab->DrawSelected(selected);
    QFont bold = tab->font();
    bold.setBold(true);
    // Leaves 10 px of margin. A bold caption wider than that switches the tab to 11 px type.
    if (QFontMetrics(bold).horizontalAdvance(tab->text()) > tab->width() - 10) {
        tab->setStyleSheet(tab->styleSheet() +
                           " QPushButton { font-size: 11px; padding: 1px 0px; }");
    }
}

void FRecords2::Open() {
    // The screen always opens on tab 1.
    SelectTab(1);
}

void FRecords2::SelectTab(int tab) {
    // Undraws the previous tab before drawing the new one, so only one tab ever looks selected.
    DrawTab(currentTab_, false);
    optFilter_[std::size_t(tab)]->setChecked(true);
    DrawTab(tab, true);
    currentTab_ = tab;
    {
        const QSignalBlocker quiet(lstData_);
        FillRows(records_->FillList(tab));
    }
    lastLoaded_ = -1;
    if (lstData_->count() > 0) {
        // Each tab keeps its own position, clamped in case that tab's list has shrunk. For
        // example, position 9 in a 4-row list becomes 3.
        int& position = positions_[std::size_t(tab)];
        position = std::clamp(position, 0, lstData_->count() - 1);
        lstData_->setCurrentRow(position);  // loads it
    } else {
        ResetForm(false);
        EnterMode(EditMode::Browse);
    }
}

bool FRecords2::PasteAllowed() const {
    // A paste needs held ids from the other tab; pasting into the tab the ids came from is never
    // allowed.
    return (cutHeld_ || copyHeld_) && !heldIds_.empty() && currentTab_ != heldTab_;
}

void FRecords2::ForgetHeld() {
    heldIds_.clear();
    cutHeld_ = false;
    copyHeld_ = false;
}

void FRecords2::SetTabsEnabled(bool enabled) {
    for (PickerTab* tab : optFilter_) tab->setEnabled(enabled);
}

// Cut and Copy only record the selected ids and their tab. Paste then sets each record's era to
// the current tab: a cut updates the records in place, moving them; a copy adds new records. For
// example, cutting ids 4 and 9 on tab 0 and pasting on tab 1 updates both to era 1 and commits on
// id 9.
void FRecords2::CutCopyPaste(int command) {
    if (command == 0 || command == 1) {
        const std::vector<Long> ids = SelectedIds();
        if (!ids.empty()) {
            heldIds_ = ids;
            heldTab_ = currentTab_;
            cutHeld_ = command == 0;
            copyHeld_ = command == 1;
        }
    } else if (PasteAllowed()) {
        const bool cut = cutHeld_;
        const std::vector<Long> ids = heldIds_;
        Long last = 0;
        Run([&] {
            for (std::size_t k = 0; k < ids.size(); ++k) {
                const bool commit = k + 1 == ids.size();
                RecordFields record = records_->Item(ids[k]);
                if (record.Id == 0) {
                    // A held record that has since vanished aborts the whole paste; Run cancels
                    // the batch and shows this message.
                    throw StoreError("no " + std::string(LayoutOf(kind_).noun) + " has the id " +
                                     std::to_string(ids[k]) + " any more");
                }
                record.Era = currentTab_;
                if (cut) {
                    records_->Update(record, commit);
                    last = record.Id;
                } else {
                    last = records_->Add(record, commit);
                }
            }
        });
        // The held ids are dropped whether or not the paste succeeded.
        ForgetHeld();
        RefillList(last, 0);
    }
    EnterMode(EditMode::Browse);
}

bool FRecords2::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // Left and Right walk the two list tabs.
        const int key = static_cast<QKeyEvent*>(event)->key();
        const auto tab = std::find(optFilter_.begin(), optFilter_.end(), watched);
        if (tab != optFilter_.end() && (key == Qt::Key_Left || key == Qt::Key_Right)) {
            // Left always picks tab 0 and Right always picks tab 1, since there are only two tabs.
            const int next = key == Qt::Key_Right ? 1 : 0;
            if (next != currentTab_) SelectTab(next);
            optFilter_[std::size_t(next)]->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return FRecordsBase::eventFilter(watched, event);
}

// --- FRecords3 -------------------------------------------------------------------------------

FRecords3::FRecords3(Database& db, const Environment& env, int kind, QWidget* parent)
    : FRecordsBase("FRecords3", db, env, kind, parent) {
    // There are no tabs, so the list starts higher and runs longer; the pane carries no spinners.
    BuildList(QRect(12, 54, 220, 488));
    MakeNameBox(0, "Name", QRect(246, 76, 520, 26), 25);
    BuildPane(LayoutOf(kind).pane);
    BuildCommands(false);
}

FRecords3::~FRecords3() = default;

void FRecords3::Open() {
    // RefillList already blanks the form when the list is empty; Open then refreshes the buttons.
    RefillList(0, 0);
    if (lstData_->count() == 0) ResetForm(false);
    EnterMode(EditMode::Browse);
}

void RunRecordEditor(FBlackBG& stage, Database& db, const Environment& env, int kind) {
    std::unique_ptr<FRecordsBase> editor;
    // Groups and titles get the single-name screen; every other kind gets the tabbed screen.
    if (kind == kGroupRecords || kind == kTitleRecords) {
        auto three = std::make_unique<FRecords3>(db, env, kind);
        three->Open();
        editor = std::move(three);
    } else {
        auto two = std::make_unique<FRecords2>(db, env, kind);
        two->Open();
        editor = std::move(two);
    }
    FRecordsBase* screen = editor.get();
    // The stage takes the screen, while the unique_ptr still holds it until this function returns.
    stage.Adopt(screen);
    // Closing the stage is checked against PendingChanges, so unsaved edits can be reported before
    // the screen closes.
    stage.AddCloseCheck(screen, [screen] { return screen->PendingChanges(); });
    screen->List()->setFocus(Qt::TabFocusReason);
    screen->RunModal(stage);
}

}  // namespace korvell::ui
