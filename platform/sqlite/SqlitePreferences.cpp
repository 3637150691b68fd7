#include "platform/sqlite/SqlitePreferences.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <ctime>
#include <system_error>

#include "platform/Log.h"
#include "platform/sqlite/MergingVfs.h"
#include "platform/sqlite/StoreBackups.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// One row per key; exactly one of the two value columns is set, so a key is either an integer
// or a text, as in the game's store.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    " key TEXT PRIMARY KEY NOT NULL,"
    " int_value INTEGER,"
    " text_value TEXT,"
    " CHECK ((int_value IS NULL) <> (text_value IS NULL))"
    ") WITHOUT ROWID";

enum class OpenFault { None, Damaged, Unavailable, Held };

// Only these say the bytes on disk are bad; anything else (permissions, locks, a full disk)
// is about the surroundings, and the file must be left alone.
bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db != nullptr) {
        const char* msg = sqlite3_errmsg(db);
        if (msg != nullptr && text != msg) {
            text += ": ";
            text += msg;
        }
    }
    return text;
}

OpenFault Classify(int rc) {
    if (IsDamage(rc)) return OpenFault::Damaged;
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? OpenFault::Held : OpenFault::Unavailable;
}

// Resets a statement after use whatever path the caller leaves by.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* st) : st_(st) {}
    ~StatementUse() {
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* st_;
};

// Keys and values always travel as bound parameters. An empty view may carry a null pointer,
// which SQLite would bind as NULL, so point it at a real empty string.
int BindText(sqlite3_stmt* st, int index, std::string_view text) {
    return sqlite3_bind_text64(st, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* st, int column) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    const int n = sqlite3_column_bytes(st, column);
    return p == nullptr ? std::string() : std::string(p, static_cast<size_t>(n));
}

std::string LocalStamp() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += std::string(suffix);
    return out;
}

bool AnyExists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec) || fs::exists(WithSuffix(p, "-wal"), ec) || fs::exists(WithSuffix(p, "-shm"), ec);
}

// "<name>.damaged-YYYYMMDD-HHMMSS", with a counter when that name is taken (two failures in
// one second must not overwrite the first copy).
fs::path AsideName(const fs::path& file) {
    const fs::path base = WithSuffix(file, ".damaged-" + LocalStamp());
    fs::path candidate = base;
    for (int n = 2; AnyExists(candidate); ++n) {
        std::string counter = "-";
        counter += std::to_string(n);
        candidate = WithSuffix(base, counter);
    }
    return candidate;
}

// Moves the file and its journal companions together, keeping SQLite's naming so the copy can
// still be opened as one database. A WAL left behind would be replayed into the fresh store, so
// failing to move it counts as failing.
bool MoveAside(const fs::path& file, const fs::path& aside, std::string* why) {
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        *why = "cannot rename " + file.string() + ": " + ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path from = WithSuffix(file, suffix);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, WithSuffix(aside, suffix), ec);
        if (ec && std::string_view(suffix) == "-wal") {
            *why = "cannot rename " + from.string() + ": " + ec.message();
            return false;
        }
        if (ec) fs::remove(from, ec);  // the -shm index is rebuilt from the WAL; losing it is harmless
    }
    return true;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Opens and checks one database file. On success *out holds the connection.
