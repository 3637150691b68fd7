// Start-up cost of making the game's sounds.
//   All 29 clips synthesized, the four music tracks and the 25 effects separately (these are
//   the two loading frames), and the slowest single clip. Median and max over several runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "shell/SoundClips.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Run {
    double music = 0, effects = 0, slowest = 0;
    std::string slowestName;
    std::size_t samples = 0;
};

Run Once() {
    Run r;
    for (const SoundClips::Clip& c : SoundClips::All()) {
        const auto t0 = Clock::now();
        const std::vector<float> pcm = SoundClips::Synthesize(c.name);
        const double ms = Ms(Clock::now() - t0);
        (c.music ? r.music : r.effects) += ms;
        r.samples += pcm.size();
        if (ms > r.slowest) {
            r.slowest = ms;
            r.slowestName = std::string(c.name);
        }
    }
    return r;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    constexpr int kRuns = 7;
    std::vector<double> total, music, effects, slowest;
    Run last;
    for (int i = 0; i < kRuns; ++i) {
        last = Once();
        total.push_back(last.music + last.effects);
        music.push_back(last.music);
        effects.push_back(last.effects);
        slowest.push_back(last.slowest);
    }
    std::printf("sound synthesis, %d runs, %zu clips, %.1f s of audio at %d Hz\n", kRuns, SoundClips::All().size(),
                static_cast<double>(last.samples) / SoundClips::kRate, SoundClips::kRate);
    std::printf("  all clips      median %7.2f ms   max %7.2f ms\n", Median(total),
                *std::max_element(total.begin(), total.end()));
    std::printf("  4 music tracks median %7.2f ms\n", Median(music));
    std::printf("  25 effects     median %7.2f ms\n", Median(effects));
    std::printf("  slowest clip   median %7.2f ms (%s)\n", Median(slowest), last.slowestName.c_str());
    return 0;
}
