#include "services/GameServicesManager.h"

#include <chrono>
#include <exception>
#include <map>
#include <memory>

#include "core/StructData.h"
#include "core/UserData.h"
#include "platform/Log.h"
#include "platform/NowSource.h"
#include "platform/YieldInstructionCache.h"
#include "services/AnalyticsManager.h"

namespace {

constexpr const char* kNickGuest = "Guest";

GameManager* Game() { return GameManager::Instance(); }

void LogAnalytics(const char* event) {
    if (AnalyticsManager::instance) AnalyticsManager::instance->LogEvent(event);
}

}  // namespace

GameServicesManager::GameServicesManager(platform::GameServicesClient& client, CloudScreenHooks* screen)
    : client_(&client), screen_(screen ? screen : &noScreen_) {
    if (!instance) instance = this;
    if (GameManager* gm = Game(); gm && !gm->gameServices) gm->gameServices = this;
}

GameServicesManager::~GameServicesManager() {
    if (GameManager* gm = Game(); gm && gm->gameServices == this) gm->gameServices = nullptr;
    if (instance == this) instance = nullptr;
}

std::array<std::string, kAchievementCount> GameServicesManager::AchievementIds() {
    return {"donation_1",     "donation_5",   "donation_10", "hobby_bronze",  "hobby_silver",   "hobby_gold",
            "hobby_platinum", "use_item_500", "use_item_1000", "use_item_2000", "costume_3",      "costume_5",
            "costume_8",      "renewal_1",    "renewal_10",  "renewal_50",    "renewal_100"};
}

void GameServicesManager::Start() {
    InitForStart();
    achievements = AchievementIds();
}

void GameServicesManager::InitForStart() {
    if (IsSettingComplete) return;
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

GameServicesManager::SignInResult GameServicesManager::SignInNow(platform::GameServicesClient& client) {
    SignInResult r;
    try {
        r.ok = client.SignIn(&r.why);
    } catch (const std::exception& e) {
        r.why = e.what();
    }
    return r;
}

void GameServicesManager::SignInDone(const SignInResult& result) {
    if (!result.ok) platform::LogDebug("game services: sign-in failed: " + result.why);
    LoginCallBackServices(result.ok);
}

void GameServicesManager::LoginServices() {
    if (pendingSignIn_.valid() || client_->IsAuthenticated()) return;
    if (client_->SignsInSlowly()) {
        // A server that does not answer must not stall the game's frames; the result comes
        // back on the main loop in Update.
        pendingSignIn_ = std::async(std::launch::async, [client = client_] { return SignInNow(*client); });
        return;
    }
    SignInDone(SignInNow(*client_));
}

void GameServicesManager::Update() {
    if (pendingSignIn_.valid() &&
        pendingSignIn_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        SignInDone(pendingSignIn_.get());
    }
}

void GameServicesManager::LoginCallBackServices(bool result) {
    IsServiceLogin = result;
    if (result) {
        StopCoroutine("WaitForLogin");
        SettingUserID();
        return;
    }
    StopCoroutine("WaitForLogin");
    StartCoroutine(WaitForLogin(false), "WaitForLogin");
}

void GameServicesManager::SettingUserID() {
    const std::string id = client_->PlayerId();
    if (id.empty()) {
        platform::Log("Exception : SettingUserID no player id");
        return;
    }
    m_userserviceid = id;
    if (GameManager* gm = Game(); gm && gm->userData && gm->userData->Nick() == kNickGuest) gm->userData->Nick(id);
    IsSettingComplete = true;
}

platform::Co GameServicesManager::WaitForLogin(bool IsNeedLogout) {
    if (IsNeedLogout) LogoutServices();
    co_await platform::YieldInstructionCache::WaitForSeconds(kRetrySeconds);
    LoginServices();
}

void GameServicesManager::LogoutServices() {
    if (IsSigningIn() || !client_->IsAuthenticated()) return;
    client_->SignOut();
    IsServiceLogin = false;
    IsSettingComplete = false;
    m_userserviceid.clear();
}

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
    const std::string name = gm && gm->userData ? gm->userData->Nick() : std::string();
    const bool ok = client_->ReportScore(kLeaderboardId, amount, name) == platform::ServiceStatus::Success;
    platform::LogDebug(ok ? "Send_Leaderboard Succ" : "Send_Leaderboard Fail");
}

int64_t GameServicesManager::LeaderboardScore() {
    GameManager* gm = Game();
    if (!gm || !gm->userData) return 0;
    return static_cast<int64_t>(gm->userData->Viewers()) + gm->GetTotalView();
}

