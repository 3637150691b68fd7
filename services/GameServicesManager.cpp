/*
 * Signs the player in, then reports scores and achievements and saves or restores the player
 * record through one game-services client. Slow calls are posted to worker_ with values copied
 * from the game, and their second halves change game state on the main loop, when Update drains
 * the results. With a client that is not remote both halves run inside Post, so signingIn_, busy_
 * and waiting_ must be set before posting. While a sign-in is pending the other client calls are
 * refused. A successful restore ends in Co_LoadData, which rebuilds the game around the new
 * record.
 */
#include "services/GameServicesManager.h"

#include <chrono>
#include <exception>
#include <map>
#include <memory>

#include "core/StructData.h"
#include "core/UserData.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/NowSource.h"
#include "platform/YieldInstructionCache.h"
#include "services/AnalyticsManager.h"

namespace {

constexpr const char* kNickGuest = "Guest";

// May be null, so callers test the result; second halves ask again rather than keep a pointer from
// when the call was made.
GameManager* Game() {
    return GameManager::Instance();
}

void LogAnalytics(const char* event) {
    if (AnalyticsManager::instance) AnalyticsManager::instance->LogEvent(event);
}

}  // namespace

// IsRemote decides here, once, whether calls get a thread or run inside Post. Without a screen,
// screen_ points at the do-nothing noScreen_, so no caller has to test it. The first manager takes
// the instance and the GameManager's hook; a later one leaves both alone.
GameServicesManager::GameServicesManager(platform::GameServicesClient& client, CloudScreenHooks* screen)
    : client_(&client),
      screen_(screen ? screen : &noScreen_),
      worker_(std::make_unique<CloudWorker>(client.IsRemote())) {
    if (!instance) instance = this;
    if (GameManager* gm = Game(); gm && !gm->gameServices) gm->gameServices = this;
}

GameServicesManager::~GameServicesManager() {
    // Stopped first: its jobs use the client, and their results would reach a manager that is gone.
    // A call still waiting on a server is cut short rather than waited out. (Only a remote client
    // is touched here: a folder's may already be gone, nothing of it runs on.)
    if (worker_->IsThreaded()) {
        client_->SetCancelled(true);
        worker_.reset();
        client_->SetCancelled(false);
    }
    worker_.reset();
    if (GameManager* gm = Game(); gm && gm->gameServices == this) gm->gameServices = nullptr;
    if (instance == this) instance = nullptr;
}

// The position is the ACHIEVEMENT_TYPE value, since PostAchievement indexes the array with it: 0
// gives donation_1 and 3 gives hobby_bronze. Reordering the list would report the wrong
// achievement.
std::array<std::string, kAchievementCount> GameServicesManager::AchievementIds() {
    return {"donation_1",     "donation_5",   "donation_10",   "hobby_bronze",  "hobby_silver", "hobby_gold",
            "hobby_platinum", "use_item_500", "use_item_1000", "use_item_2000", "costume_3",    "costume_5",
            "costume_8",      "renewal_1",    "renewal_10",    "renewal_50",    "renewal_100"};
}

void GameServicesManager::Start() {
    InitForStart();
    achievements = AchievementIds();
}

void GameServicesManager::InitForStart() {
    if (IsSettingComplete) return;
    // The lambda takes the manager as a parameter, not a capture: a parameter is copied into the
    // coroutine's frame, while captures would die with the temporary lambda before the code after
    // co_await runs.
    StartCoroutine(
        [](GameServicesManager* self) -> platform::Co {
            self->InitializeServices();
            co_await platform::YieldInstructionCache::WaitForEndOfFrame();
            self->LoginServices();
        }(this),
        "InitForStart_cor");
}

void GameServicesManager::InitializeServices() {
    IsServiceLogin = false;
    if (achievements[0].empty()) achievements = AchievementIds();
}

