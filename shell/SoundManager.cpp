/*
 * Plays one music track at a time on a lasting channel object and gives each effect its own object
 * made from the same prefab. The prefab has to be registered, which Awake sees to, before
 * SetSoundSourcesREF creates the music channel and the two effect parents. Until then the music
 * calls only log, and effects are dropped. A sound that starts takes its volume from Global by its
 * id, and a volume of 0 or less also mutes it.
 */
#include "shell/SoundManager.h"

#include <string>

#include "core/Global.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "shell/SoundPrefabMGR.h"
#include "shell/SoundSources.h"

namespace {

using SOUNDENUM::BGMS;

constexpr int32_t Id(BGMS b) { return static_cast<int32_t>(b); }

// A range test on ids, so it holds only while no other track's id lies between S_BGM_LOBBY_1 and
// S_BGM_LOBBY_3.
bool IsLobbyTrack(BGMS b) { return Id(b) >= Id(BGMS::S_BGM_LOBBY_1) && Id(b) <= Id(BGMS::S_BGM_LOBBY_3); }

}  // namespace

void SoundManager::Awake() {
    if (!engine().prefabs().Has(SoundPrefabMGR::kPrefabName))
        SoundPrefabMGR::RegisterPrefab(engine().prefabs(), *device_);
}

void SoundManager::LateUpdate() {
    // The silent device needs this to let sounds end; real output plays in real time.
    if (Instance() == this) device_->Tick(engine().time().unscaledDeltaTime);
}

// Creates new channel objects under this manager on each call, so it belongs in set-up, once,
// before the first sound is asked for.
void SoundManager::SetSoundSourcesREF(SoundSources* _ref) {
    r_soundsources = _ref;
    platform::GameObject* bgm = engine().Instantiate(SoundPrefabMGR::kPrefabName, &transform());
    if (bgm != nullptr) {
        bgm->name = "SoundPrefab_BGM";
        m_bgm = bgm->GetComponent<SoundPrefabMGR>();
        // Either pointer can be missing here, which is why each music method checks both again.
        if (m_bgm != nullptr && m_bgm->m_Source != nullptr) {
            m_bgm->m_Source->SetMusicChannel(true);
            m_bgm->m_Source->spatialBlend = 0;
        }
    }
    m_effect_ui = gameObject().CreateChild("SoundPrefabs_EFFECT_UI");
    m_effect_3d = gameObject().CreateChild("SoundPrefabs_EFFECT_3D");
}

// Leaves m_play_bgm alone, so a later ChangeSound_BGM for the title does a full change unless that
// field already names it.
void SoundManager::OnProcess_STARTBGM_FirstTime() {
    if (m_bgm == nullptr || m_bgm->m_Source == nullptr) {
        platform::Log("BGM is null !!!!!!!");
        return;
    }
    const platform::AudioClip* clip = r_soundsources ? r_soundsources->GetAudioClip(BGMS::S_BGM_TITLE) : nullptr;
    // The fallback lets the title play when there is no clip table or the table lacks it.
    const platform::AudioClip title = clip ? *clip : SoundSources::LoadResource("S_BGM_TITLE");
    platform::AudioSource& source = *m_bgm->m_Source;
    m_bgm->SetAudioClip(title, false);
    source.loop = true;
    source.Play();
    const float volume = Global::SoundVolume_soundenum(BGMS::S_BGM_TITLE);
    source.SetVolume(volume);
    source.SetMute(volume <= 0);
}

// Restarts the channel on the given track unless it is already current, unmuted and at exactly the
// option volume. After Stop_bgm the source is muted, so asking for the same track starts it again.
void SoundManager::ChangeSound_BGM(BGMS _bgmvar) {
    if (m_bgm == nullptr || m_bgm->m_Source == nullptr) {
        platform::Log("BGM is null !!!!!!!");
        return;
    }
    platform::AudioSource& source = *m_bgm->m_Source;
    const float volume = Global::SoundVolume_soundenum(_bgmvar);
    // The same track, audible and at its volume, keeps playing where it is.
    if (_bgmvar == m_play_bgm && !source.mute() && source.volume() == volume) return;

    // Set before the lookup, so a track without a clip becomes the current one too.
    m_play_bgm = _bgmvar;
    const platform::AudioClip* clip = r_soundsources ? r_soundsources->GetAudioClip(_bgmvar) : nullptr;
    if (clip == nullptr) platform::Log("NOT DEFINED SOUND NUMBER");
    // An empty clip replaces the old one, so the previous track does not play on under the new id.
    m_bgm->SetAudioClip(clip ? *clip : platform::AudioClip{}, false);
    // Lobby tracks play once each and hand over to the next (SoundPrefabMGR).
    source.loop = !IsLobbyTrack(_bgmvar);
    source.Play();
    source.SetVolume(volume);
    source.SetMute(volume <= 0);
}

