#include "StreamerFixture.h"

#include "audience/CharacterTouchArea.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"

namespace {

class TouchReactionTest : public StreamerFixture {
protected:
    void SetUp() override {
        StreamerFixture::SetUp();
        StartGame();
        ASSERT_NE(SpeechBalloon::Instance, nullptr);
    }
    // A tap on the middle of a touch area of the drawn streamer.
    void TapArea(const char* area) {
        float x = 0, y = 0;
        ASSERT_TRUE(View()->AreaCenter(area, x, y));
        input.PushTap(x, y);
        Frames(2);
    }
    std::string Said() const { return SpeechBalloon::Instance->labelMent[0]->text(); }
    CharacterTouchArea& Area(bool head) const {
        return head ? static_cast<CharacterTouchArea&>(*CM()->character->GetComponent<HeadCollider>())
                    : static_cast<CharacterTouchArea&>(*CM()->character->GetComponent<BodyCollider>());
    }
    void Quiet() {
        SpeechBalloon::Instance->isTerminated = true;
        CM()->ChangeAnimation(Animations::Idle);
        CM()->waitIdleAnimation = 0;
        Frames(1);
    }
};

TEST_F(TouchReactionTest, TouchingHerAfterTheFirstTenSecondsGetsAnAnnoyedCostumeLine) {
    // Play began 1.5 s ago: still inside the first cooldown.
    TapArea("BodyCollider");
    EXPECT_EQ(AC().CurrentAnimation, Animations::Idle);
    Seconds(9);
    Quiet();
    const struct {
        const char* area;
        bool head;
        Animations reaction;
        const char* word;
    } cases[] = {{"BodyCollider", false, Animations::Angry, "_BODY_MENT_"}, {"HeadCollider", true, Animations::Dismissing, "_HEAD_MENT_"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        const int64_t taps = User().TotalTouchCount();
        TapArea(c.area);
        EXPECT_EQ(AC().CurrentAnimation, c.reaction);
        EXPECT_EQ(SpeechBalloon::Instance->spriteBalloon[0]->spriteName, "ui_intro_speechbubble_2");
        // One of the three lines of the costume in use (costume 1).
        bool known = false;
        for (int k = 1; k <= 3; ++k)
            known |= Said() == "[000000]" + words->Get_LocalizingWord(std::string("COSTUME_0") + c.word + std::to_string(k));
        EXPECT_TRUE(known) << Said();
        EXPECT_NEAR(Area(c.head).interval, 10, 2 * kDt);  // lowered since, in play
        // The touch also paid as a tap on the stream.
        EXPECT_EQ(User().TotalTouchCount(), taps + 1);
        Quiet();
        // Within its 10 s, the same area does nothing.
        TapArea(c.area);
        EXPECT_EQ(AC().CurrentAnimation, Animations::Idle);
        Quiet();
    }
}

TEST_F(TouchReactionTest, ATouchDuringAFeverOrAGestureSaysNothingButStartsTheCooldown) {
    Seconds(10);
    Quiet();
    W().rules.feverTime = 5;
    TapArea("BodyCollider");
    EXPECT_EQ(Said(), "");
    EXPECT_GT(Area(false).interval, 9.9f);
    W().rules.feverTime = 0;
    Seconds(10);
    Quiet();
    // The body reaction is playing: touching the head shows nothing but starts the head's cooldown.
    TapArea("BodyCollider");
    ASSERT_EQ(AC().CurrentAnimation, Animations::Angry);
    SpeechBalloon::Instance->isTerminated = true;
    Frames(1);
    TapArea("HeadCollider");
    EXPECT_EQ(AC().CurrentAnimation, Animations::Angry);
    EXPECT_EQ(Said(), "");
    EXPECT_GT(Area(true).interval, 9.9f);
}

TEST_F(TouchReactionTest, TheCooldownStandsStillOutsidePlay) {
    const float before = Area(false).interval;
    GameManager::Instance()->gameData.nGameState = GAME_STATE::READY;
    Seconds(3);
    EXPECT_FLOAT_EQ(Area(false).interval, before);
    GameManager::Instance()->gameData.nGameState = GAME_STATE::PLAY;
    Seconds(1);
    EXPECT_NEAR(Area(false).interval, before - 1, 0.05f);
}

}  // namespace