// Runs on the worker, so it is static and touches nothing but the client and its own result. A
// throw becomes an ordinary failed sign-in with its reason, which leads to the usual retry.
GameServicesManager::SignInResult GameServicesManager::SignInNow(platform::GameServicesClient& client) {
    SignInResult r;
    try {
        r.ok = client.SignIn(&r.why);
        if (r.ok) r.playerId = client.PlayerId();
    } catch (const std::exception& e) {
        // Needed because PlayerId may throw after SignIn has already set ok to true.
        r.ok = false;
        r.why = e.what();
    }
    return r;
}

// signingIn_ is cleared first, as LoginServices and the other calls turn back while it is set. The
// id is stored before the callback because SettingUserID reads it from there; a failed sign-in
// stores an empty one.
void GameServicesManager::SignInDone(const SignInResult& result) {
    signingIn_ = false;
    if (!result.ok) platform::LogDebug("game services: sign-in failed: " + result.why);
    signedInId_ = result.playerId;
    LoginCallBackServices(result.ok);
}

void GameServicesManager::LoginServices() {
    if (signingIn_ || client_->IsAuthenticated()) return;
    // Set before Post: on a local client SignInDone runs inside Post and clears it, and setting it
    // afterwards would leave it true for good.
    signingIn_ = true;
    // A server that does not answer must not stall the game's frames; the result comes back on
    // the main loop.
    worker_->Post<SignInResult>([client = client_] { return SignInNow(*client); },
                                [this](SignInResult r) { SignInDone(r); });
}

void GameServicesManager::Update() {
    // Drained before the wait is timed, so an answer that has arrived ends the wait and no notice
    // is shown for it. Otherwise the frame times add up: with frames of 0.25 s the second reaches
    // 0.5, past kSlowSeconds (0.4), and the notice appears once.
    worker_->Drain();
    if (!waiting_) return;
    waitedSeconds_ += engine().time().deltaTime;
    if (!waitingShown_ && waitedSeconds_ >= kSlowSeconds) {
        waitingShown_ = true;
        screen_->ShowWaiting(true);
    }
}

void GameServicesManager::LoginCallBackServices(bool result) {
    IsServiceLogin = result;
    if (result) {
        StopCoroutine("WaitForLogin");
        SettingUserID();
        return;
    }
    // The old wait is stopped before a new one starts, so repeated failures do not pile up
    // retries. Each retry that fails comes back here, 10 s apart plus the time the call takes.
    StopCoroutine("WaitForLogin");
    StartCoroutine(WaitForLogin(false), "WaitForLogin");
}

void GameServicesManager::SettingUserID() {
    // Taken by the sign-in itself: a remote client is not asked from the main loop.
    const std::string id = signedInId_;
    if (id.empty()) {
        platform::Log("Exception : SettingUserID no player id");
        return;
    }
    m_userserviceid = id;
    // Only the placeholder nickname is replaced by the player id; a name the player already has is
    // kept.
    if (GameManager* gm = Game(); gm && gm->userData && gm->userData->Nick() == kNickGuest)
        gm->userData->Nick(id);
    IsSettingComplete = true;
}

platform::Co GameServicesManager::WaitForLogin(bool IsNeedLogout) {
    if (IsNeedLogout) LogoutServices();
    co_await platform::YieldInstructionCache::WaitForSeconds(kRetrySeconds);
    LoginServices();
}

// The flags and id are cleared at once, while SignOut itself may still wait in the queue. Does
// nothing while a sign-in is pending or when the client is not signed in.
void GameServicesManager::LogoutServices() {
    if (IsSigningIn() || !client_->IsAuthenticated()) return;
    // After the calls already asked for, which were made while signed in.
    worker_->Post([client = client_]() -> CloudWorker::Done {
        client->SignOut();
        return {};
    });
    IsServiceLogin = false;
    IsSettingComplete = false;
    m_userserviceid.clear();
}

// The window opens without waiting for the sign-in, which may still be running on the worker.
void GameServicesManager::ShowLeaderboard() {
    if (!client_->IsAuthenticated()) LoginServices();
    screen_->ShowLeaderboard();
}

void GameServicesManager::ShowAchievement() {
    if (!client_->IsAuthenticated()) LoginServices();
    screen_->ShowAchievements();
}

