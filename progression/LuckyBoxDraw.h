#pragma once
// What one lucky box holds: money worth 50 to 100 seconds-and-taps, a few snacks, a hobby
// piece or some jewels, drawn with fixed weights from the game's shared random source.
#include <array>

#include "core/Decimal.h"
#include "core/Enums.h"
#include "core/GetRandomVar.h"

struct LuckyBoxDraw {
    REWARD reward = REWARD::NONE;
    Decimal amount;

    // Outcome weights: money, a snack, a hobby piece, jewels.
    static constexpr std::array<int32_t, 4> kWeights{40, 30, 10, 20};

    // One draw. The money amount is (perTouch + perSecond) times a factor in [50, 100].
    static LuckyBoxDraw Draw(const Decimal& perTouch, const Decimal& perSecond);
    // The money factor as a decimal: a single-precision number keeps its 7 significant digits.
    static Decimal FromSingle(float value);
};
