#pragma once
// SDL_OpenURL: the desktop's handler for web addresses.
#include "platform/UrlOpener.h"

namespace platform::sdl {

class SdlUrlOpener final : public UrlOpener {
public:
    bool OpenURL(const std::string& url) override;
};

}  // namespace platform::sdl
