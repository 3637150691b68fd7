#include "platform/sdl/SpriteLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/Log.h"
#include "platform/sdl/AssetName.h"
#include "platform/sdl/RunSpread.h"
#include "platform/sdl/SurfacePixels.h"

namespace platform::sdl {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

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

// The value of name="..." inside tag, and where it stands; nothing when absent.
struct Attribute {
    std::size_t begin = 0, end = 0;  // the whole ' name="value"'
    std::string value;
};

std::optional<Attribute> FindAttribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        std::size_t q = at + name.size();
        if (tag.substr(q, 2) != "=\"") continue;
        const std::size_t close = tag.find('"', q + 2);
        if (close == std::string_view::npos) return std::nullopt;
        return Attribute{at - 1, close + 1, std::string(tag.substr(q + 2, close - q - 2))};
    }
    return std::nullopt;
}

// A plain number ("1080", "1080px"); nothing for percentages and other units.
std::optional<float> PlainNumber(const std::string& text) {
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (end == text.c_str() || !(v > 0) || !std::isfinite(v)) return std::nullopt;
    const std::string_view rest(end);
    if (!rest.empty() && rest != "px") return std::nullopt;
    return v;
}

}  // namespace

SpriteLibrary::SpriteLibrary(std::filesystem::path assetsDir, bool bandShapes)
    : assetsDir_(std::move(assetsDir)), catalog_(assetsDir_ / "sprites"), bandShapes_(bandShapes) {}

