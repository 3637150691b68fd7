#include "StreamerFixture.h"

#include "audience/AnimationNames.h"
#include "core/Global.h"
#include "platform/Log.h"

namespace {

class CharacterAnimationTest : public StreamerFixture {
protected:
    void SetUp() override {
        StreamerFixture::SetUp();
        StartGame();
    }
    float Played() { return Animator().GetNormalizedTime(GestureLayer()); }
};

// A watched gesture plays until its state has run for its play length in passes of the clip,
// then the streamer is idle again with the idle timer at 5 s.
TEST_F(CharacterAnimationTest, GestureEndsAtItsPlayLengthAndRestartsTheIdleTimer) {
    for (Animations g : {Animations::Clapping, Animations::Angry, Animations::Fist_Pump}) {
        SCOPED_TRACE(std::string(NameOf(g)));
        const float length = Global::Get_AnimationLength(g);
        CM()->ChangeAnimation(g);
        EXPECT_EQ(CM()->waitIdleAnimation, 0);
        EXPECT_EQ(Animator().GetInteger("Animation"), ToInt(g));
        float last = 0;
        int frames = 0;
        while (AC().CurrentAnimation == g && frames < 1000) {
            EXPECT_TRUE(Animator().IsCurrentState(GestureLayer(), NameOf(g)) || frames == 0);
            last = Played();
            Frames(1);
            ++frames;
        }
        ASSERT_EQ(AC().CurrentAnimation, Animations::Idle);
        EXPECT_LT(last, length);                  // still playing the frame before
        EXPECT_GE(Played() + 1e-6f, length);      // and ended in the frame it got there
        EXPECT_EQ(Animator().GetInteger("Animation"), 0);
        EXPECT_FLOAT_EQ(CM()->waitIdleAnimation, Global::WAIT_IDLE_ANIMATION);
        Frames(1);
        EXPECT_TRUE(Animator().IsCurrentState(GestureLayer(), "Idle"));
        CM()->waitIdleAnimation = 0;
    }
}

TEST_F(CharacterAnimationTest, ReplacedGestureDropsTheOldWatchAndTheExpression) {
    CM()->ChangeAnimation(Animations::Clapping);
    CM()->OnOffEmotion(Emotions::Sad1, true);
    EXPECT_TRUE(Animator().GetBool("Sad1"));
    Seconds(0.3f);
    CM()->ChangeAnimation(Animations::Cry);
    EXPECT_EQ(AC().CurrentEmotion, Emotions::NONE);
    EXPECT_FALSE(Animator().GetBool("Sad1"));
    // Past the point where clapping would have ended, crying goes on.
    Seconds(1.4f);
    EXPECT_EQ(AC().CurrentAnimation, Animations::Cry);
    EXPECT_TRUE(Animator().IsCurrentState(GestureLayer(), "Cry"));
    Seconds(3.0f);
    EXPECT_EQ(AC().CurrentAnimation, Animations::Idle);
}

TEST_F(CharacterAnimationTest, UnwatchedGestureStaysUntilIdleIsRequested) {
    CM()->ChangeAnimation(Animations::Fever_3);
    Seconds(20);
    EXPECT_EQ(AC().CurrentAnimation, Animations::Fever_3);
    EXPECT_TRUE(Animator().IsCurrentState(GestureLayer(), "Fever_3"));
    EXPECT_GT(Played(), 5.0f);  // the dance loops on
    CM()->ChangeAnimation(Animations::Idle);
    EXPECT_FLOAT_EQ(CM()->waitIdleAnimation, Global::WAIT_IDLE_ANIMATION);
    Frames(1);
    EXPECT_TRUE(Animator().IsCurrentState(GestureLayer(), "Idle"));
}

TEST_F(CharacterAnimationTest, ByeSmilesOnlyInTheFirstCostume) {
    const struct {
        Costume costume;
        Emotions expected;
    } cases[] = {{Costume::Costume_1, Emotions::Smile1}, {Costume::Costume_4, Emotions::NONE}};
    for (const auto& c : cases) {
        User().SetCostume(c.costume);
        CM()->CreateCharacter();
        ASSERT_NE(View(), nullptr);
        EXPECT_EQ(CM()->character->name, "Character/Costume_" + std::to_string(ToInt(c.costume)));
        CM()->ChangeAnimation(Animations::Bye);
        EXPECT_EQ(AC().CurrentEmotion, c.expected);
        EXPECT_EQ(Animator().GetBool("Smile1"), c.expected == Emotions::Smile1);
        EXPECT_EQ(CM()->waitIdleAnimation, 0);
    }
    // The first costume sits 0.08 higher; the others on the seat.
    EXPECT_FLOAT_EQ(CM()->character->transform().localPosition.y, 0.0f);
}

TEST_F(CharacterAnimationTest, IdleTimerStandsStillWhilePowerSavingAndNoGestureInFever) {
    bool saving = true;
    CM()->isPowerSavingOpen = [&] { return saving; };
    CM()->waitIdleAnimation = 5;
    Seconds(3);
    EXPECT_FLOAT_EQ(CM()->waitIdleAnimation, 5);
    saving = false;
    Seconds(3);
    EXPECT_NEAR(CM()->waitIdleAnimation, 2, 0.02f);
    // It continues where it stopped: two more seconds bring a random gesture from Angry to Failed.
    Seconds(2.1f);
    const int g = ToInt(AC().CurrentAnimation);
    EXPECT_GE(g, ToInt(Animations::Angry));
    EXPECT_LE(g, ToInt(Animations::Failed));

    // In a fever the timer runs out but nothing plays, and it stays out until idle is asked for.
    CM()->ChangeAnimation(Animations::Idle);
    W().rules.feverTime = 30;
    Seconds(6);
    EXPECT_EQ(AC().CurrentAnimation, Animations::Idle);
    EXPECT_LE(CM()->waitIdleAnimation, 0);
    Seconds(2);
    EXPECT_LE(CM()->waitIdleAnimation, 0);
    EXPECT_EQ(AC().CurrentAnimation, Animations::Idle);
}

TEST_F(CharacterAnimationTest, PetLoopJumpsWaitsHalfASecondAndEndStopsEveryLoop) {
    Use(User().Pet, 6);
    IM()->Load_Pet(6);
    ASSERT_NE(CM()->pet, nullptr);
    PetAnimatorController& pet = *CM()->petAnimatorController;
    ASSERT_NE(pet.animator, nullptr);
    CM()->Start_PetAnimationLoop(PetAnimations::Jump);
    // The first jump comes half a second after the loop starts.
    Seconds(0.45f);
    EXPECT_EQ(pet.CurrentAnimation, PetAnimations::Idle);
    Seconds(0.1f);
    EXPECT_EQ(pet.CurrentAnimation, PetAnimations::Jump);
    // It lands, rests half a second and jumps again.
    int frames = 0;
    while (pet.CurrentAnimation == PetAnimations::Jump && frames < 500) Frames(1), ++frames;
    ASSERT_EQ(pet.CurrentAnimation, PetAnimations::Idle);
    Seconds(0.45f);
    EXPECT_EQ(pet.CurrentAnimation, PetAnimations::Idle);
    Seconds(0.1f);
    EXPECT_EQ(pet.CurrentAnimation, PetAnimations::Jump);

    // A second fever's loop on top: ending stops both, the pet settles and stays idle.
    CM()->Start_PetAnimationLoop(PetAnimations::Jump);
    EXPECT_EQ(CM()->PetLoopCount(), 2u);
    CM()->End_PetAnimationLoop();
    Seconds(3);
    EXPECT_EQ(pet.CurrentAnimation, PetAnimations::Idle);
    Seconds(2);
    EXPECT_EQ(pet.CurrentAnimation, PetAnimations::Idle);
}

TEST_F(CharacterAnimationTest, ParameterTextsAreNameCommaValue) {
    AC().SetInt("Animation,7");
    AC().SetBool("Smile2,true");
    AC().SetFloat("Idle,0.5");
    EXPECT_EQ(Animator().GetInteger("Animation"), 7);
    EXPECT_TRUE(Animator().GetBool("Smile2"));
    EXPECT_FLOAT_EQ(Animator().GetFloat("Idle"), 0.5f);
    platform::LogCapture log;
    AC().SetInt("Animation");
    AC().SetInt("Animation,x7");
    AC().SetBool("Smile2,yes");
    EXPECT_EQ(Animator().GetInteger("Animation"), 7);
    EXPECT_TRUE(Animator().GetBool("Smile2"));
    EXPECT_TRUE(log.Contains("malformed SetInt"));
    EXPECT_TRUE(log.Contains("malformed SetBool"));
}

}  // namespace
