#pragma once
// The second ad network's wrapper: shows a named rewarded placement when the network says it
// is ready; the network's report of the outcome calls the game's ad entry points, on the main
// loop even when the network reports from a thread of its own.
#include <string>

#include "platform/Component.h"
#include "platform/PlacementAdClient.h"
#include "services/AdsSettings.h"
#include "services/MainLoopHandOff.h"

class PlacementAdsManager : public platform::Component, public platform::PlacementAdListener {
public:
    inline static PlacementAdsManager* instance = nullptr;

    PlacementAdsManager(platform::PlacementAdClient& network, AdsSettings settings = {});
    ~PlacementAdsManager() override;

    std::string gameID;
    std::string zoneID;

    // True when the ad was shown. An empty zone is the network's default placement.
    static bool ShowAd(const std::string& zone = "");

    // The network is going away before this wrapper: forget it.
    void DetachNetwork();

    void OnPlacementReady(const std::string& placementId) override;
    void OnPlacementError(const std::string& message) override;
    void OnPlacementStart(const std::string& placementId) override;
    void OnPlacementFinish(const std::string& placementId, platform::ShowResult result) override;

    // Broadcast loop: runs the reports the network raised off the main thread.
    void HandOverQueuedReports() { handOff_.Drain(); }

private:
    void PlacementError(const std::string& message);
    void PlacementFinish(platform::ShowResult result);

    platform::PlacementAdClient* network_;
    MainLoopHandOff handOff_;
};
