/*
 * Keeps volume, mute and pitch as fields and hands them to the device when a sound starts. Play
 * sends volume with the start call, then mute, and pitch for music. Later changes go straight
 * through once started_ is set. The music channel is shared, so calls that alter running music
 * first check that the device still holds this clip.
 */
#include "platform/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace platform {

void AudioSource::SetVolume(float volume) {
    // NaN fails both comparisons in std::clamp and would pass through, so it becomes 0 first; 1.5
    // becomes 1.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (!started_) return;
    if (music_) {
        if (device_->MusicClip() == clip.id) device_->SetMusicVolume(volume_);
    } else {
        device_->SetEffectVolume(effect_, volume_);
    }
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (!started_) return;
    if (music_) {
        if (device_->MusicClip() == clip.id) device_->SetMusicMuted(mute_);
    } else {
        device_->SetEffectMuted(effect_, mute_);
    }
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch;
    if (music_ && started_ && device_->MusicClip() == clip.id) device_->SetMusicPitch(pitch_);
}

void AudioSource::Play() {
    stopped_ = false;
    if (!clip.valid()) return;
    if (music_) {
        if (!device_->PlayMusic(clip.id, loop, volume_)) return;
        device_->SetMusicMuted(mute_);
        device_->SetMusicPitch(pitch_);
    } else {
        // The handle is about to be overwritten, and a looping sound left on the old channel could
        // then no longer be stopped from here.
        if (effect_.Valid()) device_->StopEffect(effect_);
        effect_ = device_->PlayEffect(clip.id, loop, volume_);
        if (!effect_.Valid()) return;
        device_->SetEffectMuted(effect_, mute_);
    }
    started_ = true;
}

void AudioSource::Stop() {
    stopped_ = true;
    if (!started_) return;
    if (music_) {
        if (device_->MusicClip() == clip.id) device_->StopMusic();
    } else {
        device_->StopEffect(effect_);
    }
}

bool AudioSource::isPlaying() const {
    if (!started_) return false;
    if (music_) return device_->MusicPlaying() && device_->MusicClip() == clip.id;
    return device_->EffectPlaying(effect_);
}

void AudioSource::OnDestroy() {
    if (started_ && !music_) device_->StopEffect(effect_);
    if (started_ && music_ && device_->MusicClip() == clip.id) device_->StopMusic();
}

}  // namespace platform
