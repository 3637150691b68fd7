// The root object inside the engine: creation, first frame, scene loads, pools and shakes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/GetRandomVar.h"
#include "core/PoolEffect.h"
#include "platform/Engine.h"
#include "platform/LocalNotifications.h"
#include "platform/MemoryPreferences.h"
#include "platform/NowSource.h"
#include "platform/Screen.h"
#include "platform/TweenScale.h"

namespace {

using Calls = std::vector<std::string>;

// Writes each call as one text line into the log shared with the other fakes, so a test can
// compare the order of calls across services. The reported size is fixed at 1080x1920, and the
// expected resolutions follow from it: 540x960 is one half, 216x384 is one fifth.
class FakeScreen final : public platform::Screen {
public:
    // The log is borrowed, not owned, so it has to outlive the fake; the fixture declares its log
    // first for that reason.
    explicit FakeScreen(Calls& log) : log_(&log) {}
    platform::PixelSize CurrentResolution() const override {
        log_->push_back("screen size");
        return {1080, 1920};
    }
    void SetResolution(platform::PixelSize s, bool full) override {
        log_->push_back("resolution " + std::to_string(s.width) + "x" + std::to_string(s.height) +
                        (full ? " full" : ""));
    }
    void SetNeverSleep(bool on) override { log_->push_back(on ? "never sleep" : "may sleep"); }
    void SetTargetFrameRate(int fps) override { log_->push_back("fps " + std::to_string(fps)); }

private:
    Calls* log_;
};

class FakeNotifications final : public platform::LocalNotifications {
public:
    explicit FakeNotifications(Calls& log) : log_(&log) {}
    void Schedule(const platform::LocalNotification&) override { log_->push_back("schedule"); }
    void CancelAll() override { log_->push_back("cancel notifications"); }

private:
    Calls* log_;
};

// Stands in for the scene's managers. Most calls become log lines, but sounds go into their own
// list because the pet test compares enum values rather than text.
class RecordingLinks final : public GameSceneLinks {
public:
    explicit RecordingLinks(Calls& log) : log_(&log) {}
    // These flags say which managers the scene appears to have. They start false, so a test that
    // wants the room or the chat in its log must set them before the scene loads.
    bool character = false, interior = false, chatting = false;
    std::vector<SOUNDENUM::EFFECTS> sounds;

    void StartSoundSources(platform::GameObject& root) override { log_->push_back("sound sources on " + root.name); }
    void SettingLanguage() override { log_->push_back("language"); }
    void AddSound_Effect(SOUNDENUM::EFFECTS id, bool force) override {
        // Runs on every sound request, so a forced sound fails the test that caused it, even if
        // that test only looks at the list.
        EXPECT_FALSE(force);
        sounds.push_back(id);
    }
    bool HasCharacterManager() const override { return character; }
    void CreateCharacter() override { log_->push_back("character"); }
    void OpenTutorialWindow() override { log_->push_back("tutorial"); }
    bool HasInteriorManager() const override { return interior; }
    void LoadRoom() override { log_->push_back("room"); }
    void ShowTutorialFloor() override { log_->push_back("tutorial floor"); }
    void OpenBroadcastWindow() override { log_->push_back("broadcast"); }
    void MoveCameraToCurrentPosition() override { log_->push_back("camera"); }
    // The index may be 0, 1 or 2. It is checked here but left out of the log line, so the expected
    // lists hold whichever greeting is picked.
    void Greet(int32_t index) override {
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 3);
        log_->push_back("greet");
    }
    bool HasChattingManager() const override { return chatting; }
    void StartChatting() override { log_->push_back("chat"); }

private:
    Calls* log_;
};

// Counts how often the pool starts an effect. Being a plain component as well, it also gives the
// shake tests something on which to start coroutines.
class StartCounter final : public platform::Component, public PoolEffect {
public:
    int started = 0;
    void StartEffect() override { ++started; }
};

