#include "outside/database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "outside/collections.h"
#include "outside/record_fields.h"
#include "outside/roster.h"

namespace korvell {
namespace {

// Schema version 1. Later versions add a step to Migrate and never edit an earlier one, so a
// store written by any older program is brought forward step by step.
constexpr const char* kSchemaV1 = R"sql(
CREATE TABLE groups (Id INTEGER PRIMARY KEY, Name TEXT NOT NULL);
CREATE TABLE titles (Id INTEGER PRIMARY KEY, Name TEXT NOT NULL);
CREATE TABLE announcers (Id INTEGER PRIMARY KEY, Name TEXT NOT NULL, FirstName TEXT NOT NULL,
  LastName TEXT NOT NULL, Era INTEGER NOT NULL);
CREATE TABLE judges (Id INTEGER PRIMARY KEY, Name TEXT NOT NULL, FirstName TEXT NOT NULL,
  LastName TEXT NOT NULL, Era INTEGER NOT NULL, Bias INTEGER NOT NULL);
CREATE TABLE referees (Id INTEGER PRIMARY KEY, Name TEXT NOT NULL, FirstName TEXT NOT NULL,
  LastName TEXT NOT NULL, Era INTEGER NOT NULL, Fouls INTEGER NOT NULL,
  Stoppage INTEGER NOT NULL, Judgement INTEGER NOT NULL);
CREATE TABLE cornermen (Id INTEGER PRIMARY KEY, Name TEXT NOT NULL, FirstName TEXT NOT NULL,
  LastName TEXT NOT NULL, Era INTEGER NOT NULL, Discipline INTEGER NOT NULL,
  Specialty INTEGER NOT NULL, Motivate INTEGER NOT NULL, Strategy INTEGER NOT NULL,
  CloseCuts INTEGER NOT NULL, ReduceSwelling INTEGER NOT NULL, TrainingOffense INTEGER NOT NULL,
  TrainingDefense INTEGER NOT NULL, TrainingAverage INTEGER NOT NULL);
CREATE TABLE locations (Id INTEGER PRIMARY KEY, Name TEXT NOT NULL, Arena TEXT NOT NULL,
  City TEXT NOT NULL, Country TEXT NOT NULL, Era INTEGER NOT NULL, PriceIndex INTEGER NOT NULL,
  SiteRating INTEGER NOT NULL);
CREATE TABLE fighters (FighterId INTEGER PRIMARY KEY, FirstName TEXT NOT NULL,
  LastName TEXT NOT NULL, ThirdName TEXT NOT NULL, GroupId INTEGER NOT NULL,
  Division INTEGER NOT NULL, Rank INTEGER NOT NULL, TitleIds TEXT NOT NULL,
  PicturePath TEXT NOT NULL, TrainerId INTEGER NOT NULL, CutManId INTEGER NOT NULL,
  CFvsBoxer INTEGER NOT NULL, CFvsSlugger INTEGER NOT NULL, HittingPower INTEGER NOT NULL,
  ChinVsKnockdown INTEGER NOT NULL, ChinVsKnockout INTEGER NOT NULL, Recovery INTEGER NOT NULL,
  ResistanceToCuts INTEGER NOT NULL, AbsorbPunishment INTEGER NOT NULL,
  KillerInstinct INTEGER NOT NULL, Aggressiveness INTEGER NOT NULL, Endurance INTEGER NOT NULL,
  Defense INTEGER NOT NULL, FastStarter INTEGER NOT NULL, FightOnRopes INTEGER NOT NULL,
  Punching INTEGER NOT NULL, Counterpunching INTEGER NOT NULL, PunchesMissed INTEGER NOT NULL,
  Clinching INTEGER NOT NULL, Conditioning INTEGER NOT NULL, Intellect INTEGER NOT NULL,
  Proficiency INTEGER NOT NULL, FightInside INTEGER NOT NULL, FightOutside INTEGER NOT NULL,
  CoverUp INTEGER NOT NULL, GoForKnockout INTEGER NOT NULL, DrawPower INTEGER NOT NULL,
  Handedness INTEGER NOT NULL, CareerStatus INTEGER NOT NULL, Heritage INTEGER NOT NULL,
  IsFemale INTEGER NOT NULL, Style INTEGER NOT NULL, Fouls INTEGER NOT NULL,
  Jabs2Pt REAL NOT NULL, Jabs3Pt REAL NOT NULL, Hooks2Pt REAL NOT NULL, Hooks3Pt REAL NOT NULL,
  Crosses2Pt REAL NOT NULL, Crosses3Pt REAL NOT NULL, Combinations2Pt REAL NOT NULL,
  Combinations3Pt REAL NOT NULL, Uppercuts2Pt REAL NOT NULL, Uppercuts3Pt REAL NOT NULL,
  Wins INTEGER NOT NULL, Losses INTEGER NOT NULL, Draws INTEGER NOT NULL,
  Knockouts INTEGER NOT NULL, TKOs INTEGER NOT NULL, KnockdownsFor INTEGER NOT NULL,
  KnockdownsAgainst INTEGER NOT NULL, TotalPl INTEGER NOT NULL, TotalPm INTEGER NOT NULL,
  OpTotalPl INTEGER NOT NULL, OpTotalPm INTEGER NOT NULL, Cuts INTEGER NOT NULL,
  OpCuts INTEGER NOT NULL, TotalRounds INTEGER NOT NULL, PerformanceRating INTEGER NOT NULL,
  Modified INTEGER NOT NULL);
CREATE INDEX fighters_by_division ON fighters (GroupId, Division);
CREATE TABLE history (HistoryId INTEGER PRIMARY KEY,
  FighterId INTEGER NOT NULL REFERENCES fighters (FighterId) ON DELETE CASCADE,
  Division TEXT NOT NULL, FightDate TEXT NOT NULL, Opponent TEXT NOT NULL,
  WonLostDraw TEXT NOT NULL, Decision TEXT NOT NULL, LastRound INTEGER NOT NULL,
  ScheduledRounds INTEGER NOT NULL, Notes TEXT NOT NULL);
CREATE INDEX history_by_fighter ON history (FighterId);
CREATE TABLE bout_defaults (BoutKind INTEGER PRIMARY KEY, Rules TEXT NOT NULL);
)sql";

// Schema version 2: every record table gets CHECK constraints from its field table, so the
// store itself refuses a number out of range (the loaders check again on reading, for stores
// changed by hand). SQLite adds constraints only to a new table, so each table is built anew
// beside the old one, filled, and renamed into its place. The rows are read through the
// collections first, so a value out of range stops the migration naming the record and field.
constexpr int kRangeCheckVersion = 2;

std::string SqlNumber(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

template <class R>
std::string RangeChecks() {
    std::string checks;
    for (const auto& field : RecordTraits<R>::Fields()) {
        const std::string name = field.Name;
        std::string check;
        std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(std::declval<R>().*member)>;
                if constexpr (std::is_same_v<T, bool>) {
                    check = name + " IN (0, 1)";
                } else if constexpr (std::is_same_v<T, Date>) {
                    check = name + " = '' OR (date(" + name + ") = " + name + " AND " + name +
                            " >= '0001')";
                } else if constexpr (!std::is_same_v<T, std::string>) {
                    if (field.Min > field.Max) return;
                    check =
                        name + " BETWEEN " + SqlNumber(field.Min) + " AND " + SqlNumber(field.Max);
                    if (!std::is_same_v<T, Single> && field.Step > 1) {
                        check += " AND (" + name + " - " + SqlNumber(field.Min) + ") % " +
                                 SqlNumber(field.Step) + " = 0";
                    }
                }
            },
            field.Where);
        if (!check.empty()) checks += ", CHECK (" + check + ")";
    }
    return checks;
}

