/*
 * Checks when DisplayAvailable reports a display, and that SdlWindow::Open returns null where no
 * display server can be reached. The tests set SDL's environment variables before asking, since
 * the answer turns on the driver SDL would pick under them. An invisible driver counts when
 * SDL_VIDEODRIVER names it, but not when SDL merely falls back to it.
 */
#include "platform/sdl/DisplayAvailable.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "SdlTestSupport.h"
#include "platform/sdl/SdlWindow.h"

using platform::sdl::DisplayAvailable;

namespace {

TEST(DisplayAvailableTest, TheDummyDriverCountsAsADisplay) {
    sdltest::UseDummyDrivers();
    sdltest::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    // A non-empty start value shows that success leaves the caller's string alone; an empty one
    // could not tell that from a cleared string.
    std::string reason = "untouched";
    EXPECT_TRUE(DisplayAvailable(&reason));
    EXPECT_EQ(reason, "untouched");
}

TEST(DisplayAvailableTest, NoDisplayServerMeansNoDisplayAndNoWindow) {
    sdltest::ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    sdltest::ScopedEnv display("DISPLAY", nullptr);
    sdltest::ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    std::string reason;
    EXPECT_FALSE(DisplayAvailable(&reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(DisplayAvailable());
    sdltest::TempAssets assets;
    EXPECT_EQ(platform::sdl::SdlWindow::Open({"test", {540, 960}, assets.Root()}), nullptr);
}

TEST(DisplayAvailableTest, SdlsInvisibleFallbackIsNoDisplay) {
    // With no driver named and no display server, SDL quietly picks its offscreen driver.
    sdltest::ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    sdltest::ScopedEnv display("DISPLAY", nullptr);
    sdltest::ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 ? 0 : 1, 0) << SDL_GetError();
    // Read while video is still up: after the quit SDL returns null, from which no std::string can
    // be built.
    const std::string picked = SDL_GetCurrentVideoDriver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // If SDL finds a visible driver even without the two display variables, no fallback took place
    // and the expectations below do not apply.
    if (picked != "offscreen" && picked != "dummy") GTEST_SKIP() << "a real driver works here: " << picked;
    std::string reason;
    EXPECT_FALSE(DisplayAvailable(&reason));
    EXPECT_NE(reason.find("no X11 or Wayland display"), std::string::npos) << reason;
    sdltest::TempAssets assets;
    EXPECT_EQ(platform::sdl::SdlWindow::Open({"test", {540, 960}, assets.Root()}), nullptr);

    // Asked for by name, the same driver is what the caller wants.
    sdltest::ScopedEnv named("SDL_VIDEODRIVER", picked.c_str());
    EXPECT_TRUE(DisplayAvailable());
}

TEST(DisplayAvailableTest, AnUnknownDriverIsNoDisplay) {
    sdltest::ScopedEnv driver("SDL_VIDEODRIVER", "no_such_driver");
    std::string reason;
    EXPECT_FALSE(DisplayAvailable(&reason));
    EXPECT_FALSE(reason.empty());
}

}  // namespace
