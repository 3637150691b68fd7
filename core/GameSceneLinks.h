#pragma once
// What the root object reaches in the layers above the core: the sound, the word table, the
// windows and the managers of the main scene. The game installs one implementation; every
// member defaults to "that part does not exist" (and says so once in the log), so the root
// object runs without them.
#include <cstdint>
#include <string>

#include "core/SoundEnum.h"
#include "platform/NotBuilt.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

class GameSceneLinks {
public:
    virtual ~GameSceneLinks() = default;

    // --- first frame ---
    // Attaches the sound-clip table to the root object and starts loading the clips.
    virtual void StartSoundSources(platform::GameObject& /*root*/) { notBuilt_.Note("StartSoundSources"); }
    // Sets GameData.nLanguage from the system language.
    virtual void SettingLanguage() { notBuilt_.Note("SettingLanguage"); }

    // --- sound ---
    virtual void AddSound_Effect(SOUNDENUM::EFFECTS /*id*/, bool /*force*/) {
        notBuilt_.Note("AddSound_Effect");
    }

    // --- the main scene, once loaded ---
    virtual bool HasCharacterManager() const {
        notBuilt_.Note("HasCharacterManager");
        return false;
    }
    virtual void CreateCharacter() { notBuilt_.Note("CreateCharacter"); }
    virtual void OpenTutorialWindow() { notBuilt_.Note("OpenTutorialWindow"); }
    virtual bool HasInteriorManager() const {
        notBuilt_.Note("HasInteriorManager");
        return false;
    }
    virtual void LoadRoom() { notBuilt_.Note("LoadRoom"); }
    // Hides the room object and shows the tutorial floor.
    virtual void ShowTutorialFloor() { notBuilt_.Note("ShowTutorialFloor"); }
    // Opens the broadcast window, shows its live bar and starts its opening sequence.
    virtual void OpenBroadcastWindow() { notBuilt_.Note("OpenBroadcastWindow"); }
    virtual void MoveCameraToCurrentPosition() { notBuilt_.Note("MoveCameraToCurrentPosition"); }
    // The streamer greets: balloon with GREETING_MENT_1..3 for index 0..2, then waves.
    virtual void Greet(int32_t /*index*/) { notBuilt_.Note("Greet"); }
    virtual bool HasChattingManager() const {
        notBuilt_.Note("HasChattingManager");
        return false;
    }
    virtual void StartChatting() { notBuilt_.Note("StartChatting"); }

    // The broadcast window's default panel object, where money pop-ups live; null while the
    // broadcast window does not exist.
    virtual platform::Transform* BroadcastDefaultPanel() {
        notBuilt_.Note("BroadcastDefaultPanel");
        return nullptr;
    }

    // --- rewarded ads and analytics ---
    // Hands the request to the first network's wrapper, which reports the outcome itself;
    // false when there is no wrapper to ask.
    virtual bool ShowRewardBasedVideo() {
        notBuilt_.Note("ShowRewardBasedVideo");
        return false;
    }
    // The second network's wrapper with the rewarded placement; false when there is none.
    virtual bool ShowPlacementAd() {
        notBuilt_.Note("ShowPlacementAd");
        return false;
    }
    virtual void LogEvent(const std::string& /*event*/) { notBuilt_.Note("LogEvent"); }
    virtual void LogEvent(const std::string& /*event*/, const std::string& /*parameter*/, int32_t /*value*/) {
        notBuilt_.Note("LogEvent");
    }
    // The one-second notice with a word of the table (not immutable, no background, no collider).
    virtual void OpenWindowShortMsg(int32_t /*word*/) { notBuilt_.Note("OpenWindowShortMsg"); }

private:
    platform::NotBuilt notBuilt_{"GameSceneLinks"};
};
