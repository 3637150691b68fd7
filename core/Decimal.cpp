/*
 * Carries out base-ten arithmetic on 96-bit mantissas, along with parsing, printing, comparison
 * and conversion. Sums and products are worked out exactly, in 128 bits where they surely fit and
 * otherwise in U256, then go to DecimalAccess::Normalize, which rounds once and saturates; results
 * that already fit go straight to Make. TryParse gathers its digits in a U256 and ends in the same
 * Normalize, while division and Round compute and round their own quotients. The only shared state
 * is constexpr tables and limits.
 */
#include "core/Decimal.h"

#include <array>
#include <bit>
#include <limits>

namespace {

using u128 = unsigned __int128;

constexpr u128 kTwo96 = u128{1} << 96;
constexpr u128 kMaxMantissa = kTwo96 - 1;
// 2^96 / 10 rounded half to even: the mantissa one scale lower when rounding up spills past 96 bits.
constexpr u128 kTwo96Over10 = (kTwo96 + 4) / 10;

// Entry i is 10^i. The 29 entries match scales 0..28, so a scale can index the table directly, and
// even 10^28 is below 2^96.
constexpr std::array<u128, 29> MakePow10() {
    std::array<u128, 29> t{};
    t[0] = 1;
    for (size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
    return t;
}
constexpr std::array<u128, 29> kPow10 = MakePow10();

// Exact intermediate for sums and products: a 96-bit mantissa times 10^28 or a 96x96-bit product
// both fit comfortably in 256 bits.
struct U256 {
    uint64_t w[4] = {0, 0, 0, 0};  // little-endian limbs

    static U256 From(u128 v) {
        U256 r;
        r.w[0] = static_cast<uint64_t>(v);
        r.w[1] = static_cast<uint64_t>(v >> 64);
        return r;
    }
    // Schoolbook multiplication on 64-bit halves: p01 and p10 have weight 2^64, p11 has 2^128.
    // Only low halves are added into mid, so it cannot overflow, and its upper half carries into
    // the next limb.
    static U256 Mul(u128 a, u128 b) {
        const uint64_t a0 = static_cast<uint64_t>(a), a1 = static_cast<uint64_t>(a >> 64);
        const uint64_t b0 = static_cast<uint64_t>(b), b1 = static_cast<uint64_t>(b >> 64);
        const u128 p00 = u128{a0} * b0, p01 = u128{a0} * b1, p10 = u128{a1} * b0, p11 = u128{a1} * b1;
        const u128 mid = (p00 >> 64) + static_cast<uint64_t>(p01) + static_cast<uint64_t>(p10);
        const u128 upper = (mid >> 64) + (p01 >> 64) + (p10 >> 64) + static_cast<uint64_t>(p11);
        U256 r;
        r.w[0] = static_cast<uint64_t>(p00);
        r.w[1] = static_cast<uint64_t>(mid);
        r.w[2] = static_cast<uint64_t>(upper);
        r.w[3] = static_cast<uint64_t>(upper >> 64) + static_cast<uint64_t>(p11 >> 64);
        return r;
    }
    // A carry out of the top limb is dropped; the scaled mantissas added here sum to less than
    // 2^191, so there is none.
    static U256 Add(const U256& a, const U256& b) {
        U256 r;
        u128 carry = 0;
        for (int i = 0; i < 4; ++i) {
            const u128 s = u128{a.w[i]} + b.w[i] + carry;
            r.w[i] = static_cast<uint64_t>(s);
            carry = s >> 64;
        }
        return r;
    }
    static U256 Sub(const U256& a, const U256& b) {  // requires a >= b
        U256 r;
        uint64_t borrow = 0;
        for (int i = 0; i < 4; ++i) {
            const uint64_t d = a.w[i] - b.w[i];
            // A borrow arises when b's limb is larger, or when the limbs are equal and a borrow
            // comes in: then d = 0 is less than borrow = 1 and the limb wraps to all ones.
            const uint64_t nb = (a.w[i] < b.w[i]) || (d < borrow) ? 1 : 0;
            r.w[i] = d - borrow;
            borrow = nb;
        }
        return r;
    }
    static int Cmp(const U256& a, const U256& b) {
        for (int i = 3; i >= 0; --i) {
            if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
        }
        return 0;
    }
    // Divides in place by d (non-zero) and returns the remainder.
    uint64_t DivSmall(uint64_t d) {
        u128 rem = 0;
        int top = 3;
        while (top > 0 && w[top] == 0) --top;
        // Long division from the top limb down. Since rem stays below d, each quotient cur / d
        // fits in 64 bits.
        for (int i = top; i >= 0; --i) {
            const u128 cur = (rem << 64) | w[i];
            w[i] = static_cast<uint64_t>(cur / d);
            rem = cur % d;
        }
        return static_cast<uint64_t>(rem);
    }
    int BitLength() const {
        for (int i = 3; i >= 0; --i) {
            if (w[i] != 0) return i * 64 + 64 - std::countl_zero(w[i]);
        }
        return 0;
    }
    // Computes value * m + add in place, so m = 10 appends a decimal digit. A carry past the top
    // limb would be lost, but TryParse appends at most 59 digits, which take fewer than 200 bits.
    void MulAdd(uint64_t m, uint64_t add) {
        u128 carry = add;
        for (auto& limb : w) {
            const u128 cur = u128{limb} * m + carry;
            limb = static_cast<uint64_t>(cur);
            carry = cur >> 64;
        }
    }
    bool Fits96() const { return w[3] == 0 && w[2] == 0 && (w[1] >> 32) == 0; }
    u128 Low128() const { return (u128{w[1]} << 64) | w[0]; }
};

// The arithmetic core, written against the public raw-parts view of Decimal.
struct DecimalAccess {
    static u128 Mantissa(const Decimal& d) {
        return (u128{d.Hi()} << 64) | (u128{d.Mid()} << 32) | d.Lo();
    }
    // Clears the sign of a zero mantissa, so a result that cancels or rounds to zero has no minus.
    // The mantissa must be below 2^96, because the casts cut off higher bits.
    static Decimal Make(u128 mantissa, int scale, bool negative) {
        return Decimal::FromParts(static_cast<uint32_t>(mantissa), static_cast<uint32_t>(mantissa >> 32),
                                  static_cast<uint32_t>(mantissa >> 64), negative && mantissa != 0, scale);
    }
    static Decimal Saturated(bool negative) { return negative ? Decimal::MinValue() : Decimal::MaxValue(); }

    // Brings an exact value n / 10^scale down to at most maxScale fractional digits and into 96
    // bits, lowering the scale no further than needed and rounding half to even exactly once.
    static Decimal Normalize(U256 n, int scale, int maxScale, bool negative) {
        int drop = scale > maxScale ? scale - maxScale : 0;
        uint64_t rem = 0;      // remainder of the most recent division
        uint64_t divisor = 1;  // and its divisor
        bool sticky = false;   // any non-zero digit dropped before that division
        // The previous remainder has to go into sticky before DivSmall replaces it. Otherwise
        // digits dropped in an earlier chunk would be forgotten, and a value just above a half
        // would pass for a tie.
        auto dropDigits = [&](int count) {
            sticky = sticky || rem != 0;
            divisor = static_cast<uint64_t>(kPow10[static_cast<size_t>(count)]);
            rem = n.DivSmall(divisor);
        };
        // A chunk has at most 19 digits because 10^19 is the largest power of ten that fits
        // DivSmall's 64-bit divisor. Dropping 28 digits takes 19, then 9.
        for (int left = drop; left > 0;) {
            const int c = left > 19 ? 19 : left;
            dropDigits(c);
            left -= c;
        }
        while (!n.Fits96()) {
            // Drop as many digits as can surely go (the value stays above 96 bits), at least one.
            int c = static_cast<int>(static_cast<int64_t>(n.BitLength() - 97) * 30103 / 100000);
            // The factor 0.30103 is about log10(2) and turns surplus bits into digits: 130 bits
            // give 33 * 0.30103, so 9 digits. Just above 96 bits the estimate is 0, and the
            // minimum of 1 keeps the loop moving.
            if (c < 1) c = 1;
            if (c > 19) c = 19;
            dropDigits(c);
            drop += c;
        }
        int resultScale = scale - drop;
        // More digits had to go than the fraction has, so the integer part itself is too large.
        // MaxValue + 1 drops one digit at scale 0, reaches -1 and saturates.
        if (resultScale < 0) return Saturated(negative);
        u128 q = n.Low128();
        const u128 twice = u128{rem} * 2;
        // The last remainder is compared with half its divisor. On an apparent tie, sticky means
        // the value is really above the half; on a true tie an odd q goes up to even. If nothing
        // was dropped, rem = 0 and divisor = 1 leave q alone.
        if (twice > divisor || (twice == divisor && (sticky || (q & 1) != 0))) {
            ++q;
            if (q == kTwo96) {
                q = kTwo96Over10;
                if (--resultScale < 0) return Saturated(negative);
            }
        }
        return Make(q, resultScale, negative);
    }

    // |a| <=> |b| by value.
    static int CmpMagnitude(const Decimal& a, const Decimal& b) {
        const u128 ma = Mantissa(a), mb = Mantissa(b);
        const int sa = a.Scale(), sb = b.Scale();
        if (sa == sb) return ma == mb ? 0 : (ma < mb ? -1 : 1);
        const int diff = sa > sb ? sa - sb : sb - sa;
        if (diff <= 9) {  // 96 bits times 10^9 still fits 128 bits
            const u128 x = sa < sb ? ma * kPow10[static_cast<size_t>(diff)] : ma;
            const u128 y = sb < sa ? mb * kPow10[static_cast<size_t>(diff)] : mb;
            return x == y ? 0 : (x < y ? -1 : 1);
        }
        const U256 x = U256::Mul(ma, sa < sb ? kPow10[static_cast<size_t>(diff)] : 1);
        const U256 y = U256::Mul(mb, sb < sa ? kPow10[static_cast<size_t>(diff)] : 1);
        return U256::Cmp(x, y);
    }

    // The signs are arguments so that operator- can flip b's without building a negated copy. Both
    // mantissas are first brought to the larger scale: 1.5 + 0.25 becomes 150 + 25 = 175 at scale
    // 2, which is 1.75.
    static Decimal AddSigned(const Decimal& a, bool aNeg, const Decimal& b, bool bNeg) {
        const u128 ma = Mantissa(a), mb = Mantissa(b);
        const int sa = a.Scale(), sb = b.Scale();
        const int scale = sa > sb ? sa : sb;
        const int diff = sa > sb ? sa - sb : sb - sa;
        if (diff <= 9) {
            const u128 x = sa < sb ? ma * kPow10[static_cast<size_t>(diff)] : ma;
            const u128 y = sb < sa ? mb * kPow10[static_cast<size_t>(diff)] : mb;
            if (aNeg != bNeg) {
                // With opposite signs the smaller magnitude is taken from the larger, whose sign
                // wins. Comparing first keeps the unsigned difference from wrapping.
                if (x >= y) return Normalize(U256::From(x - y), scale, scale, aNeg);
                return Normalize(U256::From(y - x), scale, scale, bNeg);
            }
            const u128 s = x + y;  // below 2^127
            if (s <= kMaxMantissa) return Make(s, scale, aNeg);
            return Normalize(U256::From(s), scale, scale, aNeg);
        }
        const U256 x = U256::Mul(ma, sa < sb ? kPow10[static_cast<size_t>(diff)] : 1);
        const U256 y = U256::Mul(mb, sb < sa ? kPow10[static_cast<size_t>(diff)] : 1);
        if (aNeg == bNeg) return Normalize(U256::Add(x, y), scale, scale, aNeg);
        if (U256::Cmp(x, y) >= 0) return Normalize(U256::Sub(x, y), scale, scale, aNeg);
        return Normalize(U256::Sub(y, x), scale, scale, bNeg);
    }

    // Rounds to at most `decimals` fractional digits; awayFromZero picks the tie rule.
    static Decimal Round(const Decimal& d, int decimals, bool awayFromZero) {
        if (decimals < 0) decimals = 0;
        if (decimals > Decimal::kMaxScale) decimals = Decimal::kMaxScale;
        if (d.Scale() <= decimals) return d;
        const u128 p = kPow10[static_cast<size_t>(d.Scale() - decimals)];
        const u128 m = Mantissa(d);
        u128 q = m / p;
        const u128 twice = (m % p) * 2;
        // For 2.5 to 0 decimals, q = 2 and twice = 10 = p, a tie: half-even keeps 2, away from
        // zero gives 3. At least one digit has been dropped by now, so ++q cannot pass 96 bits.
        if (twice > p || (twice == p && (awayFromZero || (q & 1) != 0))) ++q;
        return Make(q, decimals, d.IsNegative());
    }
};

}  // namespace

Decimal::Decimal(int32_t v) : Decimal(static_cast<int64_t>(v)) {}

Decimal::Decimal(int64_t v) {
    // Negating in unsigned arithmetic also covers INT64_MIN, whose magnitude 2^63 has no int64_t
    // form.
    const uint64_t mag = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    lo_ = static_cast<uint32_t>(mag);
    mid_ = static_cast<uint32_t>(mag >> 32);
    negative_ = v < 0;
}

Decimal::Decimal(uint64_t v) : lo_(static_cast<uint32_t>(v)), mid_(static_cast<uint32_t>(v >> 32)) {}

Decimal Decimal::FromParts(uint32_t lo, uint32_t mid, uint32_t hi, bool negative, int scale) {
    Decimal d;
    d.lo_ = lo;
    d.mid_ = mid;
    d.hi_ = hi;
    // The clamp keeps scale_ a valid index into kPow10, which other methods use without a check.
    // An out-of-range scale therefore changes the value: 5 at scale 30 becomes 5 at scale 28.
    d.scale_ = static_cast<uint8_t>(scale < 0 ? 0 : (scale > kMaxScale ? kMaxScale : scale));
    d.negative_ = negative;
    return d;
}

Decimal Decimal::MaxValue() { return FromParts(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, false, 0); }
Decimal Decimal::MinValue() { return FromParts(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, true, 0); }

Decimal Decimal::Pow10(int n) {
    if (n < 0) n = 0;
    if (n > kMaxScale) n = kMaxScale;
    return DecimalAccess::Make(kPow10[static_cast<size_t>(n)], 0, false);
}

std::optional<Decimal> Decimal::TryParse(std::string_view text) {
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) i = 1;
    // Keep the first 28 fractional digits exactly; anything after them only matters for rounding,
    // so the 29th digit is kept and the rest folds into one sticky digit (the value is then read
    // at scale 30). Integer parts longer than 29 significant digits cannot fit at all.
    U256 n;
    int intDigits = 0, fracDigits = 0;
    bool anyDigit = false, seenPoint = false, sticky = false;
    auto push = [&n](int digit) { n.MulAdd(10, static_cast<uint64_t>(digit)); };
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            if (seenPoint) return std::nullopt;
            seenPoint = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        anyDigit = true;
        const int digit = c - '0';
        if (!seenPoint) {
            // Skipped zeros are not counted, so intDigits holds significant digits only. anyDigit
            // is already set, so "0" still parses.
            if (intDigits == 0 && digit == 0) continue;  // leading zeros
            // A 30th significant digit means at least 10^29, while MaxValue is about 7.9 * 10^28.
            // A 29-digit integer can be too large as well; Normalize saturates that one.
            if (++intDigits > 29) {
                // Still validate the rest of the text before saturating.
                for (++i; i < text.size(); ++i) {
                    if (text[i] == '.' && !seenPoint) { seenPoint = true; continue; }
                    if (text[i] < '0' || text[i] > '9') return std::nullopt;
                }
                return DecimalAccess::Saturated(negative);
            }
            push(digit);
        } else if (fracDigits < kMaxScale + 1) {
            ++fracDigits;
            push(digit);
        } else {
            sticky = sticky || digit != 0;
        }
    }
    if (!anyDigit) return std::nullopt;
    if (fracDigits <= kMaxScale) return DecimalAccess::Normalize(n, fracDigits, fracDigits, negative);
    // Brings a 29-digit fraction to scale 30. For 27 zeros followed by 25 the number is 250;
    // dropping two digits leaves 50 of 100, a tie that keeps the even 2. One more non-zero digit
    // in the text makes it 251, which rounds up to 3.
    push(sticky ? 1 : 0);
    return DecimalAccess::Normalize(n, kMaxScale + 2, kMaxScale, negative);
}

