#pragma once
// Copies an SDL surface of any pixel format into a PixelImage (straight-alpha ARGB rows).
#include <SDL.h>

#include <cstdint>

#include "platform/sdl/PixelImage.h"

namespace platform::sdl {

// Empty when the surface is null or cannot be converted; the surface stays the caller's.
PixelImage PixelsOf(SDL_Surface* surface);

// Row y of an ARGB8888 or ABGR8888 surface as straight ARGB into out (surface->w pixels), without
// a converted copy of the surface; false (and nothing written) for other formats.
bool ArgbRow(const SDL_Surface* surface, int y, uint32_t* out);

}  // namespace platform::sdl
