#pragma once
// Big sprite rasters made only where a frame shows them. The room's wall and floor reach far past
// the screen's edges, so a raster is cut in bands of rows and a frame makes only the bands it
// shows; the others are made when a later frame shows them. This keeps, per cached texture, which
// bands are made. The texture has the raster's full size from the start, so drawing it does not
// change: a frame only ever samples rows that are made. Internal to the SDL backend.
#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/PixelImage.h"

namespace platform::sdl {

class PartialRasters {
public:
    struct Bands {
        const void* raster = nullptr;  // the cached raster this describes (its texture or own pixels)
        int rowsPer = 0;
        std::vector<bool> made;
        bool opaque = true;  // every band made so far

        bool Complete() const;
        // Whether bands first .. last - 1 are all made.
        bool Made(int first, int last) const;
    };

    // How many rows a band of a raster `height` rows high has, made on `threads` threads.
    static int RowsPer(int height, unsigned threads);
    static int Count(int height, int rowsPer) { return (height + rowsPer - 1) / rowsPer; }
    // The bands holding rows fromRow .. toRow - 1 (clamped), as [first, last).
    static std::pair<int, int> Covering(int fromRow, int toRow, int height, int rowsPer);

    // The bands of the raster cached under key when some are still missing; null when the
    // raster is whole (or the state is of an older raster of that key).
    Bands* Find(const std::string& key, const void* raster);
    // Puts the bands made (the empty ones were not) into the raster cached under key, of bands
    // rowsPer rows, and records which it holds (forgotten once it holds all). opaqueBands tells
    // which bands have no see-through pixel; inPlace, which are in the raster's pixels already
    // (written straight into them); the others go into texture, which may be null only when every
    // band is in place. Whether every band it holds is opaque.
    bool Store(const std::string& key, const void* raster, SDL_Texture* texture, int rowsPer,
               const std::vector<PixelImage>& bands, const std::vector<char>& opaqueBands,
               const std::vector<char>& inPlace = {});
    // The key's raster is now held by another (a texture made from its own pixels).
    void Moved(const std::string& key, const void* from, const void* to);
    void Forget(const std::string& key) { partial_.erase(key); }
    void Clear() { partial_.clear(); }

private:
    std::unordered_map<std::string, Bands> partial_;
};

}  // namespace platform::sdl
