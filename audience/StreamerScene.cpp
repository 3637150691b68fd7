/*
 * Forwards scene steps to the character, interior and balloon objects, looking each up at the
 * moment of the call and skipping it when absent. LoadRoom and ShowTutorialFloor mirror each
 * other: each shows one of room and backdrop and hides the other.
 */
#include "audience/StreamerScene.h"

#include <string>

#include "audience/CharacterManager.h"
#include "audience/InteriorManager.h"
#include "audience/SpeechBalloon.h"
#include "platform/GameObject.h"
#include "shell/LanguageMGR.h"

bool StreamerScene::HasCharacterManager() { return CharacterManager::Instance() != nullptr; }

void StreamerScene::CreateCharacter() {
    if (CharacterManager* cm = CharacterManager::Instance()) cm->CreateCharacter();
}

bool StreamerScene::HasInteriorManager() { return InteriorManager::Instance() != nullptr; }

void StreamerScene::LoadRoom() {
    InteriorManager* im = InteriorManager::Instance();
    if (!im) return;
    im->Load_Room();
    // Needed after ShowTutorialFloor, which may have switched the room off.
    if (im->RoomObj) im->RoomObj->SetActive(true);
    if (im->objTutorialPlane) im->objTutorialPlane->SetActive(false);
}

void StreamerScene::ShowTutorialFloor() {
    InteriorManager* im = InteriorManager::Instance();
    if (!im) return;
    if (im->RoomObj) im->RoomObj->SetActive(false);
    if (im->objTutorialPlane) im->objTutorialPlane->SetActive(true);
}

void StreamerScene::MoveCameraToCurrentPosition() {
    // Passes the stored viewpoint back in, which puts the camera in place again without changing
    // the choice.
    if (InteriorManager* im = InteriorManager::Instance()) im->Change_CameraPosition(im->cameraPos);
}

// Index 0 asks for GREETING_MENT_1. Without a LanguageMGR the text is empty, and a tutorial line
// on screen keeps its balloon; the wave is played in both cases.
void StreamerScene::Greet(int32_t index) {
    const LanguageMGR* words = LanguageMGR::Instance();
    const std::string text = words ? words->Get_LocalizingWord("GREETING_MENT_" + std::to_string(index + 1)) : std::string();
    if (SpeechBalloon::Instance) SpeechBalloon::Instance->OpenSpeechBalloon(BalloonType::Type1, text, 1, false);
    if (CharacterManager* cm = CharacterManager::Instance()) cm->ChangeAnimation(Animations::Bye);
}
