// The window draws through a hardware renderer into a target texture; the screenshots draw
// in software. Both go through DrawListRenderer, and a frame must come out the same. Runs on
// SDL's offscreen video driver (OpenGL through EGL, e.g. Mesa's llvmpipe) and is skipped where
// that is not available, and in sanitizer builds.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "SdlTestSupport.h"
#include "platform/sdl/DrawListRenderer.h"
#include "platform/sdl/SoftwareCanvas.h"

using namespace platform;
using namespace platform::sdl;

namespace {

class GpuRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        // Mesa's GL driver keeps allocations LeakSanitizer reports at exit; they are not ours.
        GTEST_SKIP() << "the GL driver is not checked under the sanitizers";
#endif
        if (const char* old = std::getenv("SDL_VIDEODRIVER")) oldDriver = old;
        envChanged = true;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
        videoStarted = true;
        if (std::string(SDL_GetCurrentVideoDriver()) != "offscreen") GTEST_SKIP() << "video already running elsewhere";
        window = SDL_CreateWindow("gpu", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        if (window == nullptr) GTEST_SKIP() << "no window: " << SDL_GetError();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (renderer == nullptr) GTEST_SKIP() << "no hardware renderer: " << SDL_GetError();
        target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kW, kH);
        if (target == nullptr) GTEST_SKIP() << "no render targets: " << SDL_GetError();
    }
    void TearDown() override {
        drawer.reset();
        if (target) SDL_DestroyTexture(target);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (!envChanged) return;
        if (oldDriver)
            setenv("SDL_VIDEODRIVER", oldDriver->c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }

    // Draws on the GPU and returns the target's pixels as ARGB.
    std::vector<uint32_t> DrawOnGpu(const DrawList& frame) {
        if (!drawer) drawer = std::make_unique<DrawListRenderer>(renderer, sprites, sdltest::Fonts());
        SDL_SetRenderTarget(renderer, target);
        drawer->Draw(frame, kW, kH);
        std::vector<uint32_t> pixels(static_cast<std::size_t>(kW * kH));
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kW * 4), 0);
        SDL_SetRenderTarget(renderer, nullptr);
        return pixels;
    }

    static constexpr int kW = 270, kH = 480;
    std::optional<std::string> oldDriver;
    bool envChanged = false, videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* target = nullptr;
    sdltest::TempAssets assets;
    SpriteLibrary sprites{assets.Root()};
    std::unique_ptr<DrawListRenderer> drawer;
};

