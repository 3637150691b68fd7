// The guided first broadcast's frame step on the real broadcast screen, chat, balloon and
// streamer, headless at 60 frames a second: a save that stands at the start of the tutorial,
// a scripted player tapping the stream three times a second (faster while the live gauge
// fills), with money to spare for the level-up. Figures: median and 99th percentile of the
// tutorial's own step (its runner's Update, timed apart) and of the whole engine frame, and the
// steps the run went through.
// Usage: bench_tutorial [frames]   (default 7200, two minutes of play)
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "MenuBench.h"
#include "audience/AudienceResources.h"
#include "audience/TutorialRunner.h"
#include "broadcast/BroadcastMissions.h"
#include "broadcast/BroadcastWindow.h"
#include "core/GameManager.h"
#include "core/UserData.h"
#include "platform/Engine.h"
#include "platform/MemoryPreferences.h"

namespace {

using namespace menubench;

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(60, std::atoi(argv[1])) : 7200;
    platform::MemoryPreferences store;
    store.SetInt("TUTORIAL_COMPLETE", 1);
    store.SetInt("TUTORIAL_STEP", 0);
    Setup setup;
    setup.bench = "bench_tutorial";
    setup.language = "en_US.UTF-8";
    setup.resources = [](platform::Engine& e) { AudienceResources::Register(e.prefabs()); };
    setup.manager = [](GameManager& gm) { gm.missions = &BroadcastMissions::Shared(); };
    setup.warmupFrames = 120;
    Game g(store, setup);
    platform::Engine& engine = *g.engine;
    BroadcastWindow* w = BroadcastWindow::Instance;
    TutorialRunner* runner = TutorialRunner::Instance;
    if (!w || !runner) {
        std::fprintf(stderr, "bench_tutorial: the broadcast screen or its tutorial did not start\n");
        return 1;
    }
    UserData& user = *GameManager::Instance()->userData;
    user.Money(Decimal(int64_t{1000000000000}));
    // Timed apart: the runner's own step is called here, the engine runs the rest of the frame.
    runner->SetEnabled(false);
    const int32_t firstStep = runner->Steps().Step();
    std::vector<double> stepUs, frameUs;
    stepUs.reserve(static_cast<size_t>(frames));
    frameUs.reserve(static_cast<size_t>(frames));
    for (int f = 0; f < frames && runner->Steps().Running(); ++f) {
        const int32_t step = runner->Steps().Step();
        const int every = step == 2 ? 2 : 20;
        if (f % every == 0) w->TouchAtDesignPoint(540, 1300, true);
        if (step == 4 && f % 30 == 0) w->BoradcastLevelUpOne();
        const auto f0 = Clock::now();
        engine.Step();
        const auto s0 = Clock::now();
        runner->Update();
        const auto s1 = Clock::now();
        stepUs.push_back(std::chrono::duration<double, std::micro>(s1 - s0).count());
        frameUs.push_back(std::chrono::duration<double, std::micro>(s1 - f0).count());
    }
    const Figures step = Summarize(stepUs), frame = Summarize(frameUs);
    std::printf("tutorial step (runner Update)      median %8.2f us   p99 %8.2f us   max %8.2f us\n", step.median,
                step.p99, step.max);
    std::printf("whole frame with the tutorial      median %8.1f us   p99 %8.1f us\n", frame.median, frame.p99);
    std::printf("%zu frames, steps %d to %d (saved %d)\n", stepUs.size(), firstStep, runner->Steps().Step(),
                user.TutorialStep);
    return 0;
}
