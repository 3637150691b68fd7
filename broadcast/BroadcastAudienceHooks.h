#pragma once
// What the broadcast screen asks of the parts of the main scene that are built elsewhere: the
// chat, the streamer and its pet, the speech balloon, the room's camera, the donation popup, the
// tutorial and the leaderboard. Every member defaults to "that part does not exist yet", so the
// screen plays on its own; the parts install one implementation in BroadcastWindow::audience.
#include <cstdint>
#include <string>

#include "core/Animations.h"
#include "core/Enums.h"

class BroadcastAudienceHooks {
public:
    virtual ~BroadcastAudienceHooks() = default;

    // --- chat ---
    virtual void UpdateFeverTime() {}
    virtual void DeActiveFeverTime() {}
    virtual void UpdateUseItemTime() {}
    virtual void SetChatUpdate(bool /*on*/) {}
    virtual void UpdateCostumeTime() {}
    virtual void ClearChatting() {}

    // --- streamer and pet ---
    virtual bool HasCharacterManager() const { return false; }
    virtual void ChangeAnimation(Animations /*ani*/) {}
    virtual void OnOffEmotion(Emotions /*emotion*/, bool /*on*/) {}
    virtual void Start_PetAnimationLoop(PetAnimations /*ani*/) {}
    virtual void End_PetAnimationLoop() {}
    // The streamer's own per-frame step.
    virtual void CharacterUpdateFunc() {}
    virtual void SetWaitIdleAnimation(float /*seconds*/) {}

    // --- speech balloon (type index of BalloonType, seconds) ---
    virtual void OpenSpeechBalloon(const std::string& /*text*/, int32_t /*type*/, float /*time*/) {}
    virtual void StopSpeechBalloon() {}

    // --- the room's camera ---
    virtual void Change_CameraPosition(Camera_Position /*pos*/) {}

    // --- other windows and services ---
    virtual void CloseDonationWindow() {}
    virtual void StartTutorialSequence() {}
    virtual void PostLeaderboardScore(int64_t /*score*/) {}
};
