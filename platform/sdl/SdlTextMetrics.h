#pragma once
// Text measurement with the same font the renderer draws with. Widths of recent texts are
// cached, as layout asks for the same labels every frame. Without a usable font it measures
// like the headless metrics, so layout still works.
#include <string>

#include "platform/DrawList.h"
#include "platform/HeadlessTextMetrics.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/LruCache.h"

namespace platform::sdl {

class SdlTextMetrics final : public TextMetrics {
public:
    static constexpr std::size_t kCachedWidths = 4096;

    explicit SdlTextMetrics(const FontLibrary& fonts) : fonts_(fonts) {}

    float Width(const std::string& utf8, float size, bool bold) const override;
    float LineHeight(float size) const override;

private:
    const FontLibrary& fonts_;
    HeadlessTextMetrics fallback_;
    mutable LruCache<std::string, float> widths_{kCachedWidths, kCachedWidths};
};

}  // namespace platform::sdl
