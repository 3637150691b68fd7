// The windowed stretch must give every pixel exactly as SDL's own filtered stretch of the whole
// picture gives it: shrinking and growing, odd sizes, windows at the edges (where the first and
// last rows and columns are taken alone) and in the middle.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/sdl/DrawListRenderer.h"
#include "platform/sdl/LinearStretch.h"

using platform::sdl::LinearStretch;

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SurfacePtr Noise(int w, int h, uint32_t seed) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
        // Full-range channels, with runs of equal pixels as art has.
        for (int x = 0; x < w; ++x) row[x] = (x % 7 == 3 && x > 0) ? row[x - 1] : static_cast<uint32_t>(random());
    }
    return s;
}

uint32_t PixelOf(const SDL_Surface* s, int x, int y) {
    uint32_t p = 0;
    std::memcpy(&p, static_cast<const uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch + x * 4, 4);
    return p;
}

struct Case {
    int srcW, srcH, wholeW, wholeH;
    SDL_Rect window;
};

TEST(LinearStretchTest, EveryWindowPixelIsSdlsOwn) {
    sdltest::UseDummyDrivers();
    const Case cases[] = {
        {1273, 1273, 928, 928, {194, 0, 540, 760}},      // the wall shrunk, the screen's columns
        {1273, 990, 928, 721, {0, 0, 928, 721}},         // the floor, whole
        {1273, 990, 928, 721, {388, 600, 540, 121}},     // its bottom right corner
        {64, 48, 200, 150, {0, 0, 13, 150}},             // grown: the left edge columns
        {64, 48, 200, 150, {187, 140, 13, 10}},          // grown: the bottom right edge
        {2, 2, 9, 7, {0, 0, 9, 7}},                      // the smallest source
        {97, 61, 96, 60, {1, 1, 95, 59}},                // a hair smaller
        {301, 17, 1000, 3, {333, 1, 111, 2}},            // thin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.srcW << "x" << c.srcH << " -> " << c.wholeW << "x" << c.wholeH << " window "
                                        << c.window.x << "," << c.window.y << " " << c.window.w << "x" << c.window.h);
        ASSERT_TRUE(LinearStretch::Handles(c.srcW, c.srcH, c.wholeW, c.wholeH));
        const SurfacePtr src = Noise(c.srcW, c.srcH, static_cast<uint32_t>(c.srcW * 31 + c.wholeH));
        const SurfacePtr whole(SDL_CreateRGBSurfaceWithFormat(0, c.wholeW, c.wholeH, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_EQ(SDL_SoftStretchLinear(src.get(), nullptr, whole.get(), nullptr), 0) << SDL_GetError();
        // Into a bigger picture with a gap round the window, so a pixel written outside shows.
        const int pad = 3;
        const SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, c.window.w + 2 * pad, c.window.h + 2 * pad, 32,
                                                            SDL_PIXELFORMAT_ARGB8888));
        SDL_FillRect(out.get(), nullptr, 0x12345678u);
        auto* at = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + pad * out->pitch) + pad;
        LinearStretch::Window(static_cast<const uint32_t*>(src->pixels), c.srcW, c.srcH, src->pitch, c.wholeW, c.wholeH,
                              c.window, at, out->pitch);
        int wrong = 0;
        for (int y = 0; y < out->h; ++y)
            for (int x = 0; x < out->w; ++x) {
                const bool inside = x >= pad && y >= pad && x < pad + c.window.w && y < pad + c.window.h;
                const uint32_t want = inside ? PixelOf(whole.get(), c.window.x + x - pad, c.window.y + y - pad) : 0x12345678u;
                if (PixelOf(out.get(), x, y) != want && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x - pad << "," << y - pad << ": " << std::hex << PixelOf(out.get(), x, y)
                                  << " instead of " << want;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(LinearStretchTest, SourcesSdlWouldReadPastAreRefused) {
    EXPECT_FALSE(LinearStretch::Handles(1, 10, 5, 5));
    EXPECT_FALSE(LinearStretch::Handles(10, 1, 5, 5));
    EXPECT_FALSE(LinearStretch::Handles(10, 10, 0, 5));
    EXPECT_FALSE(LinearStretch::Handles(40000, 10, 5, 5));
}

}  // namespace

namespace {

using namespace platform;
using namespace platform::sdl;

// 400 x 1600 units: a column of circles, on an opaque backdrop or on nothing.
std::string TallSvg(bool backdrop) {
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="1600" viewBox="0 0 400 1600">)";
    if (backdrop) svg += R"(<rect x="0" y="0" width="400" height="1600" fill="#FFE3EE"/>)";
    for (int i = 0; i < 16; ++i)
        svg += "<circle cx=\"" + std::to_string(100 + (i % 3) * 100) + "\" cy=\"" + std::to_string(50 + i * 100) +
               "\" r=\"61\" fill=\"" + (i % 2 ? "#4FD1C5" : "#FF6FA5") + "\"/>";
    return svg + "</svg>";
}

// Two software targets drawing the same frames, one stretching big sprites straight into its
// surface and one leaving every draw to SDL: their pictures must be the same to the byte.
class StretchIntoTargetTest : public ::testing::Test {
protected:
    struct Target {
        SDL_Surface* surface = nullptr;
        SDL_Renderer* renderer = nullptr;
        std::unique_ptr<DrawListRenderer> drawer;
        ~Target() {
            drawer.reset();
            if (renderer) SDL_DestroyRenderer(renderer);
            if (surface) SDL_FreeSurface(surface);
        }
    };
    static void SetUpTestSuite() { sdltest::UseDummyDrivers(); }
    void Open(Target& t, bool direct) {
        t.surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(t.surface, nullptr);
        t.renderer = SDL_CreateSoftwareRenderer(t.surface);
        ASSERT_NE(t.renderer, nullptr);
        t.drawer = std::make_unique<DrawListRenderer>(t.renderer, sprites, sdltest::Fonts());
        if (direct) t.drawer->SetTargetSurface(t.surface);
    }
    // The same target twice: one drawing directly, one leaving every draw to SDL.
    void OpenPair(Target& direct, Target& sdl) {
        Open(direct, true);
        Open(sdl, false);
    }
    // An opaque fill of the whole screen, under what a case draws.
    static DrawRect Backdrop(Color color) {
        DrawRect r;
        r.rect = {0, 0, 1080, 1920};
        r.color = color;
        return r;
    }
    void Draw(Target& t, const std::vector<DrawCommand>& commands) {
        DrawList frame;
        frame.clear = {30, 60, 90, 255};
        frame.commands = commands;
        t.drawer->Draw(frame, 540, 960);
        SDL_RenderPresent(t.renderer);
    }
    static int Differing(const Target& a, const Target& b) {
        int n = 0;
        for (int y = 0; y < 960; ++y)
            n += std::memcmp(static_cast<const uint8_t*>(a.surface->pixels) + static_cast<std::ptrdiff_t>(y) * a.surface->pitch,
                             static_cast<const uint8_t*>(b.surface->pixels) + static_cast<std::ptrdiff_t>(y) * b.surface->pitch,
                             540 * 4) != 0;
        return n;
    }

    sdltest::TempAssets assets;
    // Before the library lists the files.
    bool written = (assets.Write("sprites/tall.svg", TallSvg(true)), assets.Write("sprites/dots.svg", TallSvg(false)), true);
    SpriteLibrary sprites{assets.Root()};
};

TEST_F(StretchIntoTargetTest, DrawsWhatSdlDraws) {
    Target direct, sdl;
    OpenPair(direct, sdl);
    const DrawRect under = Backdrop({200, 10, 10, 255});
    DrawSprite over;
    over.sprite = "halves";
    over.rect = {300, 300, 200, 200};
    const struct {
        const char* sprite;
        Rect wall;
        bool clipped;
        Color tint;
        bool stretched;  // whether the draw is one for the straight stretch
        SpriteShader shader = SpriteShader::None;
        float fill = 1;  // revealed from the left
        float turn = 0;
    } frames[] = {
        {"tall", {-191.3f, -850.7f, 1101.4f, 4405.6f}, false, {255, 255, 255, 255}, true},   // shrunk, past three edges
        {"tall", {-191.3f, -2400.2f, 1101.4f, 4405.6f}, false, {255, 255, 255, 255}, true},  // further down the art
        {"tall", {-60.9f, -300.5f, 1201.8f, 4807.2f}, true, {255, 255, 255, 255}, true},     // in a clip
        {"tall", {-191.3f, -850.7f, 1101.4f, 4405.6f}, false, {255, 255, 255, 128}, true},   // faded: SDL blends
        {"tall", {-191.3f, -850.7f, 1101.4f, 4405.6f}, true, {255, 200, 255, 255}, true},    // tinted: SDL tints
        {"dots", {-191.3f, -850.7f, 1101.4f, 4405.6f}, true, {255, 255, 255, 255}, true},    // see-through art
        {"dots", {-301.1f, -900.2f, 2101.4f, 8405.6f}, false, {255, 255, 255, 255}, true},   // grown
        {"tall", {100.0f, 100.0f, 420.0f, 1680.0f}, false, {255, 255, 255, 255}, true},      // inside the target
        // Inside the target SDL clips a scaled draw before it stretches it, in fractions of pixels.
        {"dots", {40.3f, 150.7f, 333.3f, 1333.3f}, true, {255, 255, 255, 255}, true},        // cut at the clip's top left
        {"dots", {500.2f, 700.9f, 350.1f, 1400.4f}, true, {200, 255, 90, 170}, true},        // bottom right, faded, tinted
        {"tall", {10.1f, 10.1f, 990.5f, 250.3f}, false, {255, 255, 255, 255}, true},         // squeezed, opaque: copied
        {"tall", {120.7f, 90.2f, 415.5f, 1662.1f}, true, {255, 255, 255, 255}, true, SpriteShader::Additive},
        {"dots", {120.7f, 90.2f, 415.5f, 1662.1f}, true, {255, 255, 255, 200}, true, SpriteShader::None, 0.37f},  // filled part
        {"dots", {300.3f, 400.6f, 200.2f, 800.8f}, true, {255, 255, 255, 255}, true, SpriteShader::None, 1, 33},  // turned once
        {"dots", {-0.4f, 1500.0f, 30.0f, 500.0f}, true, {255, 255, 255, 255}, false},        // clipped away
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(testing::Message() << f.sprite << " at " << f.wall.x << "," << f.wall.y << " " << f.wall.w << "x" << f.wall.h);
        DrawSprite wall;
        wall.sprite = f.sprite;
        wall.rect = f.wall;
        wall.tint = f.tint;
        wall.shader = f.shader;
        wall.rotationDeg = f.turn;
        if (f.fill < 1) wall.fill = f.fill, wall.fillDirection = FillDirection::Horizontal;
        for (Target* t : {&direct, &sdl}) {
            if (f.clipped)
                Draw(*t, {under, PushClip{{100, 200, 700, 900}}, wall, PopClip{}, over});
            else
                Draw(*t, {under, wall, over});
        }
        EXPECT_EQ(direct.drawer->Stats().stretchedIntoTarget, f.stretched ? 1u : 0u);
        EXPECT_EQ(Differing(direct, sdl), 0) << "rows that differ";
    }
}

}  // namespace

