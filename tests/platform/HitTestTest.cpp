#include "platform/HitTest.h"

#include <gtest/gtest.h>

#include "HitPanels.h"
#include "platform/BoxCollider.h"

namespace enginetest {
namespace {

using platform::BoxCollider;
using platform::GameObject;

class HitTestTest : public HitPanelTest {
protected:
    // A 200 x 200 box centred on the screen centre unless moved.
    BoxCollider* MakeBox(const char* name, GameObject* panel, int depth) {
        GameObject* o = panel->CreateChild(name);
        auto* b = o->AddComponent<BoxCollider>();
        b->size = {200, 200, 0};
        b->depth = depth;
        return b;
    }
    const char* Top(float dx = 540, float dy = 960, uint32_t mask = platform::Layers::All) {
        const platform::HitResult hit = platform::HitTest(engine, dx, dy, mask);
        return hit ? hit.object->name.c_str() : "none";
    }
};

// Panels are looked up once per change of an object's components: one that clips, added after
// the first test, must clip at once, and must stop clipping when destroyed.
TEST_F(HitTestTest, PanelsAddedOrRemovedLaterCountAtOnce) {
    GameObject* root = MakePanel("root", 1);
    MakeBox("box", root, 0);
    EXPECT_STREQ(Top(), "box");
    auto* clip = root->AddComponent<Panel>();
    clip->clips = true;  // an empty rectangle far away: nothing inside it
    clip->minX = clip->maxX = -5000;
    EXPECT_STREQ(Top(), "none");
    engine.DestroyImmediate(clip);
    EXPECT_STREQ(Top(), "box");
}

TEST_F(HitTestTest, PanelDepthComesBeforeWidgetDepthThenAttachmentOrder) {
    GameObject* low = MakePanel("low", 1);
    GameObject* high = MakePanel("high", 2);
    MakeBox("lowDeep", low, 100);
    MakeBox("highShallow", high, 0);
    EXPECT_STREQ(Top(), "highShallow");

    MakeBox("highDeep", high, 5);
    EXPECT_STREQ(Top(), "highDeep");
    MakeBox("highDeepLater", high, 5);  // a tie goes to the one attached last
    EXPECT_STREQ(Top(), "highDeepLater");

    const auto all = platform::HitTestAll(engine, 540, 960);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].object->name, "highDeepLater");
    EXPECT_EQ(all[1].object->name, "highDeep");
    EXPECT_EQ(all[2].object->name, "highShallow");
    EXPECT_EQ(all[3].object->name, "lowDeep");
    EXPECT_EQ(all[3].panelDepth, 1);
    EXPECT_EQ(all[3].widgetDepth, 100);
}

TEST_F(HitTestTest, TheNearestPanelGivesTheDepthAndAWidgetMayCarryItsOwn) {
    GameObject* outer = MakePanel("outer", 10);
    GameObject* inner = MakePanel("inner", 1, outer);
    GameObject* other = MakePanel("other", 5);
    MakeBox("inInner", inner, 0);
    BoxCollider* b = MakeBox("inOther", other, 0);
    EXPECT_STREQ(Top(), "inOther");  // inner (1) counts, not outer (10)

    GameObject* w = inner->CreateChild("widget");
    w->AddComponent<BoxCollider>()->size = {200, 200, 0};
    w->AddComponent<Widget>()->d = 50;
    b->gameObject().AddComponent<Widget>()->d = 1;
    EXPECT_EQ(b->WidgetDepth(), 1);
    EXPECT_STREQ(Top(), "inOther");
    inner->GetComponent<Panel>()->depth = 5;
    EXPECT_STREQ(Top(), "widget");
}

TEST_F(HitTestTest, OnlyLiveBlockingCollidersUnderThePointCount) {
    GameObject* p = MakePanel("p", 1);
    BoxCollider* under = MakeBox("under", p, 0);
    BoxCollider* top = MakeBox("top", p, 9);
    EXPECT_STREQ(Top(), "top");

    top->blocksTouches = false;
    EXPECT_STREQ(Top(), "under");
    top->blocksTouches = true;
    top->SetEnabled(false);
    EXPECT_STREQ(Top(), "under");
    top->SetEnabled(true);
    top->gameObject().SetActive(false);
    EXPECT_STREQ(Top(), "under");
    top->gameObject().SetActive(true);

    EXPECT_STREQ(Top(540 + 99, 960), "top");  // edges are inside
    EXPECT_STREQ(Top(540 + 101, 960), "none");
    EXPECT_STREQ(Top(540, 960, platform::Layers::Mask(platform::Layers::Default)), "none");

    engine.DestroyImmediate(&top->gameObject());
    EXPECT_STREQ(Top(), "under");
    (void)under;
}

TEST_F(HitTestTest, FollowsPlacementAndPanelClipping) {
    GameObject* p = MakePanel("p", 1);
    p->transform().localPosition = {200, 300, 0};  // world y up; design y down
    p->transform().localScale = {2, 2, 1};
    BoxCollider* b = MakeBox("box", p, 0);
    b->transform().localPosition = {50, 0, 0};  // world centre (300, 300), 400 x 400
    EXPECT_STREQ(Top(540 + 300, 960 - 300), "box");
    EXPECT_STREQ(Top(540 + 300 + 190, 960 - 300 - 190), "box");
    EXPECT_STREQ(Top(540 + 300 + 210, 960 - 300), "none");

    b->transform().localEulerAngles = {0, 0, 45};
    // The box's corner now points along x: a point 270 units out is inside, one at (190, 190) is not.
    EXPECT_STREQ(Top(540 + 300 + 270, 960 - 300), "box");
    EXPECT_STREQ(Top(540 + 300 + 190, 960 - 300 - 190), "none");

    auto* clip = p->GetComponent<Panel>();
    clip->clips = true;
    clip->minX = 0;
    clip->maxX = 310;
    clip->minY = 0;
    clip->maxY = 1000;
    EXPECT_STREQ(Top(540 + 300, 960 - 300), "box");
    EXPECT_STREQ(Top(540 + 320, 960 - 300), "none");  // clipped away by its panel

    const platform::HitResult hit = platform::HitTest(engine, 540 + 300, 960 - 300);
    EXPECT_FLOAT_EQ(hit.worldPoint.x, 300);
    EXPECT_FLOAT_EQ(hit.worldPoint.y, 300);
}

TEST_F(HitTestTest, CollidersWithoutAPanelHavePanelDepthZero) {
    GameObject* loose = engine.CreateObject("loose");
    loose->AddComponent<BoxCollider>()->depth = 1000;
    GameObject* p = MakePanel("p", 1);
    MakeBox("paneled", p, 0);
    EXPECT_STREQ(Top(), "paneled");
}

}  // namespace
}  // namespace enginetest
