#pragma once
// The main scene headless with the streamer's world built as the game builds it: the room, the
// streamer and her managers from the real model files, the broadcast screen over them, the real
// word table, an in-memory store of a player past the tutorial, and scripted touches.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../broadcast/InterfaceRoot.h"
#include "audience/AnimatorController.h"
#include "audience/AudienceHooks.h"
#include "audience/StreamerResources.h"
#include "audience/AudienceStage.h"
#include "audience/CharacterManager.h"
#include "audience/InteriorManager.h"
#include "audience/PetAnimatorController.h"
#include "audience/SpeechBalloon.h"
#include "broadcast/BroadcastResources.h"
#include "broadcast/BroadcastWindow.h"
#include "core/GameManager.h"
#include "core/GetRandomVar.h"
#include "core/UserData.h"
#include "game/ShellSceneLinks.h"
#include "platform/Engine.h"
#include "platform/AssetSpriteCatalog.h"
#include "platform/FileTextResources.h"
#include "platform/FrameClock.h"
#include "platform/InputProvider.h"
#include "platform/MemoryPreferences.h"
#include "platform/NowSource.h"
#include "platform/RigView.h"
#include "platform/SystemLanguage.h"
#include "platform/UIRoot.h"
#include "platform/UITouchRouter.h"
#include "shell/LanguageMGR.h"
#include "shell/PopupManager.h"
#include "shell/UIManager.h"
#include "shell/WindowResources.h"

class StreamerFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 64.0f;

    // No sound, no analytics, no ads.
    class Links : public ShellSceneLinks {
    public:
        void StartSoundSources(platform::GameObject&) override {}
        void LogEvent(const std::string&) override {}
        void LogEvent(const std::string&, const std::string&, int32_t) override {}
        bool ShowRewardBasedVideo() override { return false; }
        bool ShowPlacementAd() override { return false; }
    };

    platform::MemoryPreferences store;
    platform::ManualNowSource now{DateTime::FromCivil(2026, 5, 4, 12, 0, 0)};
    platform::FixedFrameClock clock{kDt};
    platform::ScriptedInput input;
    platform::FileTextResources texts{std::filesystem::path(STREAMER_SOURCE_DIR) / "assets"};
    platform::FixedSystemLanguage language{"en_US.UTF-8"};
    platform::AssetSpriteCatalog sprites{std::filesystem::path(STREAMER_SOURCE_DIR) / "assets" / "sprites"};
    Links links;
    AudienceHooks audience;
    std::unique_ptr<LanguageMGR> words;
    std::unique_ptr<platform::Engine> engine;
    // Whole resource sets registered after the game's own (another layer's windows).
    std::vector<std::function<void(platform::PrefabRegistry&)>> extraRegistrations;
    // Registered after the game's resources (a test's own rooms).
    std::vector<std::pair<std::string, platform::PrefabBuilder>> extraResources;

    void SetUp() override {
        store.SetInt("TUTORIAL_COMPLETE", 1);
        store.SetInt("TUTORIAL_STEP", 10);
    }
    void TearDown() override {
        engine.reset();
        words.reset();
        if (platform::SpriteCatalog::Shared() == &sprites) platform::SpriteCatalog::SetShared(nullptr);
        if (BroadcastWindow::audience == &audience) BroadcastWindow::audience = nullptr;
    }

    // Whether StartGame waits for the broadcast screen (a new player gets the introduction).
    bool expectBroadcast = true;

    // Enters the main scene, lets the opening run, and leaves the streamer idle with her idle
    // timer stopped, so each test starts from a known state.
    void StartGame() {
        GetRandomVar::Seed(5);
        words = std::make_unique<LanguageMGR>(texts, language);
        platform::SpriteCatalog::SetShared(&sprites);
        platform::EngineServices services;
        services.clock = &clock;
        services.input = &input;
        services.now = &now;
        engine = std::make_unique<platform::Engine>(services);
        WindowResources::Register(engine->prefabs());
        BroadcastResources::Register(engine->prefabs());
        StreamerResources::Register(engine->prefabs(), std::filesystem::path(STREAMER_SOURCE_DIR) / "assets");
        for (auto& registration : extraRegistrations) registration(engine->prefabs());
        for (auto& [name, builder] : extraResources) engine->prefabs().Register(name, builder);
        BroadcastWindow::audience = &audience;
        engine->scenes().RegisterScene("Main", [this](platform::Engine& e) {
            AudienceStage::Build(e);
            platform::GameObject* root = e.CreateObject("GameManager");
            root->AddComponent<GameManager>(store, now, GameManagerServices{nullptr, nullptr, &links});
            BuildInterfaceRoot(e);
        });
        engine->LoadFirstScene("Main");
        Frames(96);
        if (!expectBroadcast) return;
        ASSERT_NE(BroadcastWindow::Instance, nullptr);
        ASSERT_NE(CM(), nullptr);
        ASSERT_NE(View(), nullptr);
        CM()->ChangeAnimation(Animations::Idle);
        CM()->waitIdleAnimation = 0;
        Frames(1);
    }

    CharacterManager* CM() const { return CharacterManager::Instance(); }
    InteriorManager* IM() const { return InteriorManager::Instance(); }
    AnimatorController& AC() const { return *CM()->animatorController; }
    platform::RigView* View() const { return CM()->characterView(); }
    platform::AnimationStateMachine& Animator() const { return View()->animator(); }
    int GestureLayer() const { return Animator().GetLayerIndex("Animation"); }
    UserData& User() const { return *GameManager::Instance()->userData; }
    BroadcastWindow& W() const { return *BroadcastWindow::Instance; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    // One item of a 14- or 9-slot item list in use (or none with -1), as the menus leave it.
    template <class A>
    static void Use(A& items, int index) {
        for (auto& v : items) v = 0;
        if (index >= 0) items[static_cast<size_t>(index)] = 2;
    }
};
