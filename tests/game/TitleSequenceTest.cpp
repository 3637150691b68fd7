// The title: the logo by system language, its build-up, the services one per frame, the
// prompt, and the start button's going-live sequence up to loading "Main".
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameSessionFixture.h"
#include "platform/TweenAlpha.h"
#include "platform/TweenPosition.h"
#include "platform/TweenScale.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"
#include "platform/Log.h"
#include "services/GameServicesManager.h"
#include "services/AnalyticsManager.h"
#include "services/PlacementAdsManager.h"
#include "services/PreloadAdsManager.h"
#include "shell/IntroWindow.h"
#include "shell/LanguageMGR.h"
#include "shell/SoundManager.h"
#include "shell/TitleAnimController.h"
#include "shell/TitleLogoResources.h"

namespace {

// Each row pairs a locale string with the logo prefab it must choose. Only the language part
// counts: zh_CN and zh-Hant both get the Twn logo, and upper-case KO matches like ko_KR. A
// language without a logo of its own, such as de_DE, falls back to the Eng one, and so do the
// empty string and "C".
TEST(TitleLogoChoice, FollowsTheSystemLanguage) {
    const std::pair<const char*, const char*> table[] = {
        {"zh_TW.UTF-8", "TitleAnim_Twn"}, {"zh_CN", "TitleAnim_Twn"}, {"zh-Hant", "TitleAnim_Twn"},
        {"ja_JP.UTF-8", "TitleAnim_Jpn"}, {"ko_KR", "TitleAnim_Kor"},   {"KO", "TitleAnim_Kor"},
        {"th_TH", "TitleAnim_Tha"},       {"de_DE.UTF-8", "TitleAnim_Eng"}, {"en_US", "TitleAnim_Eng"},
        {"", "TitleAnim_Eng"},            {"C", "TitleAnim_Eng"},
    };
    for (auto [locale, resource] : table) EXPECT_EQ(TitleAnimController::ResourceForLocale(locale), resource) << locale;
}

TEST(TitleLogoResourcesTest, EveryLogoStartsHiddenWithOneTweenPerLetter) {
    platform::Engine engine;
    TitleLogoResources::Register(engine.prefabs());
    for (const char* name : {"TitleAnim_Kor", "TitleAnim_Eng", "TitleAnim_Jpn", "TitleAnim_Twn", "TitleAnim_Tha"}) {
        platform::GameObject* logo = engine.Instantiate(name);
        // The two asserts stop the test before a null pointer is used below; the other checks go
        // on, so one run reports everything wrong with a logo.
        ASSERT_NE(logo, nullptr) << name;
        auto* c = logo->GetComponent<TitleAnimController>();
        ASSERT_NE(c, nullptr) << name;
        size_t letters = 0;
        // Letters can hold empty entries, which get no tween, so the expected count covers the
        // filled ones only.
        for (auto l : TitleLogoResources::Letters(name)) letters += l.empty() ? 0 : 1;
        EXPECT_EQ(c->tweenSWords.size(), letters) << name;
        // Parts that grow in start at scale zero. The mic and live parts are hidden by
        // deactivating their objects instead, so they are checked through activeSelf.
        EXPECT_EQ(c->tweenSBG->transform().localScale, platform::Vector3(0, 0, 0)) << name;
        EXPECT_EQ(c->tweenSUnderWord->transform().localScale, platform::Vector3(0, 0, 0)) << name;
        for (auto* w : c->tweenSWords) EXPECT_EQ(w->transform().localScale, platform::Vector3(0, 0, 0)) << name;
        EXPECT_FALSE(c->tweenPMic->gameObject().activeSelf()) << name;
        EXPECT_FALSE(c->tweenPLive->gameObject().activeSelf()) << name;
    }
}

class TitleSequenceTest : public GameSessionFixture {
protected:
    // Frame number at which each registered plugin ran, in call order.
    std::vector<int64_t> pluginFrames;
    // Belongs to the engine, not to the test. It must not be used after Main has loaded, because
    // the IntroWindow object is gone by then.
    IntroWindow* intro = nullptr;

