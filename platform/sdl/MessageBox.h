#pragma once
// A plain system message box, for what must be said before (or without) the game's window.
#include <string>

namespace platform::sdl {

// Shows the box and waits for it to be closed; false when no box could be shown.
bool ShowMessageBox(const std::string& title, const std::string& text);

}  // namespace platform::sdl