OpenFault OpenAndCheck(const std::string& file, const SqliteStoreSettings& settings, sqlite3** out, std::string* why) {
    *out = nullptr;
    sqlite3* db = nullptr;
    const char* vfs = settings.mergeLogWrites ? MergingVfsName() : nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, vfs);
    auto fail = [&](int code) {
        *why = ErrorText(db, code);
        sqlite3_close(db);
        return Classify(code);
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db, 1);
    // A running game holds its store for the whole session, so waiting long gains nothing.
    sqlite3_busy_timeout(db, 250);
    // Both before the first read: the exclusive lock then keeps the log's index in our own
    // memory (no shared-memory file, no lock calls per commit), and a new file takes the page size.
    if (settings.exclusive && Exec(db, "PRAGMA locking_mode=EXCLUSIVE") != SQLITE_OK) return fail(sqlite3_errcode(db));
    const std::string pageSize = "PRAGMA page_size=" + std::to_string(settings.newStorePageSize);
    if (Exec(db, pageSize.c_str()) != SQLITE_OK) return fail(sqlite3_errcode(db));

    // Everything that decides "damaged" only reads, so a file set aside keeps its exact bytes.
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    std::string verdict;
    int rows = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (rows++ == 0) verdict = ColumnText(st, 0);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return fail(rc);
    if (rows != 1 || verdict != "ok") {
        *why = "integrity check failed: " + verdict;
        sqlite3_close(db);
        return OpenFault::Damaged;
    }

    rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", -1, &st,
                            nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(st);
    const bool hasTable = rc == SQLITE_ROW;
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc);
    if (hasTable) {
        rc = sqlite3_prepare_v2(db, "SELECT key, int_value, text_value FROM prefs", -1, &st, nullptr);
        sqlite3_finalize(st);
        if (rc != SQLITE_OK) {
            // A "prefs" table of another layout is not a store this game wrote.
            *why = "unexpected table layout: " + ErrorText(db, rc);
            sqlite3_close(db);
            return OpenFault::Damaged;
        }
    }

    rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &st, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(st);
    std::string mode = rc == SQLITE_ROW ? ColumnText(st, 0) : std::string();
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return fail(rc);
    if (mode != "wal" && file != ":memory:") Log("preferences: WAL journal not available (" + mode + "), using it as it is");

    rc = Exec(db, "PRAGMA synchronous=NORMAL");
    if (rc != SQLITE_OK) return fail(rc);
    // With checkpoints of our own, SQLite must not run one inside a commit.
    rc = Exec(db, settings.backgroundCheckpoints ? "PRAGMA wal_autocheckpoint=0" : "PRAGMA wal_autocheckpoint=1000");
    if (rc != SQLITE_OK) return fail(rc);

    rc = Exec(db, kSchema);
    if (rc != SQLITE_OK) return fail(rc);
    *out = db;
    return OpenFault::None;
}

int PageSizeOf(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    if (db == nullptr || sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &st, nullptr) != SQLITE_OK) return 0;
    const int size = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
    sqlite3_finalize(st);
    return size;
}

}  // namespace

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const std::filesystem::path& path,
                                                           const SqliteStoreSettings& settings) {
    std::unique_ptr<SqlitePreferences> self(new SqlitePreferences());
    // An absolute path keeps SQLite from reading a name such as "file:..." as a URI.
    std::error_code ec;
    self->path_ = fs::absolute(path, ec);
    if (ec) self->path_ = path;
    const std::string file = self->path_.string();

    std::string why;
    OpenFault fault = OpenAndCheck(file, settings, &self->db_, &why);
    if (fault == OpenFault::None && !self->Prepare(&why)) fault = OpenFault::Damaged;

    if (fault == OpenFault::Damaged) {
        self->Close();  // the connection must be gone before the file moves
        const fs::path aside = AsideName(self->path_);
        std::string moveWhy;
        if (MoveAside(self->path_, aside, &moveWhy)) {
            Log("preferences: " + file + " is damaged (" + why + "); kept aside as " + aside.string() +
                ", starting a fresh store");
            self->setAside_ = aside;
            self->setAsideReport_.emplace();
            self->setAsideReport_->keptAs = aside.string();
            const auto backups = StoreBackups(self->path_).List();
            const auto good = std::find_if(backups.begin(), backups.end(), [](const StoreBackup& b) { return b.readable; });
            if (good != backups.end()) {
                self->setAsideReport_->hasBackup = true;
                self->setAsideReport_->backupTime = good->time;
                self->setAsideReport_->backupLevel = good->level.value_or(0);
                self->setAsideReport_->backupNumber = static_cast<int>(good - backups.begin()) + 1;
                Log("preferences: the newest good backup is " + good->file.string() + " from " + good->time.ToText() +
                    " (level " + (good->level ? std::to_string(*good->level) : std::string("-")) +
                    "); 'streamer-tool save restore-backup " + std::to_string(self->setAsideReport_->backupNumber) +
                    "' puts it back");
            }
            fault = OpenAndCheck(file, settings, &self->db_, &why);
            if (fault == OpenFault::None && !self->Prepare(&why)) fault = OpenFault::Unavailable;
        } else {
            why = "damaged (" + why + ") and could not be kept aside: " + moveWhy;
            fault = OpenFault::Unavailable;
        }
    }

    if (fault == OpenFault::Held) {
        self->heldElsewhere_ = true;
        why += "; another process holds it, the game is probably running";
    }
    if (fault != OpenFault::None) {
        self->Close();
        Log("preferences: cannot open " + file + " for writing (" + why +
            "); this run keeps its changes in memory only and leaves the file as it is");
        if (OpenAndCheck(":memory:", SqliteStoreSettings::Shared(), &self->db_, &why) != OpenFault::None ||
            !self->Prepare(&why)) {
            Log("preferences: no store at all (" + why + ")");
            return self;
        }
        // The player goes on from the save they have, even if this run cannot add to it.
        std::error_code exists;
        if (fs::exists(self->path_, exists) && fs::is_regular_file(self->path_, exists)) {
            std::string readWhy;
            if (self->CopyFrom(file, &readWhy, nullptr)) {
                self->readOnlyCopy_ = true;
            } else {
                Log("preferences: cannot read " + file + " either (" + readWhy + "); starting from a fresh player");
            }
        }
        return self;
    }
    self->onDisk_ = true;
    self->StartCheckpoints(settings);
    return self;
}

