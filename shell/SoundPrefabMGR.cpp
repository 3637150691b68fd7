/*
 * Sets up sound objects and gives each one two per-frame jobs: lowering its volume once a fade has
 * begun, and choosing a new lobby track when one has played out. AutoDestroy starts two
 * independent coroutines, one for the end of the object and one for the fade. The fade coroutine
 * only takes the starting volume and switches m_fadestate; the lowering itself happens in
 * FadeStep, called from Update.
 */
#include "shell/SoundPrefabMGR.h"

#include "core/GetRandomVar.h"
#include "core/SoundEnum.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PrefabRegistry.h"
#include "shell/SoundManager.h"

namespace {

using SOUNDENUM::BGMS;

constexpr int32_t Id(BGMS b) { return static_cast<int32_t>(b); }

bool IsLobbyTrack(int32_t id) { return id >= Id(BGMS::S_BGM_LOBBY_1) && id <= Id(BGMS::S_BGM_LOBBY_3); }

}  // namespace

void SoundPrefabMGR::RegisterPrefab(platform::PrefabRegistry& prefabs, platform::AudioDevice& device) {
    // The registered callback keeps this pointer, so the device has to outlive the registration.
    platform::AudioDevice* out = &device;
    prefabs.Register(kPrefabName, [out](platform::GameObject& root) {
        root.AddComponent<platform::AudioSource>(*out);
        root.AddComponent<SoundPrefabMGR>();
    });
}

void SoundPrefabMGR::Awake() {
    if (m_Source == nullptr) m_Source = GetComponent<platform::AudioSource>();
}

void SoundPrefabMGR::SetAudioClip(const platform::AudioClip& _clip, bool _Is_sound3d) {
    if (m_Source == nullptr) return;
    m_Source->clip = _clip;
    m_Source->spatialBlend = _Is_sound3d ? 1.0f : 0.0f;
}

void SoundPrefabMGR::AutoDestroy(int32_t _effectnum) {
    (void)_effectnum;  // the fade is the same for every effect
    IsAutoDestroy = true;
    const bool hasPlayer = m_Source != nullptr;
    // A 2 s clip gives 3 s until destruction, counted from this call and not from the start of
    // playback.
    StartCoroutine(Co_DestroyAfter(hasPlayer ? m_Source->clip.length + 1.0f : 11.0f), "Co_DestroyAfter");
    StartCoroutine(Co_FadeOut(), "Co_FadeOut");
}

platform::Co SoundPrefabMGR::Co_DestroyAfter(float seconds) {
    co_await platform::WaitForSeconds{seconds};
    engine().Destroy(&gameObject());
}

platform::Co SoundPrefabMGR::Co_FadeOut() {
    co_await platform::WaitForSeconds{0.5f};
    // Read after the wait, so a volume change during that half second still sets where the fade
    // starts.
    m_volume = m_Source != nullptr ? m_Source->volume() : 0.0f;
    co_await platform::NextFrame{};
    m_fadestate = SOUNDFADESTATE::FADEOUT;
}

void SoundPrefabMGR::Update() {
    FadeStep(engine().time().deltaTime);
    FollowLobbyTrack();
}

void SoundPrefabMGR::FadeStep(float dt) {
    if (m_fadestate == SOUNDFADESTATE::WAIT_FADEOUTSTART) return;
    // Quicker while loud, gentler for the quiet tail.
    float step = (m_volume > 0.25f ? 0.5f : 0.25f) * dt;
    // The last step is cut to what is left, so the volume lands on exactly 0. FINISH does not end
    // the stepping: later frames write 0 again, overriding a volume set elsewhere.
    if (m_volume - step < 0) {
        step = m_volume;
        m_fadestate = SOUNDFADESTATE::FINISH;
    }
    m_volume -= step;
    if (m_Source != nullptr) m_Source->SetVolume(m_volume);
}

void SoundPrefabMGR::FollowLobbyTrack() {
    if (IsAutoDestroy || m_Source == nullptr || m_Source->loop || m_Source->isPlaying()) return;
    // A track the game stopped on purpose stays stopped; only one that played to its end
    // hands over to the next.
    if (m_Source->stoppedByCall()) return;
    const int32_t finished = m_Source->clip.id;
    if (!IsLobbyTrack(finished)) return;
    SoundManager* manager = SoundManager::Instance();
    if (manager == nullptr) return;
    // The row is the finished track's distance from S_BGM_LOBBY_1, so the three ids must be
    // consecutive. After S_BGM_LOBBY_2 it is row 1, which offers tracks 1 and 3 and so avoids a
    // repeat.
    static constexpr BGMS kNext[3][2] = {
        {BGMS::S_BGM_LOBBY_2, BGMS::S_BGM_LOBBY_3},
        {BGMS::S_BGM_LOBBY_1, BGMS::S_BGM_LOBBY_3},
        {BGMS::S_BGM_LOBBY_1, BGMS::S_BGM_LOBBY_2},
    };
    const int b = GetRandomVar::Cosmetic::Range(0, 2);
    manager->ChangeSound_BGM(kNext[finished - Id(BGMS::S_BGM_LOBBY_1)][b]);
}