TEST_F(GpuRendererTest, AFrameLooksTheSameOnTheGpuAsInSoftware) {
    DrawList frame;
    frame.commands.push_back(DrawRect{{40, 40, 1000, 400}, {255, 80, 40, 255}, 80});
    frame.commands.push_back(PushClip{{0, 500, 540, 900}});
    frame.commands.push_back(DrawRect{{0, 0, 1080, 1920}, {40, 200, 90, 255}, 0});
    frame.commands.push_back(PopClip{});
    DrawSprite halves;
    halves.sprite = "halves";
    halves.rect = {600, 600, 400, 400};
    halves.flipX = true;
    frame.commands.push_back(halves);
    DrawSprite radial;
    radial.sprite = "white";
    radial.rect = {600, 1200, 400, 400};
    radial.fillDirection = FillDirection::Radial360;
    radial.fill = 0.25f;
    radial.tint = {0, 0, 255, 255};
    frame.commands.push_back(radial);
    DrawSprite missing;
    missing.sprite = "not_there";
    missing.rect = {100, 1500, 300, 300};
    frame.commands.push_back(missing);

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    ASSERT_EQ(info.flags & SDL_RENDERER_SOFTWARE, 0u) << info.name;
    const std::vector<uint32_t> gpu = DrawOnGpu(frame);
    SoftwareCanvas software({kW, kH}, sprites, sdltest::Fonts());
    software.Draw(frame);

    // Sample away from edges, where filtering and rasterization rules may differ by a pixel.
    const int points[][2] = {{135, 55},  {20, 30},  {60, 200}, {200, 200}, {190, 190},
                             {210, 190}, {230, 330}, {180, 330}, {230, 380}, {50, 400}, {260, 470}};
    // The frame is not blank: the samples cover the rect, the clipped fill, both halves of the
    // flipped sprite, the swept quarter and the placeholder.
    EXPECT_EQ(software.PixelAt(135, 55), (Color{255, 80, 40, 255}));
    EXPECT_EQ(software.PixelAt(60, 200), (Color{40, 200, 90, 255}));
    EXPECT_NE(software.PixelAt(50, 400), software.PixelAt(260, 470));
    EXPECT_EQ(software.PixelAt(200, 200), (Color{0, 255, 0, 255}));  // flipped: green on the right
    EXPECT_EQ(software.PixelAt(230, 330), (Color{0, 0, 255, 255}));
    for (const auto& p : points) {
        const uint32_t g = gpu[static_cast<std::size_t>(p[1] * kW + p[0])];
        const Color s = software.PixelAt(p[0], p[1]);
        SCOPED_TRACE(::testing::Message() << "at " << p[0] << "," << p[1]);
        EXPECT_NEAR(static_cast<int>((g >> 16) & 0xFF), s.r, 8);
        EXPECT_NEAR(static_cast<int>((g >> 8) & 0xFF), s.g, 8);
        EXPECT_NEAR(static_cast<int>(g & 0xFF), s.b, 8);
    }
}

TEST_F(GpuRendererTest, ShadedSpritesLookTheSameOnTheGpuAsInSoftware) {
    DrawList frame;
    frame.commands.push_back(DrawRect{{0, 0, 1080, 1920}, {100, 100, 100, 255}, 0});
    const auto sprite = [](const char* name, Rect rect, SpriteShader shader, Color tint) {
        DrawSprite s;
        s.sprite = name;
        s.rect = rect;
        s.shader = shader;
        s.tint = tint;
        return s;
    };
    frame.commands.push_back(sprite("halves", {40, 40, 400, 400}, SpriteShader::Grayscale, {255, 255, 255, 255}));
    frame.commands.push_back(sprite("halves", {600, 40, 400, 400}, SpriteShader::Silhouette, {255, 128, 0, 255}));
    frame.commands.push_back(sprite("white", {40, 600, 400, 400}, SpriteShader::Additive, {100, 50, 0, 255}));
    frame.commands.push_back(sprite("white", {600, 600, 400, 400}, SpriteShader::None, {100, 50, 0, 255}));

    const std::vector<uint32_t> gpu = DrawOnGpu(frame);
    SoftwareCanvas software({kW, kH}, sprites, sdltest::Fonts());
    software.Draw(frame);
    // Grey of green, grey of blue, the silhouette's two halves, additive and plain.
    const int points[][2] = {{35, 60}, {85, 60}, {175, 60}, {225, 60}, {60, 200}, {200, 200}};
    EXPECT_EQ(software.PixelAt(35, 60).r, software.PixelAt(35, 60).g);
    EXPECT_EQ(software.PixelAt(225, 60), software.PixelAt(175, 60));
    EXPECT_NE(software.PixelAt(60, 200), software.PixelAt(200, 200));
    for (const auto& p : points) {
        const uint32_t g = gpu[static_cast<std::size_t>(p[1] * kW + p[0])];
        const Color s = software.PixelAt(p[0], p[1]);
        SCOPED_TRACE(::testing::Message() << "at " << p[0] << "," << p[1]);
        EXPECT_NEAR(static_cast<int>((g >> 16) & 0xFF), s.r, 8);
        EXPECT_NEAR(static_cast<int>((g >> 8) & 0xFF), s.g, 8);
        EXPECT_NEAR(static_cast<int>(g & 0xFF), s.b, 8);
    }
}

}  // namespace
