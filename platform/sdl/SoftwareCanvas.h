#pragma once
// Draws DrawLists in software into an RGBA surface: screenshots, headless runs and tests.
// Needs no display, window or video driver.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/DrawList.h"
#include "platform/Window.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SpriteLibrary.h"

namespace platform::sdl {

class SoftwareCanvas {
public:
    static constexpr int kMaxSide = 8192;

    // Sides are clamped to 1..kMaxSide. The libraries must outlive the canvas.
    SoftwareCanvas(PixelSize size, SpriteLibrary& sprites, const FontLibrary& fonts);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    // False when SDL could not make the surface or renderer (out of memory).
    bool Ok() const;
    PixelSize Size() const;

    void Draw(const DrawList& frame);
    // As a window draws: big rasters of a new size are made in the background while the frame
    // shows the nearest size it has (DrawListRenderer::SetBackgroundRasters). Off by default.
    void SetBackgroundRasters(bool on);
    void WaitForBackgroundRasters();
    // The pixel at (x, y); transparent black outside the canvas.
    Color PixelAt(int x, int y) const;
    // Writes the canvas as PNG; logs and returns false when it cannot.
    bool SavePng(const std::string& path) const;
    // The whole canvas scaled to the given size, as PNG bytes; empty when it cannot be made.
    std::vector<uint8_t> ScaledPng(PixelSize size) const;

    // Commands drawn and skipped (invisible, clipped away, or with broken numbers) by the last Draw.
    std::size_t LastDrawn() const;
    std::size_t LastSkipped() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::sdl