// Unparsable text and a real "0" look the same to the caller; TryParse tells them apart.
Decimal Decimal::Parse(std::string_view text) { return TryParse(text).value_or(Decimal{}); }

std::string Decimal::ToString() const {
    u128 m = DecimalAccess::Mantissa(*this);
    char digits[40];
    int len = 0;
    // Peel 19-digit chunks so the per-digit loop runs on 64-bit words.
    constexpr uint64_t kChunk = 10000000000000000000ull;
    while (true) {
        uint64_t part = static_cast<uint64_t>(m % kChunk);
        m /= kChunk;
        // While higher digits remain, this chunk must be written with all 19 digits, or its
        // leading zeros would vanish from the middle of the number. For 10^19 the first chunk is
        // nineteen zeros and the second is 1.
        const int chunkDigits = m != 0 ? 19 : 0;
        int written = 0;
        do {
            digits[len++] = static_cast<char>('0' + part % 10);
            part /= 10;
            ++written;
        } while (part != 0 || written < chunkDigits);
        if (m == 0) break;
    }
    while (len <= scale_) digits[len++] = '0';
    std::string out;
    out.reserve(static_cast<size_t>(len) + 2);
    if (IsNegative()) out.push_back('-');
    // The digits were stored lowest first, so they are read backwards, with the point after index
    // scale_. A mantissa of 5 at scale 2 was padded to three digits and prints as 0.05; at scale 0
    // no point is written.
    for (int i = len - 1; i >= 0; --i) {
        out.push_back(digits[i]);
        if (i == scale_ && i != 0) out.push_back('.');
    }
    return out;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    return DecimalAccess::AddSigned(a, a.IsNegative(), b, b.IsNegative());
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    return DecimalAccess::AddSigned(a, a.IsNegative(), b, !b.IsNegative() && !b.IsZero());
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    const u128 ma = DecimalAccess::Mantissa(a), mb = DecimalAccess::Mantissa(b);
    const bool negative = a.IsNegative() != b.IsNegative();
    const int scale = a.Scale() + b.Scale();
    const int maxScale = scale > Decimal::kMaxScale ? Decimal::kMaxScale : scale;
    // Two factors below 2^64 have a product below 2^128, so a single u128 multiplication is exact.
    if ((ma >> 64) == 0 && (mb >> 64) == 0) {
        const u128 p = ma * mb;
        if (p <= kMaxMantissa && scale <= Decimal::kMaxScale) return DecimalAccess::Make(p, scale, negative);
        return DecimalAccess::Normalize(U256::From(p), scale, maxScale, negative);
    }
    return DecimalAccess::Normalize(U256::Mul(ma, mb), scale, maxScale, negative);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    if (b.IsZero()) return Decimal{};
    const u128 ma = DecimalAccess::Mantissa(a), mb = DecimalAccess::Mantissa(b);
    const bool negative = a.IsNegative() != b.IsNegative();
    // a / b = (ma / mb) * 10^-natural. Produce quotient digits one at a time: first up to scale 0
    // when natural is negative, then further while a remainder is left, the scale allows and the
    // mantissa fits. An exact quotient thus keeps the smallest scale it needs.
    const int natural = a.Scale() - b.Scale();
    u128 q = ma / mb;
    u128 r = ma % mb;  // below 2^96, so r * 10 never overflows
    int scale = natural;
    // For 10 / 0.25 the mantissas are 10 and 25 and natural is -2. The loop appends the digits 4
    // and 0, so q = 40 at scale 0.
    while (scale < 0) {
        const u128 digit = r * 10 / mb;
        r = r * 10 % mb;
        q = q * 10 + digit;
        if (q > kMaxMantissa) return DecimalAccess::Saturated(negative);
        ++scale;
    }
    while (r != 0 && scale < Decimal::kMaxScale) {
        const u128 digit = r * 10 / mb;
        const u128 next = q * 10 + digit;
        // Stops before taking a digit that does not fit. q and r stay as they were, so the
        // rounding below still sees the whole remainder.
        if (next > kMaxMantissa) break;
        q = next;
        r = r * 10 % mb;
        ++scale;
    }
    const u128 twice = r * 2;
    // r / mb is the part of a last digit still owed, so comparing 2r with mb tests for a half. 2 /
    // 3 stops at scale 28 with r = 2, and 4 > 3 turns the final 6 into 7.
    if (twice > mb || (twice == mb && (q & 1) != 0)) {
        ++q;
        if (q == kTwo96) {
            q = kTwo96Over10;
            if (--scale < 0) return DecimalAccess::Saturated(negative);
        }
    }
    return DecimalAccess::Make(q, scale, negative);
}

