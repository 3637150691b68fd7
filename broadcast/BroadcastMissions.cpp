/*
 * Carries progress from the player record to the main mission and the sub missions, then updates
 * the broadcast screen if one is live. The rules classes do the counting, and this code decides
 * from their results what to redraw. Screen steps are skipped when there is no window, while the
 * counting goes on.
 */
#include "broadcast/BroadcastMissions.h"

#include "broadcast/BroadcastAudienceHooks.h"
#include "broadcast/BroadcastWindow.h"
#include "broadcast/MainMissionRules.h"
#include "platform/UISprite.h"
#include "progression/LuckyBox.h"
#include "progression/SubMissions.h"

namespace {
constexpr size_t kMissionDot = 4;
}  // namespace

BroadcastMissions& BroadcastMissions::Shared() {
    static BroadcastMissions missions;
    return missions;
}

bool BroadcastMissions::ClaimMainMission() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->userData) return false;
    UserData& user = *gm->userData;
    if (!MainMissionRules::IsComplete(user)) return false;
    const MISSION kind = user.MainMission;
    const MainMissionRules::Reward reward = MainMissionRules::ClaimReward(user);
    if (reward.kind != REWARD::NONE) LuckyBox::OpenLuckyBoxOnlyResult(reward.kind, reward.amount, "");
    // Logged before EndMission, because the event still needs this mission's MainMissionMax from
    // the record.
    gm->Links().LogEvent("main_mission_clear", MainMissionRules::KindParameter(kind), user.MainMissionMax);
    MainMissionRules::EndMission(user);
    ++claimed;
    if (BroadcastWindow* w = BroadcastWindow::Instance) w->Update_MainMission();
    BroadcastWindow::Audience().UpdateMissionTime();
    return true;
}

void BroadcastMissions::CheckMainMissionComplete(UserData& user) {
    BroadcastWindow* w = BroadcastWindow::Instance;
    if (!w) return;
    const bool complete = MainMissionRules::IsComplete(user);
    w->Update_MainMissionComplete(complete);
    // This only lights the dot; an incomplete mission leaves its colour as it was. The size test
    // covers a list with no slot 4.
    if (complete && kMissionDot < w->spriteAlram.size() && w->spriteAlram[kMissionDot])
        w->spriteAlram[kMissionDot]->SetColor({255, 255, 255, 255});
}

void BroadcastMissions::CheckSubMissionComplete(UserData& user) {
    if (GameManager* gm = GameManager::Instance()) SubMissions::CheckSubMissionComplete(user, gm->dataTable);
}

void BroadcastMissions::OnProgressMissionForDelta(UserData& user, MISSION kind, int32_t delta) {
    // A true result from the rules leads to a redraw and a completion check; the sub missions
    // below are told of the progress either way.
    if (MainMissionRules::OnProgressDelta(user, kind, delta)) {
        if (BroadcastWindow* w = BroadcastWindow::Instance) w->Update_MainMission();
        CheckMainMissionComplete(user);
    }
    if (GameManager* gm = GameManager::Instance()) SubMissions::OnProgressDelta(user, gm->dataTable, kind, delta);
}

void BroadcastMissions::OnProgressMissionForAbsolute(UserData& user, MISSION kind, int32_t value) {
    if (MainMissionRules::OnProgressAbsolute(user, kind, value)) {
        if (BroadcastWindow* w = BroadcastWindow::Instance) w->Update_MainMission();
        CheckMainMissionComplete(user);
    }
    if (GameManager* gm = GameManager::Instance()) SubMissions::OnProgressAbsolute(user, gm->dataTable, kind, value);
}
