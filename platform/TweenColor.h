#pragma once
// Tweens a colour (all four channels): of `target` when set, else of the first component on
// the same object that implements IColorTarget.
#include "platform/IColorTarget.h"
#include "platform/CachedComponent.h"
#include "platform/Tweener.h"

namespace platform {

class TweenColor : public Tweener {
public:
    Color from{};
    Color to{};
    IColorTarget* target = nullptr;

    Color value() const { return value_; }

    static TweenColor* Begin(GameObject& object, float duration, Color color);

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    IColorTarget* Target() const;
    CachedComponent<IColorTarget> lookup_;
    Color value_{};
};

}  // namespace platform
