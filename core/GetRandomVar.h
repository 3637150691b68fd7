#pragma once
// The game's random draws. Two sources: the game's, behind every draw that can change what
// the player gets, and the cosmetic one for draws that only change how things look or sound
// (tap sounds, fever notes, shakes, chat timing), so that a cosmetic change never shifts a
// reward of a seeded run. The session installs both; until then built-in sources with fixed
// seeds are used (never the clock).
#include <cstdint>
#include <span>
#include <vector>

namespace platform {
class RandomSource;
}  // namespace platform

// One entry of a weighted draw.
struct RandomDATA {
    int32_t m_index = -1;
    int32_t m_chance = 0;
    RandomDATA() = default;
    RandomDATA(int32_t index, int32_t chance) : m_index(index), m_chance(chance) {}
    void Set(const RandomDATA& copy_origin) { *this = copy_origin; }
};

class GetRandomVar {
public:
    static int32_t Range(int32_t min, int32_t max);  // [min, max); equal bounds give min
    static float Range(float min, float max);        // [min, max]
    // Weighted draw: returns the m_index of the entry hit; empty -> 0; all zero -> last entry's index.
    static int32_t Get_RandomIndex(std::span<const RandomDATA> randomsection);
    // Weighted draw over weights[i] for index i.
    static int32_t Get_RandomIndex(std::span<const int32_t> weights);
    static int32_t Get_RandomIndex(int32_t count);  // uniform in [0, count)
    // Back to the built-in sources, the game's seeded with `seed` (tests, benchmarks).
    static void Seed(uint32_t seed);
    // The same with the milliseconds part (0..999) of the current local time.
    static void SeedFromMillisecond(int millisecond);
    // Draws come from these sources from now on; null restores the built-in one. The sources
    // must outlive their use (the session uninstalls its own as it ends).
    static void Install(platform::RandomSource* game, platform::RandomSource* cosmetic);
    static bool IsInstalled(const platform::RandomSource* game);

    // Draws that only change how things look or sound.
    struct Cosmetic {
        static int32_t Range(int32_t min, int32_t max);  // [min, max); equal bounds give min
        static float Range(float min, float max);        // [min, max]
        static int32_t Get_RandomIndex(std::span<const int32_t> weights);
    };
};
