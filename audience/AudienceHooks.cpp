/*
 * Passes requests from the broadcast screen on to the chat, the donation window, the game
 * services, the streamer, the balloon, the room and the tutorial. The object holds no pointers of
 * its own: a hook looks its target up at the moment of the call. A target that does not exist
 * makes the call a silent no-op, so the screen may call before a manager is created or after it is
 * gone.
 */
#include "audience/AudienceHooks.h"

#include "services/GameServicesManager.h"

#include "audience/CharacterManager.h"
#include "audience/ChattingManager.h"
#include "audience/Donation.h"
#include "audience/InteriorManager.h"
#include "audience/SpeechBalloon.h"
#include "audience/TutorialRunner.h"
#include "broadcast/BroadcastWindow.h"

void AudienceHooks::UpdateFeverTime() {
    // The pointer is fetched once and used for both the test and the call, the pattern followed by
    // the other manager hooks below.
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

void AudienceHooks::UpdateCommunityTime() {
    if (ChattingManager* c = ChattingManager::Instance()) c->UpdateCommunityTime();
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

void AudienceHooks::PostLeaderboardScore(int64_t score) {
    if (GameServicesManager::instance) GameServicesManager::instance->Send_Leaderboard(score);
}

// Lets the screen tell a missing streamer apart from a request that was carried out, since the
// hooks below return nothing.
bool AudienceHooks::HasCharacterManager() const { return CharacterManager::Instance() != nullptr; }

void AudienceHooks::ChangeAnimation(Animations ani) {
    if (CharacterManager* cm = CharacterManager::Instance()) cm->ChangeAnimation(ani);
}

void AudienceHooks::OnOffEmotion(Emotions emotion, bool on) {
    if (CharacterManager* cm = CharacterManager::Instance()) cm->OnOffEmotion(emotion, on);
}

void AudienceHooks::Start_PetAnimationLoop(PetAnimations ani) {
    if (CharacterManager* cm = CharacterManager::Instance()) cm->Start_PetAnimationLoop(ani);
}

void AudienceHooks::End_PetAnimationLoop() {
    if (CharacterManager* cm = CharacterManager::Instance()) cm->End_PetAnimationLoop();
}

void AudienceHooks::CharacterUpdateFunc() {
    if (CharacterManager* cm = CharacterManager::Instance()) cm->UpdateFunc();
}

void AudienceHooks::SetWaitIdleAnimation(float seconds) {
    // AnimatorController writes this same field when a watched gesture ends, so a value set here
    // lasts only until then at the latest if a watch is running.
    if (CharacterManager* cm = CharacterManager::Instance()) cm->waitIdleAnimation = seconds;
}

void AudienceHooks::OpenSpeechBalloon(const std::string& text, int32_t type, float time) {
    // The number is cast to BalloonType without a range check, so the caller must pass a value of
    // that enumeration.
    if (SpeechBalloon::Instance) SpeechBalloon::Instance->OpenSpeechBalloon(static_cast<BalloonType>(type), text, time, false);
}

void AudienceHooks::StopSpeechBalloon() {
    // Only raises a flag on the balloon; nothing is closed within this call.
    if (SpeechBalloon::Instance) SpeechBalloon::Instance->isTerminated = true;
}

void AudienceHooks::Change_CameraPosition(Camera_Position pos) {
    if (InteriorManager* im = InteriorManager::Instance()) im->Change_CameraPosition(pos);
}

// None in use (index = the list's length) leaves the room as it is.
void AudienceHooks::Load_Monitor(int32_t equipment) {
    // Valid indexes run from 0 to END - 1. Were END 5, 4 would be loaded while 5 and -1 would
    // return before the room is touched.
    if (equipment < 0 || equipment >= ToInt(EQUIPMENT::END)) return;
    if (InteriorManager* im = InteriorManager::Instance()) im->Load_Monitor(equipment);
}

void AudienceHooks::Load_Room() {
    if (InteriorManager* im = InteriorManager::Instance()) im->Load_Room();
}

void AudienceHooks::Load_Pet(int32_t pet) {
    // The same rule as for monitors: with no pet in use, the index equal to END changes nothing.
    if (pet < 0 || pet >= ToInt(PET::END)) return;
    if (InteriorManager* im = InteriorManager::Instance()) im->Load_Pet(pet);
}

void AudienceHooks::StartTutorialSequence() {
    // StartOn takes the window by reference, so the pointer has to be tested before it is
    // dereferenced.
    if (BroadcastWindow::Instance) TutorialRunner::StartOn(*BroadcastWindow::Instance);
}
