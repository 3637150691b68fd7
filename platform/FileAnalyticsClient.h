#pragma once
// The game's analytics client: each event is appended to a JSON Lines file in the data
// folder, one object a line, so a designer can read them:
//
//   {"time":"2026-12-24 15:30:00","name":"use_item","parameter":"drink","value":1}
//
// ("parameter" and "value" only for an event that has one). The file is bounded: when a write
// would take it past its limit, the oldest lines go, so about half the limit of the newest
// events stays. A write that fails is logged once and the event is lost; the game goes on.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/AnalyticsClient.h"

namespace platform {

class NowSource;

class FileAnalyticsClient final : public AnalyticsClient {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";
    static constexpr std::uintmax_t kDefaultLimitBytes = 1 << 20;

    // `now` stamps the events and must outlive this object.
    FileAnalyticsClient(std::filesystem::path file, const NowSource& now, std::uintmax_t limitBytes = kDefaultLimitBytes);

    // Ready when the file's folder exists.
    void CheckAndFixDependencies(std::function<void(bool available)> done) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& parameter, int32_t value) override;

    const std::filesystem::path& File() const { return file_; }

    // One event's line (without the line break), and the event name read back from a line.
    static std::string FormatLine(std::string_view time, const AnalyticsEvent& event);
    static std::optional<std::string> EventName(std::string_view line);
    // How many times each event is in the file; lines that cannot be read count under
    // unreadable (when given). No file: an empty map.
    static std::map<std::string, int64_t> CountEvents(const std::filesystem::path& file, int64_t* unreadable = nullptr);

private:
    void Append(const AnalyticsEvent& event);
    void KeepNewest(std::uintmax_t incoming);

    std::filesystem::path file_;
    const NowSource* now_;
    std::uintmax_t limit_;
    bool failureLogged_ = false;
};

}  // namespace platform
