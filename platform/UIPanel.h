#pragma once
// A panel orders and clips the widgets below it. It draws its whole subtree itself: panels
// by depth (a window opened later gets a higher depth and draws over older ones), widgets
// inside each panel by widget depth. With clipping on, only what lies inside the clip
// rectangle shows and can be touched. Its alpha fades everything below it.
//
// The clip rectangle is baseClipRegion (centre and size in the panel's local units) moved
// by clipOffset. Scrolling moves the panel one way and the offset the other, so the window
// stays put while the content slides.
#include "platform/Component.h"
#include "platform/HitTest.h"
#include "platform/IAlphaTarget.h"
#include "platform/UIDrawQueue.h"
#include "platform/UIWidget.h"

namespace platform {

struct ClipRegion {
    float x = 0, y = 0;           // centre, local units, y up
    float width = 0, height = 0;
};

class UIPanel : public Component, public IHitPanel, public IAlphaTarget {
public:
    enum class Clipping : uint8_t { None, Clip };

    int depth = 0;
    Clipping clipping = Clipping::None;
    ClipRegion baseClipRegion{};
    float clipOffsetX = 0, clipOffsetY = 0;

    float GetAlpha() const override { return alpha_; }
    void SetAlpha(float a) override;
    float alpha() const { return alpha_; }

    bool clips() const { return clipping == Clipping::Clip; }
    // The clip rectangle in local units, the offset applied.
    LocalRect localClipRect() const;
    // Its axis-aligned bounds in design units (y down).
    Rect DesignClipRect() const;

    int HitPanelDepth() const override { return depth; }
    bool HitAccepts(float worldX, float worldY) const override;
    bool DrawSubtree(DrawContext& ctx) override;
    UIPanel* AsPanel() final { return this; }

    const UIDrawQueue& drawQueue() const { return queue_; }
    // The first enabled panel on an object.
    static UIPanel* EnabledOn(const GameObject& object);

private:
    float alpha_ = 1;
    UIDrawQueue queue_;
};

}  // namespace platform
