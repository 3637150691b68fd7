#include "game/GameSession.h"

#include "broadcast/BroadcastWindow.h"
#include "core/GetRandomVar.h"
#include "core/Global.h"
#include "platform/AssetSpriteCatalog.h"
#include "platform/NowSource.h"
#include "platform/SpriteCatalog.h"
#include "platform/Window.h"
#include "game/GameScenes.h"
#include "shell/LanguageMGR.h"
#include "game/ShellSceneLinks.h"

GameSession::GameSession(const GameSessionConfig& config)
    : config_(config),
      random_(config.seed.value_or(0)),
      texts_(config.assetsDir),
      screen_(*config.window) {
    const platform::NowSource& now = config_.now ? *config_.now : systemNow_;
    if (config_.seed) {
        GetRandomVar::Seed(*config_.seed);
    } else {
        GetRandomVar::SeedFromMillisecond(now.Millisecond());
        random_.Seed(static_cast<uint32_t>(now.LocalNow().ticks));
    }
    if (config_.locale) {
        systemLanguage_ = std::make_unique<platform::FixedSystemLanguage>(*config_.locale);
    } else {
        systemLanguage_ = std::make_unique<platform::EnvironmentSystemLanguage>();
    }
    sprites_ = std::make_unique<platform::AssetSpriteCatalog>(config_.assetsDir / "sprites");
    platform::SpriteCatalog::SetShared(sprites_.get());
    words_ = std::make_unique<LanguageMGR>(texts_, *systemLanguage_);
    links_ = std::make_unique<ShellSceneLinks>();

    platform::EngineServices services;
    services.clock = config_.clock;
    services.input = config_.window;
    services.random = &random_;
    services.now = &now;
    services.textMetrics = config_.metrics ? config_.metrics : &config_.window->Metrics();
    engine_ = std::make_unique<platform::Engine>(services);

    ShellServices shell;
    shell.store = config_.store;
    shell.now = &now;
    shell.screen = &screen_;
    shell.notifications = config_.notifications;
    shell.audio = config_.audio;
    shell.systemLanguage = systemLanguage_.get();
    shell.links = links_.get();
    shell.plugins = config_.plugins;
    shell.ads = config_.ads;
    shell.analytics = &analytics_;
    shell.assetsDir = config_.assetsDir;
    GameScenes::Register(*engine_, shell);
    BroadcastWindow::audience = &audience_;
}

GameSession::~GameSession() {
    // The scene objects go first: they reach the word table and the sprite catalogue.
    engine_.reset();
    if (BroadcastWindow::audience == &audience_) BroadcastWindow::audience = nullptr;
    if (platform::SpriteCatalog::Shared() == sprites_.get()) platform::SpriteCatalog::SetShared(nullptr);
}

void GameSession::Start() { engine_->LoadFirstScene(Global::SCENE_INTRO); }

void GameSession::Frame() {
    engine_->Step();
    config_.window->Present(engine_->drawList());
}

void GameSession::Frame(float seconds) {
    engine_->Step(seconds);
    config_.window->Present(engine_->drawList());
}

bool GameSession::QuitRequested() const { return engine_->quitRequested() || engine_->input().quitRequested(); }
