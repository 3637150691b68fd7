#pragma once
// Tweens the object's local position.
#include "platform/Tweener.h"
#include "platform/Vector3.h"

namespace platform {

class TweenPosition : public Tweener {
public:
    Vector3 from{};
    Vector3 to{};

    // From the current local position to pos over duration.
    static TweenPosition* Begin(GameObject& object, float duration, Vector3 pos);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace platform
