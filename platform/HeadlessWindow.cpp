/*
 * Stands in for a display by counting frames and remembering a size, without drawing.
 */
#include "platform/HeadlessWindow.h"

#include <algorithm>
#include <utility>

#include "platform/DesignSpace.h"

namespace platform {

void HeadlessWindow::Present(const DrawList& frame) {
    ++presentedFrames_;
    if (keepLastFrame_) lastFrame_ = frame;
}

void HeadlessWindow::SetRenderResolution(PixelSize size) {
    // Each side is at least 1, so 0 x 720 is stored as 1 x 720.
    renderResolution_ = {std::max(size.width, 1), std::max(size.height, 1)};
}

PixelSize HeadlessWindow::NativeResolution() const {
    return {static_cast<int>(kDesignWidth), static_cast<int>(kDesignHeight)};
}

}  // namespace platform
