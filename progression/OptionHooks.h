#pragma once
// What the options window and the screens it opens reach beyond the menus: the game-services manager (sign-in, cloud
// save and restore, achievements, leaderboard), the screen's frame rate, the broadcast screen's
// mirrored bar, the power-saving screen, the store page and the run's settings. The game
// installs its implementation in Instance; without one the services are unavailable (a notice
// says so), nothing opens and the test controls stay hidden.
#include <cstdint>
#include <string>

class OptionHooks {
public:
    inline static OptionHooks* Instance = nullptr;

    virtual ~OptionHooks() = default;

    // The game-services manager: false while none runs.
    virtual bool HasGameServices() const { return false; }
    virtual bool IsSignedIn() const { return false; }
    virtual void SignIn() {}
    virtual void SignOut() {}
    virtual void SaveToCloud() {}
    virtual void RestoreFromCloud() {}
    virtual void ShowLeaderboard() {}
    virtual void ShowAchievements() {}
    virtual void SendLeaderboard(int64_t /*score*/) {}
    // The broadcast screen's leaderboard delay, set when the window sends a score.
    virtual void SetLeaderboardWait(float /*seconds*/) {}

    virtual void SetFrameRate(int /*framesPerSecond*/) {}
    virtual void UpdateUIReverse() {}
    virtual void OpenPowerSaving() {}
    // The room behind the interface (hidden while the power-saving screen is shown).
    virtual void ShowRoom(bool /*shown*/) {}
    // The store page's address from the settings (empty: none) and the desktop's handler.
    virtual std::string StoreUrl() const { return {}; }
    virtual bool OpenURL(const std::string& /*url*/) { return false; }
    virtual std::string Version() const { return {}; }
    // The run asked for the development controls (--dev).
    virtual bool DevMode() const { return false; }
    virtual void LogEvent(const std::string& /*event*/) {}
};
