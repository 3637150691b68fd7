#pragma once
// Pins an object to a side, corner or the centre of the screen (the design space), or
// stretches the widget on it over the whole screen with an offset per edge (negative left
// and bottom, positive right and top reach past the screen). On an object with a panel and
// no widget, stretching sets the panel's clip rectangle to the screen instead. Applied when
// it starts and, unless runOnlyOnce, every frame after. runOnlyOnce is read each frame while it
// is off; once it is on, the anchor stops asking for frames until it is enabled again.
//
//   UIAnchor::Pin(obj, UIAnchor::Side::BottomRight, -20, 20);
//   UIAnchor::StretchToScreen(frameObj, -45, -45, 48, 48);
#include "platform/Component.h"

namespace platform {

class UIAnchor : public Component {
public:
    enum class Side : uint8_t { BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center };

    Side side = Side::Center;
    // Fractions of the screen's width and height, then design units; y up.
    float relativeOffsetX = 0, relativeOffsetY = 0;
    float pixelOffsetX = 0, pixelOffsetY = 0;
    bool runOnlyOnce = true;

    // Stretching instead of pinning (needs a UIWidget or a UIPanel on the object).
    bool stretch = false;
    float leftOffset = 0, bottomOffset = 0, rightOffset = 0, topOffset = 0;

    // Pins at once, adding an anchor if the object has none. A new anchor pins only this once
    // (runOnlyOnce); to pin every frame, clear runOnlyOnce before its first frame, or later and
    // then disable and enable the anchor.
    static UIAnchor* Pin(GameObject& object, Side side, float offsetX = 0, float offsetY = 0);
    static UIAnchor* StretchToScreen(GameObject& object, float left, float bottom, float right, float top);

    // The world point (y up, centre origin) of a side.
    static void SidePoint(Side side, float& worldX, float& worldY);
    void Apply();

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    bool applied_ = false;
};

}  // namespace platform
