#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "app/FrameStepHistogram.h"

namespace {

// The binned quantiles stay within half a bin's width (0.4 %) of the exact ones, for spread-out and
// for heavy-tailed step times, and the maximum is exact.
TEST(FrameStepHistogramTest, QuantilesMatchTheExactOnesToABinsWidth) {
    std::mt19937 rng(7);
    struct Case {
        const char* name;
        std::function<double()> draw;
    };
    std::uniform_real_distribution<double> uniform(5, 400);
    std::lognormal_distribution<double> tail(3.0, 1.2);
    // Counter ticks (a few GHz) instead of microseconds: the same bins serve any unit.
    std::lognormal_distribution<double> ticks(12.0, 1.5);
    std::uniform_int_distribution<int> power(-8, 30);
    const Case cases[] = {{"uniform", [&] { return uniform(rng); }},
                          {"heavy tail", [&] { return tail(rng); }},
                          {"ticks", [&] { return std::round(ticks(rng)); }},
                          // Powers of two and their neighbours sit on the bins' edges.
                          {"edges", [&] { return std::ldexp(1.0, power(rng)) * (1 + 1e-9 * (power(rng) % 3)); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameStepHistogram h;
        std::vector<double> all;
        for (int i = 0; i < 200000; ++i) {
            const double v = c.draw();
            all.push_back(v);
            h.Add(v);
        }
        std::sort(all.begin(), all.end());
        for (double q : {0.5, 0.99}) {
            const double exact = all[static_cast<size_t>(q * static_cast<double>(all.size()))];
            EXPECT_NEAR(h.Quantile(q), exact, exact * 0.004) << q;
        }
        EXPECT_EQ(h.max(), all.back());
        EXPECT_EQ(h.count(), all.size());
    }
}

TEST(FrameStepHistogramTest, EmptyAndExtremeStepsAreSafe) {
    FrameStepHistogram h;
    EXPECT_EQ(h.Quantile(0.5), 0);
    h.Add(0);
    h.Add(-3);   // a clock that stepped back counts as 0
    h.Add(1e12); // beyond the last bin: counted there, and still the maximum
    EXPECT_EQ(h.count(), 3u);
    EXPECT_LE(h.Quantile(0.0), FrameStepHistogram::Lowest());  // the first bin
    EXPECT_EQ(h.max(), 1e12);
    EXPECT_LE(h.Quantile(0.99), 1e12);
}

}  // namespace
