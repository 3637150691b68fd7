#pragma once
// The streamer and the pet in the room. Gameplay asks it for a gesture (ChangeAnimation) or an
// expression (OnOffEmotion); it never touches the models' state machines itself. While the
// streamer is idle it plays a random gesture every 5 s. The pet can repeat an animation in a
// loop (it jumps during a fever).
//
// For the menus that dress the streamer or change the pet: set UserData's costume and call
// CreateCharacter(); InteriorManager places pets and calls CreatePet.
#include <functional>
#include <vector>

#include "core/Animations.h"
#include "platform/Coroutine.h"
#include "platform/Singleton.h"

namespace platform {
class GameObject;
class RigView;
class Transform;
}  // namespace platform

class AnimatorController;
class PetAnimatorController;

class CharacterManager : public platform::Singleton<CharacterManager> {
public:
    platform::Transform* characterPos = nullptr;
    platform::GameObject* character = nullptr;
    AnimatorController* animatorController = nullptr;
    platform::GameObject* pet = nullptr;
    PetAnimatorController* petAnimatorController = nullptr;
    float waitIdleAnimation = 5;

    // Whether the power-saving screen is up (the idle timer stands still meanwhile); unset: never.
    std::function<bool()> isPowerSavingOpen;

    void Awake() override;

    // The model of the current costume ("Character/Costume_N") under characterPos.
    void CreateCharacter();
    void ChangeAnimation(Animations _ani);
    void OnOffEmotion(Emotions _emo, bool _isOn);
    void ChangeIdleAnimation(float _idle);
    // The idle-gesture timer; the broadcast screen calls it every frame of play after the tutorial.
    void UpdateFunc();

    void CreatePet(platform::GameObject* _pet);
    // The pet object is about to be destroyed (the room is rebuilt): forget it.
    void ReleasePet(platform::GameObject* _pet);
    void ChangePetAnimation(PetAnimations _ani);
    // Each call starts one more loop; End_PetAnimationLoop stops every loop.
    void Start_PetAnimationLoop(PetAnimations _ani);
    void End_PetAnimationLoop();
    size_t PetLoopCount() const { return petLoops_.size(); }

    // The drawn model, or null.
    platform::RigView* characterView() const;

private:
    platform::Co Co_PetAnimationLoop(PetAnimations _ani);
    bool FeverOn() const;
    std::vector<platform::CoroutineHandle> petLoops_;
};
