/*
 * Runs GameServicesManager inside a small game, the Machine, against clients whose answers the
 * tests control. Running the machine steps the frames on which sign-in, its retries and the reload
 * after a restore take place. Saving turns the player's record into bytes and commits them to the
 * client; restoring reads them back and replaces the record in GameManager, so the tests compare
 * the bytes, the record and the toasts. The last tests use clients that call themselves remote and
 * block, to show that the frames go on and that closing does not hang.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <future>
#include <stdexcept>
#include <thread>

#include "core/GameManager.h"
#include "core/StructData.h"
#include "platform/CloudGameServicesClient.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/FolderCloudStore.h"
#include "platform/Log.h"
#include "platform/MemoryPreferences.h"
#include "platform/NowSource.h"
#include "services/GameServicesManager.h"
#include "tests/platform/TempDir.h"
#include "tests/services/ServicesMachine.h"

using platform::ServiceStatus;

namespace {

// A client whose every step can be made to fail; the saved game lives in memory.
struct FakeClient : platform::GameServicesClient {
    bool signInWorks = true;
    int signInCalls = 0;
    bool authenticated = false;
    // Each step answers with its own status, so a test can let the earlier steps succeed and break
    // exactly one.
    ServiceStatus open = ServiceStatus::Success, read = ServiceStatus::Success,
                  commit = ServiceStatus::Success, unlock = ServiceStatus::Success;
    bool openThrows = false;
    // Doubles as the sign of a saved game: while it is empty, OpenSavedGame reports that none
    // exists.
    std::vector<uint8_t> stored;
    platform::SavedGameMetadata storedMeta;
    std::map<std::string, std::string> unlocked;

    bool IsAuthenticated() const override { return authenticated; }
    bool SignIn(std::string* error) override {
        ++signInCalls;
        // A failed attempt also clears an earlier sign-in, since the flag takes the outcome either
        // way.
        authenticated = signInWorks;
        if (!signInWorks && error) *error = "offline";
        return signInWorks;
    }
    void SignOut() override { authenticated = false; }
    std::string PlayerId() const override { return authenticated ? "0123456789abcdef" : ""; }
    std::string Describe() const override { return "fake"; }
    ServiceStatus ReportScore(const std::string&, int64_t, const std::string&) override {
        return ServiceStatus::Success;
    }
    ServiceStatus LoadScores(const std::string&, std::vector<platform::LeaderboardScore>*) override {
        return ServiceStatus::Success;
    }
    ServiceStatus UnlockAchievement(const std::string& id, const std::string& when) override {
        // emplace keeps an existing entry, so unlocking the same id again does not change its
        // first time.
        if (unlock == ServiceStatus::Success) unlocked.emplace(id, when);
        return unlock;
    }
    ServiceStatus LoadAchievements(std::map<std::string, std::string>* out) override {
        *out = unlocked;
        return ServiceStatus::Success;
    }
    ServiceStatus OpenSavedGame(const std::string& name, platform::SavedGame* out) override {
        // Stands for a client that fails by exception instead of by status; the manager has to
        // survive both.
        if (openThrows) throw std::runtime_error("socket closed");
        out->name = name;
        out->exists = !stored.empty();
        return open;
    }
    ServiceStatus ReadSavedGame(const platform::SavedGame&, std::vector<uint8_t>* bytes) override {
        // On a failure the caller's buffer is left as it was.
        if (read == ServiceStatus::Success) *bytes = stored;
        return read;
    }
    ServiceStatus CommitSavedGame(const platform::SavedGame&, const std::vector<uint8_t>& bytes,
                                  const platform::SavedGameMetadata& meta) override {
        // A failed commit leaves the stored bytes alone, so a test can compare them before and
        // after.
        if (commit == ServiceStatus::Success) {
            stored = bytes;
            storedMeta = meta;
        }
        return commit;
    }
};

// Every value a record stores, key by key.
std::map<std::string, std::string> StoredValues(const std::vector<uint8_t>& bytes,
                                                const platform::NowSource& now) {
    std::map<std::string, std::string> out;
    // The record is read without a preference store, then bound to one in memory and told to save
    // everything, which turns it into keys that can be listed. Bytes that cannot be read give an
    // empty map.
    std::unique_ptr<UserData> data = DeserializeForClass(bytes, nullptr, now);
    if (!data) return out;
    platform::MemoryPreferences prefs;
    data->Rebind(&prefs);
    data->SaveAllData();
    // Text and integer are joined with a slash, so one map can compare both kinds; a getter that
    // finds nothing adds an empty text or a 0.
    for (const std::string& key : prefs.Keys())
        out[key] = prefs.GetText(key).value_or("") + "/" + std::to_string(prefs.GetInt(key).value_or(0));
    return out;
}

TEST(GameServicesManagerTest, FirstSignInNamesAGuestAfterThePlayerIdButKeepsANameThePlayerChose) {
    for (const std::string nick : {"Guest", "Mina"}) {
        FakeClient client;
        Machine m(client);
        // The name is set before the first frames run, because the sign-in happens during them and
        // looks at the name then.
        m.user().Nick(nick);
        m.Run(0.3f);
        EXPECT_TRUE(m.services->IsServiceLogin);
        EXPECT_TRUE(m.services->IsSettingComplete);
        EXPECT_EQ(m.services->m_userserviceid, "0123456789abcdef");
        EXPECT_EQ(m.user().Nick(), nick == "Guest" ? "0123456789abcdef" : "Mina") << nick;
        EXPECT_EQ(m.gm.gameServices, m.services);
    }
}

// The first attempt falls within the first 0.3 seconds. At 9.8 seconds there is still one call, at
// 10.8 the second has come, and at 20.8 the third, which succeeds and stops the retries.
TEST(GameServicesManagerTest, AFailedSignInIsRetriedEveryTenSecondsAndSignOutWhileOutChangesNothing) {
    FakeClient client;
    client.signInWorks = false;
    Machine m(client);
    m.Run(0.3f);
    EXPECT_EQ(client.signInCalls, 1);
    EXPECT_FALSE(m.services->IsServiceLogin);
    m.services->LogoutServices();  // not signed in: nothing, and the pending retry still runs
    m.Run(9.5f);
    EXPECT_EQ(client.signInCalls, 1);
    m.Run(1.0f);
    EXPECT_EQ(client.signInCalls, 2);
    client.signInWorks = true;
    m.Run(10.0f);
    EXPECT_EQ(client.signInCalls, 3);
    EXPECT_TRUE(m.services->IsServiceLogin);
    m.Run(20.0f);
    EXPECT_EQ(client.signInCalls, 3);  // signed in: no more asking
    m.services->LogoutServices();
    EXPECT_FALSE(m.services->IsServiceLogin);
    EXPECT_FALSE(m.services->IsSettingComplete);
    EXPECT_EQ(m.services->m_userserviceid, "");
}

TEST(GameServicesManagerTest, SaveOnOneMachineAndRestoreOnAnotherMovesTheWholeGame) {
    TempDir cloud;
    // Both clients have their own store object on the same folder, so the folder is the one thing
    // that carries the game from A to B.
    platform::CloudGameServicesClient clientA(std::make_unique<platform::FolderCloudStore>(cloud.Path()),
                                              "a");
    platform::CloudGameServicesClient clientB(std::make_unique<platform::FolderCloudStore>(cloud.Path()),
                                              "b");
    // Declared outside the block, as machine A is gone by the time its record is compared with
    // what B stores.
    std::vector<uint8_t> savedBytes;
    {
        Machine a(clientA);
        a.Run(0.3f);
        a.user().Money(Decimal(int64_t{123456789}));
        a.user().Broadcastlevel(77);
        a.user().Nick("Mina");
        a.services->OnProcess_SaveData();
        // Both toasts are there without another Run, so this save finished inside the call.
        EXPECT_EQ(a.screen.events, (std::vector<std::string>{"toast:Saving", "toast:Saved"}));
        savedBytes = SerializeForClass(a.user());
    }
    platform::SavedGame game;
    Machine b(clientB);
    b.Run(0.3f);
    // Opens the saved game past the manager, to look at the metadata that the save on A wrote. The
    // same handle is used again below to read what B saves.
    ASSERT_EQ(clientB.OpenSavedGame("LastSavePlayerData", &game), ServiceStatus::Success);
    EXPECT_EQ(game.metadata.description, "Saved game at 2026-12-24 15:00:00");
    EXPECT_EQ(game.metadata.coverPng.size(), 4u);
    const UserData* before = b.gm.userData.get();
    // A value planted on B that must not outlive the restore; it is checked to be back at its
    // default after the rebuild.
    b.user().addMoneyPerTouch = Decimal(50);
    b.services->OnProcess_RestoreData();
    EXPECT_NE(b.gm.userData.get(), before);  // a new record replaces the old one
    EXPECT_EQ(b.user().Money(), Decimal(int64_t{123456789}));
    EXPECT_EQ(b.user().Nick(), "Mina");
    // The record is already replaced, but the manager stays busy until the game has been rebuilt
    // and is back in play, about three seconds later.
    EXPECT_TRUE(b.services->IsCloudBusy());
    b.Run(0.5f);
    EXPECT_EQ(b.gm.gameData.nGameState, GAME_STATE::READY);
    b.Run(2.5f);
    EXPECT_EQ(b.gm.gameData.nGameState, GAME_STATE::PLAY);
    EXPECT_FALSE(b.services->IsCloudBusy());
    EXPECT_EQ(b.screen.events, (std::vector<std::string>{"toast:Loading", "toast:Loaded", "rebuild", "bye"}));
    EXPECT_EQ(b.user().addMoneyPerTouch, Decimal());
    // The rebuild stored every key: a fresh start on machine B reads the restored game.
    UserData reread(&b.store, b.now);
    // Reads from B's preferences and not from the live record, so values restored in memory alone
    // would fail here.
    reread.LoadAllData();
    EXPECT_EQ(reread.Money(), Decimal(int64_t{123456789}));
    EXPECT_EQ(reread.Broadcastlevel(), 77);
    // And a save right after the restore stores the restored state.
    b.services->OnProcess_SaveData();
    std::vector<uint8_t> again;
    ASSERT_EQ(clientB.ReadSavedGame(game, &again), ServiceStatus::Success);
    // (Derived rates may differ: the rebuild recomputed them. Every stored value is the same.)
    EXPECT_GT(StoredValues(savedBytes, b.now).size(), 50u);
    // Two unreadable records would both give empty maps and compare equal; the size check before
    // this rules that out.
    EXPECT_EQ(StoredValues(again, b.now), StoredValues(savedBytes, b.now));
}

TEST(GameServicesManagerTest, EveryFailedSaveOrRestoreSaysSoAndChangesNothing) {
    // Which direction each fault breaks: a read, a hostile record or no record breaks only a
    // restore, a failed commit only a save.
    struct Case {
        std::string name;
        std::function<void(FakeClient&)> breakIt;
        bool save, restore;
    };
    // The two flags of each row say which directions the fault breaks. The seven rows give ten
    // runs: three faults break both directions, the other four just one.
    const std::vector<Case> cases = {
        {"signed out", [](FakeClient& c) { c.signInWorks = false; }, true, true},
        {"open fails", [](FakeClient& c) { c.open = ServiceStatus::Unreachable; }, true, true},
        {"open throws", [](FakeClient& c) { c.openThrows = true; }, true, true},
        {"read fails", [](FakeClient& c) { c.read = ServiceStatus::Failed; }, false, true},
        {"commit fails", [](FakeClient& c) { c.commit = ServiceStatus::Failed; }, true, false},
        {"hostile record", [](FakeClient& c) { c.stored = {0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0}; },
         false, true},
        {"no saved game yet", [](FakeClient& c) { c.stored.clear(); }, false, true},
    };
    for (const Case& c : cases) {
        for (const bool restore : {false, true}) {
            if (!(restore ? c.restore : c.save)) continue;
            FakeClient client;
            client.stored = {1, 2, 3};
            // The fault is applied after the default bytes, so a row can replace or clear them,
            // and before the machine exists, so that the first sign-in already meets it.
            c.breakIt(client);
            Machine m(client);
            m.Run(0.3f);
            // A marker value set after sign-in: a restore that got halfway would change it.
            m.user().Money(Decimal(4242));
            const std::vector<uint8_t> cloudBefore = client.stored;
            const UserData* before = m.gm.userData.get();
            // Capturing starts after sign-in, so the log holds what the save or restore writes.
            platform::LogCapture log;
            if (restore) {
                m.services->OnProcess_RestoreData();
            } else {
                m.services->OnProcess_SaveData();
            }
            // As long as a successful restore needs to get back into play, so a late change to the
            // record or the game state would show.
            m.Run(3.0f);
            SCOPED_TRACE(c.name + (restore ? " / restore" : " / save"));
            // A signed-out player is told to sign in, not that the cloud broke.
            EXPECT_TRUE(m.screen.Has(c.name == "signed out" ? "toast:SignedOut" : "toast:Failed"));
            EXPECT_FALSE(m.screen.Has(c.name == "signed out" ? "toast:Failed" : "toast:SignedOut"));
            EXPECT_FALSE(m.screen.Has("toast:Saved"));
            EXPECT_FALSE(m.screen.Has("toast:Loaded"));
            EXPECT_FALSE(m.screen.Has("rebuild"));
            EXPECT_EQ(m.gm.userData.get(), before);
            EXPECT_EQ(m.user().Money(), Decimal(4242));
            EXPECT_EQ(client.stored, cloudBefore);
            // The game state has not moved, which shows that no reload was started.
            EXPECT_EQ(m.gm.gameData.nGameState, GAME_STATE::INTRO);
            EXPECT_FALSE(m.services->IsCloudBusy());
            // The text of the exception must reach the log, since the toast only says that it
            // failed.
            if (c.name == "open throws") {
                EXPECT_TRUE(log.Contains("데이터 저장/복원 실패\nsocket closed"));
            }
        }
    }
}

// With 10 renewals the marks for 1 and 10 are due and the one for 50 is not. While the service
// cannot be reached nothing is marked, so the next check asks again; marking early would lose the
// unlock for good.
TEST(GameServicesManagerTest, AnAchievementIsMarkedOnlyWhenTheServiceConfirmsIt) {
    FakeClient client;
    Machine m(client);
    m.Run(0.3f);
    client.unlock = ServiceStatus::Unreachable;
    m.user().renewalCount = 10;
    m.gm.CheckRenewalAchievement();
    EXPECT_FALSE(m.user().IsAchievementComplete[static_cast<size_t>(ACHIEVEMENT_TYPE::RENEWAL_1)]);
    client.unlock = ServiceStatus::Success;
    m.gm.CheckRenewalAchievement();
    EXPECT_TRUE(m.user().IsAchievementComplete[static_cast<size_t>(ACHIEVEMENT_TYPE::RENEWAL_1)]);
    EXPECT_TRUE(m.user().IsAchievementComplete[static_cast<size_t>(ACHIEVEMENT_TYPE::RENEWAL_10)]);
    EXPECT_FALSE(m.user().IsAchievementComplete[static_cast<size_t>(ACHIEVEMENT_TYPE::RENEWAL_50)]);
    EXPECT_EQ(client.unlocked.size(), 2u);
    EXPECT_EQ(client.unlocked.count("renewal_10"), 1u);
    // Stored at once.
    UserData reread(&m.store, m.now);
    reread.LoadAllData();
    EXPECT_TRUE(reread.IsAchievementComplete[static_cast<size_t>(ACHIEVEMENT_TYPE::RENEWAL_10)]);
}

TEST(GameServicesManagerTest, ASlowSignInRunsOffTheMainLoopAndIsTakenOnItsFrame) {
    struct SlowClient : FakeClient {
        // The gate is made from this promise, so the promise has to be declared first.
        std::promise<void> release;
        std::shared_future<void> gate = release.get_future().share();
        bool IsRemote() const override { return true; }
        bool SignIn(std::string* error) override {
            gate.wait();
            return FakeClient::SignIn(error);
        }
    };
    SlowClient client;
    Machine m(client);
    // SignIn is blocked on the gate all this time. If it ran on the main thread, this call would
    // not return.
    m.Run(0.5f);  // frames go on while the server does not answer
    EXPECT_TRUE(m.services->IsSigningIn());
    EXPECT_FALSE(m.services->IsServiceLogin);
    m.services->OnProcess_SaveData();  // not signed in yet: says so, touches nothing
    EXPECT_TRUE(m.screen.Has("toast:SignedOut"));
    client.release.set_value();
    // The worker's result is taken on a frame, so waiting alone is not enough and the engine is
    // stepped as well. The loop gives up after 200 rounds of 5 milliseconds, about a second,
    // instead of hanging.
    for (int i = 0; i < 200 && m.services->IsSigningIn(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        m.engine.Step(0.1f);
    }
    EXPECT_FALSE(m.services->IsSigningIn());
    EXPECT_TRUE(m.services->IsServiceLogin);
    EXPECT_EQ(m.services->m_userserviceid, "0123456789abcdef");
}

TEST(GameServicesManagerTest, ClosingTheGameCutsShortACallStillWaitingOnTheServer) {
    // A remote client whose save waits until it is cancelled (a server that never answers).
    struct SilentClient : FakeClient {
        // Guards both flags, which the test's threads and the blocked save share.
        std::mutex m;
        std::condition_variable cv;
        bool cancelled = false, waiting = false;
        bool IsRemote() const override { return true; }
        void SetCancelled(bool c) override {
            std::lock_guard lock(m);
            cancelled = c;
            cv.notify_all();
        }
        ServiceStatus CommitSavedGame(const platform::SavedGame&, const std::vector<uint8_t>&,
                                      const platform::SavedGameMetadata&) override {
            std::unique_lock lock(m);
            waiting = true;
            // Tells the test that the save has reached the client.
            cv.notify_all();
            // The limit of 20 seconds is longer than the 5 that the test allows for closing, so a
            // close that merely waited the call out would fail. If the flag were cleared before
            // this wait woke, the predicate would be false again and the wait would go on.
            cv.wait_for(lock, std::chrono::seconds(20), [&] { return cancelled; });
            return ServiceStatus::Unreachable;
        }
    };
    SilentClient client;
    // Held by pointer so that the test chooses when, and on which thread, the machine is
    // destroyed.
    auto m = std::make_unique<Machine>(client);
    ASSERT_TRUE(m->RunUntil([&] { return m->services->IsServiceLogin; }));
    m->services->OnProcess_SaveData();
    {
        // Closing before the save is inside the client would prove nothing, so the test waits for
        // that first. The lock ends with this block, because SetCancelled needs the same mutex
        // while the machine closes.
        std::unique_lock lock(client.m);
        ASSERT_TRUE(client.cv.wait_for(lock, std::chrono::seconds(5), [&] { return client.waiting; }));
    }
    // The machine is destroyed on another thread, so a destructor that hangs shows up as a timeout
    // here instead of blocking the test at this point.
    auto closing = std::async(std::launch::async, [&] { m.reset(); });
    ASSERT_EQ(closing.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    std::lock_guard lock(client.m);
    EXPECT_FALSE(client.cancelled);  // the client is usable again by whoever comes next
}

}  // namespace
