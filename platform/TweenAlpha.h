#pragma once
// Tweens an opacity: of `target` when set, else of the first component on the same object
// that implements IAlphaTarget (looked up again whenever the object's components change, so
// it may come and go).
#include "platform/IAlphaTarget.h"
#include "platform/CachedComponent.h"
#include "platform/Tweener.h"

namespace platform {

class TweenAlpha : public Tweener {
public:
    float from = 1;
    float to = 1;
    IAlphaTarget* target = nullptr;

    float value() const { return value_; }

    // From the target's current alpha to alpha over duration.
    static TweenAlpha* Begin(GameObject& object, float duration, float alpha);

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    IAlphaTarget* Target() const;
    CachedComponent<IAlphaTarget> lookup_;
    float value_ = 1;
};

}  // namespace platform
