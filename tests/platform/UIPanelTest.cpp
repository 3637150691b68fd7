/*
 * Checks how panels order, clip and fade the widgets below them. Each test builds a small tree
 * with the fixture's helpers, draws one frame and compares its commands with an expected trace,
 * where S:name is a sprite, C a pushed clip and P its pop. Where touch must agree with drawing,
 * the same tree is probed through HitTest. Draw rectangles and touch points have y down with the
 * screen centre at (540, 960), while tree positions have y up.
 */
#include "platform/UIPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/HitTest.h"
#include "platform/TweenAlpha.h"
#include "platform/TweenColor.h"
#include "platform/UIRoot.h"
#include "platform/UISprite.h"
#include "UITestHelpers.h"

namespace {

using platform::GameObject;
using platform::UIPanel;
using platform::UISprite;
using Trace = std::vector<std::string>;

class UIPanelTest : public ::testing::Test {
protected:
    // The engine is given a pointer to this clock, so the clock comes first: it is built before
    // the engine and destroyed after it.
    platform::FixedFrameClock clock{0.1f};
    platform::Engine engine{{.clock = &clock}};
    GameObject* root = engine.CreateObject("UI Root");

    UIPanel* Panel(const char* name, int depth, GameObject* parent) {
        auto* p = engine.CreateObject(name, &parent->transform())->AddComponent<UIPanel>();
        p->depth = depth;
        return p;
    }
    UISprite* Sprite(const char* name, int depth, GameObject* parent, float x = 0, float y = 0) {
        auto* s = engine.CreateObject(name, &parent->transform())->AddComponent<UISprite>();
        s->spriteName = name;
        s->depth = depth;
        s->SetSize(100, 100);
        s->transform().localPosition = {x, y, 0};
        return s;
    }
};

TEST_F(UIPanelTest, PanelsDrawByDepthThenWidgetsByDepthThenTreeOrder) {
    root->AddComponent<platform::UIRoot>();
    // An older window with a higher depth than a newer one still draws on top of it.
    UIPanel* top = Panel("top", 5, root);
    UIPanel* low = Panel("low", 1, root);
    Sprite("top.b", 2, &top->gameObject());
    Sprite("top.a", 0, &top->gameObject());
    Sprite("low.tie1", 3, &low->gameObject());
    Sprite("low.tie2", 3, &low->gameObject());
    Sprite("low.first", -1, &low->gameObject());
    UIPanel* inner = Panel("inner", 3, &low->gameObject());
    Sprite("inner.x", 100, &inner->gameObject());
    Sprite("loose", 7, root);  // in no panel: the root's group, depth 0

    // The groups go by panel depth: root 0, low 1, inner 3, top 5. So loose leads in spite of its
    // own depth 7, and inner.x with depth 100 still stays below top.a with depth 0.
    EXPECT_EQ(uitest::Trace(engine.DrawNow()),
              (Trace{"S:loose", "S:low.first", "S:low.tie1", "S:low.tie2", "S:inner.x", "S:top.a", "S:top.b"}));
    // Hit testing agrees with drawing: the panel depth decides first.
    for (auto* s : {"top.a", "inner.x", "low.tie1"})
        engine.FindObject(s)->AddComponent<platform::BoxCollider>()->size = {100, 100, 0};
    EXPECT_EQ(platform::HitTest(engine, 540, 960).object->name, "top.a");
    top->depth = 0;
    EXPECT_EQ(platform::HitTest(engine, 540, 960).object->name, "inner.x");
    EXPECT_EQ(uitest::Trace(engine.DrawNow())[1], "S:top.a");  // after the root group, also depth 0
}

TEST_F(UIPanelTest, ManyWidgetsWithRepeatedDepthsDrawByDepthThenTreeOrder) {
    // A few distinct depths, and more distinct depths than a group usually holds.
    for (int kinds : {2, 5, 8, 9, 40}) {
        GameObject* top = engine.CreateObject("top");
        top->AddComponent<platform::UIRoot>();
        std::vector<std::pair<int, std::string>> made;
        for (int i = 0; i < 60; ++i) {
            // Scatters the depths so that creation order differs from draw order. With 5 kinds
            // they run from -2 to 2: i = 4 gives (28 + 1) % 5 - 2 = 2.
            const int depth = (i * 7 + i / 3) % kinds - kinds / 2;
            const std::string name = std::to_string(kinds).append(".").append(std::to_string(i));
            Sprite(name.c_str(), depth, top);
            made.emplace_back(depth, std::string("S:").append(name));
        }
        // The sort must be stable: the comparison sees only depths, and ties have to keep creation
        // order.
        std::stable_sort(made.begin(), made.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        Trace expected;
        for (const auto& m : made) expected.push_back(m.second);
        EXPECT_EQ(uitest::Trace(engine.DrawNow()), expected) << kinds << " depths";
        // The next round draws with the same engine, so this tree must be gone by then.
        engine.DestroyImmediate(top);
    }
}

TEST_F(UIPanelTest, ClippingWrapsThePanelAndNestsByIntersection) {
    UIPanel* outer = Panel("outer", 0, root);
    outer->clipping = UIPanel::Clipping::Clip;
    outer->baseClipRegion = {0, 0, 400, 200};
    Sprite("bg", 0, &outer->gameObject());
    // Far outside the clip: skipped.
    Sprite("gone", 0, &outer->gameObject(), 0, 700);
    UIPanel* inner = Panel("inner", 1, &outer->gameObject());
    inner->clipping = UIPanel::Clipping::Clip;
    inner->baseClipRegion = {150, 0, 200, 400};
    // The offset shifts the region's centre from x 150 to 160, which gives 60 to 260. The outer
    // clip ends at 200, so 140 units remain, starting at 540 + 60 = 600 on screen.
    inner->clipOffsetX = 10;
    Sprite("in", 0, &inner->gameObject(), 160, 0);

    const platform::DrawList& list = engine.DrawNow();
    // The outer clip is popped before the inner one is pushed. The two are never active together,
    // so the inner rectangle must itself be the intersection.
    EXPECT_EQ(uitest::Trace(list), (Trace{"C", "S:bg", "P", "C", "S:in", "P"}));
    const auto clips = uitest::All<platform::PushClip>(list);
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0].rect, (platform::Rect{340, 860, 400, 200}));
    // inner spans x 60..260 (local) and y -200..200, cut by the outer 200 x 100 half-sizes.
    EXPECT_EQ(clips[1].rect, (platform::Rect{600, 860, 140, 200}));

