#pragma once
// The command line of the game.
//
//   streamer [--headless] [--frames N] [--dt S] [--seed N] [--lang ko|en|ja]
//            [--data-dir DIR] [--screenshot FILE.png] [--verbose] [--dev]
//            [--simulate SECONDS [--bot NAME] [--csv FILE] [--plot FILE.png [--compare RUN.csv]]]
#include <cstdint>
#include <optional>
#include <string>

#include <utility>
#include <vector>

struct AppOptions {
    bool headless = false;
    std::optional<int> frames;       // headless: how many frames to run (default 60); windowed: stop after
    float dt = 1.0f / 60.0f;         // headless frame time, seconds
    std::optional<uint32_t> seed;
    std::optional<std::string> lang;  // a locale name; ko, en and ja choose the three languages
    std::optional<std::string> dataDir;
    std::optional<std::string> cloudDir;  // the cloud folder (--cloud-dir)
    std::optional<std::string> cloudUrl;  // a WebDAV location (--cloud-url)
    std::optional<std::string> screenshot;
    bool help = false;
    bool verbose = false;  // log the debug lines too
    bool dev = false;      // the options window shows the development controls
    // A headless simulation of that many seconds of play by a scripted player.
    std::optional<double> simulate;
    std::optional<std::string> bot;  // with --simulate; default casual
    std::optional<std::string> csv;  // with --simulate: one line per simulated minute
    std::optional<std::string> plot;     // with --simulate: the run's chart as PNG
    std::optional<std::string> compare;  // with --plot: a run's CSV drawn beside it
    std::optional<std::string> menu;     // with --simulate: the menu popup opened at the end ("Equipment")
    // The simulated ad networks (--ad-fill, --ad-load-fail, --ad-show-fail, --ad-seconds), over
    // the data folder's ads.cfg.
    std::vector<std::pair<std::string, std::string>> adOverrides;  // setting key, value

    // Nothing on success; else the message to show.
    static std::optional<std::string> Parse(int argc, const char* const* argv, AppOptions& out);
    static const char* Usage();
};
