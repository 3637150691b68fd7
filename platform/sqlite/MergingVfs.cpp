#include "platform/sqlite/MergingVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
namespace {

constexpr int kFrameHeader = 24;

struct MergingFile {
    sqlite3_file base;     // our methods
    sqlite3_file* real;    // the wrapped VFS's file, in the same allocation after this struct
    bool log;              // a write-ahead log: frame headers are held back
    bool held;
    sqlite3_int64 heldAt;
    unsigned char header[kFrameHeader];
    std::vector<unsigned char>* joined;  // reused buffer for header + page
    bool mainDb;
    DatabaseSyncDebt* debt;  // main databases: their own; logs: their database's, or null
    std::string* database;   // the database's name, for main databases and their logs
};

// The open main databases by name, so that a log finds the debt of its database. A second
// opener of a held store is open here too until it gives up.
std::mutex g_openMutex;
std::multimap<std::string, MergingFile*>& OpenDatabases() {
    static std::multimap<std::string, MergingFile*> open;
    return open;
}

// Makes a sync the checkpoint thread still owes on this database before its log is started
// over, cut or deleted: only while the database file is flushed may the log's pages go.
int SettleDebt(const std::string& database) {
    std::vector<MergingFile*> owing;
    {
        std::lock_guard<std::mutex> lock(g_openMutex);
        const auto [from, to] = OpenDatabases().equal_range(database);
        for (auto it = from; it != to; ++it)
            if (it->second->debt != nullptr && it->second->debt->owed.load()) owing.push_back(it->second);
    }
    for (MergingFile* db : owing) {
        const int rc = db->real->pMethods->xSync(db->real, SQLITE_SYNC_NORMAL);
        if (rc != SQLITE_OK) return rc;
        db->debt->owed.store(false);
    }
    return SQLITE_OK;
}

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;
sqlite3_io_methods g_methods;

MergingFile* Self(sqlite3_file* f) { return reinterpret_cast<MergingFile*>(f); }

// Counts a write to a log once it has returned (failed ones too: the file may have changed).
int Wrote(MergingFile* f, int rc) {
    if (f->log && f->debt != nullptr) f->debt->logWrites.fetch_add(1);
    return rc;
}

int Flush(MergingFile* f) {
    if (!f->held) return SQLITE_OK;
    f->held = false;
    return Wrote(f, f->real->pMethods->xWrite(f->real, f->header, kFrameHeader, f->heldAt));
}

// What Open allocates beside the real file; Close and a failed Open both give it back.
void FreeParts(MergingFile* f) {
    delete f->joined;
    f->joined = nullptr;
    delete f->database;
    f->database = nullptr;
    if (f->mainDb) delete f->debt;  // a log only borrows its database's
    f->debt = nullptr;
}

int Close(sqlite3_file* file) {
    MergingFile* f = Self(file);
    int flushed = Flush(f);
    if (f->mainDb && f->database != nullptr) {
        {
            std::lock_guard<std::mutex> lock(g_openMutex);
            const auto [from, to] = OpenDatabases().equal_range(*f->database);
            for (auto it = from; it != to; ++it)
                if (it->second == f) {
                    OpenDatabases().erase(it);
                    break;
                }
        }
        // Closing leaves the log for the next run to replay, so a flush still owed is made now.
        if (f->debt != nullptr && f->debt->owed.load() && flushed == SQLITE_OK)
            flushed = f->real->pMethods->xSync(f->real, SQLITE_SYNC_NORMAL);
    }
    const int rc = f->real->pMethods ? f->real->pMethods->xClose(f->real) : SQLITE_OK;
    FreeParts(f);
    return flushed != SQLITE_OK ? flushed : rc;
}

int Read(sqlite3_file* file, void* buf, int amount, sqlite3_int64 offset) {
    MergingFile* f = Self(file);
    if (const int rc = Flush(f); rc != SQLITE_OK) return rc;
    return f->real->pMethods->xRead(f->real, buf, amount, offset);
}

int Write(sqlite3_file* file, const void* buf, int amount, sqlite3_int64 offset) {
    MergingFile* f = Self(file);
    if (f->log && f->held && offset == f->heldAt + kFrameHeader) {
        std::vector<unsigned char>& j = *f->joined;
        j.resize(static_cast<std::size_t>(kFrameHeader + amount));
        std::memcpy(j.data(), f->header, kFrameHeader);
        std::memcpy(j.data() + kFrameHeader, buf, static_cast<std::size_t>(amount));
        f->held = false;
        return Wrote(f, f->real->pMethods->xWrite(f->real, j.data(), kFrameHeader + amount, f->heldAt));
    }
    if (const int rc = Flush(f); rc != SQLITE_OK) return rc;
    // The log's own header at its start: the log starts over.
    if (f->log && offset == 0 && f->database != nullptr)
        if (const int rc = SettleDebt(*f->database); rc != SQLITE_OK) return rc;
    if (f->log && amount == kFrameHeader) {
        std::memcpy(f->header, buf, kFrameHeader);
        f->heldAt = offset;
        f->held = true;
        return SQLITE_OK;
    }
    return Wrote(f, f->real->pMethods->xWrite(f->real, buf, amount, offset));
}

// Every other call writes a held header first, then goes to the real file unchanged.
#define FORWARD(name, sig, args)                                      \
    int name sig {                                                    \
        MergingFile* f = Self(file);                                  \
        if (const int rc = Flush(f); rc != SQLITE_OK) return rc;      \
        return f->real->pMethods->name args;                          \
    }

int xTruncate(sqlite3_file* file, sqlite3_int64 size) {
    MergingFile* f = Self(file);
    if (const int rc = Flush(f); rc != SQLITE_OK) return rc;
    if (f->log && f->database != nullptr)
        if (const int rc = SettleDebt(*f->database); rc != SQLITE_OK) return rc;
    return Wrote(f, f->real->pMethods->xTruncate(f->real, size));
}

int xSync(sqlite3_file* file, int flags) {
    MergingFile* f = Self(file);
    if (const int rc = Flush(f); rc != SQLITE_OK) return rc;
    if (f->mainDb && f->debt != nullptr && f->debt->deferring.load()) {
        f->debt->owed.store(true);
        return SQLITE_OK;
    }
    uint64_t writes = 0;
    if (f->log && f->debt != nullptr) {
        writes = f->debt->logWrites.load();
        if (f->debt->logFlushed.load() == writes) {
            f->debt->logSyncsSkipped.fetch_add(1);
            return SQLITE_OK;
        }
    }
    const int rc = f->real->pMethods->xSync(f->real, flags);
    if (rc == SQLITE_OK && f->mainDb && f->debt != nullptr) f->debt->owed.store(false);
    if (rc == SQLITE_OK && f->log && f->debt != nullptr) f->debt->NoteLogFlushed(writes);
    return rc;
}

int xFileControl(sqlite3_file* file, int op, void* arg) {
    MergingFile* f = Self(file);
    if (op == kDatabaseSyncDebt) {
        if (f->debt == nullptr) return SQLITE_NOTFOUND;
        *static_cast<DatabaseSyncDebt**>(arg) = f->debt;
        return SQLITE_OK;
    }
    if (const int rc = Flush(f); rc != SQLITE_OK) return rc;
    return f->real->pMethods->xFileControl(f->real, op, arg);
}
FORWARD(xFileSize, (sqlite3_file * file, sqlite3_int64* size), (f->real, size))
FORWARD(xLock, (sqlite3_file * file, int level), (f->real, level))
FORWARD(xUnlock, (sqlite3_file * file, int level), (f->real, level))
FORWARD(xCheckReservedLock, (sqlite3_file * file, int* out), (f->real, out))
FORWARD(xShmMap, (sqlite3_file * file, int region, int size, int extend, void volatile** out),
        (f->real, region, size, extend, out))
FORWARD(xShmLock, (sqlite3_file * file, int offset, int n, int flags), (f->real, offset, n, flags))
FORWARD(xShmUnmap, (sqlite3_file * file, int deleteFlag), (f->real, deleteFlag))
FORWARD(xFetch, (sqlite3_file * file, sqlite3_int64 offset, int amount, void** out), (f->real, offset, amount, out))
FORWARD(xUnfetch, (sqlite3_file * file, sqlite3_int64 offset, void* p), (f->real, offset, p))
#undef FORWARD

int SectorSize(sqlite3_file* file) { return Self(file)->real->pMethods->xSectorSize(Self(file)->real); }
int DeviceCharacteristics(sqlite3_file* file) {
    return Self(file)->real->pMethods->xDeviceCharacteristics(Self(file)->real);
}
void ShmBarrier(sqlite3_file* file) {
    MergingFile* f = Self(file);
    Flush(f);
    f->real->pMethods->xShmBarrier(f->real);
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    MergingFile* f = Self(file);
    f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<unsigned char*>(file) + sizeof(MergingFile));
    f->log = (flags & SQLITE_OPEN_WAL) != 0;
    f->held = false;
    f->heldAt = 0;
    f->joined = nullptr;
    f->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    f->debt = nullptr;
    f->database = nullptr;
    f->base.pMethods = nullptr;
    const int rc = g_real->xOpen(g_real, name, f->real, flags, outFlags);
    if (rc != SQLITE_OK || f->real->pMethods == nullptr) return rc;
    f->joined = new (std::nothrow) std::vector<unsigned char>();
    // SQLite hands its own names to xOpen, from which the database's name can be read.
    if (name != nullptr && (f->mainDb || f->log))
        f->database = new (std::nothrow) std::string(sqlite3_filename_database(name));
    if (f->mainDb) f->debt = new (std::nothrow) DatabaseSyncDebt();
    if (f->joined == nullptr || (name != nullptr && (f->mainDb || f->log) && f->database == nullptr) ||
        (f->mainDb && f->debt == nullptr)) {
        f->real->pMethods->xClose(f->real);
        FreeParts(f);
        return SQLITE_NOMEM;
    }
    if (f->mainDb && f->database != nullptr) {
        std::lock_guard<std::mutex> lock(g_openMutex);
        OpenDatabases().emplace(*f->database, f);
    }
    // SQLite opens a log after its database and closes it before, so the database's debt
    // outlives the log. With two openers of one database (the second about to give up) the log
    // counts nothing, and each of its syncs is made.
    if (f->log && f->database != nullptr) {
        std::lock_guard<std::mutex> lock(g_openMutex);
        const auto [from, to] = OpenDatabases().equal_range(*f->database);
        if (from != to && std::next(from) == to) f->debt = from->second->debt;
    }
    // The real file's methods decide which optional ones exist.
    static std::once_flag once;
    std::call_once(once, [&] {
        const sqlite3_io_methods* m = f->real->pMethods;
        g_methods.iVersion = m->iVersion;
        g_methods.xClose = Close;
        g_methods.xRead = Read;
        g_methods.xWrite = Write;
        g_methods.xTruncate = xTruncate;
        g_methods.xSync = xSync;
        g_methods.xFileSize = xFileSize;
        g_methods.xLock = xLock;
        g_methods.xUnlock = xUnlock;
        g_methods.xCheckReservedLock = xCheckReservedLock;
        g_methods.xFileControl = xFileControl;
        g_methods.xSectorSize = SectorSize;
        g_methods.xDeviceCharacteristics = DeviceCharacteristics;
        if (m->iVersion >= 2) {
            g_methods.xShmMap = m->xShmMap ? xShmMap : nullptr;
            g_methods.xShmLock = m->xShmLock ? xShmLock : nullptr;
            g_methods.xShmBarrier = m->xShmBarrier ? ShmBarrier : nullptr;
            g_methods.xShmUnmap = m->xShmUnmap ? xShmUnmap : nullptr;
        }
        if (m->iVersion >= 3) {
            g_methods.xFetch = m->xFetch ? xFetch : nullptr;
            g_methods.xUnfetch = m->xUnfetch ? xUnfetch : nullptr;
        }
    });
    f->base.pMethods = &g_methods;
    return SQLITE_OK;
}