void SqlitePreferences::StartCheckpoints(const SqliteStoreSettings& settings) {
    if (!settings.backgroundCheckpoints) return;
    checkpointer_ = std::make_unique<WalCheckpointer>(db_, mutex_, path_, WithSuffix(path_, "-wal"), settings.limits,
                                                      &SqlitePreferences::CanCheckpoint, this);
}

// Not inside a batch: its transaction is still open on the shared connection.
bool SqlitePreferences::CanCheckpoint(void* p) {
    auto* self = static_cast<SqlitePreferences*>(p);
    return self->db_ != nullptr && !self->inBatch_ && sqlite3_get_autocommit(self->db_) != 0;
}

int SqlitePreferences::PageSize() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return PageSizeOf(db_);
}

WalCheckpointStats SqlitePreferences::CheckpointStats() const {
    return checkpointer_ ? checkpointer_->Stats() : WalCheckpointStats{};
}

uint64_t SqlitePreferences::CheckpointHoldMark() const { return checkpointer_ ? checkpointer_->HoldMark() : 0; }

bool SqlitePreferences::Prepare(std::string* why) {
    struct Item {
        sqlite3_stmt** st;
        const char* sql;
    };
    const Item items[] = {
        {&get_, "SELECT int_value, text_value FROM prefs WHERE key = ?1"},
        {&setInt_,
         "INSERT INTO prefs(key, int_value, text_value) VALUES(?1, ?2, NULL) "
         "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL"},
        {&setText_,
         "INSERT INTO prefs(key, int_value, text_value) VALUES(?1, NULL, ?2) "
         "ON CONFLICT(key) DO UPDATE SET int_value = NULL, text_value = excluded.text_value"},
        {&updateInt_, "UPDATE prefs SET int_value = ?2, text_value = NULL WHERE key = ?1"},
        {&updateText_, "UPDATE prefs SET int_value = NULL, text_value = ?2 WHERE key = ?1"},
        {&has_, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&keys_, "SELECT key FROM prefs ORDER BY key"},
    };
    for (const Item& item : items) {
        const int rc = sqlite3_prepare_v3(db_, item.sql, -1, SQLITE_PREPARE_PERSISTENT, item.st, nullptr);
        if (rc != SQLITE_OK) {
            *why = "cannot prepare statements: " + ErrorText(db_, rc);
            return false;
        }
    }
    return true;
}

SqlitePreferences::~SqlitePreferences() { Close(); }

