/*
 * Ticks both ad networks each frame and adds their wrappers to holder objects. The holders are
 * remembered so that OnDestroy can detach the wrappers before the networks they were given
 * disappear.
 */
#include "services/AdNetworkHost.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "services/PlacementAdsManager.h"
#include "services/PreloadAdsManager.h"

AdNetworkHost::AdNetworkHost(platform::AdSimulationSettings simulation, platform::RandomSource& random,
                             AdsSettings ids)
    : first_(simulation.first, random), second_(simulation.second, random), ids_(std::move(ids)) {}

void AdNetworkHost::AddFirstWrapper(platform::GameObject& holder) {
    holder.AddComponent<PreloadAdsManager>(first_, ids_);
    firstHolder_ = &holder;
}

void AdNetworkHost::AddSecondWrapper(platform::GameObject& holder) {
    holder.AddComponent<PlacementAdsManager>(second_, ids_);
    secondHolder_ = &holder;
}

void AdNetworkHost::OnDestroy() {
    // The holder stays null when its wrapper was never added, and the lookup covers a component
    // that is already gone.
    if (firstHolder_)
        if (auto* p = firstHolder_->GetComponent<PreloadAdsManager>()) p->DetachNetwork();
    if (secondHolder_)
        if (auto* p = secondHolder_->GetComponent<PlacementAdsManager>()) p->DetachNetwork();
}

void AdNetworkHost::Update() {
    // An ad plays in real time even while the game's time is slowed or paused.
    const float dt = engine().time().unscaledDeltaTime;
    first_.Tick(dt);
    second_.Tick(dt);
}
