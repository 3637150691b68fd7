#include "services/AnalyticsManager.h"

#include "platform/Log.h"

AnalyticsManager::AnalyticsManager(platform::AnalyticsClient& client) : client_(&client) {
    if (!instance) instance = this;
}

AnalyticsManager::~AnalyticsManager() {
    if (instance == this) instance = nullptr;
}

void AnalyticsManager::Start() {
    client_->CheckAndFixDependencies([this](bool available) {
        if (available)
            isSettingComplete_ = true;
        else
            platform::Log("error: Could not resolve all analytics dependencies");
    });
}

void AnalyticsManager::LogEvent(const std::string& _event) {
    client_->LogEvent(_event);
}

void AnalyticsManager::LogEvent(const std::string& _event, const std::string& _param_name, int32_t _value) {
    client_->LogEvent(_event, _param_name, _value);
}
