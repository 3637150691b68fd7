/*
 * Exercises coroutines on a headless engine with fixed 0.1 s frames: when each kind of wait
 * resumes, how nested routines hand back to their caller, and what ends a routine early. Small Co
 * functions write to the shared journal, the host component adds its own Update and LateUpdate
 * entries, and the tests compare the merged order. SetUp already runs one frame, so a routine
 * started at the top of a test begins at frame 1 and a one-frame wait ends in frame 2.
 */
#include "platform/Coroutine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "EngineFixture.h"
#include "platform/CoroutineScheduler.h"
#include "platform/Log.h"

namespace enginetest {
namespace {

using platform::Co;
using platform::CoroutineHandle;
using platform::YieldInstructionCache;
using ::testing::ElementsAre;

class CoroutineTest : public EngineTest {
protected:
    // Lives in the engine, so a test that destroys its object must not use this pointer
    // afterwards.
    Recorder* host = nullptr;
    // One step takes host past its start-up calls, and Take drops their entries, so tests begin
    // with an empty journal.
    void SetUp() override {
        host = Make("host");
        engine.Step();
        Take();
    }
    // Steps until the journal gets "done"; returns the frame it came in, or -1.
    int64_t FrameOfDone(int maxFrames = 100) {
        // The whole journal is scanned after each step, so a "done" left from an earlier wait
        // would be found again at once; callers Take() before timing the next one.
        for (int i = 0; i < maxFrames; ++i) {
            engine.Step();
            for (const auto& s : journal)
                if (s == "done") return engine.time().frameCount;
        }
        return -1;
    }
};

Co Mark(Journal* j, std::string what) {
    j->push_back(what);
    co_return;
}

// Started at frame 1 with n = 3, this writes begin@1, then frame@2, frame@3 and frame@4.
Co WaitFrames(Journal* j, platform::Engine* e, int n) {
    j->push_back("begin@" + std::to_string(e->time().frameCount));
    for (int i = 0; i < n; ++i) {
        co_await platform::NextFrame{};
        j->push_back("frame@" + std::to_string(e->time().frameCount));
    }
}

TEST_F(CoroutineTest, RunsAtOnceUpToTheFirstWaitThenOnceAFrame) {
    host->StartCoroutine(WaitFrames(&journal, &engine, 3));
    EXPECT_THAT(Take(), ElementsAre("begin@1"));
    // Two frames more than the routine needs: frames 5 and 6 must hold host entries alone, which
    // shows that a finished routine is not resumed.
    engine.RunFrames(5, kDt);
    // Resumed in the sequence phase: after Update, before LateUpdate.
    EXPECT_THAT(Take(), ElementsAre("host.Update", "frame@2", "host.LateUpdate", "host.Update", "frame@3",
                                    "host.LateUpdate", "host.Update", "frame@4", "host.LateUpdate", "host.Update",
                                    "host.LateUpdate", "host.Update", "host.LateUpdate"));
    EXPECT_EQ(engine.coroutines().RunningCount(), 0u);
}

TEST_F(CoroutineTest, StartedDuringUpdateResumesNoSoonerThanTheNextFrame) {
    // The callback runs in Update, ahead of the same frame's sequence phase. That phase must pass
    // over the new routine, so begin@2 is followed by LateUpdate and frame@3 comes a frame later.
    host->onUpdate = [this](Recorder& r) {
        if (engine.time().frameCount == 2) r.StartCoroutine(WaitFrames(&journal, &engine, 1));
    };
    engine.RunFrames(2, kDt);
    EXPECT_THAT(Take(), ElementsAre("host.Update", "begin@2", "host.LateUpdate", "host.Update", "frame@3",
                                    "host.LateUpdate"));
}

Co WaitFixedStep(Journal* j) {
    co_await YieldInstructionCache::WaitForFixedUpdate();  // no fixed step here: one frame
    j->push_back("fixed");
}

TEST_F(CoroutineTest, SharedFixedStepWaitLastsOneFrame) {
    host->StartCoroutine(WaitFixedStep(&journal));
    engine.Step();
    EXPECT_THAT(Take(), ElementsAre("host.Update", "fixed", "host.LateUpdate"));
}

Co WaitSeconds(Journal* j, float s) {
    co_await YieldInstructionCache::WaitForSeconds(s);
    j->push_back("done");
}

TEST_F(CoroutineTest, WaitForSecondsCountsScaledTime) {
    struct Case {
        float seconds, timeScale;
        int64_t frame;  // started at frame 1 with 0.1 s frames
    };
    // 0.25 s needs three frames, since two reach just 0.2 s, so it ends in frame 4. At half scale
    // a frame adds 0.05 s, so 0.3 s takes six and ends in frame 7. Zero and negative waits still
    // cost one frame.
    for (const Case c : {Case{0.3f, 1, 4}, Case{0.25f, 1, 4}, Case{0.3f, 0.5f, 7}, Case{0, 1, 2}, Case{-1, 1, 2}}) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at scale " << c.timeScale);
        engine.SetTimeScale(c.timeScale);
        // The table's frames assume a start at frame 1, but later rows start later on the same
        // engine, so the elapsed frames are compared with c.frame - 1.
        const int64_t started = engine.time().frameCount;
        host->StartCoroutine(WaitSeconds(&journal, c.seconds));
        EXPECT_EQ(FrameOfDone() - started, c.frame - 1);
        Take();
    }
    // A stopped clock never ends the wait.
    engine.SetTimeScale(0);
    host->StartCoroutine(WaitSeconds(&journal, 0.1f));
    EXPECT_EQ(FrameOfDone(20), -1);
}

Co WaitRealSeconds(Journal* j, float s) {
    co_await platform::WaitForSecondsRealtime{s};
    j->push_back("done");
}

TEST_F(CoroutineTest, RealtimeWaitIgnoresTheTimeScale) {
    engine.SetTimeScale(0);
    const int64_t started = engine.time().frameCount;
    // Unscaled time still moves 0.1 s a frame, so 0.3 s is over three frames after the start.
    host->StartCoroutine(WaitRealSeconds(&journal, 0.3f));
    EXPECT_EQ(FrameOfDone() - started, 3);
}

// Both forms resume once *flag is true, as WaitWhile gets the negated test. The flag comes by
// pointer so the predicate sees later changes; it must outlive the wait.
Co WaitFlag(Journal* j, const bool* flag, bool until) {
    if (until)
        co_await platform::WaitUntil{[flag] { return *flag; }};
    else
        co_await platform::WaitWhile{[flag] { return !*flag; }};
    j->push_back("done");
}

TEST_F(CoroutineTest, ConditionWaitsResumeAtTheFirstStepWhereTheyHold) {
    for (bool until : {true, false}) {
        bool flag = true;  // already true: still waits for the next step
        host->StartCoroutine(WaitFlag(&journal, &flag, until));
        EXPECT_TRUE(journal.empty());
        engine.Step();
        EXPECT_THAT(Take(), ElementsAre("host.Update", "done", "host.LateUpdate"));

        flag = false;
        host->StartCoroutine(WaitFlag(&journal, &flag, until));
        // Three steps with the flag down must not resume the routine; the single step after
        // raising it must.
        engine.RunFrames(3, kDt);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "done"), 0);
        flag = true;
        engine.Step();
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "done"), 1);
        Take();
    }
}