// Declaration order matters here: members are destroyed in reverse, so the engine goes before the
// store, clock and fakes that were handed to the manager, and the log goes last.
class GameManagerSceneTest : public ::testing::Test {
protected:
    Calls log;
    platform::MemoryPreferences store;
    platform::ManualNowSource now{DateTime::FromCivil(2026, 1, 1)};
    FakeScreen screen{log};
    FakeNotifications notifications{log};
    RecordingLinks links{log};
    platform::Engine engine;
    // Only observes the manager; the component belongs to the root object. It stays null until the
    // Intro scene has been built.
    GameManager* gm = nullptr;

    void SetUp() override {
        // The lambda runs when Intro is loaded, not when it is registered. Preferences written by
        // a test before that load are therefore in place when the manager is created.
        engine.scenes().RegisterScene("Intro", [this](platform::Engine& e) {
            auto* root = e.CreateObject("GameManager");
            gm = root->AddComponent<GameManager>(store, now, GameManagerServices{&screen, &notifications, &links});
        });
        // Neither of these scenes creates a manager, so one found after loading them must be the
        // one carried over from Intro.
        engine.scenes().RegisterScene("Main", [](platform::Engine& e) { e.CreateObject("MainRoot"); });
        engine.scenes().RegisterScene("Other", [](platform::Engine& e) { e.CreateObject("OtherRoot"); });
    }

    // Gets past creation and the first frame, then drops their log lines, so later comparisons
    // start from an empty log. Stored options and tutorial progress have to be set before this
    // call.
    void StartGame() {
        engine.LoadFirstScene("Intro");
        engine.Step(1.0f / 60);
        log.clear();
    }
    // One frame follows the load, so the log a test then reads covers the load and that frame
    // together.
    void LoadMain() {
        engine.scenes().LoadScene("Main");
        engine.Step(1.0f / 60);
    }
};

TEST_F(GameManagerSceneTest, CreationSetsUpTheScreenBeforeTheStateAndTheFirstFrameFollows) {
    // A stored 0 means low graphics. It makes the two resolution lines differ, 540x960 and then
    // 216x384, which shows that the option is applied after the creation default.
    store.SetInt("GRAPHIC", 0);
    store.SetInt("MONEY_LEVEL", 3);
    engine.LoadFirstScene("Intro");
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(GameManager::Instance(), gm);
    EXPECT_EQ(gm->default_screensize, ScreenSizeData(1080, 1920));
    ASSERT_NE(gm->userData, nullptr);
    EXPECT_FALSE(gm->userData->IsHighGraphic);
    // High graphics at creation (the option is not read yet), then the stored option as the
    // first scene's loaded event arrives.
    EXPECT_EQ(log, (Calls{"screen size", "never sleep", "fps 60", "resolution 540x960 full", "resolution 216x384 full"}));

    log.clear();
    engine.Step(1.0f / 60);
    EXPECT_EQ(log, (Calls{"sound sources on GameManager", "language", "cancel notifications"}));
    log.clear();
    // Five further frames must log nothing, which proves that the sound, language and notification
    // work belongs to the first frame alone.
    engine.RunFrames(5, 1.0f / 60);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(gm->gameData.nGameState, GAME_STATE::INTRO);
}

TEST_F(GameManagerSceneTest, RootSurvivesTheMainSceneAndOtherScenesOnlyReapplyTheResolution) {
    // All managers are reported present, so the missing character, room and chat lines come from
    // the scene being Other and not from absent managers.
    links.character = links.interior = links.chatting = true;
    StartGame();
    engine.scenes().LoadScene("Other");
    engine.Step(1.0f / 60);
    EXPECT_EQ(log, (Calls{"resolution 540x960 full"}));
    EXPECT_EQ(GameManager::Instance(), gm);
    EXPECT_NE(engine.FindObject("GameManager"), nullptr);
    EXPECT_NE(engine.FindObject("OtherRoot"), nullptr);
}

// No tutorial progress is stored, so the tutorial branch is taken. Camera, greeting and chat stay
// out of the log although every manager is present, and the state remains INTRO.
TEST_F(GameManagerSceneTest, MainWithoutTutorialOpensTheTutorialOnTheTutorialFloor) {
    links.character = links.interior = links.chatting = true;
    StartGame();
    LoadMain();
    EXPECT_EQ(log, (Calls{"resolution 540x960 full", "character", "tutorial", "room", "tutorial floor"}));
    EXPECT_EQ(gm->gameData.nGameState, GAME_STATE::INTRO);
}

