#pragma once
// Sound output through SDL_mixer. Clips are converted once to the device's format and kept
// as mixer chunks; effects play them on 32 mixer channels. The music track is mixed by our
// own callback on the mixer's music hook, which lets it change speed (pitch) smoothly by
// resampling, fade in and out, and know exactly when a track ended.
#include <memory>

#include "platform/AudioDevice.h"

namespace platform::sdl {

class SdlAudioDevice final : public AudioDevice {
public:
    static constexpr int kWantedRate = 48000;

    // Null (and the reason logged) when there is no audio output or the mixer is already
    // open elsewhere; the caller then uses the silent device.
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool IsAudible() const override { return true; }
    int DeviceRate() const;

    bool LoadClip(int32_t id, std::vector<int16_t> samples, int channels, int rate) override;
    bool LoadClip(int32_t id, std::vector<float> samples, int channels, int rate) override;
    bool HasClip(int32_t id) const override;
    float ClipSeconds(int32_t id) const override;

    bool PlayMusic(int32_t clipId, bool loop, float volume, float fadeInSeconds = 0) override;
    void StopMusic(float fadeOutSeconds = 0) override;
    void SetMusicVolume(float volume) override;
    void SetMusicMuted(bool muted) override;
    void SetMusicPitch(float pitch) override;
    bool MusicPlaying() const override;
    int32_t MusicClip() const override;

    SoundHandle PlayEffect(int32_t clipId, bool loop, float volume) override;
    void SetEffectVolume(SoundHandle sound, float volume) override;
    void SetEffectMuted(SoundHandle sound, bool muted) override;
    void StopEffect(SoundHandle sound) override;
    bool EffectPlaying(SoundHandle sound) const override;
    void StopAllEffects() override;

    // The music's current gain (volume x fade, 0 when muted or stopped) and speed, for tests.
    float MusicGain() const;
    float MusicPitch() const;

private:
    struct Impl;
    explicit SdlAudioDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::sdl
