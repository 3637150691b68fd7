#include "platform/sdl/SpriteClip.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace platform::sdl {

bool OffClip(const SDL_FRect& r, float rotationDeg, const SDL_Rect& clip) {
    // A turned sprite stays inside the circle through its corners; filtering reaches a pixel further.
    float halfW = r.w * 0.5f + 2, halfH = r.h * 0.5f + 2;
    if (rotationDeg != 0) halfW = halfH = std::hypot(r.w, r.h) * 0.5f + 2;
    const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
    return cx + halfW <= static_cast<float>(clip.x) || cx - halfW >= static_cast<float>(clip.x + clip.w) ||
           cy + halfH <= static_cast<float>(clip.y) || cy - halfH >= static_cast<float>(clip.y + clip.h);
}

std::pair<int, int> RowsShown(const DrawSprite& c, const SDL_FRect& r, const SDL_Rect& clip, int rasterH) {
    if (c.rotationDeg != 0) return {0, rasterH};  // turned by the renderer: any row may show
    const float top = std::max(r.y, static_cast<float>(clip.y));
    const float bottom = std::min(r.y + r.h, static_cast<float>(clip.y + clip.h));
    if (!(bottom > top)) return {0, 0};
    const float perPixel = static_cast<float>(rasterH) / r.h;  // raster rows per drawn row
    float from = (top - r.y) * perPixel, to = (bottom - r.y) * perPixel;
    if (c.flipY) std::tie(from, to) = std::pair{static_cast<float>(rasterH) - to, static_cast<float>(rasterH) - from};
    // Filtering samples a row either side, and a shrunk raster a few more.
    const int margin = 2 + static_cast<int>(std::ceil(perPixel));
    return {static_cast<int>(std::floor(from)) - margin, static_cast<int>(std::ceil(to)) + margin};
}

}  // namespace platform::sdl
