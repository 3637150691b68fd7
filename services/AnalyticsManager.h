#pragma once
// The game's wrapper around the analytics client. Events logged before the client is ready
// are passed on all the same; the game neither queues them nor reads any result.
#include <atomic>
#include <cstdint>
#include <string>

#include "platform/AnalyticsClient.h"
#include "platform/Component.h"

class AnalyticsManager : public platform::Component {
public:
    inline static AnalyticsManager* instance = nullptr;

    explicit AnalyticsManager(platform::AnalyticsClient& client);
    ~AnalyticsManager() override;

    bool IsSettingComplete() const { return isSettingComplete_; }

    void Start() override;
    void LogEvent(const std::string& _event);
    void LogEvent(const std::string& _event, const std::string& _param_name, int32_t _value);

private:
    platform::AnalyticsClient* client_;
    // Set from the client's readiness report, which may come from its own task.
    std::atomic<bool> isSettingComplete_ = false;
};
