#pragma once
// Which cloud location the game and the tool use. From lowest to highest priority: cloud/ in
// the data folder; the settings file cloud.cfg in the data folder ("folder = DIR", or
// "url = https://...", "user = NAME", "password_file = FILE"); the command line
// (--cloud-dir DIR or --cloud-url URL, the last one given winning).
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

inline constexpr const char* kCloudSettingsFile = "cloud.cfg";
inline constexpr const char* kCloudFolderName = "cloud";

struct CloudSettings {
    std::filesystem::path folder;  // the folder backend's folder (when url is empty)
    std::string url;               // a WebDAV location
    std::string user;
    std::string passwordFile;

    bool IsWebDav() const { return !url.empty(); }

    // Settings file values over the default; a missing file leaves the default. *error names a
    // line that does not read (the rest still apply).
    static CloudSettings Resolve(const std::filesystem::path& dataDir, std::string* error = nullptr);
    // The command line's --cloud-dir / --cloud-url (either form "--opt V" or "--opt=V") over s.
    static void ApplyOptions(CloudSettings& s, int argc, const char* const* argv);
};

}  // namespace platform