Co WaitEndOfFrame(Journal* j) {
    co_await YieldInstructionCache::WaitForEndOfFrame();
    j->push_back("endOfFrame");
    co_await YieldInstructionCache::WaitForEndOfFrame();
    j->push_back("endOfFrame");
}

TEST_F(CoroutineTest, EndOfFrameWaitResumesAfterDrawingOncePerFrame) {
    // Puts the draw phase into the journal, which Recorder does not note; without it the order of
    // drawing and the end-of-frame resume could not be compared.
    struct DrawNote : platform::Component {
        Journal* j = nullptr;
        void Draw(platform::DrawContext&) override { j->push_back("draw"); }
    };
    host->gameObject().AddComponent<DrawNote>()->j = &journal;
    // Started in frame 2's Update, the first wait ends in frame 2 itself, where a NextFrame wait
    // would last until frame 3. The second must not be met by the same end of frame, so its entry
    // belongs to frame 3.
    host->onUpdate = [this](Recorder& r) {
        if (engine.time().frameCount == 2) r.StartCoroutine(WaitEndOfFrame(&journal));
    };
    engine.RunFrames(3, kDt);
    EXPECT_THAT(Take(), ElementsAre("host.Update", "host.LateUpdate", "draw", "endOfFrame",  // frame 2
                                    "host.Update", "host.LateUpdate", "draw", "endOfFrame",  // frame 3
                                    "host.Update", "host.LateUpdate", "draw"));
}

