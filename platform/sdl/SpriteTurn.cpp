/*
 * Turns a raster by walking the pixels of the turned image and asking, for each, where it came
 * from in the source, so no output pixel is left as a hole. The constructor fixes the angle and
 * output size, and TurnRows does the sampling for a range of rows. Turned runs it over the whole
 * height, while TurnAll cuts several images into bands and spreads these over threads. Bands share
 * only data they read and write separate rows, so they need no lock.
 */
#include "platform/sdl/SpriteTurn.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "platform/sdl/RunSpread.h"

namespace platform::sdl {

// Only a reference to the source is kept, so the image must outlive this object and stay unchanged
// until the last row is turned.
SpriteTurn::SpriteTurn(const PixelImage& in, int deg, bool flipX, bool flipY) : in_(in), flipX_(flipX), flipY_(flipY) {
    const double a = deg * std::numbers::pi / 180.0;
    cos_ = static_cast<float>(std::cos(a));
    sin_ = static_cast<float>(std::sin(a));
    const double w = in.width, h = in.height;
    // The box that holds the turned corners, rounded up: 100 x 50 turned by 30 degrees spans 86.6
    // + 25 by 50 + 43.3, giving 112 x 94.
    width_ = static_cast<int>(std::ceil(std::fabs(w * std::cos(a)) + std::fabs(h * std::sin(a))));
    height_ = static_cast<int>(std::ceil(std::fabs(w * std::sin(a)) + std::fabs(h * std::cos(a))));
}

PixelImage SpriteTurn::Turned() const {
    PixelImage out;
    out.width = width_;
    out.height = height_;
    // The zero fill matters: TurnRows skips see-through pixels without writing them.
    out.argb.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    TurnRows(0, height_, out);
    return out;
}

void SpriteTurn::TurnRows(int fromRow, int rows, PixelImage& out) const {
    const int iw = in_.width, ih = in_.height;
    const float icx = static_cast<float>(iw) * 0.5f, icy = static_cast<float>(ih) * 0.5f;
    const float ocx = static_cast<float>(width_) * 0.5f, ocy = static_cast<float>(height_) * 0.5f;
    const float cs = cos_, sn = sin_;
    // One source pixel as premultiplied alpha, r, g, b (0..1 alpha, colour times alpha).
    struct Premultiplied {
        float a = 0, r = 0, g = 0, b = 0;
    };
    // Neighbours outside the art count as see-through, which fades the turned edges. Mirroring
    // happens in this lookup, hence before the turn.
    const auto source = [&](int x, int y) -> Premultiplied {
        if (x < 0 || y < 0 || x >= iw || y >= ih) return {};
        const uint32_t p = in_.At(flipX_ ? iw - 1 - x : x, flipY_ ? ih - 1 - y : y);
        const float al = static_cast<float>(p >> 24) * (1.0f / 255.0f);
        return {al, static_cast<float>((p >> 16) & 0xFF) * al, static_cast<float>((p >> 8) & 0xFF) * al,
                static_cast<float>(p & 0xFF) * al};
    };
    const int last = std::min(height_, fromRow + rows);
    for (int y = std::max(0, fromRow); y < last; ++y) {
        uint32_t* row = out.argb.data() + static_cast<std::ptrdiff_t>(y) * width_;
        const float dy = static_cast<float>(y) + 0.5f - ocy;
        for (int x = 0; x < width_; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - ocx;
            // The inverse turn about both centres; the half pixels go from index to pixel centre
            // and back, so at 0 degrees x = 0 gives sx = 0 exactly.
            const float sx = cs * dx + sn * dy + icx - 0.5f, sy = -sn * dx + cs * dy + icy - 0.5f;
            // Wholly outside the art (with its one-pixel filtered rim): see-through.
            if (sx <= -1.0f || sy <= -1.0f || sx >= static_cast<float>(iw) || sy >= static_cast<float>(ih)) continue;
            // Floor, not a plain cast, which would round towards zero: sx = -0.25 must give column
            // -1 with fx = 0.75, so column 0 weighs 0.75.
            const float fx0 = std::floor(sx), fy0 = std::floor(sy);
            const int x0 = static_cast<int>(fx0), y0 = static_cast<int>(fy0);
            const float fx = sx - fx0, fy = sy - fy0;
            const Premultiplied c00 = source(x0, y0), c10 = source(x0 + 1, y0), c01 = source(x0, y0 + 1),
                                c11 = source(x0 + 1, y0 + 1);
            const float w00 = (1 - fx) * (1 - fy), w10 = fx * (1 - fy), w01 = (1 - fx) * fy, w11 = fx * fy;
            const float a = c00.a * w00 + c10.a * w10 + c01.a * w01 + c11.a * w11;
            // Also keeps the division by a below away from zero.
            if (a <= 1e-4f) continue;
            const auto channel = [&](float v) {
                // Clamping before the rounding half keeps the result at 255 or less, so it can't
                // spill into the next channel's bits.
                return static_cast<uint32_t>(std::clamp(v / a, 0.0f, 255.0f) + 0.5f);
            };
            const uint32_t r = channel(c00.r * w00 + c10.r * w10 + c01.r * w01 + c11.r * w11);
            const uint32_t g = channel(c00.g * w00 + c10.g * w10 + c01.g * w01 + c11.g * w11);
            const uint32_t b = channel(c00.b * w00 + c10.b * w10 + c01.b * w01 + c11.b * w11);
            const uint32_t al = static_cast<uint32_t>(std::clamp(a * 255.0f, 0.0f, 255.0f) + 0.5f);
            row[x] = (al << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

void SpriteTurn::TurnAll(const std::vector<Request>& requests, unsigned threads) {
    struct Band {
        std::size_t image;
        int fromRow;
    };
    constexpr int kRows = 48;
    std::vector<std::unique_ptr<SpriteTurn>> turners;
    std::vector<PixelImage> turned(requests.size());
    std::vector<Band> bands;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const Request& q = requests[i];
        turners.push_back(std::make_unique<SpriteTurn>(*q.image, q.deg, q.flipX, q.flipY));
        turned[i].width = turners[i]->Width();
        turned[i].height = turners[i]->Height();
        turned[i].argb.assign(static_cast<std::size_t>(turned[i].width) * static_cast<std::size_t>(turned[i].height), 0);
        // The last band may ask for rows past the end, which TurnRows cuts off: 100 rows start
        // bands at 0, 48 and 96, the last with 4 rows.
        for (int r = 0; r < turned[i].height; r += kRows) bands.push_back({i, r});
    }
    RunSpread(
        bands.size(), threads, [&](std::size_t b) { turners[bands[b].image]->TurnRows(bands[b].fromRow, kRows, turned[bands[b].image]); },
        [] {});
    // The sources are replaced only here, since every band of an image reads its original pixels.
    for (std::size_t i = 0; i < requests.size(); ++i) *requests[i].image = std::move(turned[i]);
}

}  // namespace platform::sdl
