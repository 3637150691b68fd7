#include "services/AdNetworkRouting.h"

#include "core/GameManager.h"
#include "services/PlacementAdsManager.h"
#include "services/PreloadAdsManager.h"

bool ShowFirstNetworkAd() {
    if (!PreloadAdsManager::instance) return false;
    PreloadAdsManager::instance->ShowRewardBasedVideo();
    return true;
}

bool ShowSecondNetworkAd() {
    if (!PlacementAdsManager::instance) return false;
    // The wrapper reports a placement that is not ready itself; its result is not needed here.
    PlacementAdsManager::ShowAd(PlacementAdsManager::instance->zoneID);
    return true;
}

void HandOverAdResults() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (PreloadAdsManager::instance && PreloadAdsManager::instance->is_reward) {
        PreloadAdsManager::instance->is_reward = false;
        gm->ShowAdsSuccess();
    }
    if (gm->isSkipAds) {
        gm->isSkipAds = false;
        gm->AdsSkip();
    }
}
