/*
 * Passes an address to SDL_OpenURL and reports success as a bool, logging SDL's error on failure.
 */
#include "platform/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include "platform/Log.h"

namespace platform::sdl {

bool SdlUrlOpener::OpenURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    platform::Log(std::string("could not open the store page: ") + SDL_GetError());
    return false;
}

}  // namespace platform::sdl
