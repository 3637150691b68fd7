#pragma once
// A camera over a flat world: the object's world x, y is the point it looks at, its world z the
// distance from the picture plane, its z rotation the roll. A world point appears at the screen
// centre plus (point - camera) * focal / distance, turned by the roll, with y pointing down.
// Moving the camera "back along its forward direction" is raising z; nearer means bigger.
#include "platform/Affine2D.h"
#include "platform/Component.h"

namespace platform {

class Camera2D : public Component {
public:
    // Design pixels per world unit at distance 1.
    float focal = 1000.0f;
    // Distances are kept at least this far, so a camera on the plane shows no infinite zoom.
    static constexpr float kNearest = 0.05f;

    // World x, y to design x, y (y down, origin top-left).
    Affine2D View() const;
    // Design pixels per world unit at the camera's distance.
    float Zoom() const;
};

}  // namespace platform
