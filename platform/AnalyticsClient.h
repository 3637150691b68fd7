#pragma once
// The analytics client as the game uses it: a readiness check that completes later, and named
// events with at most one integer parameter. RecordingAnalyticsClient keeps what was logged
// (tests, the debug log); it is ready at once and keeps only the newest events, so a long
// session does not grow without bound.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace platform {

class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;
    // Calls done(available) once the client has checked its dependencies.
    virtual void CheckAndFixDependencies(std::function<void(bool available)> done) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameter, int32_t value) = 0;
    // Push messages: a new registration token, and an incoming message with its sender. A
    // client without push messages keeps them and never calls them.
    virtual void SetPushListeners(std::function<void()> onToken, std::function<void(const std::string& from)> onMessage) {
        (void)onToken;
        (void)onMessage;
    }
};

struct AnalyticsEvent {
    std::string name;
    std::string parameter;  // empty when the event has none
    int32_t value = 0;
    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

class RecordingAnalyticsClient final : public AnalyticsClient {
public:
    explicit RecordingAnalyticsClient(std::size_t capacity = 1000) : capacity_(capacity) {}
    void CheckAndFixDependencies(std::function<void(bool)> done) override {
        if (done) done(true);
    }
    void LogEvent(const std::string& name) override { Add({name, {}, 0}); }
    void LogEvent(const std::string& name, const std::string& parameter, int32_t value) override {
        Add({name, parameter, value});
    }
    // Oldest first.
    std::deque<AnalyticsEvent> events;

private:
    void Add(AnalyticsEvent e) {
        events.push_back(std::move(e));
        while (events.size() > capacity_) events.pop_front();
    }
    std::size_t capacity_;
};

}  // namespace platform
