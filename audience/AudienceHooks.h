#pragma once
// What the broadcast screen asks of the audience layer: the chat's fever and item topics, the
// chat switch, the donation window, and the streamer, her pet, her balloon and the room's camera.
#include "broadcast/BroadcastAudienceHooks.h"

class AudienceHooks : public BroadcastAudienceHooks {
public:
    void UpdateFeverTime() override;
    void DeActiveFeverTime() override;
    void UpdateUseItemTime() override;
    void SetChatUpdate(bool on) override;
    void UpdateMissionTime() override;
    void UpdateCommunityTime() override;
    void UpdateCostumeTime() override;
    void ClearChatting() override;
    void UpdateEquipmentTime() override;
    void UpdateInteriorTime() override;
    void UpdatePetTime() override;
    void CloseDonationWindow() override;
    void StartTutorialSequence() override;
    // The broadcast loop's leaderboard timer: the score goes to the game services, when they run.
    void PostLeaderboardScore(int64_t score) override;

    bool HasCharacterManager() const override;
    void ChangeAnimation(Animations ani) override;
    void OnOffEmotion(Emotions emotion, bool on) override;
    void Start_PetAnimationLoop(PetAnimations ani) override;
    void End_PetAnimationLoop() override;
    void CharacterUpdateFunc() override;
    void SetWaitIdleAnimation(float seconds) override;
    void OpenSpeechBalloon(const std::string& text, int32_t type, float time) override;
    void StopSpeechBalloon() override;
    void Change_CameraPosition(Camera_Position pos) override;
    // What the menus put in use.
    void Load_Monitor(int32_t equipment) override;
    void Load_Room() override;
    void Load_Pet(int32_t pet) override;
};
