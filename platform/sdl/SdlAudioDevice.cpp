/*
 * Plays effects on SDL_mixer channels and mixes one music track itself inside the mixer's music
 * hook. Store converts samples of either type to 16-bit stereo at the device rate, and the
 * resulting clips are shared by the effect channels and the music. The mixer thread reads the
 * music state in Mix, so the methods that change it take musicLock, while the clip map and the
 * channel table are not touched by that callback. Effects are addressed by a channel number plus a
 * serial, which Find checks before a handle is acted on. Open has to set up the mixer before clips
 * can be loaded, and the destructor unhooks the callback before it frees them.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/Log.h"

namespace platform::sdl {
namespace {

// Caps fade times, so that even an infinite one gives a step other than 0. With a step of 0 Mix
// would skip the fade and a fade-in would stay at gain 0.
constexpr float kMaxFadeSeconds = 3600;

// NaN is tested first because std::clamp would hand it back unchanged, both of its comparisons
// being false.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
// Maps 0..1 to the mixer's 0..128, so 0.5 becomes 64.
int MixerVolume(float v) { return static_cast<int>(std::lround(Clamp01(v) * MIX_MAX_VOLUME)); }

// A clip in the device's format: interleaved signed 16-bit stereo at the device rate.
struct Clip {
    std::vector<int16_t> pcm;
    // Points into pcm, so pcm must keep its buffer for as long as the chunk exists. The destructor
    // body runs before the members go, which frees the chunk ahead of the samples.
    Mix_Chunk* chunk = nullptr;
    float seconds = 0;
    std::size_t frames = 0;
    Clip() = default;
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;
    ~Clip() {
        if (chunk) Mix_FreeChunk(chunk);  // QuickLoad chunks do not own pcm
    }
};

struct Music {
    // Shared with the clip map, so the samples stay alive for the callback even if the map lets go
    // of them.
    std::shared_ptr<const Clip> clip;
    double position = 0;  // in device frames
    bool playing = false, loop = false, muted = false;
    float volume = 1, pitch = 1, fade = 1;
    // Positive while fading in, negative while fading out, 0 when no fade is running.
    float fadeStep = 0;  // change of fade per device frame
};

struct Channel {
    // Copied into the handle that PlayEffect returns. Once the channel is reused the numbers
    // differ, and the older handle stops matching.
    uint32_t serial = 0;
    int32_t clip = -1;
    float volume = 1;
    bool muted = false;
};

}  // namespace

struct SdlAudioDevice::Impl {
    int rate = kWantedRate;
    std::unordered_map<int32_t, std::shared_ptr<Clip>> clips;
    std::array<Channel, kEffectChannels> channels{};
    uint32_t nextSerial = 0;
    // Id of the track started last; it stays set after the track ends. The callback does not use
    // it, so MusicClip needs no lock against the mixer thread.
    int32_t musicClip = -1;

    // Shared with the mixer thread. Never call into SDL_mixer while holding it: the mixer
    // holds its own lock while it calls MixMusic.
    mutable std::mutex musicLock;
    Music music;

    // A stereo frame of 16-bit samples takes 4 bytes, so a buffer of 4096 bytes asks for 1024
    // frames.
    static void MixMusic(void* self, Uint8* stream, int len) {
        static_cast<Impl*>(self)->Mix(reinterpret_cast<int16_t*>(stream), static_cast<std::size_t>(len) / 4);
    }

    // Resamples by stepping position by pitch for each output frame and blending the two clip
    // frames around it. Position is below the clip's frame count whenever a frame is read, which
    // keeps both indexes inside pcm.
    void Mix(int16_t* out, std::size_t frames) {
        std::lock_guard lock(musicLock);
        Music& m = music;
        for (std::size_t f = 0; f < frames; ++f) {
            // Tested for each frame, so a track that ends partway through a buffer leaves the rest
            // of it silent.
            if (!m.playing || !m.clip || m.clip->frames == 0) {
                out[2 * f] = out[2 * f + 1] = 0;
                continue;
            }
            const Clip& c = *m.clip;
            const auto i = static_cast<std::size_t>(m.position);
            const float frac = static_cast<float>(m.position - static_cast<double>(i));
            std::size_t next = i + 1;
            // After the last frame a looping track blends towards its first one, so the seam has
            // no jump; a track played once holds its last frame.
            if (next >= c.frames) next = m.loop ? 0 : i;
            // Muting only zeroes the gain. Position and fade keep moving, so an unmuted track
            // continues where it would have been.
            const float gain = (m.muted ? 0.0f : m.volume) * m.fade;
            for (std::size_t ch = 0; ch < 2; ++ch) {
                const float a = c.pcm[2 * i + ch], b = c.pcm[2 * next + ch];
                // At position 10.25, with samples 100 and 200 in frames 10 and 11, this gives 125
                // before the gain.
                const float v = (a + (b - a) * frac) * gain;
                out[2 * f + ch] = static_cast<int16_t>(std::clamp(v, -32768.0f, 32767.0f));
            }
            m.position += m.pitch;
            // With 1000 frames, a looping position of 1001.5 continues at 1.5. The remainder also
            // copes with a pitch step longer than a very short clip.
            if (m.position >= static_cast<double>(c.frames)) {
                if (m.loop)
                    m.position = std::fmod(m.position, static_cast<double>(c.frames));
                else
                    m.playing = false;
            }
            // Counted in output frames, so pitch does not change how long a fade lasts. Reaching 0
            // is what ends a track that StopMusic is fading out.
            if (m.fadeStep != 0) {
                m.fade += m.fadeStep;
                if (m.fade >= 1) {
                    m.fade = 1;
                    m.fadeStep = 0;
                } else if (m.fade <= 0) {
                    m.fade = 0;
                    m.fadeStep = 0;
                    m.playing = false;
                }
            }
        }
    }

    // Builds the new clip completely before touching the old one: each failure returns ahead of
    // StopUsesOf, so a failed load leaves the clip stored under this id in place and still
    // playing.
    bool Store(int32_t id, const void* samples, std::size_t count, SDL_AudioFormat format, int inChannels, int inRate) {
        if (!IsValidClipFormat(count, inChannels, inRate)) return false;
        const std::size_t sampleBytes = format == AUDIO_F32SYS ? 4 : 2;
        // SDL_AudioStreamPut takes its length as an int.
        if (count * sampleBytes > static_cast<std::size_t>(INT32_MAX)) return false;
        SDL_AudioStream* stream = SDL_NewAudioStream(format, static_cast<Uint8>(inChannels), inRate, AUDIO_S16SYS, 2, rate);
        if (stream == nullptr) return false;
        auto clip = std::make_shared<Clip>();
        // The stream may hold back samples for resampling. Flushing releases them, or the end of
        // the clip would be missing from the bytes counted below.
        bool ok = SDL_AudioStreamPut(stream, samples, static_cast<int>(count * sampleBytes)) == 0 &&
                  SDL_AudioStreamFlush(stream) == 0;
        if (ok) {
            const int bytes = SDL_AudioStreamAvailable(stream);
            clip->pcm.resize(static_cast<std::size_t>(bytes) / 2);
            const int got = SDL_AudioStreamGet(stream, clip->pcm.data(), bytes);
            ok = got > 0;
            // Rounds down to whole stereo frames: 4102 bytes are 2051 samples, of which 2050 are
            // kept.
            if (ok) clip->pcm.resize(static_cast<std::size_t>(got) / 2 / 2 * 2);
        }
        SDL_FreeAudioStream(stream);
        if (!ok || clip->pcm.empty()) return false;
        clip->frames = clip->pcm.size() / 2;
        // Taken from the source, not the converted data: 96000 stereo samples at 48000 Hz last 1
        // second.
        clip->seconds = static_cast<float>(count / static_cast<std::size_t>(inChannels)) / static_cast<float>(inRate);
        // The mixer keeps this pointer without copying, so pcm must have its final size by now.
        clip->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->pcm.data()),
                                        static_cast<Uint32>(clip->pcm.size() * sizeof(int16_t)));
        if (clip->chunk == nullptr) return false;
        StopUsesOf(id);
        clips[id] = std::move(clip);
        return true;
    }

    // Before a clip is replaced nothing may still play it.
    void StopUsesOf(int32_t id) {
        std::shared_ptr<const Clip> released;  // freed after the lock: freeing calls the mixer
        {
            std::lock_guard lock(musicLock);
            if (musicClip == id) {
                music.playing = false;
                released = std::move(music.clip);
            }
        }
        // The table keeps a clip id after its effect has ended, so this may halt a channel that is
        // already idle, which does no harm.
        for (int ch = 0; ch < kEffectChannels; ++ch)
            if (channels[static_cast<std::size_t>(ch)].clip == id) Mix_HaltChannel(ch);
    }

    // Gives null for a handle that is out of range, outdated or finished, which turns the effect
    // setters into no-ops for it.
    Channel* Find(SoundHandle h) {
        if (h.channel < 0 || h.channel >= kEffectChannels) return nullptr;
        Channel& c = channels[static_cast<std::size_t>(h.channel)];
        if (c.serial != h.serial || Mix_Playing(h.channel) == 0) return nullptr;
        return &c;
    }
};

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    int freq = 0, chans = 0;
    Uint16 format = 0;
    // Returns how many times the mixer has been opened, so anything but 0 means another user has
    // it.
    if (Mix_QuerySpec(&freq, &format, &chans) != 0) {
        Log("audio already open; this device stays silent");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log(std::string("no audio output: ") + SDL_GetError());
        return nullptr;
    }
    // allowed_changes 0: SDL converts to whatever the hardware wants, so our format holds.
    if (Mix_OpenAudioDevice(kWantedRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        Log(std::string("no audio output: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // Reads back the rate really opened, since clips are converted to it and fade steps are
    // computed from it.
    if (Mix_QuerySpec(&freq, &format, &chans) != 0 && freq > 0) impl->rate = freq;
    Mix_AllocateChannels(kEffectChannels);
    // The hook keeps a raw pointer to the Impl. Moving the unique_ptr into the device leaves that
    // address unchanged.
    Mix_HookMusic(&Impl::MixMusic, impl.get());
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(std::move(impl)));
}

SdlAudioDevice::SdlAudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The order matters: with the hook removed the callback can no longer reach the Impl, so the music
// clip is released without the lock. Clips must go before Mix_CloseAudio, because freeing them
// calls the mixer.
SdlAudioDevice::~SdlAudioDevice() {
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    impl_->music.clip.reset();
    impl_->clips.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioDevice::DeviceRate() const { return impl_->rate; }

bool SdlAudioDevice::LoadClip(int32_t id, std::vector<int16_t> samples, int channels, int rate) {
    return impl_->Store(id, samples.data(), samples.size(), AUDIO_S16SYS, channels, rate);
}

bool SdlAudioDevice::LoadClip(int32_t id, std::vector<float> samples, int channels, int rate) {
    // Out-of-range or broken samples would wrap around when converted.
    for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    return impl_->Store(id, samples.data(), samples.size(), AUDIO_F32SYS, channels, rate);
}

bool SdlAudioDevice::HasClip(int32_t id) const { return impl_->clips.count(id) != 0; }

float SdlAudioDevice::ClipSeconds(int32_t id) const {
    auto it = impl_->clips.find(id);
    return it == impl_->clips.end() ? 0.0f : it->second->seconds;
}

// Starts from the first frame and replaces whatever was playing. Pitch and mute are left as they
// were, so they carry over to the new track.
bool SdlAudioDevice::PlayMusic(int32_t clipId, bool loop, float volume, float fadeInSeconds) {
    auto it = impl_->clips.find(clipId);
    if (it == impl_->clips.end()) return false;
    // Has to be declared before the lock guard: locals are destroyed in reverse order, so the lock
    // is released first.
    std::shared_ptr<const Clip> previous = it->second;  // swapped out, freed after the lock
    std::lock_guard lock(impl_->musicLock);
    Music& m = impl_->music;
    std::swap(m.clip, previous);
    m.position = 0;
    m.playing = true;
    m.loop = loop;
    m.volume = Clamp01(volume);
    m.fade = 1;
    m.fadeStep = 0;
    if (fadeInSeconds > 0) {
        m.fade = 0;
        // A fade of 2 seconds at 48000 Hz adds 1/96000 per frame.
        m.fadeStep = 1.0f / (std::min(fadeInSeconds, kMaxFadeSeconds) * static_cast<float>(impl_->rate));
    }
    impl_->musicClip = clipId;
    return true;
}

// Fades from the current level, so stopping halfway through a fade-in makes no jump: from 0.5 over
// 1 second at 48000 Hz the step is -0.5/48000. MusicPlaying stays true until Mix brings the fade
// to 0.
void SdlAudioDevice::StopMusic(float fadeOutSeconds) {
    std::lock_guard lock(impl_->musicLock);
    Music& m = impl_->music;
    if (!m.playing) return;
    if (fadeOutSeconds > 0 && m.fade > 0)
        m.fadeStep = -m.fade / (std::min(fadeOutSeconds, kMaxFadeSeconds) * static_cast<float>(impl_->rate));
    else
        m.playing = false;
}

void SdlAudioDevice::SetMusicVolume(float volume) {
    std::lock_guard lock(impl_->musicLock);
    impl_->music.volume = Clamp01(volume);
}

void SdlAudioDevice::SetMusicMuted(bool muted) {
    std::lock_guard lock(impl_->musicLock);
    impl_->music.muted = muted;
}

void SdlAudioDevice::SetMusicPitch(float pitch) {
    std::lock_guard lock(impl_->musicLock);
    impl_->music.pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.25f, 4.0f);
}

bool SdlAudioDevice::MusicPlaying() const {
    std::lock_guard lock(impl_->musicLock);
    return impl_->music.playing;
}

int32_t SdlAudioDevice::MusicClip() const { return impl_->musicClip; }

float SdlAudioDevice::MusicGain() const {
    std::lock_guard lock(impl_->musicLock);
    const Music& m = impl_->music;
    return m.playing && !m.muted ? m.volume * m.fade : 0.0f;
}

float SdlAudioDevice::MusicPitch() const {
    std::lock_guard lock(impl_->musicLock);
    return impl_->music.pitch;
}

// Takes the first idle channel. The default handle comes back when the clip is unknown, every
// channel is busy or the mixer refuses to play.
SoundHandle SdlAudioDevice::PlayEffect(int32_t clipId, bool loop, float volume) {
    auto it = impl_->clips.find(clipId);
    if (it == impl_->clips.end()) return {};
    for (int ch = 0; ch < kEffectChannels; ++ch) {
        if (Mix_Playing(ch) != 0) continue;
        // Set before the start, because a channel keeps the volume of its previous effect, which
        // may have been muted.
        Mix_Volume(ch, MixerVolume(volume));
        if (Mix_PlayChannel(ch, it->second->chunk, loop ? -1 : 0) != ch) return {};
        Channel& c = impl_->channels[static_cast<std::size_t>(ch)];
        c = Channel{++impl_->nextSerial, clipId, Clamp01(volume), false};
        return {ch, c.serial};
    }
    return {};
}

void SdlAudioDevice::SetEffectVolume(SoundHandle sound, float volume) {
    if (Channel* c = impl_->Find(sound)) {
        c->volume = Clamp01(volume);
        // A muted effect only remembers the new volume; SetEffectMuted applies it when the sound
        // returns.
        Mix_Volume(sound.channel, c->muted ? 0 : MixerVolume(c->volume));
    }
}

void SdlAudioDevice::SetEffectMuted(SoundHandle sound, bool muted) {
    if (Channel* c = impl_->Find(sound)) {
        c->muted = muted;
        Mix_Volume(sound.channel, muted ? 0 : MixerVolume(c->volume));
    }
}

void SdlAudioDevice::StopEffect(SoundHandle sound) {
    if (impl_->Find(sound) != nullptr) Mix_HaltChannel(sound.channel);
}

bool SdlAudioDevice::EffectPlaying(SoundHandle sound) const { return impl_->Find(sound) != nullptr; }

// The music goes on, as it runs through the hook and not on a channel.
void SdlAudioDevice::StopAllEffects() { Mix_HaltChannel(-1); }

}  // namespace platform::sdl