// The big rasters of a software target are kept as pixels of our own; a draw SDL must make (here
// mirrored) gets a texture made from them, and the bands later frames show go into that texture.
// Each frame must still be SDL's own picture, with no band missing.
TEST_F(StretchIntoTargetTest, ARasterKeptAsOwnPixelsDrawsAsATexture) {
    Target direct, sdl;
    OpenPair(direct, sdl);
    const struct {
        float y;
        bool flipY;
        bool stretched;
    } frames[] = {
        {-850.7f, false, true},   // the top bands, stretched straight from our own pixels
        {-850.7f, true, false},   // mirrored: SDL draws it, from a texture made of them
        {-2900.4f, false, true},  // rows no frame showed yet: made into that texture
        {-300.0f, true, false},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(testing::Message() << "top at " << f.y << (f.flipY ? " mirrored" : ""));
        DrawSprite wall;
        wall.sprite = "tall";
        wall.rect = {-191.3f, f.y, 1101.4f, 4405.6f};
        wall.flipY = f.flipY;
        for (Target* t : {&direct, &sdl}) Draw(*t, {wall});
        EXPECT_EQ(direct.drawer->Stats().stretchedIntoTarget, f.stretched ? 1u : 0u);
        EXPECT_EQ(direct.drawer->Stats().sprites.entries, 1u);
        EXPECT_EQ(Differing(direct, sdl), 0) << "rows that differ";
    }
}

