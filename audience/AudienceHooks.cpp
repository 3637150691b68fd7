#include "audience/AudienceHooks.h"

#include "audience/ChattingManager.h"
#include "audience/Donation.h"

void AudienceHooks::UpdateFeverTime() {
    if (ChattingManager* c = ChattingManager::Instance()) c->UpdateFeverTime();
}

void AudienceHooks::DeActiveFeverTime() {
    if (ChattingManager* c = ChattingManager::Instance()) c->DeActiveFeverTime();
}

void AudienceHooks::UpdateUseItemTime() {
    if (ChattingManager* c = ChattingManager::Instance()) c->UpdateUseItemTime();
}

void AudienceHooks::SetChatUpdate(bool on) {
    if (ChattingManager* c = ChattingManager::Instance()) c->SetUpdate(on);
}

void AudienceHooks::UpdateMissionTime() {
    if (ChattingManager* c = ChattingManager::Instance()) c->UpdateMissionTime();
}

void AudienceHooks::UpdateCostumeTime() {
    if (ChattingManager* c = ChattingManager::Instance()) c->UpdateCostumeTime();
}

void AudienceHooks::ClearChatting() {
    if (ChattingManager* c = ChattingManager::Instance()) c->ClearChatting();
}

void AudienceHooks::UpdateEquipmentTime() {
    if (ChattingManager* c = ChattingManager::Instance()) c->UpdateEquipmentTime();
}

void AudienceHooks::UpdateInteriorTime() {
    if (ChattingManager* c = ChattingManager::Instance()) c->UpdateInteriorTime();
}

void AudienceHooks::UpdatePetTime() {
    if (ChattingManager* c = ChattingManager::Instance()) c->UpdatePetTime();
}

void AudienceHooks::CloseDonationWindow() {
    if (Donation::Instance) Donation::Instance->Close();
}
