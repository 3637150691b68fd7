/*
 * Looks up a text resource by name in one folder and returns its whole content. LoadText has
 * IsSafeName check the name before any path is built, then tries the extensions in order, reading
 * from disk at each call.
 */
#include "platform/FileTextResources.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace platform {

namespace {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::error_code ec;
    // A folder that happens to be called "X.csv" is passed over.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    // Spreadsheet tools like to prefix a byte-order mark; it is not part of the first cell.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

}  // namespace

FileTextResources::FileTextResources(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}

bool FileTextResources::IsSafeName(std::string_view name) {
    if (name.empty()) return false;
    // Two dots are refused anywhere, so "a..b" finds nothing either.
    if (name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

std::optional<std::string> FileTextResources::LoadText(std::string_view name) const {
    if (!IsSafeName(name)) return std::nullopt;
    for (const char* ext : {".csv", ".txt"}) {
        std::string file(name);
        file += ext;
        // An empty file still counts as found and hides the .txt; a .csv that cannot be read does
        // not.
        if (auto text = ReadWholeFile(assetsDir_ / file)) return text;
    }
    return std::nullopt;
}

}  // namespace platform
