/*
 * Drives the streamer's speech balloon in the running main scene and checks its text, side, size
 * and lifetime. FakeChat takes the place of the chat behind SpeechBalloon::links: the balloon
 * silences questions through it on opening, restarts them on closing, and asks it whether the
 * donation popup is open. Time moves only when a test steps frames, so each lifetime is checked by
 * stepping to just before and just after its end.
 */
#include "StreamerFixture.h"

#include "broadcast/BroadcastWindow.h"
#include "broadcast/MainMissionBanner.h"
#include "platform/DesignSpace.h"
#include "platform/Transform.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"

namespace {

// The chat's question weight and the donation popup, as the balloon sees them.
class FakeChat : public SpeechBalloonLinks {
public:
    // Hands out the address of the field, so the balloon changes the weight in place. Opening sets
    // it to 0, and the UpdateCommunityTime call on closing brings it back to 30 and counts the
    // restart.
    int32_t* QuestionWeight() override { return &questions; }
    void UpdateCommunityTime() override {
        questions = 30;
        ++restarts;
    }
    bool IsDonationOpen() const override { return donation; }
    int32_t questions = 30;
    int restarts = 0;
    bool donation = false;
};

class SpeechBalloonTest : public StreamerFixture {
protected:
    void SetUp() override {
        StreamerFixture::SetUp();
        StartGame();
        SpeechBalloon::links = &chat;
        ASSERT_NE(SpeechBalloon::Instance, nullptr);
        Seconds(2);  // the greeting is over
    }
    void TearDown() override {
        // The static pointer would outlive the chat member it points to, so it is cleared before
        // the fixture goes away.
        SpeechBalloon::links = nullptr;
        StreamerFixture::TearDown();
    }
    SpeechBalloon& B() const { return *SpeechBalloon::Instance; }
    platform::UISprite& Shape() const { return *B().spriteBalloon[0]; }
    std::string Text() const { return B().labelMent[0]->text(); }
    bool Shown() const { return Shape().alpha() > 0 && !Text().empty(); }
    FakeChat chat;
};

TEST_F(SpeechBalloonTest, TheLaterOfTwoRequestsInOneFrameIsShownForItsOwnTime) {
    B().OpenSpeechBalloon(BalloonType::Type1, "first", 3, false);
    B().OpenSpeechBalloon(BalloonType::Type4, "second", 1, false);
    EXPECT_EQ(Text(), "[000000]second");
    EXPECT_EQ(Shape().spriteName, "ui_intro_speechbubble_3");
    // Natural size times 1.8, placed for its side (the left one mirrored).
    EXPECT_FLOAT_EQ(Shape().width(), 232 * 1.8f);
    EXPECT_EQ(Shape().transform().localPosition.x, B().isLeft ? -230.0f : 215.0f);
    EXPECT_EQ(Shape().flip == platform::UISprite::Flip::Horizontally, B().isLeft);
    EXPECT_EQ(chat.questions, 0);  // questions wait while she speaks
    Seconds(0.9f);
    EXPECT_TRUE(Shown());
    Seconds(0.2f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(chat.questions, 30);
    EXPECT_EQ(chat.restarts, 1);
    // About 4.1 seconds have now passed since both requests, beyond the 3 seconds of the first, so
    // a timer left running for it would have raised restarts to 2.
    Seconds(3);
    EXPECT_EQ(chat.restarts, 1);  // the replaced balloon never closes on its own
}

TEST_F(SpeechBalloonTest, ATutorialLineCannotBeInterruptedUntilItCloses) {
    B().OpenSpeechBalloon(BalloonType::Type2, "lesson", 1, true);
    B().OpenSpeechBalloon(BalloonType::Type1, "chatter", 1, false);
    EXPECT_EQ(Text(), "[000000]lesson");
    Seconds(1.1f);
    EXPECT_FALSE(B().isTutorialStep);
    B().OpenSpeechBalloon(BalloonType::Type1, "chatter", 1, false);
    EXPECT_EQ(Text(), "[000000]chatter");
    // Taken down at the next frame when told to.
    B().isTerminated = true;
    // Only one frame of the second asked for has passed, so the flag and not the timer must have
    // closed the balloon.
    Frames(1);
    EXPECT_FALSE(Shown());
}

TEST_F(SpeechBalloonTest, WithTheDonationPopupOpenEveryBalloonIsOnTheRight) {
    chat.donation = true;
    for (int i = 0; i < 12; ++i) {
        B().OpenSpeechBalloon(BalloonType::Type5, "thanks", 1, false);
        // The side is drawn anew for each balloon. If the popup were ignored and both sides were
        // equally likely, twelve on the right in a row would come up once in 4096 runs.
        EXPECT_FALSE(B().isLeft);
        EXPECT_FLOAT_EQ(B().labelMent[0]->transform().localPosition.y, 498);
    }
    chat.donation = false;
    int left = 0;
    for (int i = 0; i < 40; ++i) {
        B().OpenSpeechBalloon(BalloonType::Type5, "hi", 1, false);
        left += B().isLeft;
    }
    // An even draw gives about 20 of 40 on the left; the wide limits accept 6 to 34 and still
    // catch a side that is stuck.
    EXPECT_GT(left, 5);
    EXPECT_LT(left, 35);
}

TEST_F(SpeechBalloonTest, NeitherBalloonCoversTheMainMissionBanner) {
    ASSERT_NE(BroadcastWindow::Instance, nullptr);
    MainMissionBanner* banner = BroadcastWindow::Instance->mainMissionBanner;
    ASSERT_NE(banner, nullptr);
    banner->trsPlate->localPosition = MainMissionBanner::kShown;
    banner->spriteContentsBG->SetWidth(660);  // its longest line
    const platform::Rect plate = banner->spriteMainMissionBG->DesignBounds();
    const platform::Rect strip = banner->spriteContentsBG->DesignBounds();
    // Strict comparisons let rectangles share an edge: one from x 0 to 10 and another starting at
    // 10 do not overlap.
    auto overlap = [](const platform::Rect& a, const platform::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    bool sides[2] = {false, false};
    for (int i = 0; i < 40; ++i) {
        B().OpenSpeechBalloon(BalloonType::Type1, "hello", 1, false);
        Frames(1);
        sides[B().isLeft] = true;
        const platform::Rect r = Shape().DesignBounds();
        EXPECT_FALSE(overlap(r, plate)) << (B().isLeft ? "left" : "right");
        EXPECT_FALSE(overlap(r, strip)) << (B().isLeft ? "left" : "right");
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.x + r.w, platform::kDesignWidth);
    }
    // Without this, a run that drew only one side would pass and leave the other unchecked.
    EXPECT_TRUE(sides[0] && sides[1]);
}

// The broadcast screen's fever goes through its hooks: a dance, a jumping pet, a fever line.
TEST_F(SpeechBalloonTest, AFeverMakesHerDanceAndSpeakAndThePetJump) {
    Use(User().Pet, 0);
    // Use only marks the pet in the user data; Load_Pet creates the object that has to jump.
    IM()->Load_Pet(0);
    W().OnProcessProgressLive(300);
    EXPECT_GE(ToInt(AC().CurrentAnimation), ToInt(Animations::Dance_Costume_1));
    EXPECT_LE(ToInt(AC().CurrentAnimation), ToInt(Animations::Fever_13));
    EXPECT_EQ(Shape().spriteName, "ui_intro_speechbubble_4");
    EXPECT_TRUE(Text().starts_with("[000000]"));
    // The colour prefix alone is 8 characters, so a longer text means that an actual line follows
    // it.
    EXPECT_GT(Text().size(), 8u);
    EXPECT_EQ(CM()->PetLoopCount(), 1u);
    Seconds(0.6f);
    EXPECT_EQ(CM()->petAnimatorController->CurrentAnimation, PetAnimations::Jump);
    Seconds(10);
    EXPECT_EQ(W().rules.feverTime, 0);
    EXPECT_EQ(CM()->PetLoopCount(), 0u);
    EXPECT_EQ(AC().CurrentAnimation, Animations::Idle);
}

}  // namespace
