#include "platform/RandomSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace {

// Hands out a fixed list of raw values, so the mapping to ranges can be checked exactly.
class ListRandom final : public platform::RandomSource {
public:
    explicit ListRandom(std::vector<uint32_t> v) : values_(std::move(v)) {}
    uint32_t NextU32() override { return values_[next_++ % values_.size()]; }
    std::size_t calls() const { return next_; }

private:
    std::vector<uint32_t> values_;
    std::size_t next_ = 0;
};

TEST(RandomSourceTest, IntegerRangeIsHalfOpenAndRejectsTheUnevenTail) {
    ListRandom r({0, 5, 9});
    EXPECT_EQ(r.Range(10, 13), 10);  // 0 % 3
    EXPECT_EQ(r.Range(10, 13), 12);  // 5 % 3
    EXPECT_EQ(r.Range(-3, 0), -3);   // 9 % 3
    // Equal or inverted bounds give min and draw nothing.
    const std::size_t before = r.calls();
    EXPECT_EQ(r.Range(4, 4), 4);
    EXPECT_EQ(r.Range(7, 2), 7);
    EXPECT_EQ(r.calls(), before);

    // With a span of 3, 2^32 - 1 lies in the uneven tail and is drawn again.
    ListRandom tail({0xFFFFFFFFu, 4});
    EXPECT_EQ(tail.Range(0, 3), 1);
    EXPECT_EQ(tail.calls(), 2u);

    ListRandom wide({0, 0xFFFFFFFEu});
    constexpr int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(wide.Range(lo, hi), lo);
    EXPECT_EQ(wide.Range(lo, hi), hi - 1);
}

TEST(RandomSourceTest, FloatRangeCoversBothEnds) {
    ListRandom r({0, 0xFFFFFFFFu});
    EXPECT_FLOAT_EQ(r.Range(-2.0f, 2.0f), -2.0f);
    EXPECT_FLOAT_EQ(r.Range(-2.0f, 2.0f), 2.0f);
}

TEST(RandomSourceTest, SeededSourceReplays) {
    platform::SeededRandom a(42), b(42), c(43);
    std::vector<int32_t> va, vb, vc;
    for (int i = 0; i < 20; ++i) {
        va.push_back(a.Range(0, 1000));
        vb.push_back(b.Range(0, 1000));
        vc.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(va, vb);
    EXPECT_NE(va, vc);
    a.Seed(42);
    EXPECT_EQ(a.Range(0, 1000), va[0]);
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(a.Range(0, 6));
    EXPECT_EQ(seen, (std::set<int32_t>{0, 1, 2, 3, 4, 5}));
}

}  // namespace