TEST_F(StretchIntoTargetTest, TextsBlendAsSdlBlends) {
    Target direct, sdl;
    OpenPair(direct, sdl);
    const DrawRect under = Backdrop({40, 160, 90, 255});
    DrawRect glass;  // a see-through target under some of the texts
    glass.rect = {0, 900, 1080, 400};
    glass.color = {250, 250, 250, 90};
    const auto text = [](const char* utf8, float x, float y, Color color, bool bold = false) {
        DrawText t;
        t.utf8 = utf8;
        t.x = x, t.y = y, t.size = 44, t.bold = bold, t.color = color;
        return t;
    };
    const std::vector<DrawCommand> commands{
        under,
        glass,
        text("Plain white 123", 40, 40, {255, 255, 255, 255}),
        text("Tinted 라이브", 40, 140, {255, 120, 30, 255}, true),
        text("Faded ライブ", 40, 240, {255, 255, 255, 120}),
        text("Both", 40, 340, {30, 200, 255, 77}),
        text("Past the left and top", -60.4f, -12.6f, {255, 255, 255, 255}),
        text("Past the right edge of it", 800, 500, {90, 90, 255, 255}),
        text("On glass", 100, 1000, {255, 255, 255, 200}),
        PushClip{{100, 620, 300, 40}},
        text("Cut by a clip", 60, 600, {255, 255, 0, 255}),
        PopClip{},
        text("Off the bottom", 300, 1900, {255, 255, 255, 255}),
        text("Nowhere", 2000, 100, {255, 255, 255, 255}),
    };
    Draw(direct, commands);
    Draw(sdl, commands);
    EXPECT_EQ(direct.drawer->Stats().blittedIntoTarget, 9u);  // all but the one outside
    EXPECT_EQ(sdl.drawer->Stats().blittedIntoTarget, 0u);
    EXPECT_EQ(Differing(direct, sdl), 0) << "rows that differ";
}

