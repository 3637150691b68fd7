#pragma once
// Resource names come from game data and layouts; a name must never reach outside the assets
// folder, so only plain relative names are accepted: '/'-separated segments that are not "."
// or "..", without backslashes, drive colons or control characters.
#include <string>
#include <string_view>

namespace platform::sdl {

inline constexpr std::size_t kMaxAssetNameLength = 200;

bool IsSafeAssetName(std::string_view name);

// The name with control characters shown as '?', for log lines.
std::string PrintableAssetName(std::string_view name);

}  // namespace platform::sdl
