#pragma once
// The chat panel of the broadcast screen: ten reusable line objects under a clipping panel, run
// by the chat model every frame while isUpdate is on, and the toggle that cycles the panel
// between three saved heights. The rules live in ChatSimulation; this draws them.
#include <memory>
#include <string>
#include <vector>

#include "audience/ChatSimulation.h"
#include "core/Enums.h"
#include "platform/Singleton.h"
#include "platform/Vector3.h"

namespace platform {
class GameObject;
class UIPanel;
class UISprite;
}  // namespace platform

class ChatObj;
class ChatWorld;

class ChattingManager : public platform::Singleton<ChattingManager> {
public:
    // The chat's place on the broadcast screen: lines stack up from `root` (which gets the clip
    // panel and this component); `toggle` is the height toggle button, or null.
    static ChattingManager* Attach(platform::GameObject& root, platform::GameObject* toggle);

    // The world defaults to the live game (the broadcast screen, the player record).
    ChattingManager();
    explicit ChattingManager(std::unique_ptr<ChatWorld> world);
    ~ChattingManager() override;

    std::string chatResourceName = "ChatObj";
    std::vector<ChatObj*> chatObjList;
    platform::UIPanel* panelClipping = nullptr;
    platform::UISprite* spriteChatScale = nullptr;

    ChatSimulation& chat() { return *chat_; }
    const ChatSimulation& chat() const { return *chat_; }
    bool isUpdate() const { return chat_ && chat_->isUpdate; }
    void SetUpdate(bool on);

    void CalculationChattingSpeed() { chat_->CalculationChattingSpeed(); }
    void SendChatting(const std::string& _ment) { chat_->SendChatting(_ment); }
    void SendChatting(const std::string& _nick, const std::string& _ment) { chat_->SendChatting(_nick, _ment); }
    void SendChattingMission(const std::string& _nick, const std::string& _ment) {
        chat_->SendChattingMission(_nick, _ment);
    }
    std::string Get_RandomNick() { return chat_->Get_RandomNick(); }
    void ClearChatting();
    void UpdateFeverTime() { chat_->UpdateFeverTime(); }
    void DeActiveFeverTime() { chat_->DeActiveFeverTime(); }
    void UpdateEquipmentTime() { chat_->UpdateEquipmentTime(); }
    void UpdatePetTime() { chat_->UpdatePetTime(); }
    void UpdateInteriorTime() { chat_->UpdateInteriorTime(); }
    void UpdateCostumeTime() { chat_->UpdateCostumeTime(); }
    void UpdateUseItemTime() { chat_->UpdateUseItemTime(); }
    void UpdateMissionTime() { chat_->UpdateMissionTime(); }
    void UpdateCommunityTime() { chat_->UpdateCommunityTime(); }
    // The chance of an ordinary line: 2.5 % to open a donation for 10 jewels, none while one is open.
    void CalculationDonation(const std::string& _nick, const std::string& _ment);
    void OnClickChatScale();
    void UpdateChatScale();

    // Where a pool line's mission flies from: its parent's position plus the grandparent's.
    platform::Vector3 MissionStartPoint() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Sync(float dt);

    std::unique_ptr<ChatWorld> world_;
    std::unique_ptr<ChatSimulation> chat_;
};
