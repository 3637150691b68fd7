#pragma once
// What the reward window and the roulette ask of the broadcast screen, the chat and the
// streamer. The broadcast screen installs its implementation in Instance while it exists;
// without one these calls do nothing, so rewards are still granted and saved. A member the
// installed implementation does not override logs once that its part is not built.
#include <cstdint>

#include "core/Decimal.h"
#include "core/Enums.h"
#include "platform/NotBuilt.h"
#include "platform/Vector3.h"

class ProgressionHooks {
public:
    inline static ProgressionHooks* Instance = nullptr;
    // The installed implementation, or one shared stand-in that does nothing.
    static ProgressionHooks& Get() {
        static ProgressionHooks none;
        return Instance ? *Instance : none;
    }

    virtual ~ProgressionHooks() = default;

    // The flying money or jewel icons of a gain, starting at pos (design units from the
    // screen centre: where the reward picture is).
    virtual void OnProcessGetItems(Datas /*_data*/, const Decimal& /*_amount*/, platform::Vector3 /*_pos*/) {
        notBuilt_.Note("OnProcessGetItems");
    }
    virtual void UpdateUIMoney() { notBuilt_.Note("UpdateUIMoney"); }
    virtual void UpdateUIJewel() { notBuilt_.Note("UpdateUIJewel"); }
    virtual void UpdateUICareerPoint() { notBuilt_.Note("UpdateUICareerPoint"); }
    virtual void UpdateUITouchMoney() { notBuilt_.Note("UpdateUITouchMoney"); }
    virtual void UpdateUISecondMoney() { notBuilt_.Note("UpdateUISecondMoney"); }
    virtual void UpdateUIBroadcastLevel() { notBuilt_.Note("UpdateUIBroadcastLevel"); }
    virtual void UpdateUIViewer() { notBuilt_.Note("UpdateUIViewer"); }
    // Running snack buffs and the fever follow a changed base rate.
    virtual void ApplyMoneyPerSeconForBuff() { notBuilt_.Note("ApplyMoneyPerSeconForBuff"); }
    virtual void ApplyMoneyPerTouchForBuff() { notBuilt_.Note("ApplyMoneyPerTouchForBuff"); }
    virtual void ApplyMoneyPerTouchForFever() { notBuilt_.Note("ApplyMoneyPerTouchForFever"); }
    // Lights the hobby button's alarm dot when it is not lit.
    virtual void ShowHobbyAlarm() { notBuilt_.Note("ShowHobbyAlarm"); }
    // The chat restarts its item topic timer.
    virtual void UpdateUseItemTime() { notBuilt_.Note("UpdateUseItemTime"); }
    // The chat restarts its costume topic timer (a costume was put on).
    virtual void UpdateCostumeTime() { notBuilt_.Note("UpdateCostumeTime"); }
    // The chat empties (a renewal starts the broadcast over).
    virtual void ClearChatting() { notBuilt_.Note("ClearChatting"); }
    // The screen's transition overlay plays from the start.
    virtual void PlayTransition() { notBuilt_.Note("PlayTransition"); }

    // The streamer, for the roulette's show.
    virtual bool IsFeverRunning() const {
        notBuilt_.Note("IsFeverRunning");
        return false;
    }
    // emotion < 0: no emotion.
    virtual void PlayCharacterAnimation(int32_t /*_animation*/, int32_t /*_emotion*/) {
        notBuilt_.Note("PlayCharacterAnimation");
    }

    // The menus. The room shows what is in use (the monitor, the room with the current camera
    // position, the pet; index = the list's length when none is) and the chat restarts that
    // topic's timer.
    virtual void LoadMonitor(int32_t /*_equipment*/) { notBuilt_.Note("LoadMonitor"); }
    virtual void LoadRoom() { notBuilt_.Note("LoadRoom"); }
    virtual void LoadPet(int32_t /*_pet*/) { notBuilt_.Note("LoadPet"); }
    virtual void UpdateEquipmentTime() { notBuilt_.Note("UpdateEquipmentTime"); }
    virtual void UpdateInteriorTime() { notBuilt_.Note("UpdateInteriorTime"); }
    virtual void UpdatePetTime() { notBuilt_.Note("UpdatePetTime"); }
    // The hobby window is open: its button's dot goes out.
    virtual void HideHobbyAlarm() { notBuilt_.Note("HideHobbyAlarm"); }
    // Clears the profile button's dot (the profile was looked at).
    virtual void HideAbilityAlarm() { notBuilt_.Note("HideAbilityAlarm"); }
    // The upload button's dot: lit while a recorded video waits to be edited or uploaded.
    virtual void SetUploadAlarm(bool /*_lit*/) { notBuilt_.Note("SetUploadAlarm"); }
    // The mission button's dot: lit while something can be claimed.
    virtual void SetMissionAlarm(bool /*_lit*/) { notBuilt_.Note("SetMissionAlarm"); }
    // The cooldown of the sub missions' with-ad reward, which the broadcast screen counts down.
    virtual float MissionAdsTime() const {
        notBuilt_.Note("MissionAdsTime");
        return 0;
    }
    virtual void SetMissionAdsTime(float /*_seconds*/) { notBuilt_.Note("SetMissionAdsTime"); }

private:
    platform::NotBuilt notBuilt_{"ProgressionHooks"};
};
