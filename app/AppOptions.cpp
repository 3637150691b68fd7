/*
 * Turns the command line into an AppOptions. Parse walks the words once from left to right, lets
 * the small helpers judge a value and writes it to the caller's object as soon as it passes. The
 * first bad word ends the walk with a message, so options accepted before it stay set. Rules
 * between options are checked after the walk, because the order on the command line is free. Usage
 * is a separate text, kept in step with Parse by hand.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "core/Enums.h"
#include "platform/AdSimulationSettings.h"
#include "shell/POPUP.h"

namespace {

// Whole-string number parsing, independent of the locale. from_chars takes no leading blank or
// plus sign, and for an unsigned T no minus either.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The first test refuses empty, non-numeric and out-of-range input; the second refuses
    // leftovers, so "12x" fails because parsing stops at the x.
    return ec == std::errc() && p == s.data() + s.size();
}

// std::stof throws on text without a number and on overflow, and the catch turns both into false.
// It also accepts "inf" and "nan", which is why the caller tests for a finite value. With "0.1s"
// it returns false although out has already been written.
bool ParseSeconds(const std::string& s, float& out) {
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// Accepts 1 to 64 ASCII characters, enough for "ko" or "en_US.UTF-8"; blanks and slashes are
// refused. Spelling out the ranges keeps the result independent of the C locale.
bool IsLocaleName(std::string_view s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.' || c == '@';
        if (!ok) return false;
    }
    return true;
}

// The setting an --ad-* option sets, or null.
const char* AdSettingKey(const std::string& arg) {
    if (arg == "--ad-fill") return "fill_rate";
    if (arg == "--ad-load-fail") return "load_failure_rate";
    if (arg == "--ad-show-fail") return "show_failure_rate";
    if (arg == "--ad-seconds") return "video_seconds";
    // Null makes Parse go on to its "unknown option" answer.
    return nullptr;
}

// The menu popups by their names ("Hobby", "Equipment", ...).
bool IsMenuName(std::string_view name) {
    // These two are compared by hand, and MenuNames appends the same two by hand: change both
    // functions together.
    if (name == "Achievements" || name == "Leaderboard") return true;
    // Both ends are included, and PopupName is asked for every value between them, so a popup
    // added inside this range becomes a valid --menu name.
    for (int32_t k = ToInt(POPUP::Package); k <= ToInt(POPUP::Exit); ++k)
        if (PopupName(static_cast<POPUP>(k)) == name) return true;
    return false;
}

// Builds the list shown when --menu is refused, over the same range as IsMenuName. The separator
// is put before a name only when something is already there, so the list has no leading comma.
std::string MenuNames() {
    std::string out;
    for (int32_t k = ToInt(POPUP::Package); k <= ToInt(POPUP::Exit); ++k)
        out += (out.empty() ? "" : ", ") + std::string(PopupName(static_cast<POPUP>(k)));
    return out + ", Achievements, Leaderboard";
}

}  // namespace

const char* AppOptions::Usage() {
    return "usage: streamer [--headless] [--frames N] [--dt S] [--seed N] [--lang ko|en|ja]\n"
           "                [--data-dir DIR] [--cloud-dir DIR | --cloud-url URL] [--screenshot FILE.png] [--verbose] [--dev]\n"
           "                [--simulate SECONDS [--bot NAME] [--csv FILE] [--plot FILE.png [--compare RUN.csv]]\n"
           "                 [--menu NAME]]\n"
           "  --headless         run without a window or sound (no display needed)\n"
           "  --frames N         frames to run (headless default 60); windowed: quit after N\n"
           "  --dt S             headless frame time in seconds (default 0.016667)\n"
           "  --seed N           seed the random draws\n"
           "  --lang L           language: ko, en or ja (any locale name is taken as the system language)\n"
           "  --data-dir DIR     where the saved data and the reminder schedule live\n"
           "  --cloud-dir DIR    the cloud save folder (default: cloud/ in the data folder)\n"
           "  --cloud-url URL    keep the cloud save on a WebDAV server instead\n"
           "  --screenshot F     after the last frame, draw it in software and write F as PNG\n"
           "  --verbose          log the debug lines too (the ad networks' events and the like)\n"
           "  --dev              show the development controls in the options window\n"
           "  --simulate S       headless: press start, then play S seconds with a scripted player\n"
           "  --bot NAME         the scripted player: idle, casual (default) or grinder\n"
           "  --csv FILE         with --simulate: write one line per simulated minute\n"
           "  --plot FILE.png    with --simulate: draw money, level, viewers and income per tap over time\n"
           "  --compare RUN.csv  with --plot: draw the run of that CSV (written by --csv) beside this one\n"
           "  --menu NAME        with --simulate: open that menu at the end (for --screenshot), e.g. Equipment\n"
           "  --ad-fill R, --ad-load-fail R, --ad-show-fail R   chances 0..1 for the simulated ads\n"
           "  --ad-seconds S     length of a simulated sponsored video (also in DATA_DIR/ads.cfg)\n";
}

// argv[0], the program name, is skipped. A repeated option overwrites the earlier value, except
// for the --ad-* settings, which pile up in adOverrides.
std::optional<std::string> AppOptions::Parse(int argc, const char* const* argv, AppOptions& o) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::optional<std::string> inlineValue;
        if (arg.rfind("--", 0) == 0) {
            // Splits "--name=value" at the first equals sign, so "--csv=a=b.csv" gives the file
            // name "a=b.csv".
            if (auto eq = arg.find('='); eq != std::string::npos) {
                inlineValue = arg.substr(eq + 1);
                arg.resize(eq);
            }
        }
        // Fetches the option's value: the part after the equals sign if there was one, else the
        // next word. Advancing i here makes the loop skip the word just used. That word is taken
        // whatever it looks like, so "--frames -5" reaches the range test. False means the command
        // line has ended.
        auto value = [&](std::string& out) -> bool {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--dev") {
            o.dev = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--frames") {
            int n = 0;
            // value(v) must stand first, since it fills v for the tests after it. Zero frames are
            // allowed.
            if (!value(v) || !ParseNumber(v, n) || n < 0) return "--frames needs a whole number of frames (0 or more)";
            o.frames = n;
        } else if (arg == "--dt") {
            float s = 0;
            // The finite test is needed: a NaN compares false with both limits and would pass
            // them.
            if (!value(v) || !ParseSeconds(v, s) || !std::isfinite(s) || s <= 0 || s > 10)
                return "--dt needs a frame time in seconds (more than 0, at most 10)";
            o.dt = s;
        } else if (arg == "--seed") {
            uint32_t n = 0;
            // Parsing into uint32_t sets the range: "-1" and "4294967296" both fail in
            // ParseNumber.
            if (!value(v) || !ParseNumber(v, n)) return "--seed needs a whole number (0 to 4294967295)";
            o.seed = n;
        } else if (arg == "--lang") {
            if (!value(v) || !IsLocaleName(v)) return "--lang needs a language: ko, en or ja";
            o.lang = v;
        } else if (arg == "--data-dir") {
            if (!value(v) || v.empty()) return "--data-dir needs a folder";
            o.dataDir = v;
        } else if (arg == "--cloud-dir") {
            if (!value(v) || v.empty()) return "--cloud-dir needs a folder";
            o.cloudDir = v;
            // The folder and the address exclude each other; whichever option comes last wins.
            o.cloudUrl.reset();
        } else if (arg == "--cloud-url") {
            // rfind with position 0 matches at the start only, so this is a case-sensitive prefix
            // test.
            if (!value(v) || (v.rfind("https://", 0) != 0 && v.rfind("http://", 0) != 0))
                return "--cloud-url needs a WebDAV address (https://...)";
            o.cloudUrl = v;
            o.cloudDir.reset();
        } else if (arg == "--screenshot") {
            if (!value(v) || v.empty()) return "--screenshot needs a file name";
            o.screenshot = v;
        } else if (arg == "--simulate") {
            double s = 0;
            // At most a simulated year: beyond that the frame count stops being meaningful.
            if (!value(v) || !ParseNumber(v, s) || !std::isfinite(s) || s <= 0 || s > 366.0 * 86400)
                return "--simulate needs a number of seconds (more than 0)";
            o.simulate = s;
        } else if (arg == "--bot") {
            // Just an empty name is refused here; BotPlayer::Create answers null for a name it
            // does not know.
            if (!value(v) || v.empty()) return "--bot needs a player name: idle, casual or grinder";
            o.bot = v;
        } else if (arg == "--csv") {
            if (!value(v) || v.empty()) return "--csv needs a file name";
            o.csv = v;
        } else if (arg == "--plot") {
            if (!value(v) || v.empty()) return "--plot needs a file name";
            o.plot = v;
        } else if (arg == "--compare") {
            if (!value(v) || v.empty()) return "--compare needs a CSV file written by --csv";
            o.compare = v;
        } else if (arg == "--menu") {
            if (!value(v) || !IsMenuName(v)) return "--menu needs a menu: " + MenuNames();
            o.menu = v;
        } else if (const char* key = AdSettingKey(arg)) {
            // A scratch settings object judges the value through Set and is then dropped. What is
            // kept is the key with the text as typed, in command-line order.
            platform::AdSimulationSettings check;
            if (!value(v) || !check.Set(key, v)) return arg + " needs a number (chances 0..1, seconds 0..3600)";
            o.adOverrides.emplace_back(key, v);
        } else {
            return "unknown option: " + arg;
        }
    }
    // Tested after the loop so that "--bot idle --simulate 60" works as well as the reverse order.
    if ((o.bot || o.csv || o.plot || o.menu) && !o.simulate)
        return "--bot, --csv, --plot and --menu go with --simulate SECONDS";
    // Since --plot itself needs --simulate by the test above, --compare needs both.
    if (o.compare && !o.plot) return "--compare goes with --plot FILE.png";
    return std::nullopt;
}
