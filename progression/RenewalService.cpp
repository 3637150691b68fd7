/*
 * Carries out a renewal as one straight sequence on the shared user record. The permission check
 * comes before the first write, the record is reset next, and the data sets and money rates are
 * then worked out again from the reset record. The running bonuses and the counters come last
 * because they depend on those new rates.
 */
#include "progression/RenewalService.h"

#include "core/GameManager.h"
#include "progression/CareerRules.h"
#include "progression/ProgressionHooks.h"

bool RenewalService::Renew(GameManager& gm) {
    if (!gm.userData || !CareerRules::IsRenewalAllowed(*gm.userData)) return false;
    UserData& user = *gm.userData;
    user.Renewal();
    gm.CheckRenewalAchievement();
    gm.SetHobbyData();
    gm.SetManagerData();
    gm.SetCostumeData();
    gm.SetEquipmentData();
    gm.SetInteriorData();
    gm.SetPetData();
    user.UpdateMoneyPerTouch();
    user.UpdateMoneyPerSecond();
    user.OnProgressMissionForDelta(MISSION::Rebirth, 1);

    GameSceneLinks& links = gm.Links();
    // With no interior manager there is no room to reload or camera to move, and the renewal still
    // completes.
    if (links.HasInteriorManager()) {
        links.LoadRoom();
        links.MoveCameraToCurrentPosition();
    }
    ProgressionHooks& hooks = ProgressionHooks::Get();
    // A snack or fever running across the renewal would keep paying on the old level's rates.
    hooks.ApplyMoneyPerSeconForBuff();
    hooks.ApplyMoneyPerTouchForBuff();
    hooks.ApplyMoneyPerTouchForFever();
    hooks.UpdateUIMoney();
    hooks.UpdateUIBroadcastLevel();
    hooks.UpdateUITouchMoney();
    hooks.UpdateUISecondMoney();
    hooks.UpdateUICareerPoint();
    hooks.UpdateUIViewer();
    hooks.ClearChatting();
    links.LogEvent("new_broadcast");
    return true;
}
