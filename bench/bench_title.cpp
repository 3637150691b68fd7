// The title screen, headless: the CPU time of one frame step (engine step and draw list) over
// the logo animation and the pulsing prompt, and the start-up to the first drawn frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileLocalNotifications.h"
#include "platform/FrameClock.h"
#include "platform/HeadlessWindow.h"
#include "platform/MemoryPreferences.h"
#include "platform/NowSource.h"
#include "platform/NullAudioDevice.h"
#include "platform/sdl/DisplayAvailable.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlTextMetrics.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/SpriteLibrary.h"
#include "game/GameSession.h"

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

struct Figures {
    double median, p99, max;
};

// Sorts a copy and picks by index, with the index held inside the vector. For the 120 logo frames
// the 0.99 index is 118.8 cut to 118, the second slowest. An empty vector is not allowed.
Figures Summarize(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    auto at = [&](double q) { return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))]; };
    return {at(0.5), at(0.99), v.back()};
}

// Holds all that a GameSession is pointed at, so a Run must be declared before its session and
// outlive it.
struct Run {
    platform::MemoryPreferences store;
    // Nothing here advances this time, so each session sees the same noon. Frame time comes from
    // the fixed clock below instead, at 1/60 s a step, whatever the real speed.
    platform::ManualNowSource now{DateTime::FromCivil(2026, 1, 1, 12)};
    platform::FixedFrameClock clock{1.0f / 60};
    platform::HeadlessWindow window;
    platform::NullAudioDevice audio;
    platform::FileLocalNotifications notifications;
    std::filesystem::path assets = std::filesystem::path(STREAMER_SOURCE_DIR) / "assets";

    // The notifications are given now, which is declared above them and so is already constructed;
    // keep that order.
    explicit Run(const std::filesystem::path& schedule) : notifications(schedule, now) {}

    // The config carries plain pointers to this object's members. The metrics come from the caller
    // because they depend on its fonts or window, and the caller may replace other fields before
    // use.
    GameSessionConfig Config(const platform::TextMetrics* metrics) {
        GameSessionConfig c;
        c.window = &window;
        c.audio = &audio;
        c.store = &store;
        c.notifications = &notifications;
        c.now = &now;
        c.clock = &clock;
        c.metrics = metrics;
        c.assetsDir = assets;
        c.locale = "ko";
        c.seed = 1;
        return c;
    }
};

}  // namespace

int main() {
    // One schedule file serves all the sessions below and is removed at the end.
    const auto schedule = std::filesystem::temp_directory_path() / "bench_title_notifications.tsv";

    // Start-up: fonts, sprites, word table, engine and scenes, the first frame stepped and
    // drawn into pixels in software.
    {
        // Started before the fonts are loaded, so their loading counts as start-up.
        const auto t0 = Clock::now();
        platform::sdl::FontLibrary fonts;
        platform::sdl::SdlTextMetrics metrics(fonts);
        // The block ends this session before the long run below starts its own on the same
        // schedule file.
        Run run(schedule);
        GameSession game(run.Config(&metrics));
        game.Start();
        game.Frame();
        // Splits the two figures. The second also counts from t0, so it contains the first plus
        // loading the sprites, making the canvas and drawing.
        const auto t1 = Clock::now();
        platform::sdl::SpriteLibrary sprites(run.assets);
        platform::sdl::SoftwareCanvas canvas({540, 960}, sprites, fonts);
        canvas.Draw(game.engine().drawList());
        const auto t2 = Clock::now();
        std::printf("start-up to the first frame stepped: %.1f ms\n", Micros(t1 - t0) / 1000);
        std::printf("start-up to the first frame drawn (software, 540x960): %.1f ms\n", Micros(t2 - t0) / 1000);
    }

    // Frame steps over 60 s of title at 60 frames per second.
    platform::sdl::FontLibrary fonts;
    platform::sdl::SdlTextMetrics metrics(fonts);
    Run run(schedule);
    GameSession game(run.Config(&metrics));
    game.Start();
    std::vector<double> all, logo, pulse;
    constexpr int kFrames = 3600;
    for (int i = 0; i < kFrames; ++i) {
        const auto t = Clock::now();
        game.Frame();
        const double us = Micros(Clock::now() - t);
        // Each sample goes into the total and into one of two phases: the first 120 frames, 2 s at
        // 60 a second, are the logo, and the other 3480 the pulsing prompt.
        all.push_back(us);
        (i < 120 ? logo : pulse).push_back(us);
    }
    const Figures a = Summarize(all), l = Summarize(logo), p = Summarize(pulse);
    std::printf("title frame step, all %d frames: median %.1f us, p99 %.1f us, max %.1f us\n", kFrames, a.median, a.p99,
                a.max);
    std::printf("  first 2 s (logo build-up, clips synthesized): median %.1f us, p99 %.1f us, max %.1f us\n", l.median,
                l.p99, l.max);
    std::printf("  after (prompt pulsing): median %.1f us, p99 %.1f us\n", p.median, p.p99);
    // Read after the loop, so this is the count of the last frame and not an average.
    std::printf("draw commands per frame: %zu\n", game.engine().drawList().commands.size());

    // The windowed game: step plus drawing and showing the frame, when a window can be opened
    // (SDL_VIDEODRIVER=dummy gives SDL's invisible window, drawn by its software renderer).
    std::string why;
    // Having no display is not a failure: the reason is printed and the program still returns 0.
    // If a display is there but no window opens, this part prints nothing.
    if (!platform::sdl::DisplayAvailable(&why)) {
        std::printf("windowed frame: skipped (%s)\n", why.c_str());
    } else if (auto window = platform::sdl::SdlWindow::Open({.title = "bench", .size = {540, 960}, .assetsDir = run.assets})) {
        Run wrun(schedule);
        // Starts from the headless setup, then puts the real window in place of the headless one,
        // with text measured by that window. The window is declared in the condition above, so it
        // outlives the session.
        GameSessionConfig c = wrun.Config(&window->Metrics());
        c.window = window.get();
        GameSession wgame(c);
        wgame.Start();
        std::vector<double> frames;
        for (int i = 0; i < 600; ++i) {
            const auto t = Clock::now();
            wgame.Frame();
            frames.push_back(Micros(Clock::now() - t));
        }
        // Drops the same 120 frames that make up the logo phase above, leaving 480 samples, 8 s of
        // play.
        frames.erase(frames.begin(), frames.begin() + 120);  // past the logo and the clip synthesis
        const Figures w = Summarize(frames);
        std::printf("windowed title frame (step + draw + present, %dx%d target): median %.1f us, p99 %.1f us\n",
                    window->RenderResolution().width, window->RenderResolution().height, w.median, w.p99);
    }
    // The error_code form does not throw when the file is not there or cannot be removed.
    std::error_code ec;
    std::filesystem::remove(schedule, ec);
    return 0;
}
