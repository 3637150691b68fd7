#pragma once
// Whether a window can be opened at all (an X11 or Wayland display, or a video driver chosen
// through SDL_VIDEODRIVER). Without one the game must run with --headless.
#include <string>

namespace platform::sdl {

// On false, `reason` (when given) receives SDL's explanation.
bool DisplayAvailable(std::string* reason = nullptr);

}  // namespace platform::sdl
