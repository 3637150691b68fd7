// A fresh data folder: every scripted player reads through the introduction and presses its
// live button, so the simulation reaches the broadcast screen the way a new player does.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Simulation.h"
#include "platform/DataDir.h"
#include "platform/sqlite/SqlitePreferences.h"
#include "tests/platform/TempDir.h"

namespace {

TEST(IntroPlayer, EveryBotReadsThroughTheIntroductionAndGoesLive) {
    for (const char* bot : {"idle", "casual", "grinder"}) {
        TempDir dir;
        SimulationConfig c;
        c.seconds = 5;
        c.bot = bot;
        c.seed = 3;
        c.locale = "ja_JP.UTF-8";
        c.start = DateTime::FromCivil(2026, 3, 14, 9, 30, 0);
        c.dataDir = dir.Path().string();
        c.assetsDir = std::filesystem::path(STREAMER_SOURCE_DIR) / "assets";
        const SimulationOutcome run = RunSimulation(c);
        ASSERT_EQ(run.exitCode, 0) << bot << ": " << run.error;
        auto store = platform::SqlitePreferences::Open(platform::PreferencesPath(dir.Path()));
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("TUTORIAL_COMPLETE"), 1) << bot;
        // The guided broadcast has begun: nothing of it is finished after five seconds.
        EXPECT_LT(store->GetInt("TUTORIAL_STEP").value_or(0), 10) << bot;
    }
}

}  // namespace
