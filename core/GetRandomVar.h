#pragma once
// The game's random draws: one shared generator, seeded from the clock's milliseconds
// on first use, or explicitly (tests, --seed).
#include <cstdint>
#include <span>
#include <vector>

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
    static void Seed(uint32_t seed);
    // Seeds from the milliseconds part (0..999) of the current local time.
    static void SeedFromMillisecond(int millisecond);
};
