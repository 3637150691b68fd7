/*
 * Feeds scripted touches to a small UI and checks what a button does with them: clicks, looks,
 * sounds and handlers. Input is queued first and takes effect when the engine steps, at which
 * point the router finds what lies under the finger and informs the button. Clicks are counted
 * through onClick handlers, while looks are read back from the sprite and the transform. The fade
 * of a colour takes several frames, so tests step a few more times before comparing colours,
 * whereas the state can be read right after the touch.
 */
#include "platform/UIButton.h"

#include <gtest/gtest.h>

#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/HitTest.h"
#include "platform/UIPanel.h"
#include "platform/UIRoot.h"
#include "platform/UISprite.h"
#include "platform/UITouchRouter.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Touch;
using platform::TouchPhase;
using platform::UIButton;

// The sprite's colour while its button is enabled and not pressed.
constexpr Color kWhite{255, 255, 255, 255};

// Member order matters: the engine is given pointers to the clock and the input, so both are
// declared first and outlive it, and the root and router are created through the engine. The
// middle of the screen is (540, 960), so the 200 by 100 button there covers x 440 to 640 and y 910
// to 1010.
class UIButtonTest : public ::testing::Test {
protected:
    platform::FixedFrameClock clock{0.1f};
    platform::ScriptedInput input;
    platform::Engine engine{{.clock = &clock, .input = &input}};
    GameObject* root = engine.CreateObject("UI Root");
    platform::UITouchRouter* router = root->AddComponent<platform::UITouchRouter>();
    platform::UIPanel* panel = nullptr;
    UIButton* button = nullptr;
    platform::UISprite* sprite = nullptr;
    int clicks = 0;

    void SetUp() override {
        root->AddComponent<platform::UIRoot>();
        panel = engine.CreateObject("window", &root->transform())->AddComponent<platform::UIPanel>();
        panel->depth = 1;
        GameObject* b = engine.CreateObject("btn", &panel->transform());
        sprite = b->AddComponent<platform::UISprite>();
        sprite->spriteName = "btn_base";
        sprite->SetSize(200, 100);
        // Touches are matched against the collider, so it gets the same size as the sprite.
        b->AddComponent<platform::BoxCollider>()->size = {200, 100, 0};
        button = b->AddComponent<UIButton>();
        button->onClick.push_back([this] { ++clicks; });
        // Lets the components go through their first frame before a test sends any touch.
        engine.Step();
    }

    // One frame of input for one finger. A finger that began stays down in later frames without
    // further input, until an Ended is pushed for it.
    void Frame(TouchPhase phase, float x = 540, float y = 960, int finger = 0) {
        input.Push({{Touch{finger, phase, x, y, 0, 0}}, false, false});
        engine.Step();
    }
    // The press and the release fall in separate frames, so two steps are needed for the whole
    // tap.
    void Tap(float x = 540, float y = 960, int finger = 0) {
        input.PushTap(x, y, finger);
        engine.RunFrames(2, 0.1f);
    }
    // A full-screen touch blocker in its own panel.
    GameObject* Blocker(int panelDepth) {
        // Whether it covers the button depends on the panel depth alone: above the window's 1 it
        // takes the touch, below that it does not.
        auto* p = engine.CreateObject("overlay", &root->transform())->AddComponent<platform::UIPanel>();
        p->depth = panelDepth;
        p->gameObject().AddComponent<platform::BoxCollider>()->size = {1080, 1920, 0};
        return &p->gameObject();
    }
};

TEST_F(UIButtonTest, ClicksOnlyWhenTopmostAndReleasedOnIt) {
    Tap();
    EXPECT_EQ(clicks, 1);
    Tap(900, 960);  // beside the button
    EXPECT_EQ(clicks, 1);

    GameObject* overlay = Blocker(2);
    Tap();
    EXPECT_EQ(clicks, 1);  // the dialog above takes the touch
    overlay->GetComponent<platform::UIPanel>()->depth = 0;
    Tap();
    EXPECT_EQ(clicks, 2);  // now it lies below the button's window
    overlay->SetActive(false);

    // Pressed, slid off and released elsewhere: no click, and the press look goes away.
    Frame(TouchPhase::Began);
    // No input is pushed here, so the finger is held still while the colour fades to its pressed
    // value.
    engine.RunFrames(3, 0.1f);
    EXPECT_EQ(button->state(), UIButton::State::Pressed);
    EXPECT_EQ(sprite->color(), button->pressed);
    Frame(TouchPhase::Moved, 900, 960);
    EXPECT_EQ(button->state(), UIButton::State::Normal);
    // Sliding back on brings the pressed state back, so leaving the button does not end the press.
    // What counts for a click is where the finger is lifted.
    Frame(TouchPhase::Moved, 545, 960);
    EXPECT_EQ(button->state(), UIButton::State::Pressed);
    Frame(TouchPhase::Ended, 900, 960);
    EXPECT_EQ(clicks, 2);
    engine.RunFrames(3, 0.1f);
    EXPECT_EQ(sprite->color(), kWhite);
}

