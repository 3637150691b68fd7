#pragma once
// The debug log. Game code writes fixed texts here; tests capture them.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

using LogSink = std::function<void(std::string_view line)>;

void Log(std::string_view line);
// Replaces where lines go (stderr by default); returns the previous sink. An empty sink restores stderr.
LogSink SetLogSink(LogSink sink);

// Captures log lines for the lifetime of the object (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::string& Text() const { return text_; }
    bool Contains(std::string_view s) const { return text_.find(s) != std::string::npos; }

private:
    std::string text_;
    LogSink previous_;
};

}  // namespace platform
