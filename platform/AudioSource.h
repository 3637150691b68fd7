#pragma once
// Plays one clip on the audio device, as an object's component. An effect source takes a
// free effect channel each time it plays; a music source drives the device's one music
// channel. Volume, mute and pitch reach the device at once while the clip plays.
#include "platform/AudioClip.h"
#include "platform/AudioDevice.h"
#include "platform/Component.h"

namespace platform {

class AudioSource : public Component {
public:
    explicit AudioSource(AudioDevice& device) : device_(&device) {}

    AudioClip clip;
    bool loop = false;
    float spatialBlend = 0;  // 0 flat, 1 placed in the world; kept for the game, not mixed

    // Routes this source to the music channel (one per device) instead of effect channels.
    void SetMusicChannel(bool on) { music_ = on; }
    bool musicChannel() const { return music_; }

    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // heard on the music channel only

    // Plays the clip from its start (nothing without a clip).
    void Play();
    void Stop();
    bool isPlaying() const;
    // True once Stop was called and no Play came after it: the sound did not simply end.
    bool stoppedByCall() const { return stopped_; }

    AudioDevice& device() const { return *device_; }
    // The effect channel of the last Play (invalid for music or before any).
    SoundHandle effectHandle() const { return effect_; }

    void OnDestroy() override;

private:
    AudioDevice* device_;
    bool music_ = false;
    float volume_ = 1;
    bool mute_ = false;
    float pitch_ = 1;
    bool started_ = false;  // Play succeeded at least once
    bool stopped_ = false;
    SoundHandle effect_;
};

}  // namespace platform
