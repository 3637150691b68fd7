#include "platform/sdl/DisplayAvailable.h"

#include <gtest/gtest.h>

#include <string>

#include "SdlTestSupport.h"
#include "platform/sdl/SdlWindow.h"

using platform::sdl::DisplayAvailable;

namespace {

TEST(DisplayAvailableTest, TheDummyDriverCountsAsADisplay) {
    sdltest::UseDummyDrivers();
    sdltest::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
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

TEST(DisplayAvailableTest, AnUnknownDriverIsNoDisplay) {
    sdltest::ScopedEnv driver("SDL_VIDEODRIVER", "no_such_driver");
    std::string reason;
    EXPECT_FALSE(DisplayAvailable(&reason));
    EXPECT_FALSE(reason.empty());
}

}  // namespace
