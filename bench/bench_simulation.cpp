// Simulation speed: simulated seconds per wall second for the casual and grinder players,
// through the title into play and then SECONDS of play (default 600) at 60 and 30 frames a
// second, saving to a fresh data folder as a real run does. Only the play part is timed.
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
    std::printf("simulation speed, %.0f simulated seconds of play per run, saving to a data folder\n", seconds);
    std::printf("%-8s %6s %12s %10s %14s %12s %10s %8s\n", "bot", "fps", "frames", "wall s", "sim s / wall s",
                "us / frame", "taps", "level");
    int failures = 0;
    for (const char* bot : {"casual", "grinder"}) {
        for (int fps : {60, 30}) {
            const std::filesystem::path dir = FreshFolder();
            SimulationConfig c;
            c.seconds = seconds;
            c.bot = bot;
            c.dt = 1.0f / static_cast<float>(fps);
            c.seed = 1;
            c.locale = "en";
            c.dataDir = dir.string();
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
            std::printf("%-8s %6d %12.0f %10.3f %14.0f %12.2f %10lld %8d\n", bot, fps, frames, r.wallSeconds, r.Speed(),
                        r.wallSeconds * 1e6 / frames, static_cast<long long>(r.end.taps - r.start.taps), r.end.level);
        }
    }
    return failures ? 1 : 0;
}
