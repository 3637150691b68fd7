/*
 * Supplies a panel's opacity, its clip rectangle in design coordinates and the hit test against
 * it, and leaves drawing the subtree to its UIDrawQueue. The rectangle is worked out again on each
 * call, so a moved panel needs no refresh.
 */
#include "platform/UIPanel.h"

#include <algorithm>
#include <cmath>

#include "platform/DrawContext.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace platform {

// NaN would pass through clamp unchanged, so it becomes 0.
void UIPanel::SetAlpha(float a) { alpha_ = std::isnan(a) ? 0.0f : std::clamp(a, 0.0f, 1.0f); }

LocalRect UIPanel::localClipRect() const {
    const float cx = baseClipRegion.x + clipOffsetX, cy = baseClipRegion.y + clipOffsetY;
    const float hw = std::max(0.0f, baseClipRegion.width) * 0.5f, hh = std::max(0.0f, baseClipRegion.height) * 0.5f;
    return {cx - hw, cy - hh, cx + hw, cy + hh};
}

// Maps all four corners, with the bits of i choosing x and y, and returns their bounding box. A
// rotated panel therefore clips to an upright rectangle larger than its region.
Rect UIPanel::DesignClipRect() const {
    const Affine2D m = transform().LocalToWorld();
    const LocalRect r = localClipRect();
    const float xs[2] = {r.xMin, r.xMax}, ys[2] = {r.yMin, r.yMax};
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        float wx, wy;
        m.Apply(xs[i & 1], ys[i >> 1], wx, wy);
        const DesignPoint d = DesignFromWorld(wx, wy);
        if (i == 0 || d.x < minX) minX = d.x;
        if (i == 0 || d.y < minY) minY = d.y;
        if (i == 0 || d.x > maxX) maxX = d.x;
        if (i == 0 || d.y > maxY) maxY = d.y;
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool UIPanel::HitAccepts(float worldX, float worldY) const {
    if (!clips() || !enabled()) return true;
    const DesignPoint d = DesignFromWorld(worldX, worldY);
    return DesignClipRect().Contains(d.x, d.y);
}

UIPanel* UIPanel::EnabledOn(const GameObject& o) {
    for (const auto& c : o.components())
        if (UIPanel* p = c->AsPanel(); p && p->enabled() && !p->isDestroyed()) return p;
    return nullptr;
}

bool UIPanel::DrawSubtree(DrawContext& ctx) {
    queue_.Draw(ctx, gameObject(), this);
    return true;
}

}  // namespace platform
