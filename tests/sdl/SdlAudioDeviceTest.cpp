/*
 * Exercises the audio device in two ways: by asking it about its state while SDL's dummy driver
 * plays, and by measuring the samples SDL's disk driver writes to a file. The first fixture opens
 * a fresh device for each test with a long mono clip and a short stereo clip loaded, then checks
 * clips, effect handles, music and pitch. Playback runs in real time, so ends and fades are polled
 * up to a limit instead of being expected at a fixed moment. The second fixture records one whole
 * device lifetime per capture and checks frequency and peak. Only one device can be open at a
 * time, so a device has to be destroyed before the next is opened.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include "SdlTestSupport.h"

using namespace platform;
using namespace platform::sdl;

namespace {

// Samples are interleaved and the sine advances per sample, not per frame, so the two channels of
// a stereo clip differ slightly. Tone(2205, 2) gives 4410 samples, which is 50 ms at 44100.
std::vector<int16_t> Tone(int frames, int channels) {
    std::vector<int16_t> s(static_cast<std::size_t>(frames * channels));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(8000 * std::sin(0.05 * static_cast<double>(i)));
    return s;
}

// Waits (real time, the dummy driver plays at real speed) until done() or the limit.
bool Eventually(const std::function<bool()>& done, double seconds = 3.0) {
    // The steady clock keeps the limit right even if the system time is changed during the wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last look, so that a condition that came true during the final sleep still counts.
    return done();
}

class SdlAudioDeviceTest : public ::testing::Test {
protected:
    // The driver variables have to be in place before the first device opens. UseDummyDrivers does
    // not overwrite, so a driver already set in the environment wins.
    static void SetUpTestSuite() { sdltest::UseDummyDrivers(); }
    void SetUp() override {
        device = SdlAudioDevice::Open();
        // A fatal failure here keeps the test body from running with a null device.
        ASSERT_NE(device, nullptr);
        ASSERT_TRUE(device->LoadClip(1, Tone(48000, 1), 1, 48000));   // 1 s mono
        ASSERT_TRUE(device->LoadClip(2, Tone(2205, 2), 2, 44100));    // 50 ms stereo
    }
    // Destroyed with the fixture after each test, which is what lets the next SetUp open a device
    // again.
    std::unique_ptr<SdlAudioDevice> device;
};

TEST_F(SdlAudioDeviceTest, InvalidClipFormatsAreRejectedAndKeepNothing) {
    struct Case {
        std::size_t samples;
        int channels, rate;
    };
    // In order: no samples, no channels, three channels, 101 samples that cannot be split into
    // stereo frames, a rate too low, one too high, a negative rate and a negative channel count.
    // The low limit is tight: 7999 is refused here, while another test loads a clip at 8000.
    const Case bad[] = {{0, 1, 44100},  {100, 0, 44100},  {100, 3, 44100},   {101, 2, 44100},
                        {100, 1, 7999}, {100, 1, 192001}, {100, 1, -44100}, {100, -1, 44100}};
    // Each case gets an id of its own, so a clip kept by mistake cannot be confused with one from
    // another case. Both sample types are tried on the same id.
    int id = 100;
    for (const Case& c : bad) {
        EXPECT_FALSE(device->LoadClip(id, std::vector<int16_t>(c.samples, 1), c.channels, c.rate)) << id;
        EXPECT_FALSE(device->LoadClip(id, std::vector<float>(c.samples, 0.1f), c.channels, c.rate)) << id;
        EXPECT_FALSE(device->HasClip(id));
        EXPECT_EQ(device->ClipSeconds(id), 0);
        ++id;
    }
    // A rejected reload leaves the old clip in place.
    EXPECT_FALSE(device->LoadClip(1, std::vector<int16_t>{}, 1, 44100));
    EXPECT_TRUE(device->HasClip(1));
}

// Seconds are frames divided by the clip's own rate, whatever the device runs at: 16000 mono
// samples at 8000 last 2 s.
TEST_F(SdlAudioDeviceTest, ClipLengthsFollowTheirOwnRate) {
    EXPECT_NEAR(device->ClipSeconds(1), 1.0f, 1e-4f);
    EXPECT_NEAR(device->ClipSeconds(2), 0.05f, 1e-4f);
    EXPECT_TRUE(device->LoadClip(3, std::vector<float>(16000, 2.0f), 1, 8000));  // loud samples are clamped
    EXPECT_NEAR(device->ClipSeconds(3), 2.0f, 1e-4f);
    EXPECT_TRUE(device->IsAudible());
    EXPECT_GT(device->DeviceRate(), 0);
}

TEST_F(SdlAudioDeviceTest, EffectHandlesStopTheirOwnSoundOnly) {
    EXPECT_FALSE(device->PlayEffect(999, false, 1).Valid());
    // Looping keeps the sound alive, so if it is found stopped later, the calls in this test did
    // it and not the end of the clip.
    const SoundHandle a = device->PlayEffect(1, true, 0.5f);
    ASSERT_TRUE(a.Valid());
    EXPECT_TRUE(device->EffectPlaying(a));
    device->StopEffect(a);
    EXPECT_FALSE(device->EffectPlaying(a));

    // The freed channel is reused; the old handle must not reach the new sound.
    const SoundHandle b = device->PlayEffect(1, true, 1);
    ASSERT_TRUE(b.Valid());
    // Both handles name the same channel, yet the old one has to read as stopped. The channel
    // number alone therefore cannot identify a sound.
    EXPECT_EQ(b.channel, a.channel);
    EXPECT_FALSE(device->EffectPlaying(a));
    device->StopEffect(a);
    device->SetEffectVolume(a, 0);
    EXPECT_TRUE(device->EffectPlaying(b));
    // Muting and an out-of-range volume change only the loudness; the sound must go on playing and
    // keep its channel.
    device->SetEffectMuted(b, true);
    device->SetEffectVolume(b, 7);
    EXPECT_TRUE(device->EffectPlaying(b));
    device->StopAllEffects();
    EXPECT_FALSE(device->EffectPlaying(b));
    // A default handle and one whose channel lies past the last effect channel must both simply
    // read as not playing.
    EXPECT_FALSE(device->EffectPlaying(SoundHandle{}));
    EXPECT_FALSE(device->EffectPlaying(SoundHandle{AudioDevice::kEffectChannels + 5, 1}));
}

TEST_F(SdlAudioDeviceTest, EveryChannelBusyGivesAnInvalidHandle) {
    std::vector<SoundHandle> handles;
    // The effects loop so that no channel frees itself while the rest are being filled.
    for (int i = 0; i < AudioDevice::kEffectChannels; ++i) {
        handles.push_back(device->PlayEffect(1, true, 1));
        ASSERT_TRUE(handles.back().Valid()) << i;
    }
    EXPECT_FALSE(device->PlayEffect(1, false, 1).Valid());
    // Stopping any one sound is enough to make room, so the next effect gets a valid handle again.
    device->StopEffect(handles[3]);
    EXPECT_TRUE(device->PlayEffect(1, false, 1).Valid());
}

TEST_F(SdlAudioDeviceTest, ShortEffectsEndByThemselves) {
    const SoundHandle h = device->PlayEffect(2, false, 1);
    ASSERT_TRUE(h.Valid());
    EXPECT_TRUE(Eventually([&] { return !device->EffectPlaying(h); }));
}

TEST_F(SdlAudioDeviceTest, ReloadingAClipStopsWhatPlaysIt) {
    const SoundHandle h = device->PlayEffect(1, true, 1);
    ASSERT_TRUE(device->PlayMusic(1, true, 1));
    // The new samples replace those being played, so the effect and the music on clip 1 must both
    // be stopped by the load. The new length is 4800 / 48000 = 0.1 s.
    ASSERT_TRUE(device->LoadClip(1, Tone(4800, 1), 1, 48000));
    EXPECT_FALSE(device->EffectPlaying(h));
    EXPECT_FALSE(device->MusicPlaying());
    EXPECT_NEAR(device->ClipSeconds(1), 0.1f, 1e-4f);
}

TEST_F(SdlAudioDeviceTest, MusicStartsStopsAndEnds) {
    // -1 means that no track has started yet, and a refused track does not change it. After
    // StopMusic the last id is still reported, so MusicClip does not tell whether music plays.
    EXPECT_EQ(device->MusicClip(), -1);
    EXPECT_FALSE(device->PlayMusic(999, true, 1));
    EXPECT_EQ(device->MusicClip(), -1);

    ASSERT_TRUE(device->PlayMusic(1, true, 0.8f));
    EXPECT_TRUE(device->MusicPlaying());
    EXPECT_EQ(device->MusicClip(), 1);
    EXPECT_FALSE(device->PlayMusic(999, true, 1));  // an unknown track leaves the music alone
    EXPECT_TRUE(device->MusicPlaying());
    EXPECT_FLOAT_EQ(device->MusicGain(), 0.8f);
    // The gain is what is heard: 0 while muted, whatever the volume. The volume of 3 is then
    // limited to 1.
    device->SetMusicMuted(true);
    EXPECT_EQ(device->MusicGain(), 0);
    device->SetMusicMuted(false);
    device->SetMusicVolume(3);
    EXPECT_FLOAT_EQ(device->MusicGain(), 1);
    device->StopMusic();
    EXPECT_FALSE(device->MusicPlaying());
    EXPECT_EQ(device->MusicClip(), 1);

    // A track that does not loop ends by itself; a looping one keeps going.
    ASSERT_TRUE(device->PlayMusic(2, false, 1));
    EXPECT_TRUE(Eventually([&] { return !device->MusicPlaying(); }));
    ASSERT_TRUE(device->PlayMusic(2, true, 1));
    // 200 ms is four times the length of clip 2, so a track that did not loop would be over by
    // now.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(device->MusicPlaying());
}

TEST_F(SdlAudioDeviceTest, MusicFadesInAndOut) {
    ASSERT_TRUE(device->PlayMusic(1, true, 1, 0.2f));
    // Read right after the start, while the 0.2 s fade is still near its beginning. The later
    // comparison with 1.0f is exact, so the fade has to end on the full gain and not merely close
    // to it.
    EXPECT_LT(device->MusicGain(), 0.5f);
    EXPECT_TRUE(Eventually([&] { return device->MusicGain() == 1.0f; }));
    device->StopMusic(0.2f);
    EXPECT_TRUE(device->MusicPlaying());  // still fading
    EXPECT_TRUE(Eventually([&] { return !device->MusicPlaying(); }));
}

TEST_F(SdlAudioDeviceTest, PitchIsClampedAndChangesSpeed) {
    // Pitch is kept between 0.25 and 4, and NaN, which has no place in that range, becomes 1.
    device->SetMusicPitch(10);
    EXPECT_FLOAT_EQ(device->MusicPitch(), 4);
    device->SetMusicPitch(0);
    EXPECT_FLOAT_EQ(device->MusicPitch(), 0.25f);
    device->SetMusicPitch(std::nanf(""));
    EXPECT_FLOAT_EQ(device->MusicPitch(), 1);
    // At four times the speed a one-second track is over in about a quarter of a second.
    device->SetMusicPitch(4);
    ASSERT_TRUE(device->PlayMusic(1, false, 1));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Eventually([&] { return !device->MusicPlaying(); }));
    // The 800 ms limit lies well above the expected 250 ms to allow for buffering, but below the
    // full second the track would take at normal speed.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(800));
}

TEST_F(SdlAudioDeviceTest, OnlyOneDeviceOwnsTheMixer) {
    // The fixture's own device is already open, so a second Open must give null.
    EXPECT_EQ(SdlAudioDevice::Open(), nullptr);
}

}  // namespace

namespace {

// What the mixer really outputs, captured with SDL's "disk" audio driver, which writes the
// device's stream (signed 16-bit stereo) to a file in real time.
class SdlAudioOutputTest : public ::testing::Test {
protected:
    // Runs play on a new device, lets it sound for the given time and returns what was written.
    // The result is empty when no device could be opened, which the callers use to skip.
    std::vector<int16_t> Capture(const std::function<void(SdlAudioDevice&)>& play, double seconds) {
        const std::string file = (dir.Root() / "out.raw").string();
        {
            // Both variables must be set before Open and stay set while the device lives. The
            // inner scope destroys the device first and then restores them, so the file is read
            // only after the device has closed it.
            sdltest::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
            sdltest::ScopedEnv output("SDL_DISKAUDIOFILE", file.c_str());
            auto device = SdlAudioDevice::Open();
            if (!device) return {};
            // Frequency needs the rate the device really got, which may differ from the rate of
            // the clip.
            rate = device->DeviceRate();
            play(*device);
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        }
        std::ifstream in(file, std::ios::binary);
        std::vector<int16_t> samples;
        int16_t s = 0;
        while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
        return samples;
    }

    // Left-channel rising zero crossings per second over the loud part.
    double Frequency(const std::vector<int16_t>& stereo) const {
        // Steps by two to stay on the left channel. Counting runs from the first crossing to the
        // last, so silence before the sound does not lower the result. Three crossings 200 samples
        // apart are two periods in 100 frames, which at 48000 gives 960 Hz.
        std::size_t first = 0, last = 0, crossings = 0;
        for (std::size_t i = 2; i + 1 < stereo.size(); i += 2) {
            // Needs a truly negative sample before it, so a stretch of zeros gives no crossings.
            if (stereo[i - 2] < 0 && stereo[i] >= 0) {
                if (crossings++ == 0) first = i;
                last = i;
            }
        }
        // One crossing spans no period and would divide by zero below.
        if (crossings < 2) return 0;
        return static_cast<double>(crossings - 1) * rate / (static_cast<double>(last - first) / 2);
    }

    static int Peak(const std::vector<int16_t>& s) {
        int peak = 0;
        for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
        return peak;
    }

    // With a whole number of periods, such as 440 in one second, the end of the clip runs into its
    // start without a jump when it loops.
    static std::vector<int16_t> Sine(double hz, int rate, double seconds, double amplitude) {
        std::vector<int16_t> s(static_cast<std::size_t>(rate * seconds));
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = static_cast<int16_t>(amplitude * std::sin(2 * M_PI * hz * static_cast<double>(i) / rate));
        return s;
    }

    sdltest::TempAssets dir;
    int rate = 48000;
};

TEST_F(SdlAudioOutputTest, MusicPlaysAtItsPitchAndVolume) {
    const auto normal = Capture(
        [](SdlAudioDevice& d) {
            ASSERT_TRUE(d.LoadClip(1, Sine(440, 44100, 1.0, 16000), 1, 44100));
            ASSERT_TRUE(d.PlayMusic(1, true, 0.5f));
        },
        0.4);
    if (normal.empty()) GTEST_SKIP() << "no disk audio driver";
    // Amplitude 16000 at volume 0.5 gives a peak near 8000, and the 44100 clip must keep its 440
    // Hz at whatever rate the device runs. The next capture doubles the pitch: the frequency
    // becomes 880 and the peak stays at the full 16000.
    EXPECT_NEAR(Frequency(normal), 440, 440 * 0.03);
    EXPECT_NEAR(Peak(normal), 8000, 400);

    const auto doubled = Capture(
        [](SdlAudioDevice& d) {
            ASSERT_TRUE(d.LoadClip(1, Sine(440, 44100, 1.0, 16000), 1, 44100));
            d.SetMusicPitch(2);
            ASSERT_TRUE(d.PlayMusic(1, true, 1));
        },
        0.4);
    EXPECT_NEAR(Frequency(doubled), 880, 880 * 0.03);
    EXPECT_NEAR(Peak(doubled), 16000, 800);

    const auto muted = Capture(
        [](SdlAudioDevice& d) {
            ASSERT_TRUE(d.LoadClip(1, Sine(440, 44100, 1.0, 16000), 1, 44100));
            ASSERT_TRUE(d.PlayMusic(1, true, 1));
            // The mute comes after the music has started on a running device, and still not one
            // sample other than zero may be written.
            d.SetMusicMuted(true);
        },
        0.3);
    EXPECT_EQ(Peak(muted), 0);
}

TEST_F(SdlAudioOutputTest, EffectsAreHeardAtTheirVolume) {
    const auto out = Capture(
        [](SdlAudioDevice& d) {
            ASSERT_TRUE(d.LoadClip(7, Sine(1000, 22050, 1.0, 20000), 1, 22050));
            ASSERT_TRUE(d.PlayEffect(7, true, 0.25f).Valid());
        },
        0.4);
    if (out.empty()) GTEST_SKIP() << "no disk audio driver";
    EXPECT_NEAR(Frequency(out), 1000, 1000 * 0.03);
    // 20000 * 0.25 = 5000.
    EXPECT_NEAR(Peak(out), 5000, 600);
}

}  // namespace
