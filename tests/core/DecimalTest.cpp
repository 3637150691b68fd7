/*
 * Exercises Decimal, a signed 96-bit mantissa with a scale of 0 to 28, through text, construction,
 * arithmetic, comparison, rounding and conversion. Most tests parse literals with D, run one
 * operation and compare ToString, which checks scale as well as value; equality between Decimals
 * checks value alone. Three rules recur: trailing zeros are kept, digits that do not fit are
 * rounded half to even in a single step, and results out of range saturate instead of failing.
 */
#include "core/Decimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// This is 2^96 - 1, a mantissa with all 96 bits set at scale 0. The sign is held apart from the
// mantissa, so the lower limit is its exact mirror.
constexpr const char* kMax = "79228162514264337593543950335";
constexpr const char* kMin = "-79228162514264337593543950335";

// Parses a literal the test relies on. GoogleTest's ASSERT macros need a function returning void,
// so a bad literal is recorded with EXPECT and the test goes on with zero.
Decimal D(const char* text) {
    const auto d = Decimal::TryParse(text);
    EXPECT_TRUE(d.has_value()) << "fixture text does not parse: " << text;
    return d.value_or(Decimal{});
}

// The list includes 2^64, the first integer to need the top 32 bits of the mantissa, and both ends
// of the scale range.
TEST(DecimalText, RoundTripKeepsScale) {
    for (const char* text : {"0", "0.00", "7", "-12.50", "30286710.4", "1.50", "0.0000000000000000000000000001",
                             "-0.0000000000000000000000000001", kMax, kMin, "7922816251426433759354395033.5",
                             "7.9228162514264337593543950335", "18446744073709551616", "100000000000000000000000"}) {
        EXPECT_EQ(D(text).ToString(), text);
    }
}

// Zero loses its sign but keeps its scale. Rounding works from the full input:
// 7922816251426433759354395033.56 at one place would need the mantissa
// 79228162514264337593543950336, one too many, so the scale falls to 0 and .56 rounds the original
// digits up to ...5034.
TEST(DecimalText, ParseNormalisesAndRounds) {
    struct Case { const char* in; const char* out; };
    // The table stores bare pointers, so these two strings need names that outlive it; a
    // temporary's c_str() would dangle once the initialiser ended.
    const std::string hugeInteger(1000, '9');
    const std::string longZeros = "0." + std::string(500, '0') + "1";
    const Case cases[] = {
        {"-0", "0"},
        {"-0.00", "0.00"},
        {"007", "7"},
        {"000.50", "0.50"},
        {".5", "0.5"},
        {"5.", "5"},
        // A 29th fractional digit rounds half to even, with later digits breaking the tie.
        {"0.00000000000000000000000000005", "0.0000000000000000000000000000"},
        {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},
        {"0.000000000000000000000000000050001", "0.0000000000000000000000000001"},
        {"1.000000000000000000000000000049999", "1.0000000000000000000000000000"},
        {"1.00000000000000000000000000049999", "1.0000000000000000000000000005"},
        // More digits than 96 bits hold: the scale drops until the value fits.
        {"7922816251426433759354395033.56", "7922816251426433759354395034"},
        {"79228162514264337593543950334.5", "79228162514264337593543950334"},
        {"12345678901234567890.123456789012345", "12345678901234567890.123456789"},
        // Past the largest value it saturates rather than failing.
        {"79228162514264337593543950335.5", kMax},
        {"-79228162514264337593543950336", kMin},
        {hugeInteger.c_str(), kMax},
        {longZeros.c_str(), "0.0000000000000000000000000000"},
    };
    for (const auto& c : cases) {
        // ASSERT rather than EXPECT, because the next line dereferences the optional.
        const auto d = Decimal::TryParse(c.in);
        ASSERT_TRUE(d.has_value()) << c.in;
        EXPECT_EQ(d->ToString(), c.out) << c.in;
    }
}

// No sign but a leading minus is accepted, and no spaces, exponents, separators or digits outside
// ASCII. At least one digit is required, which is why "-." fails although ".5" and "5." parse.
TEST(DecimalText, RejectsAnythingButThePlainForm) {
    for (const char* text : {"", "-", ".", "-.", "1,000", "1e5", "1E5", " 1", "1 ", "+1", "1.2.3", "--1", "0x10",
                             "abc", "1-", "1.-2", "١"}) {
        EXPECT_FALSE(Decimal::TryParse(text).has_value()) << '"' << text << '"';
    }
    // Forty nines are already past the largest value, so this shows that the parser still checks
    // the remaining characters after it has saturated.
    const std::string tooLongWithJunk = std::string(40, '9') + "x";
    EXPECT_FALSE(Decimal::TryParse(tooLongWithJunk).has_value());
    // Parse gives zero where TryParse gives no value, so a caller that must tell bad text from a
    // real zero needs TryParse.
    EXPECT_TRUE(Decimal::Parse("garbage").IsZero());
    EXPECT_EQ(Decimal::Parse("-3.25").ToString(), "-3.25");
}

