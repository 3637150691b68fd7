/*
 * Serves integer, float and weighted random draws from a game source or a cosmetic one; both use
 * the same helpers and differ only in which pointer of Current() is read. Integer and weighted
 * draws end in UniformBelow, while float draws scale one 32-bit value. Install and Seed swap the
 * pointers for all later draws. Empty integer ranges, empty lists and all-zero weights take
 * nothing from the source, which matters when a seeded run must repeat.
 */
#include "core/GetRandomVar.h"

#include <algorithm>
#include <limits>
#include <random>

#include "platform/RandomSource.h"

namespace {

// The built-in sources, used until a session installs its own. Fixed seeds: a run that never
// seeds still repeats itself rather than reading the clock.
constexpr uint32_t kCosmeticSalt = 0x9E3779B9u;

platform::SeededRandom& BuiltInGame() {
    static platform::SeededRandom r(0);
    return r;
}
platform::SeededRandom& BuiltInCosmetic() {
    static platform::SeededRandom r(kCosmeticSalt);
    return r;
}

struct Sources {
    platform::RandomSource* game = &BuiltInGame();
    platform::RandomSource* cosmetic = &BuiltInCosmetic();
};

Sources& Current() {
    static Sources s;
    return s;
}

// Uniform in [0, bound) for 1 <= bound <= 2^63 by rejection: values from the top partial
// block of the 64-bit range are redrawn, so no residue is favoured.
uint64_t UniformBelow(platform::RandomSource& r, uint64_t bound) {
    const auto next64 = [&r] { return (uint64_t{r.NextU32()} << 32) | uint64_t{r.NextU32()}; };
    // Callers turn away a bound of 0 first, as it would divide by zero here. For bound 6, 2^32 % 6
    // is 4, so limit is 4294967292 and the top four values are redrawn.
    if (bound <= (uint64_t{1} << 32)) {
        const uint64_t range = uint64_t{1} << 32;
        const uint64_t limit = range - range % bound;
        for (;;) {
            const uint64_t v = r.NextU32();
            if (v < limit) return v % bound;
        }
    }
    const uint64_t limit = std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % bound;
    for (;;) {
        const uint64_t v = next64();
        if (v < limit) return v % bound;
    }
}

int32_t IntRange(platform::RandomSource& r, int32_t min, int32_t max) {
    if (max <= min) return min;
    // Subtracted in 64 bits because the span can exceed int32_t: INT32_MIN to INT32_MAX gives
    // 4294967295. For min -2 and max 3 the span is 5, so results run from -2 to 2.
    const uint64_t span = static_cast<uint64_t>(int64_t{max} - int64_t{min});
    return static_cast<int32_t>(int64_t{min} + static_cast<int64_t>(UniformBelow(r, span)));
}

float FloatRange(platform::RandomSource& r, float min, float max) {
    // 32 random bits over [0, 1], both ends reachable.
    const double u = static_cast<double>(r.NextU32()) / static_cast<double>(std::numeric_limits<uint32_t>::max());
    const double v = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * u;
    // Reversed bounds work too, but clamp needs its limits in order, hence the min and max.
    return std::clamp(static_cast<float>(v), std::min(min, max), std::max(min, max));
}

// Shared walk of a weighted draw; negative weights count as 0 so they can never be hit.
template <typename WeightAt, typename IndexAt>
int32_t WeightedDraw(platform::RandomSource& source, std::size_t n, WeightAt weightAt, IndexAt indexAt) {
    // Must come first: n - 1 below would wrap around for an empty list.
    if (n == 0) return 0;
    int64_t total = 0;
    for (std::size_t i = 0; i < n; ++i) total += std::max<int32_t>(weightAt(i), 0);
    if (total <= 0) return indexAt(n - 1);
    const int64_t r = static_cast<int64_t>(UniformBelow(source, static_cast<uint64_t>(total)));
    int64_t running = 0;
    for (std::size_t i = 0; i < n; ++i) {
        running += std::max<int32_t>(weightAt(i), 0);
        // Strictly greater, so a zero weight is never hit. With weights 3, 0, 7 the total is 10: r
        // of 0 to 2 hits the first entry and 3 to 9 the third.
        if (running > r) return indexAt(i);
    }
    return indexAt(n - 1);  // unreachable: the running sum reaches total > r
}

}  // namespace

int32_t GetRandomVar::Range(int32_t min, int32_t max) { return IntRange(*Current().game, min, max); }

float GetRandomVar::Range(float min, float max) { return FloatRange(*Current().game, min, max); }

int32_t GetRandomVar::Get_RandomIndex(std::span<const RandomDATA> randomsection) {
    return WeightedDraw(
        *Current().game, randomsection.size(), [&](std::size_t i) { return randomsection[i].m_chance; },
        [&](std::size_t i) { return randomsection[i].m_index; });
}

namespace {
int32_t WeightIndex(platform::RandomSource& r, std::span<const int32_t> weights) {
    return WeightedDraw(
        r, weights.size(), [&](std::size_t i) { return weights[i]; },
        [](std::size_t i) { return static_cast<int32_t>(i); });
}
}  // namespace

int32_t GetRandomVar::Get_RandomIndex(std::span<const int32_t> weights) { return WeightIndex(*Current().game, weights); }

int32_t GetRandomVar::Get_RandomIndex(int32_t count) {
    if (count <= 0) return 0;
    return static_cast<int32_t>(UniformBelow(*Current().game, static_cast<uint64_t>(count)));
}

void GetRandomVar::Seed(uint32_t seed) {
    BuiltInGame().Seed(seed);
    // The xor gives the cosmetic source a different seed from the game's, so the two do not run in
    // step.
    BuiltInCosmetic().Seed(seed ^ kCosmeticSalt);
    Install(nullptr, nullptr);
}

void GetRandomVar::SeedFromMillisecond(int millisecond) {
    Seed(static_cast<uint32_t>(std::clamp(millisecond, 0, 999)));
}

void GetRandomVar::Install(platform::RandomSource* game, platform::RandomSource* cosmetic) {
    // Null is replaced here, so the pointers in Current() are never null and the draws can
    // dereference them unchecked. The sources are not owned.
    Current().game = game ? game : &BuiltInGame();
    Current().cosmetic = cosmetic ? cosmetic : &BuiltInCosmetic();
}

// Compares addresses; null gives false even while the built-in source is in use.
bool GetRandomVar::IsInstalled(const platform::RandomSource* game) { return Current().game == game; }

int32_t GetRandomVar::Cosmetic::Range(int32_t min, int32_t max) { return IntRange(*Current().cosmetic, min, max); }

float GetRandomVar::Cosmetic::Range(float min, float max) { return FloatRange(*Current().cosmetic, min, max); }

int32_t GetRandomVar::Cosmetic::Get_RandomIndex(std::span<const int32_t> weights) {
    return WeightIndex(*Current().cosmetic, weights);
}
