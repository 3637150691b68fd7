/*
 * Turns text settings into the rates and times of two simulated ad networks. ApplyFile passes a
 * file's text to ApplyText, which cuts it into key and value pairs; ApplyOptions gets such pairs
 * from the command line. Both hand each pair to Set, which parses the number and lets SetOne check
 * its range and store it. A refused pair changes nothing, and a later pair overwrites an earlier
 * one, so options win over the file only when they are applied after it.
 */
#include "platform/AdSimulationSettings.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace platform {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The whole trimmed text must be a number: "0.5x" fails because parsing stops before the end.
// from_chars also accepts "inf" and "nan", hence the isfinite test. On failure out keeps its old
// value.
bool ParseNumber(std::string_view text, double& out) {
    text = Trim(text);
    if (text.empty()) return false;
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool SetOne(AdNetworkBehaviour& b, std::string_view key, double v) {
    const bool rate = v >= 0.0 && v <= 1.0;
    // The comma expression assigns only after the range check has passed, and then yields true.
    if (key == "fill_rate") return rate && (b.fillRate = v, true);
    if (key == "load_failure_rate") return rate && (b.loadFailureRate = v, true);
    if (key == "show_failure_rate") return rate && (b.showFailureRate = v, true);
    // A video of a whole hour is surely a typing mistake; keep the sim playable.
    if (key == "video_seconds")
        return v >= 0.0 && v <= 3600.0 && (b.videoSeconds = static_cast<float>(v), true);
    if (key == "load_seconds")
        return v >= 0.0 && v <= 3600.0 && (b.loadSeconds = static_cast<float>(v), true);
    return false;
}

}  // namespace

bool AdSimulationSettings::Set(std::string_view key, std::string_view value) {
    double v = 0;
    if (!ParseNumber(value, v)) return false;
    key = Trim(key);
    if (key.starts_with("first.")) return SetOne(first, key.substr(6), v);
    if (key.starts_with("second.")) return SetOne(second, key.substr(7), v);
    // An unprefixed key is tried on copies first, so a refusal leaves both networks as they were.
    AdNetworkBehaviour a = first, b = second;
    if (!SetOne(a, key, v) || !SetOne(b, key, v)) return false;
    first = a;
    second = b;
    return true;
}

void AdSimulationSettings::ApplyText(std::string_view text) {
    int lineNo = 0;
    while (!text.empty()) {
        const auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++lineNo;
        // A '#' also ends a line after a value: "fill_rate = 0.5 # half" is read as "fill_rate =
        // 0.5".
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;
        const auto eq = line.find('=');
        if (eq == std::string_view::npos || !Set(line.substr(0, eq), line.substr(eq + 1)))
            Log("ads.cfg line " + std::to_string(lineNo) + " ignored: " + std::string(line));
    }
}

void AdSimulationSettings::ApplyFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    std::ostringstream s;
    s << in.rdbuf();
    ApplyText(s.str());
}

std::vector<std::string> AdSimulationSettings::ApplyOptions(int argc, const char* const* argv) {
    static constexpr std::pair<std::string_view, std::string_view> kOptions[] = {
        {"--ad-fill", "fill_rate"},
        {"--ad-load-fail", "load_failure_rate"},
        {"--ad-show-fail", "show_failure_rate"},
        {"--ad-seconds", "video_seconds"},
    };
    std::vector<std::string> problems;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An argument that matches no option is passed over without a report.
        for (const auto& [option, key] : kOptions) {
            std::string_view value;
            bool hit = false;
            if (arg == option && i + 1 < argc) {
                // Moving i on keeps the value from being read as an option itself.
                value = argv[++i];
                hit = true;
            } else if (arg.size() > option.size() && arg.starts_with(option) && arg[option.size()] == '=') {
                // For "--ad-fill=0.3" this gives "0.3". The '=' must follow the name directly, so
                // "--ad-filler=1" does not match.
                value = arg.substr(option.size() + 1);
                hit = true;
            }
            if (!hit) continue;
            if (!Set(key, value))
                problems.push_back(std::string(option) + ": bad value '" + std::string(value) + "'");
            break;
        }
    }
    return problems;
}

}  // namespace platform
