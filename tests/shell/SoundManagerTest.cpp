/*
 * Drives the sound manager frame by frame on a silent device and reads back what the device was
 * told to play. The fixture builds a scene with the manager and a root object; loading puts
 * SoundSources on the root, and its coroutine creates the channels, then loads the music on one
 * frame and the effects on the next. After that, effect requests become child objects under a flat
 * or a 3D group, while music changes act on one shared source. Player options live in the game
 * record, so a test sets them before the call that should see them. Time moves only when a test
 * steps the engine.
 */
#include "shell/SoundManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/GameManager.h"
#include "core/GetRandomVar.h"
#include "core/Global.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MemoryPreferences.h"
#include "platform/NowSource.h"
#include "platform/NullAudioDevice.h"
#include "shell/SoundClips.h"
#include "shell/SoundPrefabMGR.h"
#include "shell/SoundSources.h"

namespace {

using SOUNDENUM::BGMS;
using SOUNDENUM::EFFECTS;

// The device and the clip table work with plain numbers, so the tests convert through these two
// overloads instead of casting at each use.
constexpr int32_t Id(BGMS b) { return static_cast<int32_t>(b); }
constexpr int32_t Id(EFFECTS e) { return static_cast<int32_t>(e); }

// A title scene with the sound manager and the root object, a silent device and a player
// record whose options the volume rules read. Frames are a fixed 50 ms.
class SoundManagerTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.05f;

    // Declared first and so destroyed last: the device outlives the engine and the scene objects
    // that play on it. The clock likewise comes before the engine that keeps its address.
    platform::NullAudioDevice device;
    platform::FixedFrameClock clock{kDt};
    platform::Engine engine{{.clock = &clock}};
    platform::MemoryPreferences store;
    platform::ManualNowSource now{DateTime::FromCivil(2024, 1, 1)};
    std::unique_ptr<GameManager> game;
    // These three are plain pointers to objects the engine owns. The first two are set when the
    // scene is built, and sources stays null until loading is started.
    SoundManager* manager = nullptr;
    platform::GameObject* root = nullptr;
    SoundSources* sources = nullptr;

    void SetUp() override {
        game = std::make_unique<GameManager>(store, now);
        // Registering only stores the function; LoadFirstScene runs it, and the manager and root
        // pointers are valid from then on. The game record is created before that.
        engine.scenes().RegisterScene("Intro", [this](platform::Engine& e) {
            manager = e.CreateObject("SoundManager")->AddComponent<SoundManager>(device);
            root = e.CreateObject("GameManager");
        });
        engine.LoadFirstScene("Intro");
        // A fixed seed makes the random choice of the next lobby track the same on each run.
        GetRandomVar::Seed(11);
    }

    UserData& user() { return *game->userData; }

    // What the root object does on its first frame.
    void StartLoading() {
        sources = root->AddComponent<SoundSources>();
        // The coroutine runs up to its first wait inside this call, which is why the channel
        // objects can be checked before a frame has passed.
        sources->StartCoroutine(sources->Init(), "Init");
    }
    void LoadEverything() {
        StartLoading();
        // One frame for the music and one for the effects. After a single frame, effect requests
        // would still find no clip.
        engine.RunFrames(2, kDt);
    }

    void Run(float seconds) {
        // Rounded and not cut off: 0.3 / 0.05 may come out just under 6 in floating point, and
        // cutting it would lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / kDt));
        for (int i = 0; i < frames; ++i) engine.Step();
    }

    // Usable once loading has started, because the music channel does not exist before that.
    platform::AudioSource& Music() { return *manager->m_bgm->m_Source; }

    // Each effect that has not yet been destroyed is one child of its group, so the child count is
    // the number of live effects.
    int EffectCount(platform::GameObject* group) const { return group->transform().childCount(); }
    // The newest effect is the last child. An empty group gives null, which the callers check
    // before they use the result.
    SoundPrefabMGR* LastEffect(platform::GameObject* group) const {
        const int n = group->transform().childCount();
        return n == 0 ? nullptr : group->transform().GetChild(n - 1).gameObject().GetComponent<SoundPrefabMGR>();
    }

