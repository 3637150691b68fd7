#pragma once
// What the screen benchmarks share: the broadcast screen as the main scene builds it (real
// resources, the word table, the headless text metrics unless told otherwise) on a given store,
// and the median / p99 figures they print.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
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
#include "platform/UIScrollView.h"
#include "progression/MenuWindow.h"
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

// Median, 99th percentile and worst of a run of timings.
struct Figures {
    double median = 0, p99 = 0, max = 0;
};

inline Figures Summarize(const std::vector<double>& us) {
    if (us.empty()) return {};
    return {Percentile(us, 0.5), Percentile(us, 0.99), *std::max_element(us.begin(), us.end())};
}

inline double Micros(Clock::time_point t0) { return std::chrono::duration<double, std::micro>(Clock::now() - t0).count(); }

inline void Print(const char* what, const std::vector<double>& us) {
    std::printf("%-34s median %8.1f us   p99 %8.1f us   (%zu runs)\n", what, Percentile(us, 0.5), Percentile(us, 0.99),
                us.size());
}

// How a benchmark wants the screen built; the defaults are the menu benchmarks' own.
struct Setup {
    const char* bench = nullptr;  // names the failure line
    const char* language = "ja_JP.UTF-8";
    bool drawing = true;
    const platform::TextMetrics* textMetrics = nullptr;  // the headless metrics when null
    ShellSceneLinks* links = nullptr;                    // BenchLinks when null
    std::function<void(platform::Engine&)> resources;    // registered after the broadcast screen's
    bool progression = true;                             // the menus' resources, registered last
    std::function<void(platform::Engine&)> stage;        // built before the root object
    std::function<void(GameManager&)> manager;           // run once the game manager is added
    int warmupFrames = 90;
    bool broadcast = true;  // the warm-up must end on the broadcast screen (a new player's does not)
};

struct Game {
    platform::ManualNowSource now{DateTime::FromCivil(2026, 5, 4, 12, 0, 0)};
    platform::FixedFrameClock clock{1.0f / 60.0f};
    platform::FileTextResources texts{std::filesystem::path(STREAMER_SOURCE_DIR) / "assets"};
    platform::FixedSystemLanguage language;
    platform::HeadlessTextMetrics metrics;
    BenchLinks benchLinks;
    LanguageMGR words{texts, language};
    std::unique_ptr<platform::Engine> engine;

    explicit Game(platform::Preferences& store) : Game(store, Setup{}) {}

    Game(platform::Preferences& store, const Setup& setup) : language{setup.language} {
        GetRandomVar::Seed(7);
        platform::EngineServices services;
        services.clock = &clock;
        services.now = &now;
        services.textMetrics = setup.textMetrics ? setup.textMetrics : &metrics;
        engine = std::make_unique<platform::Engine>(services);
        engine->SetDrawingEnabled(setup.drawing);
        WindowResources::Register(engine->prefabs());
        BroadcastResources::Register(engine->prefabs());
        if (setup.resources) setup.resources(*engine);
        if (setup.progression) ProgressionResources::Register(engine->prefabs());
        ShellSceneLinks* links = setup.links ? setup.links : &benchLinks;
        engine->scenes().RegisterScene("Main", [&store, stage = setup.stage, hook = setup.manager, links, this](platform::Engine& e) {
            if (stage) stage(e);
            platform::GameObject* root = e.CreateObject("GameManager");
            auto* gm = root->AddComponent<GameManager>(store, now, GameManagerServices{nullptr, nullptr, links});
            if (hook) hook(*gm);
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
        engine->RunFrames(setup.warmupFrames, 1.0f / 60.0f);
        if (setup.broadcast && !BroadcastWindow::Instance) {
            if (setup.bench) std::fprintf(stderr, "%s: ", setup.bench);
            std::fprintf(stderr, "the broadcast screen did not open\n");
            std::exit(1);
        }
    }
};

// Opens one popup `repeats` times through the popup manager and prints its figures: opening it
// (to the end of the first frame that draws it), one frame with its list moved by a finger's
// step and, with wheel, one frame of the glide a mouse-wheel notch starts. prepare runs on each
// open window first (a window whose list is on another page shows it). A popup that does not
// open ends the benchmark.
inline void MeasureMenu(Game& g, const char* bench, POPUP kind, const std::string& name, int repeats, bool wheel,
                        const std::function<void(MenuWindow&)>& prepare = {}) {
    PopupManager& popups = *PopupManager::Instance();
    std::vector<double> open, scroll, glide;
    for (int i = 0; i < repeats; ++i) {
        const auto t0 = Clock::now();
        popups.Show(kind);
        g.engine->Step();
        open.push_back(Micros(t0));
        auto* w = dynamic_cast<MenuWindow*>(popups.uwPopup);
        if (!w) {
            std::fprintf(stderr, "%s: %s did not open\n", bench, name.c_str());
            std::exit(1);
        }
        if (prepare) prepare(*w);
        for (int f = 0; f < 10; ++f) {
            const auto s0 = Clock::now();
            w->scrollView->MoveRelative({0, f < 5 ? 30.0f : -30.0f, 0});
            g.engine->Step();
            scroll.push_back(Micros(s0));
        }
        if (wheel) {
            w->scrollView->OnScrollWheel(-1);
            for (int f = 0; f < 5; ++f) {
                const auto s0 = Clock::now();
                g.engine->Step();
                glide.push_back(Micros(s0));
            }
        }
        popups.Close();
        g.engine->Step();
    }
    Print((name + ": open to first frame").c_str(), open);
    Print((name + ": one scrolled frame").c_str(), scroll);
    if (wheel) Print((name + ": one wheel-glide frame").c_str(), glide);
}

}  // namespace menubench
