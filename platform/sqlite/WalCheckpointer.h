#pragma once
// Keeps the store's write-ahead log short without making the frame thread wait for the disk.
// SQLite's own checkpoints run inside the commit that crosses their threshold: two fsyncs on the
// frame thread, a visible hitch. Here SQLite's are off, and a thread of our own checkpoints the
// same connection (under the store's mutex) at quiet moments: when the frame thread has written
// nothing for a few milliseconds, as between the frames of real play. While writes never pause
// (a simulation at full speed) it first flushes the log file through its own descriptor, without
// the mutex, again and again until the writer has appended only a few pages since, so that the
// checkpoint it then runs finds little left to sync; in that same hold of the mutex it flushes
// the database and starts the log over, so the writer waits once per round, briefly. Before a
// quiet checkpoint it flushes the log the same way (the checkpoint then skips its own flush of
// the log, see MergingVfs.h), and after one that copied the whole log it starts the log over
// itself: otherwise the next write (the next tap) would sync the new log header on the frame
// thread. Between checkpoints the thread sleeps until the log is long enough or idle long enough
// to need one.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/sqlite/MergingVfs.h"

struct sqlite3;

namespace platform {

struct WalCheckpointLimits {
    // A quiet checkpoint waits for this many new log pages and this long without a write.
    int quietPages = 256;
    std::chrono::microseconds quietFor{4000};
    // After a longer pause even a few pages are checkpointed.
    std::chrono::milliseconds idleFor{1000};
    // The commit that takes the log to this many pages checkpoints at once, quiet or not.
    int forcePages = 32768;
    // While writes never pause, the log is flushed and checkpointed each time it has grown by
    // this many pages. Each such round makes one write wait for three short disk flushes (the
    // last pages of the log, the database, the new log header). Between rounds every commit
    // pays for the log's length: SQLite's log index probes past every earlier frame of the same
    // page in its current block of 4096 frames, and a tap rewrites the same page each time, so a
    // round of half a block halves that probe (about half of a commit's instructions at 4096).
    // Rounds of a few hundred pages cost more in flushes than they save. This length leaves the
    // flushes that catch up (below) far from forcePages, whose checkpoint would run on the writer.
    int presyncPages = 2048;
    // Before checkpointing, the log is flushed again until fewer than this many pages written
    // meanwhile are left for the checkpoint to flush under the lock.
    int catchUpPages = 32;
    // The thread flushes the log before a quiet checkpoint too, and a checkpoint that copied the
    // whole log starts it over itself (see RestartLog), so the next write need not sync the new
    // log header. false (both as SQLite does them) only to measure the difference.
    bool offFrameSyncs = true;
    // After each round the thread reads the log and the database through, up to this many log
    // pages (and warmBytes of the database), so that the pages the next writes rewrite are in
    // memory: the system may drop file pages not touched for a while, and a write into a page
    // no longer in memory waits for the disk to read it back first. 0 turns it off.
    int warmPages = 4096;
    int64_t warmDatabaseBytes = 8 << 20;
    // A quiet checkpoint is put off while the disk flushes slowly: the log's new header is
    // flushed under the store's lock when the log starts over, and a tap arriving during a slow
    // flush waits for all of it. The flush of the log just before the checkpoint says how the
    // disk is doing; when it took longer than this the thread flushes again later (slowRetry)
    // and checkpoints once a flush is quick, or once the log holds presyncPages pages whatever
    // the disk (a disk that is always slow then checkpoints as writes that never pause do).
    std::chrono::microseconds slowFlush{1000};
    std::chrono::milliseconds slowRetry{50};
    // How often the thread looks while a checkpoint is due soon (a pause awaited, or writes that
    // never pause). With less in the log it sleeps until a commit brings it to quietPages (or
    // presyncPages) or until idleFor has passed.
    std::chrono::milliseconds pollEvery{2};
};

struct WalCheckpointStats {
    int64_t background = 0;  // checkpoints run by the thread
    int64_t forced = 0;      // checkpoints run in a commit because the log hit its limit
    int64_t presyncs = 0;    // flushes of the log file by the thread
    int64_t longestUs = 0;   // the longest checkpoint, the longest a writer can wait for one
    int64_t restarts = 0;    // logs started over by a checkpoint rather than by the next write
    int64_t laterSyncs = 0;  // database flushes the thread made after letting go of the store
    int64_t logSyncsSkipped = 0;  // checkpoints' flushes of a log the thread had just flushed
    int64_t wakeups = 0;     // times the thread woke to look at the log
    int64_t putOff = 0;      // quiet checkpoints put off because the disk flushed slowly
    // Of the log and the database, what the thread's reading through found not ready in memory
    // (dropped by the system; a page only marked for read-ahead counts too).
    int64_t refetchedBytes = 0;
};

class WalCheckpointer {
public:
    // db must stay open, and every use of it must hold storeMutex, until this is destroyed.
    // canCheckpoint is asked under storeMutex (false while a transaction is open).
    // With a database opened through MergingVfs the thread flushes the database file after
    // its checkpoints itself, out of the store's lock (DatabaseSyncDebt); databaseFile is that file.
    WalCheckpointer(sqlite3* db, std::mutex& storeMutex, std::filesystem::path databaseFile,
                    std::filesystem::path walFile, WalCheckpointLimits limits, bool (*canCheckpoint)(void*),
                    void* owner);
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    WalCheckpointStats Stats() const;
    // Odd while the thread holds the store's lock; it grows by two with each hold. A caller that
    // reads it before and after a write knows whether the thread held the lock meanwhile.
    uint64_t HoldMark() const { return holdMark_.load(std::memory_order_acquire); }

private:
    static int OnCommit(void* self, sqlite3* db, const char* dbName, int pages);
    void Run();
    void Look();  // one look at the log: flush it, checkpoint it, start it over, as due
    std::chrono::steady_clock::duration NextLook();  // after a look: how long until the next
    bool Checkpoint();  // caller holds the store mutex
    void RestartLog();  // caller holds the store mutex
    std::chrono::steady_clock::duration Presync(int pages);  // how long the flush took
    void SyncDatabase();  // without the store mutex: settles what Checkpoint left owed
    void WarmFiles();     // without the store mutex: brings the files' pages back into memory
    int64_t Warm(int fd, int64_t bytes);  // how many of them had to come from the disk

