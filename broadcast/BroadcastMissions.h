#pragma once
// The mission rules the player record reports to: the main-mission half counts the active
// mission and redraws the broadcast screen's banner; the sub missions are not built yet.
#include "core/GameManager.h"

class BroadcastMissions : public MissionHooks {
public:
    // The one the game installs in GameManager::missions.
    static BroadcastMissions& Shared();

    void CheckMainMissionComplete(UserData& user) override;
    void OnProgressMissionForDelta(UserData& user, MISSION kind, int32_t delta) override;
    void OnProgressMissionForAbsolute(UserData& user, MISSION kind, int32_t value) override;
};
