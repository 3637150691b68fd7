#pragma once
// Money. A 96-bit unsigned mantissa, a sign and a power-of-ten scale 0..28,
// the same model as a 128-bit financial decimal. Never a float.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Decimal {
public:
    static constexpr int kMaxScale = 28;

    constexpr Decimal() = default;
    Decimal(int32_t v);  // NOLINT: money literals read naturally as ints; exact
    Decimal(int64_t v);  // NOLINT: exact
    explicit Decimal(uint64_t v);

    // Raw parts: value = (-1)^negative * (hi:mid:lo) / 10^scale. Scale is clamped to 0..28.
    static Decimal FromParts(uint32_t lo, uint32_t mid, uint32_t hi, bool negative, int scale);
    static Decimal MaxValue();  // 79228162514264337593543950335
    static Decimal MinValue();  // -MaxValue()
    static Decimal Pow10(int n);  // 10^n for 0 <= n <= 28

    // Plain text form: optional '-', digits, optional '.' and fraction. No grouping, no exponent,
    // no '+', no spaces; at least one digit (".5" and "5." are read as 0.5 and 5). Keeps the scale
    // of the text ("1.50" stays 1.50). Digits beyond the 28th fractional place or beyond 96 bits
    // are rounded half to even; a well-formed value past MaxValue saturates like arithmetic does.
    static std::optional<Decimal> TryParse(std::string_view text);
    static Decimal Parse(std::string_view text);  // unparsable text is 0

    // Text form keeping the scale: 30286710.4 -> "30286710.4", 100 * 1.01 -> "101.00", -0 -> "0".
    std::string ToString() const;

    uint32_t Lo() const { return lo_; }
    uint32_t Mid() const { return mid_; }
    uint32_t Hi() const { return hi_; }
    int Scale() const { return scale_; }
    bool IsNegative() const { return negative_ && !IsZero(); }
    bool IsZero() const { return lo_ == 0 && mid_ == 0 && hi_ == 0; }

    // Arithmetic is exact while the result fits; a result that needs more digits is rounded half
    // to even with the scale lowered until the mantissa fits in 96 bits. A result whose integer
    // part cannot fit saturates at MaxValue / MinValue instead of failing.
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // Division rounds half to even at the largest scale that fits; division by zero yields 0.
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    Decimal operator-() const;
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
    Decimal& operator*=(const Decimal& o) { return *this = *this * o; }

    // Compares by value: 1.0 == 1.
    friend bool operator==(const Decimal& a, const Decimal& b);
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

    Decimal Truncate() const;       // toward zero, scale 0
    Decimal Floor() const;          // toward negative infinity, scale 0
    Decimal RoundHalfEven(int decimals = 0) const;
    Decimal RoundHalfAwayFromZero(int decimals = 0) const;

    // Saturating conversions of the truncated value.
    int64_t ToInt64() const;
    int32_t ToInt32() const;
    double ToDouble() const;  // for gauges and animation only, never for money math

private:
    uint32_t lo_ = 0, mid_ = 0, hi_ = 0;
    uint8_t scale_ = 0;
    bool negative_ = false;
};
