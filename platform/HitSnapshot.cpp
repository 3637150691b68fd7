/*
 * Answers point queries from a flat copy of the collider boxes. Take filters the engine's
 * colliders and packs their inverse placements and local boxes four to a block; Test then converts
 * the point to world units and checks four boxes at once. Only boxes that contain the point go on
 * to the slower part, where Resolve gathers their panels and depths once and keeps them for later
 * calls. Take must come before Test, which otherwise finds no blocks and returns an empty result.
 */
#include "platform/HitSnapshot.h"

#include <cmath>
#include <cstring>

#include "platform/BoxCollider.h"
#include "platform/DesignSpace.h"
#include "platform/Engine.h"

namespace platform {

namespace {

using Lanes = float __attribute__((vector_size(4 * sizeof(float))));

// Copied rather than cast, because a plain float array need not have the alignment a vector type
// requires.
Lanes Load(const float (&v)[4]) {
    Lanes l;
    std::memcpy(&l, v, sizeof l);
    return l;
}

}  // namespace

// Four boxes nothing is inside: no point is within a negative half size.
const HitSnapshot::Block HitSnapshot::kNothing = {
    {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
    {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {-1, -1, -1, -1}, {-1, -1, -1, -1}};

void HitSnapshot::Clear() {
    entries_.clear();
    blocks_.clear();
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
        Affine2D inv;
        if (!b->transform().WorldInverse(inv)) continue;  // scaled to nothing: never hit
        const std::size_t n = entries_.size();
        // Entry n goes to lane n % 4 of block n / 4, so entry 5 lands in lane 1 of block 1.
        // Starting from kNothing keeps the unused lanes of the last block from ever matching.
        if (n % 4 == 0) blocks_.push_back(kNothing);
        Block& k = blocks_.back();
        const std::size_t l = n % 4;
        k.a[l] = inv.a;
        k.b[l] = inv.b;
        k.c[l] = inv.c;
        k.d[l] = inv.d;
        k.tx[l] = inv.tx;
        k.ty[l] = inv.ty;
        // The same arithmetic as BoxCollider::ContainsWorldPoint, so edges fall the same way.
        k.cx[l] = b->center.x;
        k.cy[l] = b->center.y;
        k.hx[l] = std::fabs(b->size.x) * 0.5f;
        k.hy[l] = std::fabs(b->size.y) * 0.5f;
        Entry e;
        e.collider = b;
        e.order = i;
        entries_.push_back(e);
    }
    taken_ = true;
}

// Appends the entry's enabled panels to panels_ as one unbroken range, walking from the collider
// up to its root. The nearest one sets the panel depth, which stays 0 when there is none, but all
// are kept because each may clip the point.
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
    const Lanes x = {w.x, w.x, w.x, w.x}, y = {w.y, w.y, w.y, w.y};
    for (std::size_t k = 0; k < blocks_.size(); ++k) {
        const Block& b = blocks_[k];
        // Affine2D::Apply lane by lane, then |d| <= h written as -h <= d <= h (the same answer
        // for every d, h >= 0 and NaN).
        const Lanes dx = (Load(b.a) * x + Load(b.c) * y + Load(b.tx)) - Load(b.cx);
        const Lanes dy = (Load(b.b) * x + Load(b.d) * y + Load(b.ty)) - Load(b.cy);
        const Lanes hx = Load(b.hx), hy = Load(b.hy);
        // Each lane becomes all ones when the point is inside that box and zero otherwise.
        const auto in = (dx <= hx) & (-hx <= dx) & (dy <= hy) & (-hy <= dy);
        uint64_t any[2];
        std::memcpy(any, &in, sizeof any);
        // The four lanes are read as two 64-bit words, so a block without a hit is dropped in one
        // check.
        if (!(any[0] | any[1])) continue;
        int32_t lanes[4];
        std::memcpy(lanes, &in, sizeof lanes);
        for (std::size_t l = 0; l < 4; ++l) {
            if (!lanes[l]) continue;
            // Padding lanes never match, so this index stays within entries_ even in a partly
            // filled last block.
            const Entry& e = entries_[k * 4 + l];
            if (!e.resolved) Resolve(e);
            bool accepted = true;
            // Asked anew for each point, since clipping depends on where the point lies; only the
            // panel list is remembered.
            for (uint32_t p = e.panelsBegin; p < e.panelsEnd && accepted; ++p)
                accepted = panels_[p]->HitAccepts(w.x, w.y);
            if (!accepted) continue;
            // Topmost: panel depth, then widget depth, then the one attached last (entries are
            // in attachment order, so a later entry wins a tie).
            if (!best || e.panelDepth > best->panelDepth ||
                (e.panelDepth == best->panelDepth && e.widgetDepth >= best->widgetDepth))
                best = &e;
        }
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
