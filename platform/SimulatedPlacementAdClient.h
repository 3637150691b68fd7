#pragma once
// Our stand-in for the second ad network: after initialising, the placement loads on its own
// (and loads again after every show); a shown placement plays a sponsored video whose outcome
// (finished, skipped or failed) reaches the listeners. Driven by Tick on the main loop.
#include <functional>
#include <string>
#include <vector>

#include "platform/AdSimulationSettings.h"
#include "platform/PlacementAdClient.h"
#include "platform/RandomSource.h"
#include "platform/SponsoredVideo.h"

namespace platform {

class SimulatedPlacementAdClient final : public PlacementAdClient, public SponsoredVideo {
public:
    SimulatedPlacementAdClient(AdNetworkBehaviour behaviour, RandomSource& random);

    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsInitialized() const override { return initialized_; }
    void AddListener(PlacementAdListener* listener) override;
    void RemoveListener(PlacementAdListener* listener) override;
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId) override;
    void Tick(float dtSeconds);

    AdNetworkBehaviour& behaviour() { return behaviour_; }

    bool Showing() const override { return state_ == State::Showing; }
    float SecondsLeft() const override;
    float LengthSeconds() const override { return behaviour_.videoSeconds; }
    std::string NetworkName() const override { return "second"; }
    void CloseByPlayer() override;

private:
    enum class State { Off, Loading, Ready, Showing };
    void StartLoad();
    void Finish(ShowResult result);
    void Emit(std::function<void(PlacementAdListener&)> call);
    void FireQueued();

    AdNetworkBehaviour behaviour_;
    RandomSource* random_;
    bool initialized_ = false;
    State state_ = State::Off;
    float timer_ = 0;
    float elapsed_ = 0;
    std::string showing_;
    std::vector<PlacementAdListener*> listeners_;
    std::vector<std::function<void(PlacementAdListener&)>> pending_;
};

}  // namespace platform
