#include "platform/sdl/DirectPixels.h"

#include "platform/sdl/LinearStretch.h"

namespace platform::sdl {

DirectPixels::Locked DirectPixels::Lock(SDL_Texture* texture) {
    int access = 0;
    void* pixels = nullptr;
    int pitch = 0;
    if (texture == nullptr || SDL_QueryTexture(texture, nullptr, &access, nullptr, nullptr) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0)
        return {};
    return {static_cast<uint8_t*>(pixels), pitch};
}

int DirectPixels::Stretch(SDL_Renderer* renderer, SDL_Surface* target, const SDL_Rect& clip, SDL_Texture* texture,
                          int tw, int th, const SDL_FRect& dst, SDL_BlendMode blend, Color tint,
                          std::vector<uint32_t>& scratch) {
    return texture == nullptr ? -1 : Stretch(renderer, target, clip, texture, Locked{}, tw, th, dst, blend, tint, scratch);
}

int DirectPixels::Stretch(SDL_Renderer* renderer, SDL_Surface* target, const SDL_Rect& clip, const Locked& source,
                          int tw, int th, const SDL_FRect& dst, SDL_BlendMode blend, Color tint,
                          std::vector<uint32_t>& scratch) {
    if (source.pixels == nullptr) return -1;
    return Stretch(renderer, target, clip, nullptr, source, tw, th, dst, blend, tint, scratch);
}

int DirectPixels::Stretch(SDL_Renderer* renderer, SDL_Surface* target, const SDL_Rect& clipRect, SDL_Texture* texture,
                          Locked source, int tw, int th, const SDL_FRect& dst, SDL_BlendMode blend, Color tint,
                          std::vector<uint32_t>& scratch) {
    // The rectangle SDL's software renderer puts the copy in (it truncates), and only the kind of
    // copy it stretches whole into a scratch picture: past the target's edge, and scaled.
    const SDL_Rect d{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
    if (d.w <= 0 || d.h <= 0 || (d.w == tw && d.h == th)) return -1;
    if (d.x >= 0 && d.y >= 0 && d.x + d.w <= target->w && d.y + d.h <= target->h) return -1;
    if (!LinearStretch::Handles(tw, th, d.w, d.h)) return -1;
    Uint32 format = 0;
    int access = 0;
    if (texture != nullptr && (SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) != 0 ||
                               format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING))
        return -1;
    if (target->format->format != SDL_PIXELFORMAT_ARGB8888) return -1;
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    if (viewport.x != 0 || viewport.y != 0) return -1;
    // What shows: the copy inside the clip and the target.
    const SDL_Rect bounds{0, 0, target->w, target->h};
    SDL_Rect shown{}, clip{};
    if (!SDL_IntersectRect(&clipRect, &bounds, &clip) || !SDL_IntersectRect(&clip, &d, &shown)) return 0;
    // The commands queued so far land first; the lock gives the texture's own pixels.
    if (SDL_RenderFlush(renderer) != 0) return -1;
    if (texture != nullptr) {
        void* locked = nullptr;
        if (SDL_LockTexture(texture, nullptr, &locked, &source.pitch) != 0) return -1;
        source.pixels = static_cast<uint8_t*>(locked);
    }
    const void* pixels = source.pixels;
    const int pitch = source.pitch;
    const SDL_Rect window{shown.x - d.x, shown.y - d.y, shown.w, shown.h};
    const bool copy = blend == SDL_BLENDMODE_NONE && tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    if (copy) {
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                                static_cast<std::ptrdiff_t>(shown.y) * target->pitch) + shown.x;
        LinearStretch::Window(static_cast<const uint32_t*>(pixels), tw, th, pitch, d.w, d.h, window, out, target->pitch);
    } else {
        // As SDL does with its whole scratch picture: the stretched pixels blended (or tinted)
        // onto the target by SDL's own blitter, only the part that shows.
        scratch.resize(static_cast<std::size_t>(shown.w) * static_cast<std::size_t>(shown.h));
        LinearStretch::Window(static_cast<const uint32_t*>(pixels), tw, th, pitch, d.w, d.h, window, scratch.data(),
                              shown.w * 4);
        SDL_Surface* part = SDL_CreateRGBSurfaceWithFormatFrom(scratch.data(), shown.w, shown.h, 32, shown.w * 4,
                                                               SDL_PIXELFORMAT_ARGB8888);
        if (part != nullptr) {
            SDL_SetSurfaceBlendMode(part, blend);
            SDL_SetSurfaceColorMod(part, tint.r, tint.g, tint.b);
            SDL_SetSurfaceAlphaMod(part, tint.a);
            // The renderer keeps its clip in the surface; the part is inside it already.
            SDL_Rect kept{};
            SDL_GetClipRect(target, &kept);
            SDL_SetClipRect(target, nullptr);
            SDL_Rect at = shown;
            SDL_BlitSurface(part, nullptr, target, &at);
            SDL_SetClipRect(target, &kept);
            SDL_FreeSurface(part);
        }
    }
    if (texture != nullptr) SDL_UnlockTexture(texture);
    return 1;
}

}  // namespace platform::sdl
