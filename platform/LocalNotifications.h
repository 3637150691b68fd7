#pragma once
// Reminders the device shows later, while the game is not running: schedule one after a delay
// with a title and a text, or cancel every pending one.
#include <cstdint>
#include <string>

namespace platform {

// The small icon beside a reminder. The game only uses its own application icon.
enum class NotificationIcon : uint8_t { AppIcon };

// Colour channels 0..1, as the notification services take them.
struct NotificationColor {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const NotificationColor&, const NotificationColor&) = default;
};

struct LocalNotification {
    int64_t delaySeconds = 0;
    std::string title;
    std::string message;
    NotificationColor smallIconColor;
    NotificationIcon smallIcon = NotificationIcon::AppIcon;
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    virtual void Schedule(const LocalNotification& notification) = 0;
    virtual void CancelAll() = 0;
};

}  // namespace platform
