#pragma once
// Our stand-in for the first ad network: loads take a while and may find no ad or fail, a
// shown ad plays a sponsored video of a few seconds that earns the reward at its end and then
// closes. Driven by Tick on the main loop, so every event arrives there.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/AdSimulationSettings.h"
#include "platform/RandomSource.h"
#include "platform/RewardedAdClient.h"
#include "platform/SponsoredVideo.h"

namespace platform {

class SimulatedRewardedAdClient final : public RewardedAdClient, public SponsoredVideo {
public:
    SimulatedRewardedAdClient(AdNetworkBehaviour behaviour, RandomSource& random);
    ~SimulatedRewardedAdClient() override;

    void Initialize(const std::string& appId) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId,
                                                 RewardedAdEvents events) override;
    void Tick(float dtSeconds);

    bool initialized() const { return initialized_; }
    AdNetworkBehaviour& behaviour() { return behaviour_; }

    bool Showing() const override;
    float SecondsLeft() const override;
    float LengthSeconds() const override { return behaviour_.videoSeconds; }
    std::string NetworkName() const override { return "first"; }
    void CloseByPlayer() override;

    class Ad;

private:
    friend class Ad;
    void Forget(Ad* ad);
    void Queue(std::function<void()> event) { pending_.push_back(std::move(event)); }
    void FireQueued();

    AdNetworkBehaviour behaviour_;
    RandomSource* random_;
    bool initialized_ = false;
    std::vector<Ad*> ads_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace platform
