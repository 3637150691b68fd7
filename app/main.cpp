// The game: a window with sound, or --headless for a run without display or audio device
// (tests, reviewers, screenshots).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/AppOptions.h"
#include "app/SdlSimulationCamera.h"
#include "app/SimulationCommand.h"
#include "platform/AdSimulationSettings.h"
#include "platform/AudioDevice.h"
#include "platform/DataDir.h"
#include "platform/DataDirLock.h"
#include "platform/DesktopNotifications.h"
#include "platform/FileAnalyticsClient.h"
#include "platform/FileLocalNotifications.h"
#include "platform/ProcessRunner.h"
#include "platform/FrameClock.h"
#include "platform/HeadlessWindow.h"
#include "platform/Log.h"
#include "platform/MemoryPreferences.h"
#include "platform/NowSource.h"
#include "platform/NullAudioDevice.h"
#include "platform/OpeningPreferences.h"
#include "platform/sdl/DisplayAvailable.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/MessageBox.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlTextMetrics.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/CloudSettings.h"
#include "platform/curl/GameServicesClientFactory.h"
#include "game/GameCloudScreen.h"
#include "platform/sqlite/SqlitePreferences.h"
#include "game/GameSession.h"

namespace {

constexpr int kDefaultHeadlessFrames = 60;

std::filesystem::path AssetsDir() {
    if (const char* env = std::getenv("STREAMER_ASSETS_DIR"); env && *env) return env;
    return std::filesystem::path(STREAMER_SOURCE_DIR) / "assets";
}

// Without a data folder the run keeps its saved data in memory and schedules no reminders.
class NoReminders final : public platform::LocalNotifications {
public:
    void Schedule(const platform::LocalNotification&) override {}
    void CancelAll() override {}
};

// The cloud location from cloud.cfg in the data folder and the command line. A WebDAV location
// without a usable password is said once; the game then plays without cloud save.
std::unique_ptr<platform::GameServicesClient> OpenGameServices(const std::filesystem::path& dataDir,
                                                                const AppOptions& options) {
    std::string why;
    platform::CloudSettings cloud = platform::CloudSettings::Resolve(dataDir, &why);
    if (!why.empty()) platform::Log("cloud settings: " + why);
    if (options.cloudDir) {
        cloud.folder = *options.cloudDir;
        cloud.url.clear();
    }
    if (options.cloudUrl) cloud.url = *options.cloudUrl;
    why.clear();
    auto client = platform::MakeGameServicesClient(cloud, &why);
    if (!client) platform::Log("cloud save is off: " + why);
    return client;
}

bool WriteScreenshot(const platform::DrawList& frame, platform::PixelSize size, const std::string& path,
                     platform::sdl::SpriteLibrary& sprites, const platform::sdl::FontLibrary& fonts) {
    if (!platform::sdl::SaveScreenshot(frame, size, path, sprites, fonts)) {
        std::fprintf(stderr, "streamer: could not write the screenshot %s\n", path.c_str());
        return false;
    }
    std::printf("screenshot written: %s (%dx%d)\n", path.c_str(), size.width, size.height);
    return true;
}

// A second game on the same folder would write over the first one's save; it says so in the
// three languages (the word table is not loaded yet) and leaves.
constexpr int kExitAlreadyRunning = 4;

void SayAlreadyRunning(const std::filesystem::path& dir, bool windowed) {
    const std::string where = dir.string();
    const std::string text =
        "\xEC\x8A\xA4\xED\x8A\xB8\xEB\xA6\xAC\xEB\xA8\xB8 \xEB\x9D\xBC\xEC\x9D\xB4\xED\x94\x84\xEA\xB0\x80 "
        "\xEC\x9D\xB4\xEB\xAF\xB8 \xEC\x8B\xA4\xED\x96\x89 \xEC\xA4\x91\xEC\x9E\x85\xEB\x8B\x88\xEB\x8B\xA4. "
        "\xEB\xA8\xBC\xEC\xA0\x80 \xEC\xA2\x85\xEB\xA3\x8C\xED\x95\xB4 \xEC\xA3\xBC\xEC\x84\xB8\xEC\x9A\x94.\n"
        "Streamer Life is already running. Close it first.\n"
        "\xE3\x82\xB9\xE3\x83\x88\xE3\x83\xAA\xE3\x83\xBC\xE3\x83\x9E\xE3\x83\xBC\xE3\x83\xA9\xE3\x82\xA4\xE3\x83\x95"
        "\xE3\x81\xAF\xE3\x81\x99\xE3\x81\xA7\xE3\x81\xAB\xE8\xB5\xB7\xE5\x8B\x95\xE3\x81\x97\xE3\x81\xA6\xE3\x81\x84"
        "\xE3\x81\xBE\xE3\x81\x99\xE3\x80\x82\xE5\x85\x88\xE3\x81\xAB\xE7\xB5\x82\xE4\xBA\x86\xE3\x81\x97\xE3\x81\xA6"
        "\xE3\x81\x8F\xE3\x81\xA0\xE3\x81\x95\xE3\x81\x84\xE3\x80\x82\n(" + where + ")";
    std::fprintf(stderr, "streamer: the game is already running on %s\n%s\n", where.c_str(), text.c_str());
    if (windowed) platform::sdl::ShowMessageBox("Streamer Life", text);
}

}  // namespace

