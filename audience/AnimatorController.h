#pragma once
// Turns the streamer's gesture and expression requests into parameters of the model's state
// machine, watches a gesture until it has played for its set length (Global::Get_AnimationLength,
// in passes of the clip) and then returns the streamer to idle. Added to the character manager's
// object; the manager hands it each new model's state machine.
#include <string>
#include <string_view>

#include "core/Animations.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"

namespace platform {
class AnimationStateMachine;
}

class CharacterManager;

class AnimatorController : public platform::Component {
public:
    std::string animationKey = "Animation";
    std::string emotionKey = "Emotion";
    int32_t layerAnimation = -1;
    int32_t layerEmotion = -1;
    platform::AnimationStateMachine* animator = nullptr;
    float animationWaitLength = 0;
    Animations CurrentAnimation = Animations::Idle;
    Emotions CurrentEmotion = Emotions::NONE;
    // Told to restart its idle timer when a watched gesture ends; may be null.
    CharacterManager* characterManager = nullptr;

    // A new model's state machine (null: none); any running watch ends with the old model.
    void Set_Animator(platform::AnimationStateMachine* _animator);
    void ChangeAnimation(Animations _ani);
    void OnOffEmotion(Emotions _emo, bool _isOn);
    void ChangeIdleAnimation(float _idle);

    // "name,value" (a trigger takes the name alone); malformed texts are logged and ignored.
    void SetInt(std::string_view nameValue);
    void SetFloat(std::string_view nameValue);
    void SetBool(std::string_view nameValue);
    void SetTrigger(std::string_view name);

    bool IsWatching() const { return IsCoroutineRunning(watch_); }

private:
    platform::Co Co_WatchAnimation();
    platform::CoroutineHandle watch_;
};

// Splits "name,value" at the first comma; false when there is none or the name is empty.
bool SplitNameValue(std::string_view text, std::string_view& name, std::string_view& value);
