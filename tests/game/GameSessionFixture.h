#pragma once
// A headless game on scripted input, a fixed frame time, a manual clock, an in-memory store and
// a reminder schedule file in a fresh folder: what the shell's tests drive.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/GameManager.h"
#include "platform/DesignSpace.h"
#include "platform/FileLocalNotifications.h"
#include "platform/FrameClock.h"
#include "platform/HeadlessWindow.h"
#include "platform/MemoryPreferences.h"
#include "platform/NowSource.h"
#include "platform/NullAudioDevice.h"
#include "game/GameSession.h"
#include "platform/CloudGameServicesClient.h"
#include "platform/FolderCloudStore.h"
#include "tests/platform/TempDir.h"

class GameSessionFixture : public ::testing::Test {
protected:
    // An exact binary fraction, so frame times add up without rounding.
    static constexpr float kDt = 1.0f / 64.0f;

    TempDir folder;
    platform::MemoryPreferences store;
    platform::ManualNowSource now{DateTime::FromCivil(2026, 5, 4, 21, 15, 30)};
    platform::FixedFrameClock clock{kDt};
    platform::HeadlessWindow window;
    platform::NullAudioDevice audio;
    std::unique_ptr<platform::FileLocalNotifications> notifications;
    std::unique_ptr<GameSession> game;
    std::string locale = "ko_KR.UTF-8";
    std::vector<std::function<void(platform::GameObject&)>> plugins;
    platform::AdSimulationSettings ads;
    std::optional<uint32_t> seed = 5;  // none: the session seeds itself from the clock
    // The game's services on a cloud folder beside the schedule.
    std::unique_ptr<platform::CloudGameServicesClient> cloud;

    std::filesystem::path ScheduleFile() const {
        return folder.Path() / std::string(platform::FileLocalNotifications::kFileName);
    }

    void StartGame() { StartGameOn(store); }
    // The same game on another store (a real one on disk, say).
    void StartGameOn(platform::Preferences& on) {
        notifications = std::make_unique<platform::FileLocalNotifications>(ScheduleFile(), now);
        GameSessionConfig c;
        c.window = &window;
        c.audio = &audio;
        c.store = &on;
        c.notifications = notifications.get();
        c.now = &now;
        c.clock = &clock;
        c.assetsDir = std::filesystem::path(STREAMER_SOURCE_DIR) / "assets";
        c.locale = locale;
        c.seed = seed;
        c.plugins = plugins;
        c.ads = ads;
        if (!cloud) {
            cloud = std::make_unique<platform::CloudGameServicesClient>(
                std::make_unique<platform::FolderCloudStore>(folder.Path() / "cloud"), "test");
        }
        c.gameServices = cloud.get();
        game = std::make_unique<GameSession>(c);
        game->Start();
    }
    void StopGame() { game.reset(); }

    platform::Engine& engine() { return game->engine(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) game->Frame();
    }
    // Steps until the condition holds; returns the frames stepped, or -1 after `limit`.
    template <class F>
    int FramesUntil(F&& done, int limit = 2000) {
        for (int i = 1; i <= limit; ++i) {
            game->Frame();
            if (done()) return i;
        }
        return -1;
    }
    void PressBack() {
        window.Script().Push({{}, true, false});
        game->Frame();
    }
    // A tap at a design point (y down from the top-left): down this frame, up the next.
    void Tap(float x, float y) {
        window.Script().PushTap(x, y);
        Frames(2);
    }
    // The design point of an object's local origin.
    static platform::DesignPoint Where(const platform::GameObject& o) {
        const platform::Vector3 w = o.transform().position();
        return platform::DesignFromWorld(w.x, w.y);
    }
    void TapObject(const platform::GameObject& o) {
        const platform::DesignPoint p = Where(o);
        Tap(p.x, p.y);
    }
};
