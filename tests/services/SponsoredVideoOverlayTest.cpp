/*
 * Runs the sponsored-video overlay on a headless engine with scripted input and simulated ad
 * networks. A test sets adsValue and adsCallback on GameManager and calls ShowAds; the Links hooks
 * pass the request to a network, and the overlay shows its video. Stepping frames then moves the
 * countdown on, and the callback counts rewards, so a full video can be told from a skipped one.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.h"
#include "core/GameSceneLinks.h"
#include "platform/DesignSpace.h"
#include "platform/Engine.h"
#include "platform/InputProvider.h"
#include "platform/MemoryPreferences.h"
#include "platform/NowSource.h"
#include "platform/UILabel.h"
#include "platform/UIRoot.h"
#include "platform/UITouchRouter.h"
#include "services/AdNetworkHost.h"
#include "services/AdNetworkRouting.h"
#include "services/SponsoredVideoOverlay.h"

namespace {

struct Links : GameSceneLinks {
    bool ShowRewardBasedVideo() override { return ShowFirstNetworkAd(); }
    bool ShowPlacementAd() override { return ShowSecondNetworkAd(); }
};

class SponsoredVideoOverlayTest : public ::testing::Test {
protected:
    SponsoredVideoOverlayTest() : engine({.input = &input}) {
        auto* root = engine.CreateObject("GameManager");
        gm = root->AddComponent<GameManager>(store, now, GameManagerServices{.links = &links});
        host = root->AddComponent<AdNetworkHost>(platform::AdSimulationSettings{}, rnd);
        host->AddFirstWrapper(*root);
        host->AddSecondWrapper(*root);
        auto* ui = engine.CreateObject("UI Root");
        ui->layer = platform::Layers::UI;
        ui->AddComponent<platform::UIRoot>();
        ui->AddComponent<platform::UITouchRouter>();
        auto* o = engine.CreateObject("Overlay", &ui->transform());
        o->layer = platform::Layers::UI;
        overlay = o->AddComponent<SponsoredVideoOverlay>(
            std::vector<platform::SponsoredVideo*>{&host->first(), &host->second()});
        Frames(10);
    }
    // HandOverAdResults follows each step, so n frames stand for n tenths of a second with their
    // ad results dealt with.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Step(0.1f);
            HandOverAdResults();
        }
    }
    std::string Countdown() {
        auto* l = engine.FindObject("Countdown");
        return l ? l->GetComponent<platform::UILabel>()->text() : "";
    }

    // What the engine and its components refer to is declared before engine, so it is built first
    // and destroyed after them.
    platform::ScriptedInput input;
    platform::MemoryPreferences store;
    platform::ManualNowSource now{DateTime::FromCivil(2026, 12, 23, 12)};
    platform::SeededRandom rnd{9};
    Links links;
    platform::Engine engine;
    GameManager* gm = nullptr;
    AdNetworkHost* host = nullptr;
    SponsoredVideoOverlay* overlay = nullptr;
    int rewards = 0;
};

TEST_F(SponsoredVideoOverlayTest, ShowsTheCountdownAndRewardsAfterTheFullVideo) {
    EXPECT_FALSE(overlay->Visible());
    gm->adsValue = 1;
    gm->adsCallback = [this] { ++rewards; };
    gm->ShowAds();
    Frames(1);
    EXPECT_TRUE(overlay->Visible());
    EXPECT_EQ(Countdown(), "5");
    Frames(20);
    // 21 frames in, 2.1 s have passed and about 2.9 s of the five remain, shown as 3. The next 31
    // bring the total to 5.2 s, past the end.
    EXPECT_EQ(Countdown(), "3");
    Frames(31);
    EXPECT_FALSE(overlay->Visible());
    EXPECT_EQ(rewards, 1);
}

TEST_F(SponsoredVideoOverlayTest, TappingCloseIsASkip) {
    gm->adsValue = 0;  // the second network
    gm->adsCallback = [this] { ++rewards; };
    gm->ShowAds();
    Frames(5);
    ASSERT_TRUE(overlay->Visible());
    // The close button sits at (400, 470) from the centre, y up.
    const auto p = platform::DesignFromWorld(400, 470);
    input.PushTap(p.x, p.y);
    Frames(3);
    EXPECT_FALSE(overlay->Visible());
    EXPECT_FALSE(gm->adsCallback);
    // Six more seconds outlast the five-second countdown, so a reward still due at the video's end
    // would show.
    Frames(60);
    EXPECT_EQ(rewards, 0);
}

}  // namespace
