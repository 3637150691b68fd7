// Cloud save and restore of a full player record (100 pending rewards, every upload slot used,
// an 80 x 128 cover), on the folder backend and on a WebDAV server on 127.0.0.1 (rclone; skipped
// with a note when it is not installed). A save is open + serialize + commit (cover, metadata and
// data, each written atomically); a restore is open + read + DeserializeForClass. Then the running
// game on the broadcast screen, headless, saving to the WebDAV server from the options as a player
// would (the cover drawn from the frame as the window does): the frame step with no save, the
// frame that starts a save, and every frame while the save is on its way.
// Usage: bench_cloud [saves]   (default 30 in-game saves)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <cstdlib>
#include <memory>
#include <thread>

#include "../tests/curl/WebDavServer.h"
#include "../tests/platform/TempDir.h"
#include "broadcast/BroadcastWindow.h"
#include "core/StructData.h"
#include "core/UserData.h"
#include "game/GameCloudScreen.h"
#include "game/GameSession.h"
#include "platform/CloudGameServicesClient.h"
#include "platform/FileLocalNotifications.h"
#include "platform/FolderCloudStore.h"
#include "platform/FrameClock.h"
#include "platform/HeadlessWindow.h"
#include "platform/MemoryPreferences.h"
#include "platform/NowSource.h"
#include "platform/NullAudioDevice.h"
#include "platform/curl/WebDavCloudStore.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/SpriteLibrary.h"
#include "services/GameServicesManager.h"

namespace {

void FillFullRecord(UserData& user) {
    user.nick = "Streamer";
    user.money = Decimal::Parse("30286710123456789.4");
    user.broadcastlevel = 1500;
    for (int i = 0; i < 100; ++i)
        user.RewardItems.emplace_back(static_cast<REWARD>(i % 9), Decimal::Parse(std::to_string(i * 1000 + 7) + ".5"),
                                      "mission reward " + std::to_string(i));
    for (auto& y : user.UploadYoutube) y = {"A video title", 100, 10, "2025-03-04 05:06:07", 600, 3};
    for (auto& t : user.UploadTwitch) t = {"A stream", 100, 10, "Games", "2025-03-04 05:06:07", 5, 6, 3};
}

void Report(const char* name, std::vector<double> us) {
    std::sort(us.begin(), us.end());
    const double median = us[us.size() / 2];
    const double p99 = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    std::printf("%-34s n=%-4zu median %9.1f us   p99 %9.1f us   max %9.1f us\n", name, us.size(), median, p99,
                us.back());
}

std::vector<double> Time(int n, const std::function<bool()>& once) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!once()) {
            std::printf("  an operation failed; figures below are not valid\n");
            return {0};
        }
        out.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    return out;
}

void Bench(const char* label, platform::GameServicesClient& client, const UserData& user,
           const platform::NowSource& now, int n) {
    std::string why;
    if (!client.SignIn(&why)) {
        std::printf("%s: cannot sign in (%s)\n", label, why.c_str());
        return;
    }
    const std::vector<uint8_t> cover(6000, 0x5a);  // about the size of the real cover PNG
    const auto save = [&] {
        platform::SavedGame game;
        if (client.OpenSavedGame("LastSavePlayerData", &game) != platform::ServiceStatus::Success) return false;
        platform::SavedGameMetadata meta{0, "Saved game at " + now.LocalNow().ToText(), cover};
        return client.CommitSavedGame(game, SerializeForClass(user), meta) == platform::ServiceStatus::Success;
    };
    const auto restore = [&] {
        platform::SavedGame game;
        std::vector<uint8_t> bytes;
        if (client.OpenSavedGame("LastSavePlayerData", &game) != platform::ServiceStatus::Success) return false;
        if (client.ReadSavedGame(game, &bytes) != platform::ServiceStatus::Success) return false;
        return DeserializeForClass(bytes, nullptr, now) != nullptr;
    };
    save();
    restore();  // warm-up
    Report((std::string(label) + " save").c_str(), Time(n, save));
    Report((std::string(label) + " restore").c_str(), Time(n, restore));
}

