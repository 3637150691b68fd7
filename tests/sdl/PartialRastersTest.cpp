// A big sprite reaching past the screen is rasterized only in the bands of rows a frame shows;
// the bands a later frame shows (a camera move) are added to the same texture. Every frame must
// look as if the whole raster had been made, and what shows nothing is not rasterized at all.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "SoftwareTargetTest.h"

using namespace platform;
using namespace platform::sdl;

namespace {

// 400 x 1600 units, opaque: a backdrop (painted as a plain rectangle) and a column of circles
// (rasterized by SDL_image), so every band has both.
std::string TallSvg() {
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="1600" viewBox="0 0 400 1600">)"
                      R"(<rect x="0" y="0" width="400" height="1600" fill="#FFE3EE"/>)";
    const char* colours[] = {"#4FD1C5", "#FF6FA5", "#6EC6FF", "#FFD34E"};
    for (int i = 0; i < 16; ++i)
        svg += "<circle cx=\"" + std::to_string(100 + (i % 3) * 100) + "\" cy=\"" + std::to_string(50 + i * 100) +
               "\" r=\"61\" fill=\"" + colours[i % 4] + "\"/>";
    return svg + "</svg>";
}

// Half-size software target: one pixel is two design units, so the art drawn 800 x 3200 design
// units is its raster (400 x 1600) copied one to one.
class PartialRastersTest : public sdltest::SoftwareTargetTest {
protected:
    void SetUp() override { OpenTarget(sprites); }

    void Draw(const std::vector<DrawCommand>& commands) {
        DrawList frame;
        frame.commands = commands;
        drawer->Draw(frame, 540, 960);
        SDL_RenderPresent(renderer);
    }
    static DrawSprite Tall(float y, bool flipY = false) {
        DrawSprite s;
        s.sprite = "tall";
        s.rect = {0, y, 800, 3200};
        s.flipY = flipY;
        return s;
    }
    uint32_t Pixel(int x, int y) const {
        uint32_t p = 0;
        std::memcpy(&p, static_cast<const uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch + x * 4, 4);
        return p;
    }
    // The largest channel difference between the screen and the whole raster where the art shows,
    // its top at `top` pixels.
    int WorstAgainstWhole(const PixelImage& whole, int top, bool flipY) const {
        int worst = 0;
        for (int y = std::max(0, top); y < std::min(960, top + whole.height); ++y)
            for (int x = 0; x < whole.width; ++x) {
                const int row = flipY ? whole.height - 1 - (y - top) : y - top;
                const uint32_t want = whole.argb[static_cast<std::size_t>(row * whole.width + x)], got = Pixel(x, y);
                for (int shift = 0; shift < 24; shift += 8)
                    worst = std::max(worst, std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)));
            }
        return worst;
    }

    sdltest::TempAssets assets;
    bool written = (assets.Write("sprites/tall.svg", TallSvg()), true);  // before the library lists the files
    SpriteLibrary sprites{assets.Root()};
};

TEST_F(PartialRastersTest, ACameraMoveShowsTheWholeRasterWithoutHoles) {
    const PixelImage whole = sprites.Rasterize("tall", 400, 1600);
    ASSERT_EQ(whole.height, 1600);
    // Down the art and back, mirrored on the way, then a jump to rows no frame showed yet: each
    // frame adds the bands it shows to the one texture.
    const struct {
        float y;
        bool flipY;
    } moves[] = {{0, false}, {-640, false}, {-1280, false}, {-1280, true}, {-300, true}, {-2400, false}, {0, false}};
    for (const auto& m : moves) {
        SCOPED_TRACE("art top at " + std::to_string(m.y) + (m.flipY ? " mirrored" : ""));
        Draw({Tall(m.y, m.flipY)});
        // Bands stacked differ from the whole raster by a few levels at most where a soft edge
        // crosses a seam; a band not made shows the clear colour, far off.
        EXPECT_LE(WorstAgainstWhole(whole, static_cast<int>(m.y / 2), m.flipY), 6);
        EXPECT_EQ(drawer->Stats().sprites.entries, 1u);  // one texture, filled in as frames need
    }
}

TEST_F(PartialRastersTest, WhatNoClipShowsIsNotRasterized) {
    DrawSprite small;
    small.sprite = "halves";
    // Right of the screen, below it, and inside a clip that shows none of it.
    small.rect = {1200, 100, 100, 100};
    DrawSprite below = small;
    below.rect = {100, 2000, 100, 100};
    DrawSprite clipped = small;
    clipped.rect = {100, 100, 100, 100};
    Draw({small, below, PushClip{{500, 500, 100, 100}}, clipped, PopClip{}});
    EXPECT_EQ(drawer->Stats().sprites.entries, 0u);
    EXPECT_EQ(drawer->Stats().commandsDrawn, 0u);
    // Turned, it reaches further: a sprite whose corner turns into view is made and drawn.
    DrawSprite turned = small;
    turned.rect = {1060, 100, 100, 100};
    turned.rotationDeg = 45;
    Draw({turned});
    EXPECT_EQ(drawer->Stats().sprites.entries, 1u);
    EXPECT_EQ(drawer->Stats().commandsDrawn, 1u);
}

}  // namespace
