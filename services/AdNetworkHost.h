#pragma once
// Owns the game's two simulated ad networks and their wrappers on the root object, and advances
// the networks once per frame on real (unscaled) time, so their reports arrive on the main loop.
#include <memory>

#include "platform/AdSimulationSettings.h"
#include "platform/Component.h"
#include "platform/RandomSource.h"
#include "platform/SimulatedPlacementAdClient.h"
#include "platform/SimulatedRewardedAdClient.h"
#include "services/AdsSettings.h"

class AdNetworkHost : public platform::Component {
public:
    AdNetworkHost(platform::AdSimulationSettings simulation, platform::RandomSource& random,
                  AdsSettings ids = {});

    platform::SimulatedRewardedAdClient& first() { return first_; }
    platform::SimulatedPlacementAdClient& second() { return second_; }

    // Adds PreloadAdsManager and PlacementAdsManager to this object.
    void Awake() override;
    void Update() override;
    // The wrappers may outlive the networks by a moment while the object goes away.
    void OnDestroy() override;

private:
    platform::SimulatedRewardedAdClient first_;
    platform::SimulatedPlacementAdClient second_;
    AdsSettings ids_;
};