Decimal Decimal::operator-() const {
    Decimal d = *this;
    d.negative_ = !IsNegative() && !IsZero();
    return d;
}

bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    const bool an = a.IsNegative(), bn = b.IsNegative();
    // IsNegative is false for a zero whatever its stored sign, so zeros reach the magnitude
    // comparison and come out equal.
    if (an != bn) return an ? std::strong_ordering::less : std::strong_ordering::greater;
    int c = DecimalAccess::CmpMagnitude(a, b);
    if (an) c = -c;
    return c < 0 ? std::strong_ordering::less : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

Decimal Decimal::Truncate() const {
    const u128 m = DecimalAccess::Mantissa(*this) / kPow10[scale_];
    return DecimalAccess::Make(m, 0, IsNegative());
}

Decimal Decimal::Floor() const {
    const u128 full = DecimalAccess::Mantissa(*this);
    u128 m = full / kPow10[scale_];
    // The mantissa is a magnitude, so going down from a negative value means adding one, but only
    // if a fraction was cut off: -1.5 has m = 1 and 10 != 15, giving -2, while -2.0 stays -2.
    if (IsNegative() && m * kPow10[scale_] != full) ++m;
    return DecimalAccess::Make(m, 0, IsNegative());
}

Decimal Decimal::RoundHalfEven(int decimals) const { return DecimalAccess::Round(*this, decimals, false); }

