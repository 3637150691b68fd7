#include "platform/sdl/DirectPixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/LinearStretch.h"
#include "platform/sdl/PixelBlend.h"
#include "platform/sdl/RunSpread.h"

namespace platform::sdl {
namespace {

// A draw gets one more thread for every this many pixels it shows, up to a few.
constexpr long kPixelsPerThread = 64 * 1024;
constexpr int kMaxThreads = 4;
constexpr int kBlendRows = 32;

uint32_t* TargetAt(SDL_Surface* target, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + static_cast<std::ptrdiff_t>(y) * target->pitch) + x;
}

// Puts at.w x at.h pixels (rows at.w apart) on the target at `at` (inside it) with SDL's blitter;
// false when SDL could not wrap them, so nothing was drawn.
bool BlitWithSdl(SDL_Surface* target, uint32_t* pixels, const SDL_Rect& at, SDL_BlendMode blend, Color tint) {
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormatFrom(pixels, at.w, at.h, 32, at.w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (part == nullptr) return false;
    SDL_SetSurfaceBlendMode(part, blend);
    SDL_SetSurfaceColorMod(part, tint.r, tint.g, tint.b);
    SDL_SetSurfaceAlphaMod(part, tint.a);
    // The renderer keeps its clip in the surface; the part is inside it already.
    SDL_Rect kept{};
    SDL_GetClipRect(target, &kept);
    SDL_SetClipRect(target, nullptr);
    SDL_Rect where = at;
    SDL_BlitSurface(part, nullptr, target, &where);
    SDL_SetClipRect(target, &kept);
    SDL_FreeSurface(part);
    return true;
}

// A texture the draw can read directly: ARGB8888 and streaming.
bool Readable(SDL_Texture* texture, int* w = nullptr, int* h = nullptr) {
    Uint32 format = 0;
    int access = 0;
    return SDL_QueryTexture(texture, &format, &access, w, h) == 0 && format == SDL_PIXELFORMAT_ARGB8888 &&
           access == SDL_TEXTUREACCESS_STREAMING;
}

// Our pixel arithmetic assumes the renderer maps the target one to one.
bool PlainViewport(SDL_Renderer* renderer, const SDL_Surface* target) {
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    float sx = 0, sy = 0;
    SDL_RenderGetScale(renderer, &sx, &sy);
    return viewport.x == 0 && viewport.y == 0 && viewport.w == target->w && viewport.h == target->h && sx == 1.0f &&
           sy == 1.0f;
}

}  // namespace

DirectPixels::Locked DirectPixels::Lock(SDL_Texture* texture) {
    int access = 0;
    void* pixels = nullptr;
    int pitch = 0;
    if (texture == nullptr || SDL_QueryTexture(texture, nullptr, &access, nullptr, nullptr) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0)
        return {};
    return {static_cast<uint8_t*>(pixels), pitch};
}

bool DirectPixels::ClipScaled(const SDL_Rect& src, int tw, int th, const SDL_Rect& dst, const SDL_Rect& clip,
                              SDL_Rect* src2, SDL_Rect* dst2) {
    // SDL's own steps, in doubles: the source kept inside the picture, the destination cut to the
    // clip and the source cut by as much in source pixels, then both rounded and clipped again.
    const double scaleW = static_cast<double>(dst.w) / src.w, scaleH = static_cast<double>(dst.h) / src.h;
    double dx0 = dst.x, dy0 = dst.y, dx1 = dx0 + dst.w, dy1 = dy0 + dst.h;
    double sx0 = src.x, sy0 = src.y, sx1 = sx0 + src.w, sy1 = sy0 + src.h;
    if (sx0 < 0) dx0 -= sx0 * scaleW, sx0 = 0;
    if (sx1 > tw) dx1 -= (sx1 - tw) * scaleW, sx1 = tw;
    if (sy0 < 0) dy0 -= sy0 * scaleH, sy0 = 0;
    if (sy1 > th) dy1 -= (sy1 - th) * scaleH, sy1 = th;
    dx0 -= clip.x, dx1 -= clip.x, dy0 -= clip.y, dy1 -= clip.y;
    if (dx0 < 0) sx0 -= dx0 / scaleW, dx0 = 0;
    if (dx1 > clip.w) sx1 -= (dx1 - clip.w) / scaleW, dx1 = clip.w;
    if (dy0 < 0) sy0 -= dy0 / scaleH, dy0 = 0;
    if (dy1 > clip.h) sy1 -= (dy1 - clip.h) / scaleH, dy1 = clip.h;
    dx0 += clip.x, dx1 += clip.x, dy0 += clip.y, dy1 += clip.y;
    const auto whole = [](double v) { return static_cast<int>(std::round(v)); };
    SDL_Rect s{whole(sx0), whole(sy0), whole(sx1 - sx0), whole(sy1 - sy0)};
    SDL_Rect d{whole(dx0), whole(dy0), whole(dx1 - dx0), whole(dy1 - dy0)};
    const SDL_Rect picture{0, 0, tw, th};
    SDL_IntersectRect(&picture, &s, &s);
    SDL_IntersectRect(&clip, &d, &d);
    *src2 = s;
    *dst2 = d;
    return d.w > 0 && d.h > 0 && s.w > 0 && s.h > 0;
}

int DirectPixels::Stretch(SDL_Renderer* renderer, SDL_Surface* target, const SDL_Rect& clip, SDL_Texture* texture,
                          int tw, int th, const SDL_Rect& src, const SDL_FRect& dst, SDL_BlendMode blend, Color tint,
                          std::vector<uint32_t>& scratch) {
    return texture == nullptr ? -1
                              : Stretch(renderer, target, clip, texture, Locked{}, tw, th, src, dst, blend, tint, scratch);
}

int DirectPixels::Stretch(SDL_Renderer* renderer, SDL_Surface* target, const SDL_Rect& clip, const Locked& source,
                          int tw, int th, const SDL_Rect& src, const SDL_FRect& dst, SDL_BlendMode blend, Color tint,
                          std::vector<uint32_t>& scratch) {
    if (source.pixels == nullptr) return -1;
    return Stretch(renderer, target, clip, nullptr, source, tw, th, src, dst, blend, tint, scratch);
}

int DirectPixels::Stretch(SDL_Renderer* renderer, SDL_Surface* target, const SDL_Rect& clipRect, SDL_Texture* texture,
                          Locked source, int tw, int th, const SDL_Rect& src, const SDL_FRect& dst, SDL_BlendMode blend,
                          Color tint, std::vector<uint32_t>& scratch) {
    // The rectangle SDL's software renderer puts the copy in (it truncates); a copy of the same
    // size is a plain blit, which SDL does well.
    const SDL_Rect d{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
    if (d.w <= 0 || d.h <= 0 || src.w <= 0 || src.h <= 0 || (d.w == src.w && d.h == src.h)) return -1;
    if (src.x < 0 || src.y < 0 || src.x + src.w > tw || src.y + src.h > th) return -1;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    if (texture != nullptr && (!Readable(texture) || SDL_GetTextureScaleMode(texture, &scale) != 0 ||
                               scale != SDL_ScaleModeLinear))
        return -1;
    if (target->format->format != SDL_PIXELFORMAT_ARGB8888 || !PlainViewport(renderer, target)) return -1;
    const SDL_Rect bounds{0, 0, target->w, target->h};
    SDL_Rect clip{};
    if (!SDL_IntersectRect(&clipRect, &bounds, &clip)) return 0;
    // What SDL stretches (part of the source to a size) and where the stretched window goes.
    SDL_Rect from = src, shown{}, window{};
    int wholeW = d.w, wholeH = d.h;
    const bool past = d.x < 0 || d.y < 0 || d.x + d.w > target->w || d.y + d.h > target->h;
    if (past) {
        // SDL stretches the whole draw into a scratch picture and blits the part inside the clip.
        if (!SDL_IntersectRect(&clip, &d, &shown)) return 0;
        window = {shown.x - d.x, shown.y - d.y, shown.w, shown.h};
    } else {
        // SDL clips the scaled draw first and stretches the source's clipped part to the clipped size.
        if (!ClipScaled(src, tw, th, d, clip, &from, &shown)) return 0;
        wholeW = shown.w, wholeH = shown.h;
        window = {0, 0, shown.w, shown.h};
    }
    if (!LinearStretch::Handles(from.w, from.h, wholeW, wholeH)) return -1;
    // The commands queued so far land first; the lock gives the texture's own pixels.
    if (SDL_RenderFlush(renderer) != 0) return -1;
    if (texture != nullptr) {
        void* locked = nullptr;
        if (SDL_LockTexture(texture, nullptr, &locked, &source.pitch) != 0) return -1;
        source.pixels = static_cast<uint8_t*>(locked);
    }
    const int pitch = source.pitch;
    const auto* pixels = reinterpret_cast<const uint32_t*>(source.pixels + static_cast<std::ptrdiff_t>(from.y) * pitch) + from.x;
    const bool copy = blend == SDL_BLENDMODE_NONE && tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    bool drawn = true;
    if (copy || PixelBlend::Handles(blend, tint)) {
        // A big draw is shared out in runs of rows to a few threads, each writing only its own rows.
        const long area = static_cast<long>(shown.w) * shown.h;
        const int parts = static_cast<int>(std::clamp(area / kPixelsPerThread, 1L, static_cast<long>(kMaxThreads)));
        const int rowsPer = (shown.h + parts - 1) / parts;
        RunSpread(static_cast<std::size_t>(parts), static_cast<unsigned>(parts), [&](std::size_t part) {
            const int y0 = static_cast<int>(part) * rowsPer, y1 = std::min(shown.h, y0 + rowsPer);
            if (copy) {
                const SDL_Rect rows{window.x, window.y + y0, window.w, y1 - y0};
                if (rows.h > 0)
                    LinearStretch::Window(pixels, from.w, from.h, pitch, wholeW, wholeH, rows,
                                          TargetAt(target, shown.x, shown.y + y0), target->pitch);
                return;
            }
            // Stretched a few rows at a time into memory that stays in the cache, then blended on.
            std::vector<uint32_t> own;
            std::vector<uint32_t>& rowsMade = part == 0 ? scratch : own;
            rowsMade.resize(static_cast<std::size_t>(shown.w) * kBlendRows);
            for (int y = y0; y < y1; y += kBlendRows) {
                const SDL_Rect rows{window.x, window.y + y, window.w, std::min(kBlendRows, y1 - y)};
                LinearStretch::Window(pixels, from.w, from.h, pitch, wholeW, wholeH, rows, rowsMade.data(), shown.w * 4);
                PixelBlend::Rows(rowsMade.data(), shown.w * 4, TargetAt(target, shown.x, shown.y + y), target->pitch,
                                 shown.w, rows.h, blend, tint);
            }
        }, [] {});
    } else {
        // As SDL does with its scratch picture: the stretched pixels put on the target by SDL's own
        // blitter, only the part that shows.
        scratch.resize(static_cast<std::size_t>(shown.w) * static_cast<std::size_t>(shown.h));
        LinearStretch::Window(pixels, from.w, from.h, pitch, wholeW, wholeH, window, scratch.data(), shown.w * 4);
        drawn = BlitWithSdl(target, scratch.data(), shown, blend, tint);
    }
    if (texture != nullptr) SDL_UnlockTexture(texture);
    return drawn ? 1 : -1;  // not drawn: SDL draws it
}

int DirectPixels::Blit(SDL_Renderer* renderer, SDL_Surface* target, const SDL_Rect& clip, SDL_Texture* texture, int x,
                       int y, SDL_BlendMode blend, Color tint) {
    int w = 0, h = 0;
    if (texture == nullptr || !Readable(texture, &w, &h)) return -1;
    return Blit(renderer, target, clip, texture, Locked{}, w, h, {0, 0, w, h}, x, y, blend, tint);
}

int DirectPixels::Blit(SDL_Renderer* renderer, SDL_Surface* target, const SDL_Rect& clipRect, SDL_Texture* texture,
                       Locked source, int tw, int th, const SDL_Rect& src, int x, int y, SDL_BlendMode blend, Color tint) {
    const bool copy = blend == SDL_BLENDMODE_NONE && tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    if ((texture == nullptr && source.pixels == nullptr) || (texture != nullptr && !Readable(texture)) ||
        target->format->format != SDL_PIXELFORMAT_ARGB8888 || !PlainViewport(renderer, target) ||
        (!copy && !PixelBlend::Handles(blend, tint)))
        return -1;
    if (src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 || src.x + src.w > tw || src.y + src.h > th) return -1;
    // SDL's plain blit: the copy cut to the clip, the source by as much.
    const SDL_Rect bounds{0, 0, target->w, target->h}, d{x, y, src.w, src.h};
    SDL_Rect clip{}, shown{};
    if (!SDL_IntersectRect(&clipRect, &bounds, &clip) || !SDL_IntersectRect(&clip, &d, &shown)) return 0;
    if (SDL_RenderFlush(renderer) != 0) return -1;
    if (texture != nullptr) {
        void* locked = nullptr;
        if (SDL_LockTexture(texture, nullptr, &locked, &source.pitch) != 0) return -1;
        source.pixels = static_cast<uint8_t*>(locked);
    }
    const auto* from = reinterpret_cast<const uint32_t*>(source.pixels + static_cast<std::ptrdiff_t>(src.y + shown.y - y) * source.pitch) +
                       (src.x + shown.x - x);
    uint32_t* to = TargetAt(target, shown.x, shown.y);
    if (copy) {
        for (int row = 0; row < shown.h; ++row)
            std::memcpy(reinterpret_cast<uint8_t*>(to) + static_cast<std::ptrdiff_t>(row) * target->pitch,
                        reinterpret_cast<const uint8_t*>(from) + static_cast<std::ptrdiff_t>(row) * source.pitch,
                        static_cast<std::size_t>(shown.w) * 4);
    } else {
        PixelBlend::Rows(from, source.pitch, to, target->pitch, shown.w, shown.h, blend, tint);
    }
    if (texture != nullptr) SDL_UnlockTexture(texture);
    return 1;
}

}  // namespace platform::sdl
