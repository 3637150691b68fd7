// The guided first broadcast on the real broadcast screen, chat and balloon: a save that stands
// inside the tutorial resumes at its step, saves each step as it ends and ends at step 10.
#include <gtest/gtest.h>

#include "../broadcast/BroadcastFixture.h"
#include "audience/AudienceResources.h"
#include "audience/ChattingManager.h"
#include "audience/TutorialRunner.h"
#include "progression/ProgressionResources.h"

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

TEST_F(TutorialScreenTest, OwningThePetEndsTheTutorialAndTheChatComesOn) {
    StartAt(9);
    EXPECT_FALSE(ChattingManager::Instance()->isUpdate());
    User().Pet[0] = ToInt(ITEM_STATE::USING);
    Frames(2);
    EXPECT_FALSE(TutorialRunner::Instance->Steps().Running());
    EXPECT_EQ(store.GetInt("TUTORIAL_STEP"), 10);
    EXPECT_EQ(User().TutorialStep, 10);
    EXPECT_TRUE(ChattingManager::Instance()->isUpdate());
}

}  // namespace