    // Registers four recording plugins before the game starts, then finds the intro window. A
    // failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE;
    // otherwise they would carry on with a null intro.
    void StartTitle() {
        for (int i = 0; i < 4; ++i)
            plugins.push_back([this](platform::GameObject& holder) {
                EXPECT_EQ(holder.name, "GameManager");
                pluginFrames.push_back(engine().time().frameCount);
            });
        StartGame();
        platform::GameObject* o = engine().FindObject("IntroWindow");
        ASSERT_NE(o, nullptr);
        intro = o->GetComponent<IntroWindow>();
        ASSERT_NE(intro, nullptr);
    }
    // The label sits under a parent object that is switched on and off, so the parent's flag tells
    // whether the prompt is up.
    bool PromptShown() const { return intro->labelMSG->transform().parent()->gameObject().activeSelf(); }
    // This is a running total, so tests take a value before the press and compare the difference.
    int Clicks() const { return SoundManager::Instance()->m_totalcount; }
    std::string Word(LOCALIZINGWORD w) const { return LanguageMGR::Instance()->Get_LocalizingWord(w); }
};

TEST_F(TitleSequenceTest, LogoBuildsUpThenServicesStartOnePerFrameThenThePromptPulses) {
    ASSERT_NO_FATAL_FAILURE(StartTitle());
    game->Frame();
    const double t0 = engine().time().time;

    ASSERT_GT(FramesUntil([&] { return intro->Logo() != nullptr; }), 0);
    // The logo must come at the first frame that reaches 0.1 s: not earlier, and less than one
    // frame late. The 1e-9 absorbs rounding in the summed frame times.
    EXPECT_GE(engine().time().time - t0, 0.1 - 1e-9);
    EXPECT_LT(engine().time().time - t0, 0.1 + kDt);
    TitleAnimController* logo = intro->Logo();
    EXPECT_EQ(logo->gameObject().name, "TitleAnim_Kor");
    EXPECT_EQ(logo->transform().localScale, platform::Vector3(0.88f, 0.88f, 0.88f));
    EXPECT_EQ(intro->labelMSG->text(), Word(LOCALIZINGWORD::UI_BROADCAST_START));
    EXPECT_FALSE(PromptShown());

    // Watch each part come in: the frame where it first grows or shows.
    std::vector<int64_t> letterFrames(logo->tweenSWords.size(), -1);
    // -1 means not seen yet. Each value is written once, so it keeps the first frame at which the
    // event was noticed.
    int64_t liveFrame = -1, micFrame = -1, micDoneFrame = -1, promptFrame = -1;
    // The limit of 400 frames turns a stalled sequence into a failed assertion below instead of an
    // endless loop.
    for (int i = 0; i < 400 && promptFrame < 0; ++i) {
        game->Frame();
        const int64_t f = engine().time().frameCount;
        for (size_t k = 0; k < letterFrames.size(); ++k)
            if (letterFrames[k] < 0 && logo->tweenSWords[k]->transform().localScale.x > 0) letterFrames[k] = f;
        if (liveFrame < 0 && logo->tweenPLive->gameObject().activeSelf()) liveFrame = f;
        if (micFrame < 0 && logo->tweenPMic->gameObject().activeSelf()) micFrame = f;
        // A mic part that has not appeared yet is not playing either, so its end counts only once
        // micFrame is set.
        if (micFrame >= 0 && micDoneFrame < 0 && !logo->tweenPMic->isPlaying()) micDoneFrame = f;
        if (PromptShown()) promptFrame = f;
    }
    ASSERT_GT(promptFrame, 0);
    // Letters one after another, waitWordTime apart (rounded up to whole frames).
    const int64_t letterGap = static_cast<int64_t>(std::ceil(logo->waitWordTime / kDt));
    for (size_t k = 1; k < letterFrames.size(); ++k) EXPECT_EQ(letterFrames[k] - letterFrames[k - 1], letterGap) << k;
    EXPECT_GT(liveFrame, letterFrames.back());
    EXPECT_EQ(micFrame - liveFrame, static_cast<int64_t>(std::ceil(TitleAnimController::kGapSeconds / kDt)));
    EXPECT_EQ(logo->tweenPMic->transform().localPosition, logo->tweenPMic->to);

    // After the logo: one frame, then the four services on consecutive frames, then the prompt.
    ASSERT_EQ(pluginFrames.size(), 4u);
    for (size_t k = 1; k < 4; ++k) EXPECT_EQ(pluginFrames[k], pluginFrames[k - 1] + 1);
    // Together with the next check this allows the first plugin to run in the frame where the mic
    // tween is seen to end, or in one of the two after it.
    EXPECT_GT(pluginFrames[0], micDoneFrame - 1);
    EXPECT_LE(pluginFrames[0], micDoneFrame + 2);
    EXPECT_EQ(promptFrame, pluginFrames[3] + 1);
    EXPECT_TRUE(intro->tweenScaleMsg->isPlaying());
    EXPECT_TRUE(intro->tweenAlphaLine->isPlaying());
    Frames(60);
    EXPECT_TRUE(intro->tweenScaleMsg->isPlaying());  // the pulse keeps going
    // Without a press the game waits at the prompt, however long the pulse runs.
    EXPECT_EQ(GameManager::Instance()->gameData.nGameState, GAME_STATE::INTRO);
}

// The game's own services: none exists while the logo builds; then game services (not built
// yet, so only its log line), the first ad wrapper, analytics and the second ad wrapper come
// in on consecutive frames, and the prompt follows.
TEST_F(TitleSequenceTest, TheGamesOwnServicesStartOnePerFrameInOrderAfterTheLogo) {
    platform::LogCapture log;
    // StartTitle is not used here because it would register the recording plugins; this test
    // watches the game's own services.
    StartGame();
    platform::GameObject* o = engine().FindObject("IntroWindow");
    ASSERT_NE(o, nullptr);
    intro = o->GetComponent<IntroWindow>();
    // The order of this list is the expected starting order. A pointer still set from an earlier
    // test would count as started in the first frame and fail the check against logoDone.
    const auto started = [&] {
        return std::vector<bool>{GameServicesManager::instance != nullptr,
                                 PreloadAdsManager::instance != nullptr, AnalyticsManager::instance != nullptr,
                                 PlacementAdsManager::instance != nullptr};
    };
    std::vector<int64_t> frameOf(4, -1);
    int64_t logoDone = -1, promptFrame = -1;
    for (int i = 0; i < 400 && promptFrame < 0; ++i) {
        game->Frame();
        const int64_t f = engine().time().frameCount;
        // The logo does not exist during the first frames, and a hidden mic part is not playing,
        // so both must be ruled out before "not playing" can mean finished.
        if (logoDone < 0 && intro->Logo() && intro->Logo()->tweenPMic->gameObject().activeSelf() &&
            !intro->Logo()->tweenPMic->isPlaying())
            logoDone = f;
        const std::vector<bool> now = started();
        for (size_t k = 0; k < 4; ++k)
            if (frameOf[k] < 0 && now[k]) frameOf[k] = f;
        if (PromptShown()) promptFrame = f;
    }
    ASSERT_GT(logoDone, 0);
    ASSERT_GT(promptFrame, 0);
    EXPECT_GE(frameOf[0], logoDone);
    // Two services that start in the same frame would give a difference of 0, and a skipped frame
    // would give 2; both fail.
    for (size_t k = 1; k < 4; ++k) EXPECT_EQ(frameOf[k], frameOf[k - 1] + 1) << k;
    EXPECT_EQ(promptFrame, frameOf[3] + 1);
}

// A run without a seed seeds itself once from the clock and logs it, so the run can be
// replayed with --seed; a seeded run has nothing to say.
TEST_F(TitleSequenceTest, AnUnseededRunLogsTheSeedItDrew) {
    seed.reset();
    // The drawn seed comes from the clock's milliseconds, so fixing them at 250 makes the seed
    // 250.
    now.SetMillisecond(250);
    platform::LogCapture log;
    StartGame();
    EXPECT_TRUE(log.Contains("random seed 250 (--seed 250 replays this run)")) << log.Text();
    EXPECT_EQ(game->Seed(), 250u);
    StopGame();

    seed = 250;
    // A new capture is needed because the first one already holds the seed line of the first run.
    platform::LogCapture seeded;
    StartGame();
    EXPECT_FALSE(seeded.Contains("random seed"));
}

TEST_F(TitleSequenceTest, PressingStartBeforeThePromptOnlyClicks) {
    ASSERT_NO_FATAL_FAILURE(StartTitle());
    Frames(10);
    // If the prompt were already up, the tap would start the going-live sequence and the test
    // would prove nothing.
    ASSERT_FALSE(PromptShown());
    const int clicks = Clicks();
    Tap(540, 960);
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(intro->spriteBroadcast->spriteName, "ui_title_button_1");
    // Gives a wrongly started sequence time to show itself before the scene is checked.
    Frames(30);
    EXPECT_EQ(engine().scenes().ActiveSceneName(), "Intro");
}

TEST_F(TitleSequenceTest, GoingLiveStretchesTheButtonAndThenLoadsMain) {
    // Stored before the game starts, so the value is in place whenever the run reads it.
    store.SetInt("TUTORIAL_COMPLETE", 1);
    ASSERT_NO_FATAL_FAILURE(StartTitle());
    ASSERT_GT(FramesUntil([&] { return PromptShown(); }), 0);
    Frames(3);
    // Taken before the press, since the press starts the stretch and the frame count below depends
    // on the starting width.
    const float startWidth = intro->spriteBroadcast->width();
    const int clicks = Clicks();

    // The tap is queued by hand so that the test knows exactly which frame handles the release;
    // the stretch is counted from there.
    window.Script().PushTap(540, 960);
    Frames(2);  // down, then up: the click
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(GameManager::Instance()->screenRect, platform::Vector3(540, 960, 0));
    EXPECT_FALSE(intro->tweenScaleMsg->isPlaying());
    // Stopping the pulse must also reset its scale, or the text would stay at whatever size the
    // pulse had reached.
    EXPECT_EQ(intro->tweenScaleMsg->transform().localScale, platform::Vector3::One());
    EXPECT_EQ(intro->labelMSG->text(), Word(LOCALIZINGWORD::UI_BROADCAST_STARTING));
    EXPECT_EQ(intro->spriteBroadcast->spriteName, "ui_title_button_2");

    game->Frame();
    // The button grows by 1000 units per second, so a single frame adds 1000 * kDt.
    EXPECT_FLOAT_EQ(intro->spriteBroadcast->width(), startWidth + 1000 * kDt);
    // A second press now only clicks.
    window.Script().PushTap(540, 960);
    // Frames needed to cover the remaining width, rounded up. With 95 units to go and 10 per
    // frame, for example, that makes 10 frames.
    const int expected = static_cast<int>(std::ceil((IntroWindow::kLiveButtonWidth - startWidth) / (1000 * kDt)));
    const int frames = FramesUntil([&] { return engine().scenes().ActiveSceneName() == "Main"; });
    // One stretch frame already ran before the count began, hence the + 1. A second press that
    // restarted or sped up the stretch would break this equality.
    EXPECT_EQ(frames + 1, expected);
    EXPECT_EQ(Clicks(), clicks + 2);
    EXPECT_EQ(engine().FindObject("IntroWindow"), nullptr);
    // GameManager outlives the change of scene, while the intro window goes with its own scene.
    EXPECT_NE(engine().FindObject("GameManager"), nullptr);
    EXPECT_NE(engine().FindObject("World"), nullptr);
    EXPECT_EQ(GameManager::Instance()->gameData.nGameState, GAME_STATE::PLAY);
}

}  // namespace
