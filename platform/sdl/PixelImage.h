#pragma once
// A plain pixel buffer handed between the font and sprite loaders and the renderer.
#include <cstdint>
#include <vector>

namespace platform::sdl {

struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;  // 0xAARRGGBB, straight alpha, rows top to bottom

    bool Empty() const { return width <= 0 || height <= 0; }
    uint32_t At(int x, int y) const { return argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

}  // namespace platform::sdl
