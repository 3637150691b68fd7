// The tutorial's frame step, headless at 60 frames a second, in two parts. First the
// introduction a new player sees: the story over the streamer and her backdrop, a tap whenever
// it waits, told again and again; figures: median and 99th percentile of the introduction's own
// step (its window's Update, timed apart) and of the whole frame. Then the guided first
// broadcast on the real broadcast screen, chat, balloon and streamer: a save that stands at the start of the tutorial,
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
#include "audience/AudienceStage.h"
#include "audience/StreamerResources.h"
#include "audience/TutorialWindow.h"
#include "audience/TutorialRunner.h"
#include "broadcast/BroadcastMissions.h"
#include "broadcast/BroadcastWindow.h"
#include "core/GameManager.h"
#include "core/UserData.h"
#include "platform/Engine.h"
#include "platform/MemoryPreferences.h"

namespace {

using namespace menubench;

// Opens the introduction for a player who has not seen it.
class IntroLinks : public BenchLinks {
public:
    void OpenTutorialWindow() override { TutorialWindow::OpenWindow(); }
};

int RunIntroduction(int frames) {
    platform::MemoryPreferences store;
    IntroLinks links;
    Setup setup;
    setup.bench = "bench_tutorial";
    setup.language = "en_US.UTF-8";
    setup.links = &links;
    setup.broadcast = false;
    setup.resources = [](platform::Engine& e) {
        AudienceResources::Register(e.prefabs());
        StreamerResources::Register(e.prefabs(), std::filesystem::path(STREAMER_SOURCE_DIR) / "assets");
    };
    setup.stage = [](platform::Engine& e) { AudienceStage::Build(e); };
    setup.warmupFrames = 1;
    Game g(store, setup);
    platform::Engine& engine = *g.engine;
    std::vector<double> stepUs, frameUs;
    stepUs.reserve(static_cast<size_t>(frames));
    frameUs.reserve(static_cast<size_t>(frames));
    int stories = 0, waited = 0;
    for (int f = 0; f < frames; ++f) {
        TutorialWindow* w = TutorialWindow::Instance;
        if (!w) {
            std::fprintf(stderr, "bench_tutorial: the introduction did not open\n");
            return 1;
        }
        // Told again from the start once it reaches the live button.
        if (w->Intro().AtLiveButton()) {
            w->CloseUI();
            engine.Step();
            TutorialWindow::OpenWindow();
            engine.Step();
            ++stories;
            continue;
        }
        w->SetEnabled(false);
        // A tap a quarter of a second into each wait.
        waited = w->Intro().WaitingForTap() ? waited + 1 : 0;
        if (waited == 15) w->OnClickProcessing();
        const auto f0 = Clock::now();
        engine.Step();
        const auto s0 = Clock::now();
        w->Update();
        const auto s1 = Clock::now();
        stepUs.push_back(std::chrono::duration<double, std::micro>(s1 - s0).count());
        frameUs.push_back(std::chrono::duration<double, std::micro>(s1 - f0).count());
    }
    const Figures step = Summarize(stepUs), frame = Summarize(frameUs);
    std::printf("introduction step (window Update)  median %8.2f us   p99 %8.2f us   max %8.2f us\n", step.median,
                step.p99, step.max);
    std::printf("whole frame with the introduction  median %8.1f us   p99 %8.1f us\n", frame.median, frame.p99);
    std::printf("%zu frames, the story told %d times to its end\n", stepUs.size(), stories);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(60, std::atoi(argv[1])) : 7200;
    if (const int failed = RunIntroduction(frames)) return failed;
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