// Everything but opening files is the real VFS's.
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    // A log deleted takes its pages with it.
    const std::string_view n = name != nullptr ? std::string_view(name) : std::string_view();
    if (n.size() > 4 && n.substr(n.size() - 4) == "-wal")
        if (const int rc = SettleDebt(std::string(n.substr(0, n.size() - 4))); rc != SQLITE_OK) return rc;
    return g_real->xDelete(g_real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return g_real->xFullPathname(g_real, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return g_real->xDlOpen(g_real, name); }
void DlError(sqlite3_vfs*, int n, char* out) { g_real->xDlError(g_real, n, out); }
void (*DlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return g_real->xDlSym(g_real, h, sym); }
void DlClose(sqlite3_vfs*, void* h) { g_real->xDlClose(g_real, h); }
int Randomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int Sleep(sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return g_real->xGetLastError ? g_real->xGetLastError(g_real, n, out) : 0; }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g_real->xCurrentTimeInt64(g_real, out); }

}  // namespace

const char* MergingVfsName() {
    static const char* name = [] () -> const char* {
        g_real = sqlite3_vfs_find(nullptr);
        if (g_real == nullptr || g_real->iVersion < 2 || g_real->xCurrentTimeInt64 == nullptr) return nullptr;
        g_vfs = sqlite3_vfs{};
        g_vfs.iVersion = 2;
        g_vfs.szOsFile = static_cast<int>(sizeof(MergingFile)) + g_real->szOsFile;
        g_vfs.mxPathname = g_real->mxPathname;
        g_vfs.zName = "streamer-merging";
        g_vfs.xOpen = Open;
        g_vfs.xDelete = Delete;
        g_vfs.xAccess = Access;
        g_vfs.xFullPathname = FullPathname;
        g_vfs.xDlOpen = DlOpen;
        g_vfs.xDlError = DlError;
        g_vfs.xDlSym = DlSym;
        g_vfs.xDlClose = DlClose;
        g_vfs.xRandomness = Randomness;
        g_vfs.xSleep = Sleep;
        g_vfs.xCurrentTime = CurrentTime;
        g_vfs.xGetLastError = GetLastError;
        g_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
        return sqlite3_vfs_register(&g_vfs, 0) == SQLITE_OK ? g_vfs.zName : nullptr;
    }();
    return name;
}

}  // namespace platform
