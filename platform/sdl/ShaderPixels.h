#pragma once
// The sprite shaders that change a raster's colours themselves (grey, silhouette) and so get a
// converted raster of their own; the others use the plain raster. Internal to the SDL backend.
#include <cstdint>

#include "platform/DrawList.h"
#include "platform/sdl/PixelImage.h"

namespace platform::sdl {

// Perceived brightness (ITU-R BT.601 weights), rounded.
uint8_t Luma(uint32_t r, uint32_t g, uint32_t b);

bool ConvertsPixels(SpriteShader shader);

// Rewrites a straight-alpha ARGB raster for a shader that changes the colours themselves.
void ApplyShader(PixelImage& image, SpriteShader shader);

// Whether no pixel of the image is see-through.
bool Opaque(const PixelImage& image);

}  // namespace platform::sdl
