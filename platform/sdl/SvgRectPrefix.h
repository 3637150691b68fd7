#pragma once
// Room walls and floors open with big plain rectangles: a backdrop, stripes, a gradient. SDL_image's
// rasterizer fills those slowly (five samples a row, and every row of the picture for every shape),
// so a 900 x 900 wall took 20 ms on one core. This paints the art's leading run of plain
// rectangles directly, with the same colour and blending arithmetic and exact edge coverage, and
// leaves what follows them to the general rasterizer, whose picture is then laid over it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::sdl {

class SvgRectPrefix {
public:
    // The art split into its leading plain rectangles and the rest of it (the same text without
    // them). Nothing when it opens with anything else, or when its root or a rectangle has
    // anything this would not paint exactly as the general rasterizer does: the art is then
    // rasterized as it is.
    static std::optional<SvgRectPrefix> Split(const std::string& svg);

    // The art without the rectangles, for the general rasterizer.
    const std::string& Rest() const { return rest_; }
    // False when nothing drawable follows the rectangles: the rest need not be rasterized.
    bool RestDraws() const { return restDraws_; }
    std::size_t Rectangles() const { return rects_.size(); }

    // Paints rows fromRow .. fromRow + rows - 1 of the rectangles into premultiplied ARGB rows
    // `width` pixels wide, the art drawn `scale` pixels per unit of its width and height.
    void Paint(float scale, int width, int fromRow, int rows, std::vector<uint32_t>& premultiplied) const;

    // Lays n straight-alpha ARGB pixels over n premultiplied ones.
    static void Over(const uint32_t* straight, uint32_t* premultiplied, std::size_t n);
    // Premultiplied rows back to straight alpha; fully see-through pixels take their neighbours'
    // colour, as the general rasterizer gives them, so filtering draws no dark fringe.
    static void Unpremultiply(int width, std::vector<uint32_t>& pixels);

private:
    using Ramp = std::array<uint32_t, 256>;  // straight ARGB along a gradient
    struct Rect {
        float x = 0, y = 0, w = 0, h = 0;  // viewBox units
        uint32_t argb = 0;                 // a solid fill
        int ramp = -1;                     // or a gradient: index into ramps_
        float gx1 = 0, gy1 = 0, gx2 = 0, gy2 = 0;  // its end points, viewBox units
    };
    struct Gradient;
    static bool ReadGradient(const std::vector<std::pair<std::string_view, std::string_view>>& attributes, Gradient& g);
    static bool ReadStop(const std::vector<std::pair<std::string_view, std::string_view>>& attributes, Gradient& g);
    static bool ParseRect(const std::vector<std::pair<std::string_view, std::string_view>>& attributes,
                          const std::vector<Gradient>& gradients, SvgRectPrefix& into);

    float vx_ = 0, vy_ = 0, unitsPerViewBox_ = 1;  // art units per viewBox unit
    std::vector<Rect> rects_;
    std::vector<Ramp> ramps_;
    std::string rest_;
    bool restDraws_ = false;
};

}  // namespace platform::sdl