TEST(DecimalText, RandomPartsSurviveTextRoundTrip) {
    // The fixed seed makes each run use the same 2000 values, so a failure can be repeated.
    std::mt19937_64 rng(12345);
    for (int i = 0; i < 2000; ++i) {
        const uint64_t a = rng(), b = rng();
        // The low and middle words are the two halves of a. The high word is shifted right by 0 to
        // 31 bits, below the 32-bit width as the language requires, so mantissas of many lengths
        // occur. The remainder by 29 gives the scales 0 to 28.
        const Decimal d = Decimal::FromParts(static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32),
                                             static_cast<uint32_t>(b) >> (b % 33 == 0 ? 0 : b % 32),
                                             (b >> 40) & 1, static_cast<int>((b >> 48) % 29));
        const auto back = Decimal::TryParse(d.ToString());
        ASSERT_TRUE(back.has_value()) << d.ToString();
        // Parts are compared one by one because == would accept 2.5 for 2.50 and hide a lost
        // scale.
        EXPECT_EQ(back->Lo(), d.Lo());
        EXPECT_EQ(back->Mid(), d.Mid());
        EXPECT_EQ(back->Hi(), d.Hi());
        EXPECT_EQ(back->Scale(), d.Scale());
        EXPECT_EQ(back->IsNegative(), d.IsNegative());
    }
}

// The smallest int32 and int64 have no positive counterpart in their own type, so the constructor
// must take their magnitude without a signed negation.
TEST(DecimalConstruct, IntegersAreExactAndPartsAreClamped) {
    EXPECT_EQ(Decimal(-7).ToString(), "-7");
    EXPECT_EQ(Decimal(std::numeric_limits<int32_t>::min()).ToString(), "-2147483648");
    EXPECT_EQ(Decimal(std::numeric_limits<int64_t>::min()).ToString(), "-9223372036854775808");
    EXPECT_EQ(Decimal(std::numeric_limits<int64_t>::max()).ToString(), "9223372036854775807");
    EXPECT_EQ(Decimal(std::numeric_limits<uint64_t>::max()).ToString(), "18446744073709551615");
    EXPECT_EQ(Decimal::MaxValue().ToString(), kMax);
    EXPECT_EQ(Decimal::MinValue().ToString(), kMin);
    EXPECT_EQ(Decimal::Pow10(0).ToString(), "1");
    EXPECT_EQ(Decimal::Pow10(28).ToString(), "10000000000000000000000000000");
    EXPECT_EQ(Decimal::FromParts(5, 0, 0, false, 40).Scale(), 28);
    EXPECT_EQ(Decimal::FromParts(5, 0, 0, false, -3).Scale(), 0);
    // Words go in from lowest to highest: 3 * 2^64 + 2 * 2^32 + 1 = 55340232229718589441, and
    // scale 2 with the negative flag puts the point before the last two digits.
    EXPECT_EQ(Decimal::FromParts(1, 2, 3, true, 2), D("-553402322297185894.41"));
    EXPECT_FALSE(Decimal::FromParts(0, 0, 0, true, 1).IsNegative());
    EXPECT_EQ(Decimal::FromParts(0, 0, 0, true, 1).ToString(), "0.0");
}

// Expected values were computed separately with exact integer arithmetic applying the rule
// "keep the natural scale (at most 28); if the mantissa exceeds 96 bits, lower the scale and
// round half to even; saturate when even scale 0 cannot hold it".
struct ArithCase {
    // One of + - * or /; Apply treats any character other than the first three as division.
    char op;
    const char* a;
    const char* b;
    const char* expected;
};

Decimal Apply(char op, const Decimal& a, const Decimal& b) {
    switch (op) {
        case '+': return a + b;
        case '-': return a - b;
        case '*': return a * b;
        default: return a / b;
    }
}

