#pragma once
// What the broadcast screen and the root object ask of the streamer, her balloon and her room,
// answered by the managers of this folder. The game installs one AudienceLinks as the broadcast
// screen's audience hooks; its scene links forward the main-scene steps to StreamerScene.
#include "broadcast/BroadcastAudienceHooks.h"

class AudienceLinks : public BroadcastAudienceHooks {
public:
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
};

// The main scene's steps on the streamer and the room (called by the game's scene links).
class StreamerScene {
public:
    static bool HasCharacterManager();
    static void CreateCharacter();
    static bool HasInteriorManager();
    static void LoadRoom();
    // The plain backdrop instead of the room, before the tutorial's broadcast begins.
    static void ShowTutorialFloor();
    static void MoveCameraToCurrentPosition();
    // A greeting line (GREETING_MENT_1..3 for index 0..2) in a Type1 balloon, then a wave.
    static void Greet(int32_t index);
};
