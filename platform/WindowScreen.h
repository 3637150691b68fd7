#pragma once
// The screen of a desktop window: its size is the portrait phone screen the layout is made
// for, and the render resolution is the window's off-screen target. Staying awake needs
// nothing (the window backend keeps the screen saver off); the frame rate is kept here for
// the main loop to pace itself by.
#include "platform/Screen.h"

namespace platform {

class WindowScreen final : public Screen {
public:
    explicit WindowScreen(Window& window) : window_(&window) {}

    PixelSize CurrentResolution() const override { return window_->NativeResolution(); }
    void SetResolution(PixelSize size, bool fullScreen) override {
        fullScreen_ = fullScreen;
        window_->SetRenderResolution(size);
    }
    void SetNeverSleep(bool on) override { neverSleep_ = on; }
    void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }

    bool neverSleep() const { return neverSleep_; }
    bool fullScreen() const { return fullScreen_; }
    // 0 until the game asks for a rate.
    int targetFrameRate() const { return targetFrameRate_; }

private:
    Window* window_;
    bool neverSleep_ = false;
    bool fullScreen_ = false;
    int targetFrameRate_ = 0;
};

}  // namespace platform
