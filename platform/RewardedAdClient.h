#pragma once
// The first rewarded-video ad network as the game sees it: an ad object that is loaded ahead
// of need and shown on request. Events may be raised on any thread by a real network; the
// simulated one raises them from Tick on the main loop.
#include <functional>
#include <memory>
#include <string>

namespace platform {

struct RewardedAdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const std::string& message)> failedToShow;
    std::function<void(double amount, const std::string& type)> userEarnedReward;
    std::function<void()> closed;
};

// Targeting options of a load; the game asks for none.
struct AdRequest {};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class RewardedAdClient {
public:
    virtual ~RewardedAdClient() = default;
    virtual void Initialize(const std::string& appId) = 0;
    // A new ad object for the unit; the events go to the handlers given here.
    virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId,
                                                         RewardedAdEvents events) = 0;
};

}  // namespace platform
