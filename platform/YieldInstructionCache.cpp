/*
 * Hands out shared wait descriptors, timed ones from a map filled on demand and the other two from
 * function statics.
 */
#include "platform/YieldInstructionCache.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {

namespace {

// Keyed by bit pattern so that map ordering is total; equal floats are folded first.
uint32_t KeyOf(float seconds) {
    // NaN has many bit patterns, so all are folded into one key.
    if (std::isnan(seconds)) return std::bit_cast<uint32_t>(std::numeric_limits<float>::quiet_NaN());
    if (seconds == 0.0f) return 0u;  // -0 == +0
    return std::bit_cast<uint32_t>(seconds);
}

std::map<uint32_t, ::platform::WaitForSeconds>& Cache() {
    // std::map nodes stay put as it grows, so references handed out earlier survive later
    // insertions.
    static std::map<uint32_t, ::platform::WaitForSeconds> cache;
    return cache;
}

}  // namespace

const ::platform::WaitForSeconds& YieldInstructionCache::WaitForSeconds(float seconds) {
    auto [it, inserted] = Cache().try_emplace(KeyOf(seconds));
    // Stores +0 whichever zero came first, so the shared object does not depend on call order.
    if (inserted) it->second.seconds = seconds == 0.0f ? 0.0f : seconds;
    return it->second;
}

const ::platform::WaitForEndOfFrame& YieldInstructionCache::WaitForEndOfFrame() {
    static const ::platform::WaitForEndOfFrame wait;
    return wait;
}

const ::platform::WaitForFixedUpdate& YieldInstructionCache::WaitForFixedUpdate() {
    static const ::platform::WaitForFixedUpdate wait;
    return wait;
}

std::size_t YieldInstructionCache::CachedCount() { return Cache().size(); }

}  // namespace platform
