/*
 * Registers the prefabs and two scene builders with the engine; the builders run later, when a
 * scene is loaded. The intro builder makes the root object with its long-lived managers, then the
 * interface root with its anchors, and last the title window, which is handed a list of service
 * starters. Those starters add their components only when the title calls them, so the services
 * appear after the scene is built. The main builder makes the streamer's room and then a separate
 * interface root.
 */
#include "game/GameScenes.h"

#include "audience/AudienceResources.h"
#include "audience/AudienceStage.h"
#include "audience/StreamerResources.h"
#include "broadcast/BroadcastMissions.h"
#include "broadcast/MissionWindowMainSection.h"
#include "broadcast/BroadcastResources.h"
#include "core/GameManager.h"
#include "core/Global.h"
#include "game/BroadcastArtWarmer.h"
#include "platform/DesignSpace.h"
#include "platform/Engine.h"
#include "platform/NotBuilt.h"
#include "platform/UIButton.h"
#include "platform/UIRoot.h"
#include "platform/UISprite.h"
#include "platform/UITouchRouter.h"
#include "progression/ProgressionResources.h"
#include "services/AdNetworkHost.h"
#include "services/AnalyticsManager.h"
#include "services/GameServicesManager.h"
#include "services/SponsoredVideoOverlay.h"
#include "shell/BackSequenceSystem.h"
#include "shell/BackupSchedule.h"
#include "shell/IntroWindow.h"
#include "shell/PopupManager.h"
#include "shell/SaveFailureWatch.h"
#include "shell/SoundManager.h"
#include "shell/TitleLogoResources.h"
#include "shell/UIManager.h"
#include "shell/WindowResources.h"

namespace {

// The platform services the title starts one per frame after the logo, in this order: game
// services, the first ad network's wrapper, analytics, the second ad network's wrapper.
std::vector<std::function<void(platform::GameObject&)>> TitleServices(AdNetworkHost& ads, const ShellServices& s) {
    // The closures copy the pointers they need out of the services, but hold the ad host by
    // reference, so the root object that owns it must still exist when they run.
    platform::AnalyticsClient* analytics = s.analytics;
    return {
        [client = s.gameServices, screen = s.cloudScreen](platform::GameObject& holder) {
            // Without a client the starter adds nothing but keeps its place in the list, so the
            // later starters keep their order and frame.
            if (client) holder.AddComponent<GameServicesManager>(*client, screen);
        },
        [&ads](platform::GameObject& holder) { ads.AddFirstWrapper(holder); },
        [analytics](platform::GameObject& holder) {
            if (analytics) holder.AddComponent<AnalyticsManager>(*analytics);
        },
        [&ads](platform::GameObject& holder) { ads.AddSecondWrapper(holder); },
    };
}

void BuildIntro(platform::Engine& e, const ShellServices& s) {
    platform::GameObject* root = e.CreateObject("GameManager");
    // The store and the time source are dereferenced here and must not be null; the other services
    // are passed on as pointers.
    auto* gm = root->AddComponent<GameManager>(*s.store, *s.now, GameManagerServices{s.screen, s.notifications, s.links});
    gm->missions = &BroadcastMissions::Shared();
    MainMissionSection::Instance = &MissionWindowMainSection::Shared();
    if (s.audio) root->CreateChild("SoundManager")->AddComponent<SoundManager>(*s.audio)->skipInaudibleEffects = true;
    // Draws from the engine's random source, so the simulated networks' outcomes repeat when a run
    // is replayed with the same seed.
    auto* ads = root->AddComponent<AdNetworkHost>(s.ads, e.random());
    root->AddComponent<SaveFailureWatch>(*s.store);
    root->AddComponent<BackupSchedule>(*s.store, *s.now);
    root->AddComponent<BroadcastArtWarmer>(s.assetsDir / "models");

    platform::GameObject* ui = e.CreateObject("UI Root");
    ui->layer = platform::Layers::UI;
    ui->AddComponent<platform::UIRoot>();
    ui->AddComponent<platform::UITouchRouter>();
    auto* manager = ui->AddComponent<UIManager>();
    ui->AddComponent<PopupManager>();
    ui->AddComponent<BackSequenceSystem>();
    platform::GameObject* base = ui->CreateChild("UI_BaseParent");
    platform::GameObject* popup = ui->CreateChild("UI_PopupParent");
    platform::GameObject* windows = ui->CreateChild("UI_parent");
    // The anchors are set before CreateUI below, which is given manager->UI_parent as the title's
    // parent.
    manager->SetDefaultAnchors(&windows->transform(), &base->transform(), &popup->transform());
    // Above every window: the simulated networks' sponsored video.
    ui->CreateChild("SponsoredVideo")
        ->AddComponent<SponsoredVideoOverlay>(std::vector<platform::SponsoredVideo*>{&ads->first(), &ads->second()});

    platform::GameObject* intro = manager->CreateUI("IntroWindow", manager->UI_parent);
    if (auto* w = intro ? intro->GetComponent<IntroWindow>() : nullptr) {
        w->systemLanguage = s.systemLanguage;
        // A given list replaces the game's own starters instead of adding to them: with one
        // plugin, only that one runs and the four from TitleServices are left out.
        w->pluginStarters = s.plugins.empty() ? TitleServices(*ads, s) : s.plugins;
    }
}

void BuildMain(platform::Engine& e) {
    // The streamer's room first: it draws behind the interface.
    AudienceStage::Build(e);
    platform::GameObject* root = e.CreateObject("MainScene");
    root->layer = platform::Layers::UI;
    root->AddComponent<platform::UIRoot>();
}

}  // namespace

void GameScenes::Register(platform::Engine& engine, const ShellServices& services) {
    // The prefabs go in ahead of the scenes because the builders create objects such as
    // IntroWindow by name.
    WindowResources::Register(engine.prefabs());
    BroadcastResources::Register(engine.prefabs());
    AudienceResources::Register(engine.prefabs());
    StreamerResources::Register(engine.prefabs(), services.assetsDir);
    ProgressionResources::Register(engine.prefabs());
    TitleLogoResources::Register(engine.prefabs());
    // Captured by value because the builder runs after this call has returned, when the caller's
    // struct may be gone. Only the struct is copied; the objects its pointers name must still be
    // alive then.
    engine.scenes().RegisterScene(Global::SCENE_INTRO, [services](platform::Engine& e) { BuildIntro(e, services); });
    engine.scenes().RegisterScene(Global::SCENE_MAIN, [](platform::Engine& e) { BuildMain(e); });
}
