/*
 * Draws a frame into an image file, with a sprite library built for each call and the fonts
 * Metrics measures by.
 */
#include "app/SdlSimulationCamera.h"

#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SpriteLibrary.h"

bool SdlSimulationCamera::Save(const platform::DrawList& frame, platform::PixelSize size,
                               const std::filesystem::path& file) {
    platform::sdl::SpriteLibrary sprites(assetsDir_);
    return platform::sdl::SaveScreenshot(frame, size, file.string(), sprites, fonts_);
}