    // Replaces a clip with a silent one of the given length (for timing checks).
    void UseClipOfLength(int32_t id, platform::AudioClip SoundSources::*field, float seconds) {
        // The device and the clip table are changed together, so both report the same length. It
        // must be called after loading, which would otherwise fill the field again, and before the
        // effect is requested.
        ASSERT_TRUE(device.LoadClip(id, std::vector<int16_t>(static_cast<std::size_t>(SoundClips::kRate * seconds), 0), 1, SoundClips::kRate));
        sources->*field = platform::AudioClip{id, "test", seconds};
    }
};

TEST_F(SoundManagerTest, LoadingRunsOneStepPerFrame) {
    platform::LogCapture log;
    StartLoading();
    // At once: the channel objects exist, nothing is loaded.
    ASSERT_NE(manager->m_bgm, nullptr);
    EXPECT_EQ(manager->r_soundsources, sources);
    EXPECT_EQ(manager->m_bgm->gameObject().name, "SoundPrefab_BGM");
    EXPECT_EQ(&manager->m_bgm->transform().parent()->gameObject(), &manager->gameObject());
    ASSERT_NE(manager->m_effect_ui, nullptr);
    ASSERT_NE(manager->m_effect_3d, nullptr);
    EXPECT_EQ(manager->m_effect_ui->name, "SoundPrefabs_EFFECT_UI");
    EXPECT_EQ(manager->m_effect_3d->name, "SoundPrefabs_EFFECT_3D");
    EXPECT_FALSE(device.HasClip(Id(BGMS::S_BGM_TITLE)));

    // A request before the clips exist finds none.
    manager->AddSound_Effect(EFFECTS::S_UI_EFF_CLICK, false);
    EXPECT_TRUE(log.Contains("NOT DEFINED SOUND NUMBER"));
    EXPECT_EQ(EffectCount(manager->m_effect_ui), 0);

    engine.Step();  // the music: the title starts looping at its volume, the lobby tracks wait
    EXPECT_EQ(device.MusicClip(), Id(BGMS::S_BGM_TITLE));
    EXPECT_TRUE(device.MusicPlaying());
    EXPECT_TRUE(Music().loop);
    EXPECT_FLOAT_EQ(device.MusicGain(), 0.2f);
    EXPECT_EQ(manager->m_play_bgm, BGMS::NONE);  // the first start does not count as a choice
    for (int32_t id = 10001; id <= 10004; ++id) EXPECT_NE(sources->GetAudioClip(id), nullptr) << id;
    EXPECT_EQ(sources->GetAudioClip(EFFECTS::S_UI_EFF_CLICK), nullptr);

    engine.Step();  // the effects
    for (int32_t id = 20001; id <= 20025; ++id) {
        const platform::AudioClip* clip = sources->GetAudioClip(id);
        ASSERT_NE(clip, nullptr) << id;
        EXPECT_TRUE(device.HasClip(id));
        EXPECT_NEAR(clip->length, device.ClipSeconds(id), 1e-4f);
        EXPECT_EQ(clip->name, SoundClips::Find(clip->name)->name);
    }
    EXPECT_EQ(sources->GetAudioClip(EFFECTS::NONE), nullptr);
    EXPECT_EQ(sources->GetAudioClip(BGMS::NONE), nullptr);
    // The first number after the last effect must give null and not a neighbouring clip.
    EXPECT_EQ(sources->GetAudioClip(20026), nullptr);
}

TEST_F(SoundManagerTest, TitleStartsMutedWithMusicOff) {
    // Set before loading, because the title starts by itself on the first frame and reads the
    // option then.
    user().IsBGM = false;
    LoadEverything();
    // Muting does not hold the track back: it runs at zero gain, so it can become audible later
    // without a new start.
    EXPECT_TRUE(device.MusicPlaying());
    EXPECT_TRUE(Music().mute());
    EXPECT_FLOAT_EQ(device.MusicGain(), 0.0f);
}