using Clock = std::chrono::steady_clock;
double MicrosSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// Frames until done() or about 20 s of real time; false then.
template <class F>
bool FramesUntil(GameSession& game, F&& done) {
    for (int i = 0; i < 4000; ++i) {
        if (done()) return true;
        game.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

void InGame(platform::GameServicesClient& client, int saves) {
    const std::filesystem::path assets = std::filesystem::path(STREAMER_SOURCE_DIR) / "assets";
    TempDir data;
    platform::MemoryPreferences store;
    store.SetInt("TUTORIAL_COMPLETE", 1);
    store.SetInt("TUTORIAL_STEP", 10);
    platform::SystemNowSource now;
    platform::FixedFrameClock clock(1.0f / 60);
    platform::HeadlessWindow window;
    platform::NullAudioDevice audio;
    platform::FileLocalNotifications notifications(data.Path() / "reminders", now);
    platform::sdl::SpriteLibrary sprites(assets);
    platform::sdl::FontLibrary fonts;
    GameSessionConfig c;
    c.window = &window;
    c.audio = &audio;
    c.store = &store;
    c.notifications = &notifications;
    c.now = &now;
    c.clock = &clock;
    c.assetsDir = assets;
    c.locale = "en_US.UTF-8";
    c.seed = 5;
    c.gameServices = &client;
    // As the window's: one canvas kept from save to save, so its textures are made once.
    std::unique_ptr<platform::sdl::SoftwareCanvas> canvas;
    c.coverPainter = [&](const platform::DrawList& frame, platform::PixelSize size) {
        if (!canvas || canvas->Size().width != size.width || canvas->Size().height != size.height)
            canvas = std::make_unique<platform::sdl::SoftwareCanvas>(size, sprites, fonts);
        if (!canvas->Ok()) return std::vector<uint8_t>();
        canvas->Draw(frame);
        return canvas->ScaledPng({GameCloudScreen::kCoverWidth, GameCloudScreen::kCoverHeight});
    };
    GameSession game(c);
    game.Start();
    const bool live =
        FramesUntil(game, [] { return GameServicesManager::instance && GameServicesManager::instance->IsServiceLogin; }) &&
        FramesUntil(game, [&] {
            window.Script().PushTap(540, 960);
            return game.engine().scenes().ActiveSceneName() == "Main";
        }) &&
        FramesUntil(game, [] { return BroadcastWindow::Instance != nullptr; });
    if (!live) {
        std::printf("in game: did not reach the broadcast screen signed in; not measured\n");
        return;
    }
    for (int i = 0; i < 120; ++i) game.Frame();
    GameServicesManager& services = *GameServicesManager::instance;
    std::vector<double> idle, start, during, whole;
    for (int i = 0; i < 600; ++i) {
        const auto t0 = Clock::now();
        game.Frame();
        idle.push_back(MicrosSince(t0));
    }
    int failed = 0;
    for (int n = 0; n < saves; ++n) {
        const auto t0 = Clock::now();
        services.OnProcess_SaveData();  // the frame that presses "save" pays this
        game.Frame();
        start.push_back(MicrosSince(t0));
        while (services.IsCloudBusy()) {
            const auto f0 = Clock::now();
            game.Frame();
            during.push_back(MicrosSince(f0));
            if (MicrosSince(t0) > 30e6) break;
        }
        whole.push_back(MicrosSince(t0));
        if (services.IsCloudBusy()) ++failed;
        // The toast fades before the next save, as it would for a player.
        for (int i = 0; i < 150; ++i) game.Frame();
    }
    std::printf("in game (broadcast screen, 1/60 s frames, cover drawn from the frame):\n");
    Report("  frame step, no save", idle);
    Report("  frame that starts a save", start);
    Report("  frame step, save in flight", during);
    Report("  save, press to saved toast", whole);
    if (failed) std::printf("  %d saves did not finish in 30 s\n", failed);
}

}  // namespace

int main(int argc, char** argv) {
    const int saves = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    platform::ManualNowSource now(DateTime::FromCivil(2026, 12, 24, 15, 0, 0));
    UserData user(nullptr, now);
    FillFullRecord(user);
    std::printf("full record: %zu bytes, cover 6000 bytes\n", SerializeForClass(user).size());

    TempDir folder;
    platform::CloudGameServicesClient local(std::make_unique<platform::FolderCloudStore>(folder.Path()), "bench");
    Bench("folder", local, user, now, 300);

    TempDir served;
    WebDavServer server(served.Path());
    if (!server.Available()) {
        std::printf("webdav: rclone is not installed (scripts/deps.sh installs it); not measured\n");
        return 0;
    }
    platform::CloudGameServicesClient dav(
        std::make_unique<platform::WebDavCloudStore>(
            platform::WebDavAccount{server.Url() + "bench", WebDavServer::kUser, WebDavServer::kPassword}),
        "bench");
    Bench("webdav 127.0.0.1", dav, user, now, 100);

    platform::CloudGameServicesClient inGame(
        std::make_unique<platform::WebDavCloudStore>(
            platform::WebDavAccount{server.Url() + "game", WebDavServer::kUser, WebDavServer::kPassword}),
        "bench");
    InGame(inGame, saves);
    return 0;
}