void GameServicesManager::PostAchievement(ACHIEVEMENT_TYPE type) {
    if (IsSigningIn()) return;  // not signed in yet: the check reports again next time
    const auto index = static_cast<size_t>(type);
    if (index >= achievements.size()) return;
    if (achievements[index].empty()) achievements = AchievementIds();
    GameManager* gm = Game();
    if (!gm || !gm->userData) return;
    const std::string when = gm->Now().LocalNow().ToText();
    if (client_->UnlockAchievement(achievements[index], when) != platform::ServiceStatus::Success) return;
    gm->userData->IsAchievementComplete[index] = true;
    gm->userData->SaveData(Datas::ACHIEVEMENT_COMPLETE);
}

void GameServicesManager::OnProcess_SaveData() {
    if (busy_) return;
    screen_->ShowToast(CloudScreenHooks::Toast::Saving);
    saveRestore(false, [this](bool ok) {
        screen_->ShowToast(ok ? CloudScreenHooks::Toast::Saved : CloudScreenHooks::Toast::Failed);
        if (ok) LogAnalytics("data_save");
    });
}

void GameServicesManager::OnProcess_RestoreData() {
    if (busy_) return;
    screen_->ShowToast(CloudScreenHooks::Toast::Loading);
    saveRestore(true, [this](bool ok) {
        if (!ok) {
            screen_->ShowToast(CloudScreenHooks::Toast::Failed);
            return;
        }
        busy_ = true;
        StartCoroutine(Co_LoadData(), "Co_LoadData");
        LogAnalytics("data_load");
    });
}

void GameServicesManager::saveRestore(bool restore, const delegateCloud& del) {
    GameManager* gm = Game();
    if (IsSigningIn() || !IsServiceLogin || !client_->IsAuthenticated() || !gm || !gm->userData) {
        del(false);
        return;
    }
    platform::SavedGame game;
    platform::ServiceStatus opened = platform::ServiceStatus::Failed;
    try {
        opened = client_->OpenSavedGame(kSavedGameName, &game);
    } catch (const std::exception& e) {
        platform::Log(std::string("데이터 저장/복원 실패\n") + e.what());
        del(false);
        return;
    }
    if (opened != platform::ServiceStatus::Success) {
        platform::Log(std::string("데이터 저장/복원 실패\n") + platform::ServiceStatusName(opened));
        del(false);
        return;
    }
    if (restore) {
        std::vector<uint8_t> bytes;
        const platform::ServiceStatus read =
            game.exists ? client_->ReadSavedGame(game, &bytes) : platform::ServiceStatus::NotFound;
        if (read != platform::ServiceStatus::Success) {
            platform::Log(std::string("데이터 복원 실패: ") + platform::ServiceStatusName(read));
            del(false);
            return;
        }
        std::string why;
        std::unique_ptr<UserData> loaded = DeserializeForClass(bytes, &gm->Store(), gm->Now(), &why);
        if (!loaded) {
            platform::Log("데이터 복원 실패: " + why);
            del(false);
            return;
        }
        gm->userData = std::move(loaded);
        gm->userData->BindIncome(gm, &gm->missions);
        platform::Log("데이터 복원 성공");
        del(true);
        return;
    }
    platform::SavedGameMetadata update;
    update.playedTimeMs = 0;
    update.description = "Saved game at " + gm->Now().LocalNow().ToText();
    update.coverPng = screen_->CoverPng(gm->screenRect.x, gm->screenRect.y);
    const std::vector<uint8_t> bytes = SerializeForClass(*gm->userData);
    const platform::ServiceStatus committed = client_->CommitSavedGame(game, bytes, update);
    if (committed == platform::ServiceStatus::Success) {
        platform::Log("데이터 저장 성공");
    } else {
        platform::Log(std::string("데이터 저장 실패: ") + platform::ServiceStatusName(committed));
    }
    del(committed == platform::ServiceStatus::Success);
}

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
    gm = Game();
    if (gm && gm->userData) {
        screen_->RebuildRoomAndScreen();
        UserData& user = *gm->userData;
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

platform::ServiceStatus GameServicesManager::LoadAchievements(std::map<std::string, std::string>* out) {
    if (IsSigningIn()) return platform::ServiceStatus::NotSignedIn;
    return client_->LoadAchievements(out);
}

platform::ServiceStatus GameServicesManager::LoadScores(std::vector<platform::LeaderboardScore>* out) {
    if (IsSigningIn()) return platform::ServiceStatus::NotSignedIn;
    return client_->LoadScores(kLeaderboardId, out);
}
