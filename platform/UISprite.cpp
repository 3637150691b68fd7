/*
 * Turns a sprite name and the widget's placement into at most one draw command, and fits the
 * widget to the sprite's catalog size on request.
 */
#include "platform/UISprite.h"

#include <algorithm>
#include <cmath>

#include "platform/DrawContext.h"

namespace platform {

std::optional<SvgSize> UISprite::NaturalSize() const {
    const SpriteCatalog* c = Catalog();
    if (!c || spriteName.empty()) return std::nullopt;
    return c->NaturalSize(spriteName);
}

bool UISprite::MakePixelPerfect() {
    auto size = NaturalSize();
    if (!size) return false;
    SetSize(size->width, size->height);
    return true;
}

void UISprite::SetSprite(std::string name, bool naturalSize) {
    spriteName = std::move(name);
    if (naturalSize) MakePixelPerfect();
}

void UISprite::DrawWidget(DrawContext& ctx, float alpha, const Affine2D& localToWorld) {
    if (spriteName.empty()) return;
    DrawSprite cmd;
    if (type == Type::Filled) {
        cmd.fill = std::isnan(fillAmount) ? 0.0f : std::clamp(fillAmount, 0.0f, 1.0f);
        // An empty or NaN fill adds no command at all.
        if (cmd.fill <= 0.0f) return;
        cmd.fillDirection = fillDirection;
        cmd.fillInvert = invert;
    }
    const DesignPlacement p = PlacementFor(localToWorld);
    if (p.width == 0 || p.height == 0) return;
    cmd.sprite = spriteName;
    // The centre becomes a corner and sizes turn positive: centre 100 with width -40 gives left
    // 80, width 40.
    cmd.rect = {p.center.x - std::fabs(p.width) * 0.5f, p.center.y - std::fabs(p.height) * 0.5f, std::fabs(p.width),
                std::fabs(p.height)};
    cmd.rotationDeg = p.rotationDeg;
    // A mirrored placement (negative width) and the flip setting cancel out, so both together draw
    // the sprite unflipped.
    cmd.flipX = (flip == Flip::Horizontally || flip == Flip::Both) != (p.width < 0);
    cmd.flipY = (flip == Flip::Vertically || flip == Flip::Both) != (p.height < 0);
    cmd.tint = Tint(alpha);
    ctx.list().commands.emplace_back(std::in_place_type<DrawSprite>, std::move(cmd));
}

}  // namespace platform
