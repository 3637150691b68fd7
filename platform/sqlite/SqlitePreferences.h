#pragma once
// The preferences store on disk: an SQLite database with one table of keys, each holding a
// 32-bit integer or a text. WAL journal with synchronous=NORMAL, and every Set is its own
// committed transaction, so killing the game loses at most the write in progress.
// The game holds the file exclusively while it runs (no lock calls per commit, and no other
// process can change the save under it); checkpoints run on a thread of their own.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Preferences.h"
#include "platform/sqlite/WalCheckpointer.h"
#include "platform/WriteFailureLog.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// How the store runs. The defaults are the game's; Shared() is how stores ran before exclusive
// locking (the benchmark compares the two).
struct SqliteStoreSettings {
    bool exclusive = true;  // hold the file for the whole run
    int newStorePageSize = 1024;  // a store that already exists keeps its own page size
    bool backgroundCheckpoints = true;  // false: SQLite checkpoints every 1000 pages inside a commit
    WalCheckpointLimits limits;
    bool mergeLogWrites = true;  // one write call per appended log page (MergingVfs.h)
    static SqliteStoreSettings Shared() { return {false, 4096, false, {}, false}; }
};

class SqlitePreferences final : public Preferences {
public:
    // Opens the store at path, creating it when absent. Never fails: a file that is not a
    // database or fails its integrity check is renamed aside to "<name>.damaged-YYYYMMDD-HHMMSS"
    // (with its -wal/-shm companions) and a fresh store starts in its place; a file that cannot
    // be opened for another reason (permissions, locks) is left untouched and this run keeps its
    // changes in memory. Either way the reason goes to the log.
    static std::unique_ptr<SqlitePreferences> Open(const std::filesystem::path& path,
                                                   const SqliteStoreSettings& settings = {});
    // Reads the store at path without writing anything there (no journal, no repair, works on
    // read-only media) into a copy in memory. Null when it cannot be read; *why says why and
    // *busy whether another process holds the store.
    static std::unique_ptr<SqlitePreferences> OpenReadOnly(const std::filesystem::path& path, std::string* why,
                                                           bool* busy = nullptr);
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    std::optional<int32_t> GetInt(std::string_view key) const override;
    std::optional<std::string> GetText(std::string_view key) const override;
    void SetInt(std::string_view key, int32_t value) override;
    void SetText(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    std::vector<std::string> Keys() const override;
    void Flush() override;
    void BeginBatch() override;
    bool EndBatch() override;

    const std::filesystem::path& Path() const { return path_; }
    // Where a damaged store was moved at open; empty when none was.
    const std::filesystem::path& SetAsidePath() const { return setAside_; }
    // False when the file could not be opened and this run writes to memory only.
    bool IsOnDisk() const { return onDisk_; }
    // Writes a consistent copy of the whole store to file (which must not exist) with SQLite's
    // online backup. False with *why when it cannot.
    bool BackupTo(const std::filesystem::path& file, std::string* why) const;

    // True when the file could not be opened because another process (a running game) holds it.
    bool IsHeldElsewhere() const { return heldElsewhere_; }
    int PageSize() const;
    WalCheckpointStats CheckpointStats() const;
    // WalCheckpointer::HoldMark of the checkpoint thread; 0 without one.
    uint64_t CheckpointHoldMark() const;
    // Off the disk only because the file could not be written: this run plays on a copy of it.
    bool IsReadOnlyCopy() const { return readOnlyCopy_; }
    bool WriteFailing() const override { return !onDisk_ || failures_.failing(); }
    std::string Where() const override { return path_.string(); }
    std::optional<SetAsideReport> SetAside() const override { return setAsideReport_; }
    // Into the "backups" folder beside the store, newest ten kept (StoreBackups).
    bool Backup(const DateTime& when) override;

private:
    SqlitePreferences() = default;
    bool Prepare(std::string* why);
    void Close();
    void StartCheckpoints(const SqliteStoreSettings& settings);
    static bool CanCheckpoint(void* self);
    int MatchPageSize(sqlite3* src);

    // One key's write: update (the key is there) or else insert; SQLite's result code.
    template <class Bind>
    int Write(sqlite3_stmt* update, sqlite3_stmt* insert, Bind bind);
    // Notes a failed write; inside a batch it also dooms the batch.
    void WriteFailed(std::string_view what, std::string_view key, int rc);

    // Fills this (in-memory) store with a read-only copy of file; false with *why when it cannot.
    bool CopyFrom(const std::string& file, std::string* why, bool* busy);

    std::filesystem::path path_;
    WriteFailureLog failures_{"preferences: "};
    bool readOnlyCopy_ = false;
    bool inBatch_ = false;
    bool batchFailed_ = false;
    std::filesystem::path setAside_;
    std::optional<SetAsideReport> setAsideReport_;
    bool onDisk_ = false;
    bool heldElsewhere_ = false;
    // Every use of db_ holds it: the checkpoint thread shares the connection.
    mutable std::mutex mutex_;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* setInt_ = nullptr;
    sqlite3_stmt* setText_ = nullptr;
    sqlite3_stmt* updateInt_ = nullptr;
    sqlite3_stmt* updateText_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* keys_ = nullptr;
};

std::unique_ptr<Preferences> OpenSqlitePreferences(const std::filesystem::path& path);

}  // namespace platform