void SqlitePreferences::Close() {
    checkpointer_.reset();  // its thread takes the mutex, so it goes before the connection
    for (sqlite3_stmt* st : {get_, setInt_, setText_, updateInt_, updateText_, has_, delete_, keys_}) sqlite3_finalize(st);
    get_ = setInt_ = setText_ = updateInt_ = updateText_ = has_ = delete_ = keys_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

std::optional<int32_t> SqlitePreferences::GetInt(std::string_view key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (get_ == nullptr) return std::nullopt;
    StatementUse use(get_);
    BindText(get_, 1, key);
    if (sqlite3_step(get_) != SQLITE_ROW || sqlite3_column_type(get_, 0) != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 v = sqlite3_column_int64(get_, 0);
    // Only a value that fits the store's 32-bit integers is one; anything else was not written by the game.
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(v);
}

std::optional<std::string> SqlitePreferences::GetText(std::string_view key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (get_ == nullptr) return std::nullopt;
    StatementUse use(get_);
    BindText(get_, 1, key);
    if (sqlite3_step(get_) != SQLITE_ROW || sqlite3_column_type(get_, 1) == SQLITE_NULL) return std::nullopt;
    return ColumnText(get_, 1);
}

// A key the game writes again and again is updated in place: a plain UPDATE runs far less of
// SQLite than the insert that falls back to an update, and a tap's commit is mostly that. Only
// a key not there yet (the UPDATE changed nothing) is inserted. Outside a batch each statement
// commits alone, and an UPDATE that changed nothing writes nothing to the log.
template <class Bind>
int SqlitePreferences::Write(sqlite3_stmt* update, sqlite3_stmt* insert, Bind bind) {
    int rc, changed;
    {
        StatementUse use(update);
        bind(update);
        rc = sqlite3_step(update);  // outside a batch this step is the whole transaction
        changed = sqlite3_changes(db_);
    }
    if (rc != SQLITE_DONE || changed != 0) return rc;
    StatementUse use(insert);
    bind(insert);
    return sqlite3_step(insert);
}

void SqlitePreferences::SetInt(std::string_view key, int32_t value) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (setInt_ == nullptr) return;
    if (inBatch_ && batchFailed_) return;  // a doomed batch writes nothing more
    const int rc = Write(updateInt_, setInt_, [&](sqlite3_stmt* st) {
        BindText(st, 1, key);
        sqlite3_bind_int(st, 2, value);
    });
    if (rc != SQLITE_DONE) WriteFailed("writing", key, rc);
    else if (!inBatch_) failures_.Succeeded();
}

void SqlitePreferences::SetText(std::string_view key, std::string_view value) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (setText_ == nullptr) return;
    if (inBatch_ && batchFailed_) return;  // a doomed batch writes nothing more
    const int rc = Write(updateText_, setText_, [&](sqlite3_stmt* st) {
        BindText(st, 1, key);
        BindText(st, 2, value);
    });
    if (rc != SQLITE_DONE) WriteFailed("writing", key, rc);
    else if (!inBatch_) failures_.Succeeded();
}

bool SqlitePreferences::HasKey(std::string_view key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (has_ == nullptr) return false;
    StatementUse use(has_);
    BindText(has_, 1, key);
    return sqlite3_step(has_) == SQLITE_ROW;
}

void SqlitePreferences::DeleteKey(std::string_view key) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (delete_ == nullptr) return;
    if (inBatch_ && batchFailed_) return;  // a doomed batch writes nothing more
    StatementUse use(delete_);
    BindText(delete_, 1, key);
    const int rc = sqlite3_step(delete_);
    if (rc != SQLITE_DONE) WriteFailed("deleting", key, rc);
    else if (!inBatch_) failures_.Succeeded();
}

std::vector<std::string> SqlitePreferences::Keys() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> keys;
    if (keys_ == nullptr) return keys;
    StatementUse use(keys_);
    while (sqlite3_step(keys_) == SQLITE_ROW) keys.push_back(ColumnText(keys_, 0));
    return keys;  // BINARY collation orders bytes as std::string does
}

// Nothing to do: each Set above has already committed, and a committed WAL transaction survives
// the game being killed or crashing. A checkpoint here would cost an fsync on every tap (the game
// flushes after each single write) to guard only against power loss, which the checkpoints of
// WalCheckpointer already bound.
void SqlitePreferences::Flush() {}

void SqlitePreferences::WriteFailed(std::string_view what, std::string_view key, int rc) {
    if (inBatch_) batchFailed_ = true;
    failures_.Failed(std::string(what) + " " + std::string(key) + " to " + path_.string() + " failed: " +
                     ErrorText(db_, rc));
}