// Sprites drawn at their own raster's size are blitted: copied when opaque, else blended as SDL
// blends them, the part of them a clip or the target's edge lets show.
TEST_F(StretchIntoTargetTest, SpritesAtTheirOwnSizeBlitAsSdlBlits) {
    Target direct, sdl;
    OpenPair(direct, sdl);
    const DrawRect under = Backdrop({200, 10, 10, 255});
    DrawRect glass;  // a see-through target under some of them
    glass.rect = {0, 1000, 1080, 400};
    glass.color = {250, 250, 250, 90};
    const auto sprite = [](const char* name, Rect at, Color tint = {255, 255, 255, 255}) {
        DrawSprite s;
        s.sprite = name;
        s.rect = at;  // 400 x 1600 units: the art's raster at half scale, 200 x 800 pixels
        s.tint = tint;
        return s;
    };
    DrawSprite filled = sprite("dots", {500, 300, 400, 1600}, {255, 255, 255, 230});
    filled.fill = 0.5f, filled.fillDirection = FillDirection::Horizontal, filled.fillInvert = true;  // the right half
    DrawSprite added = sprite("dots", {640, 200, 400, 1600}, {90, 255, 200, 255});
    added.shader = SpriteShader::Additive;
    // A sliver of a shrunk draw is left to SDL; having scaled the texture, SDL still blits it alike.
    DrawSprite sliver = sprite("dots", {100, 100, 350, 1400});
    const std::vector<DrawCommand> commands{
        under,
        glass,
        sprite("tall", {100, 100, 400, 1600}),                          // opaque: copied
        sprite("dots", {-120, 900, 400, 1600}),                         // past the left edge
        sprite("dots", {300, 1000, 400, 1600}, {200, 120, 255, 160}),  // tinted, faded, on glass
        PushClip{{100, 200, 700, 900}},
        filled,  // a filled part, cut by the clip
        added,
        PopClip{},
        sprite("dots", {880, 1500, 400, 1600}),  // past the bottom right corner
        PushClip{{100, 100, 2, 1400}},
        sliver,
        PopClip{},
        sprite("dots", {20, 600, 400, 1600}, {255, 255, 255, 255}),
    };
    Draw(direct, commands);
    Draw(sdl, commands);
    EXPECT_EQ(direct.drawer->Stats().blittedIntoTarget, 7u);  // all but the sliver
    EXPECT_EQ(Differing(direct, sdl), 0) << "rows that differ";
}
