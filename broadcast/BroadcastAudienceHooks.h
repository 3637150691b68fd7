#pragma once
// What the broadcast screen asks of the parts of the main scene that are built elsewhere: the
// chat, the streamer and its pet, the speech balloon, the room's camera, the donation popup, the
// tutorial and the leaderboard. Every member defaults to "that part does not exist yet" (and
// says so once in the log), so the screen plays on its own; the parts install one
// implementation in BroadcastWindow::audience.
#include <cstdint>
#include <string>

#include "core/Animations.h"
#include "core/Enums.h"
#include "platform/NotBuilt.h"

class BroadcastAudienceHooks {
public:
    virtual ~BroadcastAudienceHooks() = default;

    // --- chat ---
    virtual void UpdateFeverTime() { notBuilt_.Note("UpdateFeverTime"); }
    virtual void DeActiveFeverTime() { notBuilt_.Note("DeActiveFeverTime"); }
    virtual void UpdateUseItemTime() { notBuilt_.Note("UpdateUseItemTime"); }
    virtual void SetChatUpdate(bool /*on*/) { notBuilt_.Note("SetChatUpdate"); }
    virtual void UpdateCostumeTime() { notBuilt_.Note("UpdateCostumeTime"); }
    virtual void ClearChatting() { notBuilt_.Note("ClearChatting"); }
    // The topic timers of what was just put in use.
    virtual void UpdateEquipmentTime() { notBuilt_.Note("UpdateEquipmentTime"); }
    virtual void UpdateInteriorTime() { notBuilt_.Note("UpdateInteriorTime"); }
    virtual void UpdatePetTime() { notBuilt_.Note("UpdatePetTime"); }
    // A claimed main mission: the chat may post the next one.
    virtual void UpdateMissionTime() { notBuilt_.Note("UpdateMissionTime"); }
    virtual void UpdateCommunityTime() { notBuilt_.Note("UpdateCommunityTime"); }

    // --- streamer and pet ---
    virtual bool HasCharacterManager() const {
        notBuilt_.Note("HasCharacterManager");
        return false;
    }
    virtual void ChangeAnimation(Animations /*ani*/) { notBuilt_.Note("ChangeAnimation"); }
    virtual void OnOffEmotion(Emotions /*emotion*/, bool /*on*/) { notBuilt_.Note("OnOffEmotion"); }
    virtual void Start_PetAnimationLoop(PetAnimations /*ani*/) { notBuilt_.Note("Start_PetAnimationLoop"); }
    virtual void End_PetAnimationLoop() { notBuilt_.Note("End_PetAnimationLoop"); }
    // The streamer's own per-frame step.
    virtual void CharacterUpdateFunc() { notBuilt_.Note("CharacterUpdateFunc"); }
    virtual void SetWaitIdleAnimation(float /*seconds*/) { notBuilt_.Note("SetWaitIdleAnimation"); }

    // --- speech balloon (type index of BalloonType, seconds) ---
    virtual void OpenSpeechBalloon(const std::string& /*text*/, int32_t /*type*/, float /*time*/) {
        notBuilt_.Note("OpenSpeechBalloon");
    }
    virtual void StopSpeechBalloon() { notBuilt_.Note("StopSpeechBalloon"); }

    // --- the room's camera ---
    virtual void Change_CameraPosition(Camera_Position /*pos*/) { notBuilt_.Note("Change_CameraPosition"); }
    // --- the room: what is in use (index = the list's length when none is) ---
    virtual void Load_Monitor(int32_t /*equipment*/) { notBuilt_.Note("Load_Monitor"); }
    virtual void Load_Room() { notBuilt_.Note("Load_Room"); }
    virtual void Load_Pet(int32_t /*pet*/) { notBuilt_.Note("Load_Pet"); }

    // --- other windows and services ---
    virtual void CloseDonationWindow() { notBuilt_.Note("CloseDonationWindow"); }
    virtual void StartTutorialSequence() { notBuilt_.Note("StartTutorialSequence"); }
    virtual void PostLeaderboardScore(int64_t /*score*/) { notBuilt_.Note("PostLeaderboardScore"); }

private:
    platform::NotBuilt notBuilt_{"BroadcastAudienceHooks"};
};
