#pragma once
// Draws an interface subtree in panel order: every panel in the subtree (and the subtree's
// own top, as panel or as a plain group of depth 0) becomes a group; groups draw by panel
// depth, and inside a group the widgets draw by widget depth, both ties in tree order. A
// panel's group is clipped by its clip rectangle and by those of the panels above it, and
// its alpha multiplies with theirs. Widgets outside their group's clip are skipped.
// Other components below the top draw with depth 0 in their panel's group; only panels
// take over a subtree inside it (DrawSubtree of anything else there is not asked).
// UIPanel and UIRoot own one each; the vectors are kept between frames.
#include <vector>

#include "platform/Affine2D.h"
#include "platform/DrawList.h"

namespace platform {

class Component;
class DrawContext;
class GameObject;
class UIPanel;
class UIWidget;

class UIDrawQueue {
public:
    // topPanel: the panel on `top` that took over drawing, or null for a plain root. The
    // engine has already drawn the components of `top` itself, except the widgets that
    // share an object with a panel: those belong to the panel and are drawn here.
    void Draw(DrawContext& ctx, GameObject& top, UIPanel* topPanel);

    struct Item {
        Component* component;
        int depth;
        bool widget;
        Affine2D world;  // the object's local-to-world map (widgets only)
    };
    struct Group {
        UIPanel* panel = nullptr;
        int depth = 0;
        float alpha = 1;
        bool clipped = false;
        Rect clip{};
        std::vector<Item> items;
    };
    // The groups of the last Draw, in drawing order (tests).
    const std::vector<Group*>& order() const { return order_; }

private:
    void Collect(DrawContext& ctx, GameObject& o, std::size_t group, bool isTop, UIPanel* topPanel,
                 const Affine2D& parentWorld);
    std::size_t AddGroup(UIPanel* panel, std::size_t parent);

    std::vector<Group> groups_;
    std::size_t used_ = 0;
    std::vector<Group*> order_;
    std::vector<UIWidget*> kinds_;  // per component of the object being collected
    std::vector<Item> sorted_;      // a group's items while they are put in depth order
};

}  // namespace platform
