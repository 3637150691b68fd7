/*
 * Checks that AnalyticsManager hands events straight to its client, and that it counts as set up
 * only after the client has answered its readiness check. One client records events; the other
 * holds its answer back until the test gives it, so the state before and after can be compared. An
 * engine step is needed before the check is made.
 */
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
    // Four events have now been logged with room for three, so "early" is the one pushed out.
    m->LogEvent("a");
    m->LogEvent("b");
    // The recorder keeps the newest three.
    ASSERT_EQ(client.events.size(), 3u);
    EXPECT_EQ(client.events.front(), (platform::AnalyticsEvent{"show_ad_failed", "skip", 1}));
    EXPECT_EQ(client.events.back().name, "b");
}

}  // namespace

namespace {

// A client that reports its readiness when told and can deliver push messages.
struct PushClient : platform::AnalyticsClient {
    bool available = true;
    std::function<void(bool)> pending;
    std::function<void()> onToken;
    std::function<void(const std::string&)> onMessage;
    // Keeps the callback instead of answering, which leaves the manager waiting until the test
    // calls pending.
    void CheckAndFixDependencies(std::function<void(bool)> done) override { pending = std::move(done); }
    void LogEvent(const std::string&) override {}
    void LogEvent(const std::string&, const std::string&, int32_t) override {}
    void SetPushListeners(std::function<void()> t, std::function<void(const std::string&)> m) override {
        onToken = std::move(t);
        onMessage = std::move(m);
    }
};

// The listeners are registered only once the client reports itself available.
TEST(AnalyticsManagerTest, PushListenersOnlyAfterTheClientIsReady) {
    for (const bool available : {false, true}) {
        PushClient client;
        platform::Engine engine;
        auto* m = engine.CreateObject("GameManager")->AddComponent<AnalyticsManager>(client);
        engine.Step(0.1f);
        ASSERT_TRUE(client.pending);
        EXPECT_FALSE(client.onToken);
        // A negative answer must leave the manager not set up and both listeners unregistered.
        client.pending(available);
        EXPECT_EQ(m->IsSettingComplete(), available);
        EXPECT_EQ(static_cast<bool>(client.onToken), available);
        EXPECT_EQ(static_cast<bool>(client.onMessage), available);
        // Calling the listeners shows that what was registered can run with a plain message.
        if (available) {
            client.onToken();
            client.onMessage("sender");
        }
    }
}

}  // namespace
