#pragma once
// How the simulated ad networks behave, so every outcome of a rewarded ad can be played and
// tested: fill, load and show failures, and how long a video runs. Read from "ads.cfg" in the
// data folder ("key = value" lines, '#' comments; a "first." or "second." prefix sets one
// network only) and from command-line options, which win.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct AdNetworkBehaviour {
    double fillRate = 1.0;         // chance that a load finds an ad
    double loadFailureRate = 0.0;  // chance that a load fails with an error
    double showFailureRate = 0.0;  // chance that showing a loaded ad fails
    float videoSeconds = 5.0f;     // length of the sponsored video
    float loadSeconds = 0.5f;      // time a load takes
};

struct AdSimulationSettings {
    AdNetworkBehaviour first;
    AdNetworkBehaviour second;

    static constexpr std::string_view kFileName = "ads.cfg";

    // Applies "key = value" lines; unknown keys and bad values are logged and skipped.
    void ApplyText(std::string_view text);
    // Reads the file if it exists (a missing file is no error).
    void ApplyFile(const std::filesystem::path& file);
    // --ad-fill R, --ad-load-fail R, --ad-show-fail R, --ad-seconds S (both networks), also
    // as --opt=value. Returns the problems found (unknown values), empty when all was well.
    std::vector<std::string> ApplyOptions(int argc, const char* const* argv);
    // One setting by key, e.g. "fill_rate", "second.show_failure_rate". False when the key is
    // unknown or the value is not a number in range.
    bool Set(std::string_view key, std::string_view value);
};

}  // namespace platform
