/*
 * Computes tones sample by sample and adds them up on a canvas. In Render a running phase gives
 * the wave, noise is blended in, formants and the filter shape it, and the envelope and gain set
 * its level. Mix adds such a buffer to the canvas without limiting the sum, so Normalize belongs
 * after the last tone has been added. Filter, noise and phase state live inside one Render call,
 * so tones do not affect each other.
 */
#include "shell/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;
// Pitch, vibrato and tremolo change slowly, so they are worked out once per block of
// samples instead of every sample; 32 samples is under a millisecond.
constexpr int kControlBlock = 32;

// sin(2*pi*phase) for phase in [0, 1), a parabola refined once (error about 0.1%); plenty
// for game sounds and several times cheaper than std::sin.
float FastSin(float phase) {
    // Phase 0.25 gives x = 0.5 and y = 4 * 0.5 * 0.5 = 1, the top of the sine.
    const float x = 1.0f - 2.0f * phase;  // sin(2*pi*p) = sin(pi*x)
    float y = 4.0f * x * (1.0f - std::fabs(x));
    // The correction is zero where y is 0 or 1 in size, so it bends the curve only between those
    // points.
    y = 0.225f * (y * std::fabs(y) - y) + y;
    return y;
}

// Rounds the corner of a jump in a stepped wave so high notes do not alias harshly.
float PolyBlep(float t, float dt) {
    // The correction reaches one sample to either side of a jump at phase 0. Right after the jump
    // it starts at -1 and right before it ends at +1, so both sides of a square wave's rising edge
    // meet at 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float Wrap01(float p) { return p - std::floor(p); }

// A xorshift generator. A state of 0 would stay 0 forever, which is why a zero seed is replaced.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The top 24 bits fit a float exactly; scaling maps them to -1 up to just below 1.
        return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }

private:
    uint32_t state_;
};

// One second-order section with the usual cookbook coefficients.
class Biquad {
public:
    Biquad() = default;
    explicit Biquad(const SynthFilter& f) {
        // An unused filter keeps the default coefficients, which pass the input through unchanged.
        if (f.kind == SynthFilterKind::None) return;
        active_ = true;
        // The upper limit is 19845 Hz, below half the sample rate, and the lower one is above 0.
        // Together with the floor on q this keeps alpha positive and finite, which the filter
        // needs to be stable.
        const float hz = std::clamp(f.hz, 20.0f, 0.45f * SoundSynth::kRate);
        const float w = 2.0f * kPi * hz / SoundSynth::kRate;
        const float cw = std::cos(w), sw = std::sin(w);
        const float alpha = sw / (2.0f * std::max(f.q, 0.05f));
        float b0 = 0, b1 = 0, b2 = 0;
        switch (f.kind) {
            case SynthFilterKind::LowPass:
                b0 = (1 - cw) / 2;
                b1 = 1 - cw;
                b2 = (1 - cw) / 2;
                break;
            case SynthFilterKind::HighPass:
                b0 = (1 + cw) / 2;
                b1 = -(1 + cw);
                b2 = (1 + cw) / 2;
                break;
            case SynthFilterKind::BandPass:  // peak gain 1 at the centre
                b0 = alpha;
                b1 = 0;
                b2 = -alpha;
                break;
            case SynthFilterKind::None: break;
        }
        const float a0 = 1 + alpha;
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = -2 * cw / a0;
        a2_ = (1 - alpha) / a0;
    }
    bool active() const { return active_; }
    float Process(float x) {
        // z1_ must be updated before z2_, as it uses the old z2_. Both carry the signal's past, so
        // each stream needs its own Biquad.
        const float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    bool active_ = false;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// Pitch in Hz at time t along the contour (even motion in semitones between points).
float PitchAt(const std::vector<PitchPoint>& pts, float t) {
    if (pts.empty()) return 440.0f;
    if (t <= pts.front().t) return pts.front().hz;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        if (t < pts[i].t) {
            const PitchPoint& a = pts[i - 1];
            const PitchPoint& b = pts[i];
            // The points must be in rising time order. Halfway from 220 to 880 Hz this gives 220 *
            // 4^0.5 = 440 Hz, one octave from each end. The minimum span prevents division by
            // zero.
            const float u = (t - a.t) / std::max(b.t - a.t, 1e-6f);
            return a.hz * std::pow(b.hz / a.hz, u);
        }
    }
    return pts.back().hz;
}

}  // namespace

