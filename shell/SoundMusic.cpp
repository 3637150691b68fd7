/*
 * Turns tracks written as short text patterns into mono samples. The text is split into tokens,
 * tokens become MIDI note numbers, and TrackRenderer has SoundSynth render each note and mixes it
 * into one canvas as long as the track. Time is counted in eighth notes, with eight to a bar and
 * one chord per bar. Rendering passes over tokens it does not know, so IsWellFormed is the place
 * where a mistyped track shows up. SoundMusic::Samples repeats the canvas length formula and must
 * change together with it.
 */
#include "shell/SoundMusic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

namespace {

// The results are views into the given text, which has to outlive them. Runs of spaces count as
// one separator, and trailing spaces add no empty token.
std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        const std::size_t from = i;
        while (i < text.size() && text[i] != ' ') ++i;
        if (i > from) out.push_back(text.substr(from, i - from));
    }
    return out;
}

// Pitch class of a letter with its accidentals, and how many characters it took; -1 if
// the text does not start with a note letter.
int PitchClass(std::string_view t, std::size_t& used) {
    // Semitones above C, indexed from A.
    static constexpr int kLetters[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    used = 0;
    if (t.empty() || t[0] < 'A' || t[0] > 'G') return -1;
    int pc = kLetters[t[0] - 'A'];
    used = 1;
    while (used < t.size() && (t[used] == '#' || t[used] == 'b')) {
        pc += t[used] == '#' ? 1 : -1;
        ++used;
    }
    // Brings accidentals that cross the octave back into 0 to 11: "Cb" is 0 - 1 = -1 and becomes
    // 11, "B#" is 12 and becomes 0.
    return (pc + 12) % 12;
}

// "C5" -> 72, "F#4" -> 66; -1 when the token is not a note.
int NoteMidi(std::string_view t) {
    std::size_t used = 0;
    const int pc = PitchClass(t, used);
    // Exactly one octave digit, 0 to 8, must follow the letter and accidentals, so "C", "C10" and
    // "-" are all refused.
    if (pc < 0 || used + 1 != t.size() || t[used] < '0' || t[used] > '8') return -1;
    // Octave 0 starts at 12, so "A4" gives 12 * 5 + 9 = 69.
    return 12 * (t[used] - '0' + 1) + pc;
}

// A root of -1 marks a chord that could not be read; ChordTone then returns -1 for every token,
// and the bar has no bass or arpeggio.
struct Chord {
    int root = -1;  // pitch class
    bool minor = false;
};

// Knows only major and minor triads. "Bb" is root 10, major, because the b is taken as a flat;
// "Bm" is root 11, minor; any other ending, as in "G7", makes the whole chord invalid.
Chord ParseChord(std::string_view t) {
    std::size_t used = 0;
    Chord c;
    c.root = PitchClass(t, used);
    if (c.root < 0) return c;
    const std::string_view rest = t.substr(used);
    if (rest == "m") {
        c.minor = true;
    } else if (!rest.empty()) {
        c.root = -1;
    }
    return c;
}

// The chord tone a pattern token names, with the root placed at or above `lowest`; -1 for
// rests, holds and unknown tokens.
int ChordTone(std::string_view t, const Chord& chord, int lowest) {
    if (t.size() != 1 || chord.root < 0) return -1;
    // Gives a root from lowest to lowest + 11. With lowest 43, whose pitch class is 7, G stays at
    // 43 and F (5) becomes 43 + 10 = 53.
    const int root = lowest + ((chord.root - lowest % 12) + 12) % 12;
    switch (t[0]) {
        case 'R':
        case '1': return root;
        case '3': return root + (chord.minor ? 3 : 4);
        case '5': return root + 7;
        case '8': return root + 12;
        default: return -1;
    }
}

bool IsHoldOrRest(std::string_view t) { return t == "-" || t == "."; }

// Steps that a note starting at index i lasts: itself and the holds that follow.
int HeldSteps(const std::vector<std::string_view>& steps, std::size_t i) {
    // In "C5 - - E5" the note at index 0 lasts 3 steps. The count stops at the end of the list, so
    // a hold never wraps round to the start.
    int n = 1;
    while (i + static_cast<std::size_t>(n) < steps.size() && steps[i + static_cast<std::size_t>(n)] == "-") ++n;
    return n;
}

// Sets only the wave, envelope and gain; the callers add length, pitch, filter or vibrato where
// they need them.
ToneSpec Voice(SynthWave wave, float attack, float decay, float sustain, float release, float gain) {
    ToneSpec s;
    s.wave = wave;
    s.env = {attack, decay, sustain, release};
    s.gain = gain;
    return s;
}

// The fast drop from 160 to 52 Hz gives the thump. As with the other drums, sustain is 0, so the
// hit dies away by itself.
ToneSpec KickDrum() {
    ToneSpec s = Voice(SynthWave::Sine, 0.001f, 0.12f, 0.0f, 0.03f, 0.6f);
    s.length = 0.2f;
    s.pitch = {{0, 160}, {0.06f, 52}};
    return s;
}

ToneSpec SnareNoise() {
    ToneSpec s = Voice(SynthWave::Noise, 0.001f, 0.06f, 0.0f, 0.04f, 0.55f);
    s.length = 0.12f;
    s.seed = 77;
    s.filter = {SynthFilterKind::BandPass, 2200, 0.7f};
    return s;
}

// The pitched half of the snare. Drums lays it on the same steps as SnareNoise, so the two sound
// as one hit.
ToneSpec SnareBody() {
    ToneSpec s = Voice(SynthWave::Triangle, 0.001f, 0.05f, 0.0f, 0.02f, 0.35f);
    s.length = 0.08f;
    s.pitch = {{0, 220}, {0.05f, 170}};
    return s;
}

ToneSpec HiHat() {
    ToneSpec s = Voice(SynthWave::Noise, 0.001f, 0.018f, 0.0f, 0.015f, 0.22f);
    s.length = 0.04f;
    s.seed = 4242;
    s.filter = {SynthFilterKind::HighPass, 7000, 0.8f};
    return s;
}

// Renders one track once. It keeps a reference to the track, which must outlive it, and Run moves
// the samples out, so a second Run would not start from a full canvas.
class TrackRenderer {
public:
    // Needs a bpm above 0. At 128 bpm an eighth lasts 60 / 128 / 2 = 0.234375 s, so eight bars
    // make a canvas of 64 eighths, or 15 s.
    explicit TrackRenderer(const MusicTrack& t)
        : track_(t), eighth_(60.0 / static_cast<double>(t.bpm) / 2.0), bars_(t.chords.size()), canvas_(0) {
        canvas_.samples().assign(At(static_cast<double>(bars_) * 8.0), 0.0f);
        for (std::string_view c : t.chords) chords_.push_back(ParseChord(c));
    }

    std::vector<float> Run() {
        if (bars_ == 0) return {};
        Melody();
        // Both patterns must fill one bar of 8 eighths: the bass with 8 steps of 1, the arpeggio
        // with 16 steps of 0.5. Their roots start at G2 (43) and C4 (60), which keeps the bass
        // below the arpeggio.
        ChordPattern(track_.bass, 1.0, 43, 0.9, track_.bassVoice, track_.bassGain, kBass);
        ChordPattern(track_.arpeggio, 0.5, 60, 0.6, track_.arpVoice, track_.arpGain, kArp);
        Drums();
        // Waits until all layers are mixed, since the level of their sum is not known before.
        canvas_.Normalize(0.8f);
        return std::move(canvas_.samples());
    }

private:
    enum VoiceId { kLead, kBass, kArp };

    // Rounds each position from the start of the track instead of adding up rounded steps, so
    // timing errors do not build up over the bars.
    std::size_t At(double eighths) const {
        return static_cast<std::size_t>(std::llround(eighths * eighth_ * SoundSynth::kRate));
    }

    // A note is rendered once per voice, pitch and length and then mixed wherever it recurs.
    const std::vector<float>& Note(VoiceId voice, const ToneSpec& base, int midi, double eighths, double legato) {
        // Lengths are keyed in quarters of an eighth, so an arpeggio step of 0.5 becomes 2 and
        // stays distinct from 1.0, which becomes 4. The tone and legato are not in the key, so
        // each VoiceId must always come with the same pair.
        const auto key = std::make_tuple(static_cast<int>(voice), midi, static_cast<int>(std::lround(eighths * 4)));
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
        ToneSpec s = base;
        s.start = 0;
        // Legato below 1 shortens the note within its steps: two eighths at 128 bpm with 0.92 give
        // 0.43125 s instead of 0.46875 s.
        s.length = static_cast<float>(eighths * eighth_ * legato);
        s.pitch = {{0, SoundSynth::MidiHz(static_cast<float>(midi))}};
        // A std::map does not move its entries when it grows, so references handed out earlier
        // stay valid.
        return cache_.emplace(key, SoundSynth::Render(s)).first->second;
    }

    void Melody() {
        const auto steps = Tokens(track_.melody);
        // Steps past the last bar are ignored, and a melody that is too short leaves the rest
        // without a lead.
        for (std::size_t i = 0; i < steps.size() && i < bars_ * 8; ++i) {
            const int midi = NoteMidi(steps[i]);
            if (midi < 0) continue;
            // The holds counted here are visited by the loop as well, but "-" is no note, so they
            // start nothing. Unlike in ChordPattern, a hold may run over a bar line.
            const int held = HeldSteps(steps, i);
            canvas_.Mix(Note(kLead, track_.lead, midi, held, 0.92), At(static_cast<double>(i)), track_.leadGain, true);
        }
    }

    // A one-bar pattern of chord tones repeated under every bar's chord; `stepEighths` is
    // the length of one step in eighth notes.
    void ChordPattern(std::string_view pattern, double stepEighths, int lowest, double legato, const ToneSpec& voice,
                      float gain, VoiceId id) {
        const auto steps = Tokens(pattern);
        for (std::size_t bar = 0; bar < bars_; ++bar) {
            for (std::size_t i = 0; i < steps.size(); ++i) {
                const int midi = ChordTone(steps[i], chords_[bar], lowest);
                if (midi < 0) continue;
                // Counted within the pattern, so a hold ends at the bar and the next bar's chord
                // starts afresh.
                const int held = HeldSteps(steps, i);
                // Step 4 of the arpeggio in the second bar falls at 8 + 4 * 0.5 = 10 eighths.
                const double at = static_cast<double>(bar) * 8.0 + static_cast<double>(i) * stepEighths;
                canvas_.Mix(Note(id, voice, midi, held * stepEighths, legato), At(at), gain, true);
            }
        }
    }

    // Reads the lane character by character, each a sixteenth, so spaces would shift the hits.
    // Index 4 is 2 eighths into the bar, the second beat.
    void DrumLane(std::string_view lane, const std::vector<float>& hit, float gain) {
        for (std::size_t bar = 0; bar < bars_; ++bar)
            for (std::size_t i = 0; i < lane.size(); ++i)
                if (lane[i] == 'x')
                    canvas_.Mix(hit, At(static_cast<double>(bar) * 8.0 + static_cast<double>(i) * 0.5), gain, true);
    }

    // Each hit is rendered once per call and mixed at all its steps.
    void Drums() {
        const float g = track_.drumGain;
        DrumLane(track_.kick, SoundSynth::Render(KickDrum()), g);
        DrumLane(track_.snare, SoundSynth::Render(SnareNoise()), g);
        DrumLane(track_.snare, SoundSynth::Render(SnareBody()), g);
        DrumLane(track_.hat, SoundSynth::Render(HiHat()), g);
    }

    const MusicTrack& track_;
    double eighth_;
    std::size_t bars_;
    SoundSynth canvas_;
    std::vector<Chord> chords_;
    std::map<std::tuple<int, int, int>, std::vector<float>> cache_;
};

// Eight bars at 128 bpm, 15 s, with a kick on every beat.
MusicTrack MakeTitle() {
    MusicTrack t;
    t.bpm = 128;
    t.chords = {"C", "Am", "F", "G", "C", "Am", "Dm", "G"};
    // Each melody line is one bar of 8 tokens. The space at the end of a line matters: adjacent
    // literals are joined, and "-" followed by "B5" without it would become the unknown token
    // "-B5".
    t.melody =
        "C5 E5 G5 - E5 G5 C6 - "
        "B5 A5 - E5 A5 - C6 - "
        "A5 - F5 A5 C6 - A5 F5 "
        "G5 - D5 G5 B5 - D6 - "
        "E6 - D6 C6 G5 - E5 G5 "
        "A5 - C6 - E6 - C6 A5 "
        "F5 - A5 - D6 - C6 A5 "
        "B5 - G5 - D5 - . .";
    t.bass = "R . 8 . R . 8 5";
    t.arpeggio = "1 . 3 . 5 . 3 . 8 . 5 . 3 . 5 .";
    t.kick = "x...x...x...x...";
    t.snare = "....x.......x...";
    t.hat = "..x...x...x...x.";
    t.lead = Voice(SynthWave::Square, 0.006f, 0.25f, 0.55f, 0.06f, 0.20f);
    t.lead.vibratoHz = 5.5f;
    t.lead.vibratoCents = 10;
    t.lead.filter = {SynthFilterKind::LowPass, 3200, 0.8f};
    t.bassVoice = Voice(SynthWave::Triangle, 0.004f, 0.2f, 0.6f, 0.04f, 0.3f);
    t.arpVoice = Voice(SynthWave::Pulse25, 0.002f, 0.09f, 0.0f, 0.03f, 0.14f);
    t.arpVoice.filter = {SynthFilterKind::LowPass, 2400, 0.7f};
    t.drumGain = 0.55f;
    return t;
}

// Eight bars at 100 bpm, 19.2 s.
MusicTrack MakeLobby1() {
    MusicTrack t;
    t.bpm = 100;
    t.chords = {"F", "C", "Dm", "Bb", "F", "C", "Bb", "C"};
    t.melody =
        "A4 - C5 - F5 - - E5 "
        "E5 - D5 - C5 - - . "
        "D5 - F5 - A5 - G5 F5 "
        "F5 - - - D5 - - . "
        "A5 - G5 - F5 - C5 - "
        "E5 - G5 - C6 - - . "
        "D6 - C6 - Bb5 - A5 - "
        "G5 - - - . . . .";
    // The first R sounds for two eighths, then a rest separates it from the second.
    t.bass = "R - . R 5 - . .";
    t.arpeggio = "1 . 5 . 8 . 5 . 3 . 5 . 8 . 5 .";
    t.kick = "x.......x.x.....";
    t.snare = "....x.......x...";
    t.hat = "x.x.x.x.x.x.x.x.";
    t.lead = Voice(SynthWave::Triangle, 0.02f, 0.4f, 0.6f, 0.12f, 0.35f);
    t.lead.vibratoHz = 5.0f;
    t.lead.vibratoCents = 8;
    t.bassVoice = Voice(SynthWave::Sine, 0.006f, 0.3f, 0.5f, 0.06f, 0.32f);
    t.arpVoice = Voice(SynthWave::Sine, 0.002f, 0.12f, 0.0f, 0.05f, 0.2f);
    t.drumGain = 0.35f;
    return t;
}

MusicTrack MakeLobby2() {
    MusicTrack t;
    t.bpm = 110;
    t.chords = {"G", "Em", "C", "D", "G", "Em", "Am", "D"};
    t.melody =
        "D5 G5 - B5 - A5 G5 - "
        "E5 - G5 - B5 - A5 G5 "
        "E5 - - C5 E5 G5 - E5 "
        "F#5 - A5 - D6 - - . "
        "B5 - A5 G5 - D5 G5 - "
        "B5 - D6 - E6 - D6 B5 "
        "C6 - B5 A5 - E5 A5 - "
        "F#5 - - A5 - - . .";
    t.bass = "R . 8 . R . 8 .";
    // Four-note runs of sixteenths on beats one and three, with a beat of rest after each.
    t.arpeggio = "1 3 5 8 . . . . 1 3 5 8 . . . .";
    t.kick = "x.....x.x.......";
    t.snare = "....x.......x...";
    t.hat = "..x...x...x...x.";
    t.lead = Voice(SynthWave::Pulse25, 0.005f, 0.2f, 0.45f, 0.05f, 0.22f);
    t.lead.filter = {SynthFilterKind::LowPass, 2000, 0.7f};
    t.bassVoice = Voice(SynthWave::Triangle, 0.004f, 0.18f, 0.5f, 0.04f, 0.3f);
    t.arpVoice = Voice(SynthWave::Triangle, 0.002f, 0.08f, 0.0f, 0.03f, 0.17f);
    t.drumGain = 0.4f;
    return t;
}

MusicTrack MakeLobby3() {
    MusicTrack t;
    t.bpm = 104;
    t.chords = {"D", "Bm", "G", "A", "D", "Bm", "G", "A"};
    t.melody =
        "F#5 - A5 - D6 - A5 - "
        "B5 - - A5 F#5 - D5 - "
        "G5 - B5 - D6 - B5 G5 "
        "A5 - - - E5 - C#5 . "
        "D5 - F#5 A5 - F#5 D6 - "
        "C#6 - B5 - F#5 - D5 - "
        "E5 - G5 - B5 - D6 C#6 "
        "A5 - - - - - . .";
    // Four notes of two eighths each, with no rest. Under D they are 50, 57, 62 and 57.
    t.bass = "R - 5 - 8 - 5 -";
    t.arpeggio = "1 . 3 . 5 . 3 . 1 . 3 . 5 . 3 .";
    t.kick = "x.......x.......";
    t.snare = "....x.......x..x";
    t.hat = "x.x.x.x.x.x.x.x.";
    t.lead = Voice(SynthWave::Triangle, 0.01f, 0.3f, 0.5f, 0.1f, 0.3f);
    t.lead.vibratoHz = 6.0f;
    t.lead.vibratoCents = 12;
    t.lead.noiseMix = 0.03f;
    t.bassVoice = Voice(SynthWave::Sine, 0.006f, 0.25f, 0.6f, 0.05f, 0.22f);
    t.arpVoice = Voice(SynthWave::Sine, 0.001f, 0.2f, 0.0f, 0.08f, 0.18f);
    t.drumGain = 0.35f;
    return t;
}

}  // namespace

