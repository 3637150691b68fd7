// The game backs its store up when it starts and after every day of play by its own clock.
#include <gtest/gtest.h>

#include "GameSessionFixture.h"
#include "platform/sqlite/SqlitePreferences.h"
#include "platform/sqlite/StoreBackups.h"
#include "shell/BackupSchedule.h"

namespace {

class BackupScheduleTest : public GameSessionFixture {};

TEST_F(BackupScheduleTest, OneAtStartThenOnePerDayOfPlay) {
    TempDir data;
    const auto file = data.Path() / "preferences.sqlite3";
    auto disk = platform::SqlitePreferences::Open(file);
    StartGameOn(*disk);
    Frames(3);
    platform::StoreBackups backups(file);
    EXPECT_EQ(backups.List().size(), 1u);

    now.AdvanceSeconds(BackupSchedule::kEverySeconds - 1);
    Frames(3);
    EXPECT_EQ(backups.List().size(), 1u) << "not before a whole day";
    now.AdvanceSeconds(1);
    Frames(3);
    EXPECT_EQ(backups.List().size(), 2u);
    for (int day = 0; day < 12; ++day) {
        now.AdvanceSeconds(BackupSchedule::kEverySeconds);
        Frames(1);
    }
    const auto list = backups.List();
    EXPECT_EQ(list.size(), static_cast<size_t>(platform::StoreBackups::kKept));
    EXPECT_EQ(list.front().time, now.LocalNow());
    StopGame();
}

}  // namespace
