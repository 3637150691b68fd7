#pragma once
// The component of every sound object (the "SoundPrefab" resource: one AudioSource and
// this). Effects fade out and destroy themselves; the music channel's instance follows a
// finished lobby track with one of the other two.
#include <cstdint>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"

namespace platform {
class AudioDevice;
class PrefabRegistry;
}  // namespace platform

enum class SOUNDFADESTATE : int32_t { WAIT_FADEOUTSTART = 0, FADEOUT = 1, FINISH = 2 };

class SoundPrefabMGR : public platform::Component {
public:
    static constexpr const char* kPrefabName = "SoundPrefab";

    // Registers the "SoundPrefab" resource, whose sources play on `device`.
    static void RegisterPrefab(platform::PrefabRegistry& prefabs, platform::AudioDevice& device);

    platform::AudioSource* m_Source = nullptr;
    float m_volume = 0;
    SOUNDFADESTATE m_fadestate = SOUNDFADESTATE::WAIT_FADEOUTSTART;
    bool IsAutoDestroy = false;

    void SetAudioClip(const platform::AudioClip& _clip, bool _Is_sound3d);
    // Destroys the object one second after its clip ends (11 s without a player) and
    // starts the fade-out half a second from now.
    void AutoDestroy(int32_t _effectnum);

    void Awake() override;
    void Update() override;

private:
    platform::Co Co_DestroyAfter(float seconds);
    platform::Co Co_FadeOut();
    void FadeStep(float dt);
    void FollowLobbyTrack();
};
