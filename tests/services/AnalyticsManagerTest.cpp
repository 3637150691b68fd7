#include <gtest/gtest.h>

#include "platform/AnalyticsClient.h"
#include "platform/Engine.h"
#include "services/AnalyticsManager.h"

namespace {

TEST(AnalyticsManagerTest, PassesEventsOnAndBecomesReadyWhenTheClientIs) {
    platform::RecordingAnalyticsClient client(3);
    platform::Engine engine;
    auto* m = engine.CreateObject("GameManager")->AddComponent<AnalyticsManager>(client);
    EXPECT_EQ(AnalyticsManager::instance, m);
    m->LogEvent("early");  // before the client reported ready: passed on, not queued
    EXPECT_FALSE(m->IsSettingComplete());
    engine.Step(0.1f);
    EXPECT_TRUE(m->IsSettingComplete());
    m->LogEvent("show_ad_failed", "skip", 1);
    m->LogEvent("a");
    m->LogEvent("b");
    // The recorder keeps the newest three.
    ASSERT_EQ(client.events.size(), 3u);
    EXPECT_EQ(client.events.front(), (platform::AnalyticsEvent{"show_ad_failed", "skip", 1}));
    EXPECT_EQ(client.events.back().name, "b");
}

}  // namespace