void GameServicesManager::Send_Leaderboard(int64_t amount) {
    if (IsSigningIn()) {
        platform::LogDebug("Send_Leaderboard Fail");
        return;
    }
    GameManager* gm = Game();
    // Copied on the main loop, because the worker must not read the player record while the game
    // changes it.
    const std::string name = gm && gm->userData ? gm->userData->Nick() : std::string();
    worker_->Post<bool>(
        [client = client_, amount, name] {
            try {
                return client->ReportScore(kLeaderboardId, amount, name) == platform::ServiceStatus::Success;
            } catch (const std::exception&) {
                return false;
            }
        },
        [](bool ok) { platform::LogDebug(ok ? "Send_Leaderboard Succ" : "Send_Leaderboard Fail"); });
}

int64_t GameServicesManager::LeaderboardScore() {
    GameManager* gm = Game();
    if (!gm || !gm->userData) return 0;
    return static_cast<int64_t>(gm->userData->Viewers()) + gm->GetTotalView();
}

// Marks the achievement complete only after the client confirms it. A failure just removes the
// index from unlocking_, so a later check can report it again.
void GameServicesManager::PostAchievement(ACHIEVEMENT_TYPE type) {
    if (IsSigningIn()) return;  // not signed in yet: the check reports again next time
    const auto index = static_cast<size_t>(type);
    // The cast to size_t turns a negative value into a huge one, so this single test covers both
    // ends of the range.
    if (index >= achievements.size()) return;
    if (achievements[index].empty()) achievements = AchievementIds();
    GameManager* gm = Game();
    if (!gm || !gm->userData) return;
    // Asked again before the answer came (another check on the way): one report is enough.
    if (!unlocking_.insert(index).second) return;
    const std::string when = gm->Now().LocalNow().ToText();
    worker_->Post<bool>(
        [client = client_, id = achievements[index], when] {
            try {
                return client->UnlockAchievement(id, when) == platform::ServiceStatus::Success;
            } catch (const std::exception&) {
                return false;
            }
        },
        [this, index](bool ok) {
            unlocking_.erase(index);
            GameManager* game = Game();
            if (!ok || !game || !game->userData) return;
            // The record in use now: a restore may have replaced the one that asked.
            game->userData->IsAchievementComplete[index] = true;
            game->userData->SaveData(Datas::ACHIEVEMENT_COMPLETE);
        });
}

void GameServicesManager::OnProcess_SaveData() {
    if (busy_) return;
    busy_ = true;
    screen_->ShowToast(CloudScreenHooks::Toast::Saving);
    // busy_ stays set until the answer, so a second save or a restore asked for meanwhile is
    // ignored. CloudDone runs before the toast, taking down the waiting notice first.
    saveRestore(false, [this](bool ok) {
        CloudDone();
        busy_ = false;
        screen_->ShowToast(ok ? CloudScreenHooks::Toast::Saved : FailureToast());
        if (ok) LogAnalytics("data_save");
    });
}

void GameServicesManager::OnProcess_RestoreData() {
    if (busy_) return;
    busy_ = true;
    screen_->ShowToast(CloudScreenHooks::Toast::Loading);
    saveRestore(true, [this](bool ok) {
        CloudDone();
        if (!ok) {
            busy_ = false;
            screen_->ShowToast(FailureToast());
            return;
        }
        // busy_ is left set on success; Co_LoadData clears it when the rebuild is over, so no save
        // can start halfway through.
        StartCoroutine(Co_LoadData(), "Co_LoadData");
        LogAnalytics("data_load");
    });
}

CloudScreenHooks::Toast GameServicesManager::FailureToast() const {
    // A player who is not signed in learns what to do rather than that something broke.
    const bool signedIn = !IsSigningIn() && IsServiceLogin && client_->IsAuthenticated();
    return signedIn ? CloudScreenHooks::Toast::Failed : CloudScreenHooks::Toast::SignedOut;
}

