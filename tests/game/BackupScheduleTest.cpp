// The game backs its store up when it starts and after every day of play by its own clock.
#include <gtest/gtest.h>

#include <fstream>

#include "GameSessionFixture.h"
#include "platform/sqlite/SqlitePreferences.h"
#include "platform/sqlite/StoreBackups.h"
#include "shell/BackupSchedule.h"

namespace {

class BackupScheduleTest : public GameSessionFixture {
protected:
    // Steps n frames, then waits for the backup they started (backups are written on a thread).
    void FramesAndSettle(int n) {
        Frames(n);
        platform::GameObject* root = engine().FindObject("GameManager");
        ASSERT_NE(root, nullptr);
        auto* schedule = root->GetComponent<BackupSchedule>();
        ASSERT_NE(schedule, nullptr);
        schedule->Settle();
    }
};

TEST_F(BackupScheduleTest, OneAtStartThenOnePerDayOfPlay) {
    TempDir data;
    const auto file = data.Path() / "preferences.sqlite3";
    auto disk = platform::SqlitePreferences::Open(file);
    StartGameOn(*disk);
    FramesAndSettle(3);
    platform::StoreBackups backups(file);
    EXPECT_EQ(backups.List().size(), 1u);

    now.AdvanceSeconds(BackupSchedule::kEverySeconds - 1);
    FramesAndSettle(3);
    EXPECT_EQ(backups.List().size(), 1u) << "not before a whole day";
    now.AdvanceSeconds(1);
    FramesAndSettle(3);
    EXPECT_EQ(backups.List().size(), 2u);
    for (int day = 0; day < 12; ++day) {
        now.AdvanceSeconds(BackupSchedule::kEverySeconds);
        Frames(1);
    }
    FramesAndSettle(0);
    const auto list = backups.List();
    EXPECT_EQ(list.size(), static_cast<size_t>(platform::StoreBackups::kKept));
    EXPECT_EQ(list.front().time, now.LocalNow());
    StopGame();
}

}  // namespace

namespace {

// After a damaged store was kept aside, the fresh player's store is not backed up at start: the
// newest backup stays the good one the player is pointed to.
TEST_F(BackupScheduleTest, AFreshStoreAfterDamageDoesNotBuryTheGoodBackup) {
    TempDir data;
    const auto file = data.Path() / "preferences.sqlite3";
    platform::StoreBackups backups(file);
    {
        auto good = platform::SqlitePreferences::Open(file);
        good->SetInt("LEVEL", 900);
        std::string why;
        ASSERT_TRUE(backups.Make(*good, DateTime::FromCivil(2026, 5, 1), &why)) << why;
    }
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(5000, 'x');
    auto disk = platform::SqlitePreferences::Open(file);
    ASSERT_TRUE(disk->SetAside().has_value());
    EXPECT_EQ(disk->SetAside()->backupNumber, 1);
    StartGameOn(*disk);
    FramesAndSettle(3);
    const auto list = backups.List();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].level, 900);
    now.AdvanceSeconds(BackupSchedule::kEverySeconds);
    FramesAndSettle(2);
    EXPECT_EQ(backups.List().size(), 2u) << "the daily backups go on";
    StopGame();
}

}  // namespace
