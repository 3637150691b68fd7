/*
 * Checks the simulated ad networks: how their settings are read, and which events a rewarded ad or
 * a placement ad reports from loading to closing. Time moves only through Tick, which the Advance
 * helpers call in steps of 0.1 s. The clients report through callbacks or a listener, which the
 * tests turn into strings, so that both the kind and the order of events can be compared. A client
 * is initialized first, then an ad is loaded, and it can be shown once enough time has passed.
 * Failure cases use rates of 0 or 1, which leave nothing to chance.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/AdSimulationSettings.h"
#include "platform/Log.h"
#include "platform/RandomSource.h"
#include "platform/SimulatedPlacementAdClient.h"
#include "platform/SimulatedRewardedAdClient.h"

using namespace platform;

namespace {

// A bare key sets both networks, while the prefix "first." or "second." limits it to one.
TEST(AdSimulationSettingsTest, FileLinesSetOneOrBothNetworks) {
    AdSimulationSettings s;
    LogCapture log;
    // Lines are counted from 1 and the comment line counts too, which puts the three bad lines at
    // 5, 6 and 7. A trailing # comment is cut off before the value is read.
    s.ApplyText(
        "# test settings\n"
        "fill_rate = 0.5\n"
        "second.show_failure_rate=0.25  # only the second\n"
        "first.video_seconds = 3\n"
        "load_failure_rate = 1.5\n"  // out of range: ignored
        "colour = red\n"             // unknown key
        "fill_rate 0.1\n");          // no '='
    EXPECT_DOUBLE_EQ(s.first.fillRate, 0.5);
    EXPECT_DOUBLE_EQ(s.second.fillRate, 0.5);
    EXPECT_DOUBLE_EQ(s.first.showFailureRate, 0.0);
    EXPECT_DOUBLE_EQ(s.second.showFailureRate, 0.25);
    EXPECT_FLOAT_EQ(s.first.videoSeconds, 3.0f);
    EXPECT_FLOAT_EQ(s.second.videoSeconds, 5.0f);
    // The 1.5 is dropped rather than clamped to 1, so the default of 0 stays.
    EXPECT_DOUBLE_EQ(s.first.loadFailureRate, 0.0);
    EXPECT_TRUE(log.Contains("line 5 ignored"));
    EXPECT_TRUE(log.Contains("line 6 ignored"));
    EXPECT_TRUE(log.Contains("line 7 ignored"));
}

TEST(AdSimulationSettingsTest, CommandLineOptionsAndBadValues) {
    AdSimulationSettings s;
    // A value may follow its option as the next argument or after an equals sign; both forms
    // appear here.
    const char* argv[] = {"streamer",     "--ad-fill", "0.2",       "--ad-show-fail=1",
                          "--ad-seconds", "x",         "--headless"};
    const auto problems = s.ApplyOptions(7, argv);
    EXPECT_DOUBLE_EQ(s.first.fillRate, 0.2);
    EXPECT_DOUBLE_EQ(s.second.showFailureRate, 1.0);
    EXPECT_FLOAT_EQ(s.first.videoSeconds, 5.0f);
    // Only the unreadable "x" is a problem. The --headless option has nothing to do with ads and
    // passes without complaint.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("--ad-seconds"), std::string::npos);
}

// Turns each callback into one string. The handlers hold a pointer to this object, so it must stay
// in place for as long as they can be called.
struct Recorder {
    std::vector<std::string> events;
    RewardedAdEvents Handlers() {
        // The handlers are matched by position. Several have the same signature, so swapping two
        // of them would still compile but record the wrong names.
        return {[this] { events.push_back("loaded"); },
                [this](const std::string& m) { events.push_back("failedToLoad:" + m); },
                [this] { events.push_back("opening"); },
                [this](const std::string& m) { events.push_back("failedToShow:" + m); },
                [this](double, const std::string&) { events.push_back("reward"); },
                [this] { events.push_back("closed"); }};
    }
};

// Runs whole steps until the time is covered, so 0.25 s becomes three ticks. Small steps let
// loading, opening and closing happen in separate ticks, as they do in a game loop.
void Advance(SimulatedRewardedAdClient& c, float seconds) {
    for (float t = 0; t < seconds; t += 0.1f) c.Tick(0.1f);
}

TEST(SimulatedRewardedAdTest, LoadShowWatchAndClose) {
    SeededRandom rnd(1);
    SimulatedRewardedAdClient client({}, rnd);
    client.Initialize("app");
    Recorder rec;
    auto ad = client.CreateRewardedAd("unit", rec.Handlers());
    ad->Load({});
    // Loading finishes during a later tick, not inside Load.
    EXPECT_FALSE(ad->IsLoaded());
    Advance(client, 0.6f);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    client.Tick(0.1f);
    EXPECT_TRUE(client.Showing());
    // The default video lasts 5 s and one tick of 0.1 s has passed. The tolerance covers float
    // rounding.
    EXPECT_NEAR(client.SecondsLeft(), 4.9f, 0.01f);
    Advance(client, 5.0f);
    EXPECT_FALSE(client.Showing());
    EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
}

TEST(SimulatedRewardedAdTest, EarlyCloseLosesTheReward) {
    SeededRandom rnd(1);
    SimulatedRewardedAdClient client({}, rnd);
    client.Initialize("app");
    Recorder rec;
    auto ad = client.CreateRewardedAd("unit", rec.Handlers());
    ad->Load({});
    Advance(client, 0.6f);
    ad->Show();
    // Only 2 of the 5 seconds are watched, so the close comes before the reward is earned.
    Advance(client, 2.0f);
    client.CloseByPlayer();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST(SimulatedRewardedAdTest, FailureSettings) {
    struct Case {
        AdNetworkBehaviour behaviour;
        std::string expected;
    };
    const Case cases[] = {
        {{.fillRate = 0.0}, "failedToLoad:No fill."},
        {{.loadFailureRate = 1.0}, "failedToLoad:Internal error."},
        {{.showFailureRate = 1.0}, "failedToShow:Internal error while showing the ad."},
    };
    for (const auto& c : cases) {
        SeededRandom rnd(7);
        SimulatedRewardedAdClient client(c.behaviour, rnd);
        client.Initialize("app");
        Recorder rec;
        auto ad = client.CreateRewardedAd("unit", rec.Handlers());
        ad->Load({});
        Advance(client, 0.6f);
        // The first two cases fail while loading and have nothing to show; only the third gets
        // this far.
        if (ad->IsLoaded()) ad->Show();
        Advance(client, 0.2f);
        ASSERT_FALSE(rec.events.empty());
        // Only the last event is compared, because the show failure has a "loaded" before it.
        EXPECT_EQ(rec.events.back(), c.expected);
        EXPECT_FALSE(client.Showing());
    }
}

// The closed handler replaces the ad whose event is still being delivered, so the client must cope
// with that ad being destroyed during its own callback.
TEST(SimulatedRewardedAdTest, ClosedHandlerMayReplaceTheAd) {
    SeededRandom rnd(1);
    SimulatedRewardedAdClient client({}, rnd);
    client.Initialize("app");
    std::unique_ptr<RewardedAd> ad;
    int loads = 0;
    std::function<void()> request = [&] {
        RewardedAdEvents e;
        e.loaded = [&] { ++loads; };
        e.closed = [&] { request(); };  // as the game does: the next ad at once, dropping this one
        ad = client.CreateRewardedAd("unit", e);
        ad->Load({});
    };
    request();
    Advance(client, 0.6f);
    ad->Show();
    // Covers the 5 s video and the 0.6 s that is enough for the next load. That makes two loads,
    // and ad now points to the second, unshown ad.
    Advance(client, 6.0f);
    EXPECT_EQ(loads, 2);
    EXPECT_TRUE(ad->IsLoaded());
}

// Records the finish result as a number: in these tests 2 follows a video watched to its end, 1 an
// early close and 0 a failed show. The text of an error is dropped.
struct Listener : PlacementAdListener {
    std::vector<std::string> events;
    void OnPlacementReady(const std::string& id) override { events.push_back("ready:" + id); }
    void OnPlacementError(const std::string&) override { events.push_back("error"); }
    void OnPlacementStart(const std::string& id) override { events.push_back("start:" + id); }
    void OnPlacementFinish(const std::string& id, ShowResult r) override {
        events.push_back("finish:" + id + ":" + std::to_string(static_cast<int>(r)));
    }
};

void Advance(SimulatedPlacementAdClient& c, float seconds) {
    for (float t = 0; t < seconds; t += 0.1f) c.Tick(0.1f);
}

TEST(SimulatedPlacementAdTest, OutcomesReachTheListener) {
    SeededRandom rnd(3);
    SimulatedPlacementAdClient client({}, rnd);
    Listener l;
    client.AddListener(&l);
    client.Initialize("game", false);
    EXPECT_FALSE(client.IsReady(""));
    Advance(client, 0.6f);
    ASSERT_TRUE(client.IsReady(""));
    client.Show("zone");
    // Just past the 5 s video. The client then loads the next ad by itself, without a call from
    // the test.
    Advance(client, 5.2f);
    EXPECT_FALSE(client.IsReady(""));  // loading the next one
    Advance(client, 0.6f);
    ASSERT_TRUE(client.IsReady(""));
    client.Show("zone");
    Advance(client, 1.0f);
    client.CloseByPlayer();
    // Showing while nothing is ready gives an error, with no start or finish.
    client.Show("zone");  // not ready again yet
    Advance(client, 0.1f);
    EXPECT_EQ(l.events,
              (std::vector<std::string>{"ready:rewardedVideo", "start:zone", "finish:zone:2",
                                        "ready:rewardedVideo", "start:zone", "finish:zone:1", "error"}));
}

TEST(SimulatedPlacementAdTest, EmptyGameIdNeverReadiesAndShowFailureReportsFailed) {
    SeededRandom rnd(3);
    SimulatedPlacementAdClient off({}, rnd);
    off.Initialize("", false);
    // More than three times the wait that is enough for a client with a game id.
    Advance(off, 2.0f);
    EXPECT_FALSE(off.IsReady(""));

    SimulatedPlacementAdClient failing({.showFailureRate = 1.0}, rnd);
    Listener l;
    failing.AddListener(&l);
    failing.Initialize("game", false);
    Advance(failing, 0.6f);
    failing.Show("");
    Advance(failing, 0.1f);
    // A failed show reports finish without a start. The empty id passed to Show comes back as the
    // default placement's name.
    EXPECT_EQ(l.events, (std::vector<std::string>{"ready:rewardedVideo", "finish:rewardedVideo:0"}));
}

}  // namespace
