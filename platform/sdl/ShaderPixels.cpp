/*
 * Recolours ARGB pixels in place for the grey and silhouette shaders and leaves alpha, and images
 * of other shaders, unchanged.
 */
#include "platform/sdl/ShaderPixels.h"

#include <algorithm>

namespace platform::sdl {

// The weights add up to 1000 and the 500 rounds to nearest: white stays 255, and pure red gives
// 76745 / 1000, which is 76.
uint8_t Luma(uint32_t r, uint32_t g, uint32_t b) { return static_cast<uint8_t>((r * 299 + g * 587 + b * 114 + 500) / 1000); }

bool ConvertsPixels(SpriteShader shader) { return shader == SpriteShader::Grayscale || shader == SpriteShader::Silhouette; }

void ApplyShader(PixelImage& image, SpriteShader shader) {
    for (uint32_t& p : image.argb) {
        const uint32_t a = p & 0xFF000000u;
        if (shader == SpriteShader::Silhouette) {
            // White keeps the shape's coverage; the tint then gives its one colour.
            p = a | 0x00FFFFFFu;
        } else if (shader == SpriteShader::Grayscale) {
            const uint32_t y = Luma((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
            p = a | (y << 16) | (y << 8) | y;
        }
    }
}

bool Opaque(const PixelImage& image) {
    // An image without pixels counts as opaque.
    return std::all_of(image.argb.begin(), image.argb.end(), [](uint32_t p) { return (p >> 24) == 0xFF; });
}

}  // namespace platform::sdl
