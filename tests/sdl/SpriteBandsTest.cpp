// A big sprite is rasterized in bands of rows on several threads; stacked, the bands must give
// the raster the whole sprite gives, whatever the art's viewBox and the asked size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "SdlTestSupport.h"
#include "platform/sdl/SpriteLibrary.h"

namespace {

// Soft edges everywhere (circles, a turned rectangle, a gradient), drawn in a viewBox that
// neither starts at 0 nor has the size of the picture.
constexpr const char* kSceneSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="500" viewBox="10 20 600 1000">)svg"
    R"svg(<defs><linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="20" x2="0" y2="1020">)svg"
    R"svg(<stop offset="0" stop-color="#FFE3EE"/><stop offset="1" stop-color="#F0904A"/></linearGradient></defs>)svg"
    R"svg(<rect x="10" y="20" width="600" height="1000" fill="url(#g)"/>)svg"
    R"svg(<circle cx="200" cy="300" r="151.3" fill="#88CCEE" fill-opacity="0.7"/>)svg"
    R"svg(<circle cx="420" cy="777" r="99.9" fill="#CC6677"/>)svg"
    R"svg(<rect x="100" y="500" width="300" height="120" rx="30" fill="#DDCC77" transform="rotate(17 250 560)"/>)svg"
    R"svg(</svg>)svg";

int MaxChannelDifference(const platform::sdl::PixelImage& a, const platform::sdl::PixelImage& b) {
    int most = 0;
    for (std::size_t i = 0; i < a.argb.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            most = std::max(most, std::abs(static_cast<int>((a.argb[i] >> shift) & 0xFF) -
                                           static_cast<int>((b.argb[i] >> shift) & 0xFF)));
    return most;
}

TEST(SpriteBands, StackedBandsGiveTheWholeRaster) {
    sdltest::TempAssets assets;
    assets.Write("sprites/scene.svg", kSceneSvg);
    platform::sdl::SpriteLibrary sprites(assets.Root());
    ASSERT_TRUE(sprites.Exists("scene"));
    const struct {
        int w, h, band;
    } cases[] = {{300, 500, 64}, {540, 960, 61}, {211, 777, 100}, {600, 400, 37}};  // the last fits by height
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " in bands of " + std::to_string(c.band));
        const platform::sdl::PixelImage whole = sprites.RasterizeKnown("scene", c.w, c.h);
        const auto layout = sprites.RowsLayout("scene", c.w, c.h);
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->first, whole.width);
        EXPECT_EQ(layout->second, whole.height);
        platform::sdl::PixelImage stacked{whole.width, whole.height, {}};
        for (int r = 0; r < layout->second; r += c.band) {
            const int rows = std::min(c.band, layout->second - r);
            const platform::sdl::PixelImage band = sprites.RasterizeKnownRows("scene", c.w, c.h, r, rows);
            ASSERT_EQ(band.width, whole.width) << r;
            ASSERT_EQ(band.height, rows) << r;
            stacked.argb.insert(stacked.argb.end(), band.argb.begin(), band.argb.end());
        }
        ASSERT_EQ(stacked.argb.size(), whole.argb.size());
        // Soft edges that cross a seam may round a few levels apart; a band out of place by
        // even one row differs by far more at the circles' edges.
        EXPECT_LE(MaxChannelDifference(stacked, whole), 6);
    }
}

// Whether bands come out as asked is known before they are made: SDL_image rounds a band's height
// up a row at some sizes (a rug 637 of its 900 units wide), and such art is then made whole.
TEST(SpriteBands, KnowsBeforehandWhichSizesCutInExactBands) {
    sdltest::TempAssets assets;
    assets.Write("sprites/scene.svg", kSceneSvg);
    assets.Write("sprites/rug.svg",
                 R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="900" height="300" viewBox="0 0 900 300">)svg"
                 R"svg(<ellipse cx="450" cy="150" rx="440" ry="140" fill="#F1EBF7"/></svg>)svg");
    platform::sdl::SpriteLibrary sprites(assets.Root());
    ASSERT_TRUE(sprites.Exists("scene") && sprites.Exists("rug"));
    int exact = 0, inexact = 0;
    for (const char* name : {"scene", "rug"})
        for (const int w : {210, 211, 300, 540, 600, 637, 1273})
            for (const int band : {14, 37, 61, 80}) {
                const int h = std::string(name) == "rug" ? 213 : 960;
                const auto layout = sprites.RowsLayout(name, w, h);
                ASSERT_TRUE(layout);
                bool asked = true;
                for (int r = 0; r < layout->second && asked; r += band) {
                    const int rows = std::min(band, layout->second - r);
                    const auto made = sprites.RasterizeKnownRows(name, w, h, r, rows);
                    asked = made.width == layout->first && made.height == rows;
                }
                SCOPED_TRACE(std::string(name) + " " + std::to_string(w) + " in bands of " + std::to_string(band));
                EXPECT_EQ(sprites.CutsInBands(name, w, h, band), asked);
                ++(asked ? exact : inexact);
            }
    // The table holds both kinds, so the answer is not the same for all.
    EXPECT_GT(exact, 0);
    EXPECT_GT(inexact, 0);
}

// Art whose root has no viewBox cannot be cut; the renderer then rasterizes it whole.
TEST(SpriteBands, ArtWithoutAViewBoxIsNotCut) {
    sdltest::TempAssets assets;
    platform::sdl::SpriteLibrary sprites(assets.Root());
    ASSERT_TRUE(sprites.Exists("white"));
    EXPECT_FALSE(sprites.RowsLayout("white", 400, 200));
    EXPECT_TRUE(sprites.RasterizeKnownRows("white", 400, 200, 0, 50).Empty());
    EXPECT_FALSE(sprites.RowsLayout("no-such-sprite", 400, 200));
}

}  // namespace
