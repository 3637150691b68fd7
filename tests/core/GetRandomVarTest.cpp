/*
 * The tests draw numbers through the static functions of GetRandomVar, which share one game source
 * and one cosmetic source across the whole process. The fixture reseeds the game source before
 * each test, so even the statistical checks see the same sequence on every run. Edge cases with a
 * single right answer are compared exactly, while distributions are counted over many draws and
 * compared with the expected share. A test that installs its own sources has to uninstall them
 * before it ends, because the next test uses the same global state.
 */
#include "core/GetRandomVar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/RandomSource.h"

namespace {

class GetRandomVarTest : public ::testing::Test {
protected:
    void SetUp() override { GetRandomVar::Seed(20240601); }
};

// Moves the game source on by n draws, so two calls in a row give different stretches of one
// sequence. Values run from 0 to 999,999, which makes a chance match of two long lists practically
// impossible.
std::vector<int32_t> Draws(int n) {
    std::vector<int32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(GetRandomVar::Range(0, 1'000'000));
    return out;
}

TEST_F(GetRandomVarTest, ZeroWeightsAreNeverDrawn) {
    // For plain integers the result is the position in the list, so the only weight above zero, at
    // position 2, has to win each time.
    const std::array<int32_t, 3> weights{0, 0, 5};
    const std::array<RandomDATA, 3> entries{RandomDATA(7, 0), RandomDATA(8, 3), RandomDATA(9, 0)};
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(GetRandomVar::Get_RandomIndex(weights), 2);
        ASSERT_EQ(GetRandomVar::Get_RandomIndex(entries), 8);  // the entry's index, not its position
    }
}

TEST_F(GetRandomVarTest, NegativeWeightsCountAsZero) {
    // Added as they stand the weights give -98. Counted as zero they leave a total of 3, all of it
    // at position 1.
    const std::array<int32_t, 3> weights{-100, 3, -1};
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(GetRandomVar::Get_RandomIndex(weights), 1);
}

TEST_F(GetRandomVarTest, EmptyAndAllZeroLists) {
    // An empty list gives 0, which is also a valid position, so a caller that has to tell the two
    // apart must check the list first.
    EXPECT_EQ(GetRandomVar::Get_RandomIndex(std::span<const int32_t>{}), 0);
    EXPECT_EQ(GetRandomVar::Get_RandomIndex(std::span<const RandomDATA>{}), 0);
    const std::array<int32_t, 3> zeros{0, 0, 0};
    // When no weight is above zero the draw ends on the last entry: position 2 here, and the last
    // entry's own index, 42, below.
    EXPECT_EQ(GetRandomVar::Get_RandomIndex(zeros), 2);
    const std::array<RandomDATA, 2> zeroEntries{RandomDATA(3, 0), RandomDATA(42, 0)};
    EXPECT_EQ(GetRandomVar::Get_RandomIndex(zeroEntries), 42);
}

TEST_F(GetRandomVarTest, WeightedDrawFollowsTheWeights) {
    constexpr int kDraws = 100'000;
    const std::array<int32_t, 2> even{1, 1};
    const std::array<int32_t, 3> skewed{1, 3, 6};
    int evenZero = 0;
    std::array<int, 3> skewedHits{};
    for (int i = 0; i < kDraws; ++i) {
        const int32_t a = GetRandomVar::Get_RandomIndex(even);
        ASSERT_TRUE(a == 0 || a == 1);
        evenZero += a == 0;
        ++skewedHits[static_cast<size_t>(GetRandomVar::Get_RandomIndex(skewed))];
    }
    // Bounds are about six standard deviations wide.
    EXPECT_NEAR(evenZero, kDraws / 2, 1000);
    // The weights add up to 10, so 10,000 hits are expected here. The variance is 100,000 * 0.1 *
    // 0.9 = 9,000, a deviation of about 95.
    EXPECT_NEAR(skewedHits[0], kDraws / 10, 600);
    EXPECT_NEAR(skewedHits[1], kDraws * 3 / 10, 900);
    EXPECT_NEAR(skewedHits[2], kDraws * 6 / 10, 950);
}

TEST_F(GetRandomVarTest, UniformIndexCoversTheCountEvenly) {
    // A count of zero or less gives 0 instead of failing, the same result as a count of 1.
    EXPECT_EQ(GetRandomVar::Get_RandomIndex(0), 0);
    EXPECT_EQ(GetRandomVar::Get_RandomIndex(-4), 0);
    EXPECT_EQ(GetRandomVar::Get_RandomIndex(1), 0);
    std::array<int, 6> hits{};
    for (int i = 0; i < 60'000; ++i) {
        const int32_t v = GetRandomVar::Get_RandomIndex(6);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 6);
        ++hits[static_cast<size_t>(v)];
    }
    for (int h : hits) EXPECT_NEAR(h, 10'000, 600);
}

