/*
 * Moves an object in its parent's space: Begin starts from the current localPosition, and each
 * factor from Tweener overwrites that field with the blend.
 */
#include "platform/TweenPosition.h"

#include "platform/Transform.h"

namespace platform {

TweenPosition* TweenPosition::Begin(GameObject& object, float duration, Vector3 position) {
    TweenPosition* t = Tweener::Begin<TweenPosition>(object, duration);
    t->from = object.transform().localPosition;
    t->to = position;
    return t;
}

void TweenPosition::OnUpdate(float factor, bool /*isFinished*/) {
    transform().localPosition = Vector3::Lerp(from, to, factor);
}

}  // namespace platform