    using Clock = std::chrono::steady_clock;
    sqlite3* db_;
    std::mutex& storeMutex_;
    std::filesystem::path databaseFile_;
    std::filesystem::path walFile_;
    WalCheckpointLimits limits_;
    bool (*canCheckpoint_)(void*);
    void* owner_;

    std::atomic<int> logPages_{0};         // pages in the log after the last commit
    std::atomic<int> checkpointedPages_{0};  // of those, already copied into the database
    std::atomic<int64_t> lastCommitNs_{0};
    std::atomic<uint64_t> holdMark_{0};
    std::atomic<int64_t> background_{0}, forced_{0}, presyncs_{0}, longestUs_{0}, restarts_{0}, laterSyncs_{0},
        wakeups_{0}, putOff_{0}, refetchedBytes_{0};
    std::atomic<int> wakeAtPending_{1 << 30};  // a commit leaving this many pages unchecked wakes the thread
    int syncedPages_ = 0;  // thread only
    int walFd_ = -1;       // thread only
    int dbFd_ = -1;        // thread only
    int64_t frameBytes_ = 0;  // a log frame: its header and one page
    bool nowait_ = true;      // thread only: reads can tell what is not in memory
    char buffer_[64 << 10];   // thread only: where warming reads to
    bool diskSlow_ = false;  // thread only: the last quiet checkpoint was put off
    DatabaseSyncDebt* debt_ = nullptr;  // the database file's (MergingVfs); null: flush in the lock

    std::mutex wakeMutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool woken_ = false;  // by a commit (wakeAtPending_)
    std::thread thread_;
};

}  // namespace platform