TEST_F(SoundManagerTest, EffectFollowsTheEffectsOption) {
    LoadEverything();
    for (bool sfx : {true, false}) {
        SCOPED_TRACE(sfx);
        user().IsSFX = sfx;
        manager->AddSound_Effect(EFFECTS::S_UI_EFF_CLICK, false);
        SoundPrefabMGR* fx = LastEffect(manager->m_effect_ui);
        ASSERT_NE(fx, nullptr);
        EXPECT_TRUE(fx->IsAutoDestroy);
        EXPECT_EQ(fx->m_Source->clip.id, Id(EFFECTS::S_UI_EFF_CLICK));
        EXPECT_FALSE(fx->m_Source->loop);
        EXPECT_FLOAT_EQ(fx->m_Source->spatialBlend, 0.0f);
        EXPECT_TRUE(fx->m_Source->isPlaying());  // muted sounds still play out
        EXPECT_EQ(fx->m_Source->mute(), !sfx);
        EXPECT_FLOAT_EQ(device.EffectVolume(fx->m_Source->effectHandle()), sfx ? 0.5f : 0.0f);

        // Gone one second after its clip (0.09 s) ends.
        Run(1.0f);
        // One second has passed and the object is due at about 1.09 s, so it is still there; the
        // next 0.2 s take it past that point.
        EXPECT_EQ(EffectCount(manager->m_effect_ui), 1);
        Run(0.2f);
        EXPECT_EQ(EffectCount(manager->m_effect_ui), 0);
    }
    // Effects off does not touch the music.
    EXPECT_FLOAT_EQ(device.MusicGain(), 0.2f);
}

TEST_F(SoundManagerTest, AbsoluteModeLetsOnlyForcedEffectsThrough) {
    LoadEverything();
    struct Case {
        bool absoluteMode, forced, plays;
    } cases[] = {{false, false, true}, {false, true, true}, {true, false, false}, {true, true, true}};
    for (const Case& c : cases) {
        manager->IsProcessAbsoluteOBJ = c.absoluteMode;
        // Effects from earlier cases may still be alive, so the change in the count is compared
        // and not the count itself.
        const int before = EffectCount(manager->m_effect_ui);
        manager->AddSound_Effect(EFFECTS::S_UI_EFF_ALERT, c.forced);
        // Of the four combinations, just one is blocked: absolute mode on and the effect not
        // forced.
        EXPECT_EQ(EffectCount(manager->m_effect_ui) - before, c.plays ? 1 : 0) << c.absoluteMode << c.forced;
    }
}

TEST_F(SoundManagerTest, EffectFadesFromHalfASecondAndIsDestroyedAfterItsClip) {
    LoadEverything();
    // A long clip at volume 0.5, so the whole fade can be watched.
    UseClipOfLength(Id(EFFECTS::S_UI_EFF_ALERT), &SoundSources::S_UI_EFF_ALERT, 3.0f);
    // The timeline below is worked out from a starting volume of 0.5, so another volume should
    // stop the test here instead of giving a row of confusing misses.
    ASSERT_FLOAT_EQ(Global::SoundVolume_soundenum(EFFECTS::S_UI_EFF_ALERT), 0.5f);
    manager->AddSound_Effect(EFFECTS::S_UI_EFF_ALERT, false);
    SoundPrefabMGR* fx = LastEffect(manager->m_effect_ui);
    ASSERT_NE(fx, nullptr);
    // The handle lets the device's own volume be read next to the source's, which shows that each
    // fade step reaches the device.
    const platform::SoundHandle handle = fx->m_Source->effectHandle();

    // (time since the request, expected volume); the fade starts 0.5 s in plus one frame,
    // falls 0.5 per second down to 0.25, then 0.25 per second.
    const std::pair<float, float> timeline[] = {
        {0.45f, 0.5f}, {0.8f, 0.375f}, {1.0f, 0.275f}, {1.5f, 0.15f}, {1.9f, 0.05f}, {2.2f, 0.0f}, {3.8f, 0.0f},
    };
    float t = 0;
    for (const auto& [at, volume] : timeline) {
        // Runs just the time since the previous entry, so the entries must be in rising order. At
        // 0.8 s the fade has lasted 0.25 s, which gives 0.5 - 0.5 * 0.25 = 0.375.
        Run(at - t);
        t = at;
        SCOPED_TRACE(at);
        EXPECT_NEAR(fx->m_Source->volume(), volume, 0.03f);
        EXPECT_NEAR(device.EffectVolume(handle), volume, 0.03f);
        EXPECT_EQ(fx->m_fadestate, at < 0.5f ? SOUNDFADESTATE::WAIT_FADEOUTSTART
                                   : volume > 0 ? SOUNDFADESTATE::FADEOUT : SOUNDFADESTATE::FINISH);
    }
    // At 3.8 s the sound has long been silent but its object remains: its life depends on the
    // clip's length and not on its volume.
    EXPECT_EQ(EffectCount(manager->m_effect_ui), 1);
    Run(0.3f);  // 4.1 s: past the clip's 3 s plus one
    EXPECT_EQ(EffectCount(manager->m_effect_ui), 0);
}

