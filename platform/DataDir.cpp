/*
 * Chooses the folder for saved data and makes sure it exists. FindDataDirOption takes the
 * command-line value, FromEnvironment adds the environment's values, and ResolveDataDir picks the
 * first usable one without touching the disk's contents. OpenDataDir then creates the folder, or
 * logs why it cannot and returns nothing.
 */
#include "platform/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> Env(const char* name) {
    const char* v = std::getenv(name);
    if (v == nullptr) return std::nullopt;
    return std::string(v);
}

bool Given(const std::optional<std::string>& v) { return v.has_value() && !v->empty(); }

std::optional<std::string> HomeFromPasswd() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no fixed limit, and the buffer is then 16384 bytes.
    std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd pw{};
    passwd* result = nullptr;
    // A user without an entry is reported as success with a null result, so both are tested.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &result) != 0 || result == nullptr) return std::nullopt;
    if (result->pw_dir == nullptr) return std::nullopt;
    // pw_dir points into buf, so the text is copied before buf goes away.
    return std::string(result->pw_dir);
}

fs::path Absolute(const std::string& p) {
    std::error_code ec;
    fs::path abs = fs::absolute(p, ec);
    return ec ? fs::path(p) : abs;
}

}  // namespace

DataDirSources DataDirSources::FromEnvironment(std::optional<std::string> commandLine) {
    DataDirSources s;
    s.commandLine = std::move(commandLine);
    s.dataDirEnv = Env(std::string(kDataDirEnv).c_str());
    s.xdgDataHome = Env("XDG_DATA_HOME");
    s.home = Env("HOME");
    if (!Given(s.home)) s.home = HomeFromPasswd();
    return s;
}

fs::path ResolveDataDir(const DataDirSources& s) {
    if (Given(s.commandLine)) return Absolute(*s.commandLine);
    if (Given(s.dataDirEnv)) return Absolute(*s.dataDirEnv);
    const std::string folder(kGameFolderName);
    // With XDG_DATA_HOME "data" and HOME "/home/u" the relative value is skipped and the result is
    // "/home/u/.local/share/streamer-life". The game folder is appended here and below, but not to
    // a folder named explicitly above.
    if (Given(s.xdgDataHome) && fs::path(*s.xdgDataHome).is_absolute()) return fs::path(*s.xdgDataHome) / folder;
    if (Given(s.home)) return fs::path(*s.home) / ".local" / "share" / folder;
    return {};
}

std::optional<fs::path> OpenDataDir(const DataDirSources& sources) {
    const fs::path dir = ResolveDataDir(sources);
    if (dir.empty()) {
        Log("data folder: none found (no --data-dir, STREAMER_DATA_DIR, XDG_DATA_HOME or HOME)");
        return std::nullopt;
    }
    std::error_code ec;
    // The return value is false for a folder that already exists, so only ec and the check below
    // decide.
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) {
        Log("data folder: cannot use " + dir.string() + (ec ? ": " + ec.message() : ": not a folder"));
        return std::nullopt;
    }
    return dir;
}

std::optional<std::string> FindDataDirOption(int argc, const char* const* argv) {
    std::optional<std::string> found;
    const std::string prefix = std::string(kDataDirOption) + "=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // The next argument is taken as the value whatever it looks like. A "--data-dir" at the
        // very end has no value and is ignored.
        if (arg == kDataDirOption && i + 1 < argc) {
            found = argv[++i];
        } else if (arg.starts_with(prefix)) {
            // "--data-dir=" stores an empty string, which replaces an earlier value and which
            // ResolveDataDir treats as not given.
            found = std::string(arg.substr(prefix.size()));
        }
    }
    return found;
}

}  // namespace platform
