#pragma once
// The store: one SQLite database file holding every record. Opening a missing (or empty) file
// builds it from the seed roster (beside a temporary name, renamed into place only once
// complete, so a crash never leaves a half-seeded store; programs starting together take turns,
// so one builds and the others use the result); opening an older file migrates it forward, and
// a foreign or newer file is refused before anything in it is changed. Writes are
// grouped into batches: a batch is one transaction, opened by its first step and committed by
// the step marked commit, and any failing step rolls the whole batch back.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace korvell {

class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One prepared SQL statement; parameters and columns are numbered as SQLite numbers them
// (parameters from 1, columns from 0).
class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql);
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    ~Statement();

    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, double value);
    Statement& Bind(int index, const std::string& value);
    Statement& BindNull(int index);
    // Advances to the next row: true when a row is ready, false when done.
    bool Step();
    void Reset();

    std::int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class Database {
  public:
    static constexpr int kSchemaVersion = 4;

    // Opens the store in `file`; a missing file is created from the seed files in
    // `rosterFolder`. Throws StoreError (or DataFileError for a bad seed file).
    Database(const std::filesystem::path& file, const std::filesystem::path& rosterFolder);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::filesystem::path& File() const { return file_; }
    bool Created() const { return created_; }  // this open built the file from the seed
    int SchemaVersion();

    Statement Prepare(std::string_view sql) { return Statement(db_, sql); }
    void Execute(std::string_view sql);
    std::int64_t LastInsertId() const;
    int Changes() const;

    // One step of a batch (see above). `work` runs inside the batch's transaction; when it
    // throws, the whole batch is rolled back and the error passed on.
    void Batch(bool commit, const std::function<void()>& work);
    bool InBatch() const { return inBatch_; }
    // Drops an open batch without committing anything of it.
    void CancelBatch();

  private:
    struct WithoutSeed {};
    Database(const std::filesystem::path& file, WithoutSeed);
    static bool NeedsSeed(const std::filesystem::path& file);
    void SeedUnderLock(const std::filesystem::path& rosterFolder);
    void OpenFile();
    void Migrate();
    void MigrateOrClose();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    bool created_ = false;
    bool inBatch_ = false;
};

}  // namespace korvell
