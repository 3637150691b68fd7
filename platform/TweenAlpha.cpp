/*
 * Blends an opacity from one value to another as Tweener supplies factors, keeping the latest
 * result in value_.
 */
#include "platform/TweenAlpha.h"

namespace platform {

IAlphaTarget* TweenAlpha::Target() const { return target ? target : lookup_.Get(gameObject()); }

TweenAlpha* TweenAlpha::Begin(GameObject& object, float duration, float alpha) {
    TweenAlpha* t = Tweener::Begin<TweenAlpha>(object, duration);
    const IAlphaTarget* target = t->Target();
    // With no target, the last blended value is the start, which is 1 on a new tween.
    t->from = target ? target->GetAlpha() : t->value_;
    t->to = alpha;
    return t;
}

void TweenAlpha::OnUpdate(float factor, bool /*isFinished*/) {
    value_ = from + (to - from) * factor;
    if (IAlphaTarget* t = Target()) t->SetAlpha(value_);
}

}  // namespace platform
