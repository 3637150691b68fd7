#include "progression/RouletteScroll.h"

void RouletteScroll::Step(std::span<platform::Vector3* const> entries, float dt) {
    const float step = dt * speed;
    for (platform::Vector3* p : entries) {
        if (!p) continue;
        // The target is one unit away, so a long frame moves at most one unit.
        p->y -= step >= 1.0f ? 1.0f : step;
        if (p->y <= kBottom) {
            *p = kTop;
            if (count > 0) {
                count -= 1;
                if (static_cast<float>(laps) * kSlowDownShare >= static_cast<float>(count)) speed *= kSlowDown;
            }
        }
    }
}
