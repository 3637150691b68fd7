/*
 * Turns a pivoted sprite and its map to design space into one DrawSprite command, skipping
 * invisible or tiny ones.
 */
#include "platform/WorldSprite.h"

#include <cmath>
#include <numbers>

#include "platform/DrawContext.h"
#include "platform/Transform.h"

namespace platform {

void AddPlacedSprite(DrawList& list, const std::string& sprite, float w, float h, float pivotX, float pivotY,
                     const Affine2D& m, Color tint) {
    if (sprite.empty() || tint.a == 0) return;
    float cx = 0, cy = 0;
    // Finds the centre from the pivot. pivotY counts down while local y goes up, so the signs
    // differ: pivot (0, 0) on 100 x 50 gives (50, -25).
    m.Apply((0.5f - pivotX) * w, (pivotY - 0.5f) * h, cx, cy);
    const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    const float dw = sx * w, dh = sy * h;
    // Written as a negated test so that NaN sizes are rejected too.
    if (!(dw > 0.5f && dh > 0.5f)) return;
    auto& s = std::get<DrawSprite>(list.commands.emplace_back(std::in_place_type<DrawSprite>));
    s.sprite = sprite;
    s.rect = {cx - dw * 0.5f, cy - dh * 0.5f, dw, dh};
    s.tint = tint;
    // Design space has y down, so an unmirrored placement has a negative determinant.
    s.flipX = m.Determinant() > 0;
    s.rotationDeg = std::atan2(m.b, m.a) * 180.0f / std::numbers::pi_v<float>;
    // A flip reverses the x axis, so a pure mirror reads as 0 degrees, not 180.
    if (s.flipX) s.rotationDeg = std::atan2(-m.b, -m.a) * 180.0f / std::numbers::pi_v<float>;
}

void WorldSprite::Draw(DrawContext& ctx) {
    const Affine2D m = ctx.WorldToDesign() * transform().LocalToWorld();
    AddPlacedSprite(ctx.list(), spriteName, width, height, pivotX, pivotY, m, tint);
}

}  // namespace platform