TEST_F(UIButtonTest, AButtonGoneWhilePressedIsForgotten) {
    Frame(TouchPhase::Began);
    EXPECT_EQ(router->activePressCount(), 1);
    // Destroy takes effect with the step, so the release below arrives when the button no longer
    // exists. The router must have dropped the press and not call into it.
    engine.Destroy(&button->gameObject());
    engine.Step();
    Frame(TouchPhase::Ended);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(router->activePressCount(), 0);

    // A button hidden between press and release does not click either.
    GameObject* b = engine.CreateObject("again", &panel->transform());
    b->AddComponent<platform::BoxCollider>()->size = {200, 100, 0};
    auto* again = b->AddComponent<UIButton>();
    int n = 0;
    again->onClick.push_back([&] { ++n; });
    engine.Step();
    Frame(TouchPhase::Began);
    // Hiding the button ends its press for good; it is shown again after the release, and no late
    // click may follow. The tap at the end proves that it still works.
    b->SetActive(false);
    Frame(TouchPhase::Ended);
    b->SetActive(true);
    EXPECT_EQ(n, 0);
    Tap();
    EXPECT_EQ(n, 1);
}

TEST_F(UIButtonTest, ASecondRouterDoesNotDeliverTouchesTwice) {
    // Counts what the router delivers, apart from the button's own click logic, so a doubled event
    // shows even if the button were to swallow it.
    struct Counter : platform::Component, platform::IUITouchHandler {
        int presses = 0, clickEvents = 0;
        // Also called on release, with down false, which is not counted.
        void OnTouchPress(bool down, const platform::UITouchEvent&) override { presses += down ? 1 : 0; }
        void OnTouchClick(const platform::UITouchEvent&) override { ++clickEvents; }
    };
    auto* counter = button->gameObject().AddComponent<Counter>();
    engine.CreateObject("other root")->AddComponent<platform::UITouchRouter>();
    engine.Step();
    Tap();
    EXPECT_EQ(counter->presses, 1);
    EXPECT_EQ(counter->clickEvents, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIButtonTest, RightAndMiddleButtonsNeverClick) {
    // Negative finger numbers stand for mouse buttons here; -2 and -3 are refused, while 1 is a
    // real finger.
    Tap(540, 960, -2);
    Tap(540, 960, -3);
    EXPECT_EQ(clicks, 0);
    Tap(540, 960, 1);  // a second finger is an ordinary touch
    EXPECT_EQ(clicks, 1);
    // Fire applies the same rule itself and reports the refusal, so a direct call does not get
    // round it.
    EXPECT_FALSE(button->Fire(-2));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIButtonTest, DisabledButtonShowsItAtOnceAndIgnoresTouches) {
    GameObject* b = engine.CreateObject("off", &panel->transform());
    auto* spr = b->AddComponent<platform::UISprite>();
    spr->SetSize(100, 100);
    // 500 up from the middle is y = 960 - 500 = 460 on screen, where y grows downwards. This keeps
    // it clear of the fixture's button.
    spr->transform().localPosition = {0, 500, 0};
    b->AddComponent<platform::BoxCollider>()->size = {100, 100, 0};
    auto* off = b->AddComponent<UIButton>();
    int offClicks = 0;
    off->onClick.push_back([&] { ++offClicks; });
    // Called before the button's first frame, so the colour is untouched until the step and then
    // set without a fade. Enabling it later does fade, hence the three frames further down.
    off->SetIsEnabled(false);
    EXPECT_EQ(spr->color(), kWhite);
    engine.Step();  // its first frame: disabled colour without a fade
    EXPECT_EQ(spr->color(), off->disabledColor);

    Tap(540, 460);
    EXPECT_EQ(offClicks, 0);
    EXPECT_EQ(platform::HitTest(engine, 540, 460).object, b);  // it still blocks what lies behind it
    EXPECT_FALSE(off->Fire());

    off->SetIsEnabled(true);
    engine.RunFrames(3, 0.1f);
    EXPECT_EQ(spr->color(), kWhite);
    Tap(540, 460);
    EXPECT_EQ(offClicks, 1);
}

TEST_F(UIButtonTest, HandlersRunOneAtATimeWithTheCurrentButton) {
    std::vector<UIButton*> seen;
    bool nestedRan = true;
    // This runs after the fixture's own handler, so clicks is already 1. Had the inner Fire been
    // accepted, it would have been 2. Clearing the list destroys the stored handlers while one of
    // them is running, so Fire must not depend on the list staying as it was.
    button->onClick.push_back([&] {
        seen.push_back(UIButton::current);
        nestedRan = button->Fire();  // a handler clicking its own button again
        button->onClick.clear();     // changing the list while it runs
    });
    Tap();
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], button);
    EXPECT_FALSE(nestedRan);
    EXPECT_EQ(UIButton::current, nullptr);
    Tap();
    EXPECT_EQ(clicks, 1);  // the list was emptied by the handler

    // A handler may destroy its button at once.
    GameObject* doomed = engine.CreateObject("doomed", &panel->transform());
    auto* d = doomed->AddComponent<UIButton>();
    // After this handler the button is gone, yet Fire still has to return true and reset current
    // without touching its own members.
    d->onClick.push_back([&] { engine.DestroyImmediate(doomed); });
    EXPECT_TRUE(d->Fire());
    EXPECT_EQ(UIButton::current, nullptr);

    // Two fingers lifting in the same frame are one click.
    button->onClick.push_back([this] { ++clicks; });
    // Both fingers press in one frame and lift in the next. The count goes from 1 to 2, not 3.
    input.Push({{Touch{0, TouchPhase::Began, 530, 960}, Touch{1, TouchPhase::Began, 550, 960}}, false, false});
    input.Push({{Touch{0, TouchPhase::Ended, 530, 960}, Touch{1, TouchPhase::Ended, 550, 960}}, false, false});
    engine.RunFrames(2, 0.1f);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UIButtonTest, ClickSoundHookPlaysBeforeTheHandlersOfButtonsThatAskForIt) {
    std::vector<std::string> events;
    router->clickSound = [&](UIButton& b) { events.push_back("sound " + b.gameObject().name); };
    button->onClick.push_back([&] { events.push_back("handler"); });
    Tap();
    // Without playClickSound the hook is not called, even though it is set.
    EXPECT_EQ(events, (std::vector<std::string>{"handler"}));
    button->playClickSound = true;
    Tap();
    EXPECT_EQ(events, (std::vector<std::string>{"handler", "sound btn", "handler"}));
    button->SetIsEnabled(false);
    Tap();
    EXPECT_EQ(events.size(), 3u);  // a refused click makes no sound
}