Co Child(Journal* j) {
    j->push_back("child start");
    co_await platform::NextFrame{};
    j->push_back("child end");
}

Co Parent(Journal* j) {
    j->push_back("parent start");
    co_await Child(j);  // nested: runs inside this routine
    j->push_back("parent after child");
    co_await Mark(j, "instant child");  // ends without waiting: no frame lost
    j->push_back("parent end");
}

TEST_F(CoroutineTest, NestedSequenceHandsBackToItsCallerInTheSameStep) {
    host->StartCoroutine(Parent(&journal));
    EXPECT_THAT(Take(), ElementsAre("parent start", "child start"));
    // The one NextFrame in Child is the only real wait in the whole chain, so a single step must
    // carry Parent to its end.
    engine.Step();
    EXPECT_THAT(Take(), ElementsAre("host.Update", "child end", "parent after child", "instant child", "parent end",
                                    "host.LateUpdate"));
    EXPECT_EQ(engine.coroutines().RunningCount(), 0u);
}

Co WaitForRoutine(Journal* j, CoroutineHandle other) {
    co_await other;
    j->push_back("done");
}

TEST_F(CoroutineTest, WaitingForAnotherRoutineEndsWhenItEndsOrIsStopped) {
    // Start order matters here: routines resume in the order they were started, so slow finishes
    // before its waiter is looked at in frame 4.
    const CoroutineHandle slow = host->StartCoroutine(WaitFrames(&journal, &engine, 3));
    host->StartCoroutine(WaitForRoutine(&journal, slow));
    Take();
    // WaitFrames finishes at frame 4; the waiter sees it in that same phase (it comes later).
    EXPECT_EQ(FrameOfDone(), 4);
    Take();

    // 1000 s is far beyond the frames run here, so only the StopCoroutine call can release the
    // waiter.
    const CoroutineHandle forever = host->StartCoroutine(WaitSeconds(&journal, 1000));
    host->StartCoroutine(WaitForRoutine(&journal, forever));
    engine.RunFrames(2, kDt);
    EXPECT_TRUE(host->IsCoroutineRunning(forever));
    host->StopCoroutine(forever);
    EXPECT_FALSE(host->IsCoroutineRunning(forever));
    EXPECT_NE(FrameOfDone(2), -1);
    Take();

    // An empty or finished handle is not waited for.
    host->StartCoroutine(WaitForRoutine(&journal, CoroutineHandle{}));
    // One step is the whole budget; a "done" written as early as the start passes too, since the
    // scan covers the entire journal.
    EXPECT_NE(FrameOfDone(1), -1);
}

// The tag is taken by value so the coroutine frame keeps its own copy; a reference to the caller's
// temporary string would dangle after the first wait.
Co Forever(Journal* j, std::string tag) {
    for (;;) {
        co_await platform::NextFrame{};
        j->push_back(tag);
    }
}

TEST_F(CoroutineTest, StoppedByHandleOrByName) {
    const CoroutineHandle a = host->StartCoroutine(Forever(&journal, "a"), "Co_A");
    host->StartCoroutine(Forever(&journal, "b1"), "Co_B");
    host->StartCoroutine(Forever(&journal, "b2"), "Co_B");
    const CoroutineHandle c = host->StartCoroutine(Forever(&journal, "c"), "Co_C");
    engine.Step();
    EXPECT_THAT(Take(), ElementsAre("host.Update", "a", "b1", "b2", "c", "host.LateUpdate"));

    host->StopCoroutine(a);
    host->StopCoroutine("Co_B");  // every routine of that name
    // A name that matches no routine is accepted and changes nothing.
    host->StopCoroutine("Co_Nothing");
    engine.Step();
    EXPECT_THAT(Take(), ElementsAre("host.Update", "c", "host.LateUpdate"));

    // Another component cannot stop this one's routine by handle or name.
    Recorder* other = Make("other");
    other->StopCoroutine(c);
    other->StopCoroutine("Co_C");
    EXPECT_TRUE(host->IsCoroutineRunning(c));

    host->StopAllCoroutines();
    EXPECT_EQ(engine.coroutines().RunningCount(), 0u);
}

