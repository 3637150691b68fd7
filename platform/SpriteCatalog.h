#pragma once
// Which sprites exist and how big they are. Sprite widgets take their natural size from it
// and frame animations list their frames through it. The game installs one catalog at
// start-up (SetShared); a widget may also be given its own (tests, tools).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SvgSize.h"

namespace platform {

class SpriteCatalog {
public:
    virtual ~SpriteCatalog() = default;
    // Nothing for a sprite that does not exist.
    virtual std::optional<SvgSize> NaturalSize(std::string_view name) const = 0;
    // Every sprite name that starts with prefix, sorted by byte order.
    virtual std::vector<std::string> NamesWithPrefix(std::string_view prefix) const = 0;

    // The catalog widgets use when they were given none; may be null.
    static const SpriteCatalog* Shared() { return shared_; }
    static void SetShared(const SpriteCatalog* catalog) { shared_ = catalog; }

private:
    inline static const SpriteCatalog* shared_ = nullptr;
};

}  // namespace platform
