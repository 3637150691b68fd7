#include "platform/sdl/LruCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using platform::sdl::LruCache;

namespace {

TEST(LruCacheTest, EvictsTheLeastRecentlyUsedByCountAndByCost) {
    LruCache<std::string, int> cache(3, 100);
    cache.Insert("a", 1, 10);
    cache.Insert("b", 2, 10);
    cache.Insert("c", 3, 10);
    ASSERT_NE(cache.Find("a"), nullptr);  // a is now the most recent
    cache.Insert("d", 4, 10);             // over the count: b goes
    EXPECT_EQ(cache.Find("b"), nullptr);
    EXPECT_EQ(*cache.Find("a"), 1);
    EXPECT_EQ(cache.Stats().evictions, 1u);

    cache.Insert("big", 5, 85);  // over the cost: the oldest go until it fits
    EXPECT_EQ(cache.Find("c"), nullptr);
    EXPECT_EQ(cache.Find("d"), nullptr);
    EXPECT_NE(cache.Find("a"), nullptr);
    EXPECT_EQ(cache.Stats().cost, 95u);

    cache.Insert("huge", 6, 1000);  // alone above the bound, the newest still stays
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(*cache.Find("huge"), 6);
}

TEST(LruCacheTest, ReplacingAKeyKeepsOneEntryAndItsNewCost) {
    LruCache<std::string, std::unique_ptr<int>> cache(4, 100);
    cache.Insert("k", std::make_unique<int>(1), 40);
    cache.Insert("k", std::make_unique<int>(2), 5);
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(cache.Stats().cost, 5u);
    EXPECT_EQ(**cache.Find("k"), 2);
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(cache.Find("k"), nullptr);
}

}  // namespace