// With the tutorial complete and step 10 stored, the broadcast window takes the place of the
// tutorial window, the room loads before the camera moves, and the greeting comes before the chat.
// The state ends at PLAY.
TEST_F(GameManagerSceneTest, MainAfterTutorialGoesLiveInOrder) {
    store.SetInt("TUTORIAL_COMPLETE", 1);
    store.SetInt("TUTORIAL_STEP", 10);
    links.character = links.interior = links.chatting = true;
    StartGame();
    LoadMain();
    EXPECT_EQ(log, (Calls{"resolution 540x960 full", "character", "broadcast", "room", "camera", "greet", "chat"}));
    EXPECT_EQ(gm->gameData.nGameState, GAME_STATE::PLAY);
}

// Two things differ from the previous test: the step is 9, and the interior and chatting managers
// are absent. Room, camera, greeting and chat all drop out, yet the state still reaches PLAY.
TEST_F(GameManagerSceneTest, MainAfterTutorialSkipsWhatIsMissingAndEarlyStepsDoNotGreet) {
    store.SetInt("TUTORIAL_COMPLETE", 1);
    store.SetInt("TUTORIAL_STEP", 9);
    links.character = true;
    StartGame();
    LoadMain();
    EXPECT_EQ(log, (Calls{"resolution 540x960 full", "character", "broadcast"}));
    EXPECT_EQ(gm->gameData.nGameState, GAME_STATE::PLAY);
}

TEST_F(GameManagerSceneTest, MoneyPopUpPoolHandsOutParkedObjectsAndGrowsAtPeak) {
    engine.prefabs().Register("TouchMoney", [](platform::GameObject&) {});
    StartGame();
    gm->AddTouchMoney("TouchMoney");
    gm->AddTouchMoney("TouchMoney");
    gm->AddTouchMoney("NoSuchTemplate");  // produces nothing
    // Only the two registered requests count; the unknown template adds no empty slot. The
    // assertion stops the test here because the slots are indexed below.
    ASSERT_EQ(gm->listTouchMoney.size(), 2u);

    // Parked objects without a parent are not free: give them one, as the broadcast panel does.
    auto* panel = engine.CreateObject("objPanelDefault");
    for (auto* o : gm->listTouchMoney) o->transform().SetParent(&panel->transform(), false);

    // Handing out does not mark an object as used. It stays free until the caller moves it, which
    // is why the second call returns the same object and the third, after the move, returns the
    // next slot.
    platform::GameObject* first = gm->LoadTouchMoney("TouchMoney", "");
    EXPECT_EQ(first, gm->listTouchMoney[0]);
    EXPECT_EQ(gm->LoadTouchMoney("TouchMoney", ""), first);  // still parked: handed out again
    first->transform().localPosition = {10, 20, 0};
    EXPECT_EQ(gm->LoadTouchMoney("TouchMoney", ""), gm->listTouchMoney[1]);
    // Even the origin counts as in use, since only the parked position means free. Both slots are
    // now taken for the calls that follow.
    gm->listTouchMoney[1]->transform().localPosition = {0, 0, 0};
    EXPECT_EQ(gm->LoadTouchMoney("Other", ""), nullptr);  // no such template either

    // The only registered template is TouchMoney, so the second argument is put in front of the
    // first to form the name. With both slots busy, the new object becomes the third entry.
    platform::GameObject* extra = gm->LoadTouchMoney("Money", "Touch");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(gm->listTouchMoney.size(), 3u);
    EXPECT_EQ(extra->transform().parent(), nullptr);

    // A pooled object destroyed with its panel leaves an empty slot, never a dangling one.
    engine.Destroy(panel);
    engine.Step(1.0f / 60);
    ASSERT_EQ(gm->listTouchMoney.size(), 3u);
    EXPECT_EQ(gm->listTouchMoney[0], nullptr);
    EXPECT_EQ(gm->listTouchMoney[1], nullptr);
    // This object was never placed under the panel, so it outlives it and keeps its index.
    EXPECT_EQ(gm->listTouchMoney[2], extra);
    // The two empty slots are skipped, not refilled, and the third object has no parent and so is
    // not free. The pool therefore grows from 3 to 4 and the new object is last.
    platform::GameObject* refill = gm->LoadTouchMoney("TouchMoney", "");
    ASSERT_EQ(gm->listTouchMoney.size(), 4u);
    EXPECT_EQ(refill, gm->listTouchMoney[3]);
}

