/*
 * Checks achievements and the leaderboard from the plain row builders in ServicesBoards up to the
 * windows that show them, with a temporary folder as the cloud. Two clients on one folder with
 * different machine names act as two computers sharing a location. The first window fixture uses
 * the folder directly and gets by with a few frames. The second wraps it in SlowLocation, which
 * claims to be remote and can hold listings back, so its tests wait with Answered() until the
 * answers have come in.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "platform/CloudGameServicesClient.h"
#include "platform/FolderCloudStore.h"
#include "platform/UILabel.h"
#include "progression/AchievementWindow.h"
#include "progression/LeaderboardWindow.h"
#include "progression/MenuText.h"
#include "progression/ServicesBoards.h"
#include "services/GameServicesManager.h"
#include "tests/platform/TempDir.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

TEST(ServicesBoardsTest, AnAchievementIsUnlockedByTheRecordOrTheLocationAndShowsTheLocationsDate) {
    // The braces set every flag to false, so index 0 is the one achievement the record knows.
    std::array<bool, kAchievementCount> flags{};
    flags[0] = true;  // the record says so, the location has no date (another location, say)
    const auto ids = GameServicesManager::AchievementIds();
    // "unknown" matches no achievement id; it must neither add a row to the 17 nor unlock one.
    const std::map<std::string, std::string> at = {{ids[13], "2026-12-20 08:30:00"}, {"unknown", "2026-01-01"}};
    const auto list = ServicesBoards::Achievements(flags, at, ids);
    ASSERT_EQ(list.size(), 17u);
    EXPECT_TRUE(list[0].unlocked);
    EXPECT_EQ(list[0].date, "");
    EXPECT_EQ(list[0].threshold, 10000);
    EXPECT_TRUE(list[13].unlocked);
    // The time of day is cut off: "2026-12-20 08:30:00" is shown as "2026-12-20".
    EXPECT_EQ(list[13].date, "2026-12-20");
    EXPECT_EQ(list[13].type, ACHIEVEMENT_TYPE::RENEWAL_1);
    // Two in total: index 0 through the record and index 13 through the location.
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
    // Both scores of 500 share rank 2 and the next row gets 4, not 3, because the rank counts the
    // rows above rather than the distinct scores.
    EXPECT_EQ(rows[1].rank, 2);
    EXPECT_EQ(rows[2].rank, 2);
    EXPECT_EQ(rows[3].rank, 4);
    EXPECT_FALSE(rows[0].mine);  // the same player on another machine
    // Player and machine must both match: this row is p1 on pc-b. Ken's score comes from pc-b too,
    // but from another player.
    EXPECT_TRUE(rows[2].mine);
    // With no player id and no machine name, no row may be taken for the player's own.
    EXPECT_FALSE(ServicesBoards::Leaderboard(scores, "", "")[0].mine);
}

class ServicesWindowsTest : public ProgressionFixture {
protected:
    void SetUp() override {
        client = std::make_unique<platform::CloudGameServicesClient>(
            std::make_unique<platform::FolderCloudStore>(cloud.Path()), "pc-a");
        services = engine->CreateObject("GameServicesManager")->AddComponent<GameServicesManager>(*client);
        // The manager signs in during these frames; the check stops a test early if it has not.
        Frames(3);
        ASSERT_TRUE(services->IsServiceLogin);
    }
    TempDir cloud;
    std::unique_ptr<platform::CloudGameServicesClient> client;
    GameServicesManager* services = nullptr;
};

TEST_F(ServicesWindowsTest, AchievementsShowLockedAndUnlockedWithTheDate) {
    // The unlock below is stamped with this time, so it has to be set before the achievement is
    // reported.
    now.Set(DateTime::FromCivil(2026, 12, 24, 9, 0, 0));
    // Exactly the threshold of the first achievement, so reaching it is enough, while the second
    // row stays locked.
    user().donationCount = 10000;
    gm->CheckDonationAchievement();
    auto* w = AchievementWindow::Open();
    ASSERT_NE(w, nullptr);
    Frames(2);
    ASSERT_EQ(w->rows.size(), 17u);
    // One of the two objects is active per row: objUsing when unlocked, objLock when locked.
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
    // The window is already open, so it has to read the achievements again; otherwise the old
    // label text would pass without proving anything.
    w->Refresh();
    EXPECT_EQ(w->rows[0].lblEffect->text(), "2026-12-24");
}

TEST_F(ServicesWindowsTest, TheLeaderboardShowsEveryMachineAtTheLocationBestFirst) {
    // A second machine on the same folder. It is driven directly, without a manager, so the test
    // signs it in and reports its score itself.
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
    // Rows without a score are hidden: two machines reported, so the third row is inactive.
    EXPECT_FALSE(w->rows[2].root->activeSelf());
    // rfind with position 0 tests only the start of the text, so whatever follows the name is left
    // open.
    EXPECT_EQ(w->rows[0].lblName->text().rfind("1. Ken", 0), 0u) << w->rows[0].lblName->text();
    EXPECT_EQ(w->rows[0].lblEffect->text(), "pc-b");
    EXPECT_EQ(w->rows[1].lblName->text().rfind("2. Mina (", 0), 0u) << w->rows[1].lblName->text();
    EXPECT_EQ(w->rows[1].lblValue->text(), "777");
}

// A cloud folder that answers like a server across the network, and can be made to hold its
// listings back (a slow server).
class SlowLocation final : public platform::CloudStore {
public:
    explicit SlowLocation(const std::filesystem::path& folder) : real_(folder) {}
    // A promise can be fulfilled once, so each Hold() makes a new one. Every Hold() is paired with
    // one Release(); a second Release() without a Hold() between them would throw
    // std::future_error.
    void Hold() { gate_ = std::promise<void>(), held_ = gate_.get_future().share(); }
    void Release() { gate_.set_value(); }
    bool CheckWritable(std::string* error) override { return real_.CheckWritable(error); }
    platform::ServiceStatus Read(const std::string& path, std::vector<uint8_t>* out) override {
        return real_.Read(path, out);
    }
    platform::ServiceStatus WriteAtomic(const std::string& path, const std::vector<uint8_t>& bytes) override {
        return real_.WriteAtomic(path, bytes);
    }
    platform::ServiceStatus List(const std::string& folder, std::vector<std::string>* names) override {
        // held_ is not valid until the first Hold(), so listings pass straight through at sign-in,
        // and after Release() the wait returns at once. The five-second limit keeps a listing from
        // blocking forever when a test stops before Release().
        if (held_.valid()) held_.wait_for(std::chrono::seconds(5));
        return real_.List(folder, names);
    }
    platform::ServiceStatus MakeFolder(const std::string& folder) override { return real_.MakeFolder(folder); }
    std::string Describe() const override { return real_.Describe(); }
    // The data is in a local folder, but this answer makes the client treat it as a server.
    bool IsRemote() const override { return true; }

private:
    platform::FolderCloudStore real_;
    std::promise<void> gate_;
    std::shared_future<void> held_;
};

class SlowServicesWindowsTest : public ProgressionFixture {
protected:
    void SetUp() override {
        auto slow = std::make_unique<SlowLocation>(cloud.Path());
        // Taken before ownership moves into the client, so the test can still call Hold() and
        // Release(). The pointer is good for as long as the client lives.
        location = slow.get();
        client = std::make_unique<platform::CloudGameServicesClient>(std::move(slow), "pc-a");
        services = engine->CreateObject("GameServicesManager")->AddComponent<GameServicesManager>(*client);
        ASSERT_TRUE(Answered([&] { return services->IsServiceLogin; }));
    }
    // A remote client outlives its manager.
    void TearDown() override { engine.reset(); }
    // Frames until cond, giving the worker time between them.
    template <class F>
    bool Answered(F cond) {
        // Up to 1000 rounds of 5 ms, at least five real seconds. The sleep gives the worker time
        // and the frame lets the manager take in its answer.
        for (int i = 0; i < 1000 && !cond(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Frames(1);
        }
        return cond();
    }
    TempDir cloud;
    SlowLocation* location = nullptr;
    std::unique_ptr<platform::CloudGameServicesClient> client;
    GameServicesManager* services = nullptr;
};

TEST_F(SlowServicesWindowsTest, TheWindowsSayTheyAreLoadingUntilTheServerAnswersAndAnAnswerAfterClosingIsDropped) {
    platform::CloudGameServicesClient other(std::make_unique<platform::FolderCloudStore>(cloud.Path()), "pc-b");
    ASSERT_TRUE(other.SignIn(nullptr));
    // Unlocked from the other machine, so this player's own record knows nothing of it and both
    // date and unlock must come from the location.
    ASSERT_EQ(other.UnlockAchievement(GameServicesManager::AchievementIds()[0], "2026-12-20 08:30:00"),
              platform::ServiceStatus::Success);

    // Must come before Open(), or the listing could finish before the loading caption is checked.
    location->Hold();
    auto* w = AchievementWindow::Open();
    ASSERT_NE(w, nullptr);
    Frames(5);
    EXPECT_EQ(w->frame.lblCaption->text(), menu::Word(LOCALIZINGWORD::SERVICES_LOADING));
    EXPECT_EQ(w->rows[0].lblEffect->text(), "");  // the date is the server's to tell
    location->Release();
    // Waits for the calls to finish rather than for the caption, so a wrong caption fails its own
    // check below instead of timing out here.
    ASSERT_TRUE(Answered([&] { return services->PendingCalls() == 0; }));
    EXPECT_EQ(w->frame.lblCaption->text(), menu::Word(LOCALIZINGWORD::ACHIEVEMENT_CAPTION));
    EXPECT_EQ(w->rows[0].lblEffect->text(), "2026-12-20");
    EXPECT_TRUE(w->rows[0].objUsing->activeSelf());
    w->Close();

    location->Hold();
    auto* board = LeaderboardWindow::Open();
    ASSERT_NE(board, nullptr);
    Frames(2);
    EXPECT_EQ(board->frame.lblCaption->text(), menu::Word(LOCALIZINGWORD::SERVICES_LOADING));
    board->Close();  // gone before the answer: the answer must not reach it
    // The listing is still held during these frames, so the window is gone by the time the answer
    // arrives.
    Frames(10);
    location->Release();
    ASSERT_TRUE(Answered([&] { return services->PendingCalls() == 0; }));
    // A newly opened window starts loading again, with nothing carried over from the dropped
    // answer.
    EXPECT_EQ(LeaderboardWindow::Open()->frame.lblCaption->text(), menu::Word(LOCALIZINGWORD::SERVICES_LOADING));
    // Lets the last call finish, so none is still running when TearDown() destroys the engine.
    ASSERT_TRUE(Answered([&] { return services->PendingCalls() == 0; }));
}

}  // namespace
