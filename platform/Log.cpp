#include "platform/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>

namespace platform {
namespace {
LogSink& Sink() {
    static LogSink sink;
    return sink;
}
// The checkpoint and backup threads log too: one line at a time, and never while the sink is
// being swapped. Recursive, so a sink that itself logs cannot lock itself out.
std::recursive_mutex& SinkMutex() {
    static std::recursive_mutex m;
    return m;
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
    std::lock_guard<std::recursive_mutex> hold(SinkMutex());
    if (Sink()) {
        Sink()(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

LogSink SetLogSink(LogSink sink) {
    std::lock_guard<std::recursive_mutex> hold(SinkMutex());
    return std::exchange(Sink(), std::move(sink));
}

LogCapture::LogCapture() {
    previous_ = SetLogSink([this](std::string_view line) {
        text_.append(line);
        text_.push_back('\n');
    });
}

LogCapture::~LogCapture() { SetLogSink(std::move(previous_)); }

}  // namespace platform
