#include "platform/UIScrollView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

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

// The content's bounds, corner by corner through each widget's world placement and back into
// the view's: what bounds() must give, bit for bit, however the view and its rows are placed.
platform::LocalRect CornerByCorner(const platform::UIScrollView& v) {
    bool any = false;
    platform::LocalRect b;
    for (platform::UIWidget* w : v.gameObject().GetComponentsInChildren<platform::UIWidget>()) {
        if (!w->enabled() || &w->gameObject() == &v.gameObject()) continue;
        const platform::LocalRect r = w->localRect();
        for (const auto& [x, y] : {std::pair{r.xMin, r.yMin}, {r.xMax, r.yMin}, {r.xMin, r.yMax}, {r.xMax, r.yMax}}) {
            const Vector3 p = v.transform().InverseTransformPoint(w->transform().TransformPoint({x, y, 0}));
            if (!any) b = {p.x, p.y, p.x, p.y};
            any = true;
            b = {std::min(b.xMin, p.x), std::min(b.yMin, p.y), std::max(b.xMax, p.x), std::max(b.yMax, p.y)};
        }
    }
    return b;
}

TEST_F(UIScrollViewTest, BoundsFollowTheViewAndItsRowsWhereverTheyStand) {
    platform::Transform& list = panel->transform();
    platform::Transform& row1 = engine.FindObject("row1")->transform();
    // Row 3 goes under a turned, scaled holder inside the list.
    GameObject* holder = engine.CreateObject("holder", &list);
    engine.FindObject("row3")->transform().SetParent(&holder->transform(), false);
    struct Case {
        const char* what;
        std::function<void()> place;
    };
    const Case cases[] = {
        {"as built", [] {}},
        {"the list moved", [&] { list.localPosition = {37.5f, -12.25f, 0}; }},
        {"the list turned and scaled", [&] { list.localEulerAngles.z = 17; list.localScale = {1.3f, 0.7f, 1}; }},
        {"a row turned", [&] { row1.localEulerAngles.z = -33; }},
        {"a row in a turned holder", [&] { holder->transform().localEulerAngles.z = 41; holder->transform().localScale = {0.6f, 1.9f, 1}; }},
        {"the root moved", [&] { root->transform().localPosition = {-210, 95, 0}; root->transform().localScale = {0.8f, 0.8f, 1}; }},
        {"the list scaled to nothing", [&] { list.localScale = {0, 0, 1}; }},
    };
    for (const Case& c : cases) {
        c.place();
        const platform::LocalRect want = CornerByCorner(*view), got = view->bounds();
        EXPECT_EQ(got.xMin, want.xMin) << c.what;
        EXPECT_EQ(got.yMin, want.yMin) << c.what;
        EXPECT_EQ(got.xMax, want.xMax) << c.what;
        EXPECT_EQ(got.yMax, want.yMax) << c.what;
    }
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