Co StopsItself(Journal* j, Recorder* self) {
    j->push_back("before");
    co_await platform::NextFrame{};
    // Destroying a coroutine frame while its body is executing is undefined behaviour, so this
    // stop can only take effect once the routine suspends again.
    self->StopCoroutine("self");
    j->push_back("after stop, same step");  // the step finishes, then the routine is gone
    co_await platform::NextFrame{};
    j->push_back("never");
}

TEST_F(CoroutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
    host->StartCoroutine(StopsItself(&journal, host), "self");
    // The stop happens in the first of these frames; the other two give "never" the chance to show
    // up if the routine were still scheduled.
    engine.RunFrames(3, kDt);
    Journal j = Take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "after stop, same step"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "never"), 0);
    EXPECT_EQ(engine.coroutines().RunningCount(), 0u);
}

TEST_F(CoroutineTest, DestroyingOrDeactivatingTheObjectStopsItsRoutines) {
    Recorder* child = Make("child", &host->transform());
    const CoroutineHandle h1 = child->StartCoroutine(Forever(&journal, "x"));
    // Disabling only the component keeps its sequences going.
    child->SetEnabled(false);
    engine.Step();
    EXPECT_TRUE(child->IsCoroutineRunning(h1));
    child->SetEnabled(true);

    host->gameObject().SetActive(false);  // the parent: stops the child's routines too
    // Checked with no step in between: deactivation stops routines at once, unlike Destroy below.
    EXPECT_FALSE(child->IsCoroutineRunning(h1));
    // Must come before h2 is started, because an inactive object refuses new routines.
    host->gameObject().SetActive(true);

    const CoroutineHandle h2 = child->StartCoroutine(Forever(&journal, "y"));
    engine.Destroy(&child->gameObject());
    EXPECT_TRUE(engine.coroutines().IsRunning(h2));  // until the end of the frame
    engine.Step();
    // Asked through the engine, not through child, which is gone after this step.
    EXPECT_FALSE(engine.coroutines().IsRunning(h2));
    EXPECT_EQ(engine.coroutines().RunningCount(), 0u);
}

TEST_F(CoroutineTest, StartingOnAnInactiveObjectIsRefused) {
    // Must exist before the start it watches, so that the refusal is captured. The message is
    // expected to carry the routine's name.
    platform::LogCapture log;
    host->gameObject().SetActive(false);
    const CoroutineHandle h = host->StartCoroutine(Forever(&journal, "x"), "Co_X");
    EXPECT_FALSE(h);
    EXPECT_TRUE(log.Contains("Co_X"));
    EXPECT_EQ(engine.coroutines().RunningCount(), 0u);
}

Co Throws(Journal* j) {
    // Waiting first means the throw comes out of a later engine step and not out of the
    // StartCoroutine call.
    co_await Child(j);
    throw std::runtime_error("boom");
}

Co ThrowsInChild(Journal* j) {
    // The exception passes up through this co_await, so the line after it is skipped and the
    // outermost routine ends as well.
    co_await Throws(j);
    j->push_back("never");
}

TEST_F(CoroutineTest, AnEscapingExceptionIsLoggedAndEndsTheWholeRoutine) {
    platform::LogCapture log;
    host->StartCoroutine(ThrowsInChild(&journal), "Co_Throw");
    engine.RunFrames(3, kDt);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_TRUE(log.Contains("Co_Throw"));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "never"), 0);
    EXPECT_EQ(engine.coroutines().RunningCount(), 0u);
}

Co DestroysItsOwnObject(platform::Engine* e, Recorder* self, Journal* j) {
    co_await platform::NextFrame{};
    // From here on self is dangling, so the rest of the body touches only the journal, which
    // belongs to the test.
    e->DestroyImmediate(&self->gameObject());
    j->push_back("still running after destroy");
    co_await platform::NextFrame{};
    j->push_back("never");
}

TEST_F(CoroutineTest, DestroyingItsOwnObjectImmediatelyEndsTheRoutineSafely) {
    host->StartCoroutine(DestroysItsOwnObject(&engine, host, &journal));
    engine.RunFrames(3, kDt);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "never"), 0);
    EXPECT_EQ(engine.coroutines().RunningCount(), 0u);
    // Host was the only object, so destroying it leaves none.
    EXPECT_EQ(engine.objectCount(), 0u);
}

}  // namespace
}  // namespace enginetest
