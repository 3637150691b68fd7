#pragma once
// The pet's smaller controller: one layer (0), no expressions, no idle timer. A watched animation
// (Jump, Eat) returns the pet to idle once it has played its set length.
#include <string>
#include <string_view>

#include "core/Animations.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"

namespace platform {
class AnimationStateMachine;
}

class PetAnimatorController : public platform::Component {
public:
    std::string animationKey = "Animation";
    platform::AnimationStateMachine* animator = nullptr;
    float animationWaitLength = 0;
    PetAnimations CurrentAnimation = PetAnimations::Idle;

    // Play lengths in passes of the clip; 0 is never watched.
    static float Get_PetAnimationLength(PetAnimations _ani);

    void Set_Animator(platform::AnimationStateMachine* _animator);
    void ChangeAnimation(PetAnimations _ani);
    void SetInt(std::string_view nameValue);
    void SetFloat(std::string_view nameValue);
    void SetBool(std::string_view nameValue);
    void SetTrigger(std::string_view name);

private:
    platform::Co Co_WatchAnimation();
    platform::CoroutineHandle watch_;
};