SoundSynth::SoundSynth(float seconds) : samples_(ToSamples(seconds), 0.0f) {}

std::size_t SoundSynth::ToSamples(float seconds) {
    // Rounding matters: 0.03f is slightly below 0.03, so truncating would give 1322 samples
    // instead of 1323. Zero and negative lengths give 0.
    return seconds > 0 ? static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * kRate)) : 0;
}

float SoundSynth::MidiHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

std::vector<float> SoundSynth::Render(const ToneSpec& spec) {
    const std::size_t held = ToSamples(spec.length);
    // At least one release sample, so the buffer is never empty and the division by rel is valid.
    const std::size_t rel = std::max<std::size_t>(ToSamples(spec.env.release), 1);
    const std::size_t total = held + rel;
    std::vector<float> out(total, 0.0f);

    const std::size_t attack = ToSamples(spec.env.attack);
    const float sustain = std::clamp(spec.env.sustain, 0.0f, 1.0f);
    // A factor applied once per sample: after `decay` seconds decayPart has fallen to 1/e, about
    // 0.37. A decay of 0 drops straight to the sustain level.
    const float decayStep = spec.env.decay > 0 ? std::exp(-1.0f / (spec.env.decay * kRate)) : 0.0f;
    float decayPart = 1.0f;  // (level - sustain) / (1 - sustain) after the attack
    float releaseFrom = 0.0f;

    Noise noise(spec.seed);
    Biquad filter(spec.filter);
    std::vector<Biquad> formants;
    formants.reserve(spec.formants.size());
    for (const SynthFilter& f : spec.formants) formants.emplace_back(f);
    const float formantScale = formants.empty() ? 1.0f : 1.0f / std::sqrt(static_cast<float>(formants.size()));

    float phase = 0, vibPhase = 0, tremPhase = 0;
    float dt = 0, amp = 1;
    const float invRate = 1.0f / kRate;
    for (std::size_t i = 0; i < total; ++i) {
        if (i % kControlBlock == 0) {
            const float t = static_cast<float>(i) * invRate;
            float hz = PitchAt(spec.pitch, t);
            if (spec.vibratoCents != 0) hz *= std::exp2(spec.vibratoCents / 1200.0f * FastSin(vibPhase));
            // At most half a cycle per sample, the highest pitch the rate can carry. It also means
            // one subtraction is enough to bring the phase back below 1.
            dt = std::min(hz * invRate, 0.5f);
            amp = spec.gain;
            // Tremolo only lowers the level: a depth of 0.4 swings between 1.0 and 0.6 times the
            // gain.
            if (spec.tremoloDepth > 0) amp *= 1.0f - spec.tremoloDepth * 0.5f * (1.0f + FastSin(tremPhase));
            vibPhase = Wrap01(vibPhase + spec.vibratoHz * kControlBlock * invRate);
            tremPhase = Wrap01(tremPhase + spec.tremoloHz * kControlBlock * invRate);
        }

        float s = 0;
        switch (spec.wave) {
            case SynthWave::Sine: s = FastSin(phase); break;
            case SynthWave::Triangle: s = 4.0f * std::fabs(phase - 0.5f) - 1.0f; break;
            case SynthWave::Square:
                // The falling edge is at phase 0.5; shifting by 0.5 moves it to 0, where PolyBlep
                // expects a jump. The narrow pulse falls at 0.25 and so needs a shift of 0.75.
                s = (phase < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase, dt) - PolyBlep(Wrap01(phase + 0.5f), dt);
                break;
            case SynthWave::Pulse25:
                s = (phase < 0.25f ? 1.0f : -1.0f) + PolyBlep(phase, dt) - PolyBlep(Wrap01(phase + 0.75f), dt);
                // A quarter at +1 and three quarters at -1 average -0.5, which this cancels.
                s += 0.5f;  // centre the narrow pulse
                break;
            case SynthWave::Saw: s = 2.0f * phase - 1.0f - PolyBlep(phase, dt); break;
            case SynthWave::Noise: s = noise.Next(); break;
        }
        if (spec.noiseMix > 0 && spec.wave != SynthWave::Noise) s += spec.noiseMix * (noise.Next() - s);
        phase += dt;
        if (phase >= 1.0f) phase -= 1.0f;

        if (!formants.empty()) {
            float v = 0;
            for (Biquad& f : formants) v += f.Process(s);
            s = v * formantScale * 2.0f;
        }
        if (filter.active()) s = filter.Process(s);

        float level;
        if (i < held) {
            if (i < attack) {
                // An attack of 3 samples gives 0.25, 0.5 and 0.75, then the decay takes over near
                // full level.
                level = static_cast<float>(i + 1) / static_cast<float>(attack + 1);
            } else {
                decayPart *= decayStep;
                level = sustain + (1.0f - sustain) * decayPart;
            }
            // Remembered so the release starts from the level actually reached, even when the tone
            // ends during its attack. With no held samples it stays 0 and the tone is silent.
            releaseFrom = level;
        } else {
            const std::size_t r = i - held;
            // With rel = 4 the factors are 3/4, 2/4, 1/4 and 0, so the buffer ends on exact
            // silence.
            level = releaseFrom * static_cast<float>(rel - 1 - r) / static_cast<float>(rel);
        }
        out[i] = s * level * amp;
    }
    return out;
}

