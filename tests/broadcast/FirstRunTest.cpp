// A player's first entry into the main scene while the tutorial does not exist yet.
#include <gtest/gtest.h>

#include "BroadcastFixture.h"
#include "broadcast/BroadcastAudienceHooks.h"
#include "core/TextFormat.h"
#include "core/DataTable.h"
#include "core/TutorialProgress.h"
#include "shell/MessageWindow.h"

namespace {

// The streamer's own step, counted.
class CountingAudience : public BroadcastAudienceHooks {
public:
    bool HasCharacterManager() const override { return true; }
    void CharacterUpdateFunc() override { ++characterSteps; }
    void OpenSpeechBalloon(const std::string& text, int32_t, float) override { balloons.push_back(text); }
    int characterSteps = 0;
    std::vector<std::string> balloons;
};

class FirstRunTest : public BroadcastFixture {
protected:
    CountingAudience audience;
    void SetUp() override { BroadcastWindow::audience = &audience; }
    void TearDown() override {
        BroadcastFixture::TearDown();
        BroadcastWindow::audience = nullptr;
    }
};

TEST_F(FirstRunTest, AFreshPlayerStartsAsIfTheTutorialWasPlayedWithItsFirstMissionDone) {
    returningPlayer = false;
    StartGame();
    EXPECT_EQ(User().TutorialStep, 10);
    EXPECT_TRUE(User().IsTutorial);
    EXPECT_EQ(store.GetInt("TUTORIAL_STEP"), 10);
    EXPECT_EQ(store.GetInt("TUTORIAL_COMPLETE"), 1);
    // Chain entry 0 (the tutorial's mission) is done and its reward waits, saved, for the
    // reward window; the chat hands out entry 1 next.
    const DataTable& table = GM().dataTable;
    if (User().MainMission == MISSION::NONE) {
        EXPECT_EQ(User().MainMissionFirstStep, 1);
    } else {
        EXPECT_EQ(User().MainMission, table.MainMissionFirstType[1]);
        EXPECT_EQ(User().MainMissionFirstStep, 2);
    }
    EXPECT_EQ(store.GetInt("MAINMISSION_STEP"), User().MainMissionFirstStep);
    ASSERT_EQ(User().RewardItems.size(), 1u);
    EXPECT_EQ(User().RewardItems[0].reward, table.MainMissionFirstReward[0]);
    EXPECT_EQ(User().RewardItems[0].amount, table.MainMissionFirstRewardAmount[0]);
    EXPECT_TRUE(store.GetText("REWARD_ITEMS").has_value());

    // Normal play: the streamer's step runs, and a fever brings its balloon and notice.
    const int before = audience.characterSteps;
    Frames(3);
    EXPECT_EQ(audience.characterSteps - before, 3);
    HoldIncome();
    W()->rules.progressLiveCur = 299;
    const size_t balloons = audience.balloons.size();
    TapStream();
    ASSERT_TRUE(W()->IsFeverOn());
    EXPECT_EQ(audience.balloons.size(), balloons + 1);
    Frames(1);
    const MessageWindow* notice = MessageWindow::Instance();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->labelShortMsg->text(),
              TextFormat::Format(words->Get_LocalizingWord(LOCALIZINGWORD::MENT_FEVER_EFFECT), {"10"}));
}

TEST_F(FirstRunTest, ASaveThatFinishedTheTutorialIsLeftAsItWas) {
    store.SetInt("TUTORIAL_COMPLETE", 1);
    store.SetInt("TUTORIAL_STEP", 12);
    store.SetInt("MAINMISSION_STEP", 5);
    StartGame();
    EXPECT_EQ(User().TutorialStep, 12);
    EXPECT_EQ(store.GetInt("TUTORIAL_STEP"), 12);
    EXPECT_EQ(store.GetInt("TUTORIAL_COMPLETE"), 1);
    EXPECT_GE(User().MainMissionFirstStep, 5) << "the chain carries on where it stood";
    EXPECT_TRUE(User().RewardItems.empty()) << "no second tutorial reward";
}

TEST(TutorialProgressRules, FinishingWithoutTheTutorialGrantsTheFirstMissionOnlyOnce) {
    platform::MemoryPreferences store;
    platform::ManualNowSource now{DateTime::FromCivil(2026, 5, 4, 12, 0, 0)};
    const DataTable table;
    UserData user(&store, now);
    user.TutorialStep = 6;  // left part-way through an older tutorial
    user.MainMissionFirstStep = 1;
    EXPECT_TRUE(TutorialProgress::FinishWithoutTutorial(user, table));
    EXPECT_TRUE(TutorialProgress::IsFinished(user.TutorialStep));
    EXPECT_TRUE(user.RewardItems.empty()) << "its first mission was already handed out";
    EXPECT_FALSE(TutorialProgress::FinishWithoutTutorial(user, table));
}

}  // namespace
