#pragma once
// Which part of a sprite's draw a clip rectangle lets show, in target pixels: none at all (its
// raster need not be made), or which rows of its raster the draw can sample. Internal to the SDL
// backend.
#include <SDL.h>

#include <utility>

#include "platform/DrawList.h"

namespace platform::sdl {

// Whether a sprite drawn at r (turned by rotationDeg about its centre) shows no pixel inside clip.
bool OffClip(const SDL_FRect& r, float rotationDeg, const SDL_Rect& clip);

// The rows of a raster rasterH rows high that the sprite's draw at r can sample inside clip, as
// [from, to) with a margin for filtering (not clamped); every row when the renderer turns it.
std::pair<int, int> RowsShown(const DrawSprite& c, const SDL_FRect& r, const SDL_Rect& clip, int rasterH);

}  // namespace platform::sdl
