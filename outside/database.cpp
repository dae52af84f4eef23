#include "outside/database.h"

#include <sqlite3.h>

#include <vector>

#include "outside/roster.h"

namespace korvell {
namespace {

// Schema version 1. Later versions append a migration to kMigrations and never edit an earlier
// one, so a store written by any older program is brought forward step by step.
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

// Schema version 2: the player's betting account (one row) and the history of his settled
// wagers, with the view the history page reads (RunningTotal is the net won so far).
constexpr const char* kSchemaV2 = R"sql(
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

const std::vector<const char*> kMigrations = {kSchemaV1, kSchemaV2};

std::string Message(sqlite3* db, const std::string& what) {
    return what + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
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
    OpenFile(false);
    MigrateOrClose();
}

Database::Database(const std::filesystem::path& file, const std::filesystem::path& rosterFolder)
    : file_(file) {
    namespace fs = std::filesystem;
    if (!fs::exists(file)) {
        if (file.has_parent_path()) fs::create_directories(file.parent_path());
        fs::path building = file;
        building += ".seeding";
        fs::remove(building);
        try {
            Database fresh(building, WithoutSeed{});
            fresh.Batch(true, [&] { SeedStore(fresh, rosterFolder); });
        } catch (...) {
            fs::remove(building);
            throw;
        }
        fs::rename(building, file);
        created_ = true;
    }
    OpenFile(true);
    MigrateOrClose();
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

void Database::OpenFile(bool walJournal) {
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        const std::string message = Message(db_, "cannot open the store " + file_.string());
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw StoreError(message);
    }
    sqlite3_busy_timeout(db_, 5000);
    try {
        Execute("PRAGMA foreign_keys = ON");
        if (walJournal) Execute("PRAGMA journal_mode = WAL");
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
        throw StoreError(file_.string() + ": not a Korvell store");
    }
    if (version == 0) {
        auto anyTable = Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table'");
        if (anyTable.Step()) {
            throw StoreError(file_.string() + ": not a Korvell store");
        }
    }
    if (version > static_cast<int>(kMigrations.size())) {
        throw StoreError(file_.string() + ": written by a newer version of the program (store " +
                         "version " + std::to_string(version) + ")");
    }
    for (int next = version + 1; next <= static_cast<int>(kMigrations.size()); ++next) {
        Execute("BEGIN IMMEDIATE");
        try {
            if (next == 1) {
                Execute("CREATE TABLE schema_version (version INTEGER NOT NULL)");
                Execute("INSERT INTO schema_version VALUES (0)");
            }
            Execute(kMigrations[static_cast<std::size_t>(next - 1)]);
            Execute("UPDATE schema_version SET version = " + std::to_string(next));
            Execute("COMMIT");
        } catch (...) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }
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
