/*
 * Holds the streamer's model and the pet, and turns requests into calls on a separate animator
 * controller for each. CreateCharacter swaps the model and binds its animator, while a pet arrives
 * ready-made through CreatePet. ChangeAnimation also governs the idle countdown: a gesture stops
 * it, Idle restarts it, and UpdateFunc runs it down to a random gesture that goes back through
 * ChangeAnimation. Pet loops are coroutines whose handles are kept so that they can be stopped
 * together.
 */
#include "audience/CharacterManager.h"

#include <string>

#include "audience/AnimatorController.h"
#include "audience/PetAnimatorController.h"
#include "broadcast/BroadcastWindow.h"
#include "core/GameManager.h"
#include "core/GetRandomVar.h"
#include "core/Global.h"
#include "core/UserData.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/RigView.h"

void CharacterManager::Awake() {
    // A controller assigned beforehand is kept; a missing one is added to this same object.
    if (!animatorController) animatorController = gameObject().AddComponent<AnimatorController>();
    animatorController->characterManager = this;
    if (!petAnimatorController) petAnimatorController = gameObject().AddComponent<PetAnimatorController>();
}

platform::RigView* CharacterManager::characterView() const {
    return character ? character->GetComponent<platform::RigView>() : nullptr;
}

void CharacterManager::CreateCharacter() {
    if (character) {
        engine().DestroyImmediate(character);
        // The pointer and the animator binding are cleared before loading, because a failed
        // Instantiate returns early and would otherwise leave both referring to the destroyed
        // model.
        character = nullptr;
        if (animatorController) animatorController->Set_Animator(nullptr);
    }
    GameManager* gm = GameManager::Instance();
    const ::Costume costume = gm && gm->userData ? gm->userData->GetCostume() : ::Costume::Costume_1;
    const std::string name = "Character/Costume_" + std::to_string(ToInt(costume));
    character = engine().Instantiate(name, characterPos);
    if (!character) return;  // the engine logged the unknown resource
    character->transform().localPosition = {0, costume == ::Costume::Costume_1 ? 0.08f : 0.0f, 0};
    character->transform().localEulerAngles = {};
    platform::RigView* view = characterView();
    if (animatorController) animatorController->Set_Animator(view ? &view->animator() : nullptr);
    ChangeIdleAnimation(0);
}

void CharacterManager::ChangeAnimation(Animations _ani) {
    // Zero means no countdown. Only the Idle branch below sets it again, so no random gesture
    // breaks into the one requested here.
    waitIdleAnimation = 0;
    if (!animatorController) return;
    animatorController->ChangeAnimation(_ani);
    // The current expression goes off first; done later, this would switch off the smile that Bye
    // turns on.
    animatorController->OnOffEmotion(animatorController->CurrentEmotion, false);
    GameManager* gm = GameManager::Instance();
    // Missing user data counts as Costume_1, the same fallback CreateCharacter uses.
    const bool costume1 = !gm || !gm->userData || gm->userData->GetCostume() == ::Costume::Costume_1;
    if (_ani == Animations::Bye && costume1)
        animatorController->OnOffEmotion(Emotions::Smile1, true);
    else if (_ani == Animations::Idle)
        waitIdleAnimation = Global::WAIT_IDLE_ANIMATION;
}

void CharacterManager::OnOffEmotion(Emotions _emo, bool _isOn) {
    if (animatorController) animatorController->OnOffEmotion(_emo, _isOn);
}

void CharacterManager::ChangeIdleAnimation(float _idle) {
    if (animatorController) animatorController->ChangeIdleAnimation(_idle);
}

bool CharacterManager::FeverOn() const {
    return BroadcastWindow::Instance && BroadcastWindow::Instance->IsFeverOn();
}

void CharacterManager::UpdateFunc() {
    if (waitIdleAnimation <= 0 || (isPowerSavingOpen && isPowerSavingOpen())) return;
    waitIdleAnimation -= engine().time().deltaTime;
    // Running out during a fever plays nothing, and the countdown then rests until Idle is
    // requested again.
    if (waitIdleAnimation <= 0 && !FeverOn())
        ChangeAnimation(static_cast<Animations>(GetRandomVar::Cosmetic::Range(ToInt(Animations::Angry), ToInt(Animations::Greetings))));
}

void CharacterManager::CreatePet(platform::GameObject* _pet) {
    pet = _pet;
    platform::RigView* view = pet ? pet->GetComponent<platform::RigView>() : nullptr;
    if (petAnimatorController) petAnimatorController->Set_Animator(view ? &view->animator() : nullptr);
    ChangePetAnimation(PetAnimations::Idle);
}

void CharacterManager::ReleasePet(platform::GameObject* _pet) {
    // A release for a pet that has already been replaced is ignored, so the new pet keeps its
    // animator.
    if (!_pet || _pet != pet) return;
    pet = nullptr;
    if (petAnimatorController) petAnimatorController->Set_Animator(nullptr);
}

void CharacterManager::ChangePetAnimation(PetAnimations _ani) {
    if (petAnimatorController) petAnimatorController->ChangeAnimation(_ani);
}

void CharacterManager::Start_PetAnimationLoop(PetAnimations _ani) {
    if (!pet) return;
    petLoops_.push_back(StartCoroutine(Co_PetAnimationLoop(_ani), "Co_PetAnimationLoop"));
}

void CharacterManager::End_PetAnimationLoop() {
    // Every loop ends: a loop left running would keep the pet jumping after the fever.
    for (const platform::CoroutineHandle& h : petLoops_) StopCoroutine(h);
    petLoops_.clear();
}

platform::Co CharacterManager::Co_PetAnimationLoop(PetAnimations _ani) {
    float wait = 0;
    for (;;) {
        const bool idle = petAnimatorController && petAnimatorController->CurrentAnimation == PetAnimations::Idle;
        // The pause runs down only while the pet is idle. At 0.25 s per frame, 0.5 falls to 0.25,
        // then to 0, and the animation plays.
        if (wait > 0 && idle) {
            wait -= engine().time().deltaTime;
            if (wait <= 0) ChangePetAnimation(_ani);
        }
        // Read again, since the call above may just have changed the animation; a new pause starts
        // only from idle.
        const bool idleNow = petAnimatorController && petAnimatorController->CurrentAnimation == PetAnimations::Idle;
        if (wait <= 0 && idleNow) wait = 0.5f;
        co_await platform::NextFrame{};
    }
}
