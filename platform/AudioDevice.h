#pragma once
// Sound output: one music channel and a pool of effect channels, playing clips the game
// synthesizes and hands over as PCM buffers. Fades of effects, volume rules and the choice
// of tracks belong to the game; this layer only plays what it is told.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Names one effect playback. A handle outlives its sound harmlessly: once the sound ended or
// its channel was reused, the calls taking it do nothing and report "not playing".
struct SoundHandle {
    int32_t channel = -1;
    uint32_t serial = 0;
    bool Valid() const { return channel >= 0; }
};

class AudioDevice {
public:
    static constexpr int kEffectChannels = 32;
    static constexpr int kMinRate = 8000;
    static constexpr int kMaxRate = 192000;

    virtual ~AudioDevice() = default;

    // False for the silent device used when there is no audio output.
    virtual bool IsAudible() const = 0;

    // Clips are interleaved PCM with 1 or 2 channels at `rate` Hz. Loading an id again
    // replaces its clip (and stops what plays it). Returns false and keeps nothing when the
    // buffer is empty, the channel count is not 1 or 2, the rate is outside 8000..192000 or
    // the sample count is not a multiple of the channel count.
    virtual bool LoadClip(int32_t id, std::vector<int16_t> samples, int channels, int rate) = 0;
    virtual bool LoadClip(int32_t id, std::vector<float> samples, int channels, int rate) = 0;
    // A device that plays nothing needs only a clip's length: it takes the sample count
    // instead of the samples, so they need not be made. Others refuse (false).
    virtual bool LoadSilentClip(int32_t /*id*/, std::size_t /*samples*/, int /*channels*/, int /*rate*/) {
        return false;
    }
    virtual bool HasClip(int32_t id) const = 0;
    virtual float ClipSeconds(int32_t id) const = 0;  // 0 for an unknown id

    // Music: one track at a time; starting one replaces the previous at once. Returns false
    // (and leaves the music as it was) for an unknown clip. Volumes are clamped to 0..1.
    virtual bool PlayMusic(int32_t clipId, bool loop, float volume, float fadeInSeconds = 0) = 0;
    virtual void StopMusic(float fadeOutSeconds = 0) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void SetMusicMuted(bool muted) = 0;
    // Playback speed, clamped to 0.25..4 (1 is normal; it also raises the pitch).
    virtual void SetMusicPitch(float pitch) = 0;
    // True while the track plays or fades out; false once a non-looping track reached its end.
    virtual bool MusicPlaying() const = 0;
    virtual int32_t MusicClip() const = 0;  // the last track started, -1 before any

    // Effects: plays a clip once or looped on a free channel; an invalid handle when the clip
    // is unknown or every channel is busy.
    virtual SoundHandle PlayEffect(int32_t clipId, bool loop, float volume) = 0;
    virtual void SetEffectVolume(SoundHandle sound, float volume) = 0;
    virtual void SetEffectMuted(SoundHandle sound, bool muted) = 0;
    virtual void StopEffect(SoundHandle sound) = 0;
    virtual bool EffectPlaying(SoundHandle sound) const = 0;
    virtual void StopAllEffects() = 0;

    // Once per frame with the frame time. Real output plays in real time and ignores it; the
    // silent device advances its playback clock so sounds still come to an end.
    virtual void Tick(float dtSeconds) { (void)dtSeconds; }

    static bool IsValidClipFormat(std::size_t sampleCount, int channels, int rate) {
        return sampleCount > 0 && (channels == 1 || channels == 2) && rate >= kMinRate && rate <= kMaxRate &&
               sampleCount % static_cast<std::size_t>(channels) == 0;
    }
};

}  // namespace platform
