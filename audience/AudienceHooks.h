#pragma once
// What the broadcast screen asks of the audience layer: the chat's fever and item topics, the
// chat switch and the donation window. The streamer's parts of the interface stay as the
// broadcast screen's defaults until they are built.
#include "broadcast/BroadcastAudienceHooks.h"

class AudienceHooks : public BroadcastAudienceHooks {
public:
    void UpdateFeverTime() override;
    void DeActiveFeverTime() override;
    void UpdateUseItemTime() override;
    void SetChatUpdate(bool on) override;
    void UpdateMissionTime() override;
    void UpdateCostumeTime() override;
    void ClearChatting() override;
    void UpdateEquipmentTime() override;
    void UpdateInteriorTime() override;
    void UpdatePetTime() override;
    void CloseDonationWindow() override;
};
