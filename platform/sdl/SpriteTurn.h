#pragma once
// Sprites turned by whole degrees (and mirrored) for software renderers, which would otherwise
// turn the surface again on every draw: the raster is turned once into its bounding box, with
// bilinear sampling on premultiplied colour so edges keep no dark fringe. A big raster (a room
// wall under a tilted camera) is turned in bands of rows on several threads.
#include <vector>

#include "platform/sdl/PixelImage.h"

namespace platform::sdl {

class SpriteTurn {
public:
    // Turns `in` clockwise on screen by deg after mirroring it as asked.
    SpriteTurn(const PixelImage& in, int deg, bool flipX, bool flipY);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Rows fromRow .. fromRow + rows - 1 of the turned image into `out`, which holds the whole
    // image (Width() x Height(), made by the caller). Bands may be made on different threads.
    void TurnRows(int fromRow, int rows, PixelImage& out) const;
    // The whole turned image.
    PixelImage Turned() const;

    struct Request {
        PixelImage* image;  // turned in place
        int deg;
        bool flipX, flipY;
    };
    // Turns every image, their rows spread over up to `threads` threads.
    static void TurnAll(const std::vector<Request>& requests, unsigned threads);

private:
    const PixelImage& in_;
    bool flipX_, flipY_;
    float cos_, sin_;
    int width_, height_;
};

}  // namespace platform::sdl
