#pragma once
// Blends ARGB8888 pixels onto ARGB8888 pixels exactly as SDL's software blitter does for a
// surface with that blend mode, colour and alpha modulation, several pixels at a time (SDL
// blends a tinted or added surface one channel of one pixel after another). Before it is
// first used it checks itself against the SDL it runs with, and refuses when they differ.
// Internal to the SDL backend.
#include <SDL.h>

#include <cstdint>

#include "platform/DrawList.h"

namespace platform::sdl {

class PixelBlend {
public:
    // Whether Rows gives what SDL_BlitSurface gives for that blend mode and tint.
    static bool Handles(SDL_BlendMode blend, Color tint);

    // Blends w x h pixels of src (rows srcPitch bytes apart) onto dst (dstPitch) as SDL would.
    static void Rows(const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch, int w, int h, SDL_BlendMode blend,
                     Color tint);

private:
    // SDL's two ways: a plain blend (its fast path, which approximates with shifts) and the exact
    // one (divided by 255) it uses for tinted, faded and added surfaces.
    static bool Plain(SDL_BlendMode blend, Color tint);
    static bool MatchesSdl();
};

}  // namespace platform::sdl
