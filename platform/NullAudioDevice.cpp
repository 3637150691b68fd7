/*
 * Plays nothing but tracks what would be sounding: one music voice and a fixed set of effect
 * channels, moved along by Tick. Loading keeps only a clip's length, which a voice copies when it
 * starts, so the clip has to be loaded first. An effect handle pairs a channel with a serial, so
 * once its sound has ended it matches nothing, even if the channel is in use again. The mask of
 * busy channels has to change together with the playing flags.
 */
#include "platform/NullAudioDevice.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace platform {
namespace {
// NaN becomes silence, since std::clamp would let it through.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

bool NullAudioDevice::Store(int32_t id, std::size_t sampleCount, int channels, int rate) {
    if (!IsValidClipFormat(sampleCount, channels, rate)) return false;
    // Voices carry the old clip's length, so reloading an id stops them first.
    StopVoicesOf(id);
    // The count covers all channels: 88200 stereo samples at a rate of 44100 are 44100 frames, or
    // 1 second.
    clipSeconds_[id] = static_cast<float>(sampleCount / static_cast<std::size_t>(channels)) / static_cast<float>(rate);
    return true;
}

bool NullAudioDevice::LoadClip(int32_t id, std::vector<int16_t> samples, int channels, int rate) {
    return Store(id, samples.size(), channels, rate);
}

bool NullAudioDevice::LoadClip(int32_t id, std::vector<float> samples, int channels, int rate) {
    return Store(id, samples.size(), channels, rate);
}

float NullAudioDevice::ClipSeconds(int32_t id) const {
    auto it = clipSeconds_.find(id);
    return it == clipSeconds_.end() ? 0.0f : it->second;
}

void NullAudioDevice::StopVoicesOf(int32_t clip) {
    if (music_.clip == clip) music_.playing = false;
    for (std::size_t ch = 0; ch < effects_.size(); ++ch)
        if (effects_[ch].clip == clip) Silence(ch);
}

bool NullAudioDevice::PlayMusic(int32_t clipId, bool loop, float volume, float fadeInSeconds) {
    if (!HasClip(clipId)) return false;
    // Pitch and mute are settings of the music channel rather than the track, so they survive the
    // reset.
    const float pitch = music_.pitch;
    const bool muted = music_.muted;
    music_ = Music{};
    music_.clip = clipId;
    music_.playing = true;
    music_.loop = loop;
    music_.length = ClipSeconds(clipId);
    music_.volume = Clamp01(volume);
    music_.pitch = pitch;
    music_.muted = muted;
    if (fadeInSeconds > 0) {
        // A 2 second fade-in climbs from 0 by 0.5 per second; without one the fade stays at its
        // default of 1.
        music_.fade = 0;
        music_.fadeRate = 1.0f / fadeInSeconds;
    }
    return true;
}

void NullAudioDevice::StopMusic(float fadeOutSeconds) {
    if (!music_.playing) return;
    // A fade standing at 0.5 and stopped over 2 seconds falls by 0.25 per second, and Tick ends
    // the music when it reaches 0.
    if (fadeOutSeconds > 0)
        music_.fadeRate = -music_.fade / fadeOutSeconds;
    else
        music_.playing = false;
}

void NullAudioDevice::SetMusicVolume(float volume) { music_.volume = Clamp01(volume); }

void NullAudioDevice::SetMusicPitch(float pitch) {
    music_.pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.25f, 4.0f);
}

float NullAudioDevice::MusicGain() const {
    if (!music_.playing || music_.muted) return 0;
    return music_.volume * music_.fade;
}

SoundHandle NullAudioDevice::PlayEffect(int32_t clipId, bool loop, float volume) {
    if (!HasClip(clipId)) return {};
    // The lowest free channel is taken; when all are busy the sound is dropped and the caller gets
    // a default handle.
    for (int ch = 0; ch < kEffectChannels; ++ch) {
        Voice& v = effects_[static_cast<std::size_t>(ch)];
        if (v.playing) continue;
        v = Voice{};
        v.clip = clipId;
        v.playing = true;
        v.loop = loop;
        v.length = ClipSeconds(clipId);
        v.volume = Clamp01(volume);
        v.serial = ++nextSerial_;
        playingEffects_ |= 1u << ch;
        return {ch, v.serial};
    }
    return {};
}

const NullAudioDevice::Voice* NullAudioDevice::Find(SoundHandle sound) const {
    if (sound.channel < 0 || sound.channel >= kEffectChannels) return nullptr;
    const Voice& v = effects_[static_cast<std::size_t>(sound.channel)];
    return v.playing && v.serial == sound.serial ? &v : nullptr;
}

NullAudioDevice::Voice* NullAudioDevice::Find(SoundHandle sound) {
    // Shares the const overload's check; the cast only drops the const added on this line.
    return const_cast<Voice*>(static_cast<const NullAudioDevice*>(this)->Find(sound));
}

void NullAudioDevice::SetEffectVolume(SoundHandle sound, float volume) {
    if (Voice* v = Find(sound)) v->volume = Clamp01(volume);
}

void NullAudioDevice::SetEffectMuted(SoundHandle sound, bool muted) {
    if (Voice* v = Find(sound)) v->muted = muted;
}

void NullAudioDevice::StopEffect(SoundHandle sound) {
    if (Find(sound)) Silence(static_cast<std::size_t>(sound.channel));
}

void NullAudioDevice::Silence(std::size_t channel) {
    effects_[channel].playing = false;
    playingEffects_ &= ~(1u << channel);
}

bool NullAudioDevice::EffectPlaying(SoundHandle sound) const { return Find(sound) != nullptr; }

void NullAudioDevice::StopAllEffects() {
    for (Voice& v : effects_) v.playing = false;
    playingEffects_ = 0;
}

float NullAudioDevice::EffectVolume(SoundHandle sound) const {
    const Voice* v = Find(sound);
    return v == nullptr || v->muted ? 0.0f : v->volume;
}

void NullAudioDevice::Tick(float dtSeconds) {
    if (!(dtSeconds > 0)) return;
    auto advance = [](Voice& v, float seconds) {
        if (!v.playing) return;
        v.position += seconds;
        if (v.position < v.length) return;
        // A loop keeps its overshoot: position 2.5 in a 2 second clip becomes 0.5. A zero-length
        // clip ends instead, because fmod by 0 gives NaN.
        if (v.loop && v.length > 0)
            v.position = std::fmod(v.position, v.length);
        else
            v.playing = false;
    };
    // Only the voices that play: most frames nothing does, or a tap's sound or two.
    for (uint32_t left = playingEffects_; left != 0; left &= left - 1) {
        // The walk uses a copy of the mask, so clearing a finished channel's bit below does not
        // disturb it; mask 5 visits channels 0 and 2.
        const auto ch = static_cast<std::size_t>(std::countr_zero(left));
        advance(effects_[ch], dtSeconds);
        if (!effects_[ch].playing) playingEffects_ &= ~(1u << ch);
    }
    if (music_.playing && music_.fadeRate != 0) {
        music_.fade += music_.fadeRate * dtSeconds;
        if (music_.fade >= 1) {
            music_.fade = 1;
            music_.fadeRate = 0;
        } else if (music_.fade <= 0) {
            music_.fade = 0;
            music_.playing = false;
        }
    }
    // Comes after the fade, so music that the fade has just ended does not advance. Pitch scales
    // the track's position, not the fade.
    advance(music_, dtSeconds * music_.pitch);
}

}  // namespace platform
