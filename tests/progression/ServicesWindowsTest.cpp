#include <gtest/gtest.h>

#include "platform/CloudGameServicesClient.h"
#include "platform/FolderCloudStore.h"
#include "platform/UILabel.h"
#include "progression/AchievementWindow.h"
#include "progression/LeaderboardWindow.h"
#include "progression/ServicesBoards.h"
#include "services/GameServicesManager.h"
#include "tests/platform/TempDir.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

TEST(ServicesBoardsTest, AnAchievementIsUnlockedByTheRecordOrTheLocationAndShowsTheLocationsDate) {
    std::array<bool, kAchievementCount> flags{};
    flags[0] = true;  // the record says so, the location has no date (another location, say)
    const auto ids = GameServicesManager::AchievementIds();
    const std::map<std::string, std::string> at = {{ids[13], "2026-12-20 08:30:00"}, {"unknown", "2026-01-01"}};
    const auto list = ServicesBoards::Achievements(flags, at, ids);
    ASSERT_EQ(list.size(), 17u);
    EXPECT_TRUE(list[0].unlocked);
    EXPECT_EQ(list[0].date, "");
    EXPECT_EQ(list[0].threshold, 10000);
    EXPECT_TRUE(list[13].unlocked);
    EXPECT_EQ(list[13].date, "2026-12-20");
    EXPECT_EQ(list[13].type, ACHIEVEMENT_TYPE::RENEWAL_1);
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const auto& e) { return e.unlocked; }), 2);
    EXPECT_EQ(list[16].threshold, 100);
    EXPECT_EQ(list[6].threshold, 4);  // hobby platinum: every hobby at grade 4
}

TEST(ServicesBoardsTest, EqualScoresShareARankAndOnlyThisPlayersOwnMachineIsMine) {
    const std::vector<platform::LeaderboardScore> scores = {
        {"p1", "Mina", "pc-a", 900, ""}, {"p2", "Ken", "pc-b", 500, ""}, {"p1", "Mina", "pc-b", 500, ""},
        {"p3", "Yui", "pc-c", 10, ""}};
    const auto rows = ServicesBoards::Leaderboard(scores, "p1", "pc-b");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].rank, 1);
    EXPECT_EQ(rows[1].rank, 2);
    EXPECT_EQ(rows[2].rank, 2);
    EXPECT_EQ(rows[3].rank, 4);
    EXPECT_FALSE(rows[0].mine);  // the same player on another machine
    EXPECT_TRUE(rows[2].mine);
    EXPECT_FALSE(ServicesBoards::Leaderboard(scores, "", "")[0].mine);
}

class ServicesWindowsTest : public ProgressionFixture {
protected:
    void SetUp() override {
        client = std::make_unique<platform::CloudGameServicesClient>(
            std::make_unique<platform::FolderCloudStore>(cloud.Path()), "pc-a");
        services = engine->CreateObject("GameServicesManager")->AddComponent<GameServicesManager>(*client);
        Frames(3);
        ASSERT_TRUE(services->IsServiceLogin);
    }
    TempDir cloud;
    std::unique_ptr<platform::CloudGameServicesClient> client;
    GameServicesManager* services = nullptr;
};

TEST_F(ServicesWindowsTest, AchievementsShowLockedAndUnlockedWithTheDate) {
    now.Set(DateTime::FromCivil(2026, 12, 24, 9, 0, 0));
    user().donationCount = 10000;
    gm->CheckDonationAchievement();
    auto* w = AchievementWindow::Open();
    ASSERT_NE(w, nullptr);
    Frames(2);
    ASSERT_EQ(w->rows.size(), 17u);
    EXPECT_TRUE(w->rows[0].objUsing->activeSelf());
    EXPECT_FALSE(w->rows[0].objLock->activeSelf());
    EXPECT_EQ(w->rows[0].lblEffect->text(), "2026-12-24");
    EXPECT_FALSE(w->rows[1].objUsing->activeSelf());
    EXPECT_TRUE(w->rows[1].objLock->activeSelf());
    EXPECT_EQ(w->rows[1].lblEffect->text(), "");
    EXPECT_EQ(w->frame.lblTotalRight->text(), client->PlayerId());
    // A second report keeps the first date.
    now.Set(DateTime::FromCivil(2027, 1, 2, 9, 0, 0));
    services->PostAchievement(ACHIEVEMENT_TYPE::DONATION_1);
    w->Refresh();
    EXPECT_EQ(w->rows[0].lblEffect->text(), "2026-12-24");
}

TEST_F(ServicesWindowsTest, TheLeaderboardShowsEveryMachineAtTheLocationBestFirst) {
    platform::CloudGameServicesClient other(std::make_unique<platform::FolderCloudStore>(cloud.Path()), "pc-b");
    ASSERT_TRUE(other.SignIn(nullptr));
    ASSERT_EQ(other.ReportScore(GameServicesManager::kLeaderboardId, 12345, "Ken"), platform::ServiceStatus::Success);
    user().Nick("Mina");
    services->Send_Leaderboard(777);
    auto* w = LeaderboardWindow::Open();
    ASSERT_NE(w, nullptr);
    Frames(2);
    ASSERT_TRUE(w->rows[0].root->activeSelf());
    ASSERT_TRUE(w->rows[1].root->activeSelf());
    EXPECT_FALSE(w->rows[2].root->activeSelf());
    EXPECT_EQ(w->rows[0].lblName->text().rfind("1. Ken", 0), 0u) << w->rows[0].lblName->text();
    EXPECT_EQ(w->rows[0].lblEffect->text(), "pc-b");
    EXPECT_EQ(w->rows[1].lblName->text().rfind("2. Mina (", 0), 0u) << w->rows[1].lblName->text();
    EXPECT_EQ(w->rows[1].price->lblCost->text(), "777");
}

}  // namespace
