/*
 * Checks reminders kept as tab-separated lines in a file: scheduling, reading back, cancelling,
 * and coping with damaged lines or a missing folder. The file is the state that backends share, so
 * two of them on one path see each other's changes. A manual clock makes the due times exact.
 */
#include "platform/FileLocalNotifications.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/NowSource.h"
#include "TempDir.h"

namespace {

using platform::FileLocalNotifications;
using platform::LocalNotification;

class FileLocalNotificationsTest : public ::testing::Test {
protected:
    TempDir dir;
    platform::ManualNowSource now{DateTime::FromCivil(2026, 3, 1, 22, 30, 0)};
    // Uses dir and now, so it has to stay declared after them.
    FileLocalNotifications notifications{dir.Path() / std::string(FileLocalNotifications::kFileName), now};
};

TEST_F(FileLocalNotificationsTest, ScheduleKeepsDueTimeTextsAndColourUntilCancelled) {
    LocalNotification n;
    n.delaySeconds = 3 * 3600;
    n.title = "Come back!";
    // Tab, line break and backslash would clash with the file's own format unless they are
    // escaped.
    n.message = "Your viewers\tmiss you\nand\\wait";
    n.smallIconColor = {0.3137255f, 0.3137255f, 0.3137255f, 1};
    notifications.Schedule(n);
    n.delaySeconds = 24 * 3600;
    n.title = "\xED\x95\x9C\xEA\xB8\x80";  // Hangul survives as UTF-8
    notifications.Schedule(n);

    auto pending = notifications.Pending();
    ASSERT_EQ(pending.size(), 2u);
    // 22:30 plus three hours crosses midnight into the next day.
    EXPECT_EQ(pending[0].due, DateTime::FromCivil(2026, 3, 2, 1, 30, 0));
    EXPECT_EQ(pending[0].notification.message, "Your viewers\tmiss you\nand\\wait");
    EXPECT_EQ(pending[0].notification.smallIconColor, n.smallIconColor);
    EXPECT_EQ(pending[1].due, DateTime::FromCivil(2026, 3, 2, 22, 30, 0));
    EXPECT_EQ(pending[1].notification.title, n.title);

    // A second backend on the same file (the next start) sees and cancels them.
    FileLocalNotifications again(notifications.File(), now);
    EXPECT_EQ(again.Pending().size(), 2u);
    again.CancelAll();
    // The first backend sees the cancellation made by the second, so Pending must not answer from
    // an old list.
    EXPECT_TRUE(notifications.Pending().empty());
    EXPECT_FALSE(std::filesystem::exists(notifications.File()));
    again.CancelAll();  // nothing pending: no error
}

TEST_F(FileLocalNotificationsTest, DamagedLinesAreSkipped) {
    {
        std::ofstream out(notifications.File());
        out << "garbage\n";
        out << "2026-03-01 10:00:00\tx\t1,1,1,1\tapp_icon\tt\tm\n";      // bad delay
        out << "2026-03-01 10:00:00\t5\t1,1,1\tapp_icon\tt\tm\n";        // short colour
        out << "2026-03-01 10:00:00\t5\t1,1,1,1\tapp_icon\tt\\q\tm\n";   // unknown escape
        // The trailing carriage return must not end up in the message.
        out << "2026-03-01 10:00:00\t5\t1,1,1,1\tapp_icon\tok\tfine\r\n";
    }
    auto pending = notifications.Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].notification.title, "ok");
    EXPECT_EQ(pending[0].notification.message, "fine");
}

TEST_F(FileLocalNotificationsTest, UnwritableFolderLosesTheReminderWithoutFailing) {
    FileLocalNotifications nowhere(dir.Path() / "missing" / "n.tsv", now);
    // The folder does not exist; the failed write is swallowed.
    nowhere.Schedule(LocalNotification{});
    EXPECT_TRUE(nowhere.Pending().empty());
}

}  // namespace
