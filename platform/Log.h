#pragma once
// The one log of the game, with levels. Game code writes fixed texts here; tests capture them.
// Lines below the threshold are dropped (Info by default, so a plain run shows no debug
// chatter; --verbose lowers it to Debug).
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel : int { Debug = 0, Info = 1, Warning = 2, Error = 3 };

using LogSink = std::function<void(std::string_view line)>;

// At Info.
void Log(std::string_view line);
void Log(LogLevel level, std::string_view line);
inline void LogDebug(std::string_view line) { Log(LogLevel::Debug, line); }

void SetLogLevel(LogLevel threshold);
LogLevel GetLogLevel();

// Replaces where lines go (stderr by default); returns the previous sink. An empty sink restores stderr.
LogSink SetLogSink(LogSink sink);

// Captures the lines that pass the threshold for the lifetime of the object (tests).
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