const SpriteLibrary::Entry* SpriteLibrary::Known(const std::string& name) const {
    std::lock_guard<std::mutex> lock(entriesMutex_);
    const auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

const SpriteLibrary::Entry& SpriteLibrary::Load(const std::string& name) {
    if (const Entry* known = Known(name)) return *known;
    Entry entry;
    if (!IsSafeAssetName(name)) {
        Log("sprite name refused: " + PrintableAssetName(name));
    } else if (auto svg = ReadSmallFile(catalog_.PathOf(name), kMaxFileBytes)) {
        entry.svg = std::move(*svg);
        // The size is read from the text in hand; the catalog reads the file again (and logs).
        std::optional<SvgSize> size = ReadSvgSize(entry.svg);
        if (!size) size = catalog_.NaturalSize(name);
        if (size) {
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
    } else {
        entry.rects = SvgRectPrefix::Split(entry.svg);
        if (bandShapes_) entry.bandShapes = SvgBandShapes::Read(entry.rects ? entry.rects->Rest() : entry.svg);
    }
    std::lock_guard<std::mutex> lock(entriesMutex_);
    return entries_.emplace(name, std::move(entry)).first->second;
}

// Load reads and parses outside the entries' lock, so names that differ load side by side; each
// name is given to one thread only.
void SpriteLibrary::LoadAll(const std::vector<const std::string*>& names, unsigned threads) {
    std::vector<const std::string*> unknown;
    std::unordered_set<std::string_view> seen;
    for (const std::string* name : names)
        if (Known(*name) == nullptr && seen.insert(*name).second) unknown.push_back(name);
    if (unknown.size() < 2) threads = 1;
    RunSpread(unknown.size(), threads, [&](std::size_t i) { Load(*unknown[i]); }, [] {});
}

std::optional<SvgSize> SpriteLibrary::NaturalSize(const std::string& name) {
    const Entry& e = Load(name);
    if (!e.present) return std::nullopt;
    return e.size;
}

PixelImage SpriteLibrary::Rasterize(const std::string& name, int width, int height) {
    return RasterizeEntry(Load(name), width, height);
}

PixelImage SpriteLibrary::RasterizeKnown(const std::string& name, int width, int height) const {
    const Entry* e = Known(name);
    return e == nullptr ? PixelImage{} : RasterizeEntry(*e, width, height);
}

// Where the root element's size and viewBox stand, and the uniform scale SDL_image rasterizes
// the art at for width x height (the smaller of the two ratios).
struct SpriteLibrary::Cut {
    std::size_t open = 0, close = 0;  // the root tag, "<svg" up to its ">"
    std::vector<Attribute> attributes;  // width, height, viewBox
    float artW = 0, artH = 0, vx = 0, vy = 0, vw = 0, vh = 0, scale = 0;
};

std::optional<SpriteLibrary::Cut> SpriteLibrary::CutOf(const std::string& svg, int width, int height) {
    Cut c;
    c.open = svg.find("<svg");
    c.close = c.open == std::string::npos ? c.open : svg.find('>', c.open);
    if (c.close == std::string::npos) return std::nullopt;
    const std::string_view tag(svg.data() + c.open, c.close - c.open);
    const auto w = FindAttribute(tag, "width"), h = FindAttribute(tag, "height"), box = FindAttribute(tag, "viewBox");
    if (!w || !h || !box) return std::nullopt;
    const auto artW = PlainNumber(w->value), artH = PlainNumber(h->value);
    if (!artW || !artH || std::sscanf(box->value.c_str(), "%f %f %f %f", &c.vx, &c.vy, &c.vw, &c.vh) != 4 ||
        !(c.vw > 0) || !(c.vh > 0))
        return std::nullopt;
    c.artW = *artW;
    c.artH = *artH;
    c.attributes = {*w, *h, *box};
    width = std::clamp(width, 1, kMaxRasterSide);
    height = std::clamp(height, 1, kMaxRasterSide);
    c.scale = std::min(static_cast<float>(width) / c.artW, static_cast<float>(height) / c.artH);
    return c;
}

std::optional<std::pair<int, int>> SpriteLibrary::RowsLayout(const std::string& name, int width, int height) const {
    const Entry* e = Known(name);
    if (e == nullptr || !e->present) return std::nullopt;
    const auto c = CutOf(e->svg, width, height);
    if (!c) return std::nullopt;
    return std::pair<int, int>{static_cast<int>(std::ceil(c->artW * c->scale)), static_cast<int>(std::ceil(c->artH * c->scale))};
}

// SDL_image sizes a raster as ceil(art size x scale), the scale the smaller of the two ratios; a
// band's height is the band's rows over the whole raster's scale, printed and read back, so the
// rounding can give a row more than asked. Worked out here as SDL_image does it, in floats.
bool SpriteLibrary::BandsComeExact(const Cut& c, int width, int rowsPer, int height) {
    const auto exact = [&](int rows) {
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(static_cast<float>(rows) / c.scale));
        const float bandH = std::strtof(text, nullptr);
        const float scale = std::min(static_cast<float>(std::clamp(width, 1, kMaxRasterSide)) / c.artW,
                                     static_cast<float>(rows) / bandH);
        return static_cast<int>(std::ceil(bandH * scale)) == rows &&
               static_cast<int>(std::ceil(c.artW * scale)) == static_cast<int>(std::ceil(c.artW * c.scale));
    };
    return exact(rowsPer) && (height % rowsPer == 0 || exact(height % rowsPer));
}

bool SpriteLibrary::CutsInBands(const std::string& name, int width, int height, int rowsPer) const {
    const Entry* e = Known(name);
    if (e == nullptr || !e->present || rowsPer <= 0) return false;
    const auto c = CutOf(e->svg, width, height);
    if (!c) return false;
    return BandsComeExact(*c, width, rowsPer, static_cast<int>(std::ceil(c->artH * c->scale)));
}

long SpriteLibrary::RasterWork(const std::string& name, int width, int height, int fromRow, int rows) const {
    const Entry* e = Known(name);
    if (e == nullptr || !e->present) return 0;
    const auto c = CutOf(e->svg, width, height);
    if (!c) return static_cast<long>(std::clamp(width, 1, kMaxRasterSide)) * std::clamp(height, 1, kMaxRasterSide) * 8;
    const int w = static_cast<int>(std::ceil(c->artW * c->scale)), h = static_cast<int>(std::ceil(c->artH * c->scale));
    fromRow = std::clamp(fromRow, 0, h);
    rows = std::clamp(rows, 0, h - fromRow);
    // Art that cannot be cut is counted as a handful of shapes.
    std::size_t shapes = 7;
    if (e->rects && !e->rects->RestDraws()) {
        shapes = 0;
    } else if (e->bandShapes) {
        const float unitsPerRow = c->vh / c->artH / c->scale;
        const float margin = 2 * unitsPerRow;
        shapes = e->bandShapes->Shapes(c->vy + static_cast<float>(fromRow) * unitsPerRow - margin,
                                       c->vy + static_cast<float>(fromRow + rows) * unitsPerRow + margin);
        // A band nothing reaches gets the whole art, unless the rectangles are all of it.
        if (shapes == 0 && !e->rects) shapes = e->bandShapes->Shapes(-INFINITY, INFINITY);
    }
    return static_cast<long>(w) * rows * static_cast<long>(1 + shapes);
}

// A copy of the art whose root shows only the band of rows: its height and the viewBox's top and
// height shrink to the band, so SDL_image's scale stays the one of the whole raster and the
// band's pixels land where they would.
PixelImage SpriteLibrary::RasterizeKnownRows(const std::string& name, int width, int height, int fromRow,
                                             int rows) const {
    const Entry* e = Known(name);
    if (e == nullptr || !e->present || rows <= 0 || fromRow < 0) return {};
    const auto c = CutOf(e->svg, width, height);
    if (!c) return {};
    if (e->rects) return RasterizeWithRects(*e, *c, width, height, fromRow, rows);
    return RasterizeSvgRows(e->svg, e->bandShapes, *c, width, fromRow, rows);
}

SDL_Surface* SpriteLibrary::LoadSvgRows(const std::string& svg, const Cut& layout, int width, int fromRow, int rows) {
    const Cut* c = &layout;
    const float bandH = static_cast<float>(rows) / c->scale;  // in the art's units
    const float unitsPerArt = c->vh / c->artH;                 // viewBox units per art unit
    char attrs[200];
    std::snprintf(attrs, sizeof attrs, " width=\"%.9g\" height=\"%.9g\" viewBox=\"%.9g %.9g %.9g %.9g\"", c->artW,
                  bandH, c->vx, c->vy + static_cast<float>(fromRow) / c->scale * unitsPerArt, c->vw, bandH * unitsPerArt);
    std::string root = svg.substr(c->open, c->close - c->open);
    std::vector<Attribute> cut = c->attributes;
    std::sort(cut.begin(), cut.end(), [](const Attribute& a, const Attribute& b) { return a.begin > b.begin; });
    for (const Attribute& a : cut) root.erase(a.begin, a.end - a.begin);
    root.insert(4, attrs);
    const std::string band = svg.substr(0, c->open) + root + svg.substr(c->close);
    SDL_RWops* rw = SDL_RWFromConstMem(band.data(), static_cast<int>(band.size()));
    if (rw == nullptr) return nullptr;
    SDL_Surface* loaded = IMG_LoadSizedSVG_RW(rw, std::clamp(width, 1, kMaxRasterSide), rows);
    SDL_RWclose(rw);
    return loaded;
}

std::string SpriteLibrary::BandText(const std::string& svg, const std::optional<SvgBandShapes>& shapes, const Cut& c,
                                    int fromRow, int rows) {
    if (!shapes) return svg;
    // The band's rows in the viewBox, and two pixels more each side for the rasterizer's edges.
    const float unitsPerRow = c.vh / c.artH / c.scale;
    const float margin = 2 * unitsPerRow;
    return shapes->Band(c.vy + static_cast<float>(fromRow) * unitsPerRow - margin,
                        c.vy + static_cast<float>(fromRow + rows) * unitsPerRow + margin);
}

PixelImage SpriteLibrary::RasterizeSvgRows(const std::string& svg, const std::optional<SvgBandShapes>& shapes,
                                           const Cut& c, int width, int fromRow, int rows) {
    // A band nothing reaches is left to the whole art: SDL_image's see-through pixels are its own.
    std::string band = BandText(svg, shapes, c, fromRow, rows);
    const SurfacePtr loaded(LoadSvgRows(band.empty() ? svg : band, c, width, fromRow, rows));
    return PixelsOf(loaded.get());
}

PixelImage SpriteLibrary::RasterizeWithRects(const Entry& e, const Cut& c, int width, int height, int fromRow,
                                             int rows) {
    const int w = static_cast<int>(std::ceil(c.artW * c.scale)), h = static_cast<int>(std::ceil(c.artH * c.scale));
    rows = std::min(rows, h - fromRow);
    if (rows <= 0) return {};
    PixelImage image;
    e.rects->Paint(c.scale, w, fromRow, rows, image.argb);
    const bool whole = fromRow == 0 && rows == h;
    // Only what can reach the band is handed over; when nothing can, the rectangles are all of it.
    const std::string band = whole || !e.rects->RestDraws() ? std::string() : BandText(e.rects->Rest(), e.bandShapes, c, fromRow, rows);
    if (e.rects->RestDraws() && (whole || !band.empty())) {
        const std::string& rest = e.rects->Rest();
        const SurfacePtr over(whole ? LoadSvg(rest, width, height) : LoadSvgRows(band, c, width, fromRow, rows));
        if (over == nullptr || over->w != w || over->h != rows) return {};
        // Row by row, so the rest's pixels are read once and laid over while still in the cache.
        std::vector<uint32_t> line(static_cast<std::size_t>(w));
        for (int y = 0; y < rows; ++y) {
            uint32_t* under = image.argb.data() + static_cast<std::ptrdiff_t>(y) * w;
            if (ArgbRow(over.get(), y, line.data())) {
                SvgRectPrefix::Over(line.data(), under, line.size());
            } else {
                const PixelImage whole = PixelsOf(over.get());
                if (whole.argb.size() < image.argb.size()) return {};
                SvgRectPrefix::Over(whole.argb.data(), image.argb.data(), image.argb.size());
                break;
            }
        }
    }
    SvgRectPrefix::Unpremultiply(w, image.argb);
    image.width = w;
    image.height = rows;
    return image;
}

// SDL_image parses and rasterizes each call on its own, so calls on different threads share nothing.
PixelImage SpriteLibrary::RasterizeEntry(const Entry& e, int width, int height) {
    if (!e.present) return {};
    if (e.rects) {
        if (const auto c = CutOf(e.svg, width, height)) {
            const int rows = static_cast<int>(std::ceil(c->artH * c->scale));
            PixelImage image = RasterizeWithRects(e, *c, width, height, 0, rows);
            if (!image.Empty()) return image;
        }
    }
    return RasterizeSvg(e.svg, width, height);
}

SDL_Surface* SpriteLibrary::LoadSvg(const std::string& svg, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (rw == nullptr) return nullptr;
    SDL_Surface* loaded = IMG_LoadSizedSVG_RW(rw, std::clamp(width, 1, kMaxRasterSide), std::clamp(height, 1, kMaxRasterSide));
    SDL_RWclose(rw);
    return loaded;
}

PixelImage SpriteLibrary::RasterizeSvg(const std::string& svg, int width, int height) {
    const SurfacePtr loaded(LoadSvg(svg, width, height));
    return PixelsOf(loaded.get());
}

}  // namespace platform::sdl
