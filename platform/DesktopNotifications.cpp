/*
 * Passes each reminder to the wrapped schedule first and then, if the desktop can take it, to
 * systemd as a timer that runs notify-send. Cancelling follows the same order, so the schedule is
 * kept up even when the desktop part is unavailable or fails. The answer to that availability
 * question is cached in available_ and shared by both paths.
 */
#include "platform/DesktopNotifications.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/ProcessRunner.h"

namespace platform {

DesktopNotifications::DesktopNotifications(LocalNotifications& schedule, ProcessRunner& runner)
    : schedule_(&schedule), runner_(&runner) {}

bool DesktopNotifications::DesktopAvailable() {
    if (!available_) {
        // The chain stops at the first missing program; the final command exits with 0 only if the
        // user manager answers.
        available_ = runner_->HasProgram("systemd-run") && runner_->HasProgram("systemctl") &&
                     runner_->HasProgram("notify-send") &&
                     runner_->Run({"systemctl", "--user", "--quiet", "show-environment"}) == 0;
        if (!*available_) LogDebug("reminders: no user service manager; the schedule file only");
    }
    return *available_;
}

void DesktopNotifications::Schedule(const LocalNotification& notification) {
    schedule_->Schedule(notification);
    if (!DesktopAvailable()) return;
    // A zero or negative delay becomes one second, so the timer still lies ahead.
    const int64_t delay = std::max<int64_t>(notification.delaySeconds, 1);
    // The texts are separate arguments after "--": a title that begins with a dash stays a title.
    const int rc = runner_->Run({"systemd-run", "--user", "--quiet", "--collect",
                                 "--unit=" + std::string(kUnitPrefix) + std::to_string(delay),
                                 "--on-active=" + std::to_string(delay) + "s", "--timer-property=AccuracySec=1s",
                                 "notify-send", "--app-name=Streamer Life", "--", notification.title,
                                 notification.message});
    if (rc != 0) Log("reminders: the user service manager did not take the reminder (exit " + std::to_string(rc) + ")");
}

void DesktopNotifications::CancelAll() {
    schedule_->CancelAll();
    if (!DesktopAvailable()) return;
    // systemctl matches the pattern itself; no shell sees it.
    runner_->Run({"systemctl", "--user", "--quiet", "stop", std::string(kUnitPrefix) + "*.timer"});
}

}  // namespace platform
