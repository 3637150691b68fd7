/*
 * Requests a rewarded ad at start and again after each close, so that one can be loading before
 * the player asks. Every request wires the network's events through handOff_ to the Handle
 * methods. There are two ways to show: ShowRewardBasedVideo fails at once when no ad is loaded,
 * while the coroutine waits for one. Both clear is_reward, the reward event sets it, and the close
 * event reads it to tell a skip from a full view.
 */
#include "services/PreloadAdsManager.h"

#include "core/GameManager.h"
#include "platform/Log.h"

PreloadAdsManager::PreloadAdsManager(platform::RewardedAdClient& network, AdsSettings settings)
    : network_(&network), settings_(std::move(settings)) {
    if (!instance) instance = this;
}

PreloadAdsManager::~PreloadAdsManager() {
    if (instance == this) instance = nullptr;
}

void PreloadAdsManager::DetachNetwork() {
    // The ad goes first, while the network that made it is still there. With the pointer null,
    // Start and later requests return without doing anything.
    rewardBasedVideo.reset();
    network_ = nullptr;
}

void PreloadAdsManager::Start() {
    if (!network_) return;
    network_->Initialize(settings_.appId);
    active_coprocess = false;
    RequestRewardBasedVideo();
}

void PreloadAdsManager::RequestRewardBasedVideo() {
    if (!network_) return;
    // The network may raise these on its own thread: each handler runs on the main loop.
    platform::RewardedAdEvents events;
    events.loaded = [this] { handOff_.Run([this] { HandleRewardBasedVideoLoaded(); }); };
    events.failedToLoad = [this](const std::string& m) {
        handOff_.Run([this, m] { HandleRewardBasedVideoFailedToLoad(m); });
    };
    events.opening = [this] { handOff_.Run([this] { HandleRewardBasedVideoOpened(); }); };
    events.failedToShow = [this](const std::string& m) {
        handOff_.Run([this, m] { HandleRewardBasedVideoFailedToShow(m); });
    };
    events.userEarnedReward = [this](double a, const std::string& t) {
        // The type text is copied into the queued call, because the reference may not outlive the
        // event.
        handOff_.Run([this, a, t] { HandleRewardBasedVideoRewarded(a, t); });
    };
    events.closed = [this] { handOff_.Run([this] { HandleRewardBasedVideoClosed(); }); };
    // The new ad is created before the assignment destroys the old one. A null result leaves no
    // ad, which both ways of showing treat as not loaded.
    rewardBasedVideo = network_->CreateRewardedAd(settings_.rewardedUnitId, std::move(events));
    if (rewardBasedVideo) rewardBasedVideo->Load(createAdRequest());
}

void PreloadAdsManager::ShowRewardBasedVideo() {
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
        // Cleared before Show, so a reward reported during that call is not wiped out.
        is_reward = false;
        rewardBasedVideo->Show();
        return;
    }
    if (auto* gm = GameManager::Instance()) gm->ShowAdsFailed("admob_not_ready");
    platform::LogDebug("Reward based video ad is not ready yet.");
}

void PreloadAdsManager::ShowRewardBasedVideo_co_Start() {
    StartCoroutine(ShowRewardBasedVideo_co(), "ShowRewardBasedVideo_co");
}

platform::Co PreloadAdsManager::ShowRewardBasedVideo_co() {
    // A second start during the wait ends here, so one wait leads to one Show. The wait tests the
    // pointer anew each frame because a request can replace the ad meanwhile.
    if (active_coprocess) co_return;
    active_coprocess = true;
    while (!(rewardBasedVideo && rewardBasedVideo->IsLoaded())) co_await platform::NextFrame{};
    is_reward = false;
    rewardBasedVideo->Show();
    active_coprocess = false;
}

void PreloadAdsManager::HandleRewardBasedVideoLoaded() {
    platform::LogDebug("HandleRewardBasedVideoLoaded event received");
}

void PreloadAdsManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    if (auto* gm = GameManager::Instance()) gm->ShowAdsFailed("admob_load_failed");
    platform::LogDebug("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void PreloadAdsManager::HandleRewardBasedVideoOpened() {
    platform::LogDebug("HandleRewardBasedVideoOpened event received");
}

void PreloadAdsManager::HandleRewardBasedVideoFailedToShow(const std::string& message) {
    if (auto* gm = GameManager::Instance()) gm->ShowAdsFailed("admob_show_failed");
    platform::LogDebug("HandleRewardBasedVideoFailedToShow event received with message: " + message);
}

void PreloadAdsManager::HandleRewardBasedVideoRewarded(double amount, const std::string& type) {
    platform::LogDebug("HandleRewardBasedVideoRewarded event received for " + std::to_string(amount) + " " + type);
    is_reward = true;
}

void PreloadAdsManager::HandleRewardBasedVideoClosed() {
    platform::LogDebug("HandleRewardBasedVideoClosed event received");
    // The next ad loads while the player plays. This drops the closed ad object, so nothing
    // below may touch it.
    RequestRewardBasedVideo();
    // Closing counts as a skip unless the reward report ran first: showing sets is_reward to
    // false, a reward sets it to true, and the close then leaves isSkipAds alone.
    if (!is_reward) {
        if (auto* gm = GameManager::Instance()) gm->isSkipAds = true;
        platform::LogDebug("동영상을 모두 시청해야 보상이 지급됩니다.");
    }
}
