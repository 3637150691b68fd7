// The scripted players in the guided first broadcast on the real game, headless: each gets through
// all ten steps by following the guide and then goes on with its own play, and a game killed in any
// step comes back in that step and finishes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <memory>
#include <string>

#include "app/BotPlayer.h"
#include "app/Simulation.h"
#include "audience/TutorialRunner.h"
#include "core/GameManager.h"
#include "platform/FileLocalNotifications.h"
#include "platform/FrameClock.h"
#include "platform/HeadlessWindow.h"
#include "platform/MemoryPreferences.h"
#include "platform/NullAudioDevice.h"
#include "game/GameSession.h"
#include "tests/app/ScriptedGame.h"
#include "tests/platform/TempDir.h"

namespace {

constexpr float kDt = ScriptedGame::kDt;

// A copy of everything stored: what a killed game leaves behind.
platform::MemoryPreferences Copy(const platform::MemoryPreferences& from) {
    platform::MemoryPreferences to;
    for (const std::string& key : from.Keys()) {
        if (auto i = from.GetInt(key)) to.SetInt(key, *i);
        else if (auto t = from.GetText(key)) to.SetText(key, *t);
    }
    return to;
}

// One game on a store, driven by a scripted player through the Simulation loop.
class Game {
public:
    Game(platform::MemoryPreferences& store, const char* botName, DateTime at, const TempDir& dir)
        : run_(at), inPlay_(run_.StartOn(store, botName, dir.Path())) {}

    bool InPlay() const { return inPlay_; }
    UserData& User() { return *GameManager::Instance()->userData; }
    int32_t Step() { return User().TutorialStep; }
    const BotStats& Stats() const { return run_.bot->Stats(); }
    DateTime Now() const { return run_.now.LocalNow(); }
    void Play(double seconds) {
        SimulationReport r;
        r.keepMinutes = false;
        run_.sim->Play(seconds, r);
    }
    // Plays until the screen's opening has handed over to the guide; the guide's step then.
    int32_t WaitForGuide() {
        for (int f = 0; f < 600 && !TutorialRunner::Instance; ++f) Play(kDt);
        return TutorialRunner::Instance ? TutorialRunner::Instance->Steps().Step() : -1;
    }
    // Plays until the guide is over or `seconds` have passed; whether it is over.
    bool PlayGuide(double seconds) {
        for (double t = 0; t < seconds && Step() < 10; t += 1) Play(1);
        return Step() >= 10;
    }

private:
    ScriptedGame run_;
    bool inPlay_ = false;
};

platform::MemoryPreferences GuideSave() {
    platform::MemoryPreferences store;
    store.SetInt("TUTORIAL_COMPLETE", 1);
    store.SetInt("TUTORIAL_STEP", 0);
    return store;
}

const DateTime kStart = DateTime::FromCivil(2026, 5, 4, 12, 0, 0);

// From the first step every player ends the guide: it tapped, filled the gauge, had the fever,
// levelled up, claimed the guide's mission in the mission window, owns the first equipment and pet
// and took the donation. Then the casual and grinder players go on playing; the idle one stops.
TEST(TutorialPlay, EveryPlayerFollowsTheGuideToTheEndAndGoesOn) {
    struct Case {
        const char* bot;
        double seconds;  // allowed for the whole guide
        bool playsOn;
    };
    // The idle player's income is small: the first pet's price is its long wait.
    const Case cases[] = {{"casual", 900, true}, {"grinder", 300, true}, {"idle", 3000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bot);
        TempDir dir;
        platform::MemoryPreferences store = GuideSave();
        Game game(store, c.bot, kStart, dir);
        ASSERT_TRUE(game.InPlay());
        ASSERT_EQ(game.WaitForGuide(), 0);
        ASSERT_TRUE(game.PlayGuide(c.seconds)) << "stopped at step " << game.Step();
        UserData& u = game.User();
        EXPECT_EQ(store.GetInt("TUTORIAL_STEP"), 10);
        EXPECT_GE(u.Broadcastlevel(), 2);
        EXPECT_GE(u.FeverCount, 2);  // the guide's fever and the mission's
        EXPECT_GE(u.MainMissionFirstStep, 1);
        EXPECT_NE(u.MainMission, MISSION::Tutorial);
        EXPECT_GT(game.Stats().claimPresses, 0);
        EXPECT_NE(u.Equipment[0], ToInt(ITEM_STATE::BUYABLE));
        EXPECT_NE(u.Pet[0], ToInt(ITEM_STATE::BUYABLE));
        EXPECT_GE(u.donationCount, 1);
        const int64_t taps = u.TotalTouchCount();
        const int32_t level = u.Broadcastlevel();
        game.Play(60);
        if (c.playsOn) {
            EXPECT_GT(u.TotalTouchCount(), taps + 200);
            EXPECT_GT(u.Broadcastlevel(), level);
        } else {
            EXPECT_EQ(u.TotalTouchCount(), taps);
            EXPECT_EQ(u.Broadcastlevel(), level);
        }
    }
}

// The casual player plays the guide once; the game is "killed" a second into each step (what the
// store holds then is kept; a step that ends sooner is killed as it begins) and started again on
// that save: it comes back in the saved step and the casual player finishes the guide from there.
TEST(TutorialPlay, AGameKilledInAnyStepResumesThereAndFinishes) {
    TempDir dir;
    std::map<int32_t, platform::MemoryPreferences> kills;
    std::map<int32_t, DateTime> killedAt;
    std::set<int32_t> passedAtOnce;  // steps whose checks found their work done already
    {
        platform::MemoryPreferences store = GuideSave();
        Game game(store, "casual", kStart, dir);
        ASSERT_TRUE(game.InPlay());
        int32_t step = game.Step();
        double inStep = 0;
        for (double t = 0; t < 900 && kills.size() < 10; t += 0.25) {
            game.Play(0.25);
            inStep = game.Step() == step ? inStep + 0.25 : 0;
            step = game.Step();
            for (int32_t s = 0; s < 10; ++s) {
                if (kills.count(s) || (s == step && inStep < 1) || s > step) continue;
                kills.emplace(s, Copy(store));
                // Passed within a quarter second: the kill came between its two saves.
                if (s != step) {
                    kills.at(s).SetInt("TUTORIAL_STEP", s);
                    passedAtOnce.insert(s);
                }
                killedAt.emplace(s, game.Now());
            }
        }
        ASSERT_EQ(kills.size(), 10u) << "the first play stopped at step " << game.Step();
    }
    for (auto& [step, save] : kills) {
        SCOPED_TRACE(step);
        Game again(save, "casual", killedAt.at(step).AddSeconds(30), dir);
        ASSERT_TRUE(again.InPlay());
        // A step whose work is done already (the pet owned) passes again as soon as it starts.
        const int32_t resumed = again.WaitForGuide();
        if (passedAtOnce.count(step)) {
            EXPECT_GT(resumed, step);
        } else {
            EXPECT_EQ(resumed, step);
        }
        ASSERT_TRUE(again.PlayGuide(900)) << "stopped at step " << again.Step();
        EXPECT_NE(again.User().Equipment[0], ToInt(ITEM_STATE::BUYABLE));
        EXPECT_NE(again.User().Pet[0], ToInt(ITEM_STATE::BUYABLE));
    }
}

}  // namespace
