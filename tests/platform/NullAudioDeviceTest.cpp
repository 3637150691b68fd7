#include <gtest/gtest.h>

#include <vector>

#include "platform/NullAudioDevice.h"

namespace {

using platform::NullAudioDevice;
using platform::SoundHandle;

constexpr int kRate = 8000;
// Clip `id` lasts (id - 0.5) tenths of a second: it ends in the middle of a tick of 0.1 s.
std::size_t Samples(int id) { return static_cast<std::size_t>(id) * 800 - 400; }

// Effects end after their clip's length, on every channel, also on a channel that was stopped,
// reloaded or cleared and then taken again; a looping one plays on.
TEST(NullAudioDeviceTest, EffectsEndAfterTheirClipOnEveryChannel) {
    NullAudioDevice device;
    const int n = NullAudioDevice::kEffectChannels;
    for (int id = 1; id <= n; ++id) ASSERT_TRUE(device.LoadSilentClip(id, Samples(id), 1, kRate));
    std::vector<SoundHandle> voices;
    for (int id = 1; id <= n; ++id) voices.push_back(device.PlayEffect(id, false, 1));
    EXPECT_FALSE(device.PlayEffect(1, false, 1).channel >= 0) << "all channels are taken";
    // Channel k holds clip k+1: each ends in its own tick.
    for (int tick = 1; tick <= n; ++tick) {
        device.Tick(0.1f);
        for (int k = 0; k < n; ++k)
            ASSERT_EQ(device.EffectPlaying(voices[static_cast<std::size_t>(k)]), k + 1 > tick)
                << "channel " << k << " after " << tick << " ticks";
    }

    struct Case {
        const char* name;
        void (*free)(NullAudioDevice&, SoundHandle);  // how the first voice leaves its channel
    };
    const Case cases[] = {
        {"stopped", [](NullAudioDevice& d, SoundHandle h) { d.StopEffect(h); }},
        {"all stopped", [](NullAudioDevice& d, SoundHandle) { d.StopAllEffects(); }},
        {"clip reloaded", [](NullAudioDevice& d, SoundHandle) { d.LoadSilentClip(5, Samples(5), 1, kRate); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SoundHandle first = device.PlayEffect(5, false, 1);    // 0.45 s
        const SoundHandle looping = device.PlayEffect(2, true, 1);   // 0.15 s, again and again
        device.Tick(0.1f);
        c.free(device, first);
        EXPECT_FALSE(device.EffectPlaying(first));
        const SoundHandle again = device.PlayEffect(3, false, 1);  // 0.25 s, on the freed channel
        ASSERT_EQ(again.channel, first.channel);
        device.Tick(0.2f);
        EXPECT_TRUE(device.EffectPlaying(again));
        device.Tick(0.1f);
        EXPECT_FALSE(device.EffectPlaying(again));
        EXPECT_EQ(device.EffectPlaying(looping), c.free != cases[1].free) << "a loop ends only when stopped";
        device.StopAllEffects();
    }
}

}  // namespace
