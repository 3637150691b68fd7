/*
 * Checks that the wait cache hands out one shared object per duration, judged by comparing
 * addresses rather than values. The cache is reached through static calls and its entries outlast
 * a single test, so a count is compared only with one read earlier in the same test. The edge
 * cases are floats one step apart, signed zero and NaN.
 */
#include "platform/YieldInstructionCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using platform::YieldInstructionCache;

TEST(YieldInstructionCacheTest, EqualDurationsShareOneObject) {
    const auto& a = YieldInstructionCache::WaitForSeconds(0.5f);
    const auto& b = YieldInstructionCache::WaitForSeconds(0.5f);
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.seconds, 0.5f);

    // The bound is a minimum because an earlier test may already have cached some of these
    // durations.
    const std::size_t before = YieldInstructionCache::CachedCount();
    const auto& c = YieldInstructionCache::WaitForSeconds(0.3f);
    EXPECT_NE(&a, &c);
    EXPECT_EQ(c.seconds, 0.3f);
    // Earlier references survive later insertions.
    for (int i = 1; i <= 100; ++i) YieldInstructionCache::WaitForSeconds(static_cast<float>(i) * 7.25f);
    EXPECT_EQ(&YieldInstructionCache::WaitForSeconds(0.5f), &a);
    EXPECT_EQ(a.seconds, 0.5f);
    EXPECT_GE(YieldInstructionCache::CachedCount(), before + 1);
}

TEST(YieldInstructionCacheTest, MatchesExactFloatsOnly) {
    // The next float above 1 is about 1.00000012, so a lookup with a tolerance would wrongly merge
    // the two.
    const float near = std::nextafter(1.0f, 2.0f);
    EXPECT_NE(&YieldInstructionCache::WaitForSeconds(1.0f), &YieldInstructionCache::WaitForSeconds(near));
    EXPECT_EQ(YieldInstructionCache::WaitForSeconds(near).seconds, near);
    // 0.1 as a float and 0.1 as a double rounded to float are the same float.
    EXPECT_EQ(&YieldInstructionCache::WaitForSeconds(0.1f),
              &YieldInstructionCache::WaitForSeconds(static_cast<float>(0.1)));
}

TEST(YieldInstructionCacheTest, SignedZeroAndNaNDoNotGrowTheCache) {
    const auto& zero = YieldInstructionCache::WaitForSeconds(0.0f);
    EXPECT_EQ(&YieldInstructionCache::WaitForSeconds(-0.0f), &zero);
    EXPECT_FALSE(std::signbit(zero.seconds));

    // NaN is not equal even to itself, so a lookup by plain equality would miss and add an entry
    // on each request.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto& n = YieldInstructionCache::WaitForSeconds(nan);
    const std::size_t count = YieldInstructionCache::CachedCount();
    EXPECT_EQ(&YieldInstructionCache::WaitForSeconds(-nan), &n);
    EXPECT_EQ(YieldInstructionCache::CachedCount(), count);
}

TEST(YieldInstructionCacheTest, FrameWaitsAreSingletons) {
    EXPECT_EQ(&YieldInstructionCache::WaitForEndOfFrame(), &YieldInstructionCache::WaitForEndOfFrame());
    EXPECT_EQ(&YieldInstructionCache::WaitForFixedUpdate(), &YieldInstructionCache::WaitForFixedUpdate());
}

}  // namespace
