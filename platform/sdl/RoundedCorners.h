#pragma once
// Filled rectangles, rounded or not, drawn with as few blended pixels as SDL allows: opaque fills
// copied, and a rounded one as a cross of three plain fills with a quarter-disc fan of triangles
// in each corner, on whole pixels, so only the corners go through the (slower) triangle path and
// no pixel is blended twice. Internal to the SDL backend.
#include <SDL.h>

#include <vector>

#include "platform/DrawList.h"

namespace platform::sdl {

class RoundedCorners {
public:
    // Fills r (target pixels) in color; leaves the renderer's draw blend mode at blending.
    static void Fill(SDL_Renderer* renderer, const SDL_FRect& r, Color color);
    // Fills the whole-pixel rectangle p with corners of `radius` pixels (clamped to half a side);
    // vertices and indices are scratch kept from draw to draw.
    static void Draw(SDL_Renderer* renderer, const SDL_Rect& p, float radius, Color color,
                     std::vector<SDL_Vertex>& vertices, std::vector<int>& indices);

    // The fans of the rectangle p with corners of `radius` pixels (at least 1, at most half of
    // either side), replacing what vertices and indices held.
    static void Fans(const SDL_Rect& p, int radius, SDL_Color color, std::vector<SDL_Vertex>& vertices,
                     std::vector<int>& indices);
};

}  // namespace platform::sdl
