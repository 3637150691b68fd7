#pragma once
// Whether a window can be opened at all (an X11 or Wayland display, or a video driver chosen
// through SDL_VIDEODRIVER). Without one the game must run with --headless.
#include <string>

namespace platform::sdl {

// On false, `reason` (when given) receives the explanation.
bool DisplayAvailable(std::string* reason = nullptr);

// With SDL's video already started: false when SDL fell back, unasked, to a driver whose
// windows nobody can see (it picks "offscreen" when no display works). SDL_VIDEODRIVER=dummy
// or =offscreen chosen on purpose (tests, CI) counts as a display.
bool VisibleVideoDriver(std::string* reason = nullptr);

}  // namespace platform::sdl
