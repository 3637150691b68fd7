#include "platform/UIScrollView.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/SpringPanel.h"
#include "platform/UIButton.h"
#include "platform/UIPanel.h"
#include "platform/UIRoot.h"
#include "platform/UISprite.h"
#include "platform/UITouchRouter.h"

namespace {

using platform::GameObject;
using platform::Touch;
using platform::TouchPhase;
using platform::Vector3;

void ExpectSameRect(const platform::Rect& a, const platform::Rect& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.w, b.w, 1e-3f);
    EXPECT_NEAR(a.h, b.h, 1e-3f);
}

// A 400 x 300 window over five 100-high rows (content 500 high, top at y 50 before reset).
class UIScrollViewTest : public ::testing::Test {
protected:
    platform::FixedFrameClock clock{1.0f / 60.0f};
    platform::ScriptedInput input;
    platform::Engine engine{{.clock = &clock, .input = &input}};
    GameObject* root = engine.CreateObject("UI Root");
    platform::UIPanel* panel = nullptr;
    platform::UIScrollView* view = nullptr;
    int rowClicks = 0;

    void SetUp() override {
        root->AddComponent<platform::UIRoot>();
        root->AddComponent<platform::UITouchRouter>();
        GameObject* list = engine.CreateObject("list", &root->transform());
        panel = list->AddComponent<platform::UIPanel>();
        panel->clipping = platform::UIPanel::Clipping::Clip;
        panel->baseClipRegion = {0, 0, 400, 300};
        view = list->AddComponent<platform::UIScrollView>();
        for (int i = 0; i < 5; ++i) {
            GameObject* row = engine.CreateObject("row" + std::to_string(i), &list->transform());
            row->transform().localPosition = {0, -100.0f * static_cast<float>(i), 0};
            auto* s = row->AddComponent<platform::UISprite>();
            s->spriteName = "row";
            s->SetSize(400, 100);
            row->AddComponent<platform::BoxCollider>()->size = {400, 100, 0};
            row->AddComponent<platform::UIButton>()->onClick.push_back([this] { ++rowClicks; });
        }
        engine.Step();
    }
    void Frame(TouchPhase phase, float x, float y) {
        input.Push({{Touch{0, phase, x, y, 0, 0}}, false, false});
        engine.Step();
    }
    float y() const { return panel->transform().localPosition.y; }
};

TEST_F(UIScrollViewTest, SpringGlidesToItsTargetAndKeepsTheWindowStill) {
    const platform::Rect window = panel->DesignClipRect();
    int finished = 0;
    auto* spring = platform::SpringPanel::Begin(panel->gameObject(), {0, 250, 0}, 8);
    spring->onFinished = [&] { ++finished; };
    float last = 250;
    int frames = 0;
    while (spring->enabled() && frames < 600) {
        engine.Step();
        ++frames;
        const float gap = std::fabs(250 - y());
        EXPECT_LE(gap, last);  // never overshoots or turns back
        last = gap;
        ExpectSameRect(panel->DesignClipRect(), window);
    }
    EXPECT_FALSE(spring->enabled());
    EXPECT_EQ(panel->transform().localPosition, (Vector3{0, 250, 0}));
    EXPECT_FLOAT_EQ(panel->clipOffsetY, -250);
    EXPECT_EQ(finished, 1);
    // About 1.2 s at strength 8 from 250 units (an exponential glide to within 0.1).
    EXPECT_GT(frames, 40);
    EXPECT_LT(frames, 90);
    engine.RunFrames(10, 1.0f / 60.0f);
    EXPECT_EQ(finished, 1);
}

TEST_F(UIScrollViewTest, ResetPutsTheContentTopAtTheWindowTop) {
    view->ResetPosition();
    EXPECT_FLOAT_EQ(y(), 100);
    EXPECT_FLOAT_EQ(panel->clipOffsetY, -100);
    EXPECT_EQ(view->ConstrainOffset(), (Vector3{0, 0, 0}));
    // A list shorter than the window also sits at the top.
    for (int i = 2; i < 5; ++i) engine.FindObject("row" + std::to_string(i))->SetActive(false);
    view->ResetPosition();
    EXPECT_FLOAT_EQ(y(), 100);
}

