/*
 * Drives tweens frame by frame and checks the value they write after each step, together with
 * their finished callbacks, enabled state and choice of target. The position tweens mostly run
 * from 0 to 100 along x, so x reads as a percentage of progress. A tween advances only when the
 * engine steps, except where a test sets the factor or resets it directly. Expected values follow
 * from frame time divided by duration, with frames of 0.1 s.
 */
#include "platform/Tweener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/TweenAlpha.h"
#include "platform/TweenColor.h"
#include "platform/TweenPosition.h"
#include "platform/TweenScale.h"

namespace enginetest {
namespace {

using platform::GameObject;
using platform::TweenPosition;
using platform::TweenStyle;
using platform::Vector3;

// Gives each test one object to tween. Tweens are added by the tests themselves, since several of
// them need the object in a certain state first.
class TweenerTest : public EngineTest {
protected:
    GameObject* obj = nullptr;
    void SetUp() override { obj = engine.CreateObject("obj"); }

    // x after each of `frames` frames.
    std::vector<float> Track(int frames) {
        std::vector<float> xs;
        for (int i = 0; i < frames; ++i) {
            engine.Step();
            xs.push_back(obj->transform().localPosition.x);
        }
        return xs;
    }
    // The tween is enabled from the start, so it plays from the next step unless the caller
    // disables it. All fields are set before any frame has run.
    TweenPosition* Move(float delay, float duration, TweenStyle style) {
        auto* t = obj->AddComponent<TweenPosition>();
        t->from = {0, 0, 0};
        t->to = {100, 0, 0};
        t->delay = delay;
        t->duration = duration;
        t->style = style;
        return t;
    }
};

// Sizes are compared first, so a run of the wrong length fails instead of being read past its end.
MATCHER_P(Near, expected, "") {
    if (arg.size() != expected.size()) return false;
    for (std::size_t i = 0; i < arg.size(); ++i)
        if (std::fabs(arg[i] - expected[i]) > 1e-3f) return false;
    return true;
}

TEST_F(TweenerTest, StylesAndDelayShapeTheProgress) {
    struct Case {
        const char* what;
        float delay, duration;
        TweenStyle style;
        std::vector<float> xs;  // after each 0.1 s frame, the tween playing from the first
    };
    // In the delayed case the first frame leaves x at -1, the second uses up the 0.2 s delay and
    // writes 0, and only then does progress begin. In the case with several ends, a frame covers
    // 0.1 / 0.04 = 2.5 durations: there, back and half-way again gives 50; a total of 5 gives 100,
    // and 7.5 gives 50 on the way back. A loop shows its full 100 before it wraps to 25.
    const std::vector<Case> cases = {
        {"once", 0, 0.4f, TweenStyle::Once, {25, 50, 75, 100, 100, 100}},
        {"once, delayed", 0.2f, 0.2f, TweenStyle::Once, {-1, 0, 50, 100, 100}},
        {"loop", 0, 0.4f, TweenStyle::Loop, {25, 50, 75, 100, 25, 50}},
        {"ping-pong", 0, 0.4f, TweenStyle::PingPong, {25, 50, 75, 100, 75, 50, 25, 0, 25}},
        {"ping-pong, several ends in one frame", 0, 0.04f, TweenStyle::PingPong, {50, 100, 50}},
        {"zero duration", 0, 0, TweenStyle::Once, {100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        obj->transform().localPosition = {-1, 0, 0};  // shows what a waiting tween leaves alone
        auto* t = Move(c.delay, c.duration, c.style);
        int finished = 0;
        t->AddOnFinished([&] { ++finished; });
        EXPECT_THAT(Track(static_cast<int>(c.xs.size())), Near(c.xs));
        // Only Once comes to an end; it calls back a single time even though more frames follow,
        // and switches itself off. The other styles keep running without reporting each round.
        EXPECT_EQ(finished, c.style == TweenStyle::Once ? 1 : 0);
        EXPECT_EQ(t->enabled(), c.style != TweenStyle::Once);
        // Removed at once, or it would go on writing the same position as the next case's tween.
        engine.DestroyImmediate(t);
    }
}

// The first finish calls all three, and with 3 calls recorded the last one restarts the tween. The
// second finish skips the one-shot and leaves 5 calls, so no third play begins. Ten frames are
// more than the two plays of two frames need.
TEST_F(TweenerTest, FinishedCallbacksRunOnceInOrderAndMayReplay) {
    auto* t = Move(0, 0.2f, TweenStyle::Once);
    std::vector<std::string> calls;
    t->AddOnFinished([&] { calls.push_back("first"); });
    t->AddOnFinished([&] { calls.push_back("oneShot"); }, true);
    t->AddOnFinished([&, t] {
        calls.push_back("replay");
        if (calls.size() < 4) {
            // Without the reset the factor would still be at its end, and there would be nothing
            // left to play.
            t->ResetToBeginning();
            t->PlayForward();
        }
    });
    engine.RunFrames(10, kDt);
    EXPECT_THAT(calls, ::testing::ElementsAre("first", "oneShot", "replay", "first", "replay"));
    EXPECT_FALSE(t->isPlaying());
}

TEST_F(TweenerTest, ResetAndPlayReverseRunBackFromTheEnd) {
    auto* t = Move(0, 0.2f, TweenStyle::Once);
    engine.RunFrames(3, kDt);
    ASSERT_FALSE(t->enabled());
    EXPECT_FLOAT_EQ(obj->transform().localPosition.x, 100);

    // Sets the direction before the reset, because the reset picks its end by direction.
    t->PlayReverse();
    t->ResetToBeginning();  // the beginning of a reverse play is the end
    EXPECT_FLOAT_EQ(obj->transform().localPosition.x, 100);
    EXPECT_EQ(t->direction(), -1);
    // Two frames cover the 0.2 s, and the third shows that x rests at 0.
    EXPECT_THAT(Track(3), Near(std::vector<float>{50, 0, 0}));
    EXPECT_FALSE(t->enabled());

    // The delay counts again after a reset (it fills the whole first frame here).
    t->delay = 0.1f;
    t->PlayForward();
    t->ResetToBeginning();
    EXPECT_THAT(Track(3), Near(std::vector<float>{0, 50, 100}));
}

// Frames spent inactive do not count towards progress. At half speed a frame adds 0.05 / 0.4 =
// 0.125, hence 12.5 and 25. A time scale of 0 holds the factor at 0.25 until ignoreTimeScale lets
// a full frame add 0.1 / 0.4.
TEST_F(TweenerTest, WaitsForActiveObjectAndFollowsTheTimeScale) {
    auto* t = Move(0, 0.4f, TweenStyle::Once);
    obj->SetActive(false);
    engine.RunFrames(2, kDt);
    EXPECT_FLOAT_EQ(obj->transform().localPosition.x, 0);
    obj->SetActive(true);
    engine.SetTimeScale(0.5f);
    EXPECT_THAT(Track(2), Near(std::vector<float>{12.5f, 25}));

    engine.SetTimeScale(0);
    engine.Step();
    EXPECT_NEAR(t->tweenFactor(), 0.25f, 1e-4f);
    t->ignoreTimeScale = true;
    engine.Step();
    EXPECT_NEAR(t->tweenFactor(), 0.5f, 1e-4f);
}

TEST_F(TweenerTest, MethodAndCurveReshapeTheFactor) {
    auto* t = Move(0, 1, TweenStyle::Once);
    // Setting the factor works on a disabled tween too and writes the value at once, so no frame
    // is needed.
    t->SetEnabled(false);
    struct Case {
        platform::TweenMethod method;
        float at, expected;
    };
    // The numbers fit sine easing: 1 - sin(45 degrees) = 0.29289 for EaseIn at one half, sin(45
    // degrees) = 0.70711 for EaseOut, and 0.25 - 1 / (2 * pi) = 0.09085 for EaseInOut at a
    // quarter.
    for (const Case c : {Case{platform::TweenMethod::Linear, 0.25f, 25}, Case{platform::TweenMethod::EaseIn, 0.5f, 29.289f},
                         Case{platform::TweenMethod::EaseOut, 0.5f, 70.711f},
                         Case{platform::TweenMethod::EaseInOut, 0.5f, 50}, Case{platform::TweenMethod::EaseInOut, 0.25f, 9.085f},
                         Case{platform::TweenMethod::BounceOut, 1, 100}}) {
        t->method = c.method;
        t->SetTweenFactor(c.at);
        EXPECT_NEAR(obj->transform().localPosition.x, c.expected, 1e-2f) << static_cast<int>(c.method) << " at " << c.at;
    }
    // Back to Linear, so that the curve alone shapes the result.
    t->method = platform::TweenMethod::Linear;
    t->animationCurve = platform::AnimationCurve::EaseInOut(0, 0, 1, 1);
    t->SetTweenFactor(0.25f);
    // 3 * 0.0625 - 2 * 0.015625 = 0.15625 of the way.
    EXPECT_NEAR(obj->transform().localPosition.x, 15.625f, 1e-3f);  // 3t^2 - 2t^3
    t->animationCurve = platform::AnimationCurve({{0, 0, 0, 0}, {0.5f, 2, 0, 0}, {1, 1, 0, 0}});
    t->SetTweenFactor(0.5f);
    EXPECT_NEAR(obj->transform().localPosition.x, 200, 1e-3f);  // a curve may overshoot
}

// A target for both alpha and colour tweens that just stores what it is given. The initial 0.2 and
// opaque black are the starting values the tests below calculate with.
struct Faded : platform::Component, platform::IAlphaTarget, platform::IColorTarget {
    float alpha = 0.2f;
    platform::Color color{0, 0, 0, 255};
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
    platform::Color GetColor() const override { return color; }
    void SetColor(platform::Color c) override { color = c; }
};

TEST_F(TweenerTest, BeginHelpersStartFromTheCurrentValue) {
    Faded* f = obj->AddComponent<Faded>();
    obj->transform().localPosition = {10, 0, 0};
    obj->transform().localScale = {2, 2, 1};
    // Each Begin takes the current value as its start, so the state must be set up before. After
    // one of two frames all are half-way: 10 to 30 gives 20, 2 to 4 gives 3, and 0.2 to 1 gives
    // 0.6.
    platform::TweenPosition::Begin(*obj, 0.2f, {30, 0, 0});
    platform::TweenScale::Begin(*obj, 0.2f, {4, 4, 1});
    platform::TweenAlpha* a = platform::TweenAlpha::Begin(*obj, 0.2f, 1);
    platform::TweenColor::Begin(*obj, 0.2f, {255, 100, 0, 55});
    EXPECT_FLOAT_EQ(a->from, 0.2f);
    engine.Step();
    EXPECT_FLOAT_EQ(obj->transform().localPosition.x, 20);
    EXPECT_FLOAT_EQ(obj->transform().localScale.y, 3);
    EXPECT_FLOAT_EQ(f->alpha, 0.6f);
    // Channels are rounded to the nearest whole number: half of 255 is 127.5 and becomes 128,
    // while alpha goes from 255 towards 55 and reaches 155.
    EXPECT_EQ(f->color, (platform::Color{128, 50, 0, 155}));
    engine.Step();
    EXPECT_FLOAT_EQ(f->alpha, 1);
    EXPECT_EQ(f->color, (platform::Color{255, 100, 0, 55}));

    // Beginning again reuses the component and forgets old callbacks.
    int calls = 0;
    auto* again = platform::TweenPosition::Begin(*obj, 0, {50, 0, 0});
    again->AddOnFinished([&] { ++calls; });
    EXPECT_EQ(again, obj->GetComponent<platform::TweenPosition>());
    engine.Step();
    EXPECT_FLOAT_EQ(obj->transform().localPosition.x, 50);  // zero duration: done at the next tick
    EXPECT_EQ(calls, 1);
}

// The tween's target is looked up again when the object's components change: one added after
// the tween started gets the value, and after it is destroyed its successor does.
TEST_F(TweenerTest, ATweenFollowsTargetsThatComeAndGo) {
    // No alpha target exists yet; the tween has to keep running without one.
    platform::TweenAlpha* a = platform::TweenAlpha::Begin(*obj, 1.0f, 1);
    a->from = 0.5f;  // every value it sets is then above a new target's own 0.2
    engine.Step();
    Faded* first = obj->AddComponent<Faded>();
    engine.Step();
    EXPECT_GT(first->alpha, 0.2f);
    EXPECT_FLOAT_EQ(first->alpha, a->value());
    // Must go at once: with both present, the second would not show that the tween dropped the
    // first.
    engine.DestroyImmediate(first);
    Faded* second = obj->AddComponent<Faded>();
    engine.Step();
    EXPECT_GT(second->alpha, 0.2f);
    EXPECT_FLOAT_EQ(second->alpha, a->value());
}

TEST_F(TweenerTest, AnExplicitTargetWinsOverTheObjectsOwn) {
    Faded* own = obj->AddComponent<Faded>();
    Faded* other = engine.CreateObject("other")->AddComponent<Faded>();
    auto* a = obj->AddComponent<platform::TweenAlpha>();
    a->from = 0;
    a->to = 1;
    a->duration = 0.2f;
    // The object's own Faded stays at 0.2, so an explicit target replaces the usual lookup and is
    // not served in addition to it.
    a->target = other;
    engine.Step();
    EXPECT_FLOAT_EQ(other->alpha, 0.5f);
    EXPECT_FLOAT_EQ(own->alpha, 0.2f);
    EXPECT_FLOAT_EQ(a->value(), 0.5f);
}

}  // namespace
}  // namespace enginetest
