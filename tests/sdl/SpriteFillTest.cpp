/*
 * Checks the geometry of partly filled sprites in unit coordinates with v growing downwards:
 * straight fills as a sub-rectangle, radial fills as a fan of points around the centre.
 */
#include "platform/sdl/SpriteFill.h"

#include <gtest/gtest.h>

#include <limits>

using namespace platform;
using namespace platform::sdl;

namespace {

TEST(SpriteFillTest, LinearRegions) {
    struct Case {
        FillDirection direction;
        float fill;
        bool invert;
        FillRegion want;
    };
    // Horizontal fills grow from the left and vertical ones from the bottom, so 0.3 vertical keeps
    // v from 0.7 to 1; invert anchors the opposite edge. A negative or NaN fill counts as 0, and
    // None ignores the fill.
    const Case cases[] = {
        {FillDirection::Horizontal, 0.3f, false, {0, 0, 0.3f, 1}},
        {FillDirection::Horizontal, 0.3f, true, {0.7f, 0, 1, 1}},
        {FillDirection::Vertical, 0.3f, false, {0, 0.7f, 1, 1}},
        {FillDirection::Vertical, 0.3f, true, {0, 0, 1, 0.3f}},
        {FillDirection::Horizontal, -1, false, {0, 0, 0, 1}},
        {FillDirection::Horizontal, std::numeric_limits<float>::quiet_NaN(), false, {0, 0, 0, 1}},
        {FillDirection::None, 0.3f, false, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        const FillRegion r = LinearFillRegion(c.direction, c.fill, c.invert);
        EXPECT_FLOAT_EQ(r.u0, c.want.u0);
        EXPECT_FLOAT_EQ(r.v0, c.want.v0);
        EXPECT_FLOAT_EQ(r.u1, c.want.u1);
        EXPECT_FLOAT_EQ(r.v1, c.want.v1);
    }
    EXPECT_TRUE(LinearFillRegion(FillDirection::Vertical, 0, false).Empty());
}

TEST(SpriteFillTest, RadialFanPassesTheCornersInSweepOrder) {
    EXPECT_TRUE(RadialFillFan(0, false).empty());
    const std::vector<PointF> half = RadialFillFan(0.5f, false);
    // Centre, twelve o'clock, top-right and bottom-right corners, six o'clock.
    ASSERT_EQ(half.size(), 5u);
    const PointF want[] = {{0.5f, 0.5f}, {0.5f, 0}, {1, 0}, {1, 1}, {0.5f, 1}};
    // The size assertion above ends the test on a mismatch, which keeps these indexes in range.
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(half[i].x, want[i].x, 1e-5f) << i;
        EXPECT_NEAR(half[i].y, want[i].y, 1e-5f) << i;
    }
    const std::vector<PointF> mirrored = RadialFillFan(0.5f, true);
    ASSERT_EQ(mirrored.size(), 5u);
    EXPECT_NEAR(mirrored[2].x, 0, 1e-5f);  // anticlockwise: through the top-left corner
    EXPECT_EQ(RadialFillFan(1, false).size(), 7u);  // all four corners and back to twelve
    // A fill above 1 is held to one full turn: centre, start, four corners and end make 7 points.
    EXPECT_EQ(RadialFillFan(5, false).size(), 7u);
}

}  // namespace
