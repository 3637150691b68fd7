#include "platform/sdl/SpriteFill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::sdl {
namespace {

float ClampFill(float fill) { return std::isnan(fill) ? 0.0f : std::clamp(fill, 0.0f, 1.0f); }

// The point where a ray from the centre, at `turns` of a full turn clockwise from straight
// up, leaves the unit square.
PointF EdgePoint(float turns) {
    const double a = static_cast<double>(turns) * 2.0 * std::numbers::pi;
    const double dx = std::sin(a), dy = -std::cos(a);
    const double t = 0.5 / std::max(std::fabs(dx), std::fabs(dy));
    return {static_cast<float>(0.5 + dx * t), static_cast<float>(0.5 + dy * t)};
}

}  // namespace

FillRegion LinearFillRegion(FillDirection direction, float fill, bool invert) {
    const float f = ClampFill(fill);
    FillRegion r;
    if (direction == FillDirection::Horizontal) {
        if (invert)
            r.u0 = 1 - f;
        else
            r.u1 = f;
    } else if (direction == FillDirection::Vertical) {
        if (invert)
            r.v1 = f;
        else
            r.v0 = 1 - f;
    }
    return r;
}

std::vector<PointF> RadialFillFan(float fill, bool invert) {
    const float f = ClampFill(fill);
    std::vector<PointF> fan;
    if (f <= 0) return fan;
    fan.push_back({0.5f, 0.5f});
    fan.push_back(EdgePoint(0));
    // The corners sit at 1/8, 3/8, 5/8 and 7/8 of a turn.
    for (float corner = 0.125f; corner < f; corner += 0.25f) fan.push_back(EdgePoint(corner));
    fan.push_back(EdgePoint(f));
    if (invert)
        for (std::size_t i = 1; i < fan.size(); ++i) fan[i].x = 1 - fan[i].x;
    return fan;
}

}  // namespace platform::sdl
