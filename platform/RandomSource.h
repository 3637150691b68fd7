#pragma once
// The engine's random numbers, injectable so runs can be replayed with a seed.
#include <cstdint>
#include <random>

namespace platform {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual uint32_t NextU32() = 0;
    // [min, max); equal or inverted bounds give min.
    int32_t Range(int32_t min, int32_t max);
    // [min, max].
    float Range(float min, float max);
    // [0, 1].
    float Value() { return Range(0.0f, 1.0f); }
};

class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(uint32_t seed = 0) : gen_(seed) {}
    uint32_t NextU32() override { return static_cast<uint32_t>(gen_()); }
    void Seed(uint32_t seed) { gen_.seed(seed); }

private:
    std::mt19937 gen_;
};

}  // namespace platform
