#include <gtest/gtest.h>

#include <memory>

#include "platform/AnimationStateMachine.h"
#include "platform/Log.h"

namespace {

using namespace platform;

// A gesture layer chosen by an int, an expression layer chosen by bools, and a door that opens on
// a trigger and closes by itself after one pass.
std::shared_ptr<AnimatorDefinition> Definition() {
    auto d = std::make_shared<AnimatorDefinition>();
    d->parameters = {{"Animation", AnimParamType::Int, 0},
                     {"Smile", AnimParamType::Bool, 0},
                     {"Angry", AnimParamType::Bool, 0},
                     {"Open", AnimParamType::Trigger, 0}};
    AnimLayer gestures{"Animation", "Idle", {{"Idle", 2, true, ""}, {"Clapping", 0.5f, false, ""}, {"Cry", 1, false, ""}}, {}};
    gestures.transitions = {{"", "Idle", {{"Animation", AnimConditionOp::Equals, 0}}, -1},
                            {"", "Clapping", {{"Animation", AnimConditionOp::Equals, 7}}, -1},
                            {"", "Cry", {{"Animation", AnimConditionOp::Equals, 2}}, -1}};
    AnimLayer faces{"Emotion", "NONE", {{"NONE", 1, true, ""}, {"Smile", 1, true, ""}, {"Angry", 1, true, ""}}, {}};
    faces.transitions = {{"", "Smile", {{"Smile", AnimConditionOp::IsTrue, 0}}, -1},
                         {"", "Angry", {{"Angry", AnimConditionOp::IsTrue, 0}}, -1},
                         {"Smile", "NONE", {{"Smile", AnimConditionOp::IsFalse, 0}}, -1},
                         {"Angry", "NONE", {{"Angry", AnimConditionOp::IsFalse, 0}}, -1}};
    AnimLayer door{"Door", "Shut", {{"Shut", 1, true, ""}, {"Opening", 0.25f, false, ""}}, {}};
    door.transitions = {{"Shut", "Opening", {{"Open", AnimConditionOp::IsTrue, 0}}, -1}, {"Opening", "Shut", {}, 1.0f}};
    d->layers = {gestures, faces, door};
    return d;
}

TEST(AnimationStateMachine, IntSelectsStateNextStepAndNormalizedTimeCountsPasses) {
    AnimationStateMachine sm(Definition());
    const int layer = sm.GetLayerIndex("Animation");
    ASSERT_EQ(layer, 0);
    EXPECT_EQ(sm.GetLayerIndex("Nope"), -1);
    EXPECT_EQ(sm.CurrentStateName(layer), "Idle");

    sm.SetInteger("Animation", 7);
    EXPECT_TRUE(sm.IsCurrentState(layer, "Idle"));  // not before the next step
    sm.Update(0.1f);
    EXPECT_TRUE(sm.IsCurrentState(layer, "Clapping"));
    EXPECT_FLOAT_EQ(sm.GetNormalizedTime(layer), 0.0f);
    // The any-state transition does not restart the state it already is in.
    for (int i = 0; i < 6; ++i) sm.Update(0.125f);
    EXPECT_TRUE(sm.IsCurrentState(layer, "Clapping"));
    EXPECT_NEAR(sm.GetNormalizedTime(layer), 1.5f, 1e-5f);  // past one pass: not wrapped

    sm.SetInteger("Animation", 2);  // a new value interrupts at once
    sm.Update(0.1f);
    EXPECT_TRUE(sm.IsCurrentState(layer, "Cry"));
    sm.SetInteger("Animation", 0);
    sm.Update(0.1f);
    EXPECT_TRUE(sm.IsCurrentState(layer, "Idle"));
}

TEST(AnimationStateMachine, RaisedBoolHoldsItsStateAndTriggersAreUsedOnce) {
    AnimationStateMachine sm(Definition());
    const int face = sm.GetLayerIndex("Emotion"), door = sm.GetLayerIndex("Door");
    sm.SetBool("Smile", true);
    sm.Update(0.016f);
    EXPECT_EQ(sm.CurrentStateName(face), "Smile");
    // A second raised bool does not make the layer flip between the two every step.
    sm.SetBool("Angry", true);
    for (int i = 0; i < 3; ++i) {
        sm.Update(0.016f);
        EXPECT_EQ(sm.CurrentStateName(face), "Smile");
    }
    sm.SetBool("Smile", false);
    sm.Update(0.016f);  // Smile gives way: its own exit and the raised Angry
    sm.Update(0.016f);
    EXPECT_EQ(sm.CurrentStateName(face), "Angry");
    sm.SetBool("Angry", false);
    sm.Update(0.016f);
    EXPECT_EQ(sm.CurrentStateName(face), "NONE");

    sm.SetTrigger("Open");
    sm.Update(0.1f);
    EXPECT_EQ(sm.CurrentStateName(door), "Opening");
    EXPECT_FALSE(sm.GetBool("Open"));  // used up
    sm.Update(0.2f);
    EXPECT_EQ(sm.CurrentStateName(door), "Opening");  // exit time is one pass (0.25 s)
    sm.Update(0.1f);
    EXPECT_EQ(sm.CurrentStateName(door), "Shut");
    sm.Update(1.0f);
    EXPECT_EQ(sm.CurrentStateName(door), "Shut");  // the trigger does not fire again
}

TEST(AnimationStateMachine, AStateReachedByItsExitTimeTakesAWayOutThatAlreadyHolds) {
    // Wave plays once into Rest; Rest leaves for Bow as soon as Polite is raised, which it
    // already was while Wave played (no parameter changes between the two steps).
    auto d = std::make_shared<AnimatorDefinition>();
    d->parameters = {{"Polite", AnimParamType::Bool, 0}};
    AnimLayer body{"Body", "Wave", {{"Wave", 0.5f, false, ""}, {"Rest", 1, true, ""}, {"Bow", 1, true, ""}}, {}};
    body.transitions = {{"Wave", "Rest", {}, 1.0f}, {"Rest", "Bow", {{"Polite", AnimConditionOp::IsTrue, 0}}, -1}};
    d->layers = {body};
    AnimationStateMachine sm(d);
    sm.SetBool("Polite", true);
    sm.Update(0.25f);
    EXPECT_EQ(sm.CurrentStateName(0), "Wave");
    sm.Update(0.25f);
    EXPECT_EQ(sm.CurrentStateName(0), "Rest");
    sm.Update(0.1f);
    EXPECT_EQ(sm.CurrentStateName(0), "Bow");
}

TEST(AnimationStateMachine, UnknownNamesAreIgnoredAndLoggedOnce) {
    LogCapture log;
    AnimationStateMachine sm(Definition());
    sm.SetInteger("Nope", 3);
    sm.SetInteger("Nope", 4);
    sm.SetFloat("Animation", 7);  // wrong type
    sm.Update(0.1f);
    EXPECT_EQ(sm.CurrentStateName(0), "Idle");
    EXPECT_EQ(sm.GetInteger("Nope"), 0);
    EXPECT_EQ(log.Text().find("Nope"), log.Text().rfind("Nope"));
    EXPECT_TRUE(log.Contains("Animation"));
    EXPECT_EQ(sm.CurrentStateName(9), "");
    EXPECT_EQ(sm.GetNormalizedTime(-1), 0.0f);
}

}  // namespace
