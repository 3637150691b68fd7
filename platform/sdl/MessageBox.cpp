/*
 * Opens an information box without a parent window and turns SDL's zero result into true.
 */
#include "platform/sdl/MessageBox.h"

#include <SDL.h>

namespace platform::sdl {

bool ShowMessageBox(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace platform::sdl
