#pragma once
// The small synthesizer that makes every sound of the game at start-up: oscillators with a
// gliding pitch, an attack-decay-sustain-release envelope, seeded noise, one filter in
// series and optional parallel formant filters (for the animal voices). Output is mono
// float PCM at 44100 Hz. Everything is deterministic: the same tone always gives the same samples.
#include <cstddef>
#include <cstdint>
#include <vector>

enum class SynthWave : uint8_t { Sine, Triangle, Square, Saw, Pulse25, Noise };

enum class SynthFilterKind : uint8_t { None, LowPass, HighPass, BandPass };

// Times in seconds. After the attack the level falls towards `sustain` with the time
// constant `decay`; once the tone's length has passed, it falls to exactly 0 over `release`.
struct SynthEnvelope {
    float attack = 0.004f;
    float decay = 0.15f;
    float sustain = 0.0f;
    float release = 0.03f;
};

// A pitch target: `hz` reached at `t` seconds after the tone's start. Between points the
// pitch moves evenly in semitones; before the first and after the last it holds.
struct PitchPoint {
    float t = 0;
    float hz = 440;
};

struct SynthFilter {
    SynthFilterKind kind = SynthFilterKind::None;
    float hz = 1000;
    float q = 0.707f;
};

struct ToneSpec {
    float start = 0;     // seconds into the canvas
    float length = 0.1f; // seconds before the release begins
    std::vector<PitchPoint> pitch{{0, 440}};
    SynthWave wave = SynthWave::Sine;
    SynthEnvelope env;
    float gain = 0.5f;
    float vibratoHz = 0;     // pitch wobble rate
    float vibratoCents = 0;  // and depth
    float tremoloHz = 0;     // loudness wobble rate
    float tremoloDepth = 0;  // 0..1
    float noiseMix = 0;      // 0..1 of seeded noise mixed into the wave (breath, grit)
    uint32_t seed = 1;       // noise seed
    SynthFilter filter;      // in series after the source
    // When set, the source is replaced by the sum of these band-passes (vowel colour).
    std::vector<SynthFilter> formants;
};

class SoundSynth {
public:
    static constexpr int kRate = 44100;

    // A silent mono canvas of the given length.
    explicit SoundSynth(float seconds);

    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }
    std::size_t size() const { return samples_.size(); }

    // Renders one tone (its length plus release) into its own buffer starting at sample 0.
    static std::vector<float> Render(const ToneSpec& spec);
    // Adds a rendered buffer at `startSample` times `gain`. With `wrap` the part that runs
    // past the end continues at the start, so a looping track has no seam; otherwise it is
    // cut off.
    void Mix(const std::vector<float>& part, std::size_t startSample, float gain = 1.0f, bool wrap = false);
    void AddTone(const ToneSpec& spec) { Mix(Render(spec), ToSamples(spec.start)); }

    // Scales so the largest magnitude equals `peak` (nothing happens to a silent canvas).
    void Normalize(float peak);
    // Short linear fades at both ends, for one-shot effects.
    void FadeEdges(float inSeconds, float outSeconds);

    static std::size_t ToSamples(float seconds);
    static float MidiHz(float midi);  // 69 = A4 = 440 Hz

private:
    std::vector<float> samples_;
};