TEST_F(SoundManagerTest, EffectNamesCountUpAndWrapAfterTheLastNumber) {
    LoadEverything();
    manager->AddSound_Effect(EFFECTS::S_UI_EFF_CLICK, false);
    EXPECT_EQ(LastEffect(manager->m_effect_ui)->gameObject().name, "SoundPrefab_EFFECT_0");
    manager->AddSound_Effect(EFFECTS::S_UI_EFF_CLICK, false);
    EXPECT_EQ(LastEffect(manager->m_effect_ui)->gameObject().name, "SoundPrefab_EFFECT_1");

    // The counter holds the number the next effect will get. Setting it to the last value avoids
    // ten million requests: that effect is named with 9999999 and the one after it starts again at
    // 0.
    manager->m_totalcount = 9999999;
    manager->AddSound_Effect(EFFECTS::S_UI_EFF_CLICK, false);
    EXPECT_EQ(LastEffect(manager->m_effect_ui)->gameObject().name, "SoundPrefab_EFFECT_9999999");
    manager->AddSound_Effect(EFFECTS::S_UI_EFF_CLICK, false);
    EXPECT_EQ(LastEffect(manager->m_effect_ui)->gameObject().name, "SoundPrefab_EFFECT_0");
    // Number 0 has just been used, so the counter stands at 1 and not at 0.
    EXPECT_EQ(manager->m_totalcount, 1);
}

