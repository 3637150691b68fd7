#pragma once
// The broadcast screen in a headless engine: fixed frame time, scripted touches in design units
// (y down from the top-left), a manual clock, an in-memory store, the real word table and the
// real window resources. The main scene holds the root object and the interface root, as the
// game's scenes do, so entering it opens the screen through the root object's scene handler.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "InterfaceRoot.h"
#include "broadcast/BroadcastMissions.h"
#include "broadcast/MissionWindowMainSection.h"
#include "broadcast/BroadcastResources.h"
#include "broadcast/BroadcastWindow.h"
#include "core/GameManager.h"
#include "core/GetRandomVar.h"
#include "core/Global.h"
#include "core/UserData.h"
#include "platform/DesignSpace.h"
#include "platform/Engine.h"
#include "platform/FileTextResources.h"
#include "platform/FrameClock.h"
#include "platform/InputProvider.h"
#include "platform/MemoryPreferences.h"
#include "platform/NowSource.h"
#include "platform/SystemLanguage.h"
#include "platform/TweenAlpha.h"
#include "platform/TweenPosition.h"
#include "platform/TweenScale.h"
#include "platform/UILabel.h"
#include "platform/UIRoot.h"
#include "platform/UISprite.h"
#include "platform/UITouchRouter.h"
#include "shell/LanguageMGR.h"
#include "shell/PopupManager.h"
#include "game/ShellSceneLinks.h"
#include "shell/UIManager.h"
#include "shell/WindowResources.h"

struct LoggedEvent {
    std::string event, parameter;
    int32_t value = 0;
    friend bool operator==(const LoggedEvent&, const LoggedEvent&) = default;
};

// The shell's links without the clip loading (no sound in these tests); analytics events with a
// parameter are recorded, ad requests are counted and answered as told.
class QuietLinks : public ShellSceneLinks {
public:
    void LogEvent(const std::string&) override {}
    void LogEvent(const std::string& event, const std::string& parameter, int32_t value) override {
        events.push_back({event, parameter, value});
    }
    std::vector<LoggedEvent> events;
    void StartSoundSources(platform::GameObject&) override {}
    bool ShowRewardBasedVideo() override {
        ++adRequests;
        return answerAds;
    }
    bool ShowPlacementAd() override {
        ++adRequests;
        return answerAds;
    }
    int adRequests = 0;
    bool answerAds = false;
};

class BroadcastFixture : public ::testing::Test {
protected:
    // An exact binary fraction, so frame times add up without rounding.
    static constexpr float kDt = 1.0f / 64.0f;
    // A point on the stream that no control covers (design units, y down).
    static constexpr float kStreamX = 540, kStreamY = 1300;

    platform::MemoryPreferences store;
    platform::ManualNowSource now{DateTime::FromCivil(2026, 5, 4, 12, 0, 0)};
    platform::FixedFrameClock clock{kDt};
    platform::ScriptedInput input;
    platform::FileTextResources texts{std::filesystem::path(STREAMER_SOURCE_DIR) / "assets"};
    platform::FixedSystemLanguage language{"en_US.UTF-8"};
    QuietLinks links;
    std::unique_ptr<LanguageMGR> words;
    std::unique_ptr<platform::Engine> engine;
    // Registered before the scene is built (extra resources of a test).
    std::vector<std::pair<std::string, platform::PrefabBuilder>> extraResources;
    // Whole resource sets registered before the scene is built (another layer's resources).
    std::vector<std::function<void(platform::PrefabRegistry&)>> extraRegistrations;

    void TearDown() override {
        engine.reset();
        words.reset();
    }

    // The player has played the first broadcast before, unless a test says otherwise.
    bool returningPlayer = true;

    // Enters the main scene and lets the opening run to its end.
    void StartGame() {
        if (returningPlayer && !store.GetInt("TUTORIAL_COMPLETE")) {
            store.SetInt("TUTORIAL_COMPLETE", 1);
            store.SetInt("TUTORIAL_STEP", 10);
            store.SetInt("MAINMISSION_STEP", 1);
        }
        GetRandomVar::Seed(11);
        words = std::make_unique<LanguageMGR>(texts, language);
        platform::EngineServices services;
        services.clock = &clock;
        services.input = &input;
        services.now = &now;
        engine = std::make_unique<platform::Engine>(services);
        WindowResources::Register(engine->prefabs());
        BroadcastResources::Register(engine->prefabs());
        // A test's own resources go last, so they stand in for those of a whole set.
        for (auto& registration : extraRegistrations) registration(engine->prefabs());
        for (auto& [name, builder] : extraResources) engine->prefabs().Register(name, builder);
        engine->scenes().RegisterScene("Main", [this](platform::Engine& e) {
            platform::GameObject* root = e.CreateObject("GameManager");
            auto* gm = root->AddComponent<GameManager>(store, now, GameManagerServices{nullptr, nullptr, &links});
            gm->missions = &BroadcastMissions::Shared();  // as the game installs them
            MainMissionSection::Instance = &MissionWindowMainSection::Shared();
            BuildInterfaceRoot(e);
        });
        engine->LoadFirstScene("Main");
        Frames(96);
        ASSERT_NE(W(), nullptr);
    }

    BroadcastWindow* W() const { return BroadcastWindow::Instance; }
    GameManager& GM() const { return *GameManager::Instance(); }
    UserData& User() const { return *GM().userData; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

    // A tap at a design point: down this frame, up the next.
    void Tap(float x, float y) {
        input.PushTap(x, y);
        Frames(2);
    }
    void TapStream() { Tap(kStreamX, kStreamY); }
    // n fingers landing at once on the stream, in one frame.
    void ManyFingers(int n) {
        platform::InputSnapshot s;
        for (int i = 0; i < n; ++i)
            s.touches.push_back(
                {i, platform::TouchPhase::Began, 200.0f + (i % 30) * 20.0f, 1200.0f + (i / 30) * 10.0f});
        input.Push(s);
        Frames(1);
    }
    static platform::DesignPoint Where(const platform::GameObject& o) {
        const platform::Vector3 p = o.transform().position();
        return platform::DesignFromWorld(p.x, p.y);
    }
    void TapObject(const platform::GameObject& o) {
        const platform::DesignPoint p = Where(o);
        Tap(p.x, p.y);
    }
    // Pauses the per-second income so a test sees only what taps pay.
    void HoldIncome() { W()->rules.MoneyPerSecondtime = 1e9f; }
};
