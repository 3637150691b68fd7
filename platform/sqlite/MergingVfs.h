#pragma once
// SQLite writes each page it appends to a write-ahead log as two calls: the frame's 24-byte
// header, then the page right behind it. Every commit of the store appends one page or two, so
// half of its write calls are those headers. This VFS wraps the system's one and, for log files
// only, holds a frame header back until the write that follows it and issues both as one call
// when that write starts where the header ends; anything else (a read, a sync, a write elsewhere,
// closing) first writes the held header as it was. Nothing is reordered and nothing waits past
// the write that completes the frame, so what a commit has written when it returns is unchanged.
//
// It also lets the store's checkpoint thread take the database file's flush out of the store's
// lock, and spares a checkpoint the flush of a log the thread has just flushed (DatabaseSyncDebt
// below).
#include <atomic>
#include <cstdint>

namespace platform {

// A checkpoint copies pages from the log into the database file and then flushes that file,
// a disk flush (up to several milliseconds) while the store's lock keeps every write waiting.
// While `deferring` is set the database file's sync only notes `owed`, and the checkpoint thread
// flushes the file itself after letting go of the lock. Until then the log still holds every
// page it copied (the log was flushed before the copy), so a crash or power loss loses nothing;
// that is why a sync still owed is made before anything starts the log over, cuts it short or
// deletes it. Any real sync of the database file settles the debt too.
//
// The same thread flushes the log through a descriptor of its own before each checkpoint. A
// checkpoint starts by flushing the log again, a disk flush under the lock even when nothing was
// written since (the disk's cache is flushed all the same). So the log counts its writes
// (`logWrites`, after each write returns), the thread notes how many of them had returned before
// its flush began (NoteLogFlushed), and the log's sync is skipped only while those are all: every
// byte of the log is then already on the disk. Any real sync of the log notes itself the same way.
struct DatabaseSyncDebt {
    std::atomic<bool> deferring{false};
    std::atomic<bool> owed{false};
    std::atomic<uint64_t> logWrites{0};
    std::atomic<uint64_t> logFlushed{0};
    std::atomic<int64_t> logSyncsSkipped{0};
    // writesBefore: logWrites read before a flush of the log began that has since succeeded.
    void NoteLogFlushed(uint64_t writesBefore) {
        uint64_t seen = logFlushed.load();
        while (seen < writesBefore && !logFlushed.compare_exchange_weak(seen, writesBefore)) {
        }
    }
};

// File control on the "main" database of a connection opened with this VFS: arg is a
// DatabaseSyncDebt** that receives the database file's debt, which lives as long as the file
// is open (and is settled when it closes).
constexpr int kDatabaseSyncDebt = 0x53545201;

// The VFS name to open the store with; registers it (not as the default) on first use. Null
// when SQLite has no default VFS to wrap.
const char* MergingVfsName();

}  // namespace platform
