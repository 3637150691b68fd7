#pragma once
// A pooled tap effect: a short burst played on the interface layer where a tap landed. The
// root object's effect pool hands it out (StartEffect) and finds it free again once EndEffect
// has parked it under the root object.
#include <vector>

#include "core/PoolEffect.h"
#include "platform/Component.h"

namespace platform {
class Tweener;
class UISpriteAnimation;
}  // namespace platform

class TouchEffect : public platform::Component, public PoolEffect {
public:
    // The effect's moving parts (they stand in for particle systems), found when it is created.
    std::vector<platform::Tweener*> effects;
    platform::UISpriteAnimation* spriteAni = nullptr;

    void StartEffect() override;
    // Ends the effect after _waitTime seconds (at once for 0 or less).
    void EndEffect(float _waitTime);
    void Awake() override;

private:
    platform::Co Co_EndEffect(float waitTime);
    void Finish();
};
