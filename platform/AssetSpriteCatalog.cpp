#include "platform/AssetSpriteCatalog.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/Log.h"

namespace platform {

AssetSpriteCatalog::AssetSpriteCatalog(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return;
    std::filesystem::recursive_directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const auto& p = it->path();
        if (p.extension() != ".svg" || !it->is_regular_file(ec)) continue;
        const std::string name = p.stem().string();
        // Two files of one name: the first found wins, and the clash is logged.
        Entry entry;
        entry.path = p;
        if (!entries_.emplace(name, std::move(entry)).second) Log("duplicate sprite name: " + name);
    }
}

std::optional<SvgSize> AssetSpriteCatalog::NaturalSize(std::string_view name) const {
    auto it = entries_.find(name);
    if (it == entries_.end()) return std::nullopt;
    const Entry& e = it->second;
    if (!e.read) {
        e.read = true;
        std::ifstream in(e.path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        e.size = ReadSvgSize(text.str());
        if (!e.size) Log("sprite without a size: " + it->first);
    }
    return e.size;
}

std::vector<std::string> AssetSpriteCatalog::NamesWithPrefix(std::string_view prefix) const {
    std::vector<std::string> out;
    for (auto it = entries_.lower_bound(prefix); it != entries_.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->first);
    return out;
}

std::filesystem::path AssetSpriteCatalog::PathOf(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? std::filesystem::path{} : it->second.path;
}

}  // namespace platform
