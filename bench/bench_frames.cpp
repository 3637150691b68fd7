// Software drawing of the running game as a player sees it: the session starts cold (fresh data
// folder, fonts and sprites not yet loaded), the title is drawn frame by frame at 540 x 960 on a
// canvas made at start-up, the start button is pressed, and the broadcast screen with its room
// is played and drawn for SECONDS of simulated time by the casual bot (taps, pop-ups, fevers,
// menus). Prints the first broadcast frame drawn (median and max over RUNS runs), and the
// median, p99 and max of every drawn frame of play, with the slowest frames' moments.
//   bench_frames [RUNS] [SECONDS]   (defaults 5 and 60)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/BotPlayer.h"
#include "app/Simulation.h"
#include "app/SimulationReport.h"
#include "broadcast/BroadcastWindow.h"
#include "game/GameSession.h"
#include "platform/FileLocalNotifications.h"
#include "platform/FrameClock.h"
#include "platform/HeadlessWindow.h"
#include "platform/NullAudioDevice.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlTextMetrics.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sqlite/SqlitePreferences.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// The headless window's input, with every presented frame drawn on a software canvas and timed.
class DrawingWindow final : public platform::Window {
public:
    DrawingWindow(platform::HeadlessWindow& input, platform::sdl::SoftwareCanvas& canvas,
                  const platform::TextMetrics& metrics)
        : input_(input), canvas_(canvas), metrics_(metrics) {}

    platform::InputSnapshot Poll() override { return input_.Poll(); }
    void Present(const platform::DrawList& frame) override {
        const auto t0 = Clock::now();
        canvas_.Draw(frame);
        drawMs.push_back(Ms(Clock::now() - t0));
        // The broadcast screen's first frame that shows it (the loading frames before draw no sprite).
        const bool sprites = std::any_of(frame.commands.begin(), frame.commands.end(), [](const platform::DrawCommand& c) {
            return std::holds_alternative<platform::DrawSprite>(c);
        });
        if (firstBroadcast < 0 && BroadcastWindow::Instance != nullptr && sprites)
            firstBroadcast = static_cast<long>(drawMs.size()) - 1;
    }
    void SetRenderResolution(platform::PixelSize size) override { input_.SetRenderResolution(size); }
    platform::PixelSize RenderResolution() const override { return input_.RenderResolution(); }
    platform::PixelSize NativeResolution() const override { return input_.NativeResolution(); }
    const platform::TextMetrics& Metrics() const override { return metrics_; }

    std::vector<double> drawMs;
    long firstBroadcast = -1;  // the frame that first showed the broadcast screen

private:
    platform::HeadlessWindow& input_;
    platform::sdl::SoftwareCanvas& canvas_;
    const platform::TextMetrics& metrics_;
};

std::filesystem::path FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "streamer-bench-frames-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

struct Run {
    double firstBroadcast = 0;
    std::vector<double> play;  // every frame of play after the first
    std::vector<std::pair<double, double>> slowest;  // (ms, second of play)
};

Run Once(const std::filesystem::path& assets, double seconds) {
    Run r;
    const std::filesystem::path dir = FreshFolder();
    {
        platform::sdl::FontLibrary fonts;
        platform::sdl::SpriteLibrary sprites(assets);
        platform::sdl::SoftwareCanvas canvas({540, 960}, sprites, fonts);
        platform::sdl::SdlTextMetrics metrics(fonts);
        canvas.SetBackgroundRasters(true);  // as the game's window draws
        if (!canvas.Ok() || !fonts.Ready()) {
            std::fprintf(stderr, "bench_frames: no canvas or no font\n");
            std::exit(1);
        }
        SimulatedNow now(DateTime::FromCivil(2026, 5, 4, 12, 0, 0));
        auto store = platform::SqlitePreferences::Open(dir / "preferences.sqlite3");
        platform::FileLocalNotifications notifications(dir / "notifications.tsv", now);
        platform::HeadlessWindow input;
        DrawingWindow window(input, canvas, metrics);
        platform::NullAudioDevice audio;
        platform::FixedFrameClock clock(1.0f / 60.0f);
        GameSessionConfig c;
        c.window = &window;
        c.audio = &audio;
        c.store = store.get();
        c.notifications = &notifications;
        c.now = &now;
        c.clock = &clock;
        c.metrics = &metrics;
        c.assetsDir = assets;
        c.locale = "en";
        c.seed = 1;
        GameSession game(c);
        game.Start();
        auto bot = BotPlayer::Create("casual", 1);
        Simulation sim(game, input, *bot, now, 1.0f / 60.0f);
        if (!sim.EnterPlay(60)) {
            std::fprintf(stderr, "bench_frames: the broadcast screen did not come up\n");
            std::exit(1);
        }
        SimulationReport report;
        sim.Play(seconds, report);
        if (window.firstBroadcast < 0) std::exit(1);
        const auto first = static_cast<std::size_t>(window.firstBroadcast);
        r.firstBroadcast = window.drawMs[first];
        r.play.assign(window.drawMs.begin() + static_cast<std::ptrdiff_t>(first) + 1, window.drawMs.end());
        for (std::size_t i = 0; i < r.play.size(); ++i) r.slowest.emplace_back(r.play[i], static_cast<double>(i + 1) / 60.0);  // after the first
        std::sort(r.slowest.begin(), r.slowest.end(), [](auto& a, auto& b) { return a.first > b.first; });
        r.slowest.resize(std::min<std::size_t>(r.slowest.size(), 5));
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const double seconds = argc > 2 ? std::max(1.0, std::atof(argv[2])) : 60.0;
    const std::filesystem::path assets = std::filesystem::path(STREAMER_SOURCE_DIR) / "assets";
    std::vector<double> first, all;
    for (int i = 0; i < runs; ++i) {
        Run r = Once(assets, seconds);
        first.push_back(r.firstBroadcast);
        all.insert(all.end(), r.play.begin(), r.play.end());
        std::printf("run %d: first broadcast frame %6.2f ms; slowest frames of play:", i + 1, r.firstBroadcast);
        for (auto& [ms, at] : r.slowest) std::printf("  %.2f ms at %.2f s", ms, at);
        std::printf("\n");
    }
    std::printf("software drawing at 540 x 960, the casual bot, %d runs of %.0f s\n", runs, seconds);
    std::printf("  first broadcast frame (process and caches cold at start): median %6.2f ms  max %6.2f ms\n",
                Percentile(first, 0.5), Percentile(first, 1.0));
    std::printf("  frames of play: median %6.2f ms  p99 %6.2f ms  p99.9 %6.2f ms  max %6.2f ms  (%zu frames)\n",
                Percentile(all, 0.5), Percentile(all, 0.99), Percentile(all, 0.999), Percentile(all, 1.0), all.size());
    return 0;
}
