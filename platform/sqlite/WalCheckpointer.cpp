#include "platform/sqlite/WalCheckpointer.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <sys/uio.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>

namespace platform {
namespace {

// The store's lock as the thread takes it, marked for HoldMark.
class MarkedHold {
public:
    MarkedHold(std::mutex& m, std::atomic<uint64_t>& mark) : lock_(m), mark_(mark) { mark_.fetch_add(1); }
    ~MarkedHold() { mark_.fetch_add(1); }
    MarkedHold(const MarkedHold&) = delete;
    MarkedHold& operator=(const MarkedHold&) = delete;

private:
    std::lock_guard<std::mutex> lock_;
    std::atomic<uint64_t>& mark_;
};

}  // namespace

WalCheckpointer::WalCheckpointer(sqlite3* db, std::mutex& storeMutex, std::filesystem::path databaseFile,
                                 std::filesystem::path walFile, WalCheckpointLimits limits,
                                 bool (*canCheckpoint)(void*), void* owner)
    : db_(db),
      storeMutex_(storeMutex),
      databaseFile_(std::move(databaseFile)),
      walFile_(std::move(walFile)),
      limits_(limits),
      canCheckpoint_(canCheckpoint),
      owner_(owner) {
    sqlite3_wal_hook(db_, &WalCheckpointer::OnCommit, this);
    // Fails (not our VFS) harmlessly: the checkpoints then flush the database in the lock.
    if (sqlite3_file_control(db_, "main", kDatabaseSyncDebt, &debt_) != SQLITE_OK) debt_ = nullptr;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA page_size", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        frameBytes_ = 24 + sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    thread_ = std::thread([this] { Run(); });
}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard<std::mutex> lock(wakeMutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    if (walFd_ >= 0) close(walFd_);  // neither file holds locks of ours, so closing them is harmless
    if (dbFd_ >= 0) close(dbFd_);
    sqlite3_wal_hook(db_, nullptr, nullptr);
}

WalCheckpointStats WalCheckpointer::Stats() const {
    return {background_.load(), forced_.load(), presyncs_.load(), longestUs_.load(), restarts_.load(),
            laterSyncs_.load(), debt_ != nullptr ? debt_->logSyncsSkipped.load() : 0, wakeups_.load(), putOff_.load(),
            refetchedBytes_.load()};
}

// Runs in every commit, on the writing thread, with the store mutex held.
int WalCheckpointer::OnCommit(void* p, sqlite3*, const char*, int pages) {
    auto* self = static_cast<WalCheckpointer*>(p);
    // A log shorter than before was started over from its beginning after a full checkpoint.
    if (pages < self->logPages_.load(std::memory_order_relaxed)) self->checkpointedPages_.store(0);
    self->logPages_.store(pages);
    self->lastCommitNs_.store(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count());
    const int pending = pages - self->checkpointedPages_.load();
    if (pending >= self->wakeAtPending_.load()) {
        self->wakeAtPending_.store(INT_MAX);
        {
            std::lock_guard<std::mutex> lock(self->wakeMutex_);
            self->woken_ = true;
        }
        self->wake_.notify_one();
    }
    if (pending >= self->limits_.forcePages && self->Checkpoint()) self->forced_++;
    return SQLITE_OK;
}

bool WalCheckpointer::Checkpoint() {
    int logPages = 0, copied = 0;
    const auto t0 = Clock::now();
    // PASSIVE never waits: nothing else reads this store, so it copies the whole log.
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copied);
    if (rc == SQLITE_OK) checkpointedPages_.store(copied);
    const bool ok = rc == SQLITE_OK;
    const int64_t us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0).count();
    if (us > longestUs_.load()) longestUs_.store(us);
    return ok;
}

// The first commit after a full checkpoint starts the log over and syncs its new header, a disk
// flush on whichever thread commits. Rewriting the header field user_version with its own value
// makes that commit ours, here, rather than the next tap's.
void WalCheckpointer::RestartLog() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &st, nullptr) != SQLITE_OK) return;
    const bool have = sqlite3_step(st) == SQLITE_ROW;
    const int version = have ? sqlite3_column_int(st, 0) : 0;
    sqlite3_finalize(st);
    if (!have) return;
    const std::string set = "PRAGMA user_version=" + std::to_string(version);
    if (sqlite3_exec(db_, set.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) restarts_++;
}

