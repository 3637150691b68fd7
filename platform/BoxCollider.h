#pragma once
// A rectangle in the object's local units that touches can hit. With blocksTouches it
// stops touches from reaching what lies below it (the world behind the interface).
#include "platform/CachedComponent.h"
#include "platform/Component.h"
#include "platform/Vector3.h"

namespace platform {

class IHitDepth;

class BoxCollider : public Component {
public:
    Vector3 center{};              // local units
    Vector3 size{100, 100, 0};     // width and height in local units (z unused)
    int depth = 0;                 // widget depth, unless a component here implements IHitDepth
    bool blocksTouches = true;

    // The depth used for ordering: an IHitDepth on the same object, else `depth`.
    int WidgetDepth() const;
    bool ContainsWorldPoint(float wx, float wy) const;

    BoxCollider* AsCollider() override { return this; }

private:
    CachedComponent<IHitDepth> depthSource_;  // asked on every hit
};

}  // namespace platform
