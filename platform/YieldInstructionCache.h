#pragma once
// Shared wait descriptors for timed sequences. A sequence that waits the same
// duration every pass reuses one object instead of making a new one each time.
#include <map>

namespace platform {

struct WaitForSeconds {
    float seconds = 0.0f;
};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};

class YieldInstructionCache {
public:
    // The one wait for exactly this duration (equal floats share an object; +0 and -0 are
    // equal, and every NaN maps to one object). References stay valid for the program's life.
    static const ::platform::WaitForSeconds& WaitForSeconds(float seconds);
    static const ::platform::WaitForEndOfFrame& WaitForEndOfFrame();
    static const ::platform::WaitForFixedUpdate& WaitForFixedUpdate();
    // Number of distinct durations held.
    static std::size_t CachedCount();
};

}  // namespace platform
