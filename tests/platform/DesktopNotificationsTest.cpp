#include "platform/DesktopNotifications.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/ProcessRunner.h"

namespace {

struct FakeRunner : platform::ProcessRunner {
    std::set<std::string> programs{"systemd-run", "systemctl", "notify-send"};
    int managerExit = 0;  // what `systemctl --user show-environment` answers
    std::vector<std::vector<std::string>> runs;
    int Run(const std::vector<std::string>& argv) override {
        runs.push_back(argv);
        return argv.size() > 3 && argv[3] == "show-environment" ? managerExit : 0;
    }
    bool HasProgram(const std::string& name) const override { return programs.count(name) > 0; }
};

struct RecordingSchedule : platform::LocalNotifications {
    std::vector<platform::LocalNotification> scheduled;
    int cancels = 0;
    void Schedule(const platform::LocalNotification& n) override { scheduled.push_back(n); }
    void CancelAll() override { ++cancels; }
};

// With a user service manager each reminder becomes a transient timer running notify-send,
// its texts as separate arguments (a title that looks like an option or a shell command stays
// text), and cancelling stops every such timer; the schedule file gets both as well.
TEST(DesktopNotificationsTest, RemindersBecomeUserTimersAndCancelStopsThem) {
    FakeRunner runner;
    RecordingSchedule schedule;
    platform::DesktopNotifications n(schedule, runner);
    n.CancelAll();
    platform::LocalNotification reminder;
    reminder.delaySeconds = 3 * 3600;
    reminder.title = "-title; rm -rf ~";
    reminder.message = "$(reboot) `x`";
    n.Schedule(reminder);
    ASSERT_EQ(runner.runs.size(), 3u);
    EXPECT_EQ(runner.runs[0], (std::vector<std::string>{"systemctl", "--user", "--quiet", "show-environment"}));
    EXPECT_EQ(runner.runs[1],
              (std::vector<std::string>{"systemctl", "--user", "--quiet", "stop", "streamer-life-reminder-*.timer"}));
    EXPECT_EQ(runner.runs[2],
              (std::vector<std::string>{"systemd-run", "--user", "--quiet", "--collect", "--unit=streamer-life-reminder-10800",
                                        "--on-active=10800s", "--timer-property=AccuracySec=1s", "notify-send",
                                        "--app-name=Streamer Life", "--", "-title; rm -rf ~", "$(reboot) `x`"}));
    EXPECT_EQ(schedule.cancels, 1);
    ASSERT_EQ(schedule.scheduled.size(), 1u);
    EXPECT_EQ(schedule.scheduled[0].title, "-title; rm -rf ~");
}

// Without the programs or without a reachable user manager only the schedule is kept, and the
// manager is asked only once.
TEST(DesktopNotificationsTest, WithoutAUserManagerOnlyTheScheduleIsKept) {
    for (int variant = 0; variant < 2; ++variant) {
        FakeRunner runner;
        if (variant == 0) runner.programs.erase("notify-send");
        if (variant == 1) runner.managerExit = 1;
        RecordingSchedule schedule;
        platform::DesktopNotifications n(schedule, runner);
        n.CancelAll();
        platform::LocalNotification reminder;
        reminder.delaySeconds = 36000;
        n.Schedule(reminder);
        reminder.delaySeconds = 86400;
        n.Schedule(reminder);
        EXPECT_EQ(runner.runs.size(), variant == 0 ? 0u : 1u) << variant;
        EXPECT_EQ(schedule.scheduled.size(), 2u);
        EXPECT_EQ(schedule.cancels, 1);
    }
}

// The real runner starts a program by its argument list and reports its exit code.
TEST(DesktopNotificationsTest, SpawnRunnerPassesArgumentsWithoutAShell) {
    platform::SpawnProcessRunner runner;
    ASSERT_TRUE(runner.HasProgram("sh"));
    EXPECT_FALSE(runner.HasProgram("no-such-program-here"));
    EXPECT_FALSE(runner.HasProgram("/bin/sh"));
    EXPECT_EQ(runner.Run({"sh", "-c", "exit 7"}), 7);
    // The text after the script is an argument: the shell does not run it.
    EXPECT_EQ(runner.Run({"test", "x; exit 3", "=", "x; exit 3"}), 0);
    EXPECT_EQ(runner.Run({"no-such-program-here"}), -1);
    EXPECT_EQ(runner.Run({}), -1);
}

}  // namespace
