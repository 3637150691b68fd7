/*
 * Checks the built-in sounds at three levels: the named clips, the music tracks and the
 * synthesizer that mixes and renders tones. One suite renders the clips once, in the order of its
 * case table, and its tests read the stored samples by the same index. Loudness, length, silent
 * ends and loop seams are measured on those samples, while other tests ask SoundClips again and
 * compare the answers. The track and synthesizer tests use no shared state: they damage copies of
 * a track or work on small buffers whose contents can be worked out by hand.
 */
#include "shell/SoundClips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/SoundMusic.h"

namespace {

// The id also tells the kind: the tests treat ids below 20000 as music and the rest as effects,
// with different length and edge rules.
struct ClipCase {
    int32_t id;
    const char* name;
};

// Every sound id the game requests, with the resource name it is loaded from.
const ClipCase kClips[] = {
    {10001, "S_BGM_TITLE"},
    {10002, "S_BGM_LOBBY_1"},
    {10003, "S_BGM_LOBBY_2"},
    {10004, "S_BGM_LOBBY_3"},
    {20001, "S_UI_EFF_CLICK"},
    {20002, "S_UI_EFF_LEVELUP"},
    {20003, "S_UI_EFF_TOUCH_1"},
    {20004, "S_UI_EFF_TOUCH_2"},
    {20005, "S_UI_EFF_TOUCH_3"},
    {20006, "S_UI_EFF_TOUCH_4"},
    {20007, "S_UI_EFF_GET_JEWEL"},
    {20008, "S_UI_EFF_FEVER"},
    {20009, "S_UI_EFF_PET_ALPACA"},
    {20010, "S_UI_EFF_PET_CAT"},
    {20011, "S_UI_EFF_PET_CHICK"},
    {20012, "S_UI_EFF_PET_CHICKEN"},
    {20013, "S_UI_EFF_PET_COW"},
    {20014, "S_UI_EFF_PET_DOG"},
    {20015, "S_UI_EFF_PET_DUCK"},
    {20016, "S_UI_EFF_PET_GOAT_1"},
    {20017, "S_UI_EFF_PET_GOAT_2"},
    {20018, "S_UI_EFF_PET_HORSE"},
    {20019, "S_UI_EFF_PET_PIG"},
    {20020, "S_UI_EFF_PET_SHEEP_1"},
    {20021, "S_UI_EFF_PET_SHEEP_2"},
    {20022, "S_UI_EFF_DONATION_COIN"},
    {20023, "S_UI_EFF_LUCKYBOX_GETITEM"},
    {20024, "S_UI_EFF_LUCKYBOX_SHAKE"},
    {20025, "S_UI_EFF_ALERT"},
};

struct Stats {
    float peak = 0;
    double rms = 0;
    bool finite = true;
};

// Peak and sum are taken over absolute and squared values. A NaN sample would leave the peak
// unchanged, because the comparison inside std::max is false for it, so the finite flag is needed
// to notice it.
Stats Measure(const std::vector<float>& s) {
    Stats st;
    double sum = 0;
    for (float v : s) {
        if (!std::isfinite(v)) st.finite = false;
        st.peak = std::max(st.peak, std::fabs(v));
        // Summed in double, since a long track has hundreds of thousands of samples and a float
        // sum would lose the small ones.
        sum += static_cast<double>(v) * v;
    }
    st.rms = s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
    return st;
}

double Seconds(const std::vector<float>& s) { return static_cast<double>(s.size()) / SoundClips::kRate; }

// The largest sample-to-sample step inside the clip, ignoring the top 1% (noise, drums):
// what a jump has to beat to be heard as a click.
float TypicalStep(const std::vector<float>& s) {
    std::vector<float> d;
    d.reserve(s.size());
    for (std::size_t i = 1; i < s.size(); ++i) d.push_back(std::fabs(s[i] - s[i - 1]));
    // For 1000 steps this is index 990, which leaves nine larger ones above it. The clip needs at
    // least two samples, or there is no step to point at.
    auto at = d.begin() + static_cast<std::ptrdiff_t>(d.size() * 99 / 100);
    // Puts the value that belongs at this position there without sorting the rest, which is enough
    // for one percentile.
    std::nth_element(d.begin(), at, d.end());
    return *at;
}

// The samples belong to the suite and not to a single test, so tests must only read them. Pcm(i)
// is the sound of kClips[i] and is valid between suite set-up and tear-down.
class SoundClipsTest : public ::testing::Test {
protected:
    // Synthesized once for the whole suite: rendering all music in a debug build is not free.
    static void SetUpTestSuite() {
        pcm_ = new std::vector<std::vector<float>>();
        for (const ClipCase& c : kClips) pcm_->push_back(SoundClips::Synthesize(c.name));
    }
    static void TearDownTestSuite() {
        delete pcm_;
        pcm_ = nullptr;
    }
    static const std::vector<float>& Pcm(std::size_t i) { return (*pcm_)[i]; }
    static std::vector<std::vector<float>>* pcm_;
};

std::vector<std::vector<float>>* SoundClipsTest::pcm_ = nullptr;

TEST_F(SoundClipsTest, EveryIdHasItsNamedClip) {
    // With equal counts, and each distinct name of the table found below, the library can hold no
    // clip that the table lacks.
    ASSERT_EQ(SoundClips::All().size(), std::size(kClips));
    for (const ClipCase& c : kClips) {
        const SoundClips::Clip* clip = SoundClips::Find(c.name);
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_EQ(clip->id, c.id) << c.name;
        EXPECT_EQ(clip->music, c.id < 20000) << c.name;
    }
    EXPECT_EQ(SoundClips::Find("S_UI_EFF_NONE"), nullptr);
    EXPECT_TRUE(SoundClips::Synthesize("NONE").empty());
    EXPECT_TRUE(SoundClips::Synthesize("s_ui_eff_click").empty());  // names are exact
}

TEST_F(SoundClipsTest, EveryClipIsAudibleAndNeverClips) {
    for (std::size_t i = 0; i < std::size(kClips); ++i) {
        const std::vector<float>& s = Pcm(i);
        SCOPED_TRACE(kClips[i].name);
        ASSERT_FALSE(s.empty());
        const Stats st = Measure(s);
        EXPECT_TRUE(st.finite);
        EXPECT_LE(st.peak, 1.0f);
        EXPECT_GT(st.peak, 0.5f);  // normalized, not a faint whisper
        // The average level catches a clip that passes the peak check with one spike: a single
        // full-scale sample in 44100 silent ones has an rms of about 0.005.
        EXPECT_GT(st.rms, 0.05);
        if (kClips[i].id < 20000) {
            EXPECT_GE(Seconds(s), 8.0);
            EXPECT_LE(Seconds(s), 20.0);
        } else {
            EXPECT_GE(Seconds(s), 0.05);
            EXPECT_LE(Seconds(s), 2.0);  // effects are short
        }
    }
}

// A silent device is given only the lengths, so they must be exactly what synthesis makes.
TEST_F(SoundClipsTest, LengthsAreKnownWithoutMakingTheSamples) {
    for (std::size_t i = 0; i < std::size(kClips); ++i)
        EXPECT_EQ(SoundClips::Samples(kClips[i].name), Pcm(i).size()) << kClips[i].name;
    EXPECT_EQ(SoundClips::Samples("NONE"), 0u);
}

TEST_F(SoundClipsTest, EffectsStartAndEndAtSilence) {
    for (std::size_t i = 0; i < std::size(kClips); ++i) {
        if (kClips[i].id < 20000) continue;
        const std::vector<float>& s = Pcm(i);
        SCOPED_TRACE(kClips[i].name);
        // A sound that begins or stops away from zero makes a jump against the silence around it,
        // which is heard as a click.
        EXPECT_LT(std::fabs(s.front()), 1e-3f);
        EXPECT_LT(std::fabs(s.back()), 1e-3f);
    }
}

TEST_F(SoundClipsTest, MusicLoopsJoinWithoutAClick) {
    for (std::size_t i = 0; i < std::size(kClips); ++i) {
        if (kClips[i].id >= 20000) continue;
        const std::vector<float>& s = Pcm(i);
        SCOPED_TRACE(kClips[i].name);
        // When a track repeats, its first sample follows its last one, so this difference is the
        // step heard at the join.
        const float seam = std::fabs(s.back() - s.front());
        EXPECT_LT(seam, 0.02f);
        // The fixed limit alone would be too generous for a smooth track: if its steps stay under
        // 0.001, a seam of 0.01 would still stand out.
        EXPECT_LE(seam, TypicalStep(s));
    }
}

TEST_F(SoundClipsTest, SynthesisIsDeterministic) {
    for (const char* name : {"S_BGM_LOBBY_2", "S_UI_EFF_LUCKYBOX_SHAKE", "S_UI_EFF_PET_DOG", "S_UI_EFF_FEVER"}) {
        // The search has no end test, so a name added to the list above must also be in kClips.
        // The comparison is exact, sample by sample, so noise in a sound must come out the same on
        // each rendering.
        std::size_t i = 0;
        while (std::string(kClips[i].name) != name) ++i;
        EXPECT_EQ(SoundClips::Synthesize(name), Pcm(i)) << name;
    }
}

TEST_F(SoundClipsTest, ClipsDifferFromEachOther) {
    // A copy-paste slip that gives two ids the same sound is caught here.
    for (std::size_t a = 0; a < std::size(kClips); ++a)
        for (std::size_t b = a + 1; b < std::size(kClips); ++b)
            EXPECT_NE(Pcm(a), Pcm(b)) << kClips[a].name << " vs " << kClips[b].name;
}

TEST(SoundMusicTest, TracksAreWellFormedAndTheCheckCatchesSlips) {
    for (const MusicTrack* t : {&SoundMusic::Title(), &SoundMusic::Lobby1(), &SoundMusic::Lobby2(), &SoundMusic::Lobby3()})
        EXPECT_TRUE(SoundMusic::IsWellFormed(*t));

    const MusicTrack good = SoundMusic::Lobby1();
    // Each copy gets one defect, so a check that stops working shows up under its own index.
    std::vector<MusicTrack> broken(7, good);
    // Cutting at the last space removes the final step. The edited texts are kept in named strings
    // that live until the checks at the end, so a track may refer to them without a copy.
    const std::string shortMelody(good.melody.substr(0, good.melody.rfind(' ')));  // one step missing
    broken[0].melody = shortMelody;
    broken[1].melody = "H5 - - - - - - - H5 - - - - - - - H5 - - - - - - - H5 - - - - - - - "
                       "H5 - - - - - - - H5 - - - - - - - H5 - - - - - - - H5 - - - - - - -";  // no such note
    broken[2].chords = {"F", "X", "Dm", "Bb", "F", "C", "Bb", "C"};
    broken[3].bass = "R . R";
    broken[4].arpeggio = "1 . 5 . 8 . 5 . 3 . 5 . 8 . 5 . 9";
    // Fifteen characters, one short of four groups of four.
    broken[5].kick = "x...x...x...x..";
    const std::string holdAfterRest = ". - " + std::string(good.melody.substr(4));  // a hold after silence
    broken[6].melody = holdAfterRest;
    for (std::size_t i = 0; i < broken.size(); ++i) EXPECT_FALSE(SoundMusic::IsWellFormed(broken[i])) << i;
}

TEST(SoundMusicTest, TrackLengthFollowsTempoAndBars) {
    const MusicTrack& t = SoundMusic::Title();
    const std::vector<float> pcm = SoundMusic::Render(t);
    // The length in seconds need not be a whole number of samples, so a difference of up to one
    // sample is allowed.
    EXPECT_NEAR(static_cast<double>(pcm.size()) / SoundSynth::kRate, SoundMusic::Length(t), 1.0 / SoundSynth::kRate);
    // One chord lasts one bar of four beats: 8 chords at 120 beats per minute would give 8 * 4 *
    // 60 / 120 = 16 seconds.
    EXPECT_FLOAT_EQ(SoundMusic::Length(t), static_cast<float>(t.chords.size()) * 4 * 60 / t.bpm);
    MusicTrack empty = t;
    empty.chords.clear();
    EXPECT_TRUE(SoundMusic::Render(empty).empty());
}

TEST(SoundSynthTest, MixWrapsAroundOnlyWhenAsked) {
    SoundSynth canvas(10.0f / SoundSynth::kRate);
    ASSERT_EQ(canvas.size(), 10u);
    const std::vector<float> part(4, 1.0f);
    // Four samples placed at 8 on a canvas of ten land on 8, 9, 0 and 1, each scaled by the gain
    // of 0.5. Sample 2 must stay untouched.
    canvas.Mix(part, 8, 0.5f, true);
    EXPECT_FLOAT_EQ(canvas.samples()[8], 0.5f);
    EXPECT_FLOAT_EQ(canvas.samples()[9], 0.5f);
    EXPECT_FLOAT_EQ(canvas.samples()[0], 0.5f);
    EXPECT_FLOAT_EQ(canvas.samples()[1], 0.5f);
    EXPECT_FLOAT_EQ(canvas.samples()[2], 0.0f);
    SoundSynth cut(10.0f / SoundSynth::kRate);
    // The same placement without wrapping drops the last two samples, so the start of the canvas
    // stays silent.
    cut.Mix(part, 8, 1.0f, false);
    EXPECT_FLOAT_EQ(cut.samples()[9], 1.0f);
    EXPECT_FLOAT_EQ(cut.samples()[0], 0.0f);
    cut.Mix(part, 50, 1.0f, false);  // wholly past the end: nothing, no overrun
    EXPECT_FLOAT_EQ(cut.samples()[0], 0.0f);
}

TEST(SoundSynthTest, ToneHasItsPitchAndEndsInSilence) {
    ToneSpec s;
    s.length = 0.5f;
    s.pitch = {{0, 441}};
    s.env = {0.01f, 10.0f, 1.0f, 0.05f};
    const std::vector<float> pcm = SoundSynth::Render(s);
    // The result is longer than the tone: the 0.05 s release at the end of the envelope is added
    // to the 0.5 s length.
    EXPECT_EQ(pcm.size(), SoundSynth::ToSamples(0.55f));
    EXPECT_FLOAT_EQ(pcm.back(), 0.0f);
    // 441 Hz at 44100 Hz is one cycle per 100 samples: count upward zero crossings over
    // the held part.
    int crossings = 0;
    for (std::size_t i = 1; i < SoundSynth::ToSamples(0.5f); ++i)
        if (pcm[i - 1] < 0 && pcm[i] >= 0) ++crossings;
    // Half a second at 441 Hz is 220.5 cycles, so about 220 upward crossings; the margin of 2
    // allows for the edges of the counted range.
    EXPECT_NEAR(crossings, 220, 2);
}

}  // namespace