    // Points the clip hides cannot be touched.
    auto* box = engine.FindObject("in")->AddComponent<platform::BoxCollider>();
    // Large enough to cover the whole screen from x 160, so the misses below can only come from
    // the clip.
    box->size = {2000, 2000, 0};
    EXPECT_TRUE(platform::HitTest(engine, 650, 960));
    EXPECT_FALSE(platform::HitTest(engine, 650, 1200));
    EXPECT_FALSE(platform::HitTest(engine, 500, 960));  // inside outer, outside inner
}

TEST_F(UIPanelTest, AlphaMultipliesDownAndWidgetsOnThePanelObjectBelongToIt) {
    UIPanel* p = Panel("p", 0, root);
    p->clipping = UIPanel::Clipping::Clip;
    p->baseClipRegion = {0, 0, 500, 500};
    p->SetAlpha(0.5f);
    auto* own = p->gameObject().AddComponent<UISprite>();
    own->spriteName = "own";
    own->depth = 1;
    UISprite* child = Sprite("child", 0, &p->gameObject());
    child->SetAlpha(0.5f);
    UIPanel* nested = Panel("nested", 0, &p->gameObject());
    nested->SetAlpha(0.5f);
    // The nested panel has no clipping of its own, yet its sprite gets a clip pair, because the
    // parent's clip is pushed again for its group.
    Sprite("deep", 0, &nested->gameObject());

    const platform::DrawList& list = engine.DrawNow();
    // Exactly once each, inside the clip, in depth order.
    EXPECT_EQ(uitest::Trace(list), (Trace{"C", "S:child", "S:own", "P", "C", "S:deep", "P"}));
    const auto sprites = uitest::All<platform::DrawSprite>(list);
    // Sprites come in draw order: child, own, deep. A quarter of 255 is 63.75, rounded to 64.
    EXPECT_EQ(sprites[0].tint.a, 64);   // 0.5 * 0.5
    EXPECT_EQ(sprites[1].tint.a, 128);  // 0.5
    EXPECT_EQ(sprites[2].tint.a, 64);   // 0.5 * 0.5

    // At zero alpha even the clip pair is left out.
    p->SetAlpha(0);
    EXPECT_TRUE(engine.DrawNow().commands.empty());
    p->SetAlpha(1);
    p->SetEnabled(false);  // a disabled panel neither orders nor clips
    // Here own precedes child although its depth is 1 against 0: without the panel the two follow
    // tree order.
    EXPECT_EQ(uitest::Trace(engine.DrawNow()), (Trace{"S:own", "S:child", "S:deep"}));
}

TEST_F(UIPanelTest, TweensDriveWidgetAndPanelAlphaAndColour) {
    UIPanel* p = Panel("p", 0, root);
    UISprite* s = Sprite("s", 0, &p->gameObject());
    UISprite* s2 = Sprite("s2", 0, &p->gameObject());
    platform::TweenAlpha::Begin(p->gameObject(), 1.0f, 0.0f);
    auto* tint = platform::TweenColor::Begin(s->gameObject(), 1.0f, {0, 0, 0, 128});
    auto* fadeSprite = platform::TweenAlpha::Begin(s2->gameObject(), 1.0f, 0.5f);
    engine.RunFrames(5, 0.1f);
    // Half of the second has passed. The fade moves about 0.1 per frame, so the tolerance allows
    // for one frame more or less.
    EXPECT_NEAR(p->alpha(), 0.5f, 0.11f);
    EXPECT_LT(s->color().r, 170);
    EXPECT_GT(s->color().r, 90);
    EXPECT_LT(s2->alpha(), 0.85f);
    // Fifteen frames make 1.5 s, past the end of the tweens, so the values must now equal their
    // targets exactly.
    engine.RunFrames(10, 0.1f);
    EXPECT_FLOAT_EQ(p->alpha(), 0.0f);
    EXPECT_EQ(s->color(), (platform::Color{0, 0, 0, 128}));
    EXPECT_FLOAT_EQ(s2->alpha(), 0.5f);
    EXPECT_FALSE(tint->enabled());
    EXPECT_FALSE(fadeSprite->enabled());
}

}  // namespace
