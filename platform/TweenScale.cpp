/*
 * Resizes an object between two local scales: Begin starts from the current localScale, and
 * OnUpdate overwrites it with the blend at each factor.
 */
#include "platform/TweenScale.h"

#include "platform/Transform.h"

namespace platform {

TweenScale* TweenScale::Begin(GameObject& object, float duration, Vector3 scale) {
    TweenScale* t = Tweener::Begin<TweenScale>(object, duration);
    t->from = object.transform().localScale;
    t->to = scale;
    return t;
}

void TweenScale::OnUpdate(float factor, bool /*isFinished*/) {
    transform().localScale = Vector3::Lerp(from, to, factor);
}

}  // namespace platform
