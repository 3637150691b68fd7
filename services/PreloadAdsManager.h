#pragma once
// The first ad network's wrapper: keeps one rewarded ad loaded ahead of need and shows it on
// request. Its reward and its skip reach the game only through flags that the broadcast loop
// reads each frame, so they act in the game's frame whatever thread the network uses; the
// network's other reports are handed to the main loop the same way.
#include <atomic>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/RewardedAdClient.h"
#include "services/AdsSettings.h"
#include "services/MainLoopHandOff.h"

class PreloadAdsManager : public platform::Component {
public:
    // The first wrapper created; later ones do not replace it.
    inline static PreloadAdsManager* instance = nullptr;

    PreloadAdsManager(platform::RewardedAdClient& network, AdsSettings settings = {});
    ~PreloadAdsManager() override;

    std::unique_ptr<platform::RewardedAd> rewardBasedVideo;
    std::atomic<bool> is_reward{false};
    bool active_coprocess = false;

    void Start() override;
    // The network is going away before this wrapper: drop the ad and forget the network.
    void DetachNetwork();

    void RequestRewardBasedVideo();
    platform::AdRequest createAdRequest() const { return {}; }
    void ShowRewardBasedVideo();
    void ShowRewardBasedVideo_co_Start();

    // The network's six events.
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoFailedToShow(const std::string& message);
    void HandleRewardBasedVideoRewarded(double amount, const std::string& type);
    void HandleRewardBasedVideoClosed();

    // Broadcast loop: runs the reports the network raised off the main thread.
    void HandOverQueuedReports() { handOff_.Drain(); }

private:
    platform::Co ShowRewardBasedVideo_co();

    platform::RewardedAdClient* network_;
    AdsSettings settings_;
    MainLoopHandOff handOff_;
};
