#include "platform/sdl/DisplayAvailable.h"

#include <SDL.h>

namespace platform::sdl {

bool DisplayAvailable(std::string* reason) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (reason) *reason = SDL_GetError();
        return false;
    }
    const bool available = SDL_GetNumVideoDisplays() > 0;
    if (!available && reason) *reason = "no video display found";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return available;
}

}  // namespace platform::sdl