TEST_F(GetRandomVarTest, SameSeedSameSequence) {
    const std::vector<int32_t> first = Draws(50);
    // SetUp had already seeded with this number, so seeding again rewinds to where the first list
    // began.
    GetRandomVar::Seed(20240601);
    EXPECT_EQ(Draws(50), first);
    GetRandomVar::Seed(20240602);
    EXPECT_NE(Draws(50), first);
    // Seeding from the clock's milliseconds is the same as seeding with that number.
    GetRandomVar::SeedFromMillisecond(250);
    const std::vector<int32_t> fromClock = Draws(20);
    GetRandomVar::Seed(250);
    EXPECT_EQ(Draws(20), fromClock);
}

// Cosmetic draws come from their own source: any number of them leaves the game's draws as
// they were, and the installed sources are the ones drawn from.
TEST_F(GetRandomVarTest, CosmeticDrawsNeverShiftTheGameDraws) {
    const std::vector<int32_t> plain = Draws(40);
    const std::array<int32_t, 3> weights{1, 2, 3};
    for (int cosmeticPerDraw : {1, 3}) {
        // Starting over from the seed behind the plain list means that any difference can only
        // come from the cosmetic draws in between.
        GetRandomVar::Seed(20240601);
        std::vector<int32_t> mixed;
        for (int i = 0; i < 40; ++i) {
            for (int k = 0; k < cosmeticPerDraw; ++k) {
                GetRandomVar::Cosmetic::Range(0, 4);
                GetRandomVar::Cosmetic::Range(-1.0f, 1.0f);
                GetRandomVar::Cosmetic::Get_RandomIndex(weights);
            }
            mixed.push_back(GetRandomVar::Range(0, 1'000'000));
        }
        EXPECT_EQ(mixed, plain) << cosmeticPerDraw;
    }

    // The mirrors get the same seeds but are never installed. They stay in step only if each call
    // draws once from its own installed source; swapped sources would show up as differing values.
    platform::SeededRandom game(5), cosmetic(6), gameMirror(5), cosmeticMirror(6);
    GetRandomVar::Install(&game, &cosmetic);
    EXPECT_TRUE(GetRandomVar::IsInstalled(&game));
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(GetRandomVar::Range(0, 1000), gameMirror.Range(0, 1000));
        EXPECT_EQ(GetRandomVar::Cosmetic::Range(0, 1000), cosmeticMirror.Range(0, 1000));
    }
    // The installed sources are locals of this test, so they are taken out before they go out of
    // scope.
    GetRandomVar::Install(nullptr, nullptr);
    EXPECT_FALSE(GetRandomVar::IsInstalled(&game));
}

TEST_F(GetRandomVarTest, IntegerRangeBounds) {
    EXPECT_EQ(GetRandomVar::Range(5, 5), 5);
    EXPECT_EQ(GetRandomVar::Range(5, 4), 5);  // reversed bounds give the lower argument, never garbage
    EXPECT_EQ(GetRandomVar::Range(-7, -6), -7);
    // One slot for each value from -3 to 2; adding 3 maps them to 0 to 5.
    std::array<int, 6> seen{};
    bool lowHalf = false, highHalf = false;
    for (int i = 0; i < 10'000; ++i) {
        const int32_t v = GetRandomVar::Range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        ++seen[static_cast<size_t>(v + 3)];
        // The width of this range is 2^32 - 1, which does not fit in int32_t, so a signed
        // subtraction of the bounds would overflow.
        const int32_t wide = GetRandomVar::Range(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        ASSERT_LT(wide, std::numeric_limits<int32_t>::max());
        (wide < 0 ? lowHalf : highHalf) = true;
    }
    for (int s : seen) EXPECT_GT(s, 0);
    EXPECT_TRUE(lowHalf && highHalf);
}

TEST_F(GetRandomVarTest, LargeRangesHaveNoModuloBias) {
    // With 2^32 raw values and a bound of 1.5 * 2^30, reducing by modulo alone would put
    // 3/4 of the draws below 2^30 instead of 2/3.
    constexpr int32_t kBound = 3 << 29;
    constexpr int kDraws = 20'000;
    int below = 0;
    for (int i = 0; i < kDraws; ++i) below += GetRandomVar::Range(0, kBound) < (1 << 30);
    // The deviation of this share is about 0.0033, so 0.02 is six of them, while the biased share
    // of 0.75 would miss by 0.083.
    EXPECT_NEAR(static_cast<double>(below) / kDraws, 2.0 / 3.0, 0.02);
}

TEST_F(GetRandomVarTest, FloatRangeIsInclusive) {
    EXPECT_EQ(GetRandomVar::Range(2.0f, 2.0f), 2.0f);
    // Each starts at the opposite end, so the first draw replaces them.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 10'000; ++i) {
        const float v = GetRandomVar::Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        // Reversed float bounds need only give a value between the two, whereas the integer form
        // returns its first argument.
        const float r = GetRandomVar::Range(3.0f, -3.0f);
        ASSERT_GE(r, -3.0f);
        ASSERT_LE(r, 3.0f);
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
}

}  // namespace
