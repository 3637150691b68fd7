#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/GameManager.h"
#include "core/GameSceneLinks.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MemoryPreferences.h"
#include "platform/NowSource.h"
#include "platform/SimulatedPlacementAdClient.h"
#include "platform/SimulatedRewardedAdClient.h"
#include "services/AdNetworkRouting.h"
#include "services/PlacementAdsManager.h"
#include "services/PreloadAdsManager.h"

namespace {

// The scene links as the game wires them for ads, recording analytics and notices.
struct AdLinks : GameSceneLinks {
    std::vector<std::string> events;
    std::vector<int32_t> notices;
    bool ShowRewardBasedVideo() override { return ShowFirstNetworkAd(); }
    bool ShowPlacementAd() override { return ShowSecondNetworkAd(); }
    void LogEvent(const std::string& e) override { events.push_back(e); }
    void LogEvent(const std::string& e, const std::string& p, int32_t v) override {
        events.push_back(e + ":" + p + "=" + std::to_string(v));
    }
    void OpenWindowShortMsg(int32_t word) override { notices.push_back(word); }
};

constexpr int32_t kSkipWord = 186;
constexpr int32_t kDontShowWord = 232;

class AdsTest : public ::testing::Test {
protected:
    explicit AdsTest(platform::AdNetworkBehaviour firstB = {}, platform::AdNetworkBehaviour secondB = {})
        : first(firstB, rnd), second(secondB, rnd) {
        auto* root = engine.CreateObject("GameManager");
        gm = root->AddComponent<GameManager>(store, now, GameManagerServices{.links = &links});
        preload = root->AddComponent<PreloadAdsManager>(first);
        placement = root->AddComponent<PlacementAdsManager>(second);
        Frames(10);  // both networks have an ad ready
        links.events.clear();
    }

    // One frame as the game runs it: the engine, the networks, then the broadcast loop's hand-over.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Step(0.1f);
            first.Tick(0.1f);
            second.Tick(0.1f);
            HandOverAdResults();
        }
    }
    void Request() {
        gm->adsCallback = [this] { ++rewards; };
        gm->ShowAds();
    }

    platform::MemoryPreferences store;
    platform::ManualNowSource now{DateTime::FromCivil(2026, 12, 23, 12)};
    platform::SeededRandom rnd{5};
    platform::SimulatedRewardedAdClient first;
    platform::SimulatedPlacementAdClient second;
    AdLinks links;
    platform::Engine engine;
    GameManager* gm = nullptr;
    PreloadAdsManager* preload = nullptr;
    PlacementAdsManager* placement = nullptr;
    int rewards = 0;
};

TEST_F(AdsTest, RequestsAlternateNetworksWhateverTheOutcome) {
    gm->adsValue = 1;  // next request goes to the first network
    Request();
    EXPECT_EQ(gm->adsValue, 0);
    EXPECT_TRUE(first.Showing());
    first.CloseByPlayer();  // skipped
    Frames(1);
    Request();
    EXPECT_EQ(gm->adsValue, 1);
    EXPECT_TRUE(second.Showing());
    Frames(60);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(links.notices, std::vector<int32_t>{kSkipWord});
}

TEST_F(AdsTest, WatchedFirstNetworkAdRewardsOnceThroughTheFlagAndPreloadsTheNext) {
    gm->adsValue = 1;
    Request();
    Frames(49);
    EXPECT_EQ(rewards, 0);
    Frames(2);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(gm->adsCallback);
    Frames(10);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(preload->rewardBasedVideo->IsLoaded());  // the next ad was asked for on close
    EXPECT_EQ(links.events, (std::vector<std::string>{"show_ad_begin", "show_ad_success"}));
}

TEST_F(AdsTest, EarlyCloseDropsTheRewardNextFrameAndKeepsTheFailureCount) {
    gm->adsValue = 1;
    gm->adsFailedCount = 1;
    Request();
    Frames(10);
    first.CloseByPlayer();
    EXPECT_TRUE(gm->isSkipAds);
    EXPECT_TRUE(links.notices.empty());
    Frames(1);
    EXPECT_FALSE(gm->adsCallback);
    EXPECT_EQ(links.notices, std::vector<int32_t>{kSkipWord});
    EXPECT_EQ(gm->adsFailedCount, 1);
    Frames(60);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdsTest, NewRequestReplacesThePendingReward) {
    gm->adsValue = 0;  // second network
    int older = 0;
    gm->adsCallback = [&] { ++older; };
    gm->ShowAds();
    Request();  // first network, with a new reward, while the second still plays
    Frames(60);
    EXPECT_EQ(older, 0);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsTest, RewardFlagIsHandledBeforeTheSkipFlagOfTheSameFrame) {
    gm->adsCallback = [this] { ++rewards; };
    preload->is_reward = true;
    gm->isSkipAds = true;
    HandOverAdResults();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(links.notices, std::vector<int32_t>{kSkipWord});
    EXPECT_FALSE(preload->is_reward);
    EXPECT_FALSE(gm->isSkipAds);
}

