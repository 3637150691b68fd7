#include "platform/Log.h"

#include <atomic>
#include <cstdio>
#include <utility>

namespace platform {
namespace {
LogSink& Sink() {
    static LogSink sink;
    return sink;
}
std::atomic<int>& Threshold() {
    static std::atomic<int> level{static_cast<int>(LogLevel::Info)};
    return level;
}
}  // namespace

void Log(std::string_view line) { Log(LogLevel::Info, line); }

void SetLogLevel(LogLevel threshold) { Threshold() = static_cast<int>(threshold); }

LogLevel GetLogLevel() { return static_cast<LogLevel>(Threshold().load()); }

void Log(LogLevel level, std::string_view line) {
    if (static_cast<int>(level) < Threshold()) return;
    if (Sink()) {
        Sink()(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

LogSink SetLogSink(LogSink sink) { return std::exchange(Sink(), std::move(sink)); }

LogCapture::LogCapture() {
    previous_ = SetLogSink([this](std::string_view line) {
        text_.append(line);
        text_.push_back('\n');
    });
}

LogCapture::~LogCapture() { SetLogSink(std::move(previous_)); }

}  // namespace platform
