// The bot's eyes answer a frame's questions from one look at the screen: what it reports must
// follow the screen as soon as a new look or a new frame comes, never an older screen.
#include "app/BroadcastObserver.h"

#include <gtest/gtest.h>

#include "platform/BoxCollider.h"
#include "platform/DesignSpace.h"
#include "platform/MemoryPreferences.h"
#include "platform/UIPanel.h"
#include "tests/app/ScriptedGame.h"
#include "tests/platform/TempDir.h"

namespace {

class BroadcastObserverTest : public ::testing::Test, protected ScriptedGame {
protected:
    void SetUp() override {
        store.SetInt("TUTORIAL_COMPLETE", 1);
        store.SetInt("TUTORIAL_STEP", 10);
        ASSERT_TRUE(StartOn(store, "casual", dir.Path()));
    }
    // A touch-blocking square above everything, centred on a design point.
    platform::GameObject* Cover(platform::DesignPoint at, float side) {
        platform::GameObject* o = game->engine().CreateObject("TestCover");
        o->layer = platform::Layers::UI;
        o->AddComponent<platform::UIPanel>()->depth = 10000;
        o->AddComponent<platform::BoxCollider>()->size = {side, side, 0};
        Place(*o, at);
        return o;
    }
    static void Place(platform::GameObject& o, platform::DesignPoint at) {
        const platform::DesignPoint w = platform::WorldFromDesign(at.x, at.y);
        o.transform().localPosition = {w.x, w.y, 0};
    }

    TempDir dir;
    platform::MemoryPreferences store;
};

TEST_F(BroadcastObserverTest, WhatATouchReachesFollowsEachLookAndEachFrame) {
    BroadcastObserver eyes(game->engine());
    BotView view;
    ASSERT_TRUE(eyes.Look(kDt, view));
    // A point of the stream the interface leaves free.
    platform::DesignPoint free{-1, -1};
    for (float y = 300; y < 1700 && free.x < 0; y += 50)
        for (float x = 100; x < 1000 && free.x < 0; x += 50)
            if (!view.OnInterface(x, y)) free = {x, y};
    ASSERT_GE(free.x, 0) << "no free point on the stream";

    platform::GameObject* cover = Cover(free, 100);
    ASSERT_TRUE(eyes.Look(kDt, view));  // a new look, no frame in between
    EXPECT_TRUE(view.OnInterface(free.x, free.y));
    const auto seen = eyes.Pressable(cover);
    ASSERT_TRUE(seen.has_value());
    EXPECT_NEAR(seen->x + seen->w / 2, free.x, 0.01f);
    EXPECT_NEAR(seen->y + seen->h / 2, free.y, 0.01f);

    // A frame moves it away: the view handed out before the frame answers for the new screen.
    Place(*cover, {free.x + 300 > 1000 ? free.x - 300 : free.x + 300, free.y});
    game->Frame();
    EXPECT_FALSE(view.OnInterface(free.x, free.y));

    // Something laid over its middle hides it from the next look.
    platform::GameObject* over = Cover({free.x, free.y}, 50);
    Place(*cover, free);
    ASSERT_TRUE(eyes.Look(kDt, view));
    EXPECT_FALSE(eyes.Pressable(cover).has_value());
    EXPECT_TRUE(eyes.Pressable(over).has_value());
    over->SetActive(false);
    ASSERT_TRUE(eyes.Look(kDt, view));
    EXPECT_TRUE(eyes.Pressable(cover).has_value());
}

}  // namespace
