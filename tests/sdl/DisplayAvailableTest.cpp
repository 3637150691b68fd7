#include "platform/sdl/DisplayAvailable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "SdlTestSupport.h"
#include "platform/sdl/SdlWindow.h"

using platform::sdl::DisplayAvailable;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DisplayAvailableTest, TheDummyDriverCountsAsADisplay) {
    sdltest::UseDummyDrivers();
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    std::string reason = "untouched";
    EXPECT_TRUE(DisplayAvailable(&reason));
    EXPECT_EQ(reason, "untouched");
}

TEST(DisplayAvailableTest, NoDisplayServerMeansNoDisplayAndNoWindow) {
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    std::string reason;
    EXPECT_FALSE(DisplayAvailable(&reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(DisplayAvailable());
    sdltest::TempAssets assets;
    EXPECT_EQ(platform::sdl::SdlWindow::Open({"test", {540, 960}, assets.Root()}), nullptr);
}

TEST(DisplayAvailableTest, AnUnknownDriverIsNoDisplay) {
    ScopedEnv driver("SDL_VIDEODRIVER", "no_such_driver");
    std::string reason;
    EXPECT_FALSE(DisplayAvailable(&reason));
    EXPECT_FALSE(reason.empty());
}

}  // namespace
