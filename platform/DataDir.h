#pragma once
// Where the game keeps its saved data: the per-user data folder, or one named on the command
// line or in the environment.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::string_view kGameFolderName = "streamer-life";
inline constexpr std::string_view kDataDirEnv = "STREAMER_DATA_DIR";
inline constexpr std::string_view kDataDirOption = "--data-dir";
inline constexpr std::string_view kPreferencesFileName = "preferences.sqlite3";

// Everything the choice depends on; an absent or empty value counts as not given.
struct DataDirSources {
    std::optional<std::string> commandLine;  // --data-dir
    std::optional<std::string> dataDirEnv;   // STREAMER_DATA_DIR
    std::optional<std::string> xdgDataHome;  // XDG_DATA_HOME
    std::optional<std::string> home;         // HOME

    // Reads the three variables from the process environment (HOME falling back to the
    // password database).
    static DataDirSources FromEnvironment(std::optional<std::string> commandLine);
};

// Command line, then STREAMER_DATA_DIR, then $XDG_DATA_HOME/streamer-life, then
// $HOME/.local/share/streamer-life. A relative XDG_DATA_HOME is ignored, as the XDG rules ask;
// relative folders given explicitly are taken from the working directory. Empty when nothing
// names a folder.
std::filesystem::path ResolveDataDir(const DataDirSources& sources);

// Resolves and creates the folder. Logs the reason and returns nullopt when there is none or
// it cannot be created.
std::optional<std::filesystem::path> OpenDataDir(const DataDirSources& sources);

// The value of "--data-dir DIR" or "--data-dir=DIR", the last one winning.
std::optional<std::string> FindDataDirOption(int argc, const char* const* argv);

// The store's file inside a data folder.
inline std::filesystem::path PreferencesPath(const std::filesystem::path& dataDir) {
    return dataDir / std::string(kPreferencesFileName);
}

}  // namespace platform
