/*
 * Drives the pet's state machine through the integer parameter named by animationKey and brings
 * the pet back to idle after a watched animation. ChangeAnimation writes the integer and starts a
 * coroutine, which polls layer 0 once a frame and writes 0 when the clip has played far enough.
 * The text setters pass their parameter on to the animator and leave CurrentAnimation and the
 * watch alone.
 */
#include "audience/PetAnimatorController.h"

#include <charconv>
#include <string>

#include "audience/AnimationNames.h"
#include "audience/AnimatorController.h"
#include "core/Enums.h"
#include "platform/AnimationStateMachine.h"
#include "platform/Log.h"

float PetAnimatorController::Get_PetAnimationLength(PetAnimations _ani) {
    switch (_ani) {
        case PetAnimations::Jump: return 0.9f;
        case PetAnimations::Eat: return 1.0f;
        default: return 0;
    }
}

// The old watch has to stop first: it reads the animator member every frame, so it would go on to
// time the new animator and reset it.
void PetAnimatorController::Set_Animator(platform::AnimationStateMachine* _animator) {
    StopCoroutine(watch_);
    watch_ = {};
    animator = _animator;
    animationWaitLength = 0;
    CurrentAnimation = PetAnimations::Idle;
    if (animator) animator->SetInteger(animationKey, 0);
}

void PetAnimatorController::ChangeAnimation(PetAnimations _ani) {
    CurrentAnimation = _ani;
    if (animator) animator->SetInteger(animationKey, ToInt(_ani));
    // Without this stop, a Jump still being watched would end the animation that follows it.
    StopCoroutine(watch_);
    watch_ = StartCoroutine(Co_WatchAnimation(), "Co_WatchAnimation");
}

platform::Co PetAnimatorController::Co_WatchAnimation() {
    animationWaitLength = Get_PetAnimationLength(CurrentAnimation);
    // An unwatched animation stays current until the next ChangeAnimation or Set_Animator.
    if (animationWaitLength <= 0) co_return;
    const std::string state(NameOf(CurrentAnimation));
    float played = 0;
    for (;;) {
        // The time counts only while the state named after the animation is current, so the
        // progress of the state being left is ignored. Jump ends on the first frame that reads 0.9
        // or more.
        if (animator && animator->IsCurrentState(0, state)) played = animator->GetNormalizedTime(0);
        if (played >= animationWaitLength) break;
        co_await platform::NextFrame{};
    }
    CurrentAnimation = PetAnimations::Idle;
    if (animator) animator->SetInteger(animationKey, 0);
}

namespace {
void Malformed(std::string_view what, std::string_view text) {
    platform::Log("pet animator: malformed " + std::string(what) + " \"" + std::string(text) + "\"");
}
}  // namespace

void PetAnimatorController::SetInt(std::string_view nameValue) {
    std::string_view n, v;
    int value = 0;
    // from_chars stops at the first character it cannot use, so "3x" ends short and is refused. An
    // empty value ends where it starts, hence the separate test.
    if (!SplitNameValue(nameValue, n, v) ||
        std::from_chars(v.data(), v.data() + v.size(), value).ptr != v.data() + v.size() || v.empty())
        return Malformed("SetInt", nameValue);
    if (animator) animator->SetInteger(n, value);
}

void PetAnimatorController::SetFloat(std::string_view nameValue) {
    std::string_view n, v;
    float value = 0;
    if (!SplitNameValue(nameValue, n, v) ||
        std::from_chars(v.data(), v.data() + v.size(), value).ptr != v.data() + v.size() || v.empty())
        return Malformed("SetFloat", nameValue);
    if (animator) animator->SetFloat(n, value);
}

void PetAnimatorController::SetBool(std::string_view nameValue) {
    std::string_view n, v;
    if (!SplitNameValue(nameValue, n, v) || (v != "true" && v != "false")) return Malformed("SetBool", nameValue);
    if (animator) animator->SetBool(n, v == "true");
}

void PetAnimatorController::SetTrigger(std::string_view name) {
    if (name.empty()) return Malformed("SetTrigger", name);
    if (animator) animator->SetTrigger(name);
}
