/*
 * Checks the arithmetic that places a 1080 x 1920 design space in a surface: the fit, the mapping
 * of points both ways, and the shift between design and world coordinates. One scale serves both
 * axes, so the tighter side sets it and the spare length of the other is split evenly.
 */
#include "platform/Letterbox.h"

#include <gtest/gtest.h>

namespace {

using platform::Letterbox;

TEST(LetterboxTest, FitsThePortraitSpaceCentredWithBars) {
    struct Case {
        float w, h;
        Letterbox expected;
    };
    // For 1000 x 960 the height decides: 960 / 1920 = 0.5, and (1000 - 1080 * 0.5) / 2 = 230.
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960, 0.5f}},          // the default window: no bars
        {1080, 1920, {0, 0, 1080, 1920, 1}},
        {1000, 960, {230, 0, 540, 960, 0.5f}},       // too wide: bars left and right
        {540, 1200, {0, 120, 540, 960, 0.5f}},       // too tall: bars above and below
        {0, 960, {0, 0, 0, 0, 0}},                   // no area
        {-5, 960, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const Letterbox box = Letterbox::Fit(c.w, c.h);
        EXPECT_FLOAT_EQ(box.x, c.expected.x);
        EXPECT_FLOAT_EQ(box.y, c.expected.y);
        EXPECT_FLOAT_EQ(box.w, c.expected.w);
        EXPECT_FLOAT_EQ(box.h, c.expected.h);
        EXPECT_FLOAT_EQ(box.scale, c.expected.scale);
    }
}

TEST(LetterboxTest, MapsSurfacePointsToDesignUnitsAndBack) {
    const Letterbox box = Letterbox::Fit(1000, 960);
    // Subtract the bar, then divide by the scale: (500 - 230) / 0.5 = 540.
    const platform::DesignPoint d = box.ToDesign(230 + 270, 480);
    EXPECT_FLOAT_EQ(d.x, 540);
    EXPECT_FLOAT_EQ(d.y, 960);
    const platform::DesignPoint bar = box.ToDesign(0, 0);  // a point on a bar lies outside the space
    EXPECT_LT(bar.x, 0);
    const platform::PointF back = box.ToSurface(d.x, d.y);
    EXPECT_FLOAT_EQ(back.x, 500);
    EXPECT_FLOAT_EQ(back.y, 480);

    // The scale is 0 here, so the mapping must give the origin instead of dividing by it.
    const platform::DesignPoint none = Letterbox::Fit(0, 0).ToDesign(10, 10);
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.y, 0);
}

TEST(DesignSpaceTest, WorldIsCentredAndYUpDesignIsTopLeftAndYDown) {
    // World zero is design (540, 960): 540 + 100 and 960 - 200.
    const platform::DesignPoint d = platform::DesignFromWorld(100, 200);
    EXPECT_FLOAT_EQ(d.x, 640);
    EXPECT_FLOAT_EQ(d.y, 760);
    const platform::DesignPoint w = platform::WorldFromDesign(d.x, d.y);
    EXPECT_FLOAT_EQ(w.x, 100);
    EXPECT_FLOAT_EQ(w.y, 200);
}

}  // namespace
