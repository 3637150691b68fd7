/*
 * Checks text widths and line heights mostly by relation, such as longer text being wider and
 * double the size being double the width, because exact advances depend on the installed font. The
 * fixture measures with the font library shared by the whole run and skips its tests when that has
 * no face. The last test builds a library of its own under an empty font configuration and checks
 * that the metrics still give usable numbers.
 */
#include "platform/sdl/SdlTextMetrics.h"

#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "platform/Log.h"

using namespace platform::sdl;

namespace {

class SdlTextMetricsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!sdltest::Fonts().Ready()) GTEST_SKIP() << "no CJK font installed";
    }
    SdlTextMetrics metrics{sdltest::Fonts()};
};

TEST_F(SdlTextMetricsTest, TheFaceCoversEveryScriptOfTheGame) {
    EXPECT_TRUE(sdltest::Fonts().HasGlyphs("Money 1,234 한국어 방송 ひらがな カタカナ 漢字 配信"));
    // The two values of the flag must lead to two different faces.
    EXPECT_NE(sdltest::Fonts().FaceName(false), sdltest::Fonts().FaceName(true));
}

TEST_F(SdlTextMetricsTest, WidthGrowsWithTheTextAndTheSize) {
    const float one = metrics.Width("가", 40, false);
    EXPECT_GT(one, 30);
    EXPECT_LT(one, 50);
    EXPECT_NEAR(metrics.Width("가나다라", 40, false), 4 * one, 4);
    EXPECT_GT(metrics.Width("Streamer Life", 40, false), metrics.Width("Streamer", 40, false));
    EXPECT_GT(metrics.Width("日本語テキスト", 40, false), metrics.Width("日本語", 40, false));
    EXPECT_NEAR(metrics.Width("Streamer", 80, false), 2 * metrics.Width("Streamer", 40, false), 3);
    // Fractional sizes scale the nearest whole size instead of jumping.
    const float at40 = metrics.Width("Streamer", 40, false);
    // 40.4 is measured at 40 and multiplied by 1.01, hence the tight tolerance.
    EXPECT_NEAR(metrics.Width("Streamer", 40.4f, false), at40 * 40.4f / 40, 0.01f);
    EXPECT_GE(metrics.Width("Streamer", 40, true), at40);
    // Asked again (now from the cache) the answer is the same.
    EXPECT_EQ(metrics.Width("Streamer", 40, false), at40);
}

TEST_F(SdlTextMetricsTest, EdgeSizesAndTextsMeasureAsNothing) {
    EXPECT_EQ(metrics.Width("", 40, false), 0);
    EXPECT_EQ(metrics.Width("abc", 0, false), 0);
    EXPECT_EQ(metrics.Width("abc", -3, false), 0);
    // NaN compares false with everything, so a plain check for sizes of zero or less would let it
    // through.
    EXPECT_EQ(metrics.Width("abc", std::numeric_limits<float>::quiet_NaN(), false), 0);
    EXPECT_GT(metrics.Width("\xff\xfe broken", 40, false), 0);  // malformed bytes still measure
    EXPECT_GT(metrics.LineHeight(40), 40);
    EXPECT_LT(metrics.LineHeight(40), 80);
    EXPECT_EQ(metrics.LineHeight(0), 0);
}

}  // namespace

namespace {

// A machine without the CJK font: text is not drawn, but layout still measures.
TEST(FontlessTextTest, WithoutAFaceLayoutFallsBackToFixedAdvances) {
    sdltest::TempAssets dir;
    dir.Write("fonts.conf", "<?xml version=\"1.0\"?><fontconfig></fontconfig>");
    const std::string conf = (dir.Root() / "fonts.conf").string();
    sdltest::ScopedEnv config("FONTCONFIG_FILE", conf.c_str());
    sdltest::ScopedEnv path("FONTCONFIG_PATH", dir.Root().string().c_str());
    platform::LogCapture log;
    // A new library is needed because the shared one may already hold a face. It is built after
    // the variables are set and the log capture has begun.
    const FontLibrary fonts;
    EXPECT_FALSE(fonts.Ready());
    EXPECT_TRUE(log.Contains("install fonts-noto-cjk"));
    EXPECT_EQ(fonts.Width("abc", 40, false), 0);
    EXPECT_TRUE(fonts.Render("abc", 40, false).Empty());

    const SdlTextMetrics metrics(fonts);
    const platform::HeadlessTextMetrics headless;
    // The library itself measures 0 without a face, so the fallback has to come from the metrics,
    // which must agree exactly with the headless ones.
    EXPECT_EQ(metrics.Width("방송 abc", 40, false), headless.Width("방송 abc", 40, false));
    EXPECT_EQ(metrics.LineHeight(40), headless.LineHeight(40));
}

}  // namespace
