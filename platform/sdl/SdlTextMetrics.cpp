/*
 * Measures text at the nearest whole pixel size and scales the result to the size asked for.
 * Widths are cached unscaled, so 15.8 and 16.2 share one entry. Until the fonts are ready the
 * fallback metrics answer, and a size that is not positive and finite measures 0.
 */
#include "platform/sdl/SdlTextMetrics.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {
namespace {

// Fonts open at whole pixel sizes; fractional sizes scale the nearest one.
int PixelSize(float size) {
    return static_cast<int>(std::clamp(std::lround(size), 1L, static_cast<long>(FontLibrary::kMaxPixelSize)));
}

}  // namespace

float SdlTextMetrics::Width(const std::string& utf8, float size, bool bold) const {
    if (!(size > 0) || !std::isfinite(size) || utf8.empty()) return 0;
    if (!fonts_.Ready()) return fallback_.Width(utf8, size, bold);
    const int px = PixelSize(size);
    std::string key;
    key.reserve(utf8.size() + 8);
    // Bold text "Play" at 16 pixels gets the key "b16|Play"; weight and size end at the first bar,
    // so bars in the text cause no clashes.
    key.append(bold ? "b" : "r").append(std::to_string(px)).append("|").append(utf8);
    float width = 0;
    if (const float* cached = widths_.Find(key)) {
        width = *cached;
    } else {
        width = static_cast<float>(fonts_.Width(utf8, px, bold));
        widths_.Insert(std::move(key), width, 1);
    }
    return width * size / static_cast<float>(px);
}

float SdlTextMetrics::LineHeight(float size) const {
    if (!(size > 0) || !std::isfinite(size)) return 0;
    if (!fonts_.Ready()) return fallback_.LineHeight(size);
    const int px = PixelSize(size);
    return static_cast<float>(fonts_.LineHeight(px)) * size / static_cast<float>(px);
}

}  // namespace platform::sdl
