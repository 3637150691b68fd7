/*
 * Makes the game's sounds from code. Each effect has a function that adds tones to a SoundSynth
 * canvas and ends in Finish, while the music comes from SoundMusic. Table joins a clip's id and
 * name to one function for its length and one for its samples, and All, Find, Samples and
 * Synthesize all read from it, so a new effect needs a drawing function and a row there. The table
 * is built on first use and kept; the samples are made anew by each Synthesize call.
 */
#include "shell/SoundClips.h"

#include <algorithm>
#include <functional>

#include "core/SoundEnum.h"
#include "shell/SoundMusic.h"

namespace {

using W = SynthWave;

// Sets what every tone needs. Filter, formants, vibrato, tremolo, noise mix and seed keep the
// defaults of ToneSpec, so callers set those on the result before AddTone. Start and length are in
// seconds, and each pitch point pairs a time within the tone with a frequency in Hz.
ToneSpec Tone(float start, float length, std::vector<PitchPoint> pitch, SynthWave wave, SynthEnvelope env,
              float gain) {
    ToneSpec s;
    s.start = start;
    s.length = length;
    s.pitch = std::move(pitch);
    s.wave = wave;
    s.env = env;
    s.gain = gain;
    return s;
}

// Lets melodies be written as note numbers, where 12 steps are an octave: 72 is C5 and 84 is C6.
float Midi(float m) { return SoundSynth::MidiHz(m); }

// A struck bell: the fundamental with two quieter inharmonic partials that die sooner.
void Bell(SoundSynth& c, float start, float hz, float decay, float gain) {
    // For the first bell of Alert (note 81, 880 Hz, decay 0.12, gain 0.5) the three tones lie at
    // 880, about 2429 and 4752 Hz, last 0.36, 0.24 and 0.12 s and have gains 0.5, 0.15 and 0.05.
    // Callers must leave room for three times the decay.
    c.AddTone(Tone(start, decay * 3, {{0, hz}}, W::Sine, {0.002f, decay, 0, 0.05f}, gain));
    c.AddTone(Tone(start, decay * 2, {{0, hz * 2.76f}}, W::Sine, {0.001f, decay * 0.5f, 0, 0.04f}, gain * 0.3f));
    c.AddTone(Tone(start, decay, {{0, hz * 5.4f}}, W::Sine, {0.001f, decay * 0.25f, 0, 0.03f}, gain * 0.1f));
}

// A voiced animal call: a buzzy source shaped by two vowel formants.
ToneSpec Call(float start, float length, std::vector<PitchPoint> pitch, SynthWave wave, float f1, float f2,
              SynthEnvelope env, float gain) {
    ToneSpec s = Tone(start, length, std::move(pitch), wave, env, gain);
    // The formants stay put while the pitch glides, which is what makes the ear hear a vowel. They
    // need overtones to pick from, so the calls mostly use Saw or Pulse25; Alpaca's Triangle has
    // weaker ones and sounds softer.
    s.formants = {{SynthFilterKind::BandPass, f1, 6}, {SynthFilterKind::BandPass, f2, 8}};
    return s;
}

// Fades the edges first, so that the level is set on the clip as it will be heard. As every effect
// here ends with the same peak of 0.9, the gains inside a drawing function set the balance between
// its tones rather than the loudness of the clip.
std::vector<float> Finish(SoundSynth& c, float peak = 0.9f) {
    c.FadeEdges(0.001f, 0.01f);
    c.Normalize(peak);
    // Moves the samples out of the canvas, so nothing may be drawn on it afterwards.
    return std::move(c.samples());
}

// --- interface effects ---

std::vector<float> Click(SoundSynth& c) {
    // The body of the click falls an octave, from 1500 to 750 Hz, in the first 0.03 s.
    c.AddTone(Tone(0, 0.045f, {{0, 1500}, {0.03f, 750}}, W::Sine, {0.001f, 0.02f, 0, 0.012f}, 0.8f));
    // A 6 ms burst of high noise gives the start its edge, at roughly a third of the body's gain.
    ToneSpec tick = Tone(0, 0.006f, {{0, 1}}, W::Noise, {0.0005f, 0.003f, 0, 0.004f}, 0.25f);
    tick.filter = {SynthFilterKind::HighPass, 3500, 0.7f};
    c.AddTone(tick);
    return Finish(c);
}

std::vector<float> LevelUp(SoundSynth& c) {
    const float steps[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    // The notes start 0.08 s apart and last 0.07 s, so they stay separate. The chord below comes
    // in at 0.32 s, exactly where a fifth note would have started.
    for (int i = 0; i < 4; ++i) {
        ToneSpec n = Tone(0.08f * static_cast<float>(i), 0.07f, {{0, Midi(steps[i])}}, W::Square,
                          {0.003f, 0.08f, 0.5f, 0.03f}, 0.22f);
        n.filter = {SynthFilterKind::LowPass, 4000, 0.7f};
        c.AddTone(n);
    }
    for (float m : {84.0f, 88.0f, 91.0f}) {  // the held C major chord on top
        ToneSpec n = Tone(0.32f, 0.6f, {{0, Midi(m)}}, W::Triangle, {0.01f, 0.4f, 0.45f, 0.3f}, 0.2f);
        n.vibratoHz = 6;
        n.vibratoCents = 14;
        c.AddTone(n);
    }
    // Uneven gaps keep the sparkles from sounding like another melody; they all start while the
    // chord is held, from 0.32 to 0.92 s. Times and pitches are parallel arrays, so both must have
    // as many values as the loop has turns.
    const float sparkle[] = {0.36f, 0.45f, 0.52f, 0.63f, 0.71f, 0.84f};
    const float sparklePitch[] = {100, 103, 98, 105, 101, 108};
    for (int i = 0; i < 6; ++i) Bell(c, sparkle[i], Midi(sparklePitch[i]), 0.06f, 0.08f);
    return Finish(c);
}

std::vector<float> Touch1(SoundSynth& c) {  // a bubble pop
    c.AddTone(Tone(0, 0.05f, {{0, 550}, {0.045f, 1250}}, W::Sine, {0.002f, 0.03f, 0, 0.02f}, 0.8f));
    return Finish(c);
}

std::vector<float> Touch2(SoundSynth& c) {  // a wooden tap
    c.AddTone(Tone(0, 0.04f, {{0, 950}, {0.02f, 820}}, W::Triangle, {0.001f, 0.018f, 0, 0.015f}, 0.7f));
    ToneSpec knock = Tone(0, 0.02f, {{0, 1}}, W::Noise, {0.0005f, 0.008f, 0, 0.01f}, 0.4f);
    knock.filter = {SynthFilterKind::BandPass, 2600, 1.2f};
    c.AddTone(knock);
    return Finish(c);
}

std::vector<float> Touch3(SoundSynth& c) {  // a bright ping
    Bell(c, 0, Midi(91), 0.05f, 0.7f);  // G6
    return Finish(c);
}

std::vector<float> Touch4(SoundSynth& c) {  // a soft boing
    // The pitch shoots up past its goal, from 280 to 520 Hz, and settles at 400, with a fast
    // vibrato on top; together they give the spring.
    ToneSpec b = Tone(0, 0.12f, {{0, 280}, {0.04f, 520}, {0.12f, 400}}, W::Sine, {0.003f, 0.08f, 0.2f, 0.05f}, 0.8f);
    b.vibratoHz = 18;
    b.vibratoCents = 40;
    c.AddTone(b);
    return Finish(c);
}

std::vector<float> GetJewel(SoundSynth& c) {
    const float notes[] = {88, 95, 100, 107};  // E6 B6 E7 B7
    // The bells start 0.07 s apart but ring for 0.36 s each, so the four notes pile up into a
    // chord.
    for (int i = 0; i < 4; ++i) Bell(c, 0.07f * static_cast<float>(i), Midi(notes[i]), 0.12f, 0.35f);
    // Holds the note of the third bell, E7, under the others; the strong 14 Hz tremolo makes it
    // glitter.
    ToneSpec shimmer = Tone(0.1f, 0.45f, {{0, Midi(100)}}, W::Sine, {0.05f, 0.3f, 0.3f, 0.2f}, 0.12f);
    shimmer.tremoloHz = 14;
    shimmer.tremoloDepth = 0.8f;
    c.AddTone(shimmer);
    return Finish(c);
}

std::vector<float> Fever(SoundSynth& c) {
    // The sweep climbs for 0.6 s, and the run of notes starts at 0.55 s, slightly before it ends,
    // so that no hole opens between them.
    ToneSpec rise = Tone(0, 0.6f, {{0, 180}, {0.6f, 1500}}, W::Saw, {0.02f, 1.0f, 0.8f, 0.08f}, 0.25f);
    rise.filter = {SynthFilterKind::LowPass, 2600, 1.5f};
    rise.tremoloHz = 12;
    rise.tremoloDepth = 0.5f;
    c.AddTone(rise);
    const float run[] = {72, 76, 79, 84, 88, 91, 96};
    // Seven notes 0.05 s apart climb two octaves of C major. The last one starts at 0.85 s and
    // ends at 0.90, just ahead of the chord and the crash, which share their start at 0.92 s;
    // moving one of them means moving the other.
    for (int i = 0; i < 7; ++i) {
        ToneSpec n = Tone(0.55f + 0.05f * static_cast<float>(i), 0.05f, {{0, Midi(run[i])}}, W::Square,
                          {0.002f, 0.05f, 0.4f, 0.02f}, 0.15f);
        n.filter = {SynthFilterKind::LowPass, 5000, 0.7f};
        c.AddTone(n);
    }
    for (float m : {84.0f, 88.0f, 91.0f, 96.0f}) {
        ToneSpec n = Tone(0.92f, 0.4f, {{0, Midi(m)}}, W::Saw, {0.005f, 0.3f, 0.5f, 0.3f}, 0.1f);
        n.filter = {SynthFilterKind::LowPass, 3500, 0.7f};
        n.vibratoHz = 7;
        n.vibratoCents = 20;
        c.AddTone(n);
    }
    ToneSpec crash = Tone(0.92f, 0.2f, {{0, 1}}, W::Noise, {0.001f, 0.25f, 0, 0.3f}, 0.2f);
    crash.filter = {SynthFilterKind::HighPass, 5000, 0.7f};
    c.AddTone(crash);
    return Finish(c);
}

// --- pet voices ---

std::vector<float> Alpaca(SoundSynth& c) {  // a soft nasal hum
    // The pitch, 300 to 360 Hz, lies close to the first formant of 300, so the fundamental
    // dominates and the call comes out as a hum.
    ToneSpec h = Call(0, 0.65f, {{0, 300}, {0.3f, 360}, {0.65f, 310}}, W::Triangle, 300, 1000,
                      {0.08f, 0.5f, 0.7f, 0.15f}, 0.9f);
    h.tremoloHz = 6;
    h.tremoloDepth = 0.3f;
    c.AddTone(h);
    return Finish(c);
}

std::vector<float> Cat(SoundSynth& c) {  // "me-ow": a bright start opening into a round vowel
    // The two calls overlap from 0.18 to 0.25 s and meet at 760 Hz. Meanwhile the formants change
    // from 450 and 2100 to 800 and 1200, and that change is heard as the vowel opening.
    c.AddTone(Call(0, 0.25f, {{0, 520}, {0.25f, 760}}, W::Saw, 450, 2100, {0.03f, 0.3f, 0.8f, 0.12f}, 0.6f));
    ToneSpec ow = Call(0.18f, 0.45f, {{0, 760}, {0.2f, 700}, {0.45f, 460}}, W::Saw, 800, 1200,
                       {0.06f, 0.4f, 0.6f, 0.15f}, 0.7f);
    ow.vibratoHz = 6;
    ow.vibratoCents = 25;
    c.AddTone(ow);
    return Finish(c);
}

std::vector<float> Chick(SoundSynth& c) {  // three quick peeps
    // The peeps start at 0, 0.15 and 0.3 s; each jumps from 3100 to 4200 Hz and back within 0.07
    // s.
    for (int i = 0; i < 3; ++i)
        c.AddTone(Tone(0.15f * static_cast<float>(i), 0.07f, {{0, 3100}, {0.03f, 4200}, {0.07f, 3000}}, W::Sine,
                       {0.005f, 0.06f, 0.6f, 0.02f}, 0.6f));
    return Finish(c);
}

std::vector<float> Chicken(SoundSynth& c) {  // "bok, bok, ba-kaw"
    for (float t : {0.0f, 0.16f})
        c.AddTone(Call(t, 0.06f, {{0, 380}, {0.06f, 330}}, W::Pulse25, 600, 1000, {0.003f, 0.05f, 0.3f, 0.03f}, 0.8f));
    // This short syllable ends at 0.39 s, only 0.03 s before the long one, so the two are heard as
    // one word; the gap between the first two is 0.1 s.
    c.AddTone(Call(0.34f, 0.05f, {{0, 420}}, W::Pulse25, 650, 1100, {0.003f, 0.04f, 0.3f, 0.02f}, 0.7f));
    ToneSpec kaw = Call(0.42f, 0.36f, {{0, 520}, {0.1f, 720}, {0.36f, 430}}, W::Saw, 850, 1300,
                        {0.01f, 0.3f, 0.6f, 0.12f}, 0.8f);
    kaw.noiseMix = 0.08f;
    c.AddTone(kaw);
    return Finish(c);
}

std::vector<float> Cow(SoundSynth& c) {  // a long low moo
    // The pitch rises a little to 130 Hz and then sinks to 92 over the remaining 0.75 s. The
    // canvas in Table is 1.45 s, the longest of the pet voices.
    ToneSpec moo = Call(0, 1.15f, {{0, 105}, {0.4f, 130}, {1.15f, 92}}, W::Saw, 380, 850,
                        {0.12f, 0.8f, 0.7f, 0.25f}, 1.0f);
    moo.vibratoHz = 4;
    moo.vibratoCents = 15;
    moo.noiseMix = 0.04f;
    c.AddTone(moo);
    return Finish(c);
}

std::vector<float> Dog(SoundSynth& c) {  // "woof woof"
    for (float t : {0.0f, 0.26f}) {
        ToneSpec w = Call(t, 0.11f, {{0, 470}, {0.11f, 290}}, W::Saw, 600, 1300, {0.004f, 0.08f, 0.4f, 0.05f}, 0.9f);
        // A quarter of noise roughens the bark; the duck's quack gets by with 0.1.
        w.noiseMix = 0.25f;
        c.AddTone(w);
    }
    return Finish(c);
}

std::vector<float> Duck(SoundSynth& c) {  // two nasal quacks
    for (float t : {0.0f, 0.26f}) {
        ToneSpec q = Call(t, 0.16f, {{0, 310}, {0.16f, 250}}, W::Pulse25, 950, 1700, {0.004f, 0.12f, 0.5f, 0.05f}, 0.9f);
        q.noiseMix = 0.1f;
        c.AddTone(q);
    }
    return Finish(c);
}

std::vector<float> Goat1(SoundSynth& c) {  // "meh-eh-eh" with the bleat's shake
    ToneSpec b = Call(0, 0.65f, {{0, 400}, {0.65f, 370}}, W::Saw, 500, 1800, {0.02f, 0.5f, 0.7f, 0.12f}, 0.9f);
    // Loudness and pitch shake at the same rate, so they are heard as one bleat rather than two
    // separate effects. The other goat and both sheep are built the same way, at 11, 7 and 8 Hz;
    // change the two rates of a voice together.
    b.tremoloHz = 9;
    b.tremoloDepth = 0.6f;
    b.vibratoHz = 9;
    b.vibratoCents = 40;
    c.AddTone(b);
    return Finish(c);
}

std::vector<float> Goat2(SoundSynth& c) {  // a shorter, higher kid's bleat
    ToneSpec b = Call(0, 0.48f, {{0, 540}, {0.48f, 470}}, W::Saw, 700, 1500, {0.02f, 0.4f, 0.7f, 0.1f}, 0.9f);
    b.tremoloHz = 11;
    b.tremoloDepth = 0.55f;
    b.vibratoHz = 11;
    b.vibratoCents = 50;
    c.AddTone(b);
    return Finish(c);
}

std::vector<float> Horse(SoundSynth& c) {  // a whinny that falls away, then a snort
    // The call climbs to 1000 Hz in 0.15 s and falls to 420 by 0.85 s, with the widest vibrato of
    // all the voices. The snort is plain low noise without formants and follows after a short
    // breath, at 0.98 s.
    ToneSpec n = Call(0, 0.85f, {{0, 850}, {0.15f, 1000}, {0.5f, 700}, {0.85f, 420}}, W::Saw, 700, 1350,
                      {0.02f, 0.6f, 0.7f, 0.1f}, 0.85f);
    n.vibratoHz = 10;
    n.vibratoCents = 80;
    c.AddTone(n);
    ToneSpec snort = Tone(0.98f, 0.12f, {{0, 1}}, W::Noise, {0.01f, 0.08f, 0.3f, 0.06f}, 0.35f);
    snort.filter = {SynthFilterKind::LowPass, 900, 0.8f};
    c.AddTone(snort);
    return Finish(c);
}

std::vector<float> Pig(SoundSynth& c) {  // "oink oink"
    for (float t : {0.0f, 0.24f}) {
        // Each oink rises to 230 Hz and drops below where it began, to 160, all within 0.14 s.
        ToneSpec o = Call(t, 0.14f, {{0, 180}, {0.05f, 230}, {0.14f, 160}}, W::Pulse25, 420, 950,
                          {0.006f, 0.1f, 0.5f, 0.04f}, 1.0f);
        o.noiseMix = 0.25f;
        c.AddTone(o);
    }
    return Finish(c);
}

std::vector<float> Sheep1(SoundSynth& c) {  // a deep "baa"
    ToneSpec b = Call(0, 0.7f, {{0, 260}, {0.1f, 290}, {0.7f, 250}}, W::Saw, 750, 1250, {0.03f, 0.5f, 0.7f, 0.15f}, 0.9f);
    b.tremoloHz = 7;
    b.tremoloDepth = 0.5f;
    b.vibratoHz = 7;
    b.vibratoCents = 30;
    c.AddTone(b);
    return Finish(c);
}

std::vector<float> Sheep2(SoundSynth& c) {  // a lamb's thin "meh"
    ToneSpec b = Call(0, 0.52f, {{0, 430}, {0.52f, 395}}, W::Saw, 450, 1900, {0.02f, 0.4f, 0.7f, 0.12f}, 0.9f);
    b.tremoloHz = 8;
    b.tremoloDepth = 0.5f;
    b.vibratoHz = 8;
    b.vibratoCents = 35;
    c.AddTone(b);
    return Finish(c);
}

// --- rewards and notices ---

std::vector<float> DonationCoin(SoundSynth& c) {  // the two-note coin
    // The first note stops at 0.07 s, just before the second begins at 0.075, so they do not blur.
    // The step is five semitones up, and the bell added below doubles the second note an octave
    // higher (88 + 12 = 100).
    ToneSpec a = Tone(0, 0.07f, {{0, Midi(83)}}, W::Square, {0.001f, 0.2f, 0.8f, 0.005f}, 0.3f);  // B5
    a.filter = {SynthFilterKind::LowPass, 6000, 0.7f};
    c.AddTone(a);
    ToneSpec b = Tone(0.075f, 0.1f, {{0, Midi(88)}}, W::Square, {0.001f, 0.18f, 0.0f, 0.3f}, 0.3f);  // E6
    b.filter = {SynthFilterKind::LowPass, 6000, 0.7f};
    c.AddTone(b);
    Bell(c, 0.075f, Midi(100), 0.06f, 0.08f);
    return Finish(c);
}

std::vector<float> LuckyBoxGetItem(SoundSynth& c) {  // rising sparkles, then a "ta-da"
    // Steps of 1.3 semitones fit no scale, so this reads as a glitter and not a tune. The tenth
    // bell starts at 0.36 s on 84 + 11.7 = 95.7, just under the 96 that rings with the chord at
    // 0.45 s.
    for (int i = 0; i < 10; ++i)
        Bell(c, 0.04f * static_cast<float>(i), Midi(84.0f + 1.3f * static_cast<float>(i)), 0.04f, 0.12f);
    for (float m : {72.0f, 76.0f, 79.0f, 84.0f}) {
        ToneSpec n = Tone(0.45f, 0.5f, {{0, Midi(m)}}, W::Triangle, {0.006f, 0.35f, 0.5f, 0.3f}, 0.22f);
        n.vibratoHz = 5.5f;
        n.vibratoCents = 12;
        c.AddTone(n);
    }
    Bell(c, 0.45f, Midi(96), 0.2f, 0.15f);
    return Finish(c);
}

std::vector<float> LuckyBoxShake(SoundSynth& c) {  // a box rattled a few times
    for (int i = 0; i < 6; ++i) {
        const float t = 0.075f * static_cast<float>(i);
        ToneSpec rattle = Tone(t, 0.03f, {{0, 1}}, W::Noise, {0.001f, 0.015f, 0, 0.02f}, 0.5f);
        // Each hit gets a seed of its own, 100 to 105, so that the noise bursts differ from one
        // another.
        rattle.seed = 100 + static_cast<uint32_t>(i);
        // Even and odd hits differ in filter and in the thump below, as if the contents struck two
        // sides of the box in turn.
        rattle.filter = {SynthFilterKind::BandPass, i % 2 == 0 ? 1600.0f : 2400.0f, 1.5f};
        c.AddTone(rattle);
        c.AddTone(Tone(t, 0.03f, {{0, i % 2 == 0 ? 210.0f : 180.0f}}, W::Triangle, {0.001f, 0.02f, 0, 0.015f}, 0.5f));
    }
    return Finish(c);
}

std::vector<float> Alert(SoundSynth& c) {  // ding-dong
    Bell(c, 0, Midi(81), 0.12f, 0.5f);     // A5
    // Starts while the first bell, which rings for 0.36 s, is still sounding.
    Bell(c, 0.2f, Midi(77), 0.15f, 0.5f);  // F5
    return Finish(c);
}

// A clip's length is known without making it: a silent device needs no more than that.
struct Entry {
    SoundClips::Clip clip;
    std::function<std::size_t()> samples;
    std::function<std::vector<float>()> make;
};

// Keeps only the function pointer; the track is asked for when its length or samples are wanted,
// so building the table composes no music.
Entry MusicEntry(SoundClips::Clip clip, const MusicTrack& (*track)()) {
    return {clip, [track] { return SoundMusic::Samples(track()); }, [track] { return SoundMusic::Render(track()); }};
}

// An effect is drawn on a canvas of its fixed length.
Entry EffectEntry(SoundClips::Clip clip, float seconds, std::vector<float> (*draw)(SoundSynth&)) {
    // Both functions use the same seconds, so the reported length follows the canvas when a row's
    // length is changed.
    return {clip, [seconds] { return SoundSynth::ToSamples(seconds); }, [seconds, draw] {
                SoundSynth c(seconds);
                return draw(c);
            }};
}

template <class E>
constexpr int32_t Id(E e) {
    return static_cast<int32_t>(e);
}

const std::vector<Entry>& Table() {
    using B = SOUNDENUM::BGMS;
    using E = SOUNDENUM::EFFECTS;
    // The seconds in an effect's row must reach past the end of its last tone: the horse's snort
    // ends at 1.10 s and its canvas has 1.25. Names must be unique, because the lookups below stop
    // at the first match. The flag is true for the music rows and false for the effects.
    static const std::vector<Entry> table = {
        MusicEntry({Id(B::S_BGM_TITLE), "S_BGM_TITLE", true}, &SoundMusic::Title),
        MusicEntry({Id(B::S_BGM_LOBBY_1), "S_BGM_LOBBY_1", true}, &SoundMusic::Lobby1),
        MusicEntry({Id(B::S_BGM_LOBBY_2), "S_BGM_LOBBY_2", true}, &SoundMusic::Lobby2),
        MusicEntry({Id(B::S_BGM_LOBBY_3), "S_BGM_LOBBY_3", true}, &SoundMusic::Lobby3),
        EffectEntry({Id(E::S_UI_EFF_CLICK), "S_UI_EFF_CLICK", false}, 0.09f, Click),
        EffectEntry({Id(E::S_UI_EFF_LEVELUP), "S_UI_EFF_LEVELUP", false}, 1.35f, LevelUp),
        EffectEntry({Id(E::S_UI_EFF_TOUCH_1), "S_UI_EFF_TOUCH_1", false}, 0.12f, Touch1),
        EffectEntry({Id(E::S_UI_EFF_TOUCH_2), "S_UI_EFF_TOUCH_2", false}, 0.1f, Touch2),
        EffectEntry({Id(E::S_UI_EFF_TOUCH_3), "S_UI_EFF_TOUCH_3", false}, 0.22f, Touch3),
        EffectEntry({Id(E::S_UI_EFF_TOUCH_4), "S_UI_EFF_TOUCH_4", false}, 0.2f, Touch4),
        EffectEntry({Id(E::S_UI_EFF_GET_JEWEL), "S_UI_EFF_GET_JEWEL", false}, 0.85f, GetJewel),
        EffectEntry({Id(E::S_UI_EFF_FEVER), "S_UI_EFF_FEVER", false}, 1.7f, Fever),
        EffectEntry({Id(E::S_UI_EFF_PET_ALPACA), "S_UI_EFF_PET_ALPACA", false}, 0.9f, Alpaca),
        EffectEntry({Id(E::S_UI_EFF_PET_CAT), "S_UI_EFF_PET_CAT", false}, 0.85f, Cat),
        EffectEntry({Id(E::S_UI_EFF_PET_CHICK), "S_UI_EFF_PET_CHICK", false}, 0.5f, Chick),
        EffectEntry({Id(E::S_UI_EFF_PET_CHICKEN), "S_UI_EFF_PET_CHICKEN", false}, 0.95f, Chicken),
        EffectEntry({Id(E::S_UI_EFF_PET_COW), "S_UI_EFF_PET_COW", false}, 1.45f, Cow),
        EffectEntry({Id(E::S_UI_EFF_PET_DOG), "S_UI_EFF_PET_DOG", false}, 0.6f, Dog),
        EffectEntry({Id(E::S_UI_EFF_PET_DUCK), "S_UI_EFF_PET_DUCK", false}, 0.6f, Duck),
        EffectEntry({Id(E::S_UI_EFF_PET_GOAT_1), "S_UI_EFF_PET_GOAT_1", false}, 0.85f, Goat1),
        EffectEntry({Id(E::S_UI_EFF_PET_GOAT_2), "S_UI_EFF_PET_GOAT_2", false}, 0.65f, Goat2),
        EffectEntry({Id(E::S_UI_EFF_PET_HORSE), "S_UI_EFF_PET_HORSE", false}, 1.25f, Horse),
        EffectEntry({Id(E::S_UI_EFF_PET_PIG), "S_UI_EFF_PET_PIG", false}, 0.55f, Pig),
        EffectEntry({Id(E::S_UI_EFF_PET_SHEEP_1), "S_UI_EFF_PET_SHEEP_1", false}, 0.95f, Sheep1),
        EffectEntry({Id(E::S_UI_EFF_PET_SHEEP_2), "S_UI_EFF_PET_SHEEP_2", false}, 0.75f, Sheep2),
        EffectEntry({Id(E::S_UI_EFF_DONATION_COIN), "S_UI_EFF_DONATION_COIN", false}, 0.55f, DonationCoin),
        EffectEntry({Id(E::S_UI_EFF_LUCKYBOX_GETITEM), "S_UI_EFF_LUCKYBOX_GETITEM", false}, 1.35f, LuckyBoxGetItem),
        EffectEntry({Id(E::S_UI_EFF_LUCKYBOX_SHAKE), "S_UI_EFF_LUCKYBOX_SHAKE", false}, 0.6f, LuckyBoxShake),
        EffectEntry({Id(E::S_UI_EFF_ALERT), "S_UI_EFF_ALERT", false}, 0.75f, Alert),
    };
    return table;
}

}  // namespace

const std::vector<SoundClips::Clip>& SoundClips::All() {
    static const std::vector<Clip> clips = [] {
        std::vector<Clip> out;
        for (const Entry& e : Table()) out.push_back(e.clip);
        return out;
    }();
    return clips;
}

// The pointer leads into the static list of All and stays valid for the rest of the run; an
// unknown name gives null.
const SoundClips::Clip* SoundClips::Find(std::string_view name) {
    for (const Clip& c : All())
        if (c.name == name) return &c;
    return nullptr;
}

std::size_t SoundClips::Samples(std::string_view name) {
    for (const Entry& e : Table())
        if (e.clip.name == name) return e.samples();
    // An unknown name has length 0, in line with the empty result of Synthesize.
    return 0;
}

std::vector<float> SoundClips::Synthesize(std::string_view name) {
    // Nothing is cached here, so a caller that plays a clip repeatedly should keep the samples.
    for (const Entry& e : Table())
        if (e.clip.name == name) return e.make();
    return {};
}
