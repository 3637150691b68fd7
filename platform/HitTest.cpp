#include "platform/HitTest.h"

#include <algorithm>

#include "platform/BoxCollider.h"
#include "platform/DesignSpace.h"
#include "platform/Engine.h"

namespace platform {

namespace {

struct Candidate {
    HitResult hit;
    std::size_t order = 0;  // attachment order; later wins ties
};

// Fills the panel depth from the nearest panel above; false when a panel clips the point away.
bool PanelAccepts(const GameObject& object, float wx, float wy, int& panelDepth) {
    bool found = false;
    panelDepth = 0;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (const auto& [c, panel] : t->gameObject().HitPanels()) {
            if (!c->enabled()) continue;
            if (!panel->HitAccepts(wx, wy)) return false;
            if (!found) {
                found = true;
                panelDepth = panel->HitPanelDepth();
            }
        }
    }
    return true;
}

bool Above(const Candidate& a, const Candidate& b) {
    if (a.hit.panelDepth != b.hit.panelDepth) return a.hit.panelDepth > b.hit.panelDepth;
    if (a.hit.widgetDepth != b.hit.widgetDepth) return a.hit.widgetDepth > b.hit.widgetDepth;
    return a.order > b.order;
}

// Calls take(candidate) for every hit, in attachment order.
template <class Take>
void Collect(const Engine& engine, float designX, float designY, uint32_t layerMask, Take&& take) {
    const DesignPoint w = WorldFromDesign(designX, designY);
    const Transform::ReadOnlyScope still;  // many colliders share their parents' matrices
    const auto& colliders = engine.colliders();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        BoxCollider* b = colliders[i];
        if (!b || !b->blocksTouches || !b->isActiveAndEnabled()) continue;
        GameObject& obj = b->gameObject();
        if ((layerMask & Layers::Mask(obj.layer)) == 0) continue;
        if (!b->ContainsWorldPoint(w.x, w.y)) continue;
        int panelDepth = 0;
        if (!PanelAccepts(obj, w.x, w.y, panelDepth)) continue;
        Candidate c;
        c.hit.collider = b;
        c.hit.object = &obj;
        c.hit.worldPoint = {w.x, w.y, 0};
        c.hit.panelDepth = panelDepth;
        c.hit.widgetDepth = b->WidgetDepth();
        c.order = i;
        take(c);
    }
}

}  // namespace

// Keeps only the best so far: a touch asks this several times a frame, so nothing is allocated.
HitResult HitTest(const Engine& engine, float designX, float designY, uint32_t layerMask) {
    Candidate best;
    Collect(engine, designX, designY, layerMask, [&best](const Candidate& c) {
        if (!best.hit || Above(c, best)) best = c;
    });
    return best.hit;
}

std::vector<HitResult> HitTestAll(const Engine& engine, float designX, float designY, uint32_t layerMask) {
    std::vector<Candidate> all;
    Collect(engine, designX, designY, layerMask, [&all](const Candidate& c) { all.push_back(c); });
    std::sort(all.begin(), all.end(), Above);
    std::vector<HitResult> out;
    out.reserve(all.size());
    for (const Candidate& c : all) out.push_back(c.hit);
    return out;
}

}  // namespace platform