template <class R>
void AddRangeChecks(Database& db) {
    NRecords<R>(db).All();  // throws naming the first record out of range
    const std::string table = RecordTraits<R>::Table;
    std::string definition;
    std::vector<std::string> indexes;
    {
        auto s = db.Prepare(
            "SELECT type, sql FROM sqlite_master WHERE tbl_name = ?1 AND sql "
            "IS NOT NULL");
        s.Bind(1, table);
        while (s.Step()) (s.Text(0) == "table" ? definition : indexes.emplace_back()) = s.Text(1);
    }
    const auto open = definition.find('(');
    const auto close = definition.rfind(')');
    if (open == std::string::npos || close == std::string::npos) {
        throw StoreError("the table " + table + " has no definition");
    }
    db.Execute("CREATE TABLE " + table + "_checked " + definition.substr(open, close - open) +
               RangeChecks<R>() + ")");
    db.Execute("INSERT INTO " + table + "_checked SELECT * FROM " + table);
    db.Execute("DROP TABLE " + table);
    db.Execute("ALTER TABLE " + table + "_checked RENAME TO " + table);
    for (const std::string& index : indexes) db.Execute(index);
}

void AddRangeChecks(Database& db) {
    AddRangeChecks<CGroup>(db);
    AddRangeChecks<CTitle>(db);
    AddRangeChecks<CAnnouncer>(db);
    AddRangeChecks<CJudge>(db);
    AddRangeChecks<CReferee>(db);
    AddRangeChecks<CCornerman>(db);
    AddRangeChecks<CLocation>(db);
    AddRangeChecks<CFighter>(db);
    AddRangeChecks<CHistoryEntry>(db);
}

