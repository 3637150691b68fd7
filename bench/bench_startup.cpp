// Start-up of a headless run, as `streamer --headless` does it: the store opened in a fresh data
// folder while the session is built, the session started, then its first frame and the two loading frames after
// it (the sounds are loaded there). Then the broadcast screen's first frame drawn in software
// at 540 x 960 with caches that have seen nothing yet (no sprite rasterized, no glyph drawn):
// the title is passed as a player passes it, and the fonts, sprites and canvas are made afresh.
// Median and max over RUNS runs (default 7).
//   bench_startup [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <time.h>

#include "app/BotPlayer.h"
#include "app/Simulation.h"
#include "game/GameSession.h"
#include "platform/FileLocalNotifications.h"
#include "platform/FrameClock.h"
#include "platform/HeadlessTextMetrics.h"
#include "platform/HeadlessWindow.h"
#include "platform/NullAudioDevice.h"
#include "platform/OpeningPreferences.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sqlite/SqlitePreferences.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::filesystem::path FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "streamer-bench-start-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

struct Figures {
    double firstFrame = 0, loaded = 0, coldDraw = 0, coldCpu = 0, warmDraw = 0;
};

// Processor time of the whole process, every thread: the cold frame rasterizes on several.
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

Figures Once(const std::filesystem::path& assets) {
    Figures f;
    const std::filesystem::path dir = FreshFolder();
    {
        SimulatedNow now(DateTime::FromCivil(2026, 5, 4, 12, 0, 0));
        const auto t0 = Clock::now();
        // As the program does it: the store opens while the session is built.
        platform::OpeningPreferences store([file = dir / "preferences.sqlite3"] {
            return std::unique_ptr<platform::Preferences>(platform::SqlitePreferences::Open(file));
        });
        platform::FileLocalNotifications notifications(dir / "notifications.tsv", now);
        platform::HeadlessWindow window;
        platform::HeadlessTextMetrics metrics;
        platform::NullAudioDevice audio;
        platform::FixedFrameClock clock(1.0f / 60.0f);
        GameSessionConfig c;
        c.window = &window;
        c.audio = &audio;
        c.store = &store;
        c.notifications = &notifications;
        c.now = &now;
        c.clock = &clock;
        c.metrics = &metrics;
        c.assetsDir = assets;
        c.locale = "en";
        c.seed = 1;
        GameSession game(c);
        game.Start();
        game.Frame();
        const auto t1 = Clock::now();
        game.Frame();
        game.Frame();
        const auto t2 = Clock::now();
        f.firstFrame = Ms(t1 - t0);
        f.loaded = Ms(t2 - t0);

        auto bot = BotPlayer::Create("idle", 1);
        Simulation sim(game, window, *bot, now, 1.0f / 60.0f);
        if (!sim.EnterPlay(60)) {
            std::fprintf(stderr, "bench_startup: the broadcast screen did not come up\n");
            std::exit(1);
        }
        const platform::DrawList& frame = game.engine().DrawNow();
        platform::sdl::FontLibrary fonts;
        platform::sdl::SpriteLibrary sprites(assets);
        platform::sdl::SoftwareCanvas canvas({540, 960}, sprites, fonts);
        const double c0 = CpuMs();
        const auto d0 = Clock::now();
        canvas.Draw(frame);
        const auto d1 = Clock::now();
        f.coldCpu = CpuMs() - c0;
        canvas.Draw(frame);
        const auto d2 = Clock::now();
        f.coldDraw = Ms(d1 - d0);
        f.warmDraw = Ms(d2 - d1);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return f;
}

void Print(const char* what, std::vector<double> v) {
    std::sort(v.begin(), v.end());
    std::printf("%-58s median %7.2f ms   min %7.2f ms   max %7.2f ms\n", what, v[v.size() / 2], v.front(), v.back());
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::filesystem::path assets = std::filesystem::path(STREAMER_SOURCE_DIR) / "assets";
    std::vector<double> first, loaded, cold, coldCpu, warm;
    for (int i = 0; i < runs; ++i) {
        const Figures f = Once(assets);
        first.push_back(f.firstFrame);
        loaded.push_back(f.loaded);
        cold.push_back(f.coldDraw);
        coldCpu.push_back(f.coldCpu);
        warm.push_back(f.warmDraw);
    }
    std::printf("headless start-up and the broadcast screen's first drawn frame, %d runs\n", runs);
    Print("headless start-up to the first frame", first);
    Print("headless start-up to the end of the loading frames", loaded);
    Print("broadcast screen, first frame drawn (cold caches, 540x960)", cold);
    Print("  the same frame's processor time, all threads", coldCpu);
    Print("broadcast screen, the frame drawn again (warm)", warm);
    return 0;
}
