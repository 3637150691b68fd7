#include "broadcast/BroadcastMissions.h"

#include "broadcast/BroadcastWindow.h"
#include "broadcast/MainMissionRules.h"
#include "platform/UISprite.h"

namespace {
constexpr size_t kMissionDot = 4;
}  // namespace

BroadcastMissions& BroadcastMissions::Shared() {
    static BroadcastMissions missions;
    return missions;
}

void BroadcastMissions::CheckMainMissionComplete(UserData& user) {
    BroadcastWindow* w = BroadcastWindow::Instance;
    if (!w) return;
    const bool complete = MainMissionRules::IsComplete(user);
    w->Update_MainMissionComplete(complete);
    if (complete && kMissionDot < w->spriteAlram.size() && w->spriteAlram[kMissionDot])
        w->spriteAlram[kMissionDot]->SetColor({255, 255, 255, 255});
}

void BroadcastMissions::OnProgressMissionForDelta(UserData& user, MISSION kind, int32_t delta) {
    if (!MainMissionRules::OnProgressDelta(user, kind, delta)) return;
    if (BroadcastWindow* w = BroadcastWindow::Instance) w->Update_MainMission();
    CheckMainMissionComplete(user);
}

void BroadcastMissions::OnProgressMissionForAbsolute(UserData& user, MISSION kind, int32_t value) {
    if (!MainMissionRules::OnProgressAbsolute(user, kind, value)) return;
    if (BroadcastWindow* w = BroadcastWindow::Instance) w->Update_MainMission();
    CheckMainMissionComplete(user);
}
