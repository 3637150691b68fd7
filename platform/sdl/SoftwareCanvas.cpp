/*
 * Renders draw lists into a surface in memory and hands the result back as single pixels, a PNG
 * file or PNG bytes. The constructor builds the surface, a software renderer over it and then the
 * drawer, stopping at the first failure, so a non-null drawer proves that the other two exist.
 * Drawing and PNG export rely on that through Ok() and otherwise do nothing or return an empty or
 * false result. Size and PixelAt need the surface alone.
 */
#include "platform/sdl/SoftwareCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/Log.h"
#include "platform/sdl/DrawListRenderer.h"

namespace platform::sdl {

struct SoftwareCanvas::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<DrawListRenderer> drawer;

    ~Impl() {
        drawer.reset();  // its textures belong to the renderer
        // The renderer draws into the surface, so it has to go before the surface is freed.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

SoftwareCanvas::SoftwareCanvas(PixelSize size, SpriteLibrary& sprites, const FontLibrary& fonts)
    : impl_(std::make_unique<Impl>()) {
    // A size of 0 x 10000 becomes 1 x 8192.
    const int w = std::clamp(size.width, 1, kMaxSide), h = std::clamp(size.height, 1, kMaxSide);
    // ARGB8888 is the layout SDL's software blitters and blended fills have fast paths for.
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (impl_->surface == nullptr) {
        Log(std::string("software canvas: no surface: ") + SDL_GetError());
        return;
    }
    impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
    if (impl_->renderer == nullptr) {
        Log(std::string("software canvas: no renderer: ") + SDL_GetError());
        return;
    }
    impl_->drawer = std::make_unique<DrawListRenderer>(impl_->renderer, sprites, fonts);
    impl_->drawer->SetTargetSurface(impl_->surface);
}

// Defaulted here and not in the header, because unique_ptr can delete Impl only where the type is
// complete.
SoftwareCanvas::~SoftwareCanvas() = default;

bool SoftwareCanvas::Ok() const { return impl_->drawer != nullptr; }

PixelSize SoftwareCanvas::Size() const {
    return impl_->surface ? PixelSize{impl_->surface->w, impl_->surface->h} : PixelSize{};
}

void SoftwareCanvas::Draw(const DrawList& frame) {
    if (!Ok()) return;
    impl_->drawer->Draw(frame, impl_->surface->w, impl_->surface->h);
    // SDL may queue draw calls; presenting runs them, so the pixels read afterwards belong to this
    // frame.
    SDL_RenderPresent(impl_->renderer);
}

void SoftwareCanvas::SetBackgroundRasters(bool on) {
    if (Ok()) impl_->drawer->SetBackgroundRasters(on);
}

void SoftwareCanvas::WaitForBackgroundRasters() {
    if (Ok()) impl_->drawer->WaitForBackgroundRasters();
}

Color SoftwareCanvas::PixelAt(int x, int y) const {
    const SDL_Surface* s = impl_->surface;
    if (s == nullptr || x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
    // Rows are pitch bytes apart, which may be more than width * 4.
    const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    Uint32 argb = 0;
    std::memcpy(&argb, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
    // Shifts work on the value, whatever the machine's byte order: 0x80FF4020 gives 0xFF, 0x40,
    // 0x20 and then alpha 0x80.
    return {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb),
            static_cast<uint8_t>(argb >> 24)};
}

bool SoftwareCanvas::SavePng(const std::string& path) const {
    if (!Ok()) return false;
    if (IMG_SavePNG(impl_->surface, path.c_str()) != 0) {
        Log("screenshot not written: " + path + " (" + SDL_GetError() + ")");
        return false;
    }
    return true;
}

std::vector<uint8_t> SoftwareCanvas::ScaledPng(PixelSize size) const {
    if (!Ok()) return {};
    // Each side is clamped by itself and the blit fills the whole target, so a size of another
    // aspect stretches the picture.
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, std::clamp(size.width, 1, kMaxSide), std::clamp(size.height, 1, kMaxSide),
                                                        32, SDL_PIXELFORMAT_RGBA32);
    if (!small) return {};
    std::vector<uint8_t> png;
    if (SDL_BlitScaled(impl_->surface, nullptr, small, nullptr) == 0) {
        // A PNG of the small surface is at most its raw size plus headers.
        std::vector<uint8_t> buffer(static_cast<size_t>(small->w) * static_cast<size_t>(small->h) * 5 + 4096);
        // At the largest size the buffer is 8192 * 8192 * 5 + 4096 = 335548416 bytes, which still
        // fits an int.
        if (SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()))) {
            // The 0 keeps the stream open, since its position afterwards tells how many bytes were
            // written.
            if (IMG_SavePNG_RW(small, rw, 0) == 0) {
                const Sint64 written = SDL_RWtell(rw);
                if (written > 0) png.assign(buffer.begin(), buffer.begin() + written);
            }
            SDL_RWclose(rw);
        }
    }
    SDL_FreeSurface(small);
    return png;
}

std::size_t SoftwareCanvas::LastDrawn() const { return Ok() ? impl_->drawer->Stats().commandsDrawn : 0; }
std::size_t SoftwareCanvas::LastSkipped() const { return Ok() ? impl_->drawer->Stats().commandsSkipped : 0; }

}  // namespace platform::sdl
