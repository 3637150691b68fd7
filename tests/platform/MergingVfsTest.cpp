#include "platform/sqlite/MergingVfs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "TempDir.h"

namespace {

// A store-like database on the merging VFS: exclusive, WAL, no automatic checkpoints.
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

}  // namespace
