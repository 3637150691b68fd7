#pragma once
// What the reward window and the roulette ask of the broadcast screen, the chat and the
// streamer. The broadcast screen installs its implementation in Instance while it exists;
// without one these calls do nothing, so rewards are still granted and saved.
#include <cstdint>

#include "core/Decimal.h"
#include "core/Enums.h"
#include "platform/Vector3.h"

class ProgressionHooks {
public:
    inline static ProgressionHooks* Instance = nullptr;

    virtual ~ProgressionHooks() = default;

    // The flying money or jewel icons of a gain, starting at pos (design units from the
    // screen centre: where the reward picture is).
    virtual void OnProcessGetItems(Datas /*_data*/, const Decimal& /*_amount*/, platform::Vector3 /*_pos*/) {}
    virtual void UpdateUIMoney() {}
    virtual void UpdateUIJewel() {}
    virtual void UpdateUICareerPoint() {}
    virtual void UpdateUITouchMoney() {}
    virtual void UpdateUISecondMoney() {}
    virtual void UpdateUIBroadcastLevel() {}
    virtual void UpdateUIViewer() {}
    // Running snack buffs and the fever follow a changed base rate.
    virtual void ApplyMoneyPerSeconForBuff() {}
    virtual void ApplyMoneyPerTouchForBuff() {}
    virtual void ApplyMoneyPerTouchForFever() {}
    // Lights the hobby button's alarm dot when it is not lit.
    virtual void ShowHobbyAlarm() {}
    // The chat restarts its item topic timer.
    virtual void UpdateUseItemTime() {}
    // The chat restarts its costume topic timer (a costume was put on).
    virtual void UpdateCostumeTime() {}
    // The chat empties (a renewal starts the broadcast over).
    virtual void ClearChatting() {}
    // The screen's transition overlay plays from the start.
    virtual void PlayTransition() {}

    // The streamer, for the roulette's show.
    virtual bool IsFeverRunning() const { return false; }
    // emotion < 0: no emotion.
    virtual void PlayCharacterAnimation(int32_t /*_animation*/, int32_t /*_emotion*/) {}
};