// IMMEDIATE takes the write lock now, so the batch cannot fail half-way for want of it.
void SqlitePreferences::BeginBatch() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (db_ == nullptr || inBatch_) return;
    const int rc = Exec(db_, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) {
        // Without a transaction each write would commit alone; failing them all keeps the store whole.
        failures_.Failed("cannot start a batch on " + path_.string() + ": " + ErrorText(db_, rc));
        inBatch_ = true;
        batchFailed_ = true;
        return;
    }
    inBatch_ = true;
    batchFailed_ = false;
}

bool SqlitePreferences::EndBatch() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!inBatch_) return true;
    inBatch_ = false;
    if (db_ == nullptr || sqlite3_get_autocommit(db_) != 0) {
        // No transaction is open (it never began, or SQLite rolled it back after an error).
        return false;
    }
    if (!batchFailed_) {
        const int rc = Exec(db_, "COMMIT");
        if (rc == SQLITE_OK) {
            failures_.Succeeded();
            return true;
        }
        failures_.Failed("committing a batch to " + path_.string() + " failed: " + ErrorText(db_, rc));
    }
    Exec(db_, "ROLLBACK");
    return false;
}

namespace {

// SQLite's URI form of a path: everything but unreserved characters and '/' percent-encoded.
std::string FileUri(const std::string& path, std::string_view query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri.push_back(static_cast<char>(c));
        } else {
            uri.push_back('%');
            uri.push_back(kHex[c >> 4]);
            uri.push_back(kHex[c & 15]);
        }
    }
    uri += "?";
    uri += query;
    return uri;
}

bool IsBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace

// A copy into memory must have the source's page size (SQLite refuses it otherwise), and stores
// come in two page sizes, so the in-memory database is made again to match when they differ.
int SqlitePreferences::MatchPageSize(sqlite3* src) {
    const int size = PageSizeOf(src);
    if (size == 0 || size == PageSizeOf(db_)) return SQLITE_OK;
    sqlite3_close(db_);
    db_ = nullptr;
    SqliteStoreSettings settings = SqliteStoreSettings::Shared();
    settings.newStorePageSize = size;
    std::string why;
    return OpenAndCheck(":memory:", settings, &db_, &why) == OpenFault::None ? SQLITE_OK : SQLITE_CANTOPEN;
}

bool SqlitePreferences::CopyFrom(const std::string& file, std::string* why, bool* busy) {
    if (busy != nullptr) *busy = false;
    sqlite3* src = nullptr;
    // With no journal beside it the file is the whole store, and reading it as immutable touches
    // nothing (a plain read-only open of a WAL store would leave -wal and -shm files behind, and
    // fails on read-only media). With a journal (a game running, or killed) it must be read through it.
    const bool journalLeft = AnyExists(WithSuffix(fs::path(file), "-wal"));
    int rc = journalLeft ? sqlite3_open_v2(file.c_str(), &src, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr)
                         : sqlite3_open_v2(FileUri(file, "immutable=1").c_str(), &src,
                                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(src, 1);
        sqlite3_busy_timeout(src, 200);
        rc = Exec(src, "SELECT count(*) FROM sqlite_schema");
    }
    if (rc == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(src, "PRAGMA quick_check", -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(st);
            const std::string verdict = rc == SQLITE_ROW ? ColumnText(st, 0) : std::string();
            sqlite3_finalize(st);
            if (rc == SQLITE_ROW && verdict != "ok") {
                *why = "damaged: " + verdict;
                sqlite3_close(src);
                return false;
            }
            rc = rc == SQLITE_ROW ? SQLITE_OK : rc;
        }
    }
    if (rc == SQLITE_OK) {
        // The copy replaces the schema the statements were made for.
        for (sqlite3_stmt* st : {get_, setInt_, setText_, updateInt_, updateText_, has_, delete_, keys_}) sqlite3_finalize(st);
        get_ = setInt_ = setText_ = updateInt_ = updateText_ = has_ = delete_ = keys_ = nullptr;
        rc = MatchPageSize(src);
        sqlite3_backup* copy = rc == SQLITE_OK ? sqlite3_backup_init(db_, "main", src, "main") : nullptr;
        if (copy == nullptr) {
            if (rc == SQLITE_OK) rc = sqlite3_errcode(db_);
        } else {
            rc = sqlite3_backup_step(copy, -1);
            sqlite3_backup_finish(copy);
            rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        }
    }
    if (rc != SQLITE_OK) {
        *why = IsDamage(rc) ? "damaged: " + ErrorText(src, rc) : ErrorText(src, rc);
        if (busy != nullptr) *busy = IsBusy(rc);
        sqlite3_close(src);
        std::string ignored;
        if (get_ == nullptr) Prepare(&ignored);
        return false;
    }
    sqlite3_close(src);
    std::string prepareWhy;
    if (Exec(db_, kSchema) != SQLITE_OK || !Prepare(&prepareWhy)) {
        *why = "not a store of this game: " + prepareWhy;
        return false;
    }
    return true;
}

