#pragma once
// The root object's reach into the shell: the clip table, the word table's language and the
// sound manager. The main scene's managers (character, room, chat, broadcast window, tutorial)
// join here as they are built; until then the root object finds none of them.
#include "core/GameSceneLinks.h"

class ShellSceneLinks : public GameSceneLinks {
public:
    void StartSoundSources(platform::GameObject& root) override;
    void SettingLanguage() override;
    void AddSound_Effect(SOUNDENUM::EFFECTS id, bool force) override;
    // The broadcast screen, opened for play by a player past the introduction.
    void OpenBroadcastWindow() override;
    // The chat rides on the broadcast screen: attached when it opens, started by the root object.
    bool HasChattingManager() const override;
    void StartChatting() override;
    // The introduction, for a player who has not pressed its live button yet.
    void OpenTutorialWindow() override;
    platform::Transform* BroadcastDefaultPanel() override;
    void OpenWindowShortMsg(int32_t word) override;
    // The streamer and her room (StreamerScene).
    bool HasCharacterManager() const override;
    void CreateCharacter() override;
    bool HasInteriorManager() const override;
    void LoadRoom() override;
    void ShowTutorialFloor() override;
    void MoveCameraToCurrentPosition() override;
    void Greet(int32_t index) override;
    // Rewarded ads through the two network wrappers, analytics through its manager.
    bool ShowRewardBasedVideo() override;
    bool ShowPlacementAd() override;
    void LogEvent(const std::string& event) override;
    void LogEvent(const std::string& event, const std::string& parameter, int32_t value) override;
};
