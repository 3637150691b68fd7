// The guided first broadcast on the real broadcast screen, chat and balloon: a save that stands
// inside the tutorial resumes at its step, saves each step as it ends and ends at step 10.
#include <gtest/gtest.h>

#include "../broadcast/BroadcastFixture.h"
#include "audience/AudienceResources.h"
#include "audience/ChattingManager.h"
#include "audience/TutorialRunner.h"
#include "progression/ProgressionResources.h"
#include "shell/PopupManager.h"

namespace {

class TutorialScreenTest : public BroadcastFixture {
protected:
    void SetUp() override {
        extraRegistrations.push_back(AudienceResources::Register);
        extraRegistrations.push_back(ProgressionResources::Register);
        store.SetInt("TUTORIAL_COMPLETE", 1);
    }
    void StartAt(int32_t step) {
        store.SetInt("TUTORIAL_STEP", step);
        StartGame();
        ASSERT_NE(TutorialRunner::Instance, nullptr);
    }
    const TutorialSteps& Steps() const { return TutorialRunner::Instance->Steps(); }
    bool SecondsUntilStep(int32_t step, float seconds) {
        for (float t = 0; t < seconds && Steps().Step() < step; t += kDt) Frames(1);
        return Steps().Step() >= step;
    }
};

TEST_F(TutorialScreenTest, FirstTapsBringTheFirstViewersWithTheChatHeldBack) {
    StartAt(0);
    EXPECT_EQ(Steps().Step(), 0);
    EXPECT_FALSE(ChattingManager::Instance()->isUpdate());
    Seconds(0.5f);
    TapStream();
    ASSERT_TRUE(SecondsUntilStep(1, 5));
    EXPECT_EQ(store.GetInt("TUTORIAL_STEP"), 1);
    ASSERT_TRUE(SecondsUntilStep(2, 20));
    EXPECT_EQ(store.GetInt("TUTORIAL_STEP"), 2);
    EXPECT_GE(User().Viewers(), 6);
    EXPECT_TRUE(W()->objLive->activeSelf());
    EXPECT_FALSE(ChattingManager::Instance()->isUpdate());
}

TEST_F(TutorialScreenTest, AViewerSetsTheFirstMissionOnceAcrossARestart) {
    StartAt(5);
    ASSERT_TRUE(SecondsUntilStep(6, 10));
    EXPECT_EQ(User().MainMission, MISSION::Tutorial);
    EXPECT_EQ(User().MainMissionFirstStep, 1);
    EXPECT_EQ(store.GetInt("MAINMISSION_STEP"), 1);
    EXPECT_TRUE(W()->objMainMission->activeInHierarchy());
    EXPECT_TRUE(ChattingManager::Instance()->isUpdate());

    // The game is closed in step 6 and started again: the mission is still the tutorial's.
    engine.reset();
    words.reset();
    StartGame();
    ASSERT_NE(TutorialRunner::Instance, nullptr);
    Seconds(3);
    EXPECT_EQ(Steps().Step(), 6);
    EXPECT_EQ(User().MainMission, MISSION::Tutorial);
    EXPECT_EQ(User().MainMissionFirstStep, 1);
}

// Resumed in the equipment step with a later main mission running (the save's chain had moved
// on): the guide to the equipment menu comes once the money is there, without waiting for that
// mission, and opening the menu ends the step.
TEST_F(TutorialScreenTest, EquipmentGuideDoesNotWaitForALaterMission) {
    store.SetInt("MAINMISSION_TYPE", ToInt(MISSION::TouchCount));
    store.SetInt("MAINMISSION_CUR", 0);
    store.SetInt("MAINMISSION_MAX", 10000);
    store.SetInt("MAINMISSION_STEP", 15);
    store.SetText("MONEY", "100000");
    StartAt(7);
    for (float t = 0; t < 10 && !Steps().Guiding(); t += kDt) Frames(1);
    ASSERT_TRUE(Steps().Guiding()) << "phase " << Steps().Phase();
    EXPECT_EQ(User().MainMission, MISSION::TouchCount);
    PopupManager::Instance()->Show(POPUP::Equipment);
    ASSERT_TRUE(SecondsUntilStep(8, 3));
    EXPECT_EQ(store.GetInt("TUTORIAL_STEP"), 8);
}

// Resumed in the pet step the chat runs, as step 8 left it after the donation; owning the pet ends
// the tutorial and the chat goes on with the normal broadcast.
TEST_F(TutorialScreenTest, OwningThePetEndsTheTutorialWithTheChatRunning) {
    StartAt(9);
    EXPECT_TRUE(ChattingManager::Instance()->isUpdate());
    User().Pet[0] = ToInt(ITEM_STATE::USING);
    Frames(2);
    EXPECT_FALSE(TutorialRunner::Instance->Steps().Running());
    EXPECT_EQ(store.GetInt("TUTORIAL_STEP"), 10);
    EXPECT_EQ(User().TutorialStep, 10);
    EXPECT_TRUE(ChattingManager::Instance()->isUpdate());
    EXPECT_FALSE(TutorialRunner::Instance->updateWanted()) << "a finished tutorial takes no more frames";

    // Started again at the pet step, it runs again and ends again.
    User().TutorialStep = 9;
    User().Pet[0] = ToInt(ITEM_STATE::BUYABLE);
    TutorialRunner::StartOn(*W());
    EXPECT_TRUE(TutorialRunner::Instance->updateWanted());
    Frames(2);
    EXPECT_TRUE(TutorialRunner::Instance->Steps().Running());
    User().Pet[0] = ToInt(ITEM_STATE::USING);
    Frames(2);
    EXPECT_FALSE(TutorialRunner::Instance->Steps().Running());
    EXPECT_EQ(User().TutorialStep, 10);
}

}  // namespace
