// Sprite shaders drawn by DrawListRenderer on a software renderer, read back pixel by pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "SoftwareTargetTest.h"

using namespace platform;
using namespace platform::sdl;

namespace {

// Left half blue at half opacity, right half empty, 100 x 100.
constexpr const char* kHalfSeeThroughSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
    R"(<rect x="0" y="0" width="50" height="100" fill="#0000ff" fill-opacity="0.5"/></svg>)";

constexpr Color kGrey{100, 100, 100, 255};

::testing::AssertionResult Near(Color got, Color want, int tolerance = 6) {
    auto d = [](uint8_t a, uint8_t b) { return std::abs(static_cast<int>(a) - static_cast<int>(b)); };
    if (d(got.r, want.r) <= tolerance && d(got.g, want.g) <= tolerance && d(got.b, want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") want (" << int(want.r)
           << "," << int(want.g) << "," << int(want.b) << ")";
}

DrawSprite Sprite(std::string name, Rect rect, SpriteShader shader, Color tint = {}) {
    DrawSprite s;
    s.sprite = std::move(name);
    s.rect = rect;
    s.shader = shader;
    s.tint = tint;
    return s;
}

// Half-size target (one pixel is two design units) with a grey background rect under every frame.
class SpriteShaderRenderTest : public sdltest::SoftwareTargetTest {
protected:
    void SetUp() override { OpenTarget(sprites); }

    void Draw(std::initializer_list<DrawCommand> commands) {
        DrawList frame;
        frame.commands.push_back(DrawRect{{0, 0, 1080, 1920}, kGrey, 0});
        frame.commands.insert(frame.commands.end(), commands);
        drawer->Draw(frame, kW, kH);
        SDL_RenderPresent(renderer);
    }

    sdltest::TempAssets assets;
    // Written before the library lists the folder.
    bool extraArt = (assets.Write("sprites/seethrough.svg", kHalfSeeThroughSvg), true);
    SpriteLibrary sprites{assets.Root()};
};

TEST_F(SpriteShaderRenderTest, GrayscaleTurnsEveryColourGreyByItsBrightness) {
    // Green left, blue right; the second copy has a coloured tint, which must not colour it again.
    Draw({Sprite("halves", {0, 0, 400, 400}, SpriteShader::Grayscale),
          Sprite("halves", {500, 0, 400, 400}, SpriteShader::Grayscale, {255, 255, 0, 255})});
    const Color green = At(100, 200), blue = At(300, 200);
    EXPECT_TRUE(green.r == green.g && green.g == green.b)
        << int(green.r) << "," << int(green.g) << "," << int(green.b);
    EXPECT_TRUE(blue.r == blue.g && blue.g == blue.b)
        << int(blue.r) << "," << int(blue.g) << "," << int(blue.b);
    EXPECT_TRUE(Near(green, {150, 150, 150, 255}, 3));  // green reads much brighter than blue
    EXPECT_TRUE(Near(blue, {29, 29, 29, 255}, 3));
    const Color tinted = At(600, 200);
    EXPECT_TRUE(tinted.r == tinted.g && tinted.g == tinted.b)
        << int(tinted.r) << "," << int(tinted.g) << "," << int(tinted.b);
    EXPECT_LT(tinted.r, green.r);  // yellow is a little darker than white

    // Without the shader the same sprite keeps its colours.
    Draw({Sprite("halves", {0, 0, 400, 400}, SpriteShader::None)});
    EXPECT_TRUE(Near(At(100, 200), {0, 255, 0, 255}));
}

TEST_F(SpriteShaderRenderTest, SilhouetteIsTheTintWithTheSpritesCoverage) {
    Draw({Sprite("halves", {0, 0, 400, 400}, SpriteShader::Silhouette, {255, 128, 0, 255}),
          Sprite("seethrough", {500, 0, 400, 400}, SpriteShader::Silhouette, {255, 0, 0, 255})});
    // Both halves, whatever their colour, come out in the tint.
    EXPECT_TRUE(Near(At(100, 200), {255, 128, 0, 255}));
    EXPECT_TRUE(Near(At(300, 200), {255, 128, 0, 255}));
    // Half-covered art is half red over the grey; the empty half leaves the grey alone.
    EXPECT_TRUE(Near(At(600, 200), {178, 50, 50, 255}, 8));
    EXPECT_TRUE(Near(At(800, 200), kGrey));
}

TEST_F(SpriteShaderRenderTest, AdditiveBrightensWhatLiesBelow) {
    Draw({Sprite("white", {0, 0, 400, 200}, SpriteShader::Additive, {100, 50, 0, 255}),
          // The same sprite plainly, in the same frame: the additive draw must not stick to it.
          Sprite("white", {500, 0, 400, 200}, SpriteShader::None, {100, 50, 0, 255}),
          Sprite("white", {0, 400, 400, 200}, SpriteShader::Additive, {200, 200, 200, 128})});
    EXPECT_TRUE(Near(At(200, 100), {200, 150, 100, 255}));
    EXPECT_TRUE(Near(At(700, 100), {100, 50, 0, 255}));
    // Alpha scales what is added; the sum stops at white.
    EXPECT_TRUE(Near(At(200, 500), {200, 200, 200, 255}, 8));
    Draw({Sprite("white", {0, 0, 400, 200}, SpriteShader::Additive, {255, 255, 255, 255})});
    EXPECT_TRUE(Near(At(200, 100), {255, 255, 255, 255}));
}

TEST_F(SpriteShaderRenderTest, EachSpriteAndShaderPairIsConvertedOnce) {
    const Rect r{0, 0, 400, 400};
    Draw({Sprite("halves", r, SpriteShader::None), Sprite("halves", r, SpriteShader::Grayscale),
          Sprite("halves", r, SpriteShader::Silhouette), Sprite("halves", r, SpriteShader::Additive)});
    const CacheStats first = drawer->Stats().sprites;
    // Plain, grey and silhouette rasters; additive draws the plain one.
    EXPECT_EQ(first.entries, 3u);
    EXPECT_EQ(first.misses, 3u);

    // Many widgets sharing a pair, and the next frame, find it cached.
    Draw({Sprite("halves", r, SpriteShader::Grayscale),
          Sprite("halves", {500, 0, 400, 400}, SpriteShader::Grayscale),
          Sprite("halves", r, SpriteShader::Silhouette)});
    const CacheStats second = drawer->Stats().sprites;
    EXPECT_EQ(second.entries, 3u);
    EXPECT_EQ(second.misses, first.misses);
    EXPECT_EQ(second.hits, first.hits + 3);
    const Color c = At(600, 200);
    EXPECT_TRUE(c.r == c.g && c.g == c.b);
}

// "halves" is 100 x 100: rasters come in half-octave steps of that, the step at or above the
// drawn size; float noise a hair over a step must not double the pixels.
TEST_F(SpriteShaderRenderTest, RastersTakeTheHalfOctaveStepAtOrAboveTheDrawnSize) {
    const struct {
        float pixels;  // drawn side in target pixels (half the design units)
        std::size_t rasterSide;
    } cases[] = {{100.0f, 100}, {100.00006f, 100}, {99.0f, 100}, {101.0f, 142}, {70.8f, 100}, {70.0f, 71}, {70.6f, 71}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pixels);
        drawer->DropTextures();
        Draw({Sprite("halves", {0, 0, c.pixels * 2, c.pixels * 2}, SpriteShader::None)});
        EXPECT_EQ(drawer->Stats().sprites.cost, c.rasterSide * c.rasterSide);
    }
}

TEST_F(SpriteShaderRenderTest, AMissingSpriteWithAShaderStillShowsThePlaceholder) {
    Draw({Sprite("no_such_sprite", {0, 0, 400, 400}, SpriteShader::Silhouette, {0, 0, 0, 255})});
    // The placeholder's magenta squares, not a black shape.
    const Color c = At(10, 10);
    EXPECT_TRUE(Near(c, {255, 0, 255, 255})) << "placeholder expected";
}

}  // namespace
