/*
 * Checks resource names segment by segment before they are used as paths, and makes any name, even
 * a refused one, fit for a log line.
 */
#include "platform/sdl/AssetName.h"

namespace platform::sdl {

bool IsSafeAssetName(std::string_view name) {
    if (name.empty() || name.size() > kMaxAssetNameLength) return false;
    std::size_t start = 0;
    // The <= lets a trailing '/' be seen: for "a/" start reaches 2, the size, and the empty last
    // segment is refused.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view segment = name.substr(start, end - start);
        // An empty segment is a leading '/' (absolute), a trailing one or "//".
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (char c : segment) {
            const auto u = static_cast<unsigned char>(c);
            // Bytes from 0x80 up pass, so UTF-8 names are accepted.
            if (u < 0x20 || u == 0x7f || c == '\\' || c == ':') return false;
        }
        start = end + 1;
    }
    return true;
}

std::string PrintableAssetName(std::string_view name) {
    std::string out(name.substr(0, kMaxAssetNameLength));
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) c = '?';
    }
    return out;
}

}  // namespace platform::sdl
