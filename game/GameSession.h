#pragma once
// One run of the game put together: the engine on a window, the word table, the sprite
// catalogue, the scenes and the root object's links. The windowed game, the headless run, the
// benchmarks and the tests all start the game through it, so they run the same code.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/GameOptionHooks.h"
#include "platform/AdSimulationSettings.h"
#include "platform/AnalyticsClient.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/FileTextResources.h"
#include "platform/RandomSource.h"
#include "platform/SystemLanguage.h"
#include "platform/WindowScreen.h"

namespace platform {
class AssetSpriteCatalog;
class AudioDevice;
class FrameClock;
class GameServicesClient;
class LocalNotifications;
class NowSource;
class Preferences;
class TextMetrics;
class UrlOpener;
class Window;
}  // namespace platform

class GameCloudScreen;
class LanguageMGR;
class ShellSceneLinks;

struct GameSessionConfig {
    platform::Window* window = nullptr;            // input, presenting, render resolution
    platform::AudioDevice* audio = nullptr;        // null: no sound manager
    platform::Preferences* store = nullptr;
    platform::LocalNotifications* notifications = nullptr;
    const platform::NowSource* now = nullptr;      // null: the system clock
    platform::FrameClock* clock = nullptr;         // null: fixed 1/60 s frames
    const platform::TextMetrics* metrics = nullptr;  // null: the window's
    std::filesystem::path assetsDir;
    std::optional<std::string> locale;             // the system language; none: the environment's
    // The game's random source is seeded with this; none: once from the clock's milliseconds,
    // logged so the run can be replayed. The cosmetic source (sounds, notes, shakes) gets its own
    // seed; none: one derived from the game's.
    std::optional<uint32_t> seed;
    std::optional<uint32_t> cosmeticSeed;
    // The platform services the title starts, one per frame after the logo; none: the game's own
    // (game services, the first ad network, analytics, the second ad network).
    std::vector<std::function<void(platform::GameObject&)>> plugins;
    // How the simulated ad networks behave.
    platform::AdSimulationSettings ads;
    // The options window's settings (store page, version, development controls) and the
    // desktop's handler for web addresses (null: nothing opens).
    GameOptionSettings options;
    platform::UrlOpener* urlOpener = nullptr;
    // Where analytics events go; null: kept in memory only.
    platform::AnalyticsClient* analytics = nullptr;
    // The game-services client (cloud save, achievements, leaderboard); null: none.
    platform::GameServicesClient* gameServices = nullptr;
    // Draws the cloud save's cover from a frame; none: saved games without a cover.
    std::function<std::vector<uint8_t>(const platform::DrawList&, platform::PixelSize)> coverPainter;
};

class GameSession {
public:
    explicit GameSession(const GameSessionConfig& config);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Builds the title scene.
    void Start();
    // One frame, then shows it on the window.
    void Frame();
    void Frame(float seconds);
    bool QuitRequested() const;
    uint32_t Seed() const { return seed_; }

    platform::Engine& engine() { return *engine_; }
    platform::WindowScreen& screen() { return screen_; }
    const platform::SystemLanguage& systemLanguage() const { return *systemLanguage_; }

private:
    GameSessionConfig config_;
    uint32_t seed_ = 0;
    platform::SystemNowSource systemNow_;
    // The game's random source (every draw that can change the outcome, the simulated ad
    // networks' too) and the cosmetic one; installed as GetRandomVar's for the session's life.
    platform::SeededRandom random_;
    platform::SeededRandom cosmeticRandom_;
    platform::RecordingAnalyticsClient analytics_;
    platform::FileTextResources texts_;
    std::unique_ptr<platform::SystemLanguage> systemLanguage_;
    std::unique_ptr<platform::AssetSpriteCatalog> sprites_;
    std::unique_ptr<LanguageMGR> words_;
    std::unique_ptr<ShellSceneLinks> links_;
    platform::WindowScreen screen_;
    std::unique_ptr<GameOptionHooks> optionHooks_;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<GameCloudScreen> cloudScreen_;
};
