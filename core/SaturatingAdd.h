#pragma once
// Counters (taps, fevers, viewers, stock) stop at the limit of their type instead of wrapping:
// a save at the limit must play on, and a wrapped counter would be saved negative.
#include <cstdint>
#include <limits>

constexpr int32_t SaturatingAdd(int32_t a, int64_t b) {
    const int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    // b beyond the int32 range still cannot overflow int64 once clamped to it.
    const int64_t clampedB = b < lo ? lo : (b > hi ? hi : b);
    const int64_t sum = int64_t{a} + clampedB;
    return static_cast<int32_t>(sum < lo ? lo : (sum > hi ? hi : sum));
}