WalCheckpointer::Clock::duration WalCheckpointer::Presync(int pages) {
    if (walFd_ < 0) walFd_ = open(walFile_.c_str(), O_RDONLY | O_CLOEXEC);
    if (walFd_ < 0) return Clock::duration::zero();
    // Read before the flush begins: the writes that had returned by then are on the disk after it.
    const uint64_t writes = debt_ != nullptr ? debt_->logWrites.load() : 0;
    const auto t0 = Clock::now();
    const bool flushed = fdatasync(walFd_) == 0;
    const auto took = Clock::now() - t0;
    if (flushed && debt_ != nullptr) debt_->NoteLogFlushed(writes);
    syncedPages_ = pages;
    presyncs_++;
    return took;
}

void WalCheckpointer::SyncDatabase() {
    if (debt_ == nullptr || !debt_->owed.load()) return;
    if (dbFd_ < 0) dbFd_ = open(databaseFile_.c_str(), O_RDONLY | O_CLOEXEC);
    // Left owed on failure: whatever next starts the log over makes the flush itself.
    if (dbFd_ < 0 || fdatasync(dbFd_) != 0) return;
    debt_->owed.store(false);
    laterSyncs_++;
}

// Reads the file's first `bytes` through; a page still in memory is only copied (and counts as
// used again), a page the system dropped is read back here rather than inside the next write.
int64_t WalCheckpointer::Warm(int fd, int64_t bytes) {
    int64_t refetched = 0;
    for (int64_t at = 0; at < bytes;) {
        iovec v{buffer_, static_cast<size_t>(std::min<int64_t>(sizeof buffer_, bytes - at))};
        // Without waiting first: what cannot be copied at once is not in memory. A system that
        // cannot tell is read plainly, and then nothing counts as read back.
        ssize_t got = nowait_ ? preadv2(fd, &v, 1, at, RWF_NOWAIT) : 0;
        if (got < 0 && errno != EAGAIN) nowait_ = false;
        got = std::max<ssize_t>(got, 0);
        if (got < static_cast<ssize_t>(v.iov_len)) {
            const ssize_t rest = pread(fd, buffer_, v.iov_len - got, at + got);
            if (rest <= 0) return refetched;  // the end of the file (or an error): nothing more to warm
            if (nowait_) refetched += rest;
            got += rest;
        }
        at += got;
    }
    return refetched;
}

void WalCheckpointer::WarmFiles() {
    if (limits_.warmPages <= 0 || frameBytes_ <= 0) return;
    if (walFd_ < 0) walFd_ = open(walFile_.c_str(), O_RDONLY | O_CLOEXEC);
    if (dbFd_ < 0) dbFd_ = open(databaseFile_.c_str(), O_RDONLY | O_CLOEXEC);
    int64_t refetched = 0;
    if (walFd_ >= 0) refetched += Warm(walFd_, 32 + limits_.warmPages * frameBytes_);
    if (dbFd_ >= 0) refetched += Warm(dbFd_, limits_.warmDatabaseBytes);
    refetchedBytes_ += refetched;
}

// How long the thread may sleep before it looks again, and the log length at which a commit
// wakes it earlier. Asleep it costs nothing: a thread that woke every few milliseconds while the
// player merely watched would take the processor from the frame thread now and then.
WalCheckpointer::Clock::duration WalCheckpointer::NextLook() {
    const int pending = logPages_.load() - checkpointedPages_.load();
    const int soonest = std::min(limits_.quietPages, limits_.presyncPages);
    if (pending >= soonest) {
        wakeAtPending_.store(INT_MAX);
        if (diskSlow_) return limits_.slowRetry;  // no flush after flush on a disk already slow
        return limits_.pollEvery;  // waiting for a pause, or for the next round of writes that never pause
    }
    wakeAtPending_.store(soonest);
    // A commit between the first look and the store above saw no threshold: look again.
    const int now = logPages_.load() - checkpointedPages_.load();
    if (now >= soonest) return limits_.pollEvery;
    if (now <= 0) return limits_.idleFor;
    const auto idle = Clock::now().time_since_epoch() - std::chrono::nanoseconds(lastCommitNs_.load());
    return std::max<Clock::duration>(diskSlow_ ? limits_.slowRetry : limits_.pollEvery, limits_.idleFor - idle);
}

