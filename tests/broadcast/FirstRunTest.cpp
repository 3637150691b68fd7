// A player past the tutorial entering the main scene: the save is left as it was and normal
// play begins (the introduction a new player gets is tested with the streamer's world).
#include <gtest/gtest.h>

#include "BroadcastFixture.h"
#include "broadcast/BroadcastAudienceHooks.h"
#include "core/TextFormat.h"
#include "core/DataTable.h"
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

TEST_F(FirstRunTest, APlayerPastTheTutorialPlaysWithTheStreamerAndHerFeverLines) {
    StartGame();
    ASSERT_TRUE(User().IsTutorial);
    ASSERT_EQ(User().TutorialStep, 10);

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

}  // namespace