Decimal Decimal::RoundHalfAwayFromZero(int decimals) const {
    return DecimalAccess::Round(*this, decimals, true);
}

int64_t Decimal::ToInt64() const {
    const u128 m = DecimalAccess::Mantissa(*this) / kPow10[scale_];
    if (IsNegative()) {
        constexpr u128 kLimit = u128{1} << 63;
        // At exactly 2^63 the answer is the minimum itself, and the early return avoids casting a
        // magnitude that int64_t cannot hold.
        return m >= kLimit ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(m);
    }
    constexpr u128 kLimit = static_cast<u128>(std::numeric_limits<int64_t>::max());
    return m >= kLimit ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(m);
}

int32_t Decimal::ToInt32() const {
    // ToInt64 has already truncated and saturated, so only the narrower range is left to clamp.
    const int64_t v = ToInt64();
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

double Decimal::ToDouble() const {
    // Most amounts and scales fit 64 bits, which the processor converts itself (the 128-bit
    // conversion is a library call); both round to nearest, so the result is the same.
    const double m = hi_ == 0 ? static_cast<double>((uint64_t{mid_} << 32) | lo_)
                              : static_cast<double>(DecimalAccess::Mantissa(*this));
    const u128 p = kPow10[scale_];
    const double v = m / (scale_ <= 19 ? static_cast<double>(static_cast<uint64_t>(p)) : static_cast<double>(p));
    return IsNegative() ? -v : v;
}
