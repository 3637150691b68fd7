#pragma once
// What the menu benchmarks share: the broadcast screen as the main scene builds it (real
// resources, the word table in Japanese, the headless text metrics) on a given store, and the
// median / p99 figures they print.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "broadcast/BroadcastResources.h"
#include "broadcast/BroadcastWindow.h"
#include "core/GameManager.h"
#include "core/GetRandomVar.h"
#include "game/ShellSceneLinks.h"
#include "platform/Engine.h"
#include "platform/FileTextResources.h"
#include "platform/FrameClock.h"
#include "platform/HeadlessTextMetrics.h"
#include "platform/NowSource.h"
#include "platform/SystemLanguage.h"
#include "platform/UIRoot.h"
#include "platform/UITouchRouter.h"
#include "progression/ProgressionResources.h"
#include "shell/LanguageMGR.h"
#include "shell/PopupManager.h"
#include "shell/UIManager.h"
#include "shell/WindowResources.h"

namespace menubench {

using Clock = std::chrono::steady_clock;

class BenchLinks : public ShellSceneLinks {
public:
    void StartSoundSources(platform::GameObject&) override {}
};

inline double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
    return v[i];
}

inline double Micros(Clock::time_point t0) { return std::chrono::duration<double, std::micro>(Clock::now() - t0).count(); }

inline void Print(const char* what, const std::vector<double>& us) {
    std::printf("%-34s median %8.1f us   p99 %8.1f us   (%zu runs)\n", what, Percentile(us, 0.5), Percentile(us, 0.99),
                us.size());
}

struct Game {
    platform::ManualNowSource now{DateTime::FromCivil(2026, 5, 4, 12, 0, 0)};
    platform::FixedFrameClock clock{1.0f / 60.0f};
    platform::FileTextResources texts{std::filesystem::path(STREAMER_SOURCE_DIR) / "assets"};
    platform::FixedSystemLanguage language{"ja_JP.UTF-8"};
    platform::HeadlessTextMetrics metrics;
    BenchLinks links;
    LanguageMGR words{texts, language};
    std::unique_ptr<platform::Engine> engine;

    explicit Game(platform::Preferences& store) {
        GetRandomVar::Seed(7);
        platform::EngineServices services;
        services.clock = &clock;
        services.now = &now;
        services.textMetrics = &metrics;
        engine = std::make_unique<platform::Engine>(services);
        WindowResources::Register(engine->prefabs());
        BroadcastResources::Register(engine->prefabs());
        ProgressionResources::Register(engine->prefabs());
        engine->scenes().RegisterScene("Main", [&](platform::Engine& e) {
            platform::GameObject* root = e.CreateObject("GameManager");
            root->AddComponent<GameManager>(store, now, GameManagerServices{nullptr, nullptr, &links});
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
        engine->LoadFirstScene("Main");
        engine->RunFrames(90, 1.0f / 60.0f);
        if (!BroadcastWindow::Instance) {
            std::fprintf(stderr, "the broadcast screen did not open\n");
            std::exit(1);
        }
    }
};

}  // namespace menubench
