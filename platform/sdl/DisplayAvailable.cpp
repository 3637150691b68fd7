/*
 * Starts SDL's video just for the check, looks at the driver that came up, then at its displays,
 * and reports the first test that fails.
 */
#include "platform/sdl/DisplayAvailable.h"

#include <SDL.h>

#include <cstring>

namespace platform::sdl {

bool VisibleVideoDriver(std::string* reason) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) {
        if (reason) *reason = "no video driver running";
        return false;
    }
    const bool invisible = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // also reads SDL_VIDEODRIVER
    // An empty hint counts as no choice: "dummy" is refused then, but passes when the hint holds
    // any text.
    if (invisible && (asked == nullptr || *asked == '\0')) {
        if (reason) *reason = std::string("no X11 or Wayland display (SDL fell back to its ") + driver + " driver)";
        return false;
    }
    return true;
}

bool DisplayAvailable(std::string* reason) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (reason) *reason = SDL_GetError();
        return false;
    }
    bool available = VisibleVideoDriver(reason);
    if (available && SDL_GetNumVideoDisplays() <= 0) {
        if (reason) *reason = "no video display found";
        available = false;
    }
    // SDL counts subsystem starts, so this undoes only the one above; video a caller already had
    // running stays up.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return available;
}

}  // namespace platform::sdl
