#include <gtest/gtest.h>

#include "GameSessionFixture.h"
#include "core/GameManager.h"
#include "services/PlacementAdsManager.h"
#include "services/PreloadAdsManager.h"
#include "services/SponsoredVideoOverlay.h"
#include "shell/MessageWindow.h"

namespace {

class RewardedAdInGameTest : public GameSessionFixture {
protected:
    SponsoredVideoOverlay* Overlay() {
        platform::GameObject* o = engine().FindObject("SponsoredVideo");
        return o ? o->GetComponent<SponsoredVideoOverlay>() : nullptr;
    }
    void Request() {
        GameManager* gm = GameManager::Instance();
        gm->adsValue = 0;  // the second network, which reports its outcome at once
        gm->adsCallback = [this] { ++rewards; };
        gm->ShowAds();
    }
    // The title starts the ad wrappers after its logo, the second one last.
    void StartGameUntilTheServicesRun() {
        StartGame();
        ASSERT_GT(FramesUntil([] { return PlacementAdsManager::instance != nullptr; }), 0);
    }
    int rewards = 0;
};

TEST_F(RewardedAdInGameTest, TheGameStartsBothNetworksAndShowsTheSponsoredVideo) {
    ASSERT_NO_FATAL_FAILURE(StartGameUntilTheServicesRun());
    Frames(64);  // both networks have an ad loaded
    ASSERT_NE(PreloadAdsManager::instance, nullptr);
    ASSERT_NE(PlacementAdsManager::instance, nullptr);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_TRUE(PreloadAdsManager::instance->rewardBasedVideo->IsLoaded());

    Request();
    Frames(1);
    EXPECT_TRUE(Overlay()->Visible());
    Frames(64 * 5 + 2);
    EXPECT_FALSE(Overlay()->Visible());
    EXPECT_EQ(rewards, 1);
}

TEST_F(RewardedAdInGameTest, NoAdAnywhereTellsThePlayerOnce) {
    ads.first.fillRate = 0;
    ads.second.fillRate = 0;
    ASSERT_NO_FATAL_FAILURE(StartGameUntilTheServicesRun());
    // The failed preloads at start count as failures too (and tell the player); let that pass.
    ASSERT_GT(FramesUntil([] { return MessageWindow::Instance() == nullptr; }, 64 * 10), 0);
    GameManager::Instance()->adsFailedCount = 0;
    Request();
    Frames(2);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(Overlay()->Visible());
    ASSERT_NE(MessageWindow::Instance(), nullptr);  // "can't show an ad right now"
}

}  // namespace
