// A new player's introduction on the real main scene: the story over the backdrop, the live
// button, the camera's swoop into the room, and what a restart at either side of the press does.
#include <gtest/gtest.h>

#include "StreamerFixture.h"
#include "audience/AudienceResources.h"
#include "audience/TutorialRunner.h"
#include "audience/TutorialWindow.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"
#include "progression/ProgressionResources.h"

namespace {

class TutorialWindowTest : public StreamerFixture {
protected:
    void SetUp() override {
        // A fresh save: nothing stored.
        expectBroadcast = false;
        extraRegistrations.push_back(AudienceResources::Register);
        extraRegistrations.push_back(ProgressionResources::Register);
    }
    TutorialWindow* Intro() const { return TutorialWindow::Instance; }
    void Restart() {
        engine.reset();
        words.reset();
        StartGame();
    }
    // Taps the middle of the screen whenever the story waits, until it shows the live button.
    bool TapThroughStory(float seconds = 60) {
        for (float t = 0; t < seconds && Intro() && !Intro()->Intro().AtLiveButton(); t += kDt) {
            if (Intro()->Intro().WaitingForTap()) {
                input.PushTap(540, 1000);
                Frames(2);
            } else {
                Frames(1);
            }
        }
        return Intro() && Intro()->Intro().AtLiveButton();
    }
    // Presses the live button where it shows, once it has popped in.
    void PressLive() {
        Seconds(1);
        auto* face = Intro()->objLiveBtn->GetComponent<platform::UISprite>();
        ASSERT_NE(face, nullptr);
        const platform::Rect r = face->DesignBounds();
        input.PushTap(r.x + r.w / 2, r.y + r.h / 2);
        Frames(2);
    }
    bool SecondsUntilGone(float seconds) {
        for (float t = 0; t < seconds && Intro(); t += kDt) Frames(1);
        return !Intro();
    }
    GAME_STATE State() const { return GameManager::Instance()->gameData.nGameState; }
};

TEST_F(TutorialWindowTest, AFreshPlayerHearsTheStoryInFrontOfTheBackdropUntilTheLiveButton) {
    StartGame();
    ASSERT_NE(Intro(), nullptr);
    EXPECT_EQ(BroadcastWindow::Instance, nullptr);
    EXPECT_NE(State(), GAME_STATE::PLAY);
    ASSERT_NE(IM()->RoomObj, nullptr) << "the room is built, hidden";
    EXPECT_FALSE(IM()->RoomObj->activeSelf());
    EXPECT_TRUE(IM()->objTutorialPlane->activeSelf());

    // Her first move and the first balloon, on screen.
    ASSERT_EQ(Intro()->Intro().Step(), 2);
    EXPECT_EQ(AC().CurrentAnimation, Animations::Yawn);
    EXPECT_TRUE(Intro()->spriteBalloon[0]->gameObject().activeInHierarchy());
    EXPECT_TRUE(Intro()->spriteMent[0]->gameObject().activeInHierarchy());
    // Only the shared art exists, so the English picture name falls back to it.
    EXPECT_EQ(Intro()->spriteMent[0]->spriteName, "ui_intro_ment_0");
    Seconds(5);
    EXPECT_EQ(Intro()->labelMent[0]->text(), words->Get_LocalizingWord(LOCALIZINGWORD::INTRO_MENT_3));
    EXPECT_TRUE(Intro()->spriteNext->gameObject().activeInHierarchy());

    ASSERT_TRUE(TapThroughStory());
    Seconds(1);
    EXPECT_TRUE(Intro()->objLiveBtn->activeInHierarchy());
    EXPECT_TRUE(Intro()->spriteLiveMent->gameObject().activeInHierarchy());
    EXPECT_FALSE(Intro()->spriteBalloon[0]->gameObject().activeInHierarchy());
    EXPECT_EQ(BroadcastWindow::Instance, nullptr) << "nothing goes live without the button";
    EXPECT_FALSE(store.GetInt("TUTORIAL_COMPLETE").value_or(0));
}

TEST_F(TutorialWindowTest, TheLiveButtonSavesFirstThenSwoopsIntoTheRoomAndTheGuidedBroadcastBegins) {
    StartGame();
    ASSERT_TRUE(TapThroughStory());
    const platform::Vector3 before = IM()->cameraMain->transform().position();
    PressLive();
    // Saved the moment it is pressed, with the broadcast screen open but not yet playing.
    EXPECT_EQ(store.GetInt("TUTORIAL_COMPLETE"), 1);
    ASSERT_NE(BroadcastWindow::Instance, nullptr);
    EXPECT_NE(State(), GAME_STATE::PLAY);
    EXPECT_TRUE(Intro()->GoingLive());
    EXPECT_EQ(AC().CurrentAnimation, Animations::Button_Pushing);
    // A second press changes nothing: one broadcast screen.
    BroadcastWindow* screen = BroadcastWindow::Instance;
    Intro()->OnClickLive();
    Frames(1);
    EXPECT_EQ(BroadcastWindow::Instance, screen);
    int screens = 0;
    const platform::Transform* windows = screen->transform().parent();
    for (int i = 0; i < windows->childCount(); ++i)
        if (windows->GetChild(i).gameObject().GetComponent<BroadcastWindow>()) ++screens;
    EXPECT_EQ(screens, 1);

    ASSERT_TRUE(SecondsUntilGone(3)) << "the introduction closes after the swoop";
    EXPECT_EQ(State(), GAME_STATE::PLAY);
    EXPECT_TRUE(IM()->RoomObj->activeSelf());
    EXPECT_FALSE(IM()->objTutorialPlane->activeSelf());
    const platform::Vector3 after = IM()->cameraMain->transform().position();
    const platform::Vector3 view = IM()->cameraPosition[static_cast<size_t>(ToInt(User().cameraPos) - 1)]->position();
    EXPECT_LT((view - after).Magnitude(), (view - before).Magnitude()) << "the camera glides toward the saved viewpoint";

    // The opening ends and the guided broadcast starts at its first step, gauge hidden.
    Seconds(3);
    ASSERT_NE(TutorialRunner::Instance, nullptr);
    EXPECT_EQ(TutorialRunner::Instance->Steps().Step(), 0);
    EXPECT_FALSE(W().objLive->activeSelf());
    EXPECT_FLOAT_EQ((IM()->cameraMain->transform().position() - view).Magnitude(), 0.0f);
}

TEST_F(TutorialWindowTest, ARestartBeforeThePressTellsTheStoryAgainAndOneAfterItGoesToTheBroadcast) {
    StartGame();
    input.PushTap(540, 1000);
    Seconds(3);
    ASSERT_NE(Intro(), nullptr);

    Restart();
    ASSERT_NE(Intro(), nullptr) << "killed during the story: it starts over";
    EXPECT_EQ(Intro()->Intro().Step(), 2);
    EXPECT_EQ(BroadcastWindow::Instance, nullptr);

    ASSERT_TRUE(TapThroughStory());
    PressLive();
    ASSERT_EQ(store.GetInt("TUTORIAL_COMPLETE"), 1);
    // Killed in the middle of the swoop.
    Restart();
    EXPECT_EQ(Intro(), nullptr);
    ASSERT_NE(BroadcastWindow::Instance, nullptr);
    EXPECT_EQ(State(), GAME_STATE::PLAY);
    EXPECT_TRUE(IM()->RoomObj->activeSelf());
    Seconds(2);
    ASSERT_NE(TutorialRunner::Instance, nullptr);
    EXPECT_EQ(TutorialRunner::Instance->Steps().Step(), 0);
}

}  // namespace
