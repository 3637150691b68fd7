#pragma once
// Reminders kept as a schedule file in the data folder. A desktop has no notification service
// the game can rely on, so the schedule is what shows what would appear and when; cancelling
// empties it.
//
// One line per reminder, tab separated: due local time ("yyyy-MM-dd HH:mm:ss"), delay in
// seconds, icon colour "r,g,b,a", icon kind, title, text. Tabs, line breaks and backslashes in
// the texts are written as \t, \n and \\.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"
#include "platform/LocalNotifications.h"

namespace platform {

class NowSource;

struct ScheduledNotification {
    DateTime due;
    LocalNotification notification;
};

class FileLocalNotifications final : public LocalNotifications {
public:
    static constexpr std::string_view kFileName = "notifications.tsv";

    // `now` stamps the due times and must outlive this object.
    FileLocalNotifications(std::filesystem::path file, const NowSource& now);

    // Appends to the schedule. A write failure is logged and the reminder is lost.
    void Schedule(const LocalNotification& notification) override;
    // Removes the schedule file.
    void CancelAll() override;

    // The schedule as it is on disk; lines that cannot be read are skipped (and logged).
    std::vector<ScheduledNotification> Pending() const;
    const std::filesystem::path& File() const { return file_; }

    // The line form of one reminder (without the line break), and back.
    static std::string FormatLine(const ScheduledNotification& entry);
    static std::optional<ScheduledNotification> ParseLine(std::string_view line);

private:
    std::filesystem::path file_;
    const NowSource* now_;
};

}  // namespace platform
