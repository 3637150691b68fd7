/*
 * Declares a component that blends localScale; both ends default to One, so without Begin it holds
 * the object at One.
 */
#pragma once
// Tweens the object's local scale.
#include "platform/Tweener.h"
#include "platform/Vector3.h"

namespace platform {

class TweenScale : public Tweener {
public:
    Vector3 from = Vector3::One();
    Vector3 to = Vector3::One();

    static TweenScale* Begin(GameObject& object, float duration, Vector3 scale);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace platform
