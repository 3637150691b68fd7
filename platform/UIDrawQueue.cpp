/*
 * Turns an object subtree into draw commands in three steps. Draw has Collect walk the hierarchy,
 * opening a group through AddGroup for a panel it meets and filing widgets and other components
 * into the current group; then it sorts the groups by depth, and last it sorts and draws the items
 * of each visible group. Groups are passed around by index during the walk because groups_ may
 * grow and move its elements. Storage is reused between frames, and used_ tells how many groups
 * belong to the current one.
 */
#include "platform/UIDrawQueue.h"

#include <algorithm>
#include <array>

#include "platform/DrawContext.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/UIPanel.h"
#include "platform/UIWidget.h"

namespace platform {
namespace {


// The object's own placement in its parent, as the transform computes it (no trigonometry
// for the usual unrotated object).
Affine2D LocalMap(const Transform& t) {
    if (t.localEulerAngles.z == 0.0f)
        return {t.localScale.x, 0, 0, t.localScale.y, t.localPosition.x, t.localPosition.y};
    return Affine2D::FromTRS(t.localPosition.x, t.localPosition.y, t.localEulerAngles.z, t.localScale.x, t.localScale.y);
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The comparisons are strict, so rectangles that only share an edge do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool ByDepth(const UIDrawQueue::Item& a, const UIDrawQueue::Item& b) { return a.depth < b.depth; }

// Orders items by depth, ties in collection order, exactly as std::stable_sort would. A group
// seldom holds more than a few distinct depths, so one counting pass into a kept buffer does
// it in linear time, without the merge sort and its temporary buffer every frame.
void SortByDepth(std::vector<UIDrawQueue::Item>& items, std::vector<UIDrawQueue::Item>& scratch) {
    if (std::is_sorted(items.begin(), items.end(), ByDepth)) return;
    constexpr std::size_t kMaxDepths = 8;
    std::array<int, kMaxDepths> depths{};
    std::array<std::size_t, kMaxDepths> next{};  // counts, then each depth's next slot
    std::size_t kinds = 0;
    // Returns kinds itself when the depth has not been seen yet.
    const auto slotOf = [&](int depth) {
        std::size_t j = 0;
        while (j < kinds && depths[j] != depth) ++j;
        return j;
    };
    for (const UIDrawQueue::Item& item : items) {
        const std::size_t j = slotOf(item.depth);
        if (j == kinds) {
            // A ninth distinct depth does not fit the tables. The items have only been counted so
            // far, so sorting them in place from here is still correct.
            if (kinds == kMaxDepths) {
                std::stable_sort(items.begin(), items.end(), ByDepth);
                return;
            }
            depths[kinds] = item.depth;
            next[kinds++] = 0;
        }
        ++next[j];
    }
    std::array<std::size_t, kMaxDepths> rank{};
    for (std::size_t j = 0; j < kinds; ++j) rank[j] = j;
    std::sort(rank.begin(), rank.begin() + static_cast<std::ptrdiff_t>(kinds),
              [&](std::size_t a, std::size_t b) { return depths[a] < depths[b]; });
    std::size_t offset = 0;
    // Turns the counts into start slots, lowest depth first. Depths 5, 0, 5 give depths {5, 0} and
    // counts {2, 1}; the starts become {1, 0}, so the 0 lands in slot 0 and the two 5s in slots 1
    // and 2, in their old order.
    for (std::size_t r = 0; r < kinds; ++r) {
        const std::size_t count = next[rank[r]];
        next[rank[r]] = offset;
        offset += count;
    }
    scratch.resize(items.size());
    for (const UIDrawQueue::Item& item : items) scratch[next[slotOf(item.depth)]++] = item;
    std::copy(scratch.begin(), scratch.end(), items.begin());
}

}  // namespace

// Returns the index of the new group. A parent of -1 marks the root, the only case where panel may
// be null. A reused group keeps its items' capacity but still holds old values, so its fields are
// set again here; clip may stay stale while clipped is false and must not be read then.
std::size_t UIDrawQueue::AddGroup(UIPanel* panel, std::size_t parent) {
    if (used_ == groups_.size()) groups_.emplace_back();
    Group& g = groups_[used_];
    g.items.clear();
    g.panel = panel;
    if (parent == static_cast<std::size_t>(-1)) {
        g.depth = panel ? panel->depth : 0;
        g.alpha = panel ? panel->alpha() : 1.0f;
        g.clipped = panel && panel->clips();
        if (g.clipped) g.clip = panel->DesignClipRect();
    } else {
        // Taken after the emplace_back above, which could have moved the parent.
        const Group& p = groups_[parent];
        g.depth = panel->depth;
        g.alpha = p.alpha * panel->alpha();
        g.clipped = p.clipped || panel->clips();
        if (panel->clips())
            g.clip = p.clipped ? Intersect(p.clip, panel->DesignClipRect()) : panel->DesignClipRect();
        else
            g.clip = p.clip;
    }
    return used_++;
}

void UIDrawQueue::Collect(DrawContext& ctx, GameObject& o, std::size_t group, bool isTop, UIPanel* topPanel,
                          const Affine2D& parentWorld) {
    // Leaves out the whole subtree, not just this object.
    if (!o.activeInHierarchy() || (ctx.layerMask & Layers::Mask(o.layer)) == 0) return;
    const Transform& t = o.transform();
    // For the top, parentWorld is already its own world map, so its local placement must not be
    // applied again.
    const Affine2D world = isTop ? parentWorld : parentWorld * LocalMap(t);
    // One virtual call per component tells widgets, panels and the rest apart.
    const auto& comps = o.components();
    // kinds_ is shared by the whole recursion: a child overwrites it, so this object must be done
    // with it before the walk goes down.
    kinds_.assign(comps.size(), nullptr);
    UIPanel* panel = isTop ? topPanel : nullptr;
    // The panel has to be known before anything is filed, since a widget listed ahead of it on the
    // same object belongs to its group too. The first enabled panel wins.
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component* comp = comps[i].get();
        if (!comp->enabled() || comp->isDestroyed()) continue;
        if (UIWidget* w = comp->AsWidget())
            kinds_[i] = w;
        else if (!isTop && !panel)
            panel = comp->AsPanel();
    }
    // Redirects the rest of this object and all its children to the new group.
    if (panel && !isTop) group = AddGroup(panel, group);
    if (!isTop || panel) {
        for (std::size_t i = 0; i < comps.size(); ++i) {
            Component* comp = comps[i].get();
            UIWidget* w = kinds_[i];
            if (w) {
                groups_[group].items.push_back({comp, w->depth, true, world});
                continue;
            }
            if (isTop || comp == panel || !comp->enabled() || comp->isDestroyed()) continue;
            groups_[group].items.push_back({comp, 0, false, {}});
        }
    }
    for (int i = 0, n = t.childCount(); i < n; ++i)
        Collect(ctx, t.GetChild(i).gameObject(), group, false, topPanel, world);
}

void UIDrawQueue::Draw(DrawContext& ctx, GameObject& top, UIPanel* topPanel) {
    used_ = 0;
    order_.clear();
    const std::size_t root = AddGroup(topPanel, static_cast<std::size_t>(-1));
    // Must come before Collect, because nested groups multiply their alpha from their parent's.
    // With ctx.alpha 0.5, a root panel at 0.8 and a nested one at 0.5, the nested group draws at
    // 0.2.
    groups_[root].alpha *= ctx.alpha;
    Collect(ctx, top, root, true, topPanel, top.transform().LocalToWorld());

    // Pointers are taken only now that groups_ has stopped growing; they hold until the next Draw.
    for (std::size_t i = 0; i < used_; ++i) order_.push_back(&groups_[i]);
    std::stable_sort(order_.begin(), order_.end(), [](const Group* a, const Group* b) { return a->depth < b->depth; });

    const float savedAlpha = ctx.alpha;
    for (Group* g : order_) {
        // These skips come before PushClip, so each push is matched by the pop after the items.
        if (g->items.empty() || g->alpha <= 0.0f) continue;
        if (g->clipped && (g->clip.w <= 0 || g->clip.h <= 0)) continue;
        SortByDepth(g->items, sorted_);
        if (g->clipped) ctx.list().commands.emplace_back(PushClip{g->clip});
        ctx.alpha = g->alpha;
        for (const Item& item : g->items) {
            if (item.widget) {
                auto* w = static_cast<UIWidget*>(item.component);
                if (g->clipped && !Overlaps(w->DesignBoundsFor(item.world), g->clip)) continue;
                w->DrawInPanel(ctx, item.world);
            } else
                item.component->Draw(ctx);
        }
        if (g->clipped) ctx.list().commands.emplace_back(std::in_place_type<PopClip>);
    }
    ctx.alpha = savedAlpha;
}

}  // namespace platform
