#pragma once
// Shared pieces of the SDL backend tests: a temporary assets folder with a few known sprites,
// one font library for the whole run (finding the face takes a while), and the dummy drivers
// so nothing needs a display or a sound card.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "platform/sdl/FontLibrary.h"
#include "tests/platform/TempDir.h"

namespace sdltest {

inline void UseDummyDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

inline const platform::sdl::FontLibrary& Fonts() {
    static const auto* fonts = new platform::sdl::FontLibrary();  // lives for the whole run
    return *fonts;
}

// Left half green, right half blue, 100 x 100.
inline constexpr const char* kHalvesSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
    R"(<rect x="0" y="0" width="50" height="100" fill="#00ff00"/>)"
    R"(<rect x="50" y="0" width="50" height="100" fill="#0000ff"/></svg>)";
// Solid white, 200 x 100.
inline constexpr const char* kWhiteSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">)"
    R"(<rect x="0" y="0" width="200" height="100" fill="#ffffff"/></svg>)";

class TempAssets {
public:
    TempAssets() {
        std::filesystem::create_directories(dir_.Path() / "sprites" / "ui");
        Write("sprites/halves.svg", kHalvesSvg);
        Write("sprites/ui/white.svg", kWhiteSvg);
        Write("secret.svg", kWhiteSvg);  // outside the sprites folder
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(dir_.Path() / relative, std::ios::binary) << text;
    }
    const std::filesystem::path& Root() const { return dir_.Path(); }

private:
    TempDir dir_;
};

}  // namespace sdltest
