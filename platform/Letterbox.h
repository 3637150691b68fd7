#pragma once
// Fitting the portrait design space into a surface of any size: keep the aspect, centre it,
// leave bars on the remaining sides. Also maps surface points back to design units (touches).
#include "platform/DesignSpace.h"

namespace platform {

struct PointF {
    float x = 0, y = 0;
    friend bool operator==(const PointF&, const PointF&) = default;
};

struct Letterbox {
    // Where the design space lands on the surface, in surface units; the rest is bars.
    float x = 0, y = 0, w = 0, h = 0;
    float scale = 0;  // surface units per design unit

    // A surface with no area gets an empty box (scale 0); mapping through it yields the origin.
    static Letterbox Fit(float surfaceWidth, float surfaceHeight);

    DesignPoint ToDesign(float surfaceX, float surfaceY) const;
    PointF ToSurface(float designX, float designY) const;
};

}  // namespace platform
