/*
 * Scales by the tighter axis and centres the result; while the scale is positive, the two mappings
 * undo each other.
 */
#include "platform/Letterbox.h"

#include <algorithm>

namespace platform {

Letterbox Letterbox::Fit(float surfaceWidth, float surfaceHeight) {
    Letterbox box;
    // Written as negations so that a NaN size is turned away too.
    if (!(surfaceWidth > 0) || !(surfaceHeight > 0)) return box;
    box.scale = std::min(surfaceWidth / kDesignWidth, surfaceHeight / kDesignHeight);
    box.w = kDesignWidth * box.scale;
    box.h = kDesignHeight * box.scale;
    box.x = (surfaceWidth - box.w) * 0.5f;
    box.y = (surfaceHeight - box.h) * 0.5f;
    return box;
}

DesignPoint Letterbox::ToDesign(float surfaceX, float surfaceY) const {
    // An empty box would divide by zero.
    if (scale <= 0) return {};
    return {(surfaceX - x) / scale, (surfaceY - y) / scale};
}

PointF Letterbox::ToSurface(float designX, float designY) const { return {x + designX * scale, y + designY * scale}; }

}  // namespace platform
