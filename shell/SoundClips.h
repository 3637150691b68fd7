#pragma once
// The game's sound resources: every clip by name and id, each made by code at start-up
// (short effects here, music in SoundMusic). Mono float PCM at SoundClips::kRate.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "shell/SoundSynth.h"

class SoundClips {
public:
    static constexpr int kRate = SoundSynth::kRate;
    static constexpr int kChannels = 1;

    struct Clip {
        int32_t id;
        std::string_view name;  // the resource name, equal to the id's name
        bool music;
    };

    // The 29 clips in id order: the four music tracks, then the 25 effects.
    static const std::vector<Clip>& All();
    static const Clip* Find(std::string_view name);

    // The samples of the named clip; empty for a name that is not a clip.
    static std::vector<float> Synthesize(std::string_view name);
    // How many samples Synthesize gives, without making them (0 for a name that is not a clip).
    static std::size_t Samples(std::string_view name);
};
