#include "game/GameCloudScreen.h"

#include <algorithm>

#include "broadcast/BroadcastAudienceHooks.h"
#include "broadcast/BroadcastWindow.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "progression/AchievementWindow.h"
#include "progression/LeaderboardWindow.h"
#include "shell/LOCALIZINGWORD.h"
#include "shell/LanguageMGR.h"
#include "shell/MessageWindow.h"

namespace {

std::string Word(LOCALIZINGWORD word) {
    const LanguageMGR* words = LanguageMGR::Instance();
    return words ? words->Get_LocalizingWord(word) : std::string();
}

}  // namespace

GameCloudScreen::GameCloudScreen(platform::Engine& engine, platform::Window& window, CoverPainter painter)
    : engine_(&engine), window_(&window), painter_(std::move(painter)) {}

void GameCloudScreen::ShowToast(Toast toast) {
    // The waits block the screen until the operation ends; the endings replace them.
    switch (toast) {
        case Toast::Saving:
            MessageWindow::OpenWindowShortMsg(Word(LOCALIZINGWORD::UI_DATA_SAVING), true, MessageWindow::kInfinite, true,
                                              true);
            break;
        case Toast::Loading:
            MessageWindow::OpenWindowShortMsg(Word(LOCALIZINGWORD::UI_DATA_LOADING), true, MessageWindow::kInfinite, true,
                                              true);
            break;
        case Toast::Saved:
            MessageWindow::OpenWindowShortMsg(Word(LOCALIZINGWORD::UI_DATA_SAVED), true, 1.5f, false, false);
            break;
        case Toast::Loaded:
            MessageWindow::OpenWindowShortMsg(Word(LOCALIZINGWORD::UI_DATA_LOADED), true, 1.5f, false, false);
            break;
        case Toast::Failed:
            MessageWindow::OpenWindowShortMsg(Word(LOCALIZINGWORD::UI_DATA_FAILED), true, 2.5f, false, false);
            break;
        case Toast::SignedOut:
            MessageWindow::OpenWindowShortMsg(Word(LOCALIZINGWORD::UI_DATA_SIGNED_OUT), true, 2.5f, false, false);
            break;
    }
}

void GameCloudScreen::EndToast() {
    if (MessageWindow* toast = MessageWindow::Instance()) toast->isTerminated = true;
}

void GameCloudScreen::ShowWaiting(bool waiting) {
    if (MessageWindow* toast = MessageWindow::Instance()) toast->SetWaiting(waiting);
}

std::vector<uint8_t> GameCloudScreen::CoverPng(float /*width*/, float /*height*/) {
    // The whole frame, scaled into the cover: the screen rectangle is in interface units, not
    // pixels, so reading that many pixels would take only a corner of the screen.
    if (!painter_) return {};
    // Drawn small, at the screen's shape: a full-size frame drawn in software only to be shrunk
    // to 80 x 128 held the frame that pressed "save" for tens of milliseconds.
    const platform::PixelSize screen = window_->RenderResolution();
    const float scale = screen.height > 0 ? std::min(1.0f, kCoverDrawHeight / static_cast<float>(screen.height)) : 1.0f;
    const platform::PixelSize small{std::max(1, static_cast<int>(static_cast<float>(screen.width) * scale + 0.5f)),
                                    std::max(1, static_cast<int>(static_cast<float>(screen.height) * scale + 0.5f))};
    return painter_(engine_->DrawNow(), small);
}

void GameCloudScreen::StopChat() { BroadcastWindow::Audience().SetChatUpdate(false); }

void GameCloudScreen::HideTransition() {
    if (BroadcastWindow* w = BroadcastWindow::Instance; w && w->objTransition) w->objTransition->SetActive(false);
}

void GameCloudScreen::ShowTransition() {
    // Darkens over the rebuild and clears again on its own.
    if (BroadcastWindow* w = BroadcastWindow::Instance) w->PlayTransition();
}

void GameCloudScreen::RebuildRoomAndScreen() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->userData) return;
    BroadcastAudienceHooks& audience = BroadcastWindow::Audience();
    audience.Load_Room();
    audience.Change_CameraPosition(gm->userData->cameraPos);
    if (BroadcastWindow* w = BroadcastWindow::Instance) w->OnProcessClearForDataLoad();
}

void GameCloudScreen::RestartChat() {
    GameManager* gm = GameManager::Instance();
    BroadcastAudienceHooks& audience = BroadcastWindow::Audience();
    audience.ClearChatting();
    // The restored game's questions start over too, not only its reactions.
    audience.UpdateCommunityTime();
    if (gm && gm->userData && gm->userData->MainMission == MISSION::NONE) audience.UpdateMissionTime();
}

void GameCloudScreen::PlayBye() { BroadcastWindow::Audience().ChangeAnimation(Animations::Bye); }

void GameCloudScreen::ShowAchievements() { AchievementWindow::Open(); }

void GameCloudScreen::ShowLeaderboard() { LeaderboardWindow::Open(); }
