#pragma once
// A whole-text decimal integer as the tools take it from saved values and the command line:
// no spaces, no '+', nothing after the digits, and in range.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

inline std::optional<int32_t> StrictInt(std::string_view s) {
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}
