/*
 * Draws one frame on a software canvas and saves it as a PNG, returning false when the canvas
 * cannot be set up or the save fails. The shorter overload opens its own libraries, which live
 * just for the call.
 */
#include "platform/sdl/Screenshot.h"

#include "platform/sdl/SoftwareCanvas.h"

namespace platform::sdl {

bool SaveScreenshot(const DrawList& frame, PixelSize size, const std::string& path, SpriteLibrary& sprites,
                    const FontLibrary& fonts) {
    SoftwareCanvas canvas(size, sprites, fonts);
    if (!canvas.Ok()) return false;
    canvas.Draw(frame);
    return canvas.SavePng(path);
}

bool SaveScreenshot(const DrawList& frame, PixelSize size, const std::string& path,
                    const std::filesystem::path& assetsDir) {
    FontLibrary fonts;
    SpriteLibrary sprites(assetsDir);
    return SaveScreenshot(frame, size, path, sprites, fonts);
}

}  // namespace platform::sdl
