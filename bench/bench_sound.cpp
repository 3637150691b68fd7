// Start-up cost of making the game's sounds.
//   All 29 clips synthesized, the four music tracks and the 25 effects separately (these are
//   the two loading frames), and the slowest single clip. Median and max over several runs.
//   With --wav DIR it also writes every clip as a 16-bit WAV file there, to listen to them.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "shell/SoundClips.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// One pass over all clips, times in milliseconds. The slowest clip's time is also part of the
// music or effects sum, so it must not be added to them again.
struct Run {
    double music = 0, effects = 0, slowest = 0;
    std::string slowestName;
    std::size_t samples = 0;
};

Run Once() {
    Run r;
    for (const SoundClips::Clip& c : SoundClips::All()) {
        const auto t0 = Clock::now();
        // The clip's samples are freed after the clock has been read, so the time covers making
        // them but not releasing them.
        const std::vector<float> pcm = SoundClips::Synthesize(c.name);
        const double ms = Ms(Clock::now() - t0);
        (c.music ? r.music : r.effects) += ms;
        r.samples += pcm.size();
        if (ms > r.slowest) {
            r.slowest = ms;
            r.slowestName = std::string(c.name);
        }
    }
    return r;
}

// Writes the lowest byte first, as WAV wants, whatever the byte order of the machine: 0x1234 in
// two bytes goes out as 34 12.
void Put(std::ofstream& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Writes the 44-byte header and then the samples, two bytes each. Returns false if the file cannot
// be opened, as when the folder does not exist, or if the stream has failed by the end.
bool WriteWav(const std::string& path, const std::vector<float>& pcm) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const auto dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so it is the other 36 bytes of the header
    // plus the data.
    Put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);  // integer PCM
    Put(out, SoundClips::kChannels, 2);
    Put(out, SoundClips::kRate, 4);
    // Bytes per second, then bytes per sample frame across the channels; both follow from 2 bytes
    // a sample and must change along with the 16 bits below.
    Put(out, SoundClips::kRate * SoundClips::kChannels * 2, 4);
    Put(out, SoundClips::kChannels * 2, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, dataBytes, 4);
    // Samples must lie within -1 to 1, as nothing clamps them here. The casts keep the two's
    // complement bits: -0.5 rounds to -16384, which is 0xC000 and is written as 00 C0.
    for (float v : pcm) Put(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767.0f))), 2);
    return static_cast<bool>(out);
}

// Takes a copy, so sorting leaves the caller's order alone. The list must not be empty; with 7
// values it picks index 3, the true middle, and with an even count the upper of the two middle
// ones.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    // Writing the files does not replace the benchmark, which still runs afterwards; the first
    // file that fails ends the program with 1.
    if (argc == 3 && std::strcmp(argv[1], "--wav") == 0) {
        for (const SoundClips::Clip& c : SoundClips::All()) {
            const std::string path = std::string(argv[2]) + "/" + std::string(c.name) + ".wav";
            if (!WriteWav(path, SoundClips::Synthesize(c.name))) {
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
                return 1;
            }
        }
        std::printf("wrote %zu clips to %s\n", SoundClips::All().size(), argv[2]);
    }
    constexpr int kRuns = 7;
    std::vector<double> total, music, effects, slowest;
    // Kept outside the loop because the report takes its sample count and the slowest clip's name
    // from the final run, while the times come from all the runs.
    Run last;
    for (int i = 0; i < kRuns; ++i) {
        last = Once();
        total.push_back(last.music + last.effects);
        music.push_back(last.music);
        effects.push_back(last.effects);
        slowest.push_back(last.slowest);
    }
    std::printf("sound synthesis, %d runs, %zu clips, %.1f s of audio at %d Hz\n", kRuns, SoundClips::All().size(),
                static_cast<double>(last.samples) / SoundClips::kRate, SoundClips::kRate);
    std::printf("  all clips      median %7.2f ms   max %7.2f ms\n", Median(total),
                *std::max_element(total.begin(), total.end()));
    std::printf("  4 music tracks median %7.2f ms\n", Median(music));
    std::printf("  25 effects     median %7.2f ms\n", Median(effects));
    std::printf("  slowest clip   median %7.2f ms (%s)\n", Median(slowest), last.slowestName.c_str());
    return 0;
}