void SoundSynth::Mix(const std::vector<float>& part, std::size_t startSample, float gain, bool wrap) {
    const std::size_t n = samples_.size();
    if (n == 0 || part.empty()) return;
    if (wrap) {
        std::size_t at = startSample % n;
        std::size_t done = 0;
        while (done < part.size()) {
            // On a canvas of 100, a part of 25 starting at 90 is added as 10 samples at the end
            // and 15 at the start. A part longer than the canvas goes round again and overlaps
            // itself.
            const std::size_t run = std::min(part.size() - done, n - at);
            float* dst = samples_.data() + at;
            const float* src = part.data() + done;
            for (std::size_t k = 0; k < run; ++k) dst[k] += gain * src[k];
            done += run;
            at = 0;
        }
        return;
    }
    // Must come before the subtraction below, which is unsigned and would wrap to a huge count.
    if (startSample >= n) return;
    const std::size_t run = std::min(part.size(), n - startSample);
    float* dst = samples_.data() + startSample;
    for (std::size_t k = 0; k < run; ++k) dst[k] += gain * part[k];
}

void SoundSynth::Normalize(float peak) {
    float most = 0;
    for (float v : samples_) most = std::max(most, std::fabs(v));
    if (most <= 0) return;
    const float k = peak / most;
    for (float& v : samples_) v *= k;
}

void SoundSynth::FadeEdges(float inSeconds, float outSeconds) {
    const std::size_t n = samples_.size();
    // Limited to the canvas length; on a short canvas the two fades overlap and multiply. A zero
    // fade skips its loop, and with it the division.
    const std::size_t fin = std::min(ToSamples(inSeconds), n);
    for (std::size_t i = 0; i < fin; ++i) samples_[i] *= static_cast<float>(i) / static_cast<float>(fin);
    const std::size_t fout = std::min(ToSamples(outSeconds), n);
    for (std::size_t i = 0; i < fout; ++i) samples_[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fout);
}
