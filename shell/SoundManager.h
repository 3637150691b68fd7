#pragma once
// The sound service: owns the music channel and the two groups of effect objects, and sets
// every volume from the player's options. The first SoundManager created is the instance;
// it also advances the audio device's clock once per frame, so nothing else should.
#include <cstdint>

#include "core/SoundEnum.h"
#include "platform/Singleton.h"
#include "platform/Vector3.h"

namespace platform {
class AudioDevice;
class GameObject;
}  // namespace platform

class SoundPrefabMGR;
class SoundSources;

class SoundManager : public platform::Singleton<SoundManager> {
public:
    static constexpr int32_t kMaxEffectNumber = 9999999;

    explicit SoundManager(platform::AudioDevice& device) : device_(&device) {}

    SoundPrefabMGR* m_bgm = nullptr;                // the music channel
    platform::GameObject* m_effect_ui = nullptr;    // parent of the flat effect objects
    platform::GameObject* m_effect_3d = nullptr;    // parent of the placed effect objects
    SOUNDENUM::BGMS m_play_bgm = SOUNDENUM::BGMS::NONE;
    int32_t m_totalcount = 0;
    SoundSources* r_soundsources = nullptr;
    platform::GameObject* r_ref_audiolistener = nullptr;
    bool IsProcessAbsoluteOBJ = false;  // while set, only forced effects play
    // Set by the game's own scenes: on a device nobody hears (headless runs, simulations) an
    // effect makes no object at all, as it could only play silently and then be destroyed.
    bool skipInaudibleEffects = false;

    platform::AudioDevice& Device() const { return *device_; }

    void SetSoundSourcesREF(SoundSources* _ref);
    void OnProcess_STARTBGM_FirstTime();
    void ChangeSound_BGM(SOUNDENUM::BGMS _bgmvar);
    void Stop_bgm();
    void ChangeVolume_BGM(float _volume);
    void ChangePitch_BGM(float _pitch);
    void AddSound_Effect(SOUNDENUM::EFFECTS _enumvar, bool _IsAbsolute);
    void AddSound_Effect(int32_t _enumvar, bool _IsAbsolute);
    void OnProcess_AddEffectSound(int32_t _enumvar, bool _Is_sound3d, platform::Vector3 _position);

    void Awake() override;
    void LateUpdate() override;

private:
    platform::AudioDevice* device_;
};