TEST(DecimalArithmetic, CasesTable) {
    // Digits are dropped once, from the exact result. In 7922816251426433759354395033.5 + 0.05 the
    // exact sum ends in 5033.55; one place would need a mantissa above 96 bits, so it rounds
    // straight to ...5034. Halving the largest value gives ...5167.5, which has no room for the .5
    // and goes to the even ...5168. Division by zero yields zero, not an error or a saturated
    // value.
    const ArithCase cases[] = {
        // Exact results keep the larger (sum) or combined (product) scale.
        {'+', "0.10", "0.2", "0.30"},
        {'+', "30286710.4", "0.6", "30286711.0"},
        {'-', "1.0", "1", "0.0"},
        {'-', "3", "5", "-2"},
        {'+', "-5", "3", "-2"},
        {'-', "-2.5", "-2.5", "0.0"},
        {'*', "100", "1.01", "101.00"},
        {'*', "-1.5", "-2", "3.0"},
        {'*', "-1.5", "0", "0.0"},
        {'+', "1", "0.0000000000000000000000000001", "1.0000000000000000000000000001"},
        {'+', "18446744073709551615", "18446744073709551615", "36893488147419103230"},
        {'*', "18446744073709551616", "4294967295", "79228162495817593519834398720"},
        // Sums needing more than 96 bits lose fractional digits, half to even.
        {'+', "10", "0.0000000000000000000000000001", "10.000000000000000000000000000"},
        {'+', "10", "0.0000000000000000000000000005", "10.000000000000000000000000000"},
        {'+', "10", "0.0000000000000000000000000015", "10.000000000000000000000000002"},
        {'+', "7922816251426433759354395033.5", "0.05", "7922816251426433759354395034"},
        {'-', kMax, "0.5", "79228162514264337593543950334"},
        // Products beyond 28 places or 96 bits.
        {'*', "0.0000000000000001", "0.0000000000000001", "0.0000000000000000000000000000"},
        {'*', "0.00000000000001", "0.000000000000015", "0.0000000000000000000000000002"},
        {'*', "0.00000000000001", "0.000000000000025", "0.0000000000000000000000000002"},
        {'*', "3.3333333333333333333333333333", "3", "10.000000000000000000000000000"},
        {'*', kMax, "0.1", "7922816251426433759354395033.5"},
        {'*', "1.0000000000000000000000000001", "1.0000000000000000000000000001", "1.0000000000000000000000000002"},
        // Saturation instead of overflow.
        {'+', kMax, "0.5", kMax},
        {'+', kMax, kMax, kMax},
        {'-', kMin, "1", kMin},
        {'-', kMax, kMax, "0"},
        {'*', kMax, "-1.1", kMin},
        {'*', "100000000000000000000000", "100000000000000000000000", kMax},
        {'*', "-100000000000000000000000", "100000000000000000000000", kMin},
        // Division: smallest exact scale, else as many digits as fit, half to even.
        {'/', "1", "4", "0.25"},
        {'/', "1.000", "4", "0.250"},
        {'/', "1", "3", "0.3333333333333333333333333333"},
        {'/', "2", "3", "0.6666666666666666666666666667"},
        {'/', "-1", "3", "-0.3333333333333333333333333333"},
        {'/', "10", "3", "3.3333333333333333333333333333"},
        {'/', "1", "0.3", "3.3333333333333333333333333333"},
        {'/', "1", "7", "0.1428571428571428571428571429"},
        {'/', "100", "0.001", "100000"},
        {'/', "7", "0.0000000000000000000000000007", "10000000000000000000000000000"},
        {'/', kMax, "2", "39614081257132168796771975168"},
        {'/', kMax, "0.5", kMax},
        {'/', kMin, "0.1", kMin},
        {'/', "5", "0", "0"},
        {'/', "0", "0", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Apply(c.op, D(c.a), D(c.b)).ToString(), c.expected) << c.a << ' ' << c.op << ' ' << c.b;
    }
}

TEST(DecimalArithmetic, CompoundAssignmentsMatchOperators) {
    // Traced through: 100 * 1.01 = 101.00, plus 0.5 = 101.50, minus 1 = 100.50. The two places
    // come from the product and stay.
    Decimal m = 100;
    m *= D("1.01");
    m += D("0.5");
    m -= 1;
    EXPECT_EQ(m.ToString(), "100.50");
    EXPECT_EQ((-D("2.50")).ToString(), "-2.50");
    EXPECT_EQ((-Decimal(0)).ToString(), "0");
    // Negation cannot overflow, unlike that of a two's complement integer, because the limits are
    // symmetrical.
    EXPECT_EQ((-Decimal::MinValue()), Decimal::MaxValue());
}

