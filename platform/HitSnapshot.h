#pragma once
// The touch-blocking colliders of one moment, kept flat so that many points can be tested
// against them cheaply: a scripted player reading the screen asks dozens of times a frame what
// a touch would reach, and HitTest would walk every collider and its parents each time.
// Answers exactly what HitTest answers at the moment the snapshot is taken. It holds raw
// pointers and copies of placements: take a new one once anything may have moved, switched
// or changed depth (after a frame), and never use one across a destruction.
#include <cstdint>
#include <vector>

#include "platform/Affine2D.h"
#include "platform/HitTest.h"

namespace platform {

class HitSnapshot {
public:
    void Take(const Engine& engine, uint32_t layerMask = Layers::All);
    void Clear();
    bool taken() const { return taken_; }
    // (designX, designY): design units, y down, as for HitTest.
    HitResult Test(float designX, float designY) const;

private:
    struct Entry {
        BoxCollider* collider = nullptr;
        std::size_t order = 0;  // attachment order; later wins ties
        // Filled the first time a point lands inside: most colliders are never under one.
        mutable bool resolved = false;
        mutable int panelDepth = 0;
        mutable int widgetDepth = 0;
        mutable uint32_t panelsBegin = 0, panelsEnd = 0;  // its enabled panels, in panels_
    };
    // The boxes of four entries side by side (entries 4k..4k+3 in block k), so that one pass
    // of vector arithmetic tests a point against four: world to local (the inverse's a..ty),
    // the box's middle and half sizes in local units. The last block is padded with kNothing.
    struct Block {
        float a[4], b[4], c[4], d[4], tx[4], ty[4], cx[4], cy[4], hx[4], hy[4];
    };
    static const Block kNothing;
    void Resolve(const Entry& e) const;

    std::vector<Entry> entries_;
    std::vector<Block> blocks_;
    mutable std::vector<const IHitPanel*> panels_;
    bool taken_ = false;
};

}  // namespace platform
