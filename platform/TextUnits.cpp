/*
 * Decodes one code point at a time and charges it its UTF-16 length, so cuts fall between
 * characters.
 */
#include "platform/TextUnits.h"

#include "platform/Utf8Decode.h"

namespace platform {
namespace {
std::size_t UnitsOf(char32_t cp) { return cp >= 0x10000 ? 2 : 1; }
}  // namespace

std::size_t CountTextUnits(std::string_view utf8) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size();) n += UnitsOf(NextCodePoint(utf8, i));
    return n;
}

std::string_view PrefixByTextUnits(std::string_view utf8, std::size_t units) {
    std::size_t used = 0, i = 0;
    while (i < utf8.size()) {
        std::size_t next = i;
        const std::size_t u = UnitsOf(NextCodePoint(utf8, next));
        // With 2 units for "a" and a two-unit character, 1 + 2 exceeds 2 and just "a" is kept.
        if (used + u > units) break;
        used += u;
        i = next;
    }
    return utf8.substr(0, i);
}

std::string_view DropLastTextUnits(std::string_view utf8, std::size_t units) {
    const std::size_t total = CountTextUnits(utf8);
    if (units >= total) return utf8.substr(0, 0);
    // If the cut lands inside a two-unit character, that character goes too.
    return PrefixByTextUnits(utf8, total - units);
}

}  // namespace platform
