/*
 * Writes gestures, expressions and free "name,value" texts into the parameters of the current
 * state machine. ChangeAnimation sets the gesture number and starts a coroutine that checks once a
 * frame how far the clip has played, then puts the streamer back to idle. The handle in watch_ is
 * stopped before a new watch starts or a new model arrives, so one watch runs at a time. With no
 * state machine the fields still change and the parameter writes are skipped.
 */
#include "audience/AnimatorController.h"

#include <charconv>
#include <string>

#include "audience/AnimationNames.h"
#include "audience/CharacterManager.h"
#include "core/Global.h"
#include "platform/AnimationStateMachine.h"
#include "platform/Engine.h"
#include "platform/Log.h"

bool SplitNameValue(std::string_view text, std::string_view& name, std::string_view& value) {
    const size_t comma = text.find(',');
    // A comma at position 0 means an empty name. On false both outputs are left untouched; "Speed,
    // 1.5" gives "Speed" and "1.5", and "Speed," succeeds with an empty value.
    if (comma == std::string_view::npos || comma == 0) return false;
    name = text.substr(0, comma);
    value = text.substr(comma + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    return true;
}

void AnimatorController::Set_Animator(platform::AnimationStateMachine* _animator) {
    StopCoroutine(watch_);
    watch_ = {};
    animator = _animator;
    // Layer numbers belong to one model, so they are looked up again here; -1 stands for no model.
    layerAnimation = animator ? animator->GetLayerIndex(animationKey) : -1;
    layerEmotion = animator ? animator->GetLayerIndex(emotionKey) : -1;
    CurrentEmotion = Emotions::NONE;
    animationWaitLength = 0;
    CurrentAnimation = Animations::Idle;
    if (animator) animator->SetInteger(animationKey, 0);
}

void AnimatorController::ChangeAnimation(Animations _ani) {
    CurrentAnimation = _ani;
    if (animator) animator->SetInteger(animationKey, ToInt(_ani));
    // The old watch remembers the old state's name and would end the new gesture early by setting
    // idle. CurrentAnimation is set before the new watch starts because the coroutine reads it.
    StopCoroutine(watch_);
    watch_ = StartCoroutine(Co_WatchAnimation(), "Co_WatchAnimation");
}

platform::Co AnimatorController::Co_WatchAnimation() {
    animationWaitLength = Global::Get_AnimationLength(CurrentAnimation);
    // A gesture with no set length is not watched and stays on until another request replaces it.
    if (animationWaitLength <= 0) co_return;
    const std::string state(NameOf(CurrentAnimation));
    float played = 0;
    for (;;) {
        // Time counts only while the gesture's own state is current, so the previous clip's
        // progress is not mistaken for it. With a length of 2, a reading of 1.98 waits another
        // frame and 2.01 ends the watch.
        if (animator && animator->IsCurrentState(layerAnimation, state))
            played = animator->GetNormalizedTime(layerAnimation);
        if (played >= animationWaitLength) break;
        co_await platform::NextFrame{};
    }
    CurrentAnimation = Animations::Idle;
    if (characterManager) characterManager->waitIdleAnimation = Global::WAIT_IDLE_ANIMATION;
    if (animator) animator->SetInteger(animationKey, 0);
    // The expression ends with the gesture; when none is on, CurrentEmotion is NONE and no
    // parameter is written.
    OnOffEmotion(CurrentEmotion, false);
}

void AnimatorController::OnOffEmotion(Emotions _emo, bool _isOn) {
    CurrentEmotion = _isOn ? _emo : Emotions::NONE;
    // NONE is the absence of an expression, not a parameter of the models.
    if (animator && _emo != Emotions::NONE) animator->SetBool(NameOf(_emo), _isOn);
}

void AnimatorController::ChangeIdleAnimation(float _idle) {
    if (animator) animator->SetFloat("Idle", _idle);
}

namespace {
template <class T>
bool ParseNumber(std::string_view s, T& out) {
    // The end pointer must reach the end of the text, so "12" passes while "12x" and "12 " fail.
    // Empty text and numbers too large for the type fail through the error code.
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
void Malformed(std::string_view what, std::string_view text) {
    platform::Log("animator: malformed " + std::string(what) + " \"" + std::string(text) + "\"");
}
}  // namespace

void AnimatorController::SetInt(std::string_view nameValue) {
    std::string_view n, v;
    int value = 0;
    if (!SplitNameValue(nameValue, n, v) || !ParseNumber(v, value)) return Malformed("SetInt", nameValue);
    if (animator) animator->SetInteger(n, value);
}

void AnimatorController::SetFloat(std::string_view nameValue) {
    std::string_view n, v;
    float value = 0;
    if (!SplitNameValue(nameValue, n, v) || !ParseNumber(v, value)) return Malformed("SetFloat", nameValue);
    if (animator) animator->SetFloat(n, value);
}

void AnimatorController::SetBool(std::string_view nameValue) {
    std::string_view n, v;
    // Just the exact lower-case words count; "True" or "1" is logged as malformed.
    if (!SplitNameValue(nameValue, n, v) || (v != "true" && v != "false"))
        return Malformed("SetBool", nameValue);
    if (animator) animator->SetBool(n, v == "true");
}

void AnimatorController::SetTrigger(std::string_view name) {
    if (name.empty()) return Malformed("SetTrigger", name);
    if (animator) animator->SetTrigger(name);
}
