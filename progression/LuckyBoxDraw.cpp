/*
 * Picks one of four outcomes by weight and fills in a reward kind with a fitting amount; it grants
 * nothing itself. Money scales with the two income figures passed in, and its random factor goes
 * through FromSingle so the multiplication runs in decimal arithmetic without the float's binary
 * tail.
 */
#include "progression/LuckyBoxDraw.h"

#include <cmath>
#include <cstdio>

Decimal LuckyBoxDraw::FromSingle(float value) {
    if (!std::isfinite(value) || value == 0.0f) return Decimal(0);
    const double v = static_cast<double>(value);
    // In double: log10 in float rounds 99.99999 up to 2.
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    // Seven significant digits in total: 87.654321 has magnitude 1, so 5 decimals are printed and
    // the text is 87.65432. A value of 62.5 prints as 62.50000 and is trimmed to 62.5 below.
    int decimals = 6 - magnitude;
    if (decimals < 0) decimals = 0;
    if (decimals > Decimal::kMaxScale) decimals = Decimal::kMaxScale;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    Decimal d = Decimal::Parse(text);
    // Trailing zeros carry no digits of the float.
    for (int s = d.Scale(); s > 0 && d.RoundHalfEven(s - 1) == d; --s) d = d.RoundHalfEven(s - 1);
    return d;
}

LuckyBoxDraw LuckyBoxDraw::Draw(const Decimal& perTouch, const Decimal& perSecond) {
    LuckyBoxDraw out;
    // The case numbers are positions in kWeights, so the two must be reordered together.
    switch (GetRandomVar::Get_RandomIndex(kWeights)) {
        case 0:
            out.reward = REWARD::Money;
            out.amount = (perTouch + perSecond) * FromSingle(GetRandomVar::Range(50.0f, 100.0f));
            break;
        case 1: {
            const int32_t snack = GetRandomVar::Range(1, 4);  // Drink, Kimbab or EnergyDrink
            if (snack == 3) {
                out.reward = REWARD::EnergyDrink;
                out.amount = GetRandomVar::Range(1, 3);
            } else {
                out.reward = snack == 1 ? REWARD::Drink : REWARD::Kimbab;
                out.amount = GetRandomVar::Range(1, 5);
            }
            break;
        }
        case 2:
            out.reward = REWARD::Hobby;
            out.amount = 1;
            break;
        default:
            out.reward = REWARD::Jewel;
            out.amount = GetRandomVar::Range(10, 20);
            break;
    }
    return out;
}