int main(int argc, char** argv) {
    AppOptions options;
    if (auto error = AppOptions::Parse(argc, argv, options)) {
        std::fprintf(stderr, "streamer: %s\n%s", error->c_str(), AppOptions::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(AppOptions::Usage(), stdout);
        return 0;
    }
    if (options.verbose) platform::SetLogLevel(platform::LogLevel::Debug);

    std::string reason;
    if (!options.headless && !options.simulate && !platform::sdl::DisplayAvailable(&reason)) {
        std::fprintf(stderr,
                     "streamer: no display to open a window on (%s).\n"
                     "Run it without a window with --headless, for example:\n"
                     "  streamer --headless --frames 120 --screenshot title.png\n",
                     reason.empty() ? "no X11 or Wayland display" : reason.c_str());
        return 3;
    }

    const std::filesystem::path assets = AssetsDir();
    // A simulation is always headless and brings its own clock and scripted player.
    if (options.simulate) {
        // SDL only draws the picture: a simulation that asks for none opens no fonts.
        std::unique_ptr<SdlSimulationCamera> camera;
        if (options.screenshot || options.plot) camera = std::make_unique<SdlSimulationCamera>(assets);
        return RunSimulationCommand(options, assets, camera.get());
    }
    platform::SystemNowSource now;

    // Saved data and the reminder schedule live in the data folder.
    std::unique_ptr<platform::Preferences> store;
    std::unique_ptr<platform::LocalNotifications> notifications;
    // The simulated ad networks: the data folder's ads.cfg, then the command line.
    platform::AdSimulationSettings ads;
    std::optional<platform::DataDirLock> lock;
    std::unique_ptr<platform::GameServicesClient> gameServices;
    std::unique_ptr<platform::FileAnalyticsClient> analytics;
    if (auto dir = platform::OpenDataDir(platform::DataDirSources::FromEnvironment(options.dataDir))) {
        gameServices = OpenGameServices(*dir, options);
        lock = platform::DataDirLock::Acquire(*dir);
        if (lock->state() == platform::DataDirLock::State::Busy) {
            SayAlreadyRunning(*dir, !options.headless);
            return kExitAlreadyRunning;
        }
        ads.ApplyFile(*dir / std::string(platform::AdSimulationSettings::kFileName));
        // The store opens while the session is built; the root object's first read waits for it.
        store = std::make_unique<platform::OpeningPreferences>([file = platform::PreferencesPath(*dir)] {
            return std::unique_ptr<platform::Preferences>(platform::SqlitePreferences::Open(file));
        });
        notifications = std::make_unique<platform::FileLocalNotifications>(
            *dir / std::string(platform::FileLocalNotifications::kFileName), now);
        analytics = std::make_unique<platform::FileAnalyticsClient>(
            *dir / std::string(platform::FileAnalyticsClient::kFileName), now);
    }
    if (!store) {
        platform::Log("no data folder: this run keeps its saved data in memory");
        auto memory = std::make_unique<platform::MemoryPreferences>();
        // The player is told, as for a store that cannot be written.
        memory->SetWriteFailing(true, platform::ResolveDataDir(platform::DataDirSources::FromEnvironment(options.dataDir)).string());
        store = std::move(memory);
    }
    if (!notifications) notifications = std::make_unique<NoReminders>();
    // A window on a desktop also hands the reminders to the user's service manager, so they
    // appear while the game is closed; headless runs keep the schedule only.
    platform::SpawnProcessRunner processes;
    std::unique_ptr<platform::DesktopNotifications> desktopReminders;
    if (!options.headless) desktopReminders = std::make_unique<platform::DesktopNotifications>(*notifications, processes);
    for (const auto& [key, value] : options.adOverrides) ads.Set(key, value);

    // Headless runs measure text with the real faces; a window brings its own (opening the
    // faces costs several milliseconds, so they are not opened twice).
    std::unique_ptr<platform::sdl::FontLibrary> headlessFonts;
    std::unique_ptr<platform::sdl::SdlTextMetrics> headlessMetrics;

    std::unique_ptr<platform::sdl::SdlWindow> sdlWindow;
    platform::HeadlessWindow headlessWindow;
    std::unique_ptr<platform::AudioDevice> audio;
    platform::FixedFrameClock fixedClock(options.dt);
    platform::SteadyFrameClock steadyClock;
    platform::sdl::SdlUrlOpener urlOpener;

    GameSessionConfig config;
    config.store = store.get();
    config.notifications = desktopReminders ? static_cast<platform::LocalNotifications*>(desktopReminders.get())
                                            : notifications.get();
    config.analytics = analytics.get();
    config.now = &now;
    config.assetsDir = assets;
    config.locale = options.lang;
    config.seed = options.seed;
    config.ads = ads;
    config.options.devMode = options.dev;
    config.options.version = STREAMER_VERSION;
    config.options.storeUrl = STREAMER_STORE_URL;
    config.gameServices = gameServices.get();
    // The cloud save's cover: the frame on screen, drawn small in software and scaled down. The
    // canvas is kept from save to save: its textures are made once, not on every save's frame.
    std::unique_ptr<platform::sdl::SpriteLibrary> coverSprites;
    std::unique_ptr<platform::sdl::FontLibrary> coverFonts;
    std::unique_ptr<platform::sdl::SoftwareCanvas> coverCanvas;
    config.coverPainter = [&](const platform::DrawList& frame, platform::PixelSize size) -> std::vector<uint8_t> {
        if (!coverSprites) coverSprites = std::make_unique<platform::sdl::SpriteLibrary>(assets);
        if (!coverFonts) coverFonts = std::make_unique<platform::sdl::FontLibrary>();
        if (!coverCanvas || coverCanvas->Size().width != size.width || coverCanvas->Size().height != size.height)
            coverCanvas = std::make_unique<platform::sdl::SoftwareCanvas>(size, *coverSprites, *coverFonts);
        if (!coverCanvas->Ok()) return {};
        coverCanvas->Draw(frame);
        return coverCanvas->ScaledPng({GameCloudScreen::kCoverWidth, GameCloudScreen::kCoverHeight});
    };
    if (options.headless) {
        // Headless text metrics are enough to play; the fonts are opened only to draw a picture,
        // and then they measure the text too so the picture shows the window's layout.
        if (options.screenshot) {
            headlessFonts = std::make_unique<platform::sdl::FontLibrary>();
            headlessMetrics = std::make_unique<platform::sdl::SdlTextMetrics>(*headlessFonts);
            config.metrics = headlessMetrics.get();
        }
        config.window = &headlessWindow;
        config.clock = &fixedClock;
        audio = std::make_unique<platform::NullAudioDevice>();
    } else {
        sdlWindow = platform::sdl::SdlWindow::Open({.title = "Streamer Life", .size = {540, 960}, .assetsDir = assets});
        if (!sdlWindow) {
            std::fprintf(stderr, "streamer: the window could not be opened; try --headless\n");
            return 3;
        }
        config.window = sdlWindow.get();
        config.urlOpener = &urlOpener;
        config.clock = &steadyClock;
        audio = platform::sdl::SdlAudioDevice::Open();
        if (!audio) audio = std::make_unique<platform::NullAudioDevice>();
    }
    config.audio = audio.get();

    GameSession game(config);
    game.Start();

    if (options.headless) {
        const int frames = options.frames.value_or(kDefaultHeadlessFrames);
        int ran = 0;
        for (; ran < frames && !game.QuitRequested(); ++ran) game.Frame();
        std::printf("headless: %d frames of %.4f s, scene \"%s\"\n", ran, static_cast<double>(options.dt),
                    game.engine().scenes().ActiveSceneName().c_str());
    } else {
        using Clock = std::chrono::steady_clock;
        auto next = Clock::now();
        int ran = 0;
        while (!game.QuitRequested() && (!options.frames || ran < *options.frames)) {
            game.Frame();
            ++ran;
            // Pace to the frame rate the game asked for; the window may also wait for vsync.
            const int fps = game.screen().targetFrameRate() > 0 ? game.screen().targetFrameRate() : 60;
            next += std::chrono::microseconds(1'000'000 / fps);
            const auto t = Clock::now();
            if (next > t) {
                std::this_thread::sleep_until(next);
            } else if (t - next > std::chrono::milliseconds(100)) {
                next = t;  // fell far behind (a stall): do not race to catch up
            }
        }
    }

    if (options.screenshot) {
        const platform::DrawList& frame = game.engine().DrawNow();
        const platform::PixelSize size = config.window->RenderResolution();
        // The picture is drawn with the faces and sprites this run already has open.
        bool written = false;
        if (sdlWindow) {
            written = WriteScreenshot(frame, size, *options.screenshot, sdlWindow->Sprites(), sdlWindow->Fonts());
        } else {
            platform::sdl::SpriteLibrary sprites(assets);
            written = WriteScreenshot(frame, size, *options.screenshot, sprites, *headlessFonts);
        }
        if (!written) return 1;
    }
    return 0;
}