TEST_F(UIButtonTest, PressScaleAndOffsetForButtonsAndTabs) {
    // A resting place away from zero shows that the offset is added to it, and that the release
    // returns to it and not to the origin.
    button->transform().localPosition = {10, 20, 0};
    Frame(TouchPhase::Began);
    // One step beyond the touch itself, to let the press look reach its full size.
    engine.Step();
    EXPECT_FLOAT_EQ(button->transform().localScale.x, button->pressedScale.x);
    EXPECT_FLOAT_EQ(button->transform().localPosition.y, 20 + button->pressedOffset.y);
    Frame(TouchPhase::Ended);
    engine.Step();
    // Compared exactly, not nearly: small leftovers would add up over many presses.
    EXPECT_EQ(button->transform().localScale, platform::Vector3::One());
    EXPECT_EQ(button->transform().localPosition, (platform::Vector3{10, 20, 0}));

    // A tab grows to 1.05 in place of the usual pressed scale and does not shift.
    button->IsTabMenu = true;
    Frame(TouchPhase::Began);
    engine.Step();
    EXPECT_EQ(button->transform().localScale, (platform::Vector3{1.05f, 1.05f, 1.05f}));
    EXPECT_EQ(button->transform().localPosition, (platform::Vector3{10, 20, 0}));
    EXPECT_EQ(sprite->color(), kWhite);  // a tab's pressed colour is white
    Frame(TouchPhase::Ended);
    engine.Step();
    EXPECT_EQ(button->transform().localScale, platform::Vector3::One());
}

TEST_F(UIButtonTest, ASpriteSetByTheGameStaysAfterStateChanges) {
    // Though set for Pressed, the name also lands in normalSprite and shows at once, while nothing
    // is pressed.
    button->SetSprite(UIButton::State::Pressed, "btn_on");
    EXPECT_EQ(button->normalSprite, "btn_on");
    EXPECT_EQ(sprite->spriteName, "btn_on");
    // The button is not told of this. On press it has to note what the widget shows, and on
    // release it puts that name back rather than its own normalSprite.
    sprite->spriteName = "btn_custom";  // written straight onto the widget
    Frame(TouchPhase::Began);
    EXPECT_EQ(sprite->spriteName, "btn_on");
    Frame(TouchPhase::Ended);
    EXPECT_EQ(sprite->spriteName, "btn_custom");
    EXPECT_EQ(clicks, 1);
}

}  // namespace
