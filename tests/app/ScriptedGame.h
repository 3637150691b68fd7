#pragma once
// One game on a store, headless with a simulated clock, driven by a scripted player through the
// Simulation loop: the set-up the simulation tests share.
#include <filesystem>
#include <memory>

#include "app/BotPlayer.h"
#include "app/Simulation.h"
#include "game/GameSession.h"
#include "platform/FileLocalNotifications.h"
#include "platform/FrameClock.h"
#include "platform/HeadlessWindow.h"
#include "platform/NullAudioDevice.h"
#include "platform/Preferences.h"

struct ScriptedGame {
    static constexpr float kDt = 1.0f / 60;

    explicit ScriptedGame(DateTime at = DateTime::FromCivil(2026, 5, 4, 12, 0, 0)) : now(at) {}

    // Starts the game on `store` (reminders kept in `folder`) with the named player; whether the
    // simulation reached play within a minute.
    bool StartOn(platform::Preferences& store, const char* botName, const std::filesystem::path& folder) {
        notifications = std::make_unique<platform::FileLocalNotifications>(folder / "reminders", now);
        GameSessionConfig c;
        c.window = &window;
        c.audio = &audio;
        c.store = &store;
        c.notifications = notifications.get();
        c.now = &now;
        c.clock = &clock;
        c.assetsDir = std::filesystem::path(STREAMER_SOURCE_DIR) / "assets";
        c.locale = "en_US";
        c.seed = 4;
        game = std::make_unique<GameSession>(c);
        game->Start();
        bot = BotPlayer::Create(botName, 4);
        sim = std::make_unique<Simulation>(*game, window, *bot, now, kDt);
        return sim->EnterPlay(60);
    }

    SimulatedNow now;
    platform::FixedFrameClock clock{kDt};
    platform::HeadlessWindow window;
    platform::NullAudioDevice audio;
    std::unique_ptr<platform::FileLocalNotifications> notifications;
    std::unique_ptr<GameSession> game;
    std::unique_ptr<BotPlayer> bot;
    std::unique_ptr<Simulation> sim;
};
