/*
 * Measures each frame as the time elapsed since the previous call.
 */
#include "platform/FrameClock.h"

#include <algorithm>

namespace platform {

float SteadyFrameClock::NextFrameSeconds() {
    const auto now = std::chrono::steady_clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        return 1.0f / 60.0f;
    }
    const float s = std::chrono::duration<float>(now - last_).count();
    // Stored before the cap is applied, so a 2 s stall yields 1/3 s once and the rest is dropped.
    last_ = now;
    return std::clamp(s, 0.0f, kMaxFrameSeconds);
}

}  // namespace platform