// Built on the first call and kept for the rest of the program, so the reference stays valid; the
// lobby tracks work the same way.
const MusicTrack& SoundMusic::Title() {
    static const MusicTrack t = MakeTitle();
    return t;
}
const MusicTrack& SoundMusic::Lobby1() {
    static const MusicTrack t = MakeLobby1();
    return t;
}
const MusicTrack& SoundMusic::Lobby2() {
    static const MusicTrack t = MakeLobby2();
    return t;
}
const MusicTrack& SoundMusic::Lobby3() {
    static const MusicTrack t = MakeLobby3();
    return t;
}

// Does not check the track; call IsWellFormed first for one that may hold mistakes.
std::vector<float> SoundMusic::Render(const MusicTrack& track) { return TrackRenderer(track).Run(); }

// The length TrackRenderer gives its canvas.
std::size_t SoundMusic::Samples(const MusicTrack& track) {
    // Matches the empty result Run gives for a track without chords.
    if (track.chords.empty()) return 0;
    const double eighth = 60.0 / static_cast<double>(track.bpm) / 2.0;
    // Multiplies in the same order as TrackRenderer::At, so both round to the same count.
    return static_cast<std::size_t>(std::llround(static_cast<double>(track.chords.size()) * 8.0 * eighth * SoundSynth::kRate));
}