// Hides the notice only if it was shown, so a quick answer causes no screen call. It also runs
// when saveRestore refused at once, where there is nothing to reset.
void GameServicesManager::CloudDone() {
    if (waitingShown_) screen_->ShowWaiting(false);
    waiting_ = waitingShown_ = false;
    waitedSeconds_ = 0;
}

// Calls del once on the main loop: at once with false when the operation is impossible, otherwise
// from the job's second half. The worker halves fill a CloudResult and leave logging and game
// state to the main loop.
void GameServicesManager::saveRestore(bool restore, const delegateCloud& del) {
    GameManager* gm = Game();
    if (IsSigningIn() || !IsServiceLogin || !client_->IsAuthenticated() || !gm || !gm->userData) {
        del(false);
        return;
    }
    // Open and read (or open and commit) in one job: the worker keeps them together and in
    // order with the other calls.
    const auto open = [](platform::GameServicesClient& client, platform::SavedGame* game, CloudResult* r) {
        platform::ServiceStatus opened = platform::ServiceStatus::Failed;
        try {
            opened = client.OpenSavedGame(kSavedGameName, game);
        } catch (const std::exception& e) {
            r->log = std::string("데이터 저장/복원 실패\n") + e.what();
            return false;
        }
        if (opened != platform::ServiceStatus::Success) {
            r->log = std::string("데이터 저장/복원 실패\n") + platform::ServiceStatusName(opened);
            return false;
        }
        return true;
    };
    // Set before Post, since a local client calls del, and with it CloudDone, before Post returns.
    waiting_ = true;
    waitingShown_ = false;
    waitedSeconds_ = 0;
    if (restore) {
        worker_->Post<CloudResult>(
            [client = client_, open] {
                CloudResult r;
                platform::SavedGame game;
                if (!open(*client, &game, &r)) return r;
                // Starts as NotFound so that a saved game that opens but does not exist yet skips
                // the read and fails with that status.
                platform::ServiceStatus read = platform::ServiceStatus::NotFound;
                try {
                    if (game.exists) read = client->ReadSavedGame(game, &r.bytes);
                } catch (const std::exception& e) {
                    r.log = std::string("데이터 복원 실패: ") + e.what();
                    return r;
                }
                r.ok = read == platform::ServiceStatus::Success;
                if (!r.ok) r.log = std::string("데이터 복원 실패: ") + platform::ServiceStatusName(read);
                return r;
            },
            [del](CloudResult r) {
                GameManager* game = Game();
                if (!r.log.empty()) platform::Log(r.log);
                if (!r.ok || !game) {
                    del(false);
                    return;
                }
                // Read on the main loop: the record is bound to this game's store and clock.
                std::string why;
                std::unique_ptr<UserData> loaded =
                    DeserializeForClass(r.bytes, &game->Store(), game->Now(), &why);
                if (!loaded) {
                    platform::Log("데이터 복원 실패: " + why);
                    del(false);
                    return;
                }
                // The current record is replaced only once the new one has been read completely,
                // so every failure above leaves it untouched. References to the old record must
                // not be kept across this line.
                game->userData = std::move(loaded);
                game->userData->BindIncome(game, &game->missions);
                platform::Log("데이터 복원 성공");
                del(true);
            });
        return;
    }
    // The record and its cover as they are now, while the player waits behind the toast.
    platform::SavedGameMetadata update;
    update.playedTimeMs = 0;
    update.description = "Saved game at " + gm->Now().LocalNow().ToText();
    update.coverPng = screen_->CoverPng(gm->screenRect.x, gm->screenRect.y);
    // Serialized here, on the main loop, so the worker commits a fixed snapshot while the game
    // goes on changing the record.
    std::vector<uint8_t> bytes = SerializeForClass(*gm->userData);
    worker_->Post<CloudResult>(
        [client = client_, open, update = std::move(update), bytes = std::move(bytes)] {
            CloudResult r;
            platform::SavedGame game;
            if (!open(*client, &game, &r)) return r;
            platform::ServiceStatus committed = platform::ServiceStatus::Failed;
            try {
                committed = client->CommitSavedGame(game, bytes, update);
            } catch (const std::exception& e) {
                r.log = std::string("데이터 저장 실패: ") + e.what();
                return r;
            }
            r.ok = committed == platform::ServiceStatus::Success;
            r.log = r.ok ? std::string("데이터 저장 성공")
                         : std::string("데이터 저장 실패: ") + platform::ServiceStatusName(committed);
            return r;
        },
        [del](CloudResult r) {
            platform::Log(r.log);
            del(r.ok);
        });
}

