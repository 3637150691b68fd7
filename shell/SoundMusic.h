#pragma once
// The four music tracks, each a short composition (melody, bass, arpeggio, drums) written
// out as text patterns and rendered with SoundSynth. A track is a whole number of bars and
// the notes that ring past its end continue at its start, so looping it has no seam.
#include <string_view>
#include <vector>

#include "shell/SoundSynth.h"

struct MusicTrack {
    float bpm = 120;
    // One chord per bar: a root ("C", "F#", "Bb") and "m" for minor. The bar count.
    std::vector<std::string_view> chords;
    // Eighth-note steps, space separated, bars one after another: a note ("E5", "F#4",
    // "Bb5"), "-" holds the previous note, "." is silence.
    std::string_view melody;
    // One bar of eighth-note steps, repeated every bar: "R" root, "3" third, "5" fifth,
    // "8" octave, "-" hold, "." silence.
    std::string_view bass;
    // One bar of sixteenth-note steps, repeated, chord tones as for the bass.
    std::string_view arpeggio;
    // One bar of sixteenth steps each, "x" hits: kick, snare and hi-hat.
    std::string_view kick, snare, hat;
    ToneSpec lead, bassVoice, arpVoice;  // start, length and pitch are filled per note
    float leadGain = 1, bassGain = 1, arpGain = 1, drumGain = 1;
};

class SoundMusic {
public:
    static const MusicTrack& Title();
    static const MusicTrack& Lobby1();
    static const MusicTrack& Lobby2();
    static const MusicTrack& Lobby3();

    // Mono samples at SoundSynth::kRate, peak 0.8; empty for a track without bars.
    static std::vector<float> Render(const MusicTrack& track);
    // The number of samples Render gives, without rendering.
    static std::size_t Samples(const MusicTrack& track);
    // Seconds of one pass through the track.
    static float Length(const MusicTrack& track);
    // The patterns parse and fill their bars exactly (eight melody steps per chord, eight
    // bass steps, sixteen arpeggio and drum steps), so a typo cannot shift the tune.
    static bool IsWellFormed(const MusicTrack& track);
};
