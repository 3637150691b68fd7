/*
 * Passes the game's analytics events straight to the client and records when that client is
 * usable. The first wrapper constructed becomes the shared instance. Start asks for the dependency
 * check, and only a good answer sets the ready flag and installs the push listeners.
 */
#include "services/AnalyticsManager.h"

#include "platform/Log.h"

AnalyticsManager::AnalyticsManager(platform::AnalyticsClient& client) : client_(&client) {
    if (!instance) instance = this;
}

AnalyticsManager::~AnalyticsManager() {
    // The test keeps a second wrapper's end from unregistering the first.
    if (instance == this) instance = nullptr;
}

void AnalyticsManager::Start() {
    client_->CheckAndFixDependencies([this](bool available) {
        if (!available) {
            platform::Log("error: Could not resolve all analytics dependencies");
            return;
        }
        isSettingComplete_ = true;
        // The token itself is the player's: only its arrival is logged.
        client_->SetPushListeners([] { platform::LogDebug("analytics: received a registration token"); },
                                  [](const std::string& from) {
                                      platform::LogDebug("Received a new message from: " + from);
                                  });
    });
}

void AnalyticsManager::LogEvent(const std::string& _event) {
    client_->LogEvent(_event);
}

void AnalyticsManager::LogEvent(const std::string& _event, const std::string& _param_name, int32_t _value) {
    client_->LogEvent(_event, _param_name, _value);
}