// Schema version 3: the player's betting account (one row) and the history of his settled
// wagers, with the view the history page reads (RunningTotal is the net won so far).
constexpr int kBettingVersion = 3;
constexpr const char* kSchemaV3 = R"sql(
CREATE TABLE bettor (Id INTEGER PRIMARY KEY CHECK (Id = 1), PlayerName TEXT NOT NULL,
  Bankroll INTEGER NOT NULL);
INSERT INTO bettor VALUES (1, 'Player', 10000);
CREATE TABLE betting_history (HistoryID INTEGER PRIMARY KEY, FightDate TEXT NOT NULL,
  Bout TEXT NOT NULL, Pick TEXT NOT NULL, Odds TEXT NOT NULL, Wager INTEGER NOT NULL,
  Winner TEXT NOT NULL, AmountWon REAL NOT NULL);
CREATE VIEW qryBettingHistory AS SELECT HistoryID, FightDate AS Date, Bout, Pick, Odds,
  Wager AS Wagers, Winner, AmountWon,
  SUM(AmountWon - Wager) OVER (ORDER BY HistoryID) AS RunningTotal FROM betting_history;
)sql";

// Schema version 4: a fighter's career keeps the day of his last bout (LastFightDate), for the
// rankings' rule on idle fighters. A store that already has history takes its latest fight date.
// The version 2 step rebuilds the fighters table from today's field table, so it adds the
// column first when it comes before this one.
constexpr int kLastFightVersion = 4;

void AddLastFightDate(Database& db) {
    auto column = db.Prepare(
        "SELECT 1 FROM pragma_table_info('fighters') WHERE name = "
        "'LastFightDate'");
    if (column.Step()) return;
    db.Execute(
        "ALTER TABLE fighters ADD COLUMN LastFightDate TEXT NOT NULL DEFAULT '' CHECK "
        "(LastFightDate = '' OR (date(LastFightDate) = LastFightDate AND LastFightDate >= "
        "'0001'))");
    db.Execute(
        "UPDATE fighters SET LastFightDate = COALESCE((SELECT MAX(FightDate) FROM history WHERE "
        "history.FighterId = fighters.FighterId AND FightDate <> ''), '')");
}

std::string Message(sqlite3* db, const std::string& what) {
    return what + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
}

