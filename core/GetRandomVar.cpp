#include "core/GetRandomVar.h"

#include <algorithm>
#include <limits>
#include <random>

#include "platform/NowSource.h"

namespace {

// The one generator behind every game draw (visual jitter uses its own source).
struct SharedGenerator {
    std::mt19937 engine;
    bool seeded = false;
};

SharedGenerator& Shared() {
    static SharedGenerator g;
    return g;
}

std::mt19937& Engine() {
    SharedGenerator& g = Shared();
    if (!g.seeded) {
        g.engine.seed(static_cast<uint32_t>(platform::SystemNowSource().Millisecond()));
        g.seeded = true;
    }
    return g.engine;
}

// Uniform in [0, bound) for 1 <= bound <= 2^63 by rejection: values from the top partial
// block of the 64-bit range are redrawn, so no residue is favoured.
uint64_t UniformBelow(uint64_t bound) {
    std::mt19937& e = Engine();
    const auto next64 = [&e] { return (uint64_t{e()} << 32) | uint64_t{e()}; };
    if (bound <= (uint64_t{1} << 32)) {
        const uint64_t range = uint64_t{1} << 32;
        const uint64_t limit = range - range % bound;
        for (;;) {
            const uint64_t v = e();
            if (v < limit) return v % bound;
        }
    }
    const uint64_t limit = std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % bound;
    for (;;) {
        const uint64_t v = next64();
        if (v < limit) return v % bound;
    }
}

// Shared walk of a weighted draw; negative weights count as 0 so they can never be hit.
template <typename WeightAt, typename IndexAt>
int32_t WeightedDraw(std::size_t n, WeightAt weightAt, IndexAt indexAt) {
    if (n == 0) return 0;
    int64_t total = 0;
    for (std::size_t i = 0; i < n; ++i) total += std::max<int32_t>(weightAt(i), 0);
    if (total <= 0) return indexAt(n - 1);
    const int64_t r = static_cast<int64_t>(UniformBelow(static_cast<uint64_t>(total)));
    int64_t running = 0;
    for (std::size_t i = 0; i < n; ++i) {
        running += std::max<int32_t>(weightAt(i), 0);
        if (running > r) return indexAt(i);
    }
    return indexAt(n - 1);  // unreachable: the running sum reaches total > r
}

}  // namespace

int32_t GetRandomVar::Range(int32_t min, int32_t max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(int64_t{max} - int64_t{min});
    return static_cast<int32_t>(int64_t{min} + static_cast<int64_t>(UniformBelow(span)));
}

float GetRandomVar::Range(float min, float max) {
    // 32 random bits over [0, 1], both ends reachable.
    const double u = static_cast<double>(Engine()()) / static_cast<double>(std::numeric_limits<uint32_t>::max());
    const double v = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * u;
    return std::clamp(static_cast<float>(v), std::min(min, max), std::max(min, max));
}

int32_t GetRandomVar::Get_RandomIndex(std::span<const RandomDATA> randomsection) {
    return WeightedDraw(
        randomsection.size(), [&](std::size_t i) { return randomsection[i].m_chance; },
        [&](std::size_t i) { return randomsection[i].m_index; });
}

int32_t GetRandomVar::Get_RandomIndex(std::span<const int32_t> weights) {
    return WeightedDraw(
        weights.size(), [&](std::size_t i) { return weights[i]; },
        [](std::size_t i) { return static_cast<int32_t>(i); });
}

int32_t GetRandomVar::Get_RandomIndex(int32_t count) {
    if (count <= 0) return 0;
    return static_cast<int32_t>(UniformBelow(static_cast<uint64_t>(count)));
}

void GetRandomVar::Seed(uint32_t seed) {
    SharedGenerator& g = Shared();
    g.engine.seed(seed);
    g.seeded = true;
}

void GetRandomVar::SeedFromMillisecond(int millisecond) {
    Seed(static_cast<uint32_t>(std::clamp(millisecond, 0, 999)));
}
