/*
 * Answers sprite sizes and name listings from one sorted map.
 */
#include "platform/MemorySpriteCatalog.h"

namespace platform {

std::optional<SvgSize> MemorySpriteCatalog::NaturalSize(std::string_view name) const {
    auto it = sizes_.find(name);
    if (it == sizes_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> MemorySpriteCatalog::NamesWithPrefix(std::string_view prefix) const {
    std::vector<std::string> out;
    // Names sharing a prefix sit together in sorted order, so the walk ends at the first mismatch.
    for (auto it = sizes_.lower_bound(prefix); it != sizes_.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->first);
    return out;
}

}  // namespace platform