// Unlike the money pool, this one parks its objects itself: inactive, under the manager's own
// object and at the parked position, so no caller has to supply a parent.
TEST_F(GameManagerSceneTest, EffectPoolParksUnderTheRootAndStartsWhatItHandsOut) {
    engine.prefabs().Register("TouchEffectNormal", [](platform::GameObject& root) { root.AddComponent<StartCounter>(); });
    StartGame();
    gm->AddEffect("TouchEffectNormal");
    ASSERT_EQ(gm->listEffects.size(), 1u);
    platform::GameObject* parked = gm->listEffects[0];
    EXPECT_EQ(parked->transform().parent(), &gm->transform());
    EXPECT_FALSE(parked->activeSelf());
    EXPECT_EQ(parked->transform().localPosition, GameManager::kParkedPosition);

    // Handing out detaches the effect from the manager's object and starts it once. The test never
    // moves it, yet the next call treats it as taken, whereas a money object would be handed out
    // again.
    EXPECT_EQ(gm->LoadEffect("TouchEffectNormal", ""), parked);
    EXPECT_EQ(parked->transform().parent(), nullptr);
    EXPECT_EQ(parked->GetComponent<StartCounter>()->started, 1);

    // In use: a new one is made from the name part alone and started too.
    platform::GameObject* made = gm->LoadEffect("TouchEffectNormal", "");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, parked);
    EXPECT_EQ(gm->listEffects.size(), 2u);
    EXPECT_EQ(made->GetComponent<StartCounter>()->started, 1);
}

TEST(GameManagerPetSound, EachPetHasItsVoiceAndTheLastNone) {
    Calls log;
    RecordingLinks links(log);
    platform::MemoryPreferences store;
    platform::ManualNowSource now{DateTime()};
    platform::Engine engine;
    // Screen and notifications are null because playing a pet sound needs only the links. No scene
    // is loaded and no frame is run.
    auto* gm = engine.CreateObject("GameManager")->AddComponent<GameManager>(store, now, GameManagerServices{nullptr, nullptr, &links});
    using E = SOUNDENUM::EFFECTS;
    const std::pair<PET, E> table[] = {
        {PET::A, E::S_UI_EFF_PET_CHICK},   {PET::B, E::S_UI_EFF_PET_CHICKEN}, {PET::C, E::S_UI_EFF_PET_DUCK},
        {PET::D, E::S_UI_EFF_PET_GOAT_1},  {PET::E, E::S_UI_EFF_PET_GOAT_2},  {PET::H, E::S_UI_EFF_PET_HORSE},
        {PET::I, E::S_UI_EFF_PET_DOG},     {PET::J, E::S_UI_EFF_PET_CAT},     {PET::K, E::S_UI_EFF_PET_COW},
        {PET::L, E::S_UI_EFF_PET_SHEEP_1}, {PET::M, E::S_UI_EFF_PET_SHEEP_2}, {PET::N, E::S_UI_EFF_PET_PIG},
        {PET::O, E::S_UI_EFF_PET_ALPACA},
    };
    for (auto [pet, sound] : table) {
        links.sounds.clear();
        gm->AddSound_Pet(pet);
        // Exactly one sound per call is required before the first entry is read; the pet's number
        // is printed to identify a failing row.
        ASSERT_EQ(links.sounds.size(), 1u) << ToInt(pet);
        EXPECT_EQ(links.sounds[0], sound) << ToInt(pet);
    }
    links.sounds.clear();
    // Pet P is the silent case: the call must add nothing to the list, not some default sound.
    gm->AddSound_Pet(PET::P);
    EXPECT_TRUE(links.sounds.empty());
}

class ShakeTest : public GameManagerSceneTest {
protected:
    platform::GameObject* target = nullptr;
    // The base set-up has to run first because it registers the Intro scene that StartGame loads.
    // The label then starts at (100, 50, 0), the rest position that both shakes must return to.
    void SetUp() override {
        GameManagerSceneTest::SetUp();
        StartGame();
        target = engine.CreateObject("Label");
        target->transform().localPosition = {100, 50, 0};
    }
};

