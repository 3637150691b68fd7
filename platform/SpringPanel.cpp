/*
 * Update moves the object part of the remaining way to target, and Finish takes the last step.
 * Both go through MoveTo, so position and clip offset change together.
 */
#include "platform/SpringPanel.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/UIPanel.h"

namespace platform {

SpringPanel* SpringPanel::Begin(GameObject& object, Vector3 position, float strength) {
    auto* sp = object.GetComponent<SpringPanel>();
    if (!sp) sp = object.AddComponent<SpringPanel>();
    sp->target = position;
    sp->strength = strength;
    sp->onFinished = nullptr;
    sp->SetEnabled(true);
    return sp;
}

void SpringPanel::MoveTo(const Vector3& position) {
    Transform& tr = transform();
    const Vector3 delta = position - tr.localPosition;
    tr.localPosition = position;
    if (auto* panel = GetComponent<UIPanel>()) {
        // The step is divided by the object's scale: a move of 10 at scale 2 shifts the clip
        // offset by 5. A zero scale counts as 1.
        const float sx = tr.localScale.x != 0 ? tr.localScale.x : 1, sy = tr.localScale.y != 0 ? tr.localScale.y : 1;
        panel->clipOffsetX -= delta.x / sx;
        panel->clipOffsetY -= delta.y / sy;
    }
}

void SpringPanel::Finish() {
    MoveTo(target);
    SetEnabled(false);
    if (onFinished) {
        // Runs a copy, because the callback may call Begin on this object, which clears onFinished
        // while it would still be executing.
        auto done = onFinished;
        done();
    }
}

void SpringPanel::Update() {
    const float dt = engine().time().unscaledDeltaTime;
    const Vector3 now = transform().localPosition;
    const float k = 1.0f - std::exp(-std::max(0.0f, strength) * dt);
    const Vector3 next = Vector3::Lerp(now, target, k);
    if ((next - target).Magnitude() < 0.1f) {
        Finish();
        return;
    }
    MoveTo(next);
}

}  // namespace platform
