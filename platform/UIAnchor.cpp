/*
 * Places an object, or sizes the widget or panel on it, against the edges of the design space. Pin
 * and StretchToScreen store their settings and call Apply at once; Start and Update repeat it as
 * runOnlyOnce allows. Apply works in world coordinates with the origin at the screen centre, so
 * the positions and scales of parents are taken into account.
 */
#include "platform/UIAnchor.h"

#include "platform/DesignSpace.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/UIPanel.h"
#include "platform/UIWidget.h"

namespace platform {

void UIAnchor::SidePoint(Side side, float& x, float& y) {
    float fx = 0.5f, fy = 0.5f;
    switch (side) {
        case Side::BottomLeft: fx = 0; fy = 0; break;
        case Side::Left: fx = 0; break;
        case Side::TopLeft: fx = 0; fy = 1; break;
        case Side::Top: fy = 1; break;
        case Side::TopRight: fx = 1; fy = 1; break;
        case Side::Right: fx = 1; break;
        case Side::BottomRight: fx = 1; fy = 0; break;
        case Side::Bottom: fy = 0; break;
        case Side::Center: break;
    }
    // The fractions count from the bottom left; taking off a half centres them, so Left gives
    // minus half the width and a y of 0.
    x = (fx - 0.5f) * kDesignWidth;
    y = (fy - 0.5f) * kDesignHeight;
}

UIAnchor* UIAnchor::Pin(GameObject& object, Side side, float offsetX, float offsetY) {
    auto* a = object.GetComponent<UIAnchor>();
    if (!a) a = object.AddComponent<UIAnchor>();
    a->stretch = false;
    a->side = side;
    a->pixelOffsetX = offsetX;
    a->pixelOffsetY = offsetY;
    a->Apply();
    return a;
}

UIAnchor* UIAnchor::StretchToScreen(GameObject& object, float left, float bottom, float right, float top) {
    auto* a = object.GetComponent<UIAnchor>();
    if (!a) a = object.AddComponent<UIAnchor>();
    a->stretch = true;
    a->leftOffset = left;
    a->bottomOffset = bottom;
    a->rightOffset = right;
    a->topOffset = top;
    a->Apply();
    return a;
}

void UIAnchor::Apply() {
    applied_ = true;
    Transform& tr = transform();
    if (!stretch) {
        float x, y;
        SidePoint(side, x, y);
        x += relativeOffsetX * kDesignWidth + pixelOffsetX;
        y += relativeOffsetY * kDesignHeight + pixelOffsetY;
        tr.SetPosition({x, y, tr.position().z});
        return;
    }
    const float l = -kDesignWidth * 0.5f + leftOffset, r = kDesignWidth * 0.5f + rightOffset;
    const float b = -kDesignHeight * 0.5f + bottomOffset, t = kDesignHeight * 0.5f + topOffset;
    const Vector3 s = tr.lossyScale();
    auto* w = GetComponent<UIWidget>();
    if (!w) {
        if (auto* panel = GetComponent<UIPanel>()) {
            // The centre is converted to the panel's own space and the size divided by the world
            // scale to match; a scale of 0 counts as 1 to avoid dividing by zero.
            const Vector3 c = tr.InverseTransformPoint({(l + r) * 0.5f, (b + t) * 0.5f, 0});
            panel->baseClipRegion = {c.x - panel->clipOffsetX, c.y - panel->clipOffsetY,
                                     (r - l) / (s.x != 0 ? s.x : 1), (t - b) / (s.y != 0 ? s.y : 1)};
        }
        return;
    }
    // A span of 1000 under a world scale of 2 needs a local width of 500.
    w->SetSize((r - l) / (s.x != 0 ? s.x : 1), (t - b) / (s.y != 0 ? s.y : 1));
    float px, py;
    UIWidget::PivotOffset(w->pivot, px, py);
    // The position is that of the pivot: with edges at -100 and 300, a px of 0.25 puts it at 0.
    tr.SetPosition({l + (r - l) * px, b + (t - b) * py, tr.position().z});
}

void UIAnchor::Start() {
    // Pin or StretchToScreen may already have applied a one-off anchor; doing it again would undo
    // moves made since.
    if (!applied_ || !runOnlyOnce) Apply();
}

void UIAnchor::OnEnable() { SetUpdateWanted(true); }

void UIAnchor::Update() {
    // A one-off anchor is done once it has started: the frame's walk need not call it again.
    if (runOnlyOnce) {
        SetUpdateWanted(false);
        return;
    }
    Apply();
}

}  // namespace platform