TEST_F(UIScrollViewTest, DragScrollsInsteadOfClickingAndGlidesOn) {
    view->ResetPosition();
    Frame(TouchPhase::Began, 540, 960);
    Frame(TouchPhase::Moved, 540, 950);  // under the threshold: still a press
    EXPECT_FALSE(view->isDragging());
    EXPECT_FLOAT_EQ(y(), 100);
    for (int i = 1; i <= 5; ++i) Frame(TouchPhase::Moved, 540, 950 - 20.0f * static_cast<float>(i));
    EXPECT_TRUE(view->isDragging());
    // Finger up 110 units in design space (y down): the content follows it upwards.
    EXPECT_FLOAT_EQ(y(), 210);
    Frame(TouchPhase::Ended, 540, 850);
    EXPECT_EQ(rowClicks, 0);
    EXPECT_GT(view->velocity().y, 0);
    const float released = y();
    engine.RunFrames(120, 1.0f / 60.0f);
    EXPECT_GT(y(), released);               // glided on
    EXPECT_EQ(view->velocity().y, 0);       // and came to rest
    EXPECT_LE(y(), 300.0f + 0.01f);         // inside: the bottom row at the window's bottom at most
    EXPECT_EQ(view->ConstrainOffset(), (Vector3{0, 0, 0}));

    // A plain tap on a row still clicks it.
    input.PushTap(540, 960);
    engine.RunFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(rowClicks, 1);
}

TEST_F(UIScrollViewTest, AListClosedMidDragStopsGettingTheDrag) {
    Frame(TouchPhase::Began, 540, 960);
    Frame(TouchPhase::Moved, 540, 900);
    EXPECT_TRUE(view->isDragging());
    engine.Destroy(&panel->gameObject());
    engine.Step();
    Frame(TouchPhase::Moved, 540, 800);
    Frame(TouchPhase::Ended, 540, 800);
    EXPECT_EQ(rowClicks, 0);
    EXPECT_EQ(platform::UITouchRouter::Instance()->activePressCount(), 0);
}

TEST_F(UIScrollViewTest, PulledPastTheEdgeItSpringsBack) {
    view->ResetPosition();
    const platform::Rect window = panel->DesignClipRect();
    Frame(TouchPhase::Began, 540, 960);
    Frame(TouchPhase::Moved, 540, 1000);  // starts the drag: 40 down
    Frame(TouchPhase::Moved, 540, 1100);  // 100 more, past the top edge: half of it
    EXPECT_FLOAT_EQ(y(), 100 - 40 - 50);
    Frame(TouchPhase::Ended, 540, 1100);
    auto* spring = panel->GetComponent<platform::SpringPanel>();
    ASSERT_NE(spring, nullptr);
    EXPECT_TRUE(spring->enabled());
    engine.RunFrames(120, 1.0f / 60.0f);
    EXPECT_FALSE(spring->enabled());
    EXPECT_FLOAT_EQ(y(), 100);
    ExpectSameRect(panel->DesignClipRect(), window);
}

}  // namespace

// The mouse wheel over the list glides it a step per notch, stops at the ends, and a wheel
// turned over nothing that scrolls leaves it alone.
TEST_F(UIScrollViewTest, TheWheelGlidesTheListAndStopsAtItsEnds) {
    view->ResetPosition();
    auto wheel = [&](float notches, float px, float py) {
        platform::InputSnapshot s;
        s.wheelY = notches;
        s.hasPointer = true;
        s.pointerX = px;
        s.pointerY = py;
        input.Push(s);
        engine.Step();
        engine.RunFrames(120, 1.0f / 60.0f);
    };
    view->wheelStep = 60;
    // About a step per notch (the glide's frames add a few per cent).
    wheel(-1, 540, 960);  // towards the player: later rows come up
    EXPECT_NEAR(y(), 160, 4);
    wheel(1, 540, 960);
    EXPECT_NEAR(y(), 100, 4);
    wheel(1, 540, 960);  // already at the top: springs back to it
    EXPECT_NEAR(y(), 100, 0.5f);
    wheel(-10, 540, 960);  // far past the end: the last row rests at the bottom
    EXPECT_NEAR(y(), 300, 0.5f);
    wheel(5, 40, 100);  // the pointer is outside the list
    EXPECT_NEAR(y(), 300, 0.5f);
    EXPECT_EQ(rowClicks, 0);
}
