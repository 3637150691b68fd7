#pragma once
// The mission rules the player record reports to: the main-mission half counts the active
// mission and redraws the broadcast screen's banner; then the repeating sub missions count.
#include "core/GameManager.h"

class BroadcastMissions : public MissionHooks {
public:
    // The one the game installs in GameManager::missions.
    static BroadcastMissions& Shared();

    // The claim of a completed main mission: the reward through the reward window, the
    // analytics event, the mission ends (saved), the banner slides out and the chat may post the
    // next one. False (and nothing changes) while the mission is not complete.
    static bool ClaimMainMission();
    // Missions claimed in this run (a statistic for the simulation).
    inline static int64_t claimed = 0;

    void CheckMainMissionComplete(UserData& user) override;
    void CheckSubMissionComplete(UserData& user) override;
    void OnProgressMissionForDelta(UserData& user, MISSION kind, int32_t delta) override;
    void OnProgressMissionForAbsolute(UserData& user, MISSION kind, int32_t value) override;
};