TEST_F(ShakeTest, HeightShakeBouncesFromItsFirstFrameAndSettles) {
    auto* host = target->AddComponent<StartCounter>();
    host->StartCoroutine(gm->Co_HeightShakeObject(&target->transform()));
    // The timer starts at 0, so the first bounce happens at once.
    EXPECT_EQ(target->transform().localPosition, platform::Vector3(100, 58, 0));
    std::vector<float> heights;
    // Thirty frames of 0.01 s give 0.3 s in total. A height is stored only when it changes, so the
    // list holds the bounces, not the frames: offsets from 50 of +8, -6, +4, -2 and 0.
    for (int frame = 0; frame < 30; ++frame) {
        engine.Step(0.01f);
        const float y = target->transform().localPosition.y;
        if (heights.empty() || heights.back() != y) heights.push_back(y);
    }
    EXPECT_EQ(heights, (std::vector<float>{58, 44, 54, 48, 50}));
    EXPECT_EQ(target->transform().localPosition, platform::Vector3(100, 50, 0));
}

TEST_F(ShakeTest, ShakeWaitsForTheScaleTweenThenJittersTenTimesWithShrinkingRange) {
    // A fixed seed makes the random offsets repeatable, so the count of moves below cannot vary
    // between runs.
    GetRandomVar::Seed(7);
    auto* tween = platform::Tweener::Begin<platform::TweenScale>(*target, 0.05f);
    tween->from = {0, 0, 1};
    tween->to = {1, 1, 1};
    tween->PlayForward();
    auto* host = target->AddComponent<StartCounter>();
    host->StartCoroutine(gm->Co_ShakeObject(tween, &target->transform()));

    const platform::Vector3 origin{100, 50, 0};
    int moves = 0;
    int framesStill = 0;
    bool wasDisplaced = false;
    for (int frame = 0; frame < 200; ++frame) {
        engine.Step(1.0f / 60);
        const platform::Vector3 p = target->transform().localPosition;
        const bool displaced = !(p == origin);
        // While the scale tween plays, the position must stay untouched; these frames are left out
        // of the move count.
        if (tween->isPlaying()) {
            EXPECT_FALSE(displaced) << "moved while the tween was running";
            continue;
        }
        // A move is counted only on the change from rest to displaced, so the label must return to
        // its origin between jitters for ten of them to be seen.
        if (displaced && !wasDisplaced) {
            // The allowed offset shrinks by one per move: the first may reach 10 units on each
            // axis, the tenth only 10 - 9 = 1. The small tolerance covers float rounding in the
            // subtraction.
            const float range = 10.0f - static_cast<float>(moves);
            EXPECT_LE(std::fabs(p.x - origin.x), range + 1e-4f);
            EXPECT_LE(std::fabs(p.y - origin.y), range + 1e-4f);
            ++moves;
        }
        if (!displaced) ++framesStill;
        wasDisplaced = displaced;
    }
    EXPECT_EQ(moves, 10);
    EXPECT_EQ(target->transform().localPosition, origin);
}

TEST_F(ShakeTest, ShakeTakesItsFirstStepOnceTwoHundredthsOfASecondHaveCounted) {
    auto* host = target->AddComponent<StartCounter>();
    // A null tween means there is nothing to wait for, so the shake timer starts counting at once.
    host->StartCoroutine(gm->Co_ShakeObject(nullptr, &target->transform()));
    // The starting frame (1/60 s) counts but stays short of 0.02 s; the next 0.015 s crosses it.
    const platform::Vector3 origin{100, 50, 0};
    EXPECT_EQ(target->transform().localPosition, origin);
    // Seeding after the coroutine has started is early enough, because the first offsets are drawn
    // during the step below.
    GetRandomVar::Seed(3);
    bool movedOnFirstStep = false;
    engine.Step(0.015f);
    movedOnFirstStep = !(target->transform().localPosition == origin);
    // Random draws could land on exactly zero only with vanishing chance.
    EXPECT_TRUE(movedOnFirstStep);
}

}  // namespace
