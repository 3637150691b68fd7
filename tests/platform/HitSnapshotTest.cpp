#include "platform/HitSnapshot.h"

#include <gtest/gtest.h>

#include <string>

#include "HitPanels.h"
#include "platform/BoxCollider.h"

namespace enginetest {
namespace {

using platform::BoxCollider;
using platform::GameObject;

class HitSnapshotTest : public HitPanelTest {
protected:
    // A box of w x h world units at (x, y) (world units, y up, centre origin).
    BoxCollider* MakeBox(const char* name, GameObject* parent, float x, float y, float w, float h, int depth = 0) {
        GameObject* o = parent->CreateChild(name);
        o->transform().localPosition = {x, y, 0};
        auto* b = o->AddComponent<BoxCollider>();
        b->size = {w, h, 0};
        b->depth = depth;
        return b;
    }

    // Overlapping, nested, clipped, turned, tied and switched-off colliders.
    void BuildScene() {
        GameObject* back = MakePanel("back", 1);
        floor = MakeBox("floor", back, 0, 0, 1000, 1800);
        GameObject* front = MakePanel("front", 3);
        auto* clip = front->GetComponent<Panel>();
        clip->clips = true;
        clip->minX = -300;
        clip->maxX = 300;
        wide = MakeBox("wide", front, 0, 0, 800, 200);
        GameObject* inner = MakePanel("inner", 2, front);  // the nearest panel's depth counts
        MakeBox("nested", inner, 0, 300, 200, 200, 9);
        MakeBox("tie1", back, 0, -400, 200, 200, 5);
        MakeBox("tie2", back, 0, -400, 200, 200, 5);
        MakeBox("turned", back, 300, 600, 200, 200, 7)->transform().localEulerAngles = {0, 0, 45};
        MakeBox("hidden", front, 0, -600, 200, 200, 50)->gameObject().SetActive(false);
        MakeBox("off", front, 0, -600, 200, 200, 50)->SetEnabled(false);
        MakeBox("ghost", front, 0, -600, 200, 200, 50)->blocksTouches = false;
        MakeBox("flat", front, 0, -600, 200, 200, 50)->transform().localScale = {0, 0, 1};
        MakeBox("widget", back, -300, 600, 200, 200)->gameObject().AddComponent<Widget>()->d = 20;
        GameObject* world = engine.CreateObject("world");  // the Default layer
        world->AddComponent<Panel>()->depth = 9;
        MakeBox("worldBox", world, -300, -300, 200, 200);
    }

    // The snapshot's answer must be HitTest's, field for field.
    std::string Compare(const platform::HitSnapshot& snap, float wx, float wy, uint32_t mask) {
        const float dx = 540 + wx, dy = 960 - wy;
        const platform::HitResult a = snap.Test(dx, dy);
        const platform::HitResult b = platform::HitTest(engine, dx, dy, mask);
        EXPECT_EQ(a.collider, b.collider) << "at " << wx << ", " << wy;
        EXPECT_EQ(a.object, b.object);
        EXPECT_EQ(a.panelDepth, b.panelDepth);
        EXPECT_EQ(a.widgetDepth, b.widgetDepth);
        EXPECT_FLOAT_EQ(a.worldPoint.x, b.worldPoint.x);
        EXPECT_FLOAT_EQ(a.worldPoint.y, b.worldPoint.y);
        return a ? a.object->name : "none";
    }

    BoxCollider* floor = nullptr;
    BoxCollider* wide = nullptr;
};

TEST_F(HitSnapshotTest, AnswersWhatHitTestAnswers) {
    BuildScene();
    constexpr uint32_t kAll = platform::Layers::All, kUi = platform::Layers::Mask(platform::Layers::UI);
    const struct {
        float x, y;
        uint32_t mask;
        const char* top;
    } cases[] = {
        {0, 0, kAll, "wide"},             // the higher panel
        {350, 0, kAll, "floor"},          // inside wide, but its panel clips it away
        {0, 300, kAll, "nested"},         // its own panel's depth, above the floor's
        {0, -400, kAll, "tie2"},          // equal depths: the one attached last
        {300 + 130, 600, kAll, "turned"}, // the turned box's corner reaches out along x
        {300 + 90, 600 + 90, kAll, "floor"},
        {0, -600, kAll, "floor"},         // inactive, disabled, non-blocking, scaled to nothing
        {-300, 600, kAll, "widget"},      // a widget's own depth
        {-300, -300, kAll, "worldBox"},
        {-300, -300, kUi, "floor"},       // the mask leaves the Default layer out
        {500, 900, kAll, "floor"},        // edges are inside
        {0, 901, kAll, "none"},
    };
    platform::HitSnapshot all, ui;
    all.Take(engine);
    ui.Take(engine, kUi);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("expecting ") + c.top);
        EXPECT_EQ(Compare(c.mask == kUi ? ui : all, c.x, c.y, c.mask), c.top);
    }
}

// Taken again after a frame, it sees what moved, switched and came since.
TEST_F(HitSnapshotTest, ATakenAgainSnapshotFollowsTheChanges) {
    BuildScene();
    platform::HitSnapshot snap;
    snap.Take(engine);
    EXPECT_EQ(Compare(snap, 0, 0, platform::Layers::All), "wide");

    wide->transform().localPosition = {0, 700, 0};  // moved under the clip band, up top
    floor->SetEnabled(false);
    MakeBox("late", &floor->gameObject(), 0, 0, 100, 100, 1);  // under the back panel
    engine.Step();
    snap.Take(engine);
    EXPECT_EQ(Compare(snap, 0, 0, platform::Layers::All), "late");
    EXPECT_EQ(Compare(snap, 0, 700, platform::Layers::All), "wide");
    EXPECT_EQ(Compare(snap, 100, 0, platform::Layers::All), "none");  // the floor is off
    snap.Clear();
    EXPECT_FALSE(snap.taken());
    EXPECT_FALSE(snap.Test(540, 960));
}

}  // namespace
}  // namespace enginetest
