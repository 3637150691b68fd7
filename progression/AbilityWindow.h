#pragma once
// The profile window: the nickname, the career statistics, the costume bonuses and the renewal
// on the profile page; the eight costumes to wear on the costume page. CareerRules,
// NicknameRules, Wardrobe and RenewalService decide; this draws.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Coroutine.h"
#include "progression/MenuBuild.h"
#include "progression/MenuWindow.h"
#include "progression/WindowParts.h"

enum class ABILITY_MENU : int32_t { PROFILE = 0, COSTUME = 1, END = 2 };

class AbilityWindow : public MenuWindow {
public:
    menu::Frame frame;
    platform::GameObject* objProfile = nullptr;  // the profile page
    platform::GameObject* objConfirm = nullptr;  // the renewal question
    platform::UISprite* sprProfile = nullptr;
    platform::UILabel* lblNickName = nullptr;
    platform::UILabel* lblTotalPlayTime = nullptr;
    platform::UILabel* lblTotalTouchCount = nullptr;
    platform::UILabel* lblTotalNewCast = nullptr;
    platform::UILabel* lblRP = nullptr;
    platform::UILabel* lblGetOneSecond = nullptr;
    platform::UILabel* lblGetOneTouch = nullptr;
    platform::UILabel* labelimit = nullptr;
    platform::UILabel* lblConfirm = nullptr;
    platform::UISprite* spriteRenewalBG = nullptr;
    platform::UISprite* spriteRenewalIcon = nullptr;
    parts::Button btnRenewal, btnChangeCostume, btnEditNick, btnConfirmOk, btnConfirmCancel;
    std::vector<menu::Row> CostumeList;
    ABILITY_MENU nMenuType = ABILITY_MENU::PROFILE;
    int32_t nFocusIndex = 0;

    void SetMenu(ABILITY_MENU menu);
    // Highlights the costume row (locked rows cannot be focused).
    void CheckFocus(int32_t useIdx);
    void OnClickChangeCostume();
    // Wears the costume of the row when it is owned.
    void OnClickApplyCostume(int32_t idx);
    // Asks before renewing, or says the level is too low.
    void OnClickRenewal();
    void OnClickConfirmRenewal();
    void OnClickCancelRenewal();
    // Starts or finishes the nickname edit.
    void OnClickUpdateNickName();
    bool IsEditingNick() const { return editingNick_; }
    bool IsRenewing() const { return renewing_; }
    const std::string& NickEdit() const { return nickEdit_; }
    // Typed text and the backspace while the nickname is edited.
    void TypeText(std::string_view text);
    void Backspace();
    // Back: the question, the edit and the costume page close first; true when it went there.
    bool WaitClose();
    bool OnBackKey() override { return WaitClose(); }
    void Close() override;
    void OnClickBackScreen() override;
    // Redraws the statistics, bonuses and the renewal box.
    void SetProfile();

    std::string_view WindowName() const override { return "Ability"; }
    void Start() override;
    void Update() override;

    // The resource "Ability".
    static void Build(platform::GameObject& root);

private:
    platform::Co crtTotalBroadcastTime();
    platform::Co Co_Renewal();
    void SetCostumeRow(int32_t idx);
    void ShowNick();

    bool editingNick_ = false;
    std::string nickEdit_;
    bool renewing_ = false;
    float pendingGlide_ = -1;  // where the costume list glides to on the next frame
    platform::UILabel* lblRenewalTitle_ = nullptr;
    platform::UILabel* lblRenewalMent_ = nullptr;
};
