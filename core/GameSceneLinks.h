#pragma once
// What the root object reaches in the layers above the core: the sound, the word table, the
// windows and the managers of the main scene. The game installs one implementation; every
// member defaults to "that part does not exist", so the root object runs without them.
#include <cstdint>
#include <string>

#include "core/SoundEnum.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

class GameSceneLinks {
public:
    virtual ~GameSceneLinks() = default;

    // --- first frame ---
    // Attaches the sound-clip table to the root object and starts loading the clips.
    virtual void StartSoundSources(platform::GameObject& /*root*/) {}
    // Sets GameData.nLanguage from the system language.
    virtual void SettingLanguage() {}

    // --- sound ---
    virtual void AddSound_Effect(SOUNDENUM::EFFECTS /*id*/, bool /*force*/) {}

    // --- the main scene, once loaded ---
    virtual bool HasCharacterManager() const { return false; }
    virtual void CreateCharacter() {}
    virtual void OpenTutorialWindow() {}
    virtual bool HasInteriorManager() const { return false; }
    virtual void LoadRoom() {}
    // Hides the room object and shows the tutorial floor.
    virtual void ShowTutorialFloor() {}
    // Opens the broadcast window, shows its live bar and starts its opening sequence.
    virtual void OpenBroadcastWindow() {}
    virtual void MoveCameraToCurrentPosition() {}
    // The streamer greets: balloon with GREETING_MENT_1..3 for index 0..2, then waves.
    virtual void Greet(int32_t /*index*/) {}
    virtual bool HasChattingManager() const { return false; }
    virtual void StartChatting() {}

    // The broadcast window's default panel object, where money pop-ups live; null while the
    // broadcast window does not exist.
    virtual platform::Transform* BroadcastDefaultPanel() { return nullptr; }

    // --- rewarded ads and analytics ---
    // Hands the request to the first network's wrapper, which reports the outcome itself;
    // false when there is no wrapper to ask.
    virtual bool ShowRewardBasedVideo() { return false; }
    // The second network's wrapper with the rewarded placement; false when there is none.
    virtual bool ShowPlacementAd() { return false; }
    virtual void LogEvent(const std::string& /*event*/) {}
    virtual void LogEvent(const std::string& /*event*/, const std::string& /*parameter*/, int32_t /*value*/) {}
    // The one-second notice with a word of the table (not immutable, no background, no collider).
    virtual void OpenWindowShortMsg(int32_t /*word*/) {}
};
