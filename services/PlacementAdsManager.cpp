/*
 * Asks the network client for placements and turns its reports into calls on GameManager. With a
 * game id, the constructor initializes the network and then registers as its listener; the static
 * ShowAd works through the first wrapper built. A true from ShowAd means the ad was asked for. Its
 * outcome comes later through the listener methods, which pass it through handOff_ before
 * PlacementError or PlacementFinish acts on it.
 */
#include "services/PlacementAdsManager.h"

#include "core/GameManager.h"
#include "platform/Log.h"

PlacementAdsManager::PlacementAdsManager(platform::PlacementAdClient& network, AdsSettings settings)
    : gameID(std::move(settings.gameID)), zoneID(std::move(settings.zoneID)), network_(&network) {
    if (!instance) instance = this;
    if (!gameID.empty()) {
        network_->Initialize(gameID, false);
        network_->AddListener(this);
    }
}

PlacementAdsManager::~PlacementAdsManager() {
    if (network_) network_->RemoveListener(this);
    if (instance == this) instance = nullptr;
}

void PlacementAdsManager::DetachNetwork() {
    // Unregisters while the pointer is still set. Clearing it afterwards makes the destructor skip
    // the network and ShowAd report not ready.
    if (network_) network_->RemoveListener(this);
    network_ = nullptr;
}

bool PlacementAdsManager::ShowAd(const std::string& zone) {
    // Without a wrapper there is no network to ask: that is a not-ready network too.
    platform::PlacementAdClient* network = instance ? instance->network_ : nullptr;
    if (network && network->IsInitialized() && network->IsReady(zone)) {
        network->Show(zone);
        return true;
    }
    if (auto* gm = GameManager::Instance()) gm->ShowAdsFailed("corvaads_not_ready");
    return false;
}

void PlacementAdsManager::OnPlacementReady(const std::string& placementId) {
    handOff_.Run([placementId] { platform::LogDebug("warning: placement ready: " + placementId); });
}

void PlacementAdsManager::OnPlacementError(const std::string& message) {
    // The message is captured by copy, since the caller's string may be gone by the time a queued
    // report runs.
    handOff_.Run([this, message] { PlacementError(message); });
}

void PlacementAdsManager::OnPlacementStart(const std::string&) {
    handOff_.Run([] { platform::LogDebug("The ad started playing."); });
}

void PlacementAdsManager::OnPlacementFinish(const std::string&, platform::ShowResult result) {
    handOff_.Run([this, result] { PlacementFinish(result); });
}

void PlacementAdsManager::PlacementError(const std::string& message) {
    platform::LogDebug("warning: " + message);
    if (auto* gm = GameManager::Instance()) gm->ShowAdsFailed("corvaads_failed");
}

void PlacementAdsManager::PlacementFinish(platform::ShowResult result) {
    auto* gm = GameManager::Instance();
    switch (result) {
        case platform::ShowResult::Failed:
            platform::LogDebug("warning: The ad did not finish due to an error.");
            if (gm) gm->ShowAdsFailed("corvaads_failed");
            break;
        case platform::ShowResult::Skipped:
            // A skip is neither success nor failure here: it calls neither entry point and just
            // raises a flag on the manager.
            if (gm) gm->isSkipAds = true;
            break;
        case platform::ShowResult::Finished:
            if (gm) gm->ShowAdsSuccess();
            break;
    }
}
