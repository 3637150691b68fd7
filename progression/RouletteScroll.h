#pragma once
// The roulette column's motion: every entry creeps down, wraps from the bottom back to the
// top, and from the eighth wrap on each wrap slows the column a little until the laps are used
// up; after that it keeps turning at the speed reached.
#include <span>

#include "platform/Vector3.h"

struct RouletteScroll {
    static constexpr float kStartSpeed = 50;
    static constexpr int kLaps = 25;
    static constexpr float kSlowDownShare = 0.7f;  // slow down once this share of laps is left
    static constexpr float kSlowDown = 0.9f;
    static constexpr float kBottom = -67;  // an entry at or below this wraps
    static constexpr platform::Vector3 kTop{0, 201, 0};

    float speed = kStartSpeed;
    int laps = kLaps;
    int count = kLaps;

    // One frame: each entry moves towards a point one unit below it, by at most dt * speed.
    void Step(std::span<platform::Vector3* const> entries, float dt);
};
