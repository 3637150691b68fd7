#pragma once
// The natural size of an SVG sprite, read from its root element: width and height when given
// in pixels (or without a unit), otherwise the viewBox's. Widgets size sprites from it.
#include <optional>
#include <string_view>

namespace platform {

struct SvgSize {
    float width = 0, height = 0;
    friend bool operator==(const SvgSize&, const SvgSize&) = default;
};

std::optional<SvgSize> ReadSvgSize(std::string_view svgText);

}  // namespace platform
