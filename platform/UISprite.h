#pragma once
// A named sprite stretched over the widget's rectangle. A Filled sprite shows only
// fillAmount of itself (gauges, cooldowns): horizontally from the left, vertically from the
// bottom, or radially clockwise from twelve o'clock; invert starts from the other side.
//
//   spr->spriteName = "ui_goods_icon_0";
//   spr->MakePixelPerfect();            // the sprite's natural size
//   spr->type = platform::UISprite::Type::Filled;
//   spr->fillAmount = 0.25f;
#include <optional>
#include <string>

#include "platform/SpriteCatalog.h"
#include "platform/UIWidget.h"

namespace platform {

class UISprite : public UIWidget {
public:
    enum class Type : uint8_t { Simple, Filled };
    enum class Flip : uint8_t { Nothing, Horizontally, Vertically, Both };

    std::string spriteName;
    Type type = Type::Simple;
    FillDirection fillDirection = FillDirection::Horizontal;
    float fillAmount = 1.0f;
    bool invert = false;
    Flip flip = Flip::Nothing;
    // Null: SpriteCatalog::Shared().
    const SpriteCatalog* catalog = nullptr;

    const SpriteCatalog* Catalog() const { return catalog ? catalog : SpriteCatalog::Shared(); }
    std::optional<SvgSize> NaturalSize() const;
    // Sets the size to the sprite's natural size; keeps it (and returns false) when the
    // sprite or its size is unknown.
    bool MakePixelPerfect();
    // Both at once, the common case when game code swaps a picture.
    void SetSprite(std::string name, bool naturalSize = false);

protected:
    void DrawWidget(DrawContext& ctx, float alpha, const Affine2D& localToWorld) override;
};

}  // namespace platform
