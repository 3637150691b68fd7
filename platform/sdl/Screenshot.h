#pragma once
// One frame drawn in software and written as PNG (--screenshot), without a display.
#include <filesystem>
#include <string>

#include "platform/DrawList.h"
#include "platform/Window.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SpriteLibrary.h"

namespace platform::sdl {

bool SaveScreenshot(const DrawList& frame, PixelSize size, const std::string& path, SpriteLibrary& sprites,
                    const FontLibrary& fonts);

// Opens the fonts and the sprites under assetsDir for this one picture.
bool SaveScreenshot(const DrawList& frame, PixelSize size, const std::string& path,
                    const std::filesystem::path& assetsDir);

}  // namespace platform::sdl
