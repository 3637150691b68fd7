#pragma once
// Copies an SDL surface of any pixel format into a PixelImage (straight-alpha ARGB rows).
#include <SDL.h>

#include "platform/sdl/PixelImage.h"

namespace platform::sdl {

// Empty when the surface is null or cannot be converted; the surface stays the caller's.
PixelImage PixelsOf(SDL_Surface* surface);

}  // namespace platform::sdl
