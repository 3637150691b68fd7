/*
 * Checks how local position, rotation and scale compose into world values through a tree of
 * objects, and how relinking, sibling order, component lookups and singletons behave on that tree.
 * The tests build objects through the fixture's engine, change them, and compare the answers with
 * hand-worked numbers or, for kept matrices, with a product computed from scratch. Local values
 * are plain fields written directly, so world queries have to notice a change by themselves. Apart
 * from the death test, changes are made before a read-only scope is opened, since a move inside
 * one breaks its promise.
 */
#include "platform/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/Log.h"
#include "platform/Singleton.h"

namespace enginetest {
namespace {

using platform::GameObject;
using platform::Transform;
using platform::Vector3;

// The tolerance is absolute and applies per axis, which leaves room for float error from rotations
// and divisions. A failure is reported at these lines and does not stop the test, so a caller that
// loops needs a SCOPED_TRACE to show which case failed.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(EngineTest, WorldPlacementComposesThroughParents) {
    GameObject* parent = engine.CreateObject("parent");
    parent->transform().localPosition = {100, 50, 1};
    parent->transform().localEulerAngles = {0, 0, 90};
    parent->transform().localScale = {2, 2, 1};
    GameObject* child = parent->CreateChild("child");
    child->transform().localPosition = {10, 0, 0};
    // Scaled to 20, turned a quarter counter-clockwise: straight up from the parent.
    ExpectNear(child->transform().position(), {100, 70, 1});
    // Rotations add up along the chain: 90 from the parent plus 0 from the child.
    EXPECT_FLOAT_EQ(child->transform().worldRotationZ(), 90);
    ExpectNear(child->transform().lossyScale(), {2, 2, 1});
    // The inverse undoes the steps in reverse order: minus the parent's position leaves (0, 20),
    // turned back a quarter it is (20, 0), and divided by the scale of 2 it is (10, 0).
    ExpectNear(parent->transform().InverseTransformPoint({100, 70, 1}), {10, 0, 0});

    // A world position is stored as a local one, so the parent's turn and scale must be undone:
    // the offset (-100, -50) turns back to (-50, 100) and halves to (-25, 50).
    child->transform().SetPosition({0, 0, 1});
    ExpectNear(child->transform().position(), {0, 0, 1});

