#include "platform/RandomSource.h"

namespace platform {

int32_t RandomSource::Range(int32_t min, int32_t max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps every value equally likely for spans that do not divide 2^32.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t v;
    do {
        v = NextU32();
    } while (v >= limit);
    return static_cast<int32_t>(min + static_cast<int64_t>(v % span));
}

float RandomSource::Range(float min, float max) {
    const float t = static_cast<float>(NextU32()) / 4294967295.0f;
    return min + (max - min) * t;
}

}  // namespace platform
