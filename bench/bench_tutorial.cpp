// The guided first broadcast's frame step on the real broadcast screen, chat, balloon and
// streamer, headless at 60 frames a second: a save that stands at the start of the tutorial,
// a scripted player tapping the stream three times a second (faster while the live gauge
// fills), with money to spare for the level-up. Figures: median and 99th percentile of the
// tutorial's own step (its runner's Update, timed apart) and of the whole engine frame, and the
// steps the run went through.
// Usage: bench_tutorial [frames]   (default 7200, two minutes of play)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "audience/AudienceResources.h"
#include "audience/TutorialRunner.h"
#include "broadcast/BroadcastMissions.h"
#include "broadcast/BroadcastResources.h"
#include "broadcast/BroadcastWindow.h"
#include "core/GameManager.h"
#include "core/GetRandomVar.h"
#include "core/UserData.h"
#include "game/ShellSceneLinks.h"
#include "platform/Engine.h"
#include "platform/FileTextResources.h"
#include "platform/FrameClock.h"
#include "platform/HeadlessTextMetrics.h"
#include "platform/MemoryPreferences.h"
#include "platform/NowSource.h"
#include "platform/SystemLanguage.h"
#include "platform/UIRoot.h"
#include "platform/UITouchRouter.h"
#include "progression/ProgressionResources.h"
#include "shell/LanguageMGR.h"
#include "shell/PopupManager.h"
#include "shell/UIManager.h"
#include "shell/WindowResources.h"

namespace {

using Clock = std::chrono::steady_clock;

class BenchLinks : public ShellSceneLinks {
public:
    void StartSoundSources(platform::GameObject&) override {}
};

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
    return v[i];
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(60, std::atoi(argv[1])) : 7200;
    GetRandomVar::Seed(7);
    platform::MemoryPreferences store;
    store.SetInt("TUTORIAL_COMPLETE", 1);
    store.SetInt("TUTORIAL_STEP", 0);
    platform::ManualNowSource now{DateTime::FromCivil(2026, 5, 4, 12, 0, 0)};
    platform::FixedFrameClock clock{1.0f / 60.0f};
    platform::FileTextResources texts{std::filesystem::path(STREAMER_SOURCE_DIR) / "assets"};
    platform::FixedSystemLanguage language{"en_US.UTF-8"};
    platform::HeadlessTextMetrics metrics;
    BenchLinks links;
    LanguageMGR words(texts, language);
    platform::EngineServices services;
    services.clock = &clock;
    services.now = &now;
    services.textMetrics = &metrics;
    platform::Engine engine(services);
    engine.SetDrawingEnabled(true);
    WindowResources::Register(engine.prefabs());
    BroadcastResources::Register(engine.prefabs());
    AudienceResources::Register(engine.prefabs());
    ProgressionResources::Register(engine.prefabs());
    engine.scenes().RegisterScene("Main", [&](platform::Engine& e) {
        platform::GameObject* root = e.CreateObject("GameManager");
        auto* gm = root->AddComponent<GameManager>(store, now, GameManagerServices{nullptr, nullptr, &links});
        gm->missions = &BroadcastMissions::Shared();
        platform::GameObject* ui = e.CreateObject("UI Root");
        ui->layer = platform::Layers::UI;
        ui->AddComponent<platform::UIRoot>();
        ui->AddComponent<platform::UITouchRouter>();
        auto* manager = ui->AddComponent<UIManager>();
        ui->AddComponent<PopupManager>();
        manager->SetDefaultAnchors(&ui->CreateChild("UI_parent")->transform(),
                                   &ui->CreateChild("UI_BaseParent")->transform(),
                                   &ui->CreateChild("UI_PopupParent")->transform());
    });
    engine.LoadFirstScene("Main");
    engine.RunFrames(120, 1.0f / 60.0f);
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
    std::printf("tutorial step (runner Update)      median %8.2f us   p99 %8.2f us   max %8.2f us\n",
                Percentile(stepUs, 0.5), Percentile(stepUs, 0.99), *std::max_element(stepUs.begin(), stepUs.end()));
    std::printf("whole frame with the tutorial      median %8.1f us   p99 %8.1f us\n", Percentile(frameUs, 0.5),
                Percentile(frameUs, 0.99));
    std::printf("%zu frames, steps %d to %d (saved %d)\n", stepUs.size(), firstStep, runner->Steps().Step(),
                user.TutorialStep);
    return 0;
}
