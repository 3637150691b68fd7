/*
 * Answers the chat model's questions from the running game and passes its requests on. The player
 * record, the manager and the broadcast window are looked up on each call, since any of them may
 * be absent; the reads then fall back to neutral values such as zero viewers or no mission.
 * Donation chances return to the ChattingManager that owns this object, so the stored reference
 * stays valid for as long as this object lives.
 */
#include "audience/GameChatWorld.h"

#include <algorithm>
#include <limits>

#include "audience/ChattingManager.h"
#include "broadcast/BroadcastAudienceHooks.h"
#include "broadcast/BroadcastWindow.h"
#include "broadcast/MainMissionRules.h"
#include "core/GameManager.h"
#include "core/GetRandomVar.h"
#include "shell/MissionRows.h"
#include "shell/PopupManager.h"

namespace {
UserData* User() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->userData ? gm->userData.get() : nullptr;
}
}  // namespace

int32_t GameChatWorld::ViewerTotal() const {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->userData) return 0;
    // Added in 64 bits so that large counts cannot wrap: 2,000,000,000 + 500,000,000 is cut to
    // 2,147,483,647, and a negative sum becomes 0.
    const int64_t n = int64_t{gm->userData->Viewers()} + gm->GetTotalView();
    return static_cast<int32_t>(std::clamp<int64_t>(n, 0, std::numeric_limits<int32_t>::max()));
}

int32_t GameChatWorld::Viewers() const {
    const UserData* u = User();
    return u ? u->Viewers() : 0;
}

bool GameChatWorld::IsFeverOn() const { return BroadcastWindow::Instance && BroadcastWindow::Instance->IsFeverOn(); }

int32_t GameChatWorld::Language() const {
    GameManager* gm = GameManager::Instance();
    return gm ? ToInt(gm->gameData.nLanguage) : 0;
}

MISSION GameChatWorld::MainMission() const {
    const UserData* u = User();
    return u ? u->MainMission : MISSION::NONE;
}

int32_t GameChatWorld::MainMissionFirstStep() const {
    const UserData* u = User();
    return u ? u->MainMissionFirstStep : 0;
}

MISSION GameChatWorld::ChooseMainMission() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->userData) return MISSION::NONE;
    // The choice of mission affects play, so it draws from the game's random numbers, not the
    // cosmetic ones.
    return MainMissionRules::IssueNext(*gm->userData, gm->dataTable,
                                       [](int32_t min, int32_t max) { return GetRandomVar::Range(min, max); });
}

// The new mission is read back from the player record, so ChooseMainMission must have run before
// this.
void GameChatWorld::OnMainMissionIssued(int32_t poolIndex) {
    UserData* u = User();
    if (!u) return;
    const PopupManager* popups = PopupManager::Instance();
    if (popups && popups->nPopupType == POPUP::Mission)
        if (auto* missions = dynamic_cast<MissionRows*>(popups->uwPopup)) missions->Setting_MainMission();
    BroadcastWindow* w = BroadcastWindow::Instance;
    if (w && u->MainMission == MISSION::CollectViewer) w->UpdateUIViewer();
    (void)poolIndex;
    // The banner starts from the chat panel's own point, the same for every pool line, which is
    // why the index goes unused.
    if (w) w->Setting_MainMission(owner_.MissionStartPoint());
    u->CheckSubMissionComplete();
}

// NONE skips the gesture or the expression, but the balloon opens in every case.
void GameChatWorld::Answer(Animations ani, Emotions emotion, int32_t balloonType, const std::string& text,
                           float seconds) {
    BroadcastAudienceHooks& streamer = BroadcastWindow::Audience();
    if (ani != Animations::NONE) streamer.ChangeAnimation(ani);
    if (emotion != Emotions::NONE) streamer.OnOffEmotion(emotion, true);
    streamer.OpenSpeechBalloon(text, balloonType, seconds);
}

void GameChatWorld::CalculationDonation(const std::string& nick, const std::string& ment) {
    owner_.CalculationDonation(nick, ment);
}

float GameChatWorld::Range(float min, float max) { return GetRandomVar::Range(min, max); }
// An empty range gives 0 instead of a draw, so a caller must check that its list has entries
// before using the index.
int32_t GameChatWorld::Index(int32_t n) { return n <= 0 ? 0 : GetRandomVar::Cosmetic::Range(0, n); }
int32_t GameChatWorld::Weighted(std::span<const int32_t> weights) { return GetRandomVar::Get_RandomIndex(weights); }
// The same draw as Weighted; the two are separate in the interface so that another world can
// script them independently.
int32_t GameChatWorld::PickKind(std::span<const int32_t> weights) { return GetRandomVar::Get_RandomIndex(weights); }
float GameChatWorld::Chance() { return GetRandomVar::Range(0.0f, 1.0f); }
