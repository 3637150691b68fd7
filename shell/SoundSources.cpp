/*
 * Maps sound ids to clip fields and fills those fields over several frames. An id becomes a slot,
 * the slot picks a member pointer, and that gives the field which both loading and lookup use.
 * Load turns the id into a resource name, has the samples made, hands them to the sound manager's
 * device and stores the resulting clip. Init drives this and needs the sound manager to exist
 * already, since without it no clip can be loaded.
 */
#include "shell/SoundSources.h"

#include <array>

#include "platform/AudioDevice.h"
#include "shell/SoundClips.h"
#include "shell/SoundManager.h"

namespace {

using SOUNDENUM::BGMS;
using SOUNDENUM::EFFECTS;

constexpr int32_t kFirstMusic = static_cast<int32_t>(BGMS::S_BGM_TITLE);
constexpr int32_t kLastMusic = static_cast<int32_t>(BGMS::S_BGM_LOBBY_3);
constexpr int32_t kFirstEffect = static_cast<int32_t>(EFFECTS::S_UI_EFF_CLICK);
constexpr int32_t kLastEffect = static_cast<int32_t>(EFFECTS::S_UI_EFF_ALERT);
constexpr int kMusicCount = kLastMusic - kFirstMusic + 1;

// Index of an id's field in id order (music first), -1 for an id without a clip.
int Slot(int32_t id) {
    if (id >= kFirstMusic && id <= kLastMusic) return id - kFirstMusic;
    // Effects follow the music without a gap: S_UI_EFF_CLICK gets slot kMusicCount, the place
    // right after the last lobby track in kFields.
    if (id >= kFirstEffect && id <= kLastEffect) return kMusicCount + (id - kFirstEffect);
    return -1;
}

using ClipField = platform::AudioClip SoundSources::*;
// The order must match the enum values, because Slot computes the index by subtraction. Two
// swapped entries would still compile but play each other's sound. The 29 entries are 4 tracks and
// 25 effects; a new id needs a field, an entry here and a larger size.
constexpr std::array<ClipField, 29> kFields = {
    &SoundSources::S_BGM_TITLE,
    &SoundSources::S_BGM_LOBBY_1,
    &SoundSources::S_BGM_LOBBY_2,
    &SoundSources::S_BGM_LOBBY_3,
    &SoundSources::S_UI_EFF_CLICK,
    &SoundSources::S_UI_EFF_LEVELUP,
    &SoundSources::S_UI_EFF_TOUCH_1,
    &SoundSources::S_UI_EFF_TOUCH_2,
    &SoundSources::S_UI_EFF_TOUCH_3,
    &SoundSources::S_UI_EFF_TOUCH_4,
    &SoundSources::S_UI_EFF_GET_JEWEL,
    &SoundSources::S_UI_EFF_FEVER,
    &SoundSources::S_UI_EFF_PET_ALPACA,
    &SoundSources::S_UI_EFF_PET_CAT,
    &SoundSources::S_UI_EFF_PET_CHICK,
    &SoundSources::S_UI_EFF_PET_CHICKEN,
    &SoundSources::S_UI_EFF_PET_COW,
    &SoundSources::S_UI_EFF_PET_DOG,
    &SoundSources::S_UI_EFF_PET_DUCK,
    &SoundSources::S_UI_EFF_PET_GOAT_1,
    &SoundSources::S_UI_EFF_PET_GOAT_2,
    &SoundSources::S_UI_EFF_PET_HORSE,
    &SoundSources::S_UI_EFF_PET_PIG,
    &SoundSources::S_UI_EFF_PET_SHEEP_1,
    &SoundSources::S_UI_EFF_PET_SHEEP_2,
    &SoundSources::S_UI_EFF_DONATION_COIN,
    &SoundSources::S_UI_EFF_LUCKYBOX_GETITEM,
    &SoundSources::S_UI_EFF_LUCKYBOX_SHAKE,
    &SoundSources::S_UI_EFF_ALERT,
};

std::string_view NameOf(int32_t id) {
    for (const SoundClips::Clip& c : SoundClips::All())
        if (c.id == id) return c.name;
    return {};
}

}  // namespace

platform::AudioClip* SoundSources::Field(int32_t id) {
    const int slot = Slot(id);
    return slot < 0 ? nullptr : &(this->*kFields[static_cast<std::size_t>(slot)]);
}

const platform::AudioClip* SoundSources::GetAudioClip(int32_t _enumvar) const {
    // The cast lets the const lookup share Field; nothing is written, and the result goes out as
    // const again.
    const platform::AudioClip* clip = const_cast<SoundSources*>(this)->Field(_enumvar);
    return clip != nullptr && clip->valid() ? clip : nullptr;
}

const platform::AudioClip* SoundSources::GetAudioClip(BGMS _enumvar) const {
    return GetAudioClip(static_cast<int32_t>(_enumvar));
}

const platform::AudioClip* SoundSources::GetAudioClip(EFFECTS _enumvar) const {
    return GetAudioClip(static_cast<int32_t>(_enumvar));
}

platform::AudioClip SoundSources::LoadResource(std::string_view name) {
    const SoundClips::Clip* entry = SoundClips::Find(name);
    SoundManager* manager = SoundManager::Instance();
    if (entry == nullptr || manager == nullptr) return {};
    platform::AudioDevice& device = manager->Device();
    // Sounds that will never be heard are not made: a silent device keeps only their lengths.
    if (!device.IsAudible()) {
        const std::size_t samples = SoundClips::Samples(name);
        // The sample count covers all channels together, so it is divided by kChannels before the
        // rate turns it into seconds.
        const float seconds = static_cast<float>(samples / SoundClips::kChannels) / SoundClips::kRate;
        if (!device.LoadSilentClip(entry->id, samples, SoundClips::kChannels, SoundClips::kRate)) return {};
        return {entry->id, std::string(name), seconds};
    }
    std::vector<float> pcm = SoundClips::Synthesize(name);
    // Taken before pcm is moved into the device, since its size cannot be relied on afterwards.
    const float seconds = static_cast<float>(pcm.size() / SoundClips::kChannels) / SoundClips::kRate;
    if (!device.LoadClip(entry->id, std::move(pcm), SoundClips::kChannels, SoundClips::kRate)) return {};
    return {entry->id, std::string(name), seconds};
}

void SoundSources::Load(int32_t id) {
    // The field is overwritten even when loading fails, so a failed reload replaces an earlier
    // clip with an invalid one.
    if (platform::AudioClip* field = Field(id)) *field = LoadResource(NameOf(id));
}

platform::Co SoundSources::Init() {
    if (SoundManager* manager = SoundManager::Instance()) manager->SetSoundSourcesREF(this);
    co_await platform::NextFrame{};

    // The title track is made alone so that music can start before the work on the lobby tracks.
    // Those are then made back to back without yielding, all within the same frame.
    Load(kFirstMusic);
    if (SoundManager* manager = SoundManager::Instance()) manager->OnProcess_STARTBGM_FirstTime();
    for (int32_t id = kFirstMusic + 1; id <= kLastMusic; ++id) Load(id);
    co_await platform::NextFrame{};

    // Walks the whole id range in one frame, relying on the effect ids having no gaps.
    for (int32_t id = kFirstEffect; id <= kLastEffect; ++id) Load(id);
}
