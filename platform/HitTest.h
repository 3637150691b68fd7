#pragma once
// Which collider a touch lands on. Among the enabled, touch-blocking colliders on active
// objects whose rectangle holds the point, the topmost is the one with the highest panel
// depth, then the highest widget depth, then the one attached last.
#include <cstdint>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Vector3.h"

namespace platform {

class BoxCollider;
class Engine;

// Implemented by panels: the nearest ancestor (or the object itself) with one gives a
// collider its panel depth. Every such ancestor may also reject points it clips away.
class IHitPanel {
public:
    virtual ~IHitPanel() = default;
    virtual int HitPanelDepth() const = 0;
    virtual bool HitAccepts(float /*worldX*/, float /*worldY*/) const { return true; }
};

// Implemented by widgets that carry their own depth, on the collider's object.
class IHitDepth {
public:
    virtual ~IHitDepth() = default;
    virtual int HitWidgetDepth() const = 0;
};

struct HitResult {
    BoxCollider* collider = nullptr;
    GameObject* object = nullptr;
    Vector3 worldPoint{};
    int panelDepth = 0;
    int widgetDepth = 0;
    explicit operator bool() const { return collider != nullptr; }
};

// (designX, designY): design units, y down from the top-left (as touches report them).
HitResult HitTest(const Engine& engine, float designX, float designY, uint32_t layerMask = Layers::All);
// Every hit, topmost first.
std::vector<HitResult> HitTestAll(const Engine& engine, float designX, float designY,
                                  uint32_t layerMask = Layers::All);

}  // namespace platform
