/*
 * Fills rectangles through an SDL renderer, with square or rounded corners. Draw limits the
 * radius, passes three strips that do not overlap to Fill, then draws the four corner fans that
 * Fans wrote into the caller's vectors in one geometry call. Translucent fills use the blend mode
 * already set on the renderer.
 */
#include "platform/sdl/RoundedCorners.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace platform::sdl {

void RoundedCorners::Fill(SDL_Renderer* renderer, const SDL_FRect& r, Color color) {
    // Written as a negation so that NaN is turned away along with empty and negative sizes.
    if (!(r.w > 0) || !(r.h > 0)) return;
    if (color.a == 255) {
        // Opaque fills need no blending, which software renderers do far faster.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, 255);
        SDL_RenderFillRectF(renderer, &r);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer, &r);
}

void RoundedCorners::Draw(SDL_Renderer* renderer, const SDL_Rect& p, float radius, Color color,
                          std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    const auto f = [](int v) { return static_cast<float>(v); };
    // For a 30 x 12 rectangle and radius 8.4 this is min(8, 15, 6) = 6. The middle strip is then
    // 18 wide, and the side strips have height 0, which Fill skips.
    const int ri = std::min({static_cast<int>(std::lround(radius)), p.w / 2, p.h / 2});
    if (ri < 1) {
        Fill(renderer, {f(p.x), f(p.y), f(p.w), f(p.h)}, color);
        return;
    }
    Fill(renderer, {f(p.x + ri), f(p.y), f(p.w - 2 * ri), f(p.h)}, color);
    Fill(renderer, {f(p.x), f(p.y + ri), f(ri), f(p.h - 2 * ri)}, color);
    Fill(renderer, {f(p.x + p.w - ri), f(p.y + ri), f(ri), f(p.h - 2 * ri)}, color);
    Fans(p, ri, {color.r, color.g, color.b, color.a}, vertices, indices);
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void RoundedCorners::Fans(const SDL_Rect& p, int ri, SDL_Color color, std::vector<SDL_Vertex>& vertices,
                          std::vector<int>& indices) {
    const auto f = [](int v) { return static_cast<float>(v); };
    // Larger arcs get more segments: radius 6 gives 5, and from 28 on it stays at 16.
    const int segments = std::clamp(ri / 2 + 2, 2, 16);
    const float rf = f(ri);
    // Corner centres clockwise from the top-left, each with the angle its arc starts at.
    const std::array<SDL_FPoint, 4> centres{{{f(p.x + ri), f(p.y + ri)},
                                             {f(p.x + p.w - ri), f(p.y + ri)},
                                             {f(p.x + p.w - ri), f(p.y + p.h - ri)},
                                             {f(p.x + ri), f(p.y + p.h - ri)}}};
    vertices.clear();
    indices.clear();
    for (std::size_t corner = 0; corner < 4; ++corner) {
        const int first = static_cast<int>(vertices.size());
        vertices.push_back({centres[corner], color, {0, 0}});
        // With y pointing down, pi points left and growing angles turn clockwise on screen, so the
        // first arc runs from left to top and each next one starts a quarter turn later.
        const double start = std::numbers::pi * (1.0 + 0.5 * static_cast<double>(corner));
        // One more rim point than segments, as both ends of the arc are included.
        for (int i = 0; i <= segments; ++i) {
            const double a = start + std::numbers::pi * 0.5 * i / segments;
            vertices.push_back({{centres[corner].x + rf * static_cast<float>(std::cos(a)),
                                 centres[corner].y + rf * static_cast<float>(std::sin(a))},
                                color,
                                {0, 0}});
        }
        for (int i = 0; i < segments; ++i) {
            // Each triangle joins the centre to two neighbouring rim points. Indices are offset by
            // first because the fans share one array: with 5 segments a fan has 7 vertices, so the
            // second starts at 7.
            indices.push_back(first);
            indices.push_back(first + 1 + i);
            indices.push_back(first + 2 + i);
        }
    }
}

}  // namespace platform::sdl
