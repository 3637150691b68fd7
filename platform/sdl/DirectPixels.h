#pragma once
// A software renderer keeps its textures and its target as plain memory; this reaches it directly
// where SDL's own way costs more: a streaming texture's pixels, locked, for threads to write bands
// into, and the target surface, into which a scaled sprite is stretched only where it shows and
// blended several pixels at a time. SDL stretches every scaled draw into a fresh scratch picture
// first (cleared, then blended from, one channel at a time when tinted): a draw past the target's
// edge whole, one inside it at its clipped size. The pixels come out as SDL's would. Internal to
// the SDL backend.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/DrawList.h"

namespace platform::sdl {

class DirectPixels {
public:
    struct Locked {
        uint8_t* pixels = nullptr;  // null: the texture cannot be written so
        int pitch = 0;
    };
    // A streaming texture's own pixels, locked until SDL_UnlockTexture.
    static Locked Lock(SDL_Texture* texture);

    // Draws the part src of the texture (tw x th, ARGB8888, streaming, filtered), straight,
    // stretched to dst, into the software renderer's target (ARGB8888) inside clip, as SDL would
    // with that blend mode and tint. -1: not such a draw (nothing done, leave it to SDL); 0:
    // nothing of it shows; 1: drawn. scratch keeps memory for blended draws from frame to frame.
    static int Stretch(SDL_Renderer* renderer, SDL_Surface* target, const SDL_Rect& clip, SDL_Texture* texture, int tw,
                       int th, const SDL_Rect& src, const SDL_FRect& dst, SDL_BlendMode blend, Color tint,
                       std::vector<uint32_t>& scratch);
    // The same from pixels held outside SDL (tw x th, ARGB8888, source.pitch bytes a row).
    static int Stretch(SDL_Renderer* renderer, SDL_Surface* target, const SDL_Rect& clip, const Locked& source, int tw,
                       int th, const SDL_Rect& src, const SDL_FRect& dst, SDL_BlendMode blend, Color tint,
                       std::vector<uint32_t>& scratch);

    // Draws the whole texture (ARGB8888, streaming) at its own size with its top-left at (x, y)
    // into the target inside clip, as SDL would with that blend mode and tint; -1, 0, 1 as above.
    static int Blit(SDL_Renderer* renderer, SDL_Surface* target, const SDL_Rect& clip, SDL_Texture* texture, int x, int y,
                    SDL_BlendMode blend, Color tint);
    // The same for the part src of a raster (tw x th): a texture as above, or (texture null)
    // pixels held outside SDL.
    static int Blit(SDL_Renderer* renderer, SDL_Surface* target, const SDL_Rect& clip, SDL_Texture* texture,
                    Locked source, int tw, int th, const SDL_Rect& src, int x, int y, SDL_BlendMode blend, Color tint);

    // Where SDL's scaled blit puts a draw of src (in a tw x th picture) to dst that lies inside the
    // target: clipped to clip in fractions, then rounded. False when nothing of it is drawn.
    static bool ClipScaled(const SDL_Rect& src, int tw, int th, const SDL_Rect& dst, const SDL_Rect& clip, SDL_Rect* src2,
                           SDL_Rect* dst2);

private:
    // Either source: a texture locked only once the draw is known to be made, or pixels in hand.
    static int Stretch(SDL_Renderer* renderer, SDL_Surface* target, const SDL_Rect& clip, SDL_Texture* texture,
                       Locked source, int tw, int th, const SDL_Rect& src, const SDL_FRect& dst, SDL_BlendMode blend,
                       Color tint, std::vector<uint32_t>& scratch);
};

}  // namespace platform::sdl
