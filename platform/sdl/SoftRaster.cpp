/*
 * Holds a picture of 4 bytes per pixel in memory mapped from the system and copies it into a new
 * streaming texture on request. Make returns null for an unusable size or a failed mapping, so an
 * existing raster has its pixels until the destructor unmaps them.
 */
#include "platform/sdl/SoftRaster.h"

#include <sys/mman.h>

#include <cstring>
#include <limits>

namespace platform::sdl {

std::unique_ptr<SoftRaster> SoftRaster::Make(int width, int height) {
    // The upper bound keeps a row's length in bytes, width * 4, within an int.
    if (width <= 0 || height <= 0 || width > std::numeric_limits<int>::max() / 4) return nullptr;
    const std::size_t bytes = static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(height);
    // An anonymous mapping reads as zeros and gets a page of memory only where it is first written.
    void* pixels = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pixels == MAP_FAILED) return nullptr;
    return std::unique_ptr<SoftRaster>(new SoftRaster(static_cast<uint8_t*>(pixels), bytes, width, height));
}

SoftRaster::~SoftRaster() { munmap(pixels_, bytes_); }

SDL_Texture* SoftRaster::MakeTexture(SDL_Renderer* renderer) const {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width_, height_);
    if (texture == nullptr) return nullptr;
    const DirectPixels::Locked to = DirectPixels::Lock(texture);
    if (to.pixels == nullptr) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    // Copied row by row because the texture's rows may be padded: 100 pixels fill 400 bytes even
    // where the pitch is 512.
    for (int y = 0; y < height_; ++y)
        std::memcpy(to.pixels + static_cast<std::ptrdiff_t>(y) * to.pitch, pixels_ + static_cast<std::ptrdiff_t>(y) * width_ * 4,
                    static_cast<std::size_t>(width_) * 4);
    SDL_UnlockTexture(texture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace platform::sdl
