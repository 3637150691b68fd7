#pragma once
// A sprite placed in a world (WorldView.h): size in world units of its object, a pivot that sits
// on the object's origin, a tint. Outside a world view it draws in interface space.
#include <string>

#include "platform/Affine2D.h"
#include "platform/Component.h"
#include "platform/DrawList.h"

namespace platform {

class WorldSprite : public Component {
public:
    std::string spriteName;
    float width = 100, height = 100;
    float pivotX = 0.5f, pivotY = 0.5f;  // 0..1 from the left and the top
    Color tint{};

    void Draw(DrawContext& ctx) override;
};

// Adds a sprite of w x h local units with its pivot at the local origin, placed by m (local to
// design space). Mirrored maps flip the art; shears are dropped (the map's axes set size and turn).
void AddPlacedSprite(DrawList& list, const std::string& sprite, float w, float h, float pivotX, float pivotY,
                     const Affine2D& m, Color tint);

}  // namespace platform
