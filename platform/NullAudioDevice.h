#pragma once
// The silent audio device: keeps clip lengths and what plays on a clock advanced by Tick, so
// the game behaves the same (tracks end, effects finish) with no sound output at all.
#include <array>
#include <unordered_map>

#include "platform/AudioDevice.h"

namespace platform {

class NullAudioDevice final : public AudioDevice {
public:
    bool IsAudible() const override { return false; }

    bool LoadClip(int32_t id, std::vector<int16_t> samples, int channels, int rate) override;
    bool LoadClip(int32_t id, std::vector<float> samples, int channels, int rate) override;
    bool LoadSilentClip(int32_t id, std::size_t samples, int channels, int rate) override {
        return Store(id, samples, channels, rate);
    }
    bool HasClip(int32_t id) const override { return clipSeconds_.count(id) != 0; }
    float ClipSeconds(int32_t id) const override;

    bool PlayMusic(int32_t clipId, bool loop, float volume, float fadeInSeconds = 0) override;
    void StopMusic(float fadeOutSeconds = 0) override;
    void SetMusicVolume(float volume) override;
    void SetMusicMuted(bool muted) override { music_.muted = muted; }
    void SetMusicPitch(float pitch) override;
    bool MusicPlaying() const override { return music_.playing; }
    int32_t MusicClip() const override { return music_.clip; }

    SoundHandle PlayEffect(int32_t clipId, bool loop, float volume) override;
    void SetEffectVolume(SoundHandle sound, float volume) override;
    void SetEffectMuted(SoundHandle sound, bool muted) override;
    void StopEffect(SoundHandle sound) override;
    bool EffectPlaying(SoundHandle sound) const override;
    void StopAllEffects() override;

    void Tick(float dtSeconds) override;

    // What a listener would hear now, for tests: the music's gain after volume, mute and fade.
    float MusicGain() const;
    float MusicPitch() const { return music_.pitch; }
    float EffectVolume(SoundHandle sound) const;  // 0 when not playing or muted

private:
    struct Voice {
        int32_t clip = -1;
        bool playing = false, loop = false, muted = false;
        float position = 0, length = 0, volume = 1;
        uint32_t serial = 0;
    };
    struct Music : Voice {
        float pitch = 1, fade = 1, fadeRate = 0;  // fade gain and its change per second
    };

    bool Store(int32_t id, std::size_t sampleCount, int channels, int rate);
    void StopVoicesOf(int32_t clip);
    void Silence(std::size_t channel);
    const Voice* Find(SoundHandle sound) const;
    Voice* Find(SoundHandle sound);

    std::unordered_map<int32_t, float> clipSeconds_;
    Music music_;
    std::array<Voice, kEffectChannels> effects_{};
    // Bit n: effects_[n] is playing, so a tick passes over the silent channels at once.
    uint32_t playingEffects_ = 0;
    static_assert(kEffectChannels <= 32, "one bit a channel");
    uint32_t nextSerial_ = 0;
};

}  // namespace platform
