/*
 * Checks the seven sub-mission counters and the window that shows and claims them. Progress enters
 * through OnProgressDelta or OnProgressAbsolute and lands in the player's MissionProgress, where
 * reaching a row's target makes it claimable; a claim takes one target off the counter and pays
 * jewels. The window tests reuse the same player and data table, and add a popup manager and a
 * stand-alone ad cooldown, to show that the buttons lead to the same result as direct calls.
 */
#include "progression/SubMissions.h"

#include "ProgressionFixture.h"
#include "platform/UIButton.h"
#include "platform/UILabel.h"
#include "progression/MissionWindow.h"
#include "shell/PopupManager.h"
#include "shell/WindowResources.h"

namespace {

class SubMissionsTest : public ProgressionFixture {
protected:
    const DataTable& table() { return gm->dataTable; }
    void Add(MISSION kind, int32_t delta) { SubMissions::OnProgressDelta(user(), table(), kind, delta); }
};

TEST_F(SubMissionsTest, CountsOnlyTheSevenKindsAndLightsTheDotWhenOneIsDone) {
    EXPECT_EQ(SubMissions::Progress(user(), 1), 1) << "a fresh player's level row starts at 1";
    // The target of row 0 is 5000, so 4999 must leave the dot off and the single touch added
    // further down must light it.
    Add(MISSION::TouchCount, 4999);
    EXPECT_TRUE(screen.Called("missionAlarmOff"));
    EXPECT_FALSE(screen.Called("missionAlarmOn"));
    Add(MISSION::Fever, 100);  // kinds from 7 on have no sub mission
    Add(MISSION::NONE, 100);
    // Row 1 still holds the 1 it started with. The two ignored kinds must not spill into a
    // neighbouring row.
    EXPECT_EQ(user().MissionProgress, (std::array<int32_t, 7>{4999, 1, 0, 0, 0, 0, 0}));
    Add(MISSION::TouchCount, 1);
    EXPECT_TRUE(SubMissions::Complete(user(), table(), 0));
    // Looking at the last call, not at the whole record, makes sure that the dot was not switched
    // off again afterwards.
    EXPECT_EQ(screen.calls.back(), "missionAlarmOn");
    EXPECT_EQ(Saved()->MissionProgress[0], 5000);

    SubMissions::OnProgressAbsolute(user(), table(), MISSION::PlayTime, 42);
    EXPECT_EQ(SubMissions::Progress(user(), 6), 42);
    EXPECT_EQ(Saved()->MissionProgress[6], 42);
}

// Claims pay jewels and keep the surplus: 3700 seconds claimed leave 100; twice the target
// stays claimable after one claim; a row below its target pays nothing.
TEST_F(SubMissionsTest, AClaimPaysAndCarriesTheSurplus) {
    struct Case {
        int32_t row, progress;
        bool withAd;
        SubMissions::ClaimResult result;
        int32_t jewels, left;
        bool stillComplete;
    };
    // Row 6 has a target of 3600, so 3700 leaves 100. Row 5 has a target of 10, so 20 leaves 10,
    // which is again a full target.
    for (const Case& c : {
             Case{6, 3700, false, SubMissions::ClaimResult::Claimed, 3, 100, false},
             Case{5, 20, true, SubMissions::ClaimResult::Claimed, 10, 10, true},
             Case{4, 4, false, SubMissions::ClaimResult::NotComplete, 0, 4, false},
             Case{7, 0, false, SubMissions::ClaimResult::NoSuchRow, 0, 0, false},
         }) {
        // Row 7 has no counter. Writing it would run past the end of the seven-entry array, so
        // only its result and the unchanged jewels are checked.
        if (c.row < 7) user().MissionProgress[static_cast<size_t>(c.row)] = c.progress;
        // The cases share one player, so the balance is reset to make the expected jewels those of
        // a single claim.
        user().Jewel(0);
        EXPECT_EQ(SubMissions::Claim(user(), table(), c.row, c.withAd), c.result) << c.row;
        EXPECT_EQ(user().Jewel(), c.jewels) << c.row;
        if (c.row >= 7) continue;
        EXPECT_EQ(SubMissions::Progress(user(), c.row), c.left) << c.row;
        EXPECT_EQ(SubMissions::Complete(user(), table(), c.row), c.stillComplete) << c.row;
        // The counter was set directly in memory, and only a paid claim is expected to bring it
        // into the save, so a refused row is not compared with the stored copy.
        if (c.result != SubMissions::ClaimResult::Claimed) continue;
        EXPECT_EQ(Saved()->MissionProgress[static_cast<size_t>(c.row)], c.left) << c.row;
        EXPECT_EQ(Saved()->Jewel(), c.jewels) << c.row;
    }
}

TEST_F(SubMissionsTest, ProgressStopsAtTheLimitInsteadOfWrapping) {
    // Adding 5 would go 4 past the largest int32_t, and a plain sum would overflow.
    user().MissionProgress[0] = INT32_MAX - 1;
    Add(MISSION::TouchCount, 5);
    EXPECT_EQ(SubMissions::Progress(user(), 0), INT32_MAX);
}

// The mission window headless: its rows follow the stored counts, the ad claim starts the
// shared cooldown, and during it the normal claim still pays.
class MissionWindowTest : public SubMissionsTest {
protected:
    MissionWindowTest() {
        // The extra texts go in before Restart so that the restarted game can load them. The
        // prefabs and the popup manager are set up afterwards, on the engine the tests will use.
        // MISSION_7 is the text of row 6, as the keys count from one.
        resources.texts["Language_translation"] +=
            "\"MISSION_7\",\"Play for {0} seconds\",\"Play for {0} seconds\",\"Play for {0} seconds\"\n"
            "\"UI_READY_AD\",\"Not ready\",\"Not ready\",\"Not ready\"\n";
        Restart();
        WindowResources::Register(engine->prefabs());
        popups = engine->CreateObject("Popups")->AddComponent<PopupManager>();
        Frames(1);
    }
    MissionWindow* Open() {
        popups->Show(POPUP::Mission);
        Frames(2);
        // Null when nothing opened or when the open popup is of another type, so a test must check
        // the result before using it.
        return popups->uwPopup ? dynamic_cast<MissionWindow*>(popups->uwPopup) : nullptr;
    }
    static bool Press(platform::GameObject* b) {
        // False for a missing button and for one hidden by itself or by a parent, so an asserted
        // press also proves that the player could reach the button.
        return b && b->activeInHierarchy() && b->GetComponent<platform::UIButton>()->Fire();
    }

