/*
 * Builds the settings in layers, each overwriting the one before. Resolve starts with the default
 * folder and applies the settings file line by line; ApplyOptions then puts the command line on
 * top, so it has to run second. A non-empty url selects WebDAV whatever folder holds.
 */
#include "platform/CloudSettings.h"

#include <fstream>
#include <string_view>

namespace platform {

namespace {

std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}

// For "--opt V" this moves *i onto the value, so the caller's loop does not read it as an option.
// A name that ends the command line without a value gives nullopt.
std::optional<std::string> OptionValue(std::string_view name, int argc, const char* const* argv, int* i) {
    const std::string_view arg = argv[*i];
    if (arg == name && *i + 1 < argc) return std::string(argv[++*i]);
    // Requiring '=' right after the name keeps a longer option with the same beginning from
    // matching.
    if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=')
        return std::string(arg.substr(name.size() + 1));
    return std::nullopt;
}

}  // namespace

CloudSettings CloudSettings::Resolve(const std::filesystem::path& dataDir, std::string* error) {
    CloudSettings s;
    s.folder = dataDir / kCloudFolderName;
    std::ifstream in(dataDir / kCloudSettingsFile);
    std::string line;
    int number = 0;
    while (in && std::getline(in, line)) {
        ++number;
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        const size_t eq = line.find('=');
        // A line without '=' is all key with an empty value.
        const std::string key = eq == std::string::npos ? line : Trim(line.substr(0, eq));
        const std::string value = eq == std::string::npos ? std::string() : Trim(line.substr(eq + 1));
        if (key == "folder" && !value.empty()) {
            const std::filesystem::path p(value);
            // Relative paths start at the data folder, not the working directory.
            s.folder = p.is_absolute() ? p : dataDir / p;
        } else if (key == "url") {
            s.url = value;
        } else if (key == "user") {
            s.user = value;
        } else if (key == "password_file") {
            const std::filesystem::path p(value);
            s.passwordFile = (p.is_absolute() ? p : dataDir / p).string();
        } else if (error) {
            *error = std::string(kCloudSettingsFile) + " line " + std::to_string(number) + ": unknown setting '" +
                     key + "'";
        }
    }
    return s;
}

void CloudSettings::ApplyOptions(CloudSettings& s, int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (auto dir = OptionValue("--cloud-dir", argc, argv, &i)) {
            s.folder = *dir;
            // A url left over from the file or an earlier option would still win over the folder.
            s.url.clear();
        } else if (auto url = OptionValue("--cloud-url", argc, argv, &i)) {
            s.url = *url;
        }
    }
}

}  // namespace platform