TEST_F(SoundManagerTest, PlacedEffectGoesUnderThe3DGroup) {
    LoadEverything();
    // The flag selects the 3D group, and the position becomes that of the new object. The spatial
    // blend is then 1, where an ordinary interface effect has 0.
    manager->OnProcess_AddEffectSound(Id(EFFECTS::S_UI_EFF_DONATION_COIN), true, {10, 20, 0});
    SoundPrefabMGR* fx = LastEffect(manager->m_effect_3d);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(EffectCount(manager->m_effect_ui), 0);
    EXPECT_FLOAT_EQ(fx->m_Source->spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(fx->transform().position().x, 10.0f);
    EXPECT_FLOAT_EQ(fx->transform().position().y, 20.0f);
}

TEST_F(SoundManagerTest, InaudibleEffectsMakeNoObjectsWhenAskedToSkipThem) {
    LoadEverything();
    manager->skipInaudibleEffects = true;
    manager->AddSound_Effect(EFFECTS::S_UI_EFF_CLICK, false);
    manager->OnProcess_AddEffectSound(Id(EFFECTS::S_UI_EFF_DONATION_COIN), true, {10, 20, 0});
    EXPECT_EQ(EffectCount(manager->m_effect_ui), 0);
    EXPECT_EQ(EffectCount(manager->m_effect_3d), 0);
    // The counter moves on even without objects, so effect numbers stay the same whether or not
    // skipping is on.
    EXPECT_EQ(manager->m_totalcount, 2);  // counted as played all the same
    // An unknown id still says so.
    platform::LogCapture log;
    // The lookup of the id must come before the decision to skip, or a wrong number would go
    // unnoticed on a silent device.
    manager->AddSound_Effect(29999, true);
    EXPECT_TRUE(log.Contains("NOT DEFINED SOUND NUMBER"));
    // The music is not an effect: it still plays on the silent device.
    manager->ChangeSound_BGM(BGMS::S_BGM_LOBBY_1);
    EXPECT_EQ(device.MusicClip(), Id(BGMS::S_BGM_LOBBY_1));
}

TEST_F(SoundManagerTest, UnknownIdsLogAndPlayNothing) {
    LoadEverything();
    for (int32_t id : {Id(EFFECTS::NONE), 20026, 29999, 0, -5}) {
        platform::LogCapture log;
        // Forced, so that absolute mode cannot be the reason why nothing plays.
        manager->AddSound_Effect(id, true);
        EXPECT_TRUE(log.Contains("NOT DEFINED SOUND NUMBER")) << id;
    }
    EXPECT_EQ(EffectCount(manager->m_effect_ui), 0);
    // A refused request uses up no number, unlike a skipped one.
    EXPECT_EQ(manager->m_totalcount, 0);
}

TEST_F(SoundManagerTest, SameAudibleTrackIsNotRestartedButAMutedOneIs) {
    LoadEverything();
    const float lobby1 = sources->GetAudioClip(BGMS::S_BGM_LOBBY_1)->length;
    manager->ChangeSound_BGM(BGMS::S_BGM_LOBBY_1);
    EXPECT_EQ(manager->m_play_bgm, BGMS::S_BGM_LOBBY_1);
    // Lobby tracks do not loop, because the end of one is what starts the next.
    EXPECT_FALSE(Music().loop);
    Run(10);
    manager->ChangeSound_BGM(BGMS::S_BGM_LOBBY_1);  // nothing to do
    // Together with the 10 s before, this is 0.3 s past the track's end. If the second request had
    // restarted it, about 9.7 s would still be left and the clip would not have changed.
    Run(lobby1 - 10 + 0.3f);
    EXPECT_NE(device.MusicClip(), Id(BGMS::S_BGM_LOBBY_1)) << "the track should have ended and handed over";

    // Music off: the track starts muted; asking again once the option is back restarts it.
    user().IsBGM = false;
    manager->ChangeSound_BGM(BGMS::S_BGM_LOBBY_1);
    EXPECT_EQ(device.MusicClip(), Id(BGMS::S_BGM_LOBBY_1));
    EXPECT_TRUE(Music().mute());
    EXPECT_FLOAT_EQ(device.MusicGain(), 0.0f);
    Run(10);
    user().IsBGM = true;
    manager->ChangeSound_BGM(BGMS::S_BGM_LOBBY_1);
    EXPECT_FALSE(Music().mute());
    EXPECT_FLOAT_EQ(device.MusicGain(), 0.2f);
    // Measured from the first, muted start, the track would be over by now. It was started again
    // after 10 s, so it still has about 9.7 s to go.
    Run(lobby1 - 10 + 0.3f);
    EXPECT_EQ(device.MusicClip(), Id(BGMS::S_BGM_LOBBY_1)) << "restarted 10 s ago, so still playing";
}

TEST_F(SoundManagerTest, LobbyTracksChainWithoutRepeatingAndTheTitleLoops) {
    LoadEverything();
    manager->ChangeSound_BGM(BGMS::S_BGM_TITLE);
    EXPECT_TRUE(Music().loop);
    Run(40);  // more than two passes
    EXPECT_EQ(device.MusicClip(), Id(BGMS::S_BGM_TITLE));
    EXPECT_TRUE(device.MusicPlaying());

    manager->ChangeSound_BGM(BGMS::S_BGM_LOBBY_2);
    // Holds ordered pairs of a track and its successor. Three tracks with two possible successors
    // each make six pairs, and a track following itself is ruled out below.
    std::set<std::pair<int32_t, int32_t>> seen;
    int32_t playing = Id(BGMS::S_BGM_LOBBY_2);
    double started = engine.time().time;
    for (int change = 0; change < 30; ++change) {
        // Stops the wait after 1000 frames, or 50 s, so a hand-over that does not come fails the
        // next assertion instead of hanging the test.
        int guard = 0;
        while (device.MusicClip() == playing && ++guard < 1000) engine.Step();
        const int32_t next = device.MusicClip();
        SCOPED_TRACE(change);
        ASSERT_NE(next, playing);
        ASSERT_GE(next, Id(BGMS::S_BGM_LOBBY_1));
        ASSERT_LE(next, Id(BGMS::S_BGM_LOBBY_3));
        // The hand-over comes when the track has played to its end, not before.
        EXPECT_NEAR(engine.time().time - started, sources->GetAudioClip(playing)->length, 2 * kDt);
        EXPECT_EQ(Id(manager->m_play_bgm), next);
        EXPECT_FALSE(Music().loop);
        EXPECT_FLOAT_EQ(device.MusicGain(), 0.2f);
        seen.insert({playing, next});
        playing = next;
        // The clock is restarted at each hand-over, so the next track is measured on its own and
        // the allowance of two frames does not add up over the 30 changes.
        started = engine.time().time;
    }
    EXPECT_EQ(seen.size(), 6u);  // both successors of each track were drawn
}

TEST_F(SoundManagerTest, OptionsToggleMutesAndRestoresTheMusic) {
    LoadEverything();
    manager->ChangeSound_BGM(BGMS::S_BGM_LOBBY_3);
    user().IsBGM = false;
    // The test applies the option through this call. The same volume is passed when muting and
    // when restoring, so it is the option, and not the number, that decides whether the music is
    // heard.
    manager->ChangeVolume_BGM(Global::SoundVolume_soundenum(manager->m_play_bgm));
    EXPECT_TRUE(Music().mute());
    EXPECT_FLOAT_EQ(device.MusicGain(), 0.0f);
    EXPECT_TRUE(device.MusicPlaying());
    user().IsBGM = true;
    manager->ChangeVolume_BGM(Global::SoundVolume_soundenum(manager->m_play_bgm));
    EXPECT_FALSE(Music().mute());
    EXPECT_FLOAT_EQ(device.MusicGain(), 0.2f);
    EXPECT_EQ(device.MusicClip(), Id(BGMS::S_BGM_LOBBY_3));
}

TEST_F(SoundManagerTest, FeverPitchSpeedsTheTrackUp) {
    LoadEverything();
    const float length = sources->GetAudioClip(BGMS::S_BGM_LOBBY_1)->length;
    manager->ChangeSound_BGM(BGMS::S_BGM_LOBBY_1);
    manager->ChangePitch_BGM(1.5f);
    EXPECT_FLOAT_EQ(device.MusicPitch(), 1.5f);
    // At 1.5 times the speed a track is over after two thirds of its length: 15 s would take 10 s.
    // At normal speed it would still be playing here.
    Run(length / 1.5f + 0.2f);
    EXPECT_NE(device.MusicClip(), Id(BGMS::S_BGM_LOBBY_1));
    manager->ChangePitch_BGM(1.0f);
    EXPECT_FLOAT_EQ(device.MusicPitch(), 1.0f);
}

TEST_F(SoundManagerTest, StoppedMusicStaysStopped) {
    LoadEverything();
    manager->ChangeSound_BGM(BGMS::S_BGM_LOBBY_1);
    manager->Stop_bgm();
    EXPECT_FALSE(device.MusicPlaying());
    EXPECT_FLOAT_EQ(Music().volume(), 0.0f);
    EXPECT_TRUE(Music().mute());
    // Gives the manager 20 frames in which it could wrongly take the stop for a finished track and
    // start the next one.
    Run(1);
    EXPECT_FALSE(device.MusicPlaying()) << "a stopped lobby track is not followed by the next one";
    manager->ChangeSound_BGM(BGMS::S_BGM_LOBBY_1);  // muted, so it starts again
    EXPECT_TRUE(device.MusicPlaying());
    EXPECT_FLOAT_EQ(device.MusicGain(), 0.2f);
}

TEST_F(SoundManagerTest, WithoutTheMusicChannelTheCallsOnlyLog) {
    // No clip table handed over yet, so no channel objects.
    for (auto call : {+[](SoundManager& m) { m.Stop_bgm(); },
                      +[](SoundManager& m) { m.ChangeSound_BGM(BGMS::S_BGM_LOBBY_1); },
                      +[](SoundManager& m) { m.ChangeVolume_BGM(0.2f); },
                      +[](SoundManager& m) { m.ChangePitch_BGM(1.5f); }}) {
        platform::LogCapture log;
        // The plus sign before each lambda turns it into a plain function pointer, which gives the
        // list one element type. The log is captured anew for each call, so one message cannot
        // stand in for another.
        call(*manager);
        EXPECT_TRUE(log.Contains("BGM is null !!!!!!!"));
    }
    EXPECT_FALSE(device.MusicPlaying());
}

TEST_F(SoundManagerTest, OnlyTheFirstManagerIsTheInstance) {
    EXPECT_EQ(SoundManager::Instance(), manager);
    auto* second = engine.CreateObject("SoundManager2")->AddComponent<SoundManager>(device);
    EXPECT_EQ(SoundManager::Instance(), manager);
    // The step after this lets the engine carry out the removal before the instance is read again.
    engine.Destroy(&manager->gameObject());
    engine.Step();
    // The second manager still exists but does not take over: once the first is gone, callers must
    // be ready for a null instance.
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    (void)second;
}

}  // namespace
