#pragma once
// Which part of a sprite's rect a fill amount reveals, in rect-relative coordinates
// (0..1 across, 0..1 down), before rotation.
#include <vector>

#include "platform/DrawList.h"
#include "platform/Letterbox.h"

namespace platform::sdl {

struct FillRegion {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    bool Empty() const { return !(u1 > u0) || !(v1 > v0); }
};

// Horizontal fills grow from the left (from the right when inverted); vertical ones from the
// bottom (from the top when inverted). Other directions reveal the whole rect.
FillRegion LinearFillRegion(FillDirection direction, float fill, bool invert);

// A radial fill sweeps clockwise from twelve o'clock (anticlockwise when inverted). Returns a
// fan: the centre first, then the outline points along the rect's edge in sweep order, the
// corners included. Empty when nothing shows.
std::vector<PointF> RadialFillFan(float fill, bool invert);

}  // namespace platform::sdl