void WalCheckpointer::Run() {
    Clock::duration wait = limits_.pollEvery;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(wakeMutex_);
            wake_.wait_for(lock, wait, [this] { return stop_ || woken_; });
            if (stop_) return;
            woken_ = false;
        }
        wakeups_++;
        Look();
        wait = NextLook();
    }
}

void WalCheckpointer::Look() {
    const int pages = logPages_.load();
    if (pages < syncedPages_) syncedPages_ = 0;
    const int pending = pages - checkpointedPages_.load();
    if (pending <= 0) return;
    const auto idle = Clock::now().time_since_epoch() - std::chrono::nanoseconds(lastCommitNs_.load());
    const bool quiet =
        (pending >= limits_.quietPages && idle >= limits_.quietFor) || idle >= limits_.idleFor;
    // Flush the log first without the store's mutex, so that the checkpoint after it holds
    // the writer up only for the last few pages and the database (writes that never pause),
    // or for nothing but the database (a pause).
    const bool busy = !quiet && pending >= limits_.presyncPages;
    // After a checkpoint put off, the log is flushed again (even with nothing new in it) to see
    // whether the disk is quick again.
    const bool probe = quiet && diskSlow_;
    Clock::duration flushTook = Clock::duration::zero();
    if (busy || (quiet && limits_.offFrameSyncs && (pages > syncedPages_ || probe))) {
        flushTook = Presync(pages);
        // Writes that never pause append while the flush runs, and the checkpoint would flush
        // those under the lock: catch up until little is left (a flush of a few pages is short).
        // A disk slower than the writer never lets it catch up: give up well before the log
        // reaches the limit whose checkpoint would run on the writer.
        for (int pass = 0; pass < 8 && logPages_.load() - syncedPages_ > limits_.catchUpPages &&
                           logPages_.load() < limits_.forcePages / 2;
             ++pass) {
            const int now = logPages_.load();
            if (now < syncedPages_) break;  // started over meanwhile
            Presync(now);
        }
    }
    if (!quiet && !busy) return;
    diskSlow_ = quiet && flushTook > limits_.slowFlush && pending < limits_.presyncPages;
    if (diskSlow_) {
        putOff_++;
        return;
    }
    bool ok = false, copiedAll = false;
    {
        MarkedHold hold(storeMutex_, holdMark_);
        if (!canCheckpoint_(owner_)) return;
        // While writes never pause, the next write would start the log over itself, paying
        // for the database flush owed and the new log header's flush on the frame thread.
        // Both are made here instead, in this one hold of the lock: one wait, not two.
        if (debt_ && quiet) debt_->deferring.store(true);
        ok = Checkpoint();
        if (debt_) debt_->deferring.store(false);
        if (ok) {
            syncedPages_ = logPages_.load();  // a checkpoint syncs the log first
            copiedAll = checkpointedPages_.load() == logPages_.load();
            if (busy && copiedAll && limits_.offFrameSyncs) RestartLog();
        }
    }
    SyncDatabase();
    if (!ok) return;
    // Only after a quiet one: while writes never pause the next write follows at once anyway.
    // Never from the commit hook: a write there would run inside the commit that called it.
    if (quiet && copiedAll && limits_.offFrameSyncs) {
        MarkedHold hold(storeMutex_, holdMark_);
        // A write in between took the log past the checkpoint: nothing to start over yet.
        if (canCheckpoint_(owner_) && logPages_.load() > 0 && checkpointedPages_.load() == logPages_.load())
            RestartLog();
    }
    WarmFiles();
    background_++;  // counted once the whole round is done, flush, restart and warming included
}

}  // namespace platform
