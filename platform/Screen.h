#pragma once
// The device screen as the root object sets it up: its size, the render resolution, staying
// awake and the frame rate the main loop aims for.
#include "platform/Window.h"

namespace platform {

class Screen {
public:
    virtual ~Screen() = default;
    // The screen's full size in pixels.
    virtual PixelSize CurrentResolution() const = 0;
    virtual void SetResolution(PixelSize size, bool fullScreen) = 0;
    virtual void SetNeverSleep(bool on) = 0;
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
};

}  // namespace platform
