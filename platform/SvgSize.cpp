/*
 * Finds the opening svg tag, slices the text up to its '>' and reads the size from the attributes
 * in that slice. Attribute cuts out a value, and Number and PixelLength turn it into a float or
 * into nothing. Each step works on views into the caller's text, and a value that cannot be used
 * falls through to the next source.
 */
#include "platform/SvgSize.h"

#include <charconv>
#include <cmath>
#include <string>

namespace platform {
namespace {

// The value of attribute `name` inside one tag's text, or nothing.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (std::size_t pos = tag.find(name); pos != std::string_view::npos; pos = tag.find(name, pos + 1)) {
        // The character before must be blank, so "width" is not found inside "stroke-width"; the
        // '=' test below rejects longer names that merely begin with it.
        const bool startsWord = pos > 0 && (tag[pos - 1] == ' ' || tag[pos - 1] == '\n' || tag[pos - 1] == '\t' || tag[pos - 1] == '\r');
        std::size_t i = pos + name.size();
        while (i < tag.size() && tag[i] == ' ') ++i;
        if (!startsWord || i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && tag[i] == ' ') ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const char quote = tag[i++];
        const std::size_t end = tag.find(quote, i);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(i, end - i);
    }
    return std::nullopt;
}

// Parses a leading number; `rest` receives what follows it.
std::optional<float> Number(std::string_view text, std::string_view* rest = nullptr) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == ',')) ++i;
    float value = 0;
    // from_chars does not skip blanks itself, hence the loop above. It also reads "inf" and "nan",
    // which the isfinite test turns away.
    auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value);
    if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
    if (rest) *rest = text.substr(static_cast<std::size_t>(end - text.data()));
    return value;
}

std::optional<float> PixelLength(std::optional<std::string_view> attr) {
    if (!attr) return std::nullopt;
    std::string_view unit;
    auto v = Number(*attr, &unit);
    if (!v || *v <= 0) return std::nullopt;
    while (!unit.empty() && unit.back() == ' ') unit.remove_suffix(1);
    // A value such as "100%" or "2em" has no pixel size here, so it counts as not given and the
    // viewBox decides.
    if (!unit.empty() && unit != "px") return std::nullopt;
    return v;
}

}  // namespace

std::optional<SvgSize> ReadSvgSize(std::string_view svgText) {
    std::size_t open = svgText.find("<svg");
    // Passes over longer tag names that begin with "<svg". Text that ends right after "<svg"
    // leaves the loop and fails at the search for '>'.
    while (open != std::string_view::npos && open + 4 < svgText.size() && svgText[open + 4] != ' ' &&
           svgText[open + 4] != '\n' && svgText[open + 4] != '\t' && svgText[open + 4] != '\r' && svgText[open + 4] != '>')
        open = svgText.find("<svg", open + 1);
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = svgText.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view tag = svgText.substr(open, close - open);

    auto width = PixelLength(Attribute(tag, "width"));
    auto height = PixelLength(Attribute(tag, "height"));
    if (width && height) return SvgSize{*width, *height};

    if (auto box = Attribute(tag, "viewBox")) {
        std::string_view rest = *box;
        auto minX = Number(rest, &rest);
        // Each number is read from what the one before left over, and only if that one was read,
        // so a value in h means all four parsed.
        auto minY = minX ? Number(rest, &rest) : std::nullopt;
        auto w = minY ? Number(rest, &rest) : std::nullopt;
        auto h = w ? Number(rest, &rest) : std::nullopt;
        if (w && h && *w > 0 && *h > 0) {
            // One given dimension keeps the viewBox's aspect.
            if (width) return SvgSize{*width, *width * *h / *w};
            // With height 50 and a viewBox of 200 by 100 the width is 50 * 200 / 100 = 100.
            if (height) return SvgSize{*height * *w / *h, *height};
            return SvgSize{*w, *h};
        }
    }
    return std::nullopt;
}

}  // namespace platform
