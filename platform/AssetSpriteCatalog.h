#pragma once
// The sprites shipped as SVG files: every "*.svg" below a folder (sub-folders included) is a
// sprite named after its file without the extension. The names are listed once when the
// catalog is made; a size is read from its file the first time it is asked for.
#include <filesystem>
#include <map>

#include "platform/SpriteCatalog.h"

namespace platform {

class AssetSpriteCatalog final : public SpriteCatalog {
public:
    // A folder that does not exist gives an empty catalog.
    explicit AssetSpriteCatalog(const std::filesystem::path& folder);

    std::optional<SvgSize> NaturalSize(std::string_view name) const override;
    std::vector<std::string> NamesWithPrefix(std::string_view prefix) const override;
    std::size_t size() const { return entries_.size(); }
    // The file of a sprite, or an empty path.
    std::filesystem::path PathOf(std::string_view name) const;

private:
    void List(const std::string& folder);
    struct Entry {
        std::string path;  // kept as text: parsing hundreds of paths would cost start-up time
        mutable bool read = false;
        mutable std::optional<SvgSize> size;
    };
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace platform
