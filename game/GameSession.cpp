/*
 * Assembles one run of the game and takes it apart again. The constructor seeds and installs the
 * random sources, then makes the language, sprites, word table and hooks, then the engine, and
 * finally registers the scenes with pointers to all of these. Start loads the title, and each
 * Frame steps the engine before presenting the draw list it produced. Several parts are reached
 * through shared pointers, so the destructor has to clear them in a set order.
 */
#include "game/GameSession.h"

#include <algorithm>
#include <string>

#include "core/GetRandomVar.h"
#include "core/Global.h"
#include "game/GameCloudScreen.h"
#include "game/GameScenes.h"
#include "game/ShellSceneLinks.h"
#include "platform/AssetSpriteCatalog.h"
#include "platform/Log.h"
#include "platform/NowSource.h"
#include "platform/SpriteCatalog.h"
#include "platform/Window.h"
#include "shell/LanguageMGR.h"

namespace {
// Being non-zero, it makes the derived cosmetic seed differ from the game's; with equal seeds both
// sources would give the same sequence.
constexpr uint32_t kCosmeticSalt = 0x5bd1e995u;
}

GameSession::GameSession(const GameSessionConfig& config)
    : config_(config), texts_(config.assetsDir), screen_(*config.window) {
    // Refers to the caller's source or to a member, never to a local, so its address stays usable
    // after the constructor.
    const platform::NowSource& now = config_.now ? *config_.now : systemNow_;
    // Tests whether a seed was given, not its value, so a seed of 0 is honoured.
    if (config_.seed) {
        seed_ = *config_.seed;
    } else {
        // At 437 milliseconds the seed is 437, and the log line names --seed 437 for the replay.
        seed_ = static_cast<uint32_t>(std::clamp(now.Millisecond(), 0, 999));
        platform::Log("random seed " + std::to_string(seed_) + " (--seed " + std::to_string(seed_) +
                      " replays this run)");
    }
    random_.Seed(seed_);
    cosmeticRandom_.Seed(config_.cosmeticSeed.value_or(seed_ ^ kCosmeticSalt));
    GetRandomVar::Install(&random_, &cosmeticRandom_);
    if (config_.locale) {
        systemLanguage_ = std::make_unique<platform::FixedSystemLanguage>(*config_.locale);
    } else {
        systemLanguage_ = std::make_unique<platform::EnvironmentSystemLanguage>();
    }
    sprites_ = std::make_unique<platform::AssetSpriteCatalog>(config_.assetsDir / "sprites");
    platform::SpriteCatalog::SetShared(sprites_.get());
    words_ = std::make_unique<LanguageMGR>(texts_, *systemLanguage_);
    links_ = std::make_unique<ShellSceneLinks>();
    optionHooks_ = std::make_unique<GameOptionHooks>(&screen_, config_.urlOpener, config_.options);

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
    // Falls back to the session's own recording client, so the title's analytics starter always
    // has one.
    shell.analytics = config_.analytics ? config_.analytics : &analytics_;
    shell.assetsDir = config_.assetsDir;
    shell.gameServices = config_.gameServices;
    // Built after the engine it draws with, and before Register, which copies the struct holding
    // its pointer.
    if (config_.gameServices) {
        cloudScreen_ = std::make_unique<GameCloudScreen>(*engine_, *config_.window, config_.coverPainter);
        shell.cloudScreen = cloudScreen_.get();
    }
    GameScenes::Register(*engine_, shell);
}

GameSession::~GameSession() {
    // The scene objects go first: they reach the word table and the sprite catalogue.
    engine_.reset();
    // The shared pointers are cleared only if they are still this session's, so a session set up
    // since then keeps its own.
    if (GetRandomVar::IsInstalled(&random_)) GetRandomVar::Install(nullptr, nullptr);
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

// A quit can come from the game itself or from the window's input.
bool GameSession::QuitRequested() const { return engine_->quitRequested() || engine_->input().quitRequested(); }
