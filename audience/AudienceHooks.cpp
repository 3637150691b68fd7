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

void AudienceHooks::CloseDonationWindow() {
    if (Donation::Instance) Donation::Instance->Close();
}
