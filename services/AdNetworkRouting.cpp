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
    // Reports raised off the main thread first, so a reward or skip they set is seen below.
    if (PreloadAdsManager::instance) PreloadAdsManager::instance->HandOverQueuedReports();
    if (PlacementAdsManager::instance) PlacementAdsManager::instance->HandOverQueuedReports();
    // exchange: a flag raised by another thread between the test and the reset is not lost.
    if (PreloadAdsManager::instance && PreloadAdsManager::instance->is_reward.exchange(false)) {
        gm->ShowAdsSuccess();
    }
    if (gm->isSkipAds.exchange(false)) gm->AdsSkip();
}
