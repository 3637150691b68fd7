#include "platform/sdl/SurfacePixels.h"

#include <cstddef>
#include <cstring>

namespace platform::sdl {

PixelImage PixelsOf(SDL_Surface* surface) {
    PixelImage image;
    if (surface == nullptr) return image;
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr) return image;
    image.width = argb->w;
    image.height = argb->h;
    image.argb.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
    SDL_LockSurface(argb);
    // Rows may be padded (pitch), so copy them one by one.
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(&image.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->w)],
                    static_cast<const Uint8*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch,
                    static_cast<std::size_t>(argb->w) * 4);
    SDL_UnlockSurface(argb);
    if (argb != surface) SDL_FreeSurface(argb);
    return image;
}

}  // namespace platform::sdl
