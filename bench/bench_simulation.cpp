// Simulation speed: simulated seconds per wall second for the casual and grinder players,
// through the title into play and then SECONDS of play (default 600) at 60 and 30 frames a
// second, saving to a fresh data folder as a real run does. Only the play part is timed. A last
// pair of rows keeps the saved data in memory, to show what the per-change saves cost, and the
// rows marked "shared" run the store as it ran before exclusive locking (shared locks, 4 KB
// pages, SQLite's checkpoints in the commit), for the ratio in one run. "sim s / cpu s" divides
// by the processor time of the whole process instead, which other programs on a busy machine do
// not inflate. The
// frame columns are one frame step of play (the bot's touches, the broadcast screen, the saves).
//   bench_simulation [SECONDS]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Simulation.h"

namespace {

std::filesystem::path FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "streamer-bench-sim-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 600;
    if (!(seconds > 0)) {
        std::fprintf(stderr, "usage: bench_simulation [SECONDS]\n");
        return 2;
    }
    std::printf("simulation speed, %.0f simulated seconds of play per run, saving to a data folder\n",
                seconds);
    std::printf("%-8s %6s %7s %12s %10s %14s %13s %12s %10s %8s %11s %10s %10s\n", "bot", "fps", "store", "frames",
                "wall s", "sim s / wall s", "sim s / cpu s", "us / frame", "taps", "level", "step p50 us", "p99 us",
                "max us");
    struct Case {
        const char* bot;
        int fps;
        bool inMemory;
        bool shared = false;
    };
    const Case cases[] = {{"casual", 60, false},       {"casual", 30, false},       {"grinder", 60, false},
                          {"grinder", 30, false},      {"casual", 60, true},        {"grinder", 60, true},
                          {"casual", 60, false, true}, {"grinder", 60, false, true}};
    int failures = 0;
    for (const Case& k : cases) {
        const char* bot = k.bot;
        const int fps = k.fps;
        {
            const std::filesystem::path dir = FreshFolder();
            SimulationConfig c;
            c.seconds = seconds;
            c.bot = bot;
            c.dt = 1.0f / static_cast<float>(fps);
            c.seed = 1;
            c.locale = "en";
            c.dataDir = dir.string();
            c.inMemory = k.inMemory;
            if (k.shared) c.storeSettings = platform::SqliteStoreSettings::Shared();
            c.assetsDir = std::filesystem::path(STREAMER_SOURCE_DIR) / "assets";
            SimulationOutcome out = RunSimulation(c);
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
            if (out.exitCode != 0) {
                std::fprintf(stderr, "%s at %d fps: %s\n", bot, fps, out.error.c_str());
                ++failures;
                continue;
            }
            const SimulationReport& r = out.report;
            const double frames = (r.end.second - r.start.second) * fps;
            std::printf("%-8s %6d %7s %12.0f %10.3f %14.0f %13.0f %12.2f %10lld %8d %11.2f %10.2f %10.0f\n", bot,
                        fps, k.inMemory ? "memory" : k.shared ? "shared" : "sqlite", frames, r.wallSeconds, r.Speed(),
                        r.CpuSpeed(), r.wallSeconds * 1e6 / frames, static_cast<long long>(r.end.taps - r.start.taps),
                        r.end.level, r.frameMedianUs, r.frameP99Us, r.frameMaxUs);
        }
    }
    return failures ? 1 : 0;
}
