#pragma once
// Owns the game's two simulated ad networks and advances them once per frame on real (unscaled)
// time, so their reports arrive on the main loop. The wrappers the game talks to are added when
// the title starts its services, one per frame.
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

    // The wrapper of the first network (PreloadAdsManager) or of the second (PlacementAdsManager)
    // on the holder, which must be this object or go away with it.
    void AddFirstWrapper(platform::GameObject& holder);
    void AddSecondWrapper(platform::GameObject& holder);

    void Update() override;
    // The wrappers may outlive the networks by a moment while the object goes away.
    void OnDestroy() override;

private:
    platform::SimulatedRewardedAdClient first_;
    platform::SimulatedPlacementAdClient second_;
    AdsSettings ids_;
    platform::GameObject* firstHolder_ = nullptr;
    platform::GameObject* secondHolder_ = nullptr;
};
