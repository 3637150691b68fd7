#pragma once
// A sprite drawn through a shader chosen per widget: grey for locked items, an additive glow,
// or a flat silhouette in the widget's colour. Without one it draws like a plain UISprite.
// The renderer derives and caches one texture per sprite and shader, so many widgets sharing
// a pair cost one conversion.
//
//   auto* icon = obj->AddComponent<platform::UIShaderSprite>();
//   icon->spriteName = "ui_goods_icon_0";
//   icon->SetShader(platform::SpriteShader::Grayscale);   // locked
#include "platform/UISprite.h"

namespace platform {

class UIShaderSprite : public UISprite {
public:
    SpriteShader mShader = SpriteShader::None;

    // Panels collect their widgets' commands afresh every frame, so the next frame already
    // draws with the new shader; nothing cached needs dropping here.
    void SetShader(SpriteShader shd) { mShader = shd; }

protected:
    void DrawWidget(DrawContext& ctx, float alpha, const Affine2D& localToWorld) override;
};

}  // namespace platform
