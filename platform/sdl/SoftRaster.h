#pragma once
// A big sprite raster of a software target, kept in memory of our own instead of an SDL texture.
// SDL clears a new texture's memory on the thread that makes it, faulting in one page after
// another; this memory comes from the kernel untouched, so the threads that rasterize its bands
// fault in only the pages of the rows they write, side by side, and rows no frame shows are never
// touched. Draws the direct stretch makes read it in place; for any other draw a texture is made
// from it once (MakeTexture). Internal to the SDL backend.
#include <SDL.h>

#include <cstdint>
#include <memory>

#include "platform/sdl/DirectPixels.h"

namespace platform::sdl {

class SoftRaster {
public:
    // width x height ARGB8888 pixels, all transparent black until written; null when the sides
    // are not positive or the memory cannot be had.
    static std::unique_ptr<SoftRaster> Make(int width, int height);
    ~SoftRaster();
    SoftRaster(const SoftRaster&) = delete;
    SoftRaster& operator=(const SoftRaster&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Rows are Width() * 4 bytes apart. Bands may be written from several threads, each its own rows.
    DirectPixels::Locked Pixels() const { return {pixels_, width_ * 4}; }

    // Whether every pixel written so far is opaque (set by whoever puts the bands in).
    bool opaque = false;

    // A streaming texture (blended, filtered) holding the same pixels; null when SDL cannot make it.
    SDL_Texture* MakeTexture(SDL_Renderer* renderer) const;

private:
    SoftRaster(uint8_t* pixels, std::size_t bytes, int width, int height)
        : pixels_(pixels), bytes_(bytes), width_(width), height_(height) {}

    uint8_t* pixels_;
    std::size_t bytes_;
    int width_, height_;
};

}  // namespace platform::sdl
