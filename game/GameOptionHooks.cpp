/*
 * Carries the options window's requests to the running game. The game-services, broadcast, room
 * and analytics objects are looked up again at each call, so a request made while its target does
 * not exist is dropped, and a query answers false. The screen and the web-address opener are
 * instead borrowed pointers given at construction, and either may be null.
 */
#include "game/GameOptionHooks.h"

#include <utility>

#include "audience/InteriorManager.h"
#include "broadcast/BroadcastWindow.h"
#include "platform/GameObject.h"
#include "progression/PowerSavingWindow.h"
#include "platform/Screen.h"
#include "platform/UrlOpener.h"
#include "services/AnalyticsManager.h"
#include "services/GameServicesManager.h"

GameOptionHooks::GameOptionHooks(platform::Screen* screen, platform::UrlOpener* urlOpener, GameOptionSettings settings)
    : screen_(screen), urlOpener_(urlOpener), settings_(std::move(settings)) {
    // The first object built takes the shared slot; a later one leaves it alone while it is
    // filled.
    if (!OptionHooks::Instance) OptionHooks::Instance = this;
}

GameOptionHooks::~GameOptionHooks() {
    // Gives the slot up only if it holds this object, so destroying a second one does not
    // disconnect the first.
    if (OptionHooks::Instance == this) OptionHooks::Instance = nullptr;
}

namespace {
// Asked on every call because the title adds the manager some frames after the session builds this
// object.
GameServicesManager* Services() { return GameServicesManager::instance; }
}  // namespace

bool GameOptionHooks::HasGameServices() const { return Services() != nullptr; }
// False covers both a missing manager and a signed-out player; HasGameServices tells the two
// apart.
bool GameOptionHooks::IsSignedIn() const { return Services() && Services()->IsServiceLogin; }

void GameOptionHooks::SignIn() {
    if (Services()) Services()->LoginServices();
}

void GameOptionHooks::SignOut() {
    if (Services()) Services()->LogoutServices();
}

void GameOptionHooks::SaveToCloud() {
    if (Services()) Services()->OnProcess_SaveData();
}

void GameOptionHooks::RestoreFromCloud() {
    if (Services()) Services()->OnProcess_RestoreData();
}

void GameOptionHooks::ShowLeaderboard() {
    if (Services()) Services()->ShowLeaderboard();
}

void GameOptionHooks::ShowAchievements() {
    if (Services()) Services()->ShowAchievement();
}

void GameOptionHooks::SendLeaderboard(int64_t score) {
    if (Services()) Services()->Send_Leaderboard(score);
}

void GameOptionHooks::SetLeaderboardWait(float seconds) {
    if (BroadcastWindow::Instance) BroadcastWindow::Instance->rules.waitUpdateLeaderboadScoreTime = seconds;
}

void GameOptionHooks::SetFrameRate(int framesPerSecond) {
    if (screen_) screen_->SetTargetFrameRate(framesPerSecond);
}

void GameOptionHooks::UpdateUIReverse() {
    if (BroadcastWindow::Instance) BroadcastWindow::Instance->UpdateUIReverse();
}

void GameOptionHooks::OpenPowerSaving() { PowerSavingWindow::OpenWindow(); }

void GameOptionHooks::ShowRoom(bool shown) {
    InteriorManager* interior = InteriorManager::Instance();
    // Switches the room's camera object, not the room's own objects.
    if (interior && interior->cameraMain) interior->cameraMain->SetActive(shown);
}

bool GameOptionHooks::OpenURL(const std::string& url) { return urlOpener_ && urlOpener_->OpenURL(url); }

void GameOptionHooks::LogEvent(const std::string& event) {
    if (AnalyticsManager::instance) AnalyticsManager::instance->LogEvent(event);
}
