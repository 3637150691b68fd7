#pragma once
// One flying reward icon: it grows and flies to a scatter point near where the gain happened,
// then shrinks into the matching counter of the broadcast screen, bounces it and goes away.
#include "core/Enums.h"
#include "platform/Component.h"
#include "platform/Vector3.h"

namespace platform {
class TweenScale;
class UISprite;
}  // namespace platform

class ObjectItem : public platform::Component {
public:
    Datas data = Datas::NONE;
    platform::UISprite* spriteItem = nullptr;
    platform::Vector3 targetPos1{};
    platform::Vector3 targetPos2{};
    platform::TweenScale* tweenScaleItem = nullptr;

    void Init(Datas _data, platform::Vector3 _target1, platform::Vector3 _target2, float _delay,
              bool _playSound);

    // Moves from toward to by at most maxStep.
    static platform::Vector3 MoveTowards(platform::Vector3 from, platform::Vector3 to, float maxStep);

private:
    platform::Co Co_Fly(float delay, bool playSound);
};
