#include "platform/HitSnapshot.h"

#include <cmath>

#include "platform/BoxCollider.h"
#include "platform/DesignSpace.h"
#include "platform/Engine.h"

namespace platform {

void HitSnapshot::Clear() {
    entries_.clear();
    panels_.clear();
    taken_ = false;
}

void HitSnapshot::Take(const Engine& engine, uint32_t layerMask) {
    Clear();
    const Transform::ReadOnlyScope still;
    const auto& colliders = engine.colliders();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        BoxCollider* b = colliders[i];
        if (!b || !b->blocksTouches || !b->isActiveAndEnabled()) continue;
        if ((layerMask & Layers::Mask(b->gameObject().layer)) == 0) continue;
        Entry e;
        if (!b->transform().WorldInverse(e.inverse)) continue;  // scaled to nothing: never hit
        // The same arithmetic as BoxCollider::ContainsWorldPoint, so edges fall the same way.
        e.cx = b->center.x;
        e.cy = b->center.y;
        e.hx = std::fabs(b->size.x) * 0.5f;
        e.hy = std::fabs(b->size.y) * 0.5f;
        e.collider = b;
        e.order = i;
        entries_.push_back(e);
    }
    taken_ = true;
}

void HitSnapshot::Resolve(const Entry& e) const {
    e.resolved = true;
    e.panelsBegin = static_cast<uint32_t>(panels_.size());
    bool found = false;
    for (const Transform* t = &e.collider->transform(); t; t = t->parent()) {
        for (const auto& [c, panel] : t->gameObject().HitPanels()) {
            if (!c->enabled()) continue;
            if (!found) {
                found = true;
                e.panelDepth = panel->HitPanelDepth();
            }
            panels_.push_back(panel);
        }
    }
    e.panelsEnd = static_cast<uint32_t>(panels_.size());
    e.widgetDepth = e.collider->WidgetDepth();
}

HitResult HitSnapshot::Test(float designX, float designY) const {
    const DesignPoint w = WorldFromDesign(designX, designY);
    const Transform::ReadOnlyScope still;  // clipping panels read their placements
    const Entry* best = nullptr;
    for (const Entry& e : entries_) {
        float lx = 0, ly = 0;
        e.inverse.Apply(w.x, w.y, lx, ly);
        if (!(std::fabs(lx - e.cx) <= e.hx && std::fabs(ly - e.cy) <= e.hy)) continue;
        if (!e.resolved) Resolve(e);
        bool accepted = true;
        for (uint32_t p = e.panelsBegin; p < e.panelsEnd && accepted; ++p) accepted = panels_[p]->HitAccepts(w.x, w.y);
        if (!accepted) continue;
        // Topmost: panel depth, then widget depth, then the one attached last (entries are in
        // attachment order, so a later entry wins a tie).
        if (!best || e.panelDepth > best->panelDepth ||
            (e.panelDepth == best->panelDepth && e.widgetDepth >= best->widgetDepth))
            best = &e;
    }
    if (!best) return {};
    HitResult hit;
    hit.collider = best->collider;
    hit.object = &best->collider->gameObject();
    hit.worldPoint = {w.x, w.y, 0};
    hit.panelDepth = best->panelDepth;
    hit.widgetDepth = best->widgetDepth;
    return hit;
}

}  // namespace platform
