/*
 * Drives an engine frame by frame and pins the order in which component steps, coroutines, tweens,
 * drawing, destruction and scene loads happen. Recorders and small local types append strings to
 * one shared journal, Step advances a frame, and Take hands over what was written since the last
 * Take, so a comparison covers just the calls in between. Callbacks such as onUpdate and onDestroy
 * are swapped between steps to change the engine from inside a phase. The clock, input, drawing
 * and lookup tests read the engine's state instead of the journal.
 */
#include "platform/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineFixture.h"
#include "platform/DrawContext.h"
#include "platform/Log.h"
#include "platform/Tweener.h"

namespace enginetest {
namespace {

using platform::Co;
using platform::Component;
using platform::GameObject;
using ::testing::ElementsAre;

// A tween that only writes down that it advanced.
struct NoteTween : platform::Tweener {
    // Stays null until the test assigns it after AddComponent, which is why OnUpdate checks it
    // before writing.
    Journal* journal = nullptr;
    void OnUpdate(float, bool) override {
        if (journal) journal->push_back("tween");
    }
};

struct DrawNote : Component {
    // Must be set before the first frame that draws, because Draw dereferences it without a check.
    Journal* journal = nullptr;
    void Draw(platform::DrawContext&) override { journal->push_back("draw"); }
};

// Never finishes by itself. The wait comes before the write, so starting the coroutine adds
// nothing and each later resume adds one entry. The journal must outlive it.
Co NoteEachFrame(Journal* j) {
    for (;;) {
        co_await platform::NextFrame{};
        j->push_back("sequence");
    }
}

// Same loop as NoteEachFrame, but resumed at the end of the frame, so its entry falls after
// drawing instead of between Update and LateUpdate.
Co NoteEndOfFrame(Journal* j) {
    for (;;) {
        co_await platform::YieldInstructionCache::WaitForEndOfFrame();
        j->push_back("endOfFrame");
    }
}

TEST_F(EngineTest, OneFrameRunsItsPhasesInTheDocumentedOrder) {
    engine.scenes().RegisterScene("Next", [this](platform::Engine&) { journal.push_back("build Next"); });
    engine.scenes().SubscribeSceneLoaded([this](const std::string& n) { journal.push_back("loaded " + n); });

    GameObject* obj = engine.CreateObject("obj");
    auto* rec = obj->AddComponent<Recorder>(journal, "r");
    auto* tween = obj->AddComponent<NoteTween>();
    tween->journal = &journal;
    // Looping keeps the tween running past the first step, so it still writes in the frame under
    // test.
    tween->style = platform::TweenStyle::Loop;
    obj->AddComponent<DrawNote>()->journal = &journal;
    GameObject* doomed = engine.CreateObject("doomed");
    auto* doomedRec = doomed->AddComponent<Recorder>(journal, "d");
    rec->StartCoroutine(NoteEachFrame(&journal));
    rec->StartCoroutine(NoteEndOfFrame(&journal));
    engine.Step();  // starts everything
    // Drops the Awake, OnEnable, Start and first-frame entries, so the list below holds exactly
    // one frame.
    Take();

    // Both requests are made in the middle of Update but take effect later: d still gets its
    // LateUpdate and is torn down before drawing, while the scene load waits until after
    // endOfFrame.
    doomedRec->onUpdate = [this, doomed](Recorder&) {
        engine.Destroy(doomed);
        engine.scenes().LoadScene("Next");
    };
    engine.Step();
    EXPECT_THAT(Take(), ElementsAre("r.Update", "d.Update", "sequence", "tween", "r.LateUpdate", "d.LateUpdate",
                                    "d.OnDisable", "d.OnDestroy", "draw", "endOfFrame",
                                    // the scene load tears the old scene down, builds and announces the new one
                                    "r.OnDisable", "r.OnDestroy", "build Next", "loaded Next"));
}

TEST_F(EngineTest, ComponentStepsRunInLifecycleOrder) {
    Recorder* r = Make("a");
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable"));  // at once, Start waits for the frame
    engine.Step();
    engine.Step();
    // Two steps were taken: Start appears once, Update and LateUpdate twice.
    EXPECT_THAT(Take(), ElementsAre("a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"));

    r->SetEnabled(false);
    engine.Step();
    r->SetEnabled(true);
    engine.Step();
    // The step taken while disabled adds nothing, and the second OnEnable is not followed by
    // another Start.
    EXPECT_THAT(Take(), ElementsAre("a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"));
    // Delivers OnDisable and OnDestroy before it returns, so no Step is needed before looking at
    // the journal.
    engine.DestroyImmediate(&r->gameObject());
    EXPECT_THAT(Take(), ElementsAre("a.OnDisable", "a.OnDestroy"));
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(EngineTest, StartRunsBeforeTheFirstUpdateWhenTheComponentIsCreated) {
    // Made during Start: started in the same phase, so it updates this very frame.
    Recorder* parent = Make("p");
    // Awake and OnEnable of the new component run inside this callback, while p's Start is still
    // on the stack; its own Start follows once the callback has returned.
    parent->onStart = [this](Recorder&) { Make("fromStart"); };
    engine.Step();
    EXPECT_THAT(Take(), ElementsAre("p.Awake", "p.OnEnable", "p.Start", "fromStart.Awake", "fromStart.OnEnable",
                                    "fromStart.Start", "p.Update", "fromStart.Update", "p.LateUpdate",
                                    "fromStart.LateUpdate"));

    // Made during Update: no Update, no LateUpdate before its Start in the next frame.
    Recorder* u = Make("u");
    Take();
    // Limits the callback to one new object, because u updates again in the second step.
    bool made = false;
    u->onUpdate = [&](Recorder&) {
        if (!made) Make("fromUpdate");
        made = true;
    };
    parent->onUpdate = nullptr;
    engine.Step();
    Journal first = Take();
    // Counts single entries instead of comparing the list, since the rest of this frame's journal
    // does not matter here.
    EXPECT_EQ(std::count(first.begin(), first.end(), "fromUpdate.Start"), 0);
    EXPECT_EQ(std::count(first.begin(), first.end(), "fromUpdate.LateUpdate"), 0);
    engine.Step();
    Journal second = Take();
    ASSERT_FALSE(second.empty());
    // The postponed Start goes ahead of the older components' Update calls, so it has to be the
    // very first entry of the frame.
    EXPECT_EQ(second.front(), "fromUpdate.Start");
}

TEST_F(EngineTest, StartWaitsUntilTheObjectIsActive) {
    GameObject* holder = engine.CreateObject("holder");
    // Switched off before the child is made, so the child starts its life inactive although
    // nothing ever switches the child itself off.
    holder->SetActive(false);
    Recorder* r = Make("child", &holder->transform());
    engine.Step();
    EXPECT_TRUE(Take().empty());  // not even Awake on an inactive object

    holder->SetActive(true);
    // SetActive delivers Awake and OnEnable before it returns; Start still waits for the next
    // Step.
    EXPECT_THAT(Take(), ElementsAre("child.Awake", "child.OnEnable"));
    engine.Step();
    EXPECT_THAT(Take(), ElementsAre("child.Start", "child.Update", "child.LateUpdate"));

    holder->SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("child.OnDisable"));
    // The component was never disabled itself; an inactive ancestor is enough to make this false.
    EXPECT_FALSE(r->isActiveAndEnabled());
    engine.Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(EngineTest, DestroyWaitsForTheEndOfTheFrameAndTakesTheSubtree) {
    Recorder* root = Make("root");
    Recorder* child = Make("child", &root->transform());
    Recorder* other = Make("other");
    engine.Step();
    Take();

    // Destroyed during Update: the rest of the frame still sees it, LateUpdate included.
    other->onUpdate = [this, root](Recorder&) { engine.Destroy(&root->gameObject()); };
    engine.Step();
    Journal j = Take();
    // Teardown makes two passes over the subtree, parent before child in both: all OnDisable calls
    // come first, then the OnDestroy calls.
    EXPECT_THAT(j, ElementsAre("root.Update", "child.Update", "other.Update", "root.LateUpdate", "child.LateUpdate",
                               "other.LateUpdate", "root.OnDisable", "child.OnDisable", "root.OnDestroy",
                               "child.OnDestroy"));
    EXPECT_EQ(engine.FindObject("root"), nullptr);
    EXPECT_EQ(engine.FindObject("child"), nullptr);
    // Only "other" is left; destroying root took the child along without a call of its own.
    EXPECT_EQ(engine.objectCount(), 1u);
    (void)child;
}

// Components with only one of the two steps, or neither, may stop being asked for the other;
// what they do have must still run every frame, in attachment order, around the rest.
struct OnlyUpdate : platform::Component {
    // AddComponent passes the journal through to this constructor, so the pointer is set before a
    // step can run.
    explicit OnlyUpdate(Journal& j) : journal(&j) {}
    Journal* journal;
    void Update() override { journal->push_back("only.Update"); }
};
struct OnlyLate : platform::Component {
    explicit OnlyLate(Journal& j) : journal(&j) {}
    Journal* journal;
    void LateUpdate() override { journal->push_back("late.LateUpdate"); }
};
// Takes the first place in attachment order and writes nothing, so the others must be stepped
// correctly around it.
struct NoSteps : platform::Component {};

TEST_F(EngineTest, ComponentsGetTheStepsTheyHaveEveryFrame) {
    GameObject* o = engine.CreateObject("o");
    o->AddComponent<NoSteps>();
    o->AddComponent<OnlyLate>(journal);
    // r sits on a child object but is attached between OnlyLate and OnlyUpdate. The expected lists
    // follow that attachment order across objects: r before only in Update, late before r in
    // LateUpdate.
    Make("r", &o->transform());
    o->AddComponent<OnlyUpdate>(journal);
    engine.Step();
    Take();
    for (int frame = 0; frame < 3; ++frame) {
        engine.Step();
        EXPECT_EQ(Take(), (Journal{"r.Update", "only.Update", "late.LateUpdate", "r.LateUpdate"})) << frame;
    }
    // A component added later, after others left the lists, is still stepped in order.
    o->AddComponent<OnlyUpdate>(journal);
    // The newcomer's first frame is thrown away; the check is on the settled frame after it, where
    // its entry comes second because it was attached last.
    engine.Step();
    Take();
    engine.Step();
    EXPECT_EQ(Take(), (Journal{"r.Update", "only.Update", "only.Update", "late.LateUpdate", "r.LateUpdate"}));
}

TEST_F(EngineTest, ComponentsSwitchedOffAndOnKeepTheirPlaceEvenDuringTheUpdatePhase) {
    Recorder* a = Make("a");
    Recorder* b = Make("b");
    Recorder* c = Make("c");
    Recorder* d = Make("d");
    engine.Step();
    b->gameObject().SetActive(false);
    d->gameObject().SetActive(false);
    engine.Step();  // their places are given up at the end of this frame
    Take();
    // Back on while the phase runs: d behind the walk gets its step this frame, b ahead of it
    // waits for the next; c going off and on in its own step is not stepped twice.
    a->onUpdate = [d](Recorder&) { d->gameObject().SetActive(true); };
    c->onUpdate = [b](Recorder& self) {
        b->gameObject().SetActive(true);
        self.SetEnabled(false);
        self.SetEnabled(true);
    };
    engine.Step();
    // The order is a, b, c, d. While a runs, d's turn is still to come, so d.Update follows in
    // this frame. While c runs, b's turn has passed, so b gets only its LateUpdate. Toggling
    // itself gives c an OnDisable and an OnEnable, but still a single Update.
    EXPECT_EQ(Take(), (Journal{"a.Update", "d.OnEnable", "c.Update", "b.OnEnable", "c.OnDisable", "c.OnEnable",
                               "d.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate", "d.LateUpdate"}));
    // With the callbacks gone, the next frame shows the settled order: b and d are back in their
    // old places, not appended at the end.
    a->onUpdate = nullptr;
    c->onUpdate = nullptr;
    engine.Step();
    EXPECT_EQ(Take(), (Journal{"a.Update", "b.Update", "c.Update", "d.Update", "a.LateUpdate", "b.LateUpdate",
                               "c.LateUpdate", "d.LateUpdate"}));
}

TEST_F(EngineTest, AnIdleComponentGetsNoUpdateUntilItWantsOneAgain) {
    Recorder* a = Make("a");
    Recorder* b = Make("b");
    Recorder* c = Make("c");
    engine.Step();
    // b opts out from inside its own Update, so that call still completes and the effect shows
    // from the following frame on.
    b->onUpdate = [](Recorder& self) { self.SetUpdateWanted(false); };
    engine.Step();
    Take();
    b->onUpdate = nullptr;
    engine.Step();
    // Only Update is dropped for an idle component; b keeps its LateUpdate.
    EXPECT_EQ(Take(), (Journal{"a.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
    // Woken from behind it in the order: its step comes next frame; from ahead of it: this frame.
    c->onUpdate = [b](Recorder&) { b->SetUpdateWanted(true); };
    engine.Step();
    EXPECT_EQ(Take(), (Journal{"a.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
    c->onUpdate = nullptr;
    // c's last callback has already woken b. Putting b back to idle makes sure that the b.Update
    // expected below comes from a's call in this very frame.
    b->SetUpdateWanted(false);
    a->onUpdate = [b](Recorder&) { b->SetUpdateWanted(true); };
    engine.Step();
    EXPECT_EQ(Take(), (Journal{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
    // Waking a disabled one only takes effect once it is enabled again.
    a->onUpdate = nullptr;
    b->SetUpdateWanted(false);
    b->SetEnabled(false);
    // The wish is remembered while b is disabled: this step brings no b.Update, but the one after
    // SetEnabled(true) does, without another call.
    b->SetUpdateWanted(true);
    engine.Step();
    EXPECT_EQ(Take(), (Journal{"b.OnDisable", "a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));
    b->SetEnabled(true);
    engine.Step();
    EXPECT_EQ(Take(), (Journal{"b.OnEnable", "a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
                               "c.LateUpdate"}));
}

TEST_F(EngineTest, DestroyingAComponentLeavesItsObject) {
    Recorder* r = Make("a");
    engine.Step();
    Take();
    // Destroy only marks the component: isDestroyed turns true at once, while the component stays
    // attached and even gets the Update and LateUpdate of the next step.
    engine.Destroy(r);
    EXPECT_TRUE(r->isDestroyed());
    GameObject* obj = engine.FindObject("a");
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->GetComponent<Recorder>(), r);  // still there until the frame ends
    engine.Step();
    EXPECT_THAT(Take(), ElementsAre("a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"));
    EXPECT_EQ(obj->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(engine.FindObject("a"), obj);
}

// Lookups are remembered per object; an added or removed component is seen at once, and a
// component found through an interface it implements second comes back correctly adjusted.
struct Second {
    virtual ~Second() = default;
    int mark = 7;
};
// Second is not the first base, so its part normally lies at a different address than the
// component itself, and a lookup has to convert the pointer instead of reinterpreting it.
struct Both : Component, Second {};

TEST_F(EngineTest, ComponentLookupsFollowAddedAndRemovedComponents) {
    GameObject* obj = engine.CreateObject("obj");
    // Both kinds are asked for while absent, so a remembered "not found" that outlived
    // AddComponent would fail the checks in the loop.
    EXPECT_EQ(obj->GetComponent<Both>(), nullptr);
    EXPECT_EQ(obj->GetComponent<Second>(), nullptr);
    auto* both = obj->AddComponent<Both>();
    for (int round = 0; round < 2; ++round) {  // alternating kinds, asked again
        EXPECT_EQ(obj->GetComponent<Both>(), both);
        Second* second = obj->GetComponent<Second>();
        EXPECT_EQ(second, static_cast<Second*>(both));
        ASSERT_NE(second, nullptr);
        // Reading 7 here shows that the pointer really addresses the Second part of the object.
        EXPECT_EQ(second->mark, 7);
        EXPECT_EQ(obj->GetComponent<Component>(), static_cast<Component*>(both));
    }
    engine.DestroyImmediate(both);
    // A remembered hit has to go as well, or this would return a pointer into the destroyed
    // component.
    EXPECT_EQ(obj->GetComponent<Second>(), nullptr);
    auto* again = obj->AddComponent<Both>();
    EXPECT_EQ(obj->GetComponent<Second>(), static_cast<Second*>(again));
}

TEST_F(EngineTest, ImmediateDestructionDuringUpdateSkipsTheRestOfTheFrame) {
    Recorder* a = Make("a");
    Recorder* b = Make("b");
    engine.Step();
    Take();
    // b comes after a, so its Update is still ahead when it is destroyed. Neither b.Update nor
    // b.LateUpdate may follow, though the walk over the components is already under way.
    a->onUpdate = [this, b](Recorder&) { engine.DestroyImmediate(&b->gameObject()); };
    engine.Step();
    EXPECT_THAT(Take(), ElementsAre("a.Update", "b.OnDisable", "b.OnDestroy", "a.LateUpdate"));
}

TEST_F(EngineTest, DestroyCalledFromOnDestroyHappensInTheSameFrame) {
    Recorder* a = Make("a");
    Recorder* b = Make("b");
    engine.Step();
    Take();
    // Queues b while the teardown of a is running at the end of the frame; the single Step below
    // must take both.
    a->onDestroy = [this, b](Recorder&) { engine.Destroy(&b->gameObject()); };
    engine.Destroy(&a->gameObject());
    engine.Destroy(&a->gameObject());  // twice is once
    engine.Step();
    Journal j = Take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "a.OnDestroy"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "b.OnDestroy"), 1);
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(EngineTest, DestroyingAnAncestorFromOnDestroyWaitsForTheFrameEnd) {
    Recorder* parent = Make("parent");
    Recorder* child = Make("child", &parent->transform());
    // The child asks for its parent's destruction while it is being torn down itself. The parent
    // is queued instead of being destroyed on the spot, so the child's teardown can finish and
    // OnDestroy is not entered a second time.
    child->onDestroy = [this, parent](Recorder&) { engine.DestroyImmediate(&parent->gameObject()); };
    engine.DestroyImmediate(&child->gameObject());
    EXPECT_THAT(Take(), ElementsAre("parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable",
                                    "child.OnDisable", "child.OnDestroy"));
    // The child has already left its parent, although the parent itself lives until the next Step.
    EXPECT_EQ(parent->gameObject().transform().childCount(), 0);
    EXPECT_TRUE(parent->gameObject().isDestroyQueued());
    engine.Step();
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(EngineTest, SceneLoadHappensAtTheEndOfTheFrameAndKeepsSurvivors) {
    std::vector<std::string> loaded;
    engine.scenes().SubscribeSceneLoaded([&](const std::string& n) {
        // The count is taken when the event fires, so the string tells how many objects existed at
        // the moment of the announcement.
        loaded.push_back(n + " objects=" + std::to_string(engine.objectCount()));
    });
    engine.scenes().RegisterScene("Intro", [this](platform::Engine& e) {
        Recorder* keeper = Make("keeper");
        // Called before keeperChild exists; a child attached to the survivor afterwards outlives
        // the scene load too.
        e.DontDestroyOnLoad(&keeper->gameObject());
        Make("local");
        Make("keeperChild", &keeper->transform());
        journal.push_back("built Intro");
    });
    engine.scenes().RegisterScene("Main", [this](platform::Engine&) {
        Make("mainObj");
        journal.push_back("built Main");
    });
    engine.LoadFirstScene("Intro");
    // Awake and OnEnable wait for the whole scene; the loaded event comes before any Start.
    EXPECT_THAT(Take(), ElementsAre("built Intro", "keeper.Awake", "keeper.OnEnable", "keeperChild.Awake",
                                    "keeperChild.OnEnable", "local.Awake", "local.OnEnable"));
    EXPECT_THAT(loaded, ElementsAre("Intro objects=3"));
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "Intro");
    engine.Step();
    engine.Step();
    EXPECT_NEAR(engine.time().timeSinceLevelLoad, 0.2, 1e-6);
    Take();

    // Only files the request: the active name stays "Intro" until the coming frame has run to its
    // end.
    engine.scenes().LoadScene("Main");
    EXPECT_TRUE(engine.scenes().isLoadPending());
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "Intro");
    engine.Step();
    Journal j = Take();
    // The old scene ran its whole frame first.
    EXPECT_THAT(j, ElementsAre("keeper.Update", "local.Update", "keeperChild.Update", "keeper.LateUpdate",
                               "local.LateUpdate", "keeperChild.LateUpdate", "local.OnDisable", "local.OnDestroy",
                               "built Main", "mainObj.Awake", "mainObj.OnEnable"));
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "Main");
    // keeper, keeperChild and mainObj make three; local is already gone when the event fires.
    EXPECT_EQ(loaded.back(), "Main objects=3");
    // The load resets the level clock to exactly zero, after the old scene's last frame has been
    // counted.
    EXPECT_EQ(engine.time().timeSinceLevelLoad, 0.0);
    EXPECT_NE(engine.FindObject("keeperChild"), nullptr);
    EXPECT_EQ(engine.FindObject("local"), nullptr);

    engine.Step();
    EXPECT_EQ(Take().front(), "mainObj.Start");
    EXPECT_NEAR(engine.time().timeSinceLevelLoad, 0.1, 1e-6);
    // The overall clock ignores scene loads: four steps of 0.1 give 0.4, while the level clock has
    // seen just one of them.
    EXPECT_NEAR(engine.time().time, 0.4, 1e-6);
}

TEST_F(EngineTest, ReloadingTheSameSceneRebuildsIt) {
    int builds = 0;
    engine.scenes().RegisterScene("Main", [&](platform::Engine&) {
        ++builds;
        Make("m");
    });
    engine.LoadFirstScene("Main");
    engine.Step();
    // Asking for the scene that is already active is not skipped: the builder runs a second time
    // and the old "m" is removed, which leaves one object and not two.
    engine.scenes().LoadScene("Main");
    engine.Step();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(engine.objectCount(), 1u);
}

TEST_F(EngineTest, UnknownSceneIsLoggedAndIgnored) {
    platform::LogCapture log;
    engine.scenes().RegisterScene("Main", [](platform::Engine&) {});
    engine.LoadFirstScene("Main");
    engine.scenes().LoadScene("Nowhere");
    // An unknown name is turned down when it is requested, not at the end of the frame, so nothing
    // is pending here.
    EXPECT_FALSE(engine.scenes().isLoadPending());
    engine.Step();
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "Main");
    EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST_F(EngineTest, InstantiateBuildsTheWholeResourceBeforeAwake) {
    // Looks for a grandchild by path in its own Awake. The builder attaches this component before
    // it creates Body and Title, so seenChild would be "none" if Awake ran straight from
    // AddComponent.
    struct Window : Component {
        std::string seenChild;
        void Awake() override {
            platform::Transform* t = transform().Find("Body/Title");
            seenChild = t ? t->gameObject().name : "none";
        }
    };
    engine.prefabs().Register("QuitWindow", [](GameObject& root) {
        root.AddComponent<Window>();
        root.CreateChild("Body")->CreateChild("Title");
    });
    GameObject* ui = engine.CreateObject("UI");
    ui->layer = platform::Layers::UI;
    GameObject* w = engine.Instantiate("QuitWindow", &ui->transform());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetComponent<Window>()->seenChild, "Title");
    EXPECT_EQ(w->transform().parent(), &ui->transform());
    // The builder sets no layer; even the grandchild ends up on the layer of the object the
    // instance was put under.
    EXPECT_EQ(w->transform().Find("Body/Title")->gameObject().layer, platform::Layers::UI);

    platform::LogCapture log;
    // An unregistered resource yields null and a log entry with its name, so callers have to check
    // the result.
    EXPECT_EQ(engine.Instantiate("Missing"), nullptr);
    EXPECT_TRUE(log.Contains("Missing"));
}

TEST_F(EngineTest, AResourceMadeFromAwakeIsAwakeWhenInstantiateReturns) {
    struct Popup : Component {
        bool awake = false;
        void Awake() override { awake = true; }
    };
    // Its Awake runs while the scene's objects are being woken, so Instantiate is nested in that
    // pass and still has to wake the popup before it returns.
    struct Opener : Component {
        bool popupAwake = false;
        void Awake() override {
            GameObject* p = engine().Instantiate("Popup");
            popupAwake = p && p->GetComponent<Popup>()->awake;
            // A sibling of the scene still waiting for its Awake may go at once.
            engine().DestroyImmediate(engine().FindObject("victim"));
        }
    };
    engine.prefabs().Register("Popup", [](GameObject& root) { root.AddComponent<Popup>(); });
    engine.scenes().RegisterScene("Intro", [this](platform::Engine& e) {
        e.CreateObject("opener")->AddComponent<Opener>();
        // Made after opener, so it is still waiting when opener's Awake destroys it. A component
        // that never woke gets no OnDisable or OnDestroy either, hence the empty journal below.
        Make("victim");
    });
    engine.LoadFirstScene("Intro");
    Opener* opener = engine.FindObject("opener")->GetComponent<Opener>();
    EXPECT_TRUE(opener->popupAwake);
    EXPECT_EQ(engine.FindObject("victim"), nullptr);
    EXPECT_TRUE(Take().empty());  // the victim never woke
    // The opener and the popup remain.
    EXPECT_EQ(engine.objectCount(), 2u);
}

TEST_F(EngineTest, ClockScalesFrameTimeAndCountsFrames) {
    engine.Step();
    engine.SetTimeScale(0.5f);
    engine.Step();
    engine.Step(0.4f);
    const platform::Time& t = engine.time();
    EXPECT_EQ(t.frameCount, 3);
    EXPECT_FLOAT_EQ(t.deltaTime, 0.2f);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime, 0.4f);
    // The three steps are 0.1 at scale 1, 0.1 at scale 0.5 and 0.4 at scale 0.5, which makes 0.35
    // of scaled time; the unscaled sum is 0.1 + 0.1 + 0.4 = 0.6.
    EXPECT_NEAR(t.time, 0.1 + 0.05 + 0.2, 1e-6);
    EXPECT_NEAR(t.unscaledTime, 0.6, 1e-6);
    engine.SetTimeScale(-2);
    // A negative scale is clamped to zero, so scaled time can stand still but not run backwards.
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    engine.Step(-1.0f);  // a clock that runs backwards gives an empty frame
    // Checks the unscaled clock, because at scale 0 the scaled one would stand still whatever the
    // step was.
    EXPECT_NEAR(engine.time().unscaledTime, 0.6, 1e-6);
}

TEST_F(EngineTest, EachFrameSeesItsOwnInputSnapshot) {
    platform::ScriptedInput input;
    engine.SetInputProvider(&input);
    input.PushTap(10, 20, 0);
    std::vector<std::pair<int, platform::TouchPhase>> seen;
    Recorder* r = Make("reader");
    r->onUpdate = [&](Recorder& self) {
        const platform::Input& in = self.engine().input();
        // GetTouch is asked only when there is a touch; Canceled merely fills the pair in a frame
        // without one.
        seen.emplace_back(in.touchCount(), in.touchCount() ? in.GetTouch(0).phase : platform::TouchPhase::Canceled);
    };
    engine.RunFrames(3, kDt);
    ASSERT_EQ(seen.size(), 3u);
    // One pushed tap spreads over two frames, Began and then Ended, and the third frame has no
    // touch at all.
    EXPECT_EQ(seen[0], std::make_pair(1, platform::TouchPhase::Began));
    EXPECT_EQ(seen[1], std::make_pair(1, platform::TouchPhase::Ended));
    EXPECT_EQ(seen[2].first, 0);
}

TEST_F(EngineTest, DrawingWalksActiveObjectsInTreeOrder) {
    struct Box : Component {
        void Draw(platform::DrawContext& ctx) override {
            const auto p = ctx.ToDesign(transform().position());
            ctx.Add(platform::DrawRect{{p.x, p.y, 1, 1}, {}, 0});
        }
    };
    GameObject* a = engine.CreateObject("a");
    a->AddComponent<Box>();
    GameObject* b = a->CreateChild("b");
    b->transform().localPosition = {10, 20, 0};
    b->AddComponent<Box>();
    GameObject* hidden = engine.CreateObject("hidden");
    hidden->AddComponent<Box>();
    hidden->SetActive(false);
    engine.Step();
    const auto& cmds = engine.drawList().commands;
    ASSERT_EQ(cmds.size(), 2u);
    const auto& second = std::get<platform::DrawRect>(cmds[1]);
    // World y points up and design y points down, with the world origin at (540, 960), so (10, 20)
    // lands at (550, 940).
    EXPECT_FLOAT_EQ(second.rect.x, 540 + 10);
    EXPECT_FLOAT_EQ(second.rect.y, 960 - 20);

    engine.SetDrawingEnabled(false);
    b->SetActive(false);
    engine.Step();
    EXPECT_EQ(engine.drawList().commands.size(), 2u);  // not rebuilt
    // DrawNow rebuilds the list on request even though drawing is switched off, and by now b is
    // inactive, so only a's rectangle is left.
    EXPECT_EQ(engine.DrawNow().commands.size(), 1u);
}

TEST_F(EngineTest, FindObjectSkipsInactiveAndLooksAtSurvivors) {
    GameObject* a = engine.CreateObject("same");
    a->SetActive(false);
    GameObject* kept = engine.CreateObject("keeper");
    // Only the child is handed over, yet its root moves to the persistent scene with it.
    engine.DontDestroyOnLoad(kept->CreateChild("same"));
    EXPECT_EQ(kept->scene(), &engine.scenes().persistentScene());
    EXPECT_EQ(engine.FindObject("same"), &kept->transform().GetChild(0).gameObject());
}

}  // namespace
}  // namespace enginetest
