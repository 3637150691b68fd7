#pragma once
// The game's window: where input comes from and frames go to. The SDL backend opens a real
// window; the headless one draws nothing and reads queued input, for tests and --headless.
#include "platform/DrawList.h"
#include "platform/InputProvider.h"

namespace platform {

struct PixelSize {
    int width = 0, height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// Poll (from InputProvider) returns everything that happened since the previous call, with
// touches in design units, so a window serves as the engine's input source.
class Window : public InputProvider {
public:
    // Draws one frame and shows it.
    virtual void Present(const DrawList& frame) = 0;

    // The off-screen size frames are drawn at before they are scaled into the window (the
    // graphics option lowers it). Sizes below 1 x 1 are raised to it.
    virtual void SetRenderResolution(PixelSize size) = 0;
    virtual PixelSize RenderResolution() const = 0;
    // The full-quality screen size the render resolution is a fraction of: the portrait
    // phone screen the layout is made for (1080 x 1920).
    virtual PixelSize NativeResolution() const = 0;

    virtual const TextMetrics& Metrics() const = 0;
};

}  // namespace platform