// Keeps m_play_bgm; the mute is what makes ChangeSound_BGM treat the same track as needing a
// restart.
void SoundManager::Stop_bgm() {
    if (m_bgm == nullptr || m_bgm->m_Source == nullptr) {
        platform::Log("BGM is null !!!!!!!");
        return;
    }
    m_bgm->m_Source->Stop();
    m_bgm->m_Source->SetVolume(0);
    m_bgm->m_Source->SetMute(true);
}

// Lasts until the next full track change, which sets the option volume again.
void SoundManager::ChangeVolume_BGM(float _volume) {
    if (m_bgm == nullptr || m_bgm->m_Source == nullptr) {
        platform::Log("BGM is null !!!!!!!");
        return;
    }
    m_bgm->m_Source->SetVolume(_volume);
    m_bgm->m_Source->SetMute(_volume <= 0);
}

void SoundManager::ChangePitch_BGM(float _pitch) {
    if (m_bgm == nullptr || m_bgm->m_Source == nullptr) {
        platform::Log("BGM is null !!!!!!!");
        return;
    }
    m_bgm->m_Source->SetPitch(_pitch);
}

void SoundManager::AddSound_Effect(SOUNDENUM::EFFECTS _enumvar, bool _IsAbsolute) {
    AddSound_Effect(static_cast<int32_t>(_enumvar), _IsAbsolute);
}

void SoundManager::AddSound_Effect(int32_t _enumvar, bool _IsAbsolute) {
    // While IsProcessAbsoluteOBJ is set, a call with _IsAbsolute false does nothing at all. What
    // passes is played flat, without a position.
    if (!IsProcessAbsoluteOBJ || _IsAbsolute) OnProcess_AddEffectSound(_enumvar, false, platform::Vector3::Zero());
}

void SoundManager::OnProcess_AddEffectSound(int32_t _enumvar, bool _Is_sound3d, platform::Vector3 _position) {
    const platform::AudioClip* clip = r_soundsources ? r_soundsources->GetAudioClip(_enumvar) : nullptr;
    if (clip == nullptr) {
        platform::Log("NOT DEFINED SOUND NUMBER");
        return;
    }
    platform::GameObject* parent = _Is_sound3d ? m_effect_3d : m_effect_ui;
    if (parent == nullptr) return;  // the channel objects come with the clip table
    // The count numbers effects started, not effects alive. 9999999 is still used as a name
    // suffix; the next effect finds 10000000 and starts again at 0.
    if (m_totalcount > kMaxEffectNumber) m_totalcount = 0;
    // Comes after the clip lookup, so an unknown sound number is logged on a silent device as
    // well.
    if (skipInaudibleEffects && !device_->IsAudible()) {
        m_totalcount += 1;  // still counted as played
        return;
    }
    platform::GameObject* obj = engine().Instantiate(SoundPrefabMGR::kPrefabName, &parent->transform());
    if (obj == nullptr) return;
    obj->name = "SoundPrefab_EFFECT_" + std::to_string(m_totalcount);
    m_totalcount += 1;
    if (_Is_sound3d) {
        // Placed effects take the caller's position as it is, while flat ones sit at their
        // parent's origin.
        obj->transform().SetPosition(_position);
    } else {
        obj->transform().localPosition = platform::Vector3::Zero();
    }

    SoundPrefabMGR* prefab = obj->GetComponent<SoundPrefabMGR>();
    if (prefab == nullptr || prefab->m_Source == nullptr) return;
    prefab->SetAudioClip(*clip, false);
    prefab->AutoDestroy(_enumvar);
    platform::AudioSource& source = *prefab->m_Source;
    source.loop = false;
    source.spatialBlend = _Is_sound3d ? 1.0f : 0.0f;
    source.Play();
    // Read once per effect, so nothing here carries a later option change to an effect already
    // playing.
    const float volume = Global::SoundVolume_soundenum(_enumvar);
    source.SetVolume(volume);
    // An effect asked for with effects switched off still exists, silently.
    source.SetMute(volume <= 0);
}
