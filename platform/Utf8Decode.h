#pragma once
// Reading UTF-8 one code point at a time. Malformed bytes decode as U+FFFD, one per byte, so
// broken text still measures and draws as something.
#include <cstddef>
#include <string_view>

namespace platform {

// Decodes the sequence at text[pos] and moves pos past it. pos must be < text.size().
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

}  // namespace platform
