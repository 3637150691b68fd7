/*
 * Hit-tests a box by taking the world point into local units, so rotation and scale need no
 * handling of their own.
 */
#include "platform/BoxCollider.h"

#include <cmath>

#include "platform/HitTest.h"
#include "platform/Transform.h"

namespace platform {

int BoxCollider::WidgetDepth() const {
    if (const auto* d = depthSource_.Get(gameObject())) return d->HitWidgetDepth();
    return depth;
}

bool BoxCollider::ContainsWorldPoint(float wx, float wy) const {
    Affine2D inv;
    if (!transform().WorldInverse(inv)) return false;  // scaled to nothing
    float lx = 0, ly = 0;
    inv.Apply(wx, wy, lx, ly);
    // Edges count as inside: width 100 around center 0 accepts -50 to 50. A negative size acts as
    // its absolute value.
    return std::fabs(lx - center.x) <= std::fabs(size.x) * 0.5f && std::fabs(ly - center.y) <= std::fabs(size.y) * 0.5f;
}

}  // namespace platform
