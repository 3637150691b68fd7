#include "platform/AssetSpriteCatalog.h"

#include <dirent.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/Log.h"

namespace platform {

AssetSpriteCatalog::AssetSpriteCatalog(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return;
    List(folder.string());
}

// Plain readdir with the entry types it reports: the start-up lists hundreds of files, and a
// std::filesystem path per entry cost most of the listing. Sub-folders are walked as they are
// met (the order decides which of two files of one name wins); links to folders are not
// followed, links to files are.
void AssetSpriteCatalog::List(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return;
    constexpr std::string_view kSvg = ".svg";
    while (const dirent* d = readdir(dir)) {
        const std::string_view file = d->d_name;
        if (file == "." || file == "..") continue;
        std::string path = folder;
        if (path.back() != '/') path += '/';
        path += file;
        bool isDir = d->d_type == DT_DIR, isFile = d->d_type == DT_REG;
        if (d->d_type == DT_UNKNOWN || d->d_type == DT_LNK) {
            struct stat st {};
            if (d->d_type == DT_UNKNOWN && lstat(path.c_str(), &st) == 0) isDir = S_ISDIR(st.st_mode);
            if (!isDir && stat(path.c_str(), &st) == 0) isFile = S_ISREG(st.st_mode);
        }
        if (isDir) {
            List(path);
            continue;
        }
        // "x.svg"; a file named only ".svg" has no extension.
        if (!isFile || file.size() <= kSvg.size() || !file.ends_with(kSvg)) continue;
        const std::string name(file.substr(0, file.size() - kSvg.size()));
        // Two files of one name: the first found wins, and the clash is logged.
        Entry entry;
        entry.path = std::move(path);
        if (!entries_.emplace(name, std::move(entry)).second) Log("duplicate sprite name: " + name);
    }
    closedir(dir);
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
    return it == entries_.end() ? std::filesystem::path{} : std::filesystem::path(it->second.path);
}

}  // namespace platform
