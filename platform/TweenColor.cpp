/*
 * Blends all four colour channels by the factor Tweener supplies, stores the result in value_ and
 * passes it to the target when one is found.
 */
#include "platform/TweenColor.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
uint8_t Channel(uint8_t a, uint8_t b, float f) {
    const float v = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * f;
    // A custom curve may overshoot: 200 to 250 at factor 1.2 gives 260, which the clamp holds at
    // 255 instead of letting it wrap to 4.
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}
}  // namespace

IColorTarget* TweenColor::Target() const { return target ? target : lookup_.Get(gameObject()); }

TweenColor* TweenColor::Begin(GameObject& object, float duration, Color color) {
    TweenColor* t = Tweener::Begin<TweenColor>(object, duration);
    const IColorTarget* target = t->Target();
    t->from = target ? target->GetColor() : t->value_;
    t->to = color;
    return t;
}

void TweenColor::OnUpdate(float factor, bool /*isFinished*/) {
    value_ = {Channel(from.r, to.r, factor), Channel(from.g, to.g, factor), Channel(from.b, to.b, factor),
              Channel(from.a, to.a, factor)};
    if (IColorTarget* t = Target()) t->SetColor(value_);
}

}  // namespace platform