// Holds the game in READY while the screens are rebuilt around the restored record, then returns
// it to PLAY. The waits add up to 1.0 + 0.8 + 0.2 = 2 s plus a frame. busy_ is cleared last, which
// allows cloud operations again.
platform::Co GameServicesManager::Co_LoadData() {
    GameManager* gm = Game();
    busy_ = true;
    if (gm) gm->gameData.nGameState = GAME_STATE::READY;
    screen_->StopChat();
    screen_->ShowToast(CloudScreenHooks::Toast::Loaded);
    co_await platform::YieldInstructionCache::WaitForSeconds(1.0f);
    screen_->EndToast();
    screen_->HideTransition();
    co_await platform::NextFrame{};
    screen_->ShowTransition();
    co_await platform::YieldInstructionCache::WaitForSeconds(0.8f);
    // Looked up again after the waits, during which the manager or its record may have changed.
    gm = Game();
    if (gm && gm->userData) {
        screen_->RebuildRoomAndScreen();
        UserData& user = *gm->userData;
        // The two income values start from zero and are worked out anew by the Update calls below,
        // after the Set calls have run. The record is stored locally before that; a failed store
        // is logged and the rebuild goes on.
        user.addMoneyPerTouch = Decimal();
        user.addMoneyPerSecond = Decimal();
        if (!user.SaveAllData()) platform::Log("cloud restore: the restored record could not be stored");
        gm->SetHobbyData();
        gm->SetManagerData();
        gm->SetCostumeData();
        gm->SetEquipmentData();
        gm->SetInteriorData();
        gm->SetPetData();
        user.UpdateMoneyPerTouch();
        user.UpdateMoneyPerSecond();
        screen_->RestartChat();
    }
    co_await platform::YieldInstructionCache::WaitForSeconds(0.2f);
    screen_->PlayBye();
    if (gm) gm->gameData.nGameState = GAME_STATE::PLAY;
    busy_ = false;
}

// done is called exactly once: immediately with NotSignedIn and an empty map, or later from the
// main loop with the client's answer.
void GameServicesManager::LoadAchievements(AchievementsDone done) {
    if (IsSigningIn() || !client_->IsAuthenticated()) {
        done(platform::ServiceStatus::NotSignedIn, {});
        return;
    }
    using Found = std::pair<platform::ServiceStatus, std::map<std::string, std::string>>;
    worker_->Post<Found>(
        [client = client_] {
            // Starts as Failed, so a call that throws still reaches done as a failure instead of
            // leaving the window waiting.
            Found f{platform::ServiceStatus::Failed, {}};
            try {
                f.first = client->LoadAchievements(&f.second);
            } catch (const std::exception&) {
            }
            return f;
        },
        [done = std::move(done)](Found f) { done(f.first, std::move(f.second)); });
}

// Works as LoadAchievements does, for the scores of the one leaderboard that Send_Leaderboard
// reports to.
void GameServicesManager::LoadScores(ScoresDone done) {
    if (IsSigningIn() || !client_->IsAuthenticated()) {
        done(platform::ServiceStatus::NotSignedIn, {});
        return;
    }
    using Found = std::pair<platform::ServiceStatus, std::vector<platform::LeaderboardScore>>;
    worker_->Post<Found>(
        [client = client_] {
            Found f{platform::ServiceStatus::Failed, {}};
            try {
                f.first = client->LoadScores(kLeaderboardId, &f.second);
            } catch (const std::exception&) {
            }
            return f;
        },
        [done = std::move(done)](Found f) { done(f.first, std::move(f.second)); });
}
