#include "platform/sqlite/MergingVfs.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <string>

#include "TempDir.h"

namespace {

// A store-like database on the merging VFS: exclusive, WAL, commits that do not flush the log,
// no automatic checkpoints.
class MergingVfsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(platform::MergingVfsName(), nullptr);
        const std::string file = (dir.Path() / "db.sqlite3").string();
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                  platform::MergingVfsName()),
                  SQLITE_OK);
        Exec("PRAGMA locking_mode=EXCLUSIVE");
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=NORMAL");
        Exec("PRAGMA wal_autocheckpoint=0");
        Exec("CREATE TABLE t(k INTEGER PRIMARY KEY, v TEXT)");
        ASSERT_EQ(sqlite3_file_control(db, "main", platform::kDatabaseSyncDebt, &debt), SQLITE_OK);
        ASSERT_NE(debt, nullptr);
    }
    void TearDown() override { sqlite3_close(db); }

    void Exec(const std::string& sql) { ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
    // Copies the whole log into the database with the database's flush left to the caller.
    void DeferredCheckpoint() {
        debt->deferring = true;
        int logPages = 0, copied = 0;
        ASSERT_EQ(sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copied), SQLITE_OK);
        debt->deferring = false;
        ASSERT_GT(logPages, 0);
        ASSERT_EQ(copied, logPages);
    }

    TempDir dir;
    sqlite3* db = nullptr;
    platform::DatabaseSyncDebt* debt = nullptr;
};

// The log may only start over once the pages it held are flushed in the database: the write
// that starts it over makes the flush a deferred checkpoint left owed, every time.
TEST_F(MergingVfsTest, ALogStartsOverOnlyAfterTheOwedFlush) {
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 20; ++i) Exec("INSERT INTO t(v) VALUES('row " + std::to_string(i) + "')");
        DeferredCheckpoint();
        EXPECT_TRUE(debt->owed) << "round " << round << ": the database's flush was left to the caller";
        Exec("INSERT INTO t(v) VALUES('starts the log over')");
        EXPECT_FALSE(debt->owed) << "round " << round;
    }
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM t", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 63);
    sqlite3_finalize(st);
}

// A checkpoint's flush of the log is spared only while every write to the log had returned
// before a flush of it began; a write since, even a held frame header, makes it flush for real.
TEST_F(MergingVfsTest, ACheckpointSparesOnlyTheFlushOfALogFlushedSinceItsLastWrite) {
    const std::string wal = (dir.Path() / "db.sqlite3-wal").string();
    const int fd = open(wal.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const auto flushLog = [&] {
        const uint64_t writes = debt->logWrites.load();
        ASSERT_EQ(fdatasync(fd), 0);
        debt->NoteLogFlushed(writes);
    };
    struct Case {
        const char* name;
        bool flushFirst;
        bool writeAfterFlush;
        int64_t spared;
    };
    const Case cases[] = {
        {"flushed, nothing since", true, false, 1},
        {"flushed, then one more commit", true, true, 0},
        {"never flushed", false, false, 0},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 10; ++i) Exec("INSERT INTO t(v) VALUES('row')");
        if (c.flushFirst) flushLog();
        if (c.writeAfterFlush) Exec("INSERT INTO t(v) VALUES('after the flush')");
        const int64_t before = debt->logSyncsSkipped.load();
        DeferredCheckpoint();
        EXPECT_EQ(debt->logSyncsSkipped.load() - before, c.spared) << c.name;
        Exec("INSERT INTO t(v) VALUES('starts the log over')");  // its header's flush is never spared
        EXPECT_EQ(debt->logSyncsSkipped.load() - before, c.spared) << c.name;
    }
    close(fd);
}

}  // namespace