TEST(DecimalArithmetic, GrowthChainsRoundAtTheMantissaEdge) {
    // Price table: 100, then x1.11 at every 13th step from 39 on, x1.01 otherwise.
    std::vector<Decimal> table{Decimal(100)};
    // Each entry is built from the already rounded one before it, so a rounding slip early in the
    // chain carries into the later ones. Entry 13 has 29 digits at 26 places; the next product
    // would have 31 digits at 28 places, too wide for 96 bits, so entry 14 returns to 26 places.
    for (int i = 1; i < 3000; ++i) table.push_back(table.back() * (i >= 39 && i % 13 == 0 ? D("1.11") : D("1.01")));
    const std::pair<int, const char*> levels[] = {
        {1, "101.00"},
        {2, "102.0100"},
        {3, "103.030100"},
        {12, "112.682503013196972066120100"},
        {13, "113.80932804332894178678130100"},
        {38, "145.95272361417712723961029684"},
        {39, "162.00752321173661123596742949"},
        {40, "163.62759844385397734832710378"},
        {100, "433.65604361826481253238870912"},
        {1000, "2267214199.7788198703505725443"},
        {2999, "2033133587819452961915553.9987"},
    };
    for (const auto& [i, text] : levels) EXPECT_EQ(table[static_cast<size_t>(i)].ToString(), text) << i;

    // Starting from 1 instead of 100 leaves room for two more places. Each factor adds two, so
    // step 14 is still exact at 28 places and step 15, which would need 30, is the first to drop
    // digits.
    Decimal x = 1;
    std::vector<std::string> powers;
    for (int k = 1; k <= 60; ++k) {
        x *= D("1.01");
        if (k == 13 || k == 14 || k == 15 || k == 60) powers.push_back(x.ToString());
    }
    EXPECT_EQ(powers, (std::vector<std::string>{"1.13809328043328941786781301", "1.1494742132376223120464911401",
                                                 "1.1609689553699985351669560515",
                                                 "1.8166966985640902649889570041"}));
}

// Values at different scales must be brought to a common one first, and that can exceed 96 bits:
// 7.923 at 28 places needs the mantissa 79230000000000000000000000000, above the largest. The
// comparison therefore has to work in a wider range than Decimal itself.
TEST(DecimalCompare, ByValueAcrossScales) {
    EXPECT_EQ(D("1.0"), Decimal(1));
    EXPECT_EQ(D("1.0000000000000000000000000000"), Decimal(1));  // scale gap beyond 9 digits
    EXPECT_EQ(D("-0.00"), Decimal(0));
    EXPECT_LT(D("1.10"), D("1.2"));
    EXPECT_LT(D("-0.5"), Decimal(0));
    EXPECT_LT(D("-2"), D("-1.99"));
    EXPECT_GT(D("0.0000000000000000000000000001"), Decimal(0));
    EXPECT_GT(Decimal::MaxValue(), D("7922816251426433759354395033.5"));
    EXPECT_LT(D("7.9228162514264337593543950335"), D("7.923"));
    EXPECT_GT(D("7.9228162514264337593543950335"), D("7.9228162514264337593543950334"));
    EXPECT_LT(Decimal::MinValue(), D("-79228162514264337593543950334.5"));
    EXPECT_NE(D("100000000000000000000"), D("100000000000000000000.0000001"));
    EXPECT_EQ(D("2.50") <=> D("2.5"), std::strong_ordering::equal);
}

