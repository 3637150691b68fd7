#pragma once
// The game's real window: resizable (540 x 960 by default), the portrait design space
// letterboxed into it. Frames are drawn into an off-screen target of the render resolution
// and scaled into the window, so a lower graphics setting draws fewer pixels. Input comes
// from the mouse (left = finger 0, right = -2, middle = -3), touch screens, Escape or the
// back key, and closing the window.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Letterbox.h"
#include "platform/Window.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SpriteLibrary.h"

namespace platform::sdl {

struct SdlWindowOptions {
    std::string title = "Streamer Life";
    PixelSize size{540, 960};
    std::filesystem::path assetsDir;
};

class SdlWindow final : public Window {
public:
    // Null (and the reason logged) when no window can be opened, e.g. without a display.
    static std::unique_ptr<SdlWindow> Open(const SdlWindowOptions& options);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    InputSnapshot Poll() override;
    void Present(const DrawList& frame) override;

    void SetRenderResolution(PixelSize size) override;
    PixelSize RenderResolution() const override;
    PixelSize NativeResolution() const override;
    const TextMetrics& Metrics() const override;

    // The window's size in window coordinates (what mouse positions are measured in).
    PixelSize WindowSize() const;
    // Where the design space sits in the window; touches are mapped back through it.
    Letterbox WindowLetterbox() const;

    SpriteLibrary& Sprites();
    const FontLibrary& Fonts() const;

private:
    struct Impl;
    explicit SdlWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::sdl
