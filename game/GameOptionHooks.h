#pragma once
// The options window's reach into the running game: the screen's frame rate, the broadcast
// screen, the power-saving screen, the store page and the run's settings. The game-services
// entries stay unavailable until a game-services manager is connected here.
#include <string>

#include "progression/OptionHooks.h"

namespace platform {
class Screen;
class UrlOpener;
}  // namespace platform

struct GameOptionSettings {
    std::string storeUrl;  // the store page's address (empty: none)
    std::string version;
    bool devMode = false;  // the development controls are shown
};

class GameOptionHooks final : public OptionHooks {
public:
    GameOptionHooks(platform::Screen* screen, platform::UrlOpener* urlOpener, GameOptionSettings settings);
    ~GameOptionHooks() override;

    bool HasGameServices() const override;
    bool IsSignedIn() const override;
    void SignIn() override;
    void SignOut() override;
    void SaveToCloud() override;
    void RestoreFromCloud() override;
    void ShowLeaderboard() override;
    void ShowAchievements() override;
    void SendLeaderboard(int64_t score) override;
    void SetLeaderboardWait(float seconds) override;
    void SetFrameRate(int framesPerSecond) override;
    void UpdateUIReverse() override;
    void OpenPowerSaving() override;
    void ShowRoom(bool shown) override;
    std::string StoreUrl() const override { return settings_.storeUrl; }
    bool OpenURL(const std::string& url) override;
    std::string Version() const override { return settings_.version; }
    bool DevMode() const override { return settings_.devMode; }
    void LogEvent(const std::string& event) override;

private:
    platform::Screen* screen_;
    platform::UrlOpener* urlOpener_;
    GameOptionSettings settings_;
};
