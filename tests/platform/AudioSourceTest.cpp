/*
 * Checks that an AudioSource passes its settings on to the device and reports correctly whether it
 * is playing. Sources live on engine objects and play through a NullAudioDevice, whose clock moves
 * only when a test ticks it. An effect gets a channel of its own, reached through a handle, while
 * music sources share a single channel that belongs to whichever source played last.
 */
#include "platform/AudioSource.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/NullAudioDevice.h"

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    // Declared before the engine so that it is destroyed after it: the engine's sources use this
    // device.
    platform::NullAudioDevice device;
    platform::Engine engine;

    void SetUp() override {
        engine.scenes().RegisterScene("S", [](platform::Engine&) {});
        engine.LoadFirstScene("S");
        // The length is samples divided by rate: 44100 / 44100 is 1 s, and 88200 / 44100 below is
        // 2 s.
        ASSERT_TRUE(device.LoadClip(1, std::vector<float>(44100, 0.0f), 1, 44100));  // 1 s
        ASSERT_TRUE(device.LoadClip(2, std::vector<float>(88200, 0.0f), 1, 44100));  // 2 s
    }
    // Also accepts ids the device has not loaded, which the test without a clip relies on.
    platform::AudioSource* Make(int32_t clip, bool music) {
        auto* s = engine.CreateObject("src")->AddComponent<platform::AudioSource>(device);
        s->clip = {clip, "clip", device.ClipSeconds(clip)};
        s->SetMusicChannel(music);
        return s;
    }
};

TEST_F(AudioSourceTest, EffectSettingsReachTheChannelWhilePlaying) {
    platform::AudioSource* s = Make(1, false);
    s->SetVolume(0.3f);  // before playing: kept and used by Play
    s->Play();
    ASSERT_TRUE(s->isPlaying());
    // Read after Play, since the handle belongs to the sound that Play started.
    const platform::SoundHandle h = s->effectHandle();
    EXPECT_FLOAT_EQ(device.EffectVolume(h), 0.3f);
    s->SetMute(true);
    EXPECT_FLOAT_EQ(device.EffectVolume(h), 0.0f);
    s->SetMute(false);
    s->SetVolume(2.0f);  // clamped
    EXPECT_FLOAT_EQ(s->volume(), 1.0f);
    EXPECT_FLOAT_EQ(device.EffectVolume(h), 1.0f);
    device.Tick(1.01f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(s->stoppedByCall());  // it ended by itself
}

TEST_F(AudioSourceTest, MusicUsesTheOneMusicChannel) {
    platform::AudioSource* s = Make(2, true);
    s->loop = true;
    s->SetPitch(1.5f);
    s->Play();
    EXPECT_EQ(device.MusicClip(), 2);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(device.MusicPitch(), 1.5f);
    EXPECT_FALSE(s->effectHandle().Valid());
    s->SetVolume(0.2f);
    EXPECT_FLOAT_EQ(device.MusicGain(), 0.2f);
    // Longer than the 2 s clip, so only looping can keep it playing.
    device.Tick(5);  // looping
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->stoppedByCall());
    s->Play();
    EXPECT_FALSE(s->stoppedByCall());
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
    platform::AudioSource* s = Make(-1, false);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    platform::AudioSource* unknown = Make(7, true);  // an id the device never loaded
    unknown->clip.id = 7;
    unknown->Play();
    EXPECT_FALSE(unknown->isPlaying());
    EXPECT_FALSE(device.MusicPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheObjectSilencesItsSound) {
    platform::AudioSource* fx = Make(2, false);
    platform::AudioSource* music = Make(1, true);
    fx->Play();
    music->Play();
    // Copied now, because the source can no longer be asked once its object is destroyed.
    const platform::SoundHandle h = fx->effectHandle();
    engine.Destroy(&fx->gameObject());
    engine.Destroy(&music->gameObject());
    // The destroyed objects are checked only after a step of the engine has run.
    engine.Step();
    EXPECT_FALSE(device.EffectPlaying(h));
    EXPECT_FALSE(device.MusicPlaying());
}

TEST_F(AudioSourceTest, AnotherSourcesMusicIsLeftAlone) {
    // A source whose track was replaced on the channel no longer steers it.
    platform::AudioSource* first = Make(1, true);
    platform::AudioSource* second = Make(2, true);
    first->Play();
    second->Play();
    first->SetVolume(0.1f);
    first->Stop();
    EXPECT_EQ(device.MusicClip(), 2);
    EXPECT_TRUE(device.MusicPlaying());
    // The gain is still that of the second source; the 0.1 set on the first did not reach the
    // channel.
    EXPECT_FLOAT_EQ(device.MusicGain(), 1.0f);
}

}  // namespace
