/*
 * Keeps scheduled reminders as tab-separated lines in a file and reads them back. Schedule adds
 * the delay to the current local time and appends one line, CancelAll removes the file, and
 * Pending parses what is there. Nothing is cached in memory, so the file is the whole schedule and
 * each of these calls goes back to it. FormatLine and ParseLine have to change together, since the
 * parser insists on the exact number and order of fields.
 */
#include "platform/FileLocalNotifications.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/Log.h"
#include "platform/NowSource.h"

namespace platform {
namespace {

// The result holds no raw tab or line break, so a line can be cut at those without looking inside
// the texts. Doubling the backslash keeps a typed backslash and n apart from an escaped line
// break.
std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out.push_back(c);
        }
    }
    return out;
}

// Reverses Escape and refuses any escape it does not write, including a lone backslash at the end.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out.push_back(text[i]);
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\': out.push_back('\\'); break;
            case 't': out.push_back('\t'); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            default: return std::nullopt;
        }
    }
    return out;
}

// Empty fields are kept, so an empty title still holds its place: "a", tab, tab, "b" gives three
// parts. The parts point into line and must not outlive it.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            parts.push_back(line.substr(start));
            return parts;
        }
        parts.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

std::optional<float> ParseFloat(std::string_view s) {
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text has to be a number; "0.5x" stops at the x and is refused.
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

std::string FormatFloat(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}

}  // namespace

FileLocalNotifications::FileLocalNotifications(std::filesystem::path file, const NowSource& now)
    : file_(std::move(file)), now_(&now) {}

std::string FileLocalNotifications::FormatLine(const ScheduledNotification& e) {
    const LocalNotification& n = e.notification;
    std::string line = e.due.ToText();
    line += '\t';
    line += std::to_string(n.delaySeconds);
    line += '\t';
    line += FormatFloat(n.smallIconColor.r) + "," + FormatFloat(n.smallIconColor.g) + "," +
            FormatFloat(n.smallIconColor.b) + "," + FormatFloat(n.smallIconColor.a);
    // The icon column is fixed text, and ParseLine accepts no other value there.
    line += "\tapp_icon\t";
    line += Escape(n.title);
    line += '\t';
    line += Escape(n.message);
    return line;
}

std::optional<ScheduledNotification> FileLocalNotifications::ParseLine(std::string_view line) {
    // Escape leaves no raw carriage return in the texts, so one at the end can only come from the
    // line ending, for instance after an edit by hand.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto parts = SplitTabs(line);
    if (parts.size() != 6) return std::nullopt;
    ScheduledNotification e;
    auto due = DateTime::FromText(parts[0]);
    if (!due) return std::nullopt;
    e.due = *due;
    int64_t delay = 0;
    auto [p, ec] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), delay);
    if (ec != std::errc() || p != parts[1].data() + parts[1].size()) return std::nullopt;
    e.notification.delaySeconds = delay;
    float rgba[4];
    std::string_view colour = parts[2];
    for (int i = 0; i < 4; ++i) {
        size_t comma = colour.find(',');
        // The first three numbers need a comma after them and the fourth must have none. "1,1,1"
        // fails at i = 2 and "1,1,1,1,1" at i = 3.
        if ((i < 3) == (comma == std::string_view::npos)) return std::nullopt;
        auto v = ParseFloat(colour.substr(0, comma));
        if (!v) return std::nullopt;
        rgba[i] = *v;
        colour = comma == std::string_view::npos ? std::string_view{} : colour.substr(comma + 1);
    }
    e.notification.smallIconColor = {rgba[0], rgba[1], rgba[2], rgba[3]};
    if (parts[3] != "app_icon") return std::nullopt;
    e.notification.smallIcon = NotificationIcon::AppIcon;
    auto title = Unescape(parts[4]);
    auto message = Unescape(parts[5]);
    if (!title || !message) return std::nullopt;
    e.notification.title = std::move(*title);
    e.notification.message = std::move(*message);
    return e;
}

void FileLocalNotifications::Schedule(const LocalNotification& notification) {
    // A delay of 90 seconds at 10:00:00 is due at 10:01:30. The delay is stored beside the due
    // time, not worked out again on reading.
    ScheduledNotification e{now_->LocalNow().AddSeconds(notification.delaySeconds), notification};
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    out << FormatLine(e) << '\n';
    out.flush();
    if (!out) Log("notification schedule not written: " + file_.string());
}

void FileLocalNotifications::CancelAll() {
    std::error_code ec;
    // A file that does not exist is no error here, so cancelling an empty schedule logs nothing.
    std::filesystem::remove(file_, ec);
    if (ec) Log("notification schedule not removed: " + file_.string());
}

std::vector<ScheduledNotification> FileLocalNotifications::Pending() const {
    std::vector<ScheduledNotification> out;
    std::ifstream in(file_, std::ios::binary);
    // No file means nothing is scheduled, so this is not logged.
    if (!in) return out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (auto e = ParseLine(line)) {
            out.push_back(std::move(*e));
        } else {
            Log("notification schedule line skipped");
        }
    }
    return out;
}

}  // namespace platform