// Networks that report on a thread of their own: nothing of the game moves on that thread;
// the reports act when the broadcast loop hands the frame's results over, and pay once.
TEST_F(AdsTest, ReportsFromANetworkThreadActOnlyAtTheHandOver) {
    for (int32_t network : {1, 0}) {  // the first network, then the second
        rewards = 0;
        links.events.clear();
        gm->adsValue = network;
        Request();
        for (int frame = 0; frame < 80; ++frame) {
            engine.Step(0.1f);
            const int paid = rewards;
            const std::vector<std::string> logged = links.events;
            std::thread reporter([this] {
                first.Tick(0.1f);
                second.Tick(0.1f);
            });
            reporter.join();
            ASSERT_EQ(rewards, paid) << network << " frame " << frame;
            ASSERT_EQ(links.events, logged) << network << " frame " << frame;
            HandOverAdResults();
        }
        EXPECT_EQ(rewards, 1) << network;
        EXPECT_EQ(links.events, (std::vector<std::string>{"show_ad_begin", "show_ad_success"})) << network;
    }
}

// The networks' event lines are debug chatter: a plain run leaves them out of the log, and
// --verbose (the debug level) shows them.
TEST_F(AdsTest, NetworkEventLinesShowOnlyAtTheDebugLevel) {
    struct RestoreLevel {
        platform::LogLevel level = platform::GetLogLevel();
        ~RestoreLevel() { platform::SetLogLevel(level); }
    } restore;
    for (bool verbose : {false, true}) {
        platform::SetLogLevel(verbose ? platform::LogLevel::Debug : platform::LogLevel::Info);
        platform::LogCapture log;
        gm->adsValue = 1;  // the first network: watched to the end, the next one loads
        Request();
        Frames(60);
        gm->adsValue = 0;  // the second network
        Request();
        Frames(60);
        EXPECT_EQ(rewards, verbose ? 4 : 2);
        for (const char* line : {"HandleRewardBasedVideoLoaded event received", "The ad started playing.",
                                 "warning: placement ready: "}) {
            EXPECT_EQ(log.Contains(line), verbose) << line << (verbose ? " (verbose)" : "");
        }
    }
}

class AdsFailingFirstTest : public AdsTest {
protected:
    AdsFailingFirstTest() : AdsTest({.showFailureRate = 1.0}) {}
};

TEST_F(AdsFailingFirstTest, AFailureRetriesOnceOnTheOtherNetworkAndASuccessResetsTheCount) {
    gm->adsValue = 1;
    Request();
    Frames(1);  // the first network reports its show failure
    EXPECT_EQ(gm->adsFailedCount, 1);
    EXPECT_TRUE(second.Showing());
    Frames(60);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(gm->adsFailedCount, 0);
    EXPECT_TRUE(links.notices.empty());
    EXPECT_EQ(links.events, (std::vector<std::string>{"show_ad_begin", "show_ad_failed:admob_show_failed=1",
                                                      "show_ad_begin", "show_ad_success"}));
}

class AdsNoFillTest : public AdsTest {
protected:
    AdsNoFillTest() : AdsTest({.fillRate = 0.0}, {.fillRate = 0.0}) {}
};

TEST_F(AdsNoFillTest, BothNetworksFailingShowOneMessageThenEveryFailureAtOnce) {
    // The failed preloads at start already counted; begin from a clean count as after a success.
    gm->adsFailedCount = 0;
    links.notices.clear();
    Request();
    EXPECT_EQ(links.notices, std::vector<int32_t>{kDontShowWord});
    EXPECT_EQ(gm->adsFailedCount, 2);
    EXPECT_TRUE(gm->adsCallback);  // kept, though nothing will call it
    const auto begins = std::count(links.events.begin(), links.events.end(), "show_ad_begin");
    Request();
    EXPECT_EQ(links.notices, (std::vector<int32_t>{kDontShowWord, kDontShowWord}));
    EXPECT_EQ(std::count(links.events.begin(), links.events.end(), "show_ad_begin"), begins + 1);
    EXPECT_EQ(rewards, 0);
}

TEST(AdsWithoutNetworksTest, ARequestWithNoWrappersFailsTwiceAndTellsThePlayer) {
    platform::MemoryPreferences store;
    platform::ManualNowSource now{DateTime::FromCivil(2026, 12, 23, 12)};
    AdLinks links;
    platform::Engine engine;
    auto* gm = engine.CreateObject("GameManager")
                   ->AddComponent<GameManager>(store, now, GameManagerServices{.links = &links});
    engine.Step(0.1f);
    bool rewarded = false;
    gm->adsCallback = [&] { rewarded = true; };
    gm->ShowAds();
    EXPECT_FALSE(rewarded);
    EXPECT_EQ(links.notices, std::vector<int32_t>{kDontShowWord});
    EXPECT_EQ(gm->adsFailedCount, 2);
}

}  // namespace