bool SoundMusic::IsWellFormed(const MusicTrack& track) {
    // Written as a negated comparison so that a NaN tempo is refused too.
    if (track.chords.empty() || !(track.bpm > 0)) return false;
    for (std::string_view c : track.chords)
        if (ParseChord(c).root < 0) return false;
    const auto melody = Tokens(track.melody);
    if (melody.size() != track.chords.size() * 8) return false;
    bool sounding = false;  // a hold needs a note before it
    for (std::string_view t : melody) {
        if (t == "-") {
            if (!sounding) return false;
        } else if (t == ".") {
            // A rest ends the note, so "C5 . -" is refused while "C5 - ." passes.
            sounding = false;
        } else if (NoteMidi(t) >= 0) {
            sounding = true;
        } else {
            return false;
        }
    }
    // Whether a token is known does not depend on the chord, so one valid chord, C major, can test
    // them all.
    const Chord probe{0, false};
    auto chordSteps = [&](std::string_view pattern, std::size_t count) {
        const auto steps = Tokens(pattern);
        if (steps.size() != count) return false;
        for (std::string_view t : steps)
            if (!IsHoldOrRest(t) && ChordTone(t, probe, 0) < 0) return false;
        return true;
    };
    // Sixteen characters, one per sixteenth of the bar, with no spaces.
    auto lane = [](std::string_view l) { return l.size() == 16 && l.find_first_not_of("x.") == std::string_view::npos; };
    return chordSteps(track.bass, 8) && chordSteps(track.arpeggio, 16) && lane(track.kick) && lane(track.snare) &&
           lane(track.hat);
}

// The length in seconds, from four beats a bar: 8 chords at 100 bpm give 8 * 4 * 60 / 100 = 19.2.
// It is not rounded to whole samples as Samples is.
float SoundMusic::Length(const MusicTrack& track) {
    return static_cast<float>(track.chords.size()) * 4.0f * 60.0f / track.bpm;
}