// Truncate and Floor part ways just on negative values with a fraction: -0.4 gives 0 and -1, while
// -7.00 gives -7 from both. The input 2.4999999999999999999999999999 must go to 2; rounding digit
// by digit would pass through 2.5 and could reach 3.
TEST(DecimalRounding, TruncateFloorAndHalfRules) {
    struct Case { const char* in; const char* trunc; const char* floor; const char* even; const char* away; };
    const Case cases[] = {
        {"2.5", "2", "2", "2", "3"},
        {"3.5", "3", "3", "4", "4"},
        {"-2.5", "-2", "-3", "-2", "-3"},
        {"-3.5", "-3", "-4", "-4", "-4"},
        {"-0.4", "0", "-1", "0", "0"},
        {"0.5", "0", "0", "0", "1"},
        {"2.51", "2", "2", "3", "3"},
        {"2.4999999999999999999999999999", "2", "2", "2", "2"},
        {"-7.00", "-7", "-7", "-7", "-7"},
        {kMax, kMax, kMax, kMax, kMax},
        {"7922816251426433759354395033.5", "7922816251426433759354395033", "7922816251426433759354395033",
         "7922816251426433759354395034", "7922816251426433759354395034"},
    };
    for (const auto& c : cases) {
        const Decimal d = D(c.in);
        EXPECT_EQ(d.Truncate().ToString(), c.trunc) << c.in;
        EXPECT_EQ(d.Floor().ToString(), c.floor) << c.in;
        EXPECT_EQ(d.RoundHalfEven().ToString(), c.even) << c.in;
        EXPECT_EQ(d.RoundHalfAwayFromZero().ToString(), c.away) << c.in;
    }
    // With two places kept, both inputs are ties. 1.235 goes up because 3 is odd, and 1.245 stays
    // at 1.24 because 4 is even.
    EXPECT_EQ(D("1.235").RoundHalfEven(2).ToString(), "1.24");
    EXPECT_EQ(D("1.245").RoundHalfEven(2).ToString(), "1.24");
    EXPECT_EQ(D("1.245").RoundHalfAwayFromZero(2).ToString(), "1.25");
    EXPECT_EQ(D("-1.245").RoundHalfAwayFromZero(2).ToString(), "-1.25");
    EXPECT_EQ(D("1.5").RoundHalfEven(3).ToString(), "1.5");  // never adds digits
    // The carry adds a digit before the point, and the requested single place is kept, hence 10.0
    // and not 10.
    EXPECT_EQ(D("9.99").RoundHalfAwayFromZero(1).ToString(), "10.0");
}

// The fraction is cut toward zero before the range counts, so 9223372036854775807.9 reaches the
// int64 maximum by truncation, while 9223372036854775808 reaches it by clamping.
TEST(DecimalConvert, SaturatingIntegerAndApproximateDouble) {
    constexpr int64_t i64max = std::numeric_limits<int64_t>::max(), i64min = std::numeric_limits<int64_t>::min();
    EXPECT_EQ(D("-12.9").ToInt64(), -12);
    EXPECT_EQ(D("12.9").ToInt32(), 12);
    EXPECT_EQ(D("9223372036854775807.9").ToInt64(), i64max);
    EXPECT_EQ(D("9223372036854775808").ToInt64(), i64max);
    EXPECT_EQ(D("-9223372036854775808.9").ToInt64(), i64min);
    EXPECT_EQ(D("-9223372036854775809").ToInt64(), i64min);
    EXPECT_EQ(Decimal::MaxValue().ToInt64(), i64max);
    EXPECT_EQ(Decimal::MinValue().ToInt64(), i64min);
    EXPECT_EQ(D("3000000000").ToInt32(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(D("-3000000000").ToInt32(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(D("-2147483648.7").ToInt32(), std::numeric_limits<int32_t>::min());
    EXPECT_DOUBLE_EQ(D("-1.25").ToDouble(), -1.25);
    EXPECT_DOUBLE_EQ(D("30286710.4").ToDouble(), 30286710.4);
    // Doubles just below 2^96 lie 2^43 apart, about 8.8e12, so this tolerance admits a result one
    // step under the nearest double.
    EXPECT_NEAR(Decimal::MaxValue().ToDouble(), 7.9228162514264337e28, 1e13);
}

// Whole amounts convert to the nearest double, on either side of 64 bits and at ties; a
// scale past 10^19 divides by the exact power.
TEST(DecimalConversion, ToDoubleRoundsToNearestAcrossSixtyFourBits) {
    // Above 2^53 a double can no longer hold each integer. 2^53 + 1 lies midway between 2^53 and
    // 2^53 + 2 and goes down, while 2^53 + 3 goes up to 2^53 + 4, each time to the even mantissa.
    // At scale 20 the divisor 10^20 is itself too large for 64 bits.
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"9007199254740993", 9007199254740992.0},        // 2^53 + 1: a tie, to even
        {"9007199254740995", 9007199254740996.0},        // 2^53 + 3: a tie, to even
        {"18446744073709551615", 18446744073709551616.0},  // the largest 64-bit mantissa
        {"18446744073709551616", 18446744073709551616.0},  // the smallest past it
        {"36893488147419103233", 36893488147419103232.0},  // 2^65 + 1
        {"-18446744073709551617", -18446744073709551616.0},
        {"1.00000000000000000000", 1.0},                  // scale 20
        {"0.5000000000000000000", 0.5},                    // scale 19
    };
    // Plain EXPECT_EQ demands the exact double; EXPECT_DOUBLE_EQ accepts a few units in the last
    // place and would hide a wrong tie.
    for (const auto& c : cases) EXPECT_EQ(D(c.text).ToDouble(), c.expected) << c.text;
}

}  // namespace