std::unique_ptr<SqlitePreferences> SqlitePreferences::OpenReadOnly(const std::filesystem::path& path,
                                                                   std::string* why, bool* busy) {
    std::unique_ptr<SqlitePreferences> self(new SqlitePreferences());
    std::error_code ec;
    self->path_ = fs::absolute(path, ec);
    if (ec) self->path_ = path;
    if (OpenAndCheck(":memory:", SqliteStoreSettings::Shared(), &self->db_, why) != OpenFault::None || !self->Prepare(why)) return nullptr;
    if (!self->CopyFrom(self->path_.string(), why, busy)) return nullptr;
    self->readOnlyCopy_ = true;
    return self;
}

namespace {
// Copies every page of from's main database into to's; SQLITE_OK when all were copied.
int CopyPages(sqlite3* to, sqlite3* from) {
    sqlite3_backup* copy = sqlite3_backup_init(to, "main", from, "main");
    if (copy == nullptr) return sqlite3_errcode(to);
    const int rc = sqlite3_backup_step(copy, -1);
    sqlite3_backup_finish(copy);
    return rc == SQLITE_DONE ? sqlite3_errcode(to) : rc;
}
}  // namespace

// The store is held only while its pages are copied into memory; writing and flushing the file
// happen after, so the game's own writes never wait on the backup's disk.
bool SqlitePreferences::BackupTo(const std::filesystem::path& file, std::string* why) const {
    sqlite3* snapshot = nullptr;
    int rc = sqlite3_open_v2(":memory:", &snapshot, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    {
        std::lock_guard<std::mutex> lock(mutex_);  // the background checkpoints share the connection
        if (db_ == nullptr) {
            sqlite3_close(snapshot);
            *why = "no store is open";
            return false;
        }
        // An in-memory copy takes pages of one size only: the store's.
        if (rc == SQLITE_OK) {
            const std::string pageSize = "PRAGMA page_size=" + std::to_string(PageSizeOf(db_));
            rc = Exec(snapshot, pageSize.c_str());
        }
        if (rc == SQLITE_OK) rc = CopyPages(snapshot, db_);
    }
    if (rc != SQLITE_OK) {
        *why = ErrorText(snapshot, rc);
        sqlite3_close(snapshot);
        return false;
    }
    sqlite3* out = nullptr;
    rc = sqlite3_open_v2(file.c_str(), &out, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE |
                                                 SQLITE_OPEN_NOMUTEX,
                         nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(out, 1);
        rc = CopyPages(out, snapshot);
        // A backup is one file on its own: no journal beside it when it is renamed into place.
        if (rc == SQLITE_OK) rc = Exec(out, "PRAGMA journal_mode=DELETE");
    }
    if (rc != SQLITE_OK) *why = ErrorText(out, rc);
    const int closed = sqlite3_close(out);
    if (rc == SQLITE_OK && closed != SQLITE_OK) {
        *why = sqlite3_errstr(closed);
        rc = closed;
    }
    sqlite3_close(snapshot);
    return rc == SQLITE_OK;
}

bool SqlitePreferences::Backup(const DateTime& when) {
    if (!onDisk_) return false;
    std::string why;
    if (StoreBackups(path_).Make(*this, when, &why)) return true;
    Log("preferences: no backup of " + path_.string() + " was made: " + why);
    return false;
}

std::unique_ptr<Preferences> OpenSqlitePreferences(const std::filesystem::path& path) {
    return SqlitePreferences::Open(path);
}

}  // namespace platform
