#pragma once
// A filtered (bilinear) stretch of 32-bit pixels that makes only a window of the stretched
// picture. SDL's software renderer stretches a sprite that reaches past the target's edge whole
// into a temporary picture and then copies the part that shows: for the room's wall and floor,
// three times the pixels the screen has, into fresh memory on every frame. This gives every
// pixel of the window exactly as SDL's SSE2 and NEON stretch gives it (the same 16.16 positions,
// edge rows and columns, 7-bit weights and one truncation at the end), so the screen does not
// change. SDL's plain C stretch also truncates between its two passes; the tests compare against
// the SDL in use, so a build that takes that path shows it.
// Internal to the SDL backend.
#include <SDL.h>

#include <cstdint>

namespace platform::sdl {

class LinearStretch {
public:
    // The source is srcW x srcH pixels, srcPitch bytes a row (both sides at least 2: SDL's
    // stretch reads a second column and row). It is stretched to wholeW x wholeH pixels, of
    // which the window (in the stretched picture's own coordinates, inside it) is written to
    // dst, whose rows are dstPitch bytes apart: dst is where the window's top-left pixel goes.
    static void Window(const uint32_t* src, int srcW, int srcH, int srcPitch, int wholeW, int wholeH,
                       const SDL_Rect& window, uint32_t* dst, int dstPitch);

    // Whether Window can stand in for SDL's stretch of that source to that size.
    static bool Handles(int srcW, int srcH, int wholeW, int wholeH);
};

}  // namespace platform::sdl
