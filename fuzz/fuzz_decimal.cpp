// Decimal money: texts that parse write a text that parses to the same value, and sums,
// differences, products and comparisons agree with an exact 128-bit reference wherever the exact
// result fits the type (where it does not, the type rounds or saturates by design).
#include <cstdint>
#include <cstring>
#include <string_view>

#include "FuzzCheck.h"
#include "core/Decimal.h"

namespace {

using i128 = __int128;
constexpr i128 kMax96 = (static_cast<i128>(1) << 96) - 1;

struct Exact {
    i128 mantissa;  // signed
    int scale;
};

Exact Of(const Decimal& d) {
    const i128 m = (static_cast<i128>(d.Hi()) << 64) | (static_cast<i128>(d.Mid()) << 32) | d.Lo();
    return {d.IsNegative() ? -m : m, d.Scale()};
}

bool Pow10(int n, i128* out) {
    i128 p = 1;
    for (int i = 0; i < n; ++i)
        if (__builtin_mul_overflow(p, static_cast<i128>(10), &p)) return false;
    *out = p;
    return true;
}

// Both at the larger scale; false when that does not fit 128 bits.
bool Align(Exact a, Exact b, i128* x, i128* y, int* scale) {
    *scale = a.scale > b.scale ? a.scale : b.scale;
    i128 pa = 1, pb = 1;
    if (!Pow10(*scale - a.scale, &pa) || !Pow10(*scale - b.scale, &pb)) return false;
    return !__builtin_mul_overflow(a.mantissa, pa, x) && !__builtin_mul_overflow(b.mantissa, pb, y);
}

// Whether d is exactly mantissa / 10^scale.
bool Equals(const Decimal& d, i128 mantissa, int scale) {
    const bool negative = mantissa < 0;
    const i128 m = negative ? -mantissa : mantissa;
    const Decimal want = Decimal::FromParts(static_cast<uint32_t>(m), static_cast<uint32_t>(m >> 32),
                                            static_cast<uint32_t>(m >> 64), negative, scale);
    return d == want;
}

Decimal Read(const uint8_t* p) {
    uint32_t w[3];
    std::memcpy(w, p, sizeof w);
    return Decimal::FromParts(w[0], w[1], w[2], (p[12] & 1) != 0, p[13] % (Decimal::kMaxScale + 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto v = Decimal::TryParse(text)) {
        const auto back = Decimal::TryParse(v->ToString());
        FUZZ_CHECK(back && *back == *v, "a parsed value does not survive its own text");
    }
    if (size < 28) return 0;
    const Decimal a = Read(data), b = Read(data + 14);
    FUZZ_CHECK(Decimal::TryParse(a.ToString()) == a, "a value does not survive its text");
    const Exact ea = Of(a), eb = Of(b);

    i128 x = 0, y = 0;
    int scale = 0;
    if (Align(ea, eb, &x, &y, &scale)) {
        FUZZ_CHECK((a < b) == (x < y) && (a == b) == (x == y), "comparison disagrees with the reference");
        i128 sum = 0, diff = 0;
        if (!__builtin_add_overflow(x, y, &sum) && sum <= kMax96 && sum >= -kMax96)
            FUZZ_CHECK(Equals(a + b, sum, scale), "a sum that fits is not exact");
        if (!__builtin_sub_overflow(x, y, &diff) && diff <= kMax96 && diff >= -kMax96)
            FUZZ_CHECK(Equals(a - b, diff, scale), "a difference that fits is not exact");
    }
    i128 product = 0;
    if (ea.scale + eb.scale <= Decimal::kMaxScale && !__builtin_mul_overflow(ea.mantissa, eb.mantissa, &product) &&
        product <= kMax96 && product >= -kMax96)
        FUZZ_CHECK(Equals(a * b, product, ea.scale + eb.scale), "a product that fits is not exact");
    return 0;
}