// SQLite's message for a failing disk or permission ("disk I/O error", "unable to open database
// file") does not say which; the system's own reason does.
std::string SystemReason(sqlite3* db) {
    if (!db) return "out of memory";
    std::string reason = sqlite3_errmsg(db);
    if (const int system = sqlite3_system_errno(db); system != 0) {
        reason += std::string(" (") + std::strerror(system) + ")";
    }
    return reason;
}

// Only a file SQLite cannot read as a database at all is someone else's file; every other
// failure on the first read (a full disk, a read-only folder, a journal that cannot be made) is
// the system's, and is told with its reason.
bool IsForeignFile(sqlite3* db) {
    const int code = sqlite3_errcode(db);
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

}  // namespace

// --- Statement -----------------------------------------------------------------
Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
        SQLITE_OK) {
        throw StoreError(Message(db, "cannot prepare \"" + std::string(sql) + "\""));
    }
}

Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_) {
    other.stmt_ = nullptr;
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement& Statement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
}
Statement& Statement::Bind(int index, double value) {
    sqlite3_bind_double(stmt_, index, value);
    return *this;
}
Statement& Statement::Bind(int index, const std::string& value) {
    sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::BindNull(int index) {
    sqlite3_bind_null(stmt_, index);
    return *this;
}

bool Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    const std::string message = Message(db_, "store operation failed");
    sqlite3_reset(stmt_);
    throw StoreError(message);
}

void Statement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(stmt_, column);
}
double Statement::Real(int column) const {
    return sqlite3_column_double(stmt_, column);
}
std::string Statement::Text(int column) const {
    const auto* text = sqlite3_column_text(stmt_, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string();
}

// --- Database --------------------------------------------------------------------
Database::Database(const std::filesystem::path& file, WithoutSeed) : file_(file) {
    OpenFile();
    MigrateOrClose();
}

Database::Database(const std::filesystem::path& file, const std::filesystem::path& rosterFolder)
    : file_(file) {
    if (NeedsSeed(file)) SeedUnderLock(rosterFolder);
    // Checked before anything is changed: a foreign file keeps its journal mode.
    OpenFile();
    MigrateOrClose();
    try {
        Execute("PRAGMA journal_mode = WAL");
    } catch (...) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

bool Database::NeedsSeed(const std::filesystem::path& file) {
    // An empty file is what a start killed before SQLite wrote a page leaves; it holds nothing,
    // so it is treated as no store at all.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return !ec;
    const auto size = std::filesystem::file_size(file, ec);
    return !ec && size == 0 && std::filesystem::is_regular_file(file, ec);
}

// Several programs may start on a new folder at once. They take turns on a lock held on the
// store's folder: the first builds the store, the others find it built when their turn comes.
void Database::SeedUnderLock(const std::filesystem::path& rosterFolder) {
    namespace fs = std::filesystem;
    const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    const int lock = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock < 0) {
        throw StoreError("cannot set up the store " + file_.string() + ": " + std::strerror(errno));
    }
    while (::flock(lock, LOCK_EX) != 0) {
        if (errno != EINTR) {
            const std::string reason = std::strerror(errno);
            ::close(lock);
            throw StoreError("cannot set up the store " + file_.string() + ": " + reason);
        }
    }
    try {
        if (NeedsSeed(file_)) {
            fs::path building = file_;
            building += ".seeding";
            // Left by a start that was killed; we hold the lock. A journal left beside it
            // would be replayed into the new store.
            for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
                fs::remove(fs::path(building.string() + suffix));
            }
            try {
                Database fresh(building, WithoutSeed{});
                fresh.Batch(true, [&] { SeedStore(fresh, rosterFolder); });
                // The store is born in WAL mode, so the programs waiting for it only open it;
                // switching it over is a write they would otherwise queue for together.
                fresh.Execute("PRAGMA journal_mode = WAL");
            } catch (...) {
                fs::remove(building, ec);
                throw;
            }
            fs::rename(building, file_);
            created_ = true;
        }
    } catch (...) {
        ::close(lock);
        throw;
    }
    ::close(lock);
}

