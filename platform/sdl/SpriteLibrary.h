#pragma once
// Sprites by name: every "*.svg" below "<assets>/sprites", named after its file as the sprite
// catalog names them, read once and kept as text, rasterized by SDL_image's SVG loader at
// whatever pixel size the renderer asks for (leading plain rectangles are painted by
// SvgRectPrefix, far faster, and the rest laid over them). Renderers cache the rasters as textures; this
// keeps the files and their natural sizes. A name that is unsafe or has no file is reported
// once in the log and then treated as missing.
#include <filesystem>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <unordered_map>
#include <vector>

#include "platform/AssetSpriteCatalog.h"
#include "platform/SvgSize.h"
#include "platform/sdl/PixelImage.h"
#include "platform/sdl/SvgBandShapes.h"
#include "platform/sdl/SvgRectPrefix.h"

struct SDL_Surface;

namespace platform::sdl {

class SpriteLibrary {
public:
    static constexpr int kMaxRasterSide = 2048;
    static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

    // bandShapes false hands every band the whole art (to compare against).
    explicit SpriteLibrary(std::filesystem::path assetsDir, bool bandShapes = true);

    const std::filesystem::path& AssetsDir() const { return assetsDir_; }
    // The same names and sizes widgets see.
    const AssetSpriteCatalog& Catalog() const { return catalog_; }

    // Reads the named sprites not read yet, several at once on up to `threads` threads: a screen's
    // first frame has a few dozen files to read and parse before it can size its rasters.
    void LoadAll(const std::vector<const std::string*>& names, unsigned threads);

    // The size the art was drawn at, in design units; nothing for a missing sprite.
    std::optional<SvgSize> NaturalSize(const std::string& name);
    bool Exists(const std::string& name) { return NaturalSize(name).has_value(); }

    // The sprite fitted into width x height pixels, keeping its aspect (sides clamped to
    // 1..kMaxRasterSide). Empty for a missing sprite or art SDL_image cannot read.
    PixelImage Rasterize(const std::string& name, int width, int height);
    // The same for a sprite already looked up (NaturalSize or Rasterize ran for it), without
    // changing the library: several threads may call it at once.
    PixelImage RasterizeKnown(const std::string& name, int width, int height) const;
    // Rows fromRow .. fromRow + rows - 1 of what RasterizeKnown(name, width, height) makes,
    // rasterized alone (a big sprite is made in bands on several threads). Empty when the art's
    // root element has no plain width, height and viewBox to cut it by.
    PixelImage RasterizeKnownRows(const std::string& name, int width, int height, int fromRow, int rows) const;
    // The pixel size RasterizeKnown(name, width, height) gives, when the art can be cut in rows.
    std::optional<std::pair<int, int>> RowsLayout(const std::string& name, int width, int height) const;

    // Whether RasterizeKnownRows gives bands of exactly rowsPer rows (and the last one's rest) for
    // that size: SDL_image's rounding can make a band a row taller, and such a band is refused.
    bool CutsInBands(const std::string& name, int width, int height, int rowsPer) const;

    // A rough measure of the work of RasterizeKnownRows(name, width, height, fromRow, rows): its
    // pixels times one more than the shapes SDL_image gets for them (its rasterizer walks every row
    // of the picture for each). Whole rasters are rows 0 .. height. 0 for a sprite not looked up.
    long RasterWork(const std::string& name, int width, int height, int fromRow, int rows) const;

    // Names logged as missing so far (each appears once).
    std::size_t MissingCount() const { return missing_.load(); }

private:
    struct Entry {
        bool present = false;
        std::string svg;
        SvgSize size;
        // Its leading plain rectangles, painted without SDL_image; nothing when it has none.
        std::optional<SvgRectPrefix> rects;
        // What SDL_image rasterizes (the art, or the rest of it past the rectangles) by the rows
        // each element reaches, so a band gets only the elements that can show in it.
        std::optional<SvgBandShapes> bandShapes;
    };
    const Entry& Load(const std::string& name);
    // The entry looked up before, or null; safe beside Load on another thread (entries are
    // never removed, so the reference stays good).
    const Entry* Known(const std::string& name) const;
    static PixelImage RasterizeEntry(const Entry& e, int width, int height);
    struct Cut;
    static std::optional<Cut> CutOf(const std::string& svg, int width, int height);
    static bool BandsComeExact(const Cut& c, int width, int rowsPer, int height);
    // SDL_image's raster of the art (the caller frees it), or null.
    static SDL_Surface* LoadSvg(const std::string& svg, int width, int height);
    static SDL_Surface* LoadSvgRows(const std::string& svg, const Cut& c, int width, int fromRow, int rows);
    // The text to rasterize rows fromRow .. fromRow + rows - 1 of `svg` from: only the elements that
    // can reach them; empty when none can.
    static std::string BandText(const std::string& svg, const std::optional<SvgBandShapes>& shapes, const Cut& c,
                                int fromRow, int rows);
    static PixelImage RasterizeSvg(const std::string& svg, int width, int height);
    static PixelImage RasterizeSvgRows(const std::string& svg, const std::optional<SvgBandShapes>& shapes, const Cut& c,
                                       int width, int fromRow, int rows);
    // The rectangles painted and the rest of the art laid over them; empty when SDL_image
    // cannot read the rest.
    static PixelImage RasterizeWithRects(const Entry& e, const Cut& c, int width, int height, int fromRow, int rows);

    std::filesystem::path assetsDir_;
    AssetSpriteCatalog catalog_;
    // Guards the map itself: background rasters look entries up while the frame thread adds some.
    mutable std::mutex entriesMutex_;
    std::unordered_map<std::string, Entry> entries_;
    std::atomic<std::size_t> missing_{0};
    bool bandShapes_ = true;
};

}  // namespace platform::sdl
