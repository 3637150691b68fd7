#include "platform/sdl/SurfacePixels.h"

#include <cstddef>
#include <cstring>

namespace platform::sdl {
namespace {

// SDL_image's SVG rasters come as ABGR8888: the same bytes as ARGB with red and blue swapped.
uint32_t AbgrToArgb(uint32_t p) { return (p & 0xFF00FF00u) | (p & 0xFFu) << 16 | (p >> 16 & 0xFFu); }

}  // namespace

bool ArgbRow(const SDL_Surface* surface, int y, uint32_t* out) {
    if (surface == nullptr || y < 0 || y >= surface->h || SDL_MUSTLOCK(surface)) return false;
    const Uint32 format = surface->format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888) return false;
    const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    const std::size_t n = static_cast<std::size_t>(surface->w);
    std::memcpy(out, row, n * 4);
    if (format == SDL_PIXELFORMAT_ABGR8888)
        for (std::size_t x = 0; x < n; ++x) out[x] = AbgrToArgb(out[x]);
    return true;
}

PixelImage PixelsOf(SDL_Surface* surface) {
    PixelImage image;
    if (surface == nullptr) return image;
    image.width = surface->w;
    image.height = surface->h;
    image.argb.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
    // The two layouts rasters come in are read row by row, without a converted copy of the surface.
    if (ArgbRow(surface, 0, image.argb.data()) || surface->h == 0) {
        for (int y = 1; y < surface->h; ++y)
            ArgbRow(surface, y, &image.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->w)]);
        return image;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr) return {};
    SDL_LockSurface(argb);
    // Rows may be padded (pitch), so copy them one by one.
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(&image.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->w)],
                    static_cast<const Uint8*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch,
                    static_cast<std::size_t>(argb->w) * 4);
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return image;
}

}  // namespace platform::sdl