void Database::MigrateOrClose() {
    try {
        Migrate();
    } catch (...) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

Database::~Database() {
    if (inBatch_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db_);
}

void Database::OpenFile() {
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        const std::string message =
            "cannot open the store " + file_.string() + ": " + SystemReason(db_);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw StoreError(message);
    }
    sqlite3_busy_timeout(db_, 5000);
    try {
        Execute("PRAGMA foreign_keys = ON");
    } catch (...) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

void Database::Execute(std::string_view sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw StoreError(file_.string() + ": " + message);
    }
}

std::int64_t Database::LastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

int Database::Changes() const {
    return sqlite3_changes(db_);
}

int Database::SchemaVersion() {
    auto hasTable =
        Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'schema_version'");
    if (!hasTable.Step()) return 0;
    auto version = Prepare("SELECT version FROM schema_version");
    return version.Step() ? static_cast<int>(version.Int(0)) : 0;
}

void Database::Migrate() {
    int version = 0;
    try {
        version = SchemaVersion();
    } catch (const StoreError&) {
        if (IsForeignFile(db_)) throw StoreError(file_.string() + ": not a Korvell store");
        std::string reason = SystemReason(db_);
        // The journal beside the store is made on the first read; in a folder that cannot be
        // written SQLite calls the store itself read-only.
        const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
        if (sqlite3_errcode(db_) == SQLITE_READONLY && ::access(folder.c_str(), W_OK) != 0) {
            reason += " (the folder " + folder.string() + " cannot be written)";
        }
        throw StoreError("cannot read the store " + file_.string() + ": " + reason);
    }
    if (version == 0) {
        auto anyTable = Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table'");
        if (anyTable.Step()) {
            throw StoreError(file_.string() + ": not a Korvell store");
        }
    }
    if (version > Database::kSchemaVersion) {
        throw StoreError(file_.string() + ": written by a newer version of the program (store " +
                         "version " + std::to_string(version) + ")");
    }
    if (version == Database::kSchemaVersion) return;
    // Tables are rebuilt below; with the references between them checked, dropping the old
    // fighters table would take its history along.
    Execute("PRAGMA foreign_keys = OFF");
    for (int next = version + 1; next <= Database::kSchemaVersion; ++next) {
        Execute("BEGIN IMMEDIATE");
        try {
            if (next == 1) {
                Execute("CREATE TABLE schema_version (version INTEGER NOT NULL)");
                Execute("INSERT INTO schema_version VALUES (0)");
                Execute(kSchemaV1);
            } else if (next == kRangeCheckVersion) {
                AddLastFightDate(*this);
                AddRangeChecks(*this);
            } else if (next == kBettingVersion) {
                Execute(kSchemaV3);
            } else if (next == kLastFightVersion) {
                AddLastFightDate(*this);
            }
            auto broken = Prepare("PRAGMA foreign_key_check");
            if (broken.Step()) throw StoreError("a " + broken.Text(0) + " record lost its link");
            Execute("UPDATE schema_version SET version = " + std::to_string(next));
            Execute("COMMIT");
        } catch (const std::exception& e) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_exec(db_, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
            throw StoreError(file_.string() + ": cannot be brought up to date (store version " +
                             std::to_string(next - 1) + "): " + e.what());
        }
    }
    Execute("PRAGMA foreign_keys = ON");
}

void Database::Batch(bool commit, const std::function<void()>& work) {
    if (!inBatch_) {
        Execute("BEGIN IMMEDIATE");
        inBatch_ = true;
    }
    try {
        work();
        if (commit) {
            Execute("COMMIT");
            inBatch_ = false;
        }
    } catch (...) {
        CancelBatch();
        throw;
    }
}

void Database::CancelBatch() {
    if (!inBatch_) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    inBatch_ = false;
}

}  // namespace korvell
