#pragma once
// The frame clock as components read it. Absolute times are doubles so that long runs
// and many small frames do not drift.
#include <cstdint>

namespace platform {

struct Time {
    float deltaTime = 0;          // this frame, scaled by timeScale
    float unscaledDeltaTime = 0;  // this frame, real (or as injected)
    double time = 0;              // scaled seconds since the engine started
    double unscaledTime = 0;
    double timeSinceLevelLoad = 0;  // scaled seconds since the active scene loaded
    int64_t frameCount = 0;         // frames stepped so far; 1 during the first frame
    float timeScale = 1;
};

}  // namespace platform
