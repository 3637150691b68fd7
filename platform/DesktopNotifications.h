#pragma once
// Reminders that really appear on a desktop with a user service manager: each one is kept in
// the schedule (the wrapped service, the data folder's file) and also handed to the user's
// systemd as a transient timer that runs notify-send when it is due; cancelling stops those
// timers too. Without systemd-run, systemctl and notify-send, or when the user manager cannot
// be reached, only the schedule is kept.
#include <optional>
#include <string>

#include "platform/LocalNotifications.h"

namespace platform {

class ProcessRunner;

class DesktopNotifications final : public LocalNotifications {
public:
    static constexpr const char* kUnitPrefix = "streamer-life-reminder-";

    // Both must outlive this object.
    DesktopNotifications(LocalNotifications& schedule, ProcessRunner& runner);

    void Schedule(const LocalNotification& notification) override;
    void CancelAll() override;

    // Asked once, on first use.
    bool DesktopAvailable();

private:
    LocalNotifications* schedule_;
    ProcessRunner* runner_;
    std::optional<bool> available_;
};

}  // namespace platform
