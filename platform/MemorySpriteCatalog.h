#pragma once
// A sprite catalog filled by code: tests, and sprites the game makes at run time.
#include <map>

#include "platform/SpriteCatalog.h"

namespace platform {

class MemorySpriteCatalog final : public SpriteCatalog {
public:
    void Add(std::string name, float width, float height) { sizes_[std::move(name)] = SvgSize{width, height}; }
    std::optional<SvgSize> NaturalSize(std::string_view name) const override;
    std::vector<std::string> NamesWithPrefix(std::string_view prefix) const override;

private:
    std::map<std::string, SvgSize, std::less<>> sizes_;
};

}  // namespace platform