    // Holds the cooldown in a plain field that changes only when it is set. No time runs off
    // between frames, so the label and the second ad claim see the full value.
    struct Cooldown : RecordingScreen {
        float left = 0;
        float MissionAdsTime() const override { return left; }
        void SetMissionAdsTime(float s) override { left = s; }
    } cooldown;
    PopupManager* popups = nullptr;
};

TEST_F(MissionWindowTest, RowsClaimsAndTheAdCooldown) {
    // Installed before the window opens, so the window and its claims work with this cooldown from
    // the start.
    ProgressionHooks::Instance = &cooldown;
    user().IsSkipAds = true;  // the ad reward is granted at once
    user().MissionProgress[6] = 3599;
    user().MissionProgress[5] = 20;
    MissionWindow* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->RowCount(), 7);
    MissionWindow::MissionItem& time = w->ItemList[6];
    EXPECT_EQ(time.row.lblName->text(), "Play for 3,600 seconds");
    EXPECT_EQ(time.lblVarGage->text(), "3,599 / 3,600");
    EXPECT_FALSE(time.objReward->activeSelf());

    // The screen counts a second of play straight onto the row.
    w->SetRowProgress(6, 1);
    // The 1 passed to SetRowProgress is added to the stored count: 3599 + 1 reaches the target and
    // the reward appears without waiting for a frame.
    EXPECT_TRUE(time.objReward->activeSelf());
    EXPECT_EQ(Saved()->MissionProgress[6], 3600);
    // A count that reaches the record elsewhere shows on the next frame.
    SubMissions::OnProgressDelta(user(), table(), MISSION::LuckyBoxOpen, 1);
    Frames(1);
    // The text shows the real count and is not cut off at the target.
    EXPECT_EQ(w->ItemList[5].lblVarGage->text(), "21 / 10");

    user().Jewel(0);
    ASSERT_TRUE(Press(w->ItemList[5].btnWatchAds));
    EXPECT_EQ(user().Jewel(), 10);
    EXPECT_FLOAT_EQ(cooldown.left, SubMissions::kAdsCooldown);
    Frames(1);
    EXPECT_EQ(w->ItemList[5].labelAdTime->text(), "00:30");
    EXPECT_TRUE(w->ItemList[5].objReward->activeSelf()) << "11 of 10 left: still complete";

    // During the cooldown another ad claim only says so; the normal claim pays.
    ASSERT_TRUE(Press(time.btnWatchAds));
    // The press is accepted but pays nothing, so the balance stays at the 10 from the first ad
    // claim. The normal claim below adds 3 to make 13.
    EXPECT_EQ(user().Jewel(), 10);
    ASSERT_TRUE(Press(time.btnNormal));
    EXPECT_EQ(user().Jewel(), 13);
    EXPECT_EQ(SubMissions::Progress(user(), 6), 0);
    EXPECT_FALSE(time.objReward->activeSelf());
    EXPECT_FALSE(w->objMainMission->activeSelf()) << "no main-mission rules installed";
}

TEST_F(MissionWindowTest, AnAdThatEndsAfterTheWindowClosedStillPays) {
    ProgressionHooks::Instance = &cooldown;
    user().MissionProgress[2] = 10;
    MissionWindow* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Press(w->ItemList[2].btnWatchAds));
    // This player does not skip ads, so the press only leaves a callback with the game manager and
    // nothing is paid yet.
    ASSERT_TRUE(gm->adsCallback) << "the reward waits for the ad";
    EXPECT_EQ(user().Jewel(), 0);
    popups->Close();
    Frames(1);
    // The window is gone by now, so the callback has to work without it. The slot is emptied
    // before the callback runs, so anything the callback stored there would not be wiped
    // afterwards.
    auto reward = std::exchange(gm->adsCallback, nullptr);
    reward();
    EXPECT_EQ(user().Jewel(), 10);
    EXPECT_EQ(SubMissions::Progress(user(), 2), 0);
    EXPECT_FLOAT_EQ(cooldown.left, SubMissions::kAdsCooldown);
}

}  // namespace