    // Depth composes through every level: each parent's z scale stretches what is below it.
    parent->transform().localScale = {2, 2, 3};
    // Replaces the local position that SetPosition left behind, so x and y are again those of the
    // first check. The child's depth is now 1 + 3 * 2 = 7.
    child->transform().localPosition = {10, 0, 2};
    child->transform().localScale = {1, 1, 0.5f};
    GameObject* grandchild = child->CreateChild("grandchild");
    // Both z scales apply here: 4 * 0.5 * 3 = 6 on top of the child's 7 gives 13.
    grandchild->transform().localPosition = {0, 0, 4};
    ExpectNear(grandchild->transform().position(), {100, 70, 1 + 3 * (2 + 0.5f * 4)});
    ExpectNear(child->transform().TransformPoint({0, 0, 4}), grandchild->transform().position());
}

// World matrices are kept between calls; each kind of change, at any level of a chain, must
// show in the next answer exactly as a computation from scratch gives it.
TEST_F(EngineTest, KeptWorldMatricesFollowEveryChange) {
    GameObject* a = engine.CreateObject("a");
    GameObject* b = a->CreateChild("b");
    GameObject* c = b->CreateChild("c");
    GameObject* other = engine.CreateObject("other");
    // The second parent is moved and turned so that hanging c below it really changes c's world
    // matrix; an identity parent would hide a stale answer.
    other->transform().localPosition = {-40, 7, 0};
    other->transform().localEulerAngles = {0, 0, -30};
    Transform* chain[] = {&a->transform(), &b->transform(), &c->transform()};
    // The reference answer, which uses nothing kept. It walks from the transform up to its root
    // and puts each parent's matrix on the left, so the product ends up as root * ... * parent *
    // own. This relies on a default Affine2D being the identity.
    auto fresh = [](const Transform& t) {
        platform::Affine2D m;
        for (const Transform* at = &t; at; at = at->parent())
            m = platform::Affine2D::FromTRS(at->localPosition.x, at->localPosition.y, at->localEulerAngles.z,
                                             at->localScale.x, at->localScale.y) *
                m;
        return m;
    };
    // Checks all three transforms, not just the changed one, so a change that wrongly leaks
    // upwards or fails to reach a descendant is seen. Translations get a looser bound because
    // their values are much larger than the matrix terms.
    auto expectFresh = [&](const char* what) {
        for (const Transform* t : chain) {
            const platform::Affine2D got = t->LocalToWorld(), want = fresh(*t);
            EXPECT_NEAR(got.a, want.a, 1e-4f) << what << " " << t->gameObject().name;
            EXPECT_NEAR(got.b, want.b, 1e-4f) << what << " " << t->gameObject().name;
            EXPECT_NEAR(got.c, want.c, 1e-4f) << what << " " << t->gameObject().name;
            EXPECT_NEAR(got.d, want.d, 1e-4f) << what << " " << t->gameObject().name;
            EXPECT_NEAR(got.tx, want.tx, 1e-3f) << what << " " << t->gameObject().name;
            EXPECT_NEAR(got.ty, want.ty, 1e-3f) << what << " " << t->gameObject().name;
        }
    };
    // Each entry edits one field in place, with no setter call that could announce it. The edits
    // are not undone, so every round starts from the sum of the earlier ones.
    const std::function<void(Transform&)> changes[] = {
        [](Transform& t) { t.localPosition.x += 12; },      [](Transform& t) { t.localPosition.y -= 5; },
        [](Transform& t) { t.localEulerAngles.z += 33; },  [](Transform& t) { t.localScale.x *= 1.5f; },
        [](Transform& t) { t.localScale.y *= 0.5f; },
    };
    // Also fills the kept matrices, so that the first change already has something old to replace.
    expectFresh("at first");
    for (int level = 0; level < 3; ++level)
        for (std::size_t k = 0; k < std::size(changes); ++k) {
            // Must come before the scope below, inside which nothing may move.
            changes[k](*chain[level]);
            const std::string what = "change " + std::to_string(k) + " at level " + std::to_string(level);
            // A read-only scope opened after a change sees it, however often the matrices were
            // checked in the scopes before.
            const Transform::ReadOnlyScope still;
            expectFresh(what.c_str());
            expectFresh((what + ", asked again").c_str());
        }
    // With false the local values stay as they are, so c's world matrix changes only because its
    // parent does.
    c->transform().SetParent(&other->transform(), false);
    // The new parent takes the place of a, which is no longer above c. b is still checked, and its
    // own walk still passes through a.
    chain[0] = &other->transform();
    expectFresh("under a new parent");
    c->transform().SetParent(nullptr, false);
    expectFresh("as a root");
    c->transform().SetParent(&b->transform(), false);
    a->transform().localEulerAngles.z = 180;
    expectFresh("back under a turned chain");
}

// A world check gathers a chain of parents in one walk; a chain deeper than one walk holds must
// still see a change at its top, in its middle and below a part already checked in a scope.
TEST_F(EngineTest, ADeepChainFollowsChangesAtAnyDepth) {
    // Every level sits 1 to the right of its parent, level 0 included, so level i is at x = i + 1
    // and the leaf, level 69, is at x = 70.
    constexpr int kDepth = 70;
    std::vector<GameObject*> chain{engine.CreateObject("level 0")};
    for (int i = 1; i < kDepth; ++i) chain.push_back(chain.back()->CreateChild("level " + std::to_string(i)));
    for (GameObject* o : chain) o->transform().localPosition = {1, 0, 0};
    const Transform& leaf = chain.back()->transform();
    ExpectNear(leaf.position(), {kDepth, 0, 0});
    // One round of the loop below. Moves pile up from case to case, so leafAfter depends on the
    // order of the table: x goes 170, 170, 170, 70, 73, while y goes to 7 and back to 0.
    struct Case {
        const char* what;
        int level;
        Vector3 move;
        int askedFirst;  // a level checked first in the same read-only scope, or -1
        Vector3 leafAfter;
    };
    const Case cases[] = {
        {"the top", 0, {100, 0, 0}, -1, {kDepth + 100, 0, 0}},
        {"the middle", kDepth / 2, {0, 7, 0}, -1, {kDepth + 100, 7, 0}},
        {"next to the leaf", kDepth - 2, {0, -7, 0}, -1, {kDepth + 100, 0, 0}},
        {"the top, its middle asked first", 0, {-100, 0, 0}, kDepth / 2, {kDepth, 0, 0}},
        {"deep, a level above it asked first", kDepth - 5, {3, 0, 0}, 10, {kDepth + 3, 0, 0}},
    };
    for (const Case& k : cases) {
        // The reference is to the live field, so the assignment moves the object. It happens
        // before the scope opens.
        Vector3& p = chain[static_cast<std::size_t>(k.level)]->transform().localPosition;
        p = p + k.move;
        const Transform::ReadOnlyScope still;
        // The result is dropped; the call only marks this level and its parents as checked. In the
        // last case level 10 is asked while level 65 has moved, so the leaf's walk must not stop
        // trusting too early and miss the change below level 10.
        if (k.askedFirst >= 0) chain[static_cast<std::size_t>(k.askedFirst)]->transform().LocalToWorld();
        SCOPED_TRACE(k.what);
        ExpectNear(leaf.position(), k.leafAfter);
    }
}

#ifndef NDEBUG
// A read-only scope trusts what it has checked; a parent moved inside one is caught even when
// only a sibling's walk reaches it afterwards.
TEST_F(EngineTest, MovingAParentInsideAReadOnlyScopeIsCaught) {
    GameObject* parent = engine.CreateObject("parent");
    GameObject* a = engine.CreateObject("a");
    GameObject* b = engine.CreateObject("b");
    a->transform().SetParent(&parent->transform());
    b->transform().SetParent(&parent->transform());
    // The statement runs in a child process, so the move does not affect this one. Asking a checks
    // the parent as well; b's walk then meets the parent again and finds its position changed.
    EXPECT_DEATH(
        {
            const Transform::ReadOnlyScope still;
            a->transform().LocalToWorld();
            parent->transform().localPosition.x += 5;
            b->transform().LocalToWorld();
        },
        "read-only scope");
}
#endif

// The default keeps the world placement by rewriting the local values. Under a parent at x = 100
// with scale 2, b's local position becomes ((30 - 100) / 2, 40 / 2) = (-35, 20) and its scale 1 /
// 2.
TEST_F(EngineTest, ReparentingKeepsTheWorldPlacementUnlessAskedNotTo) {
    GameObject* a = engine.CreateObject("a");
    a->transform().localPosition = {100, 0, 0};
    a->transform().localScale = {2, 2, 1};
    GameObject* b = engine.CreateObject("b");
    b->transform().localPosition = {30, 40, 0};

    b->transform().SetParent(&a->transform());
    ExpectNear(b->transform().position(), {30, 40, 0});
    ExpectNear(b->transform().localPosition, {-35, 20, 0});
    ExpectNear(b->transform().localScale, {0.5f, 0.5f, 1});
    EXPECT_EQ(a->transform().childCount(), 1);
    // Only a is left as a root; a child no longer counts as one.
    EXPECT_EQ(engine.scenes().activeScene().rootCount(), 1);

    // Keeping the local values means b jumps in the world, from (30, 40) to (-35, 20).
    b->transform().SetParent(nullptr, false);
    ExpectNear(b->transform().localPosition, {-35, 20, 0});
    EXPECT_EQ(b->scene(), &engine.scenes().activeScene());
    EXPECT_EQ(engine.scenes().activeScene().rootCount(), 2);

    // Under itself or its own child: refused.
    b->transform().SetParent(&a->transform());
    platform::LogCapture log;
    // Both calls would close a loop in the parent chain, and a walk towards the root would then
    // not end.
    a->transform().SetParent(&b->transform());
    a->transform().SetParent(&a->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_TRUE(log.Contains("SetParent refused"));
}

// An object's own flag and its effective state are separate: a hidden parent switches the child
// off and sends OnDisable without touching activeSelf, so leaving that parent is enough to switch
// it on again.
TEST_F(EngineTest, ReparentingUnderAnInactiveObjectDeactivates) {
    GameObject* hidden = engine.CreateObject("hidden");
    hidden->SetActive(false);
    Recorder* r = Make("r");
    r->gameObject().transform().SetParent(&hidden->transform());
    EXPECT_FALSE(r->gameObject().activeInHierarchy());
    EXPECT_TRUE(r->gameObject().activeSelf());
    EXPECT_EQ(Take().back(), "r.OnDisable");
    r->gameObject().transform().SetParent(nullptr);
    EXPECT_EQ(Take().back(), "r.OnEnable");
}

TEST_F(EngineTest, ChildrenKeepTheirOrderAndCanBeFoundByPath) {
    GameObject* root = engine.CreateObject("root");
    for (const char* n : {"a", "b", "c"}) root->CreateChild(n);
    root->transform().Find("b")->gameObject().CreateChild("deep")->SetActive(false);
    Transform& t = root->transform();
    // Spells the sibling order as one string, read anew at each call.
    auto names = [&t] {
        std::string s;
        for (int i = 0; i < t.childCount(); ++i) s += t.GetChild(i).gameObject().name;
        return s;
    };
    EXPECT_EQ(names(), "abc");
    t.Find("c")->SetAsFirstSibling();
    EXPECT_EQ(names(), "cab");
    // An index past the end means the last place.
    t.Find("c")->SetSiblingIndex(99);
    EXPECT_EQ(names(), "abc");
    t.GetChild(0).SetAsLastSibling();
    EXPECT_EQ(names(), "bca");
    EXPECT_EQ(t.Find("b")->GetSiblingIndex(), 0);

    ASSERT_NE(t.Find("b/deep"), nullptr);  // inactive objects are found too
    EXPECT_EQ(t.Find("b/nothing"), nullptr);
    // Find follows a path of child names, while FindDeep takes a bare name and searches below the
    // direct children too.
    EXPECT_EQ(t.FindDeep("deep"), t.Find("b/deep"));
    EXPECT_TRUE(t.Find("b/deep")->IsChildOf(t));
    EXPECT_EQ(&t.Find("b/deep")->root(), &t);
}

// Lookups start at the object itself and then go up or down. Downward searches skip inactive
// objects unless true is passed, and that includes the starting object, as mid shows once it is
// switched off.
TEST_F(EngineTest, ComponentLookupsWalkTheTree) {
    GameObject* root = engine.CreateObject("root");
    GameObject* mid = root->CreateChild("mid");
    GameObject* leaf = mid->CreateChild("leaf");
    Recorder* onLeaf = leaf->AddComponent<Recorder>(journal, "leaf");
    Recorder* onRoot = root->AddComponent<Recorder>(journal, "root");
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), onLeaf);
    EXPECT_EQ(mid->GetComponentInParent<Recorder>(), onRoot);
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), onLeaf);
    mid->SetActive(false);
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(true), onLeaf);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
}

struct Service : platform::Singleton<Service> {};

TEST_F(EngineTest, TheFirstSingletonStaysTheInstanceUntilDestroyed) {
    EXPECT_EQ(Service::Instance(), nullptr);
    Service* first = engine.CreateObject("first")->AddComponent<Service>();
    Service* second = engine.CreateObject("second")->AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), first);
    // Destroying a later one must not clear the instance, which still belongs to the first.
    engine.DestroyImmediate(&second->gameObject());
    EXPECT_EQ(Service::Instance(), first);
    engine.Destroy(&first->gameObject());
    EXPECT_EQ(Service::Instance(), first);  // until the end of the frame
    engine.Step();
    EXPECT_EQ(Service::Instance(), nullptr);
    Service* third = engine.CreateObject("third")->AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), third);
}

}  // namespace
}  // namespace enginetest
