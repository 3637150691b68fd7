/*
 * Pins the text size estimates that are made without a real font.
 */
#include "platform/HeadlessTextMetrics.h"

#include <gtest/gtest.h>

namespace {

TEST(HeadlessTextMetricsTest, WideScriptsTakeAFullEmAndTheRestHalf) {
    const platform::HeadlessTextMetrics m;
    struct Case {
        const char* text;
        float ems;
    };
    // The mixed case has four narrow characters and three wide ones: 2 + 3 = 5 ems, or 200 at size
    // 40.
    for (const Case c : {Case{"", 0}, Case{"abc", 1.5f}, Case{"한국어", 3}, Case{"かな", 2}, Case{"漢字", 2},
                         Case{"Go 라이브!", 0.5f * 4 + 3}, Case{"\xff", 0.5f}}) {
        EXPECT_FLOAT_EQ(m.Width(c.text, 40, false), c.ems * 40) << c.text;
    }
    EXPECT_FLOAT_EQ(m.Width("abcd", 40, true), 2 * 40 * 1.05f);
    EXPECT_FLOAT_EQ(m.LineHeight(40), 50);
}

}  // namespace
