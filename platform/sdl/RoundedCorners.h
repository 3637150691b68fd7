#pragma once
// The corners of a rounded rectangle on whole pixels: a quarter-disc fan of triangles in each, the
// rest of the rectangle being plain fills. Internal to the SDL backend.
#include <SDL.h>

#include <vector>

namespace platform::sdl {

class RoundedCorners {
public:
    // The fans of the rectangle p with corners of `radius` pixels (at least 1, at most half of
    // either side), replacing what vertices and indices held.
    static void Fans(const SDL_Rect& p, int radius, SDL_Color color, std::vector<SDL_Vertex>& vertices,
                     std::vector<int>& indices);
};

}  // namespace platform::sdl
