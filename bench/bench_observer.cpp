// What reading the broadcast screen costs a scripted player, on the screen the main scene
// builds (real resources and word table): one look of the bot's eyes per frame (every sixth or
// so also finds the controls again, button by button), and the question its fingers ask most,
// "does a touch here land on the interface", over a grid of points: asked of the engine's hit
// test, which walks every collider, and of a snapshot of the colliders, which the eyes take
// once a frame. The two must agree on every point (the run fails otherwise).
// Usage: bench_observer [frames]   (default 3600, one minute of play)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "MenuBench.h"
#include "app/BroadcastObserver.h"
#include "platform/HitSnapshot.h"
#include "platform/MemoryPreferences.h"

namespace {

using namespace menubench;

constexpr uint32_t kUiMask = platform::Layers::Mask(platform::Layers::UI);

double Nanos(Clock::time_point t0) { return std::chrono::duration<double, std::nano>(Clock::now() - t0).count(); }

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 3600;
    if (frames <= 0) {
        std::fprintf(stderr, "usage: bench_observer [frames]\n");
        return 2;
    }
    platform::MemoryPreferences store;
    // A player past the introduction: the main scene opens the broadcast screen.
    store.SetInt("TUTORIAL_COMPLETE", 1);
    store.SetInt("TUTORIAL_STEP", 10);
    Setup setup;
    setup.bench = "bench_observer";
    setup.language = "en_US.UTF-8";
    setup.drawing = false;
    Game g(store, setup);
    platform::Engine& engine = *g.engine;

    BroadcastObserver eyes(engine);
    BotView view;
    std::vector<double> lookUs;
    lookUs.reserve(static_cast<size_t>(frames));
    double lookSum = 0;
    for (int f = 0; f < frames; ++f) {
        engine.Step();
        const auto t0 = Clock::now();
        if (!eyes.Look(1.0f / 60.0f, view)) {
            std::fprintf(stderr, "bench_observer: the broadcast screen is not in play\n");
            return 1;
        }
        lookUs.push_back(Micros(t0));
        lookSum += lookUs.back();
    }
    std::printf("one look of the bot's eyes, %d frames\n", frames);
    const Figures look = Summarize(lookUs);
    std::printf("  mean %.2f us   median %.2f us   p99 %.2f us   max %.1f us\n", lookSum / frames, look.median,
                look.p99, look.max);

    // Every 40 design units across the screen, a few rounds for steady figures.
    std::vector<std::pair<float, float>> points;
    for (float y = 20; y < 1920; y += 40)
        for (float x = 20; x < 1080; x += 40) points.emplace_back(x, y);
    constexpr int kRounds = 200;
    double walkNs = 0, takeNs = 0, testNs = 0;
    int mismatches = 0, covered = 0;
    platform::HitSnapshot snap;
    for (int r = 0; r < kRounds; ++r) {
        auto t0 = Clock::now();
        int hits = 0;
        for (const auto& [x, y] : points) hits += platform::HitTest(engine, x, y, kUiMask) ? 1 : 0;
        walkNs += Nanos(t0);
        t0 = Clock::now();
        snap.Take(engine, kUiMask);
        takeNs += Nanos(t0);
        t0 = Clock::now();
        int snapHits = 0;
        for (const auto& [x, y] : points) snapHits += snap.Test(x, y) ? 1 : 0;
        testNs += Nanos(t0);
        if (r == 0) {
            covered = hits;
            for (const auto& [x, y] : points)
                if (platform::HitTest(engine, x, y, kUiMask).collider != snap.Test(x, y).collider) ++mismatches;
        } else if (hits != snapHits) {
            ++mismatches;
        }
    }
    const double queries = static_cast<double>(points.size()) * kRounds;
    std::printf("does a touch land on the interface: %zu points (%d on it), %zu colliders\n", points.size(), covered,
                engine.colliders().size());
    std::printf("  engine hit test      %8.1f ns a point\n", walkNs / queries);
    std::printf("  snapshot             %8.1f ns a point, %8.1f ns to take it (%.1f points pay for it)\n",
                testNs / queries, takeNs / kRounds,
                (takeNs / kRounds) / std::max(1e-9, walkNs / queries - testNs / queries));
    if (mismatches) {
        std::fprintf(stderr, "bench_observer: the snapshot and the hit test disagree on %d points\n", mismatches);
        return 1;
    }
    return 0;
}
