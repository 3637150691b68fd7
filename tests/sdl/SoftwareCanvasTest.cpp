/*
 * Draws short command lists into an off-screen canvas and reads single pixels back to see where
 * things landed and in what colour. The usual canvas is 540 x 960 for a design space of 1080 x
 * 1920, so commands are given in design units and At() halves them, while PixelAt takes canvas
 * pixels. Each Draw starts again from the clear colour, which lets one test draw several frames in
 * turn. Sprites come from a temporary assets folder through a library that the canvas draws from.
 * Besides shapes, clips, sprites, fills and text, the tests cover broken input and PNG files,
 * including a screenshot taken without a display.
 */
#include "platform/sdl/SoftwareCanvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SdlTestSupport.h"
#include "platform/Log.h"
#include "platform/sdl/Screenshot.h"

using namespace platform;
using namespace platform::sdl;

namespace {

// Neither black nor close to any of the colours drawn, so bare canvas can be told from the black
// letterbox bars and from art, even within the tolerance of Near.
constexpr Color kClear{20, 18, 30, 255};
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kGreen{0, 255, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};
constexpr Color kBlack{0, 0, 0, 255};

::testing::AssertionResult Near(Color got, Color want, int tolerance = 6) {
    auto d = [](uint8_t a, uint8_t b) { return std::abs(static_cast<int>(a) - static_cast<int>(b)); };
    // The tolerance holds for each channel by itself, alpha included; differences are not added
    // up.
    if (d(got.r, want.r) <= tolerance && d(got.g, want.g) <= tolerance && d(got.b, want.b) <= tolerance &&
        d(got.a, want.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ","
                                         << int(got.a) << ") want (" << int(want.r) << "," << int(want.g) << ","
                                         << int(want.b) << "," << int(want.a) << ")";
}

DrawList Frame(std::initializer_list<DrawCommand> commands) {
    DrawList list;
    list.clear = kClear;
    list.commands = commands;
    return list;
}

DrawSprite Sprite(std::string name, Rect rect) {
    DrawSprite s;
    s.sprite = std::move(name);
    s.rect = rect;
    return s;
}

// Half-size canvas: one pixel is two design units.
class SoftwareCanvasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sdltest::UseDummyDrivers(); }

    // The order of these members matters: the files are written before the library is built on
    // their folder, and the library exists before the canvas that uses it.
    sdltest::TempAssets assets;
    SpriteLibrary sprites{assets.Root()};
    SoftwareCanvas canvas{{540, 960}, sprites, sdltest::Fonts()};

    // Only right for the half-size canvas: design (300, 400) is pixel (150, 200). Tests with
    // canvases of another size call PixelAt directly.
    Color At(float designX, float designY) const {
        return canvas.PixelAt(static_cast<int>(designX / 2), static_cast<int>(designY / 2));
    }
};

TEST_F(SoftwareCanvasTest, RectsLandWhereTheDesignSpaceSaysAndBlend) {
    ASSERT_TRUE(canvas.Ok());
    // The red covers x 100 to 400 and y 200 to 600, the white only its left half. White at alpha
    // 128 over red leaves red at 255 and lifts green and blue from 0 to 128.
    canvas.Draw(Frame({DrawRect{{100, 200, 300, 400}, kRed, 0},
                       DrawRect{{100, 200, 150, 400}, Color{255, 255, 255, 128}, 0}}));
    EXPECT_TRUE(Near(At(10, 10), kClear));
    EXPECT_TRUE(Near(At(300, 400), kRed));             // red only
    EXPECT_TRUE(Near(At(150, 400), {255, 128, 128, 255}, 8));  // half white over red
    EXPECT_TRUE(Near(At(420, 400), kClear));           // just right of the rect
    EXPECT_TRUE(Near(At(300, 620), kClear));           // just below it
    EXPECT_EQ(canvas.LastDrawn(), 2u);
}

TEST_F(SoftwareCanvasTest, RoundedCornersLeaveTheCornerEmpty) {
    canvas.Draw(Frame({DrawRect{{100, 100, 400, 400}, kRed, 100}}));
    // The arc of this corner has its centre at (200, 200) and radius 100; (104, 104) is about 136
    // away from it.
    EXPECT_TRUE(Near(At(104, 104), kClear));  // inside the square, outside the arc
    EXPECT_TRUE(Near(At(300, 300), kRed));
    EXPECT_TRUE(Near(At(300, 104), kRed));  // straight edge between the corners
    EXPECT_TRUE(Near(At(104, 300), kRed));

    // Translucent: every covered pixel is blended exactly once, seams and corners included.
    canvas.Draw(Frame({DrawRect{{100, 100, 400, 400}, {255, 255, 255, 128}, 100}}));
    const Color once = canvas.PixelAt(150, 150);
    // Half of the clear colour plus 128: for red, 20 * 127 / 255 + 128 is about 138. Blending a
    // second time would give about 197, far outside the tolerance.
    EXPECT_TRUE(Near(once, {137, 136, 142, 255}, 3));
    int covered = 0;
    // Pixels 50 to 249 are exactly the square in canvas pixels, so each pixel in it is either
    // untouched or blended once.
    for (int y = 50; y < 250; ++y)
        for (int x = 50; x < 250; ++x) {
            const Color c = canvas.PixelAt(x, y);
            if (c == kClear) continue;
            ++covered;
            ASSERT_TRUE(Near(c, once, 3)) << x << "," << y;  // twice would be far brighter
        }
    // The lower bound is 40000 - 2500 = 37500. A corner of radius 50 really loses about 537 pixels
    // and not 625, which leaves room for the soft edge.
    EXPECT_GT(covered, 200 * 200 - 4 * 50 * 50 / 4);  // the square minus roughly the four corner cut-offs
    EXPECT_LT(covered, 200 * 200);
}

TEST_F(SoftwareCanvasTest, LetterboxBarsAreBlackAndNothingDrawsOnThem) {
    // 600 x 960 is wider than the design aspect: a 540-wide box with 30-pixel bars.
    SoftwareCanvas wide({600, 960}, sprites, sdltest::Fonts());
    // A pop with nothing pushed must not lift the limit to the design area. The rect would reach
    // from pixel -220 to 780 and so cover both bars if it were not cut.
    wide.Draw(Frame({PopClip{}, DrawRect{{-500, 0, 2000, 1920}, kRed, 0}}));
    EXPECT_TRUE(Near(wide.PixelAt(10, 480), kBlack));
    EXPECT_TRUE(Near(wide.PixelAt(590, 480), kBlack));
    // The box spans pixels 30 to 569, so these two lie one pixel inside its edges.
    EXPECT_TRUE(Near(wide.PixelAt(31, 480), kRed));
    EXPECT_TRUE(Near(wide.PixelAt(568, 480), kRed));

    // Taller than the design aspect: bars above and below.
    SoftwareCanvas tall({540, 1060}, sprites, sdltest::Fonts());
    // An empty list still clears the box and paints the bars. The 100 spare rows split into 50
    // above and 50 below, so the box ends at row 1009.
    tall.Draw(Frame({}));
    EXPECT_TRUE(Near(tall.PixelAt(270, 20), kBlack));
    EXPECT_TRUE(Near(tall.PixelAt(270, 60), kClear));
    EXPECT_TRUE(Near(tall.PixelAt(270, 1040), kBlack));
}

TEST_F(SoftwareCanvasTest, ClipsNestAndPopBackToTheOuterOne) {
    // The inner clip is cut by the outer one, leaving x 200 to 540 and y 200 to 960 for the red.
    // The green lies wholly below the outer clip and shows nothing, and the blue comes after both
    // pops.
    canvas.Draw(Frame({PushClip{{0, 0, 540, 960}},
                       PushClip{{200, 200, 1000, 1000}},
                       DrawRect{{0, 0, 1080, 1920}, kRed, 0},  // only the intersection shows
                       PopClip{},
                       DrawRect{{0, 1000, 1080, 200}, kGreen, 0},  // outer clip again
                       PopClip{},
                       DrawRect{{0, 1600, 1080, 200}, kBlue, 0},  // unclipped
                       PopClip{}}));                              // unmatched: harmless
    EXPECT_TRUE(Near(At(300, 300), kRed));
    EXPECT_TRUE(Near(At(100, 100), kClear));
    EXPECT_TRUE(Near(At(700, 300), kClear));
    EXPECT_TRUE(Near(At(100, 1100), kClear));  // below the outer clip
    EXPECT_TRUE(Near(At(300, 900), kRed));
    EXPECT_TRUE(Near(At(800, 1700), kBlue));

    // These clips have no common area. An empty intersection must hide everything and not be taken
    // for having no clip at all.
    canvas.Draw(Frame({PushClip{{100, 100, 100, 100}}, PushClip{{500, 500, 100, 100}},
                       DrawRect{{0, 0, 1080, 1920}, kRed, 0}, PopClip{}, PopClip{}}));
    EXPECT_TRUE(Near(At(150, 150), kClear));  // disjoint clips show nothing
    EXPECT_TRUE(Near(At(550, 550), kClear));
}

TEST_F(SoftwareCanvasTest, SpritesTintFlipAndRotate) {
    canvas.Draw(Frame({Sprite("halves", {0, 0, 400, 400})}));
    EXPECT_TRUE(Near(At(100, 200), kGreen));
    EXPECT_TRUE(Near(At(300, 200), kBlue));

    DrawSprite flipped = Sprite("halves", {0, 0, 400, 400});
    // Mirroring swaps the halves inside the same rect; the sprite does not move.
    flipped.flipX = true;
    canvas.Draw(Frame({flipped}));
    EXPECT_TRUE(Near(At(100, 200), kBlue));
    EXPECT_TRUE(Near(At(300, 200), kGreen));

    // Half a turn puts the green half on the right as well.
    DrawSprite turned = Sprite("halves", {0, 0, 400, 400});
    turned.rotationDeg = 180;
    canvas.Draw(Frame({turned}));
    EXPECT_TRUE(Near(At(100, 200), kBlue, 12));
    EXPECT_TRUE(Near(At(300, 200), kGreen, 12));

    // A sprite in a sub-folder, found by its name alone, and tinted.
    DrawSprite tinted = Sprite("white", {0, 0, 400, 200});
    tinted.tint = {255, 128, 0, 255};
    canvas.Draw(Frame({tinted}));
    // Tinting multiplies the channels, so pure white comes out as the tint itself.
    EXPECT_TRUE(Near(At(200, 100), {255, 128, 0, 255}));
}

// Turns are clockwise on screen, after the mirror; the software canvas keeps turned rasters, so
// the same turn drawn again lands the same.
TEST_F(SoftwareCanvasTest, QuarterTurnsAndMirroredTurnsLandTheirHalves) {
    // A clockwise quarter turn brings the green left half to the top. Mirrored first, green starts
    // on the right and ends at the bottom; turning before mirroring would leave it at the top.
    // 270.2 degrees must land like -90.
    const struct {
        float deg;
        bool flip;
        float greenX, greenY, blueX, blueY;
    } cases[] = {{90, false, 200, 100, 200, 300}, {-90, false, 200, 300, 200, 100},
                 {90, true, 200, 300, 200, 100}, {270.2f, false, 200, 300, 200, 100}};
    for (const auto& c : cases) {
        for (int again = 0; again < 2; ++again) {
            DrawSprite turned = Sprite("halves", {0, 0, 400, 400});
            turned.rotationDeg = c.deg;
            turned.flipX = c.flip;
            canvas.Draw(Frame({turned}));
            EXPECT_TRUE(Near(At(c.greenX, c.greenY), kGreen, 12)) << c.deg << (c.flip ? " flipped" : "");
            EXPECT_TRUE(Near(At(c.blueX, c.blueY), kBlue, 12)) << c.deg << (c.flip ? " flipped" : "");
        }
    }
    // An opaque sprite drawn see-through still blends with what lies below.
    DrawSprite faint = Sprite("halves", {0, 0, 400, 400});
    faint.tint = {255, 255, 255, 128};
    canvas.Draw(Frame({faint}));
    // Alpha 128 over the clear colour: green is 128 + 18 * 127 / 255, about 137, and red and blue
    // keep about half of 20 and 30.
    EXPECT_TRUE(Near(At(100, 200), {10, 136, 15, 255}, 12));
}

TEST_F(SoftwareCanvasTest, LinearFillsRevealTheRightPart) {
    struct Case {
        FillDirection direction;
        bool invert;
        float fill;
        bool topLeft, topRight, bottomLeft, bottomRight;
    };
    // The four flags say which quarters of the sprite show. Inverting a half horizontal fill, for
    // example, moves it from the left quarters to the right ones.
    const Case cases[] = {
        {FillDirection::Horizontal, false, 0.5f, true, false, true, false},
        {FillDirection::Horizontal, true, 0.5f, false, true, false, true},
        {FillDirection::Vertical, false, 0.5f, false, false, true, true},  // grows from the bottom
        {FillDirection::Vertical, true, 0.5f, true, true, false, false},
        {FillDirection::Horizontal, false, 0.0f, false, false, false, false},
        {FillDirection::Horizontal, false, 7.0f, true, true, true, true},  // clamped to 1
        {FillDirection::None, false, 0.1f, true, true, true, true},        // no direction, no fill
    };
    for (const Case& c : cases) {
        // The sprite is one solid colour, so a sampled point tells only whether the fill reached
        // it.
        DrawSprite s = Sprite("white", {0, 0, 400, 400});
        s.fillDirection = c.direction;
        s.fillInvert = c.invert;
        s.fill = c.fill;
        canvas.Draw(Frame({s}));
        SCOPED_TRACE(::testing::Message() << "direction " << int(c.direction) << " invert " << c.invert << " fill "
                                          << c.fill);
        const Color white{255, 255, 255, 255};
        EXPECT_TRUE(Near(At(100, 100), c.topLeft ? white : kClear));
        EXPECT_TRUE(Near(At(300, 100), c.topRight ? white : kClear));
        EXPECT_TRUE(Near(At(100, 300), c.bottomLeft ? white : kClear));
        EXPECT_TRUE(Near(At(300, 300), c.bottomRight ? white : kClear));
    }
}

TEST_F(SoftwareCanvasTest, RadialFillSweepsClockwiseFromTwelve) {
    const Color white{255, 255, 255, 255};
    DrawSprite s = Sprite("white", {0, 0, 400, 400});
    s.fillDirection = FillDirection::Radial360;
    s.fill = 0.25f;
    canvas.Draw(Frame({s}));
    EXPECT_TRUE(Near(At(300, 100), white));  // top-right quarter
    EXPECT_TRUE(Near(At(100, 100), kClear));
    EXPECT_TRUE(Near(At(300, 300), kClear));

    s.fillInvert = true;  // anticlockwise: the top-left quarter
    canvas.Draw(Frame({s}));
    EXPECT_TRUE(Near(At(100, 100), white));
    EXPECT_TRUE(Near(At(300, 100), kClear));

    s.fillInvert = false;
    // Three quarters clockwise cover everything but the top-left, the quarter that comes last.
    s.fill = 0.75f;
    canvas.Draw(Frame({s}));
    EXPECT_TRUE(Near(At(300, 300), white));
    EXPECT_TRUE(Near(At(100, 300), white));
    EXPECT_TRUE(Near(At(100, 100), kClear));
}

TEST_F(SoftwareCanvasTest, MissingAndRefusedSpritesDrawAPlaceholderAndAreLoggedOnce) {
    LogCapture log;
    // The first frame reads its sprites on several threads; a name drawn twice is read once.
    const DrawList frame = Frame({Sprite("no_such_art", {0, 0, 400, 400}), Sprite("../secret", {400, 0, 400, 400}),
                                  Sprite("/etc/passwd", {0, 400, 400, 400}), Sprite("no_such_art", {400, 400, 400, 400})});
    // Drawn twice so that the log can show that a name already reported stays quiet in later
    // frames.
    canvas.Draw(frame);
    canvas.Draw(frame);
    // The checker alternates magenta and a dark purple; both cells are far from the clear colour.
    auto isPlaceholder = [](Color c) { return (c.r == 255 && c.g == 0 && c.b == 255) || (c.r == 32 && c.b == 32 && c.g == 0); };
    int magenta = 0;
    for (int y = 0; y < 200; y += 7)
        for (int x = 0; x < 200; x += 7) {
            const Color c = canvas.PixelAt(x, y);
            EXPECT_TRUE(isPlaceholder(c)) << x << "," << y;
            magenta += c.r == 255 ? 1 : 0;
        }
    EXPECT_GT(magenta, 100);
    // These pixels lie in the rects of the two refused names, which must look just like a missing
    // sprite.
    EXPECT_TRUE(isPlaceholder(canvas.PixelAt(300, 100)));
    EXPECT_TRUE(isPlaceholder(canvas.PixelAt(100, 300)));

    const std::string& text = log.Text();
    auto count = [&](const std::string& s) {
        std::size_t n = 0;
        for (auto p = text.find(s); p != std::string::npos; p = text.find(s, p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("missing sprite: no_such_art"), 1u);
    EXPECT_EQ(count("sprite name refused: ../secret"), 1u);
    EXPECT_EQ(count("sprite name refused: /etc/passwd"), 1u);
    // Three different names, though each frame has four sprites: refused names count as missing
    // and a repeated one counts once.
    EXPECT_EQ(sprites.MissingCount(), 3u);
    // A file of that name does exist just above the sprites folder, so the name has to be refused
    // and not merely fail to be found.
    EXPECT_FALSE(sprites.NaturalSize("../secret").has_value());
}

TEST_F(SoftwareCanvasTest, NaturalSizesComeFromTheSvg) {
    ASSERT_TRUE(sprites.NaturalSize("white").has_value());
    // This file has only a width and a height, while halves has a viewBox as well; both must give
    // their size.
    EXPECT_EQ(*sprites.NaturalSize("white"), (SvgSize{200, 100}));
    EXPECT_EQ(*sprites.NaturalSize("halves"), (SvgSize{100, 100}));
    // Rasters keep the aspect inside the box asked for.
    const PixelImage image = sprites.Rasterize("white", 100, 100);
    EXPECT_EQ(image.width, 100);
    EXPECT_EQ(image.height, 50);
    EXPECT_TRUE(sprites.Rasterize("nothing", 10, 10).Empty());
}

TEST_F(SoftwareCanvasTest, BrokenNumbersAreSkippedNotDrawn) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    DrawText text;
    text.utf8 = "x";
    text.x = inf;
    canvas.Draw(Frame({DrawRect{{nan, 0, 100, 100}, kRed, 0}, DrawRect{{0, 0, 1e30f, 100}, kRed, 0},
                       Sprite("white", {0, 0, inf, 10}), text, PushClip{{0, 0, nan, 5}}, PopClip{},
                       DrawRect{{0, 0, -100, 100}, kRed, 0}}));
    EXPECT_EQ(canvas.LastDrawn(), 0u);
    // The six are the NaN rect, the huge rect, the sprite, the text, the broken clip and the
    // negative width. The pop is not counted.
    EXPECT_EQ(canvas.LastSkipped(), 6u);
    EXPECT_TRUE(Near(At(20, 20), kClear));

    // A broken clip hides what it holds, and its pop does not undo the clip around it.
    canvas.Draw(Frame({PushClip{{0, 0, 540, 960}}, PushClip{{0, 0, nan, 100}}, DrawRect{{0, 0, 1080, 1920}, kRed, 0},
                       PopClip{}, DrawRect{{0, 0, 1080, 1920}, kBlue, 0}, PopClip{}}));
    // Even a broken clip has to take its place on the stack. If it were dropped, the first pop
    // would remove the outer clip and the blue would spill over (800, 1500).
    EXPECT_TRUE(Near(At(100, 100), kBlue));
    EXPECT_TRUE(Near(At(800, 1500), kClear));
}

TEST_F(SoftwareCanvasTest, TextDrawsGlyphPixelsInItsColour) {
    if (!sdltest::Fonts().Ready()) GTEST_SKIP() << "no CJK font installed";
    for (const std::string text : {"Hello", "한국어", "ひらがな", "カタカナ", "漢字"}) {
        DrawText t;
        t.utf8 = text;
        t.x = 100;
        t.y = 100;
        t.size = 80;
        t.color = {255, 255, 0, 255};
        canvas.Draw(Frame({t}));
        int inked = 0, strayOutside = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 540; ++x) {
                const Color c = canvas.PixelAt(x, y);
                // Counts only pixels close to full yellow. The clear colour fails on red and
                // green, and faint edge pixels are left out.
                const bool ink = c.r > 200 && c.g > 200 && c.b < 80;
                if (!ink) continue;
                // The text starts at design (100, 100), which is pixel (50, 50). The box allows 60
                // rows for a size of 40 pixels; ink beyond it means the text was misplaced or
                // drawn too large.
                const bool inBox = x >= 50 && x < 50 + 300 && y >= 50 && y < 50 + 60;
                (inBox ? inked : strayOutside) += 1;
            }
        EXPECT_GT(inked, 50) << text;
        EXPECT_EQ(strayOutside, 0) << text;
    }
}

TEST_F(SoftwareCanvasTest, PngsAreWrittenAndReadBack) {
    sdltest::TempAssets out;
    const std::string path = (out.Root() / "shot.png").string();
    canvas.Draw(Frame({DrawRect{{0, 0, 540, 960}, kRed, 0}}));
    ASSERT_TRUE(canvas.SavePng(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 540);
    EXPECT_EQ(loaded->h, 960);
    // RGBA32 means red, green, blue, alpha in byte order on any machine, so the four bytes can be
    // read directly as a colour.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    const auto* p = static_cast<const uint8_t*>(rgba->pixels) + 10 * rgba->pitch + 10 * 4;
    EXPECT_TRUE(Near({p[0], p[1], p[2], p[3]}, kRed));
    // The red covers only pixels 0 to 269 across and 0 to 479 down, so this point far below and to
    // the right must still be the clear colour. Checking both catches swapped channels and flipped
    // rows.
    p = static_cast<const uint8_t*>(rgba->pixels) + 900 * rgba->pitch + 500 * 4;
    EXPECT_TRUE(Near({p[0], p[1], p[2], p[3]}, kClear));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);

    LogCapture log;
    // The folders do not exist, and saving must report failure and log it instead of creating
    // them.
    EXPECT_FALSE(canvas.SavePng((out.Root() / "no" / "such" / "dir.png").string()));
    EXPECT_TRUE(log.Contains("screenshot not written"));

    // No display at all: screenshots need no video driver.
    sdltest::ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    sdltest::ScopedEnv display("DISPLAY", nullptr);
    sdltest::ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    const std::string viaAssets = (out.Root() / "assets.png").string();
    EXPECT_TRUE(SaveScreenshot(Frame({Sprite("halves", {0, 0, 1080, 1920})}), {108, 192}, viaAssets, assets.Root()));
    EXPECT_TRUE(std::filesystem::file_size(viaAssets) > 0);
}

}  // namespace
