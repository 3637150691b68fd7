#include "platform/sdl/SpriteLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/Log.h"
#include "platform/sdl/AssetName.h"
#include "platform/sdl/SurfacePixels.h"

namespace platform::sdl {
namespace {

std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > maxBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

}  // namespace

SpriteLibrary::SpriteLibrary(std::filesystem::path assetsDir)
    : assetsDir_(std::move(assetsDir)), catalog_(assetsDir_ / "sprites") {}

const SpriteLibrary::Entry& SpriteLibrary::Load(const std::string& name) {
    if (auto it = entries_.find(name); it != entries_.end()) return it->second;
    Entry entry;
    if (!IsSafeAssetName(name)) {
        Log("sprite name refused: " + PrintableAssetName(name));
    } else if (auto svg = ReadSmallFile(catalog_.PathOf(name), kMaxFileBytes)) {
        entry.svg = std::move(*svg);
        if (auto size = catalog_.NaturalSize(name)) {
            entry.size = *size;
            entry.present = true;
        } else {
            // No readable width/height: the loader's own default raster tells the size.
            SDL_RWops* rw = SDL_RWFromConstMem(entry.svg.data(), static_cast<int>(entry.svg.size()));
            SDL_Surface* s = rw ? IMG_LoadSVG_RW(rw) : nullptr;
            if (rw) SDL_RWclose(rw);
            if (s != nullptr) {
                entry.size = {static_cast<float>(s->w), static_cast<float>(s->h)};
                entry.present = s->w > 0 && s->h > 0;
                SDL_FreeSurface(s);
            }
            if (!entry.present) Log("sprite unreadable: " + name);
        }
    } else {
        Log("missing sprite: " + name);
    }
    if (!entry.present) {
        entry.svg.clear();
        ++missing_;
    }
    return entries_.emplace(name, std::move(entry)).first->second;
}

std::optional<SvgSize> SpriteLibrary::NaturalSize(const std::string& name) {
    const Entry& e = Load(name);
    if (!e.present) return std::nullopt;
    return e.size;
}

PixelImage SpriteLibrary::Rasterize(const std::string& name, int width, int height) {
    PixelImage image;
    const Entry& e = Load(name);
    if (!e.present) return image;
    width = std::clamp(width, 1, kMaxRasterSide);
    height = std::clamp(height, 1, kMaxRasterSide);
    SDL_RWops* rw = SDL_RWFromConstMem(e.svg.data(), static_cast<int>(e.svg.size()));
    if (rw == nullptr) return image;
    SDL_Surface* loaded = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    if (loaded == nullptr) return image;
    image = PixelsOf(loaded);
    SDL_FreeSurface(loaded);
    return image;
}

}  // namespace platform::sdl
