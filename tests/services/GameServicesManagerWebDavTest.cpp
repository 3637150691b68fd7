/*
 * Plays the game's cloud save, restore, scores and achievements against a local WebDAV server, and
 * skips when rclone is missing. A test wraps a store in a CloudGameServicesClient, gives that to a
 * Machine, waits for sign-in, then makes requests and steps frames until the answers have come
 * back. Outcomes are read from the recorded screen events, the game's user data and the files in
 * the served folder. The tests cover a slow server, bad records and a server that goes away after
 * sign-in.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>

#include "core/StructData.h"
#include "platform/CloudGameServicesClient.h"
#include "platform/Log.h"
#include "platform/curl/WebDavCloudStore.h"
#include "tests/curl/WebDavServer.h"
#include "tests/platform/TempDir.h"
#include "tests/services/ServicesMachine.h"

namespace fs = std::filesystem;
using platform::ServiceStatus;

namespace {

// The real WebDAV store, with every write noted in order, and writes held back while the test
// keeps the gate closed (a server that is slow to answer).
class HeldStore final : public platform::CloudStore {
public:
    explicit HeldStore(std::unique_ptr<platform::CloudStore> real) : real_(std::move(real)) {}

    // The new promise has to be in place before its future is taken, as a promise gives out its
    // future once. Neither member is guarded by mutex_, so call this while no write is in
    // progress.
    void Hold() { gate_ = std::promise<void>(), held_ = gate_.get_future().share(); }
    // Goes with one Hold: setting the same promise twice throws. The future stays ready
    // afterwards, so later writes pass without waiting.
    void Release() { gate_.set_value(); }
    std::vector<std::string> Writes() {
        std::lock_guard lock(mutex_);
        return writes_;
    }

    bool CheckWritable(std::string* error) override { return real_->CheckWritable(error); }
    ServiceStatus Read(const std::string& path, std::vector<uint8_t>* out) override {
        return real_->Read(path, out);
    }
    ServiceStatus WriteAtomic(const std::string& path, const std::vector<uint8_t>& bytes) override {
        // Bounded, so a game that waited on the frame thread fails the test instead of hanging it.
        if (held_.valid()) held_.wait_for(std::chrono::seconds(5));
        {
            // Noted after the gate and before the real write, so a held write does not count yet,
            // while one that then fails still does.
            std::lock_guard lock(mutex_);
            writes_.push_back(path);
        }
        return real_->WriteAtomic(path, bytes);
    }
    ServiceStatus List(const std::string& folder, std::vector<std::string>* names) override {
        return real_->List(folder, names);
    }
    ServiceStatus MakeFolder(const std::string& folder) override { return real_->MakeFolder(folder); }
    std::string Describe() const override { return real_->Describe(); }
    bool IsRemote() const override { return real_->IsRemote(); }

private:
    std::unique_ptr<platform::CloudStore> real_;
    std::promise<void> gate_;
    // Not valid until the first Hold, which lets the writes of sign-in through without a wait.
    std::shared_future<void> held_;
    std::mutex mutex_;
    std::vector<std::string> writes_;
};

class GameServicesWebDavTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!server.Available())
            GTEST_SKIP() << "rclone is not installed (scripts/deps.sh installs it); no WebDAV server";
    }
    // Each call makes a separate store on the same account folder, so what one client writes
    // another can read.
    std::unique_ptr<platform::WebDavCloudStore> Store() {
        return std::make_unique<platform::WebDavCloudStore>(
            platform::WebDavAccount{server.Url() + "mina", WebDavServer::kUser, WebDavServer::kPassword});
    }
    // A failed ASSERT here leaves this helper, not the test that called it, so the test goes on
    // after a failed sign-in.
    static void SignIn(Machine& m) {
        ASSERT_TRUE(m.RunUntil([&] { return m.services->IsServiceLogin; })) << "no sign-in at the server";
    }
    // Declared before server, whose initialiser needs the path; members are destroyed in reverse,
    // so the server goes first.
    TempDir served;
    WebDavServer server{served.Path()};
};

TEST_F(GameServicesWebDavTest, ASaveWaitsOnTheServerWithoutHoldingFramesAndMovesTheGameToAnotherMachine) {
    auto held = std::make_unique<HeldStore>(Store());
    // The client takes ownership of the store; this pointer is good for as long as clientA lives.
    HeldStore* store = held.get();
    platform::CloudGameServicesClient clientA(std::move(held), "pc-a");
    std::string playerId;
    {
        // Gone before machine B starts: the first root object of a process is the game's.
        Machine a(clientA);
        SignIn(a);
        a.user().Money(Decimal(int64_t{987654321}));
        a.user().Broadcastlevel(321);
        a.user().Nick("Mina");
        a.user().renewalCount = 1;

        // The save, a score and an achievement asked for in one frame, while the server holds them.
        const size_t signInWrites = store->Writes().size();  // the new player id
        store->Hold();
        a.services->OnProcess_SaveData();
        a.services->Send_Leaderboard(4242);
        a.gm.CheckRenewalAchievement();
        EXPECT_TRUE(a.services->IsCloudBusy());
        // Run does not sleep, so these ten or so frames should be over long before the five-second
        // limit on a held write.
        a.Run(1.0f);  // frames go on while nothing has been written
        EXPECT_EQ(store->Writes().size(), signInWrites);
        EXPECT_EQ(a.screen.events, (std::vector<std::string>{"toast:Saving", "waiting"}));
        EXPECT_FALSE(a.user().IsAchievementComplete[static_cast<size_t>(ACHIEVEMENT_TYPE::RENEWAL_1)]);
        a.services->OnProcess_RestoreData();  // refused while the save runs
        EXPECT_FALSE(a.screen.Has("toast:Loading"));

        store->Release();
        ASSERT_TRUE(a.RunUntil([&] { return a.services->PendingCalls() == 0; }));
        EXPECT_EQ(a.screen.events,
                  (std::vector<std::string>{"toast:Saving", "waiting", "answered", "toast:Saved"}));
        EXPECT_FALSE(a.services->IsCloudBusy());
        EXPECT_TRUE(a.user().IsAchievementComplete[static_cast<size_t>(ACHIEVEMENT_TYPE::RENEWAL_1)]);
        // In the order they were asked for: the whole saved game (data last), then the score, then
        // the achievement.
        std::vector<std::string> writes = store->Writes();
        writes.erase(writes.begin(), writes.begin() + static_cast<std::ptrdiff_t>(signInWrites));
        // Three files for the save at 0 to 2, the score at 3 and the achievement at 4.
        ASSERT_EQ(writes.size(), 5u);
        EXPECT_EQ(writes[2], "saves/LastSavePlayerData.data");
        // rfind with position 0 is a prefix test; the rest of the path is left open.
        EXPECT_EQ(writes[3].rfind("leaderboard/viewers/", 0), 0u);
        EXPECT_EQ(writes[4], "achievements/renewal_1");
        playerId = a.services->m_userserviceid;
    }

    platform::CloudGameServicesClient clientB(Store(), "pc-b");
    Machine b(clientB);
    SignIn(b);
    EXPECT_EQ(b.services->m_userserviceid, playerId);
    // Kept for its address alone: a restore puts a new object in gm.userData, so this one may no
    // longer be read afterwards.
    const UserData* old = b.gm.userData.get();
    b.services->OnProcess_RestoreData();
    EXPECT_EQ(b.gm.userData.get(), old);  // nothing replaced before the server answered
    ASSERT_TRUE(b.RunUntil([&] { return b.gm.userData.get() != old; }));
    EXPECT_EQ(b.user().Money(), Decimal(int64_t{987654321}));
    EXPECT_EQ(b.user().Broadcastlevel(), 321);
    EXPECT_EQ(b.user().Nick(), "Mina");
    // The data can change before the toast and the rebuild are through, so the rest of the restore
    // gets three seconds of frames.
    b.Run(3.0f);
    EXPECT_EQ(b.gm.gameData.nGameState, GAME_STATE::PLAY);
    EXPECT_TRUE(b.screen.Has("toast:Loaded"));
    EXPECT_TRUE(b.screen.Has("rebuild"));
    // A second UserData read from machine B's preferences shows that the restored values were
    // stored there, not just held in memory.
    UserData reread(&b.store, b.now);
    reread.LoadAllData();
    EXPECT_EQ(reread.Money(), Decimal(int64_t{987654321}));

    // The windows' lists come back on the main loop too.
    std::vector<platform::LeaderboardScore> scores;
    std::map<std::string, std::string> unlocked;
    b.services->LoadScores(
        [&](ServiceStatus, std::vector<platform::LeaderboardScore> s) { scores = std::move(s); });
    b.services->LoadAchievements(
        [&](ServiceStatus, std::map<std::string, std::string> u) { unlocked = std::move(u); });
    // LoadScores must not have run its callback before returning. The wait that follows watches
    // the achievements, the later request, and expects the scores to be in by then.
    EXPECT_TRUE(scores.empty());
    ASSERT_TRUE(b.RunUntil([&] { return !unlocked.empty(); }));
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].score, 4242);
    EXPECT_EQ(unlocked.count("renewal_1"), 1u);
}

TEST_F(GameServicesWebDavTest, AHostileOrMissingRecordOnTheServerRestoresNothingAndSaysSo) {
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> records = {
        {"none", {}},
        {"damaged", {0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0}},
        {"another class",
         [] {
             platform::ManualNowSource now(DateTime::FromCivil(2026, 1, 1, 0, 0, 0));
             std::vector<uint8_t> bytes = SerializeForClass(UserData(nullptr, now));
             // The class name in the record, changed in place.
             const std::string from = "UserData", to = "UserDatb";
             // Both names have eight characters, so the overwrite changes the class name without
             // changing the record's length.
             auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
             if (at != bytes.end()) std::copy(to.begin(), to.end(), at);
             return bytes;
         }()},
    };
    for (const auto& [name, bytes] : records) {
        SCOPED_TRACE(name);
        const fs::path saves = served.Path() / "mina" / "saves";
        fs::remove_all(saves);
        // The record without bytes stands for a server that has no save, so no folder is made for
        // it.
        if (!bytes.empty()) {
            fs::create_directories(saves);
            // The temporary streams close at the end of their statements, so both files are
            // complete before the client starts.
            std::ofstream(saves / "LastSavePlayerData.meta") << "played_time_ms = 0\ndescription = x\n";
            std::ofstream(saves / "LastSavePlayerData.data", std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
        platform::CloudGameServicesClient client(Store(), "pc-b");
        Machine m(client);
        SignIn(m);
        // A mark set after sign-in: if the restore replaced the user data, this amount would be
        // expected to go.
        m.user().Money(Decimal(4242));
        const UserData* old = m.gm.userData.get();
        platform::LogCapture log;
        m.services->OnProcess_RestoreData();
        ASSERT_TRUE(m.RunUntil([&] { return !m.services->IsCloudBusy(); }));
        m.Run(3.0f);
        EXPECT_TRUE(m.screen.Has("toast:Failed"));
        EXPECT_FALSE(m.screen.Has("toast:Loaded"));
        EXPECT_FALSE(m.screen.Has("rebuild"));
        EXPECT_EQ(m.gm.userData.get(), old);
        EXPECT_EQ(m.user().Money(), Decimal(4242));
        EXPECT_TRUE(log.Contains("데이터 복원 실패"));
    }
}

TEST(GameServicesWebDavGoneTest, AServerThatStopsAfterSignInFailsTheSaveWithItsToastAndChangesNothing) {
    TempDir served;
    // Held by pointer so the test can destroy it midway, which the fixture's member does not
    // allow.
    auto server = std::make_unique<WebDavServer>(served.Path());
    if (!server->Available()) GTEST_SKIP() << "rclone is not installed; no WebDAV server";
    platform::CloudGameServicesClient client(
        std::make_unique<platform::WebDavCloudStore>(
            platform::WebDavAccount{server->Url() + "mina", WebDavServer::kUser, WebDavServer::kPassword}),
        "pc-a");
    Machine m(client);
    ASSERT_TRUE(m.RunUntil([&] { return m.services->IsServiceLogin; }));
    server.reset();
    const UserData* old = m.gm.userData.get();
    for (const bool restore : {false, true}) {
        // Each round judges its own events; otherwise the save's toast would still be at the front
        // in the restore round.
        m.screen.events.clear();
        if (restore) {
            m.services->OnProcess_RestoreData();
        } else {
            m.services->OnProcess_SaveData();
        }
        ASSERT_TRUE(m.RunUntil([&] { return !m.services->IsCloudBusy(); }));
        EXPECT_EQ(m.screen.events.front(), restore ? "toast:Loading" : "toast:Saving");
        EXPECT_EQ(m.screen.events.back(), "toast:Failed") << restore;
        EXPECT_EQ(m.gm.userData.get(), old);
    }
    EXPECT_FALSE(fs::exists(served.Path() / "mina" / "saves"));
}

}  // namespace
