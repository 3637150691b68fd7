/*
 * Gives the root object one interface to the shell, the broadcast screen, the streamer's scene,
 * ads and analytics, so it need not know their classes. The calls are passed straight on to shared
 * instances or static functions, and no state is kept here. Where an instance is looked up and
 * found missing, a command does nothing and a query answers false or null, which lets the root
 * object call before everything is built.
 */
#include "game/ShellSceneLinks.h"

#include "audience/AudienceScene.h"
#include "audience/ChattingManager.h"
#include "audience/StreamerScene.h"
#include "audience/TutorialWindow.h"
#include "broadcast/BroadcastWindow.h"
#include "platform/GameObject.h"
#include "services/AdNetworkRouting.h"
#include "services/AnalyticsManager.h"
#include "shell/LanguageMGR.h"
#include "shell/MessageWindow.h"
#include "shell/SoundManager.h"
#include "shell/SoundSources.h"

void ShellSceneLinks::StartSoundSources(platform::GameObject& root) {
    auto* sources = root.GetComponent<SoundSources>();
    // Reuses the component if the root already has one, so repeated calls do not add more, though
    // each starts Init again.
    if (!sources) sources = root.AddComponent<SoundSources>();
    sources->StartCoroutine(sources->Init(), "Init");
}

void ShellSceneLinks::SettingLanguage() {
    if (const LanguageMGR* words = LanguageMGR::Instance()) words->SettingValues_LanguageType();
}

void ShellSceneLinks::AddSound_Effect(SOUNDENUM::EFFECTS id, bool force) {
    if (SoundManager* sound = SoundManager::Instance()) sound->AddSound_Effect(id, force);
}

void ShellSceneLinks::OpenBroadcastWindow() {
    // The window has to be opened first, since the audience scene attaches itself to it.
    BroadcastWindow::OpenForPlay();
    AudienceScene::AttachToBroadcastWindow();
}

bool ShellSceneLinks::HasChattingManager() const { return ChattingManager::Instance() != nullptr; }

void ShellSceneLinks::StartChatting() {
    if (ChattingManager* chat = ChattingManager::Instance()) chat->SetUpdate(true);
}

void ShellSceneLinks::OpenTutorialWindow() { TutorialWindow::OpenWindow(); }

platform::Transform* ShellSceneLinks::BroadcastDefaultPanel() {
    // Null while no broadcast window exists, so the caller must check before using it as a parent.
    return BroadcastWindow::Instance ? BroadcastWindow::Instance->objPanelDefault : nullptr;
}

void ShellSceneLinks::OpenWindowShortMsg(int32_t word) {
    const LanguageMGR* words = LanguageMGR::Instance();
    // The interface passes the word as a plain integer, which must be a LOCALIZINGWORD value.
    // Without a word table the text is empty, but the message still opens.
    const std::string text = words ? words->Get_LocalizingWord(static_cast<LOCALIZINGWORD>(word)) : std::string();
    MessageWindow::OpenWindowShortMsg(text, false, 1, false, false);
}

// The two ad calls pick the network: this one uses the first, ShowPlacementAd the second.
bool ShellSceneLinks::ShowRewardBasedVideo() { return ShowFirstNetworkAd(); }

bool ShellSceneLinks::ShowPlacementAd() { return ShowSecondNetworkAd(); }

void ShellSceneLinks::LogEvent(const std::string& event) {
    // Events logged before the title has started the analytics manager are dropped, not queued.
    if (AnalyticsManager::instance) AnalyticsManager::instance->LogEvent(event);
}

void ShellSceneLinks::LogEvent(const std::string& event, const std::string& parameter, int32_t value) {
    if (AnalyticsManager::instance) AnalyticsManager::instance->LogEvent(event, parameter, value);
}

// The two Has queries let the root object find out whether the character or room manager exists
// before it asks for more.
bool ShellSceneLinks::HasCharacterManager() const { return StreamerScene::HasCharacterManager(); }
void ShellSceneLinks::CreateCharacter() { StreamerScene::CreateCharacter(); }
bool ShellSceneLinks::HasInteriorManager() const { return StreamerScene::HasInteriorManager(); }
void ShellSceneLinks::LoadRoom() { StreamerScene::LoadRoom(); }
void ShellSceneLinks::ShowTutorialFloor() { StreamerScene::ShowTutorialFloor(); }
void ShellSceneLinks::MoveCameraToCurrentPosition() { StreamerScene::MoveCameraToCurrentPosition(); }
void ShellSceneLinks::Greet(int32_t index) { StreamerScene::Greet(index); }
