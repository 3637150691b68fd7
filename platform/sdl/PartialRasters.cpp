/*
 * Tracks, per cache key, which bands of rows of a large raster already hold pixels. RowsPer and
 * Covering turn heights and rows into bands, and Store merges newly made bands into the key's
 * record, dropping it once all are made. Find trusts a record only while the raster's address
 * matches, so Moved has to follow a change of holder.
 */
#include "platform/sdl/PartialRasters.h"

#include <algorithm>

namespace platform::sdl {

bool PartialRasters::Bands::Complete() const { return std::all_of(made.begin(), made.end(), [](bool b) { return b; }); }

bool PartialRasters::Bands::Made(int first, int last) const {
    // Bands outside the raster are skipped, so an empty range counts as made.
    for (int b = std::max(first, 0); b < std::min(last, static_cast<int>(made.size())); ++b)
        if (!made[static_cast<std::size_t>(b)]) return false;
    return true;
}

int PartialRasters::RowsPer(int height, unsigned threads) {
    // Two bands a thread, so one slow band does not keep the others waiting.
    const int bands = static_cast<int>(std::max(1u, threads)) * 2;
    // Rounded up so the bands cover the height: 100 rows on 4 threads give 8 bands of 13 rows, the
    // last holding 9.
    return std::max(1, (height + bands - 1) / bands);
}

std::pair<int, int> PartialRasters::Covering(int fromRow, int toRow, int height, int rowsPer) {
    fromRow = std::clamp(fromRow, 0, height);
    toRow = std::clamp(toRow, fromRow, height);
    if (toRow <= fromRow) return {0, 0};
    // With 100 rows in bands of 13, rows 20 to 39 give [1, 4): 20 / 13 is 1, and 39 / 13 + 1 is 4.
    return {fromRow / rowsPer, (toRow - 1) / rowsPer + 1};
}

PartialRasters::Bands* PartialRasters::Find(const std::string& key, const void* raster) {
    const auto it = partial_.find(key);
    if (it == partial_.end()) return nullptr;
    if (it->second.raster != raster) {
        partial_.erase(it);  // the key's raster was evicted and made again whole
        return nullptr;
    }
    return &it->second;
}

void PartialRasters::Moved(const std::string& key, const void* from, const void* to) {
    if (Bands* bands = Find(key, from)) bands->raster = to;
}

bool PartialRasters::Store(const std::string& key, const void* raster, SDL_Texture* texture, int rowsPer,
                           const std::vector<PixelImage>& bands, const std::vector<char>& opaqueBands,
                           const std::vector<char>& inPlace) {
    Bands state;
    // Works on a copy, and a null raster in it marks a key without a valid record.
    if (const Bands* made = Find(key, raster)) state = *made;
    if (state.raster == nullptr) {
        state.raster = raster;
        state.rowsPer = rowsPer;
        state.made.assign(bands.size(), false);
    }
    for (std::size_t b = 0; b < bands.size() && b < state.made.size(); ++b) {
        const PixelImage& band = bands[b];
        if (band.Empty()) continue;
        const SDL_Rect rows{0, static_cast<int>(b) * state.rowsPer, band.width, band.height};
        if (b >= inPlace.size() || !inPlace[b]) {
            if (texture == nullptr) continue;  // nowhere to put it: left missing
            SDL_UpdateTexture(texture, &rows, band.argb.data(), band.width * 4);
        }
        state.made[b] = true;
        // Once false this stays false, and a band with no entry in opaqueBands counts as
        // see-through.
        state.opaque = state.opaque && b < opaqueBands.size() && opaqueBands[b];
    }
    // Read before the state is moved into the map.
    const bool opaque = state.opaque;
    if (state.Complete())
        partial_.erase(key);
    else
        partial_[key] = std::move(state);
    return opaque;
}

}  // namespace platform::sdl
