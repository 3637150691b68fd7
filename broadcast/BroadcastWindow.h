#pragma once
// The main play screen: the live stream with its counters, menus, gauges and items. Its
// per-frame step is the game's clock: it pays the per-second income, runs the level-up repeat,
// the snack buffs and automatic taps, the fever, the cooldowns, reads the taps, runs the
// per-frame functions others registered, and hands finished ad results to the root object.
// Nothing earns money or advances a timer while this step does not run.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "broadcast/BroadcastAudienceHooks.h"
#include "broadcast/BroadcastRules.h"
#include "broadcast/UpdateFuntionList.h"
#include "core/Decimal.h"
#include "core/Enums.h"
#include "core/GameManager.h"
#include "platform/DrawList.h"
#include "platform/Vector3.h"
#include "progression/ProgressionHooks.h"
#include "shell/BroadcastPopupHooks.h"
#include "shell/POPUP.h"
#include "shell/UI_Window.h"

namespace platform {
class GameObject;
class Transform;
class TweenAlpha;
class TweenPosition;
class TweenScale;
class UILabel;
class UIProgressBar;
class UISprite;
class UIWidget;
}  // namespace platform


class MainMissionBanner;

class BroadcastWindow : public UI_Window,
                        public BroadcastScreenHooks,
                        public BroadcastPopupHooks,
                        public ProgressionHooks {
public:
    static constexpr int kItemCount = BroadcastRules::kItemCount;
    static constexpr int kBottomCount = 6;

    // The one live broadcast screen, or null.
    inline static BroadcastWindow* Instance = nullptr;
    // The chat, streamer, room and services as far as they exist; never null.
    static BroadcastAudienceHooks& Audience();
    inline static BroadcastAudienceHooks* audience = nullptr;

    // Creates the window from its resource under the interface root.
    static void OpenWindow();
    // What the main scene does once loaded: state PLAY, the window, its live bar, the opening.
    static void OpenForPlay();

    BroadcastWindow();
    ~BroadcastWindow() override;

    // ---- state (transient) ----
    // The rules: income tick, gauges, fever, snack buffs, held level-up, taps.
    BroadcastRules rules;
    std::vector<float> listTaps;

    platform::Color color226_206_38, color219_1_76, color38_193_226;
    platform::Color colorTouch, colorSecond;
    // The current label formats of the two income labels (colour markup + "{0:n0}").
    std::string RevenuePerTouch, RevenuePerSecond;

    // Registers a per-frame function; returns the token that removes it.
    int32_t AddUpdateFuction(UpdateFuntion fn) { return updateFuction.Add(std::move(fn)); }
    void RemoveUpdateFuction(int32_t token) { updateFuction.Remove(token); }
    size_t UpdateFuctionCount() const { return updateFuction.size(); }

    // ---- widgets (filled by the resource) ----
    platform::Transform* objTopRightAnchor = nullptr;
    platform::Transform* objBottomLeftAnchor = nullptr;
    platform::Transform* objBottomRightAnchor = nullptr;
    platform::Transform* trsLeftTopAnchor = nullptr;
    platform::Transform* trsPopupAnchor = nullptr;
    platform::Transform* trsGetAnchor = nullptr;
    platform::Transform* objPanelDefault = nullptr;
    platform::GameObject* panelGet = nullptr;
    platform::GameObject* objOption = nullptr;
    platform::GameObject* objTransition = nullptr;
    platform::GameObject* objViewerGroup = nullptr;
    platform::GameObject* objCareerGroup = nullptr;

    platform::UILabel* labelMoney = nullptr;
    platform::UILabel* labelJewel = nullptr;
    platform::UILabel* labelViewer = nullptr;
    platform::UILabel* labelCareerPoint = nullptr;
    platform::UISprite* spriteMoneyBG = nullptr;
    platform::UISprite* spriteJewelBG = nullptr;
    platform::UISprite* spriteViewerBG = nullptr;
    platform::UISprite* spriteMoney = nullptr;
    platform::UISprite* spriteJewel = nullptr;
    platform::UISprite* spriteViewer = nullptr;
    platform::TweenScale* tweenScaleMoney = nullptr;
    platform::TweenScale* tweenScaleJewel = nullptr;
    platform::UIProgressBar* progressViewer = nullptr;
    platform::TweenScale* tweenScaleviewerBG = nullptr;
    platform::TweenAlpha* tweenAlphaviewerBG = nullptr;

    platform::GameObject* objLive = nullptr;  // the live bar's group
    platform::UISprite* spriteLive = nullptr;
    platform::UILabel* labelLive = nullptr;
    platform::UIProgressBar* progressLive = nullptr;
    platform::UISprite* spriteFever = nullptr;
    platform::GameObject* objFeverFrame = nullptr;  // the frame's object (spriteFever is one edge)
    platform::UISprite* spriteFeverAnim = nullptr;
    platform::TweenAlpha* tweenAlphaFever = nullptr;
    platform::TweenScale* tweenScaleFever = nullptr;
    platform::TweenAlpha* tweenAlphaFeverBg = nullptr;
    platform::UISprite* spriteAnimFever = nullptr;
    std::vector<platform::UISprite*> spriteFeverNote;
    std::vector<platform::TweenScale*> tweenScaleFeverNote;
    std::vector<platform::TweenAlpha*> tweenAlphaFeverNote;

    platform::UILabel* labelEquipment = nullptr;
    platform::UILabel* labelPet = nullptr;
    platform::UILabel* labelSkill = nullptr;
    platform::UILabel* labelInterior = nullptr;
    platform::UILabel* labelUpload = nullptr;
    std::vector<platform::UISprite*> spriteAlram;
    // Each shopping menu's cheapest item not owned (none: all owned), and the owned counts and
    // price table it was found in: the money is checked against it on every tap.
    struct CheapestOffer {
        std::vector<int32_t> owned;
        const Decimal* costs = nullptr;
        size_t costCount = 0;
        std::optional<Decimal> price;
        bool known = false;
    };
    std::array<CheapestOffer, 3> cheapestOffers{};
    platform::TweenScale* tweenScaleMission = nullptr;

    platform::UILabel* labelLevelUp = nullptr;
    // The level-up button: greyed while the money is short; it bounces and shows the levels
    // gained when a purchase succeeds.
    platform::UISprite* spriteLevelUpButton = nullptr;
    platform::TweenScale* tweenScaleLevelUp = nullptr;
    platform::UILabel* labelLevelUpGain = nullptr;
    platform::TweenAlpha* tweenAlphaLevelUpGain = nullptr;
    platform::TweenPosition* tweenPosLevelUpGain = nullptr;
    platform::UILabel* labelLevel = nullptr;
    platform::UILabel* labelTouch = nullptr;
    platform::UILabel* labelSecond = nullptr;

    platform::GameObject* btnItems = nullptr;
    platform::TweenPosition* tweenPosItems = nullptr;
    std::vector<platform::UISprite*> spriteItems;
    std::vector<platform::UILabel*> labelItems;
    // What each item label's text was made from (ItemTray redraws the faces every frame).
    struct ItemFace {
        bool running = false;
        int64_t value = -1;  // the count, or the seconds left while running
        LANGUAGE language = LANGUAGE::KOREAN;
        bool operator==(const ItemFace&) const = default;
    };
    std::array<ItemFace, kItemCount> itemFaces{};
    std::array<bool, kItemCount> itemFaceShown{};  // itemFaces[i] is on its label

    platform::GameObject* btnCameras = nullptr;
    platform::TweenPosition* tweenPosCameras = nullptr;
    platform::UISprite* spriteCameraCur = nullptr;
    std::vector<platform::UISprite*> spriteCameras;

    platform::GameObject* objMainMission = nullptr;
    platform::UISprite* spriteMainMissionBanner = nullptr;
    platform::UILabel* labelMainMissionTitle = nullptr;
    platform::TweenScale* tweenScaleMainMission = nullptr;
    MainMissionBanner* mainMissionBanner = nullptr;

    std::vector<platform::TweenPosition*> tweenPosTopContents;
    std::vector<platform::TweenPosition*> tweenPosBottomContents;
    std::vector<platform::TweenPosition*> tweenPosRightContents;
    std::vector<platform::TweenPosition*> tweenPosLeftContents;
    // The part of bottom element 2 that sits beside its corner (moved when mirrored).
    platform::Transform* trsLevelPlate = nullptr;

    platform::UISprite* spriteLuckyAds = nullptr;
    platform::UILabel* labelLuckyAds = nullptr;

    // ---- opening and step ----
    void TweenActionForOpenWindow();
    platform::Co Co_TweenActionForOpenWindow();
    // The rewards handed out when the opening ends: daily package, queued rewards, comeback.
    void GiveStartRewards();
    void OnProcessProgressViewer(int32_t _delta);

    // ---- taps and fever ----
    void TouchScreen();
    // One tap at a design point (y down): effect, pop-up, then TouchScreen.
    void TouchAtDesignPoint(float x, float y, bool fromFinger);
    void OnProcessProgressLive(int32_t _delta);
    void ApplyMoneyPerTouchForFever() override;
    platform::Co Co_FeverNoteProduction();
    bool IsFeverOn() const { return rules.IsFeverOn(); }

    // ---- level-up ----
    void OnClickPressBoradcasgLevelUp();
    void OnClickReleaseBoradcasgLevelUp();
    void BoradcastLevelUpOne();
    void OnClickBoradcastLevelUp(int32_t _upLevel);
    void UpdateUIBroadcastLevel() override;
    void UpdateUICareerPoint() override;

    // ---- consumables ----
    void OnClickLuckyBox();
    void OnClickDrink() { UseSnack(SHOP_ITEM::Drink); }
    void OnClickKimbab() { UseSnack(SHOP_ITEM::Kimbab); }
    void OnClickEnergyDrink() { UseSnack(SHOP_ITEM::EnergyDrink); }
    void OnClickLuckyAds();
    void LuckyAdsCallback();
    void UpdateItems(float _deltaTime);
    void ApplyMoneyPerSeconForBuff() override;
    void ApplyMoneyPerTouchForBuff() override;
    void UpdateUITouchMoney() override;
    void UpdateUISecondMoney() override;

    // ---- counters, menus, layout ----
    void UpdateUIMoney() override;
    void UpdateUIJewel() override;
    void UpdateUIViewer() override;
    void Update_MainMission() override;
    // A new main mission flies into the banner from a point under the chat (its line's parent
    // position plus the grandparent's, in the grandparent's parent).
    void Setting_MainMission(platform::Vector3 _pos);
    void Update_MainMissionComplete(bool _isComplete);
    // The banner's button: opens the missions, where the main mission is claimed.
    void OnClickMainMission();
    void OnProcessTopBar(bool _isPopUp) override;
    void OnProcessAddChildGoods(platform::Transform* _parent) override;
    void OnProcessGoodsToDefault() override { OnProcessAddChildGoods(objPanelDefault); }
    void OnClickOption() { ShowPopup(POPUP::Option); }
    void OnClickSkill();
    void OnClickEquipment() { ShowPopup(POPUP::Equipment); }
    void OnClickPet() { ShowPopup(POPUP::Pet); }
    void OnClickInterior() { ShowPopup(POPUP::Interior); }
    void OnClickPackage() { ShowPopup(POPUP::Package); }
    void OnClickShop() { ShowPopup(POPUP::Shop); }
    void OnClickHobby() { ShowPopup(POPUP::Hobby); }
    void OnClickMission() { ShowPopup(POPUP::Mission); }
    void OnClickManager() { ShowPopup(POPUP::Manager); }
    void OnClickUpload() { ShowPopup(POPUP::Upload); }
    void OnClickAbility() { ShowPopup(POPUP::Ability); }
    void OnClickMoney();
    void OnClickJewel();
    void OnClickPromotion();
    void OnProcessOpenItems();
    void OnProcessCloseItems();
    void OnProcessOpenCameras();
    void OnProcessCloseCameras();
    void OnClickCameraCloseUp() { ChooseCamera(Camera_Position::Camera_Pos_CloseUp); }
    void OnClickCameraBasic() { ChooseCamera(Camera_Position::Camera_Pos_Basic); }
    void OnClickCamera1() { ChooseCamera(Camera_Position::Camera_Pos_1); }
    void OnClickCamera2() { ChooseCamera(Camera_Position::Camera_Pos_2); }
    void OnProcessGetItems(Datas _data, const Decimal& _amount, platform::Vector3 _pos) override;
    void ShowHobbyAlarm() override;
    void UpdateUseItemTime() override { Audience().UpdateUseItemTime(); }
    void HideHobbyAlarm() override;
    void HideAbilityAlarm() override;
    void SetUploadAlarm(bool _lit) override;
    void SetMissionAlarm(bool _lit) override;
    float MissionAdsTime() const override { return rules.missionAdsTime; }
    void SetMissionAdsTime(float _seconds) override { rules.missionAdsTime = _seconds; }
    void LoadMonitor(int32_t _equipment) override { Audience().Load_Monitor(_equipment); }
    void LoadRoom() override;
    void LoadPet(int32_t _pet) override { Audience().Load_Pet(_pet); }
    void UpdateEquipmentTime() override { Audience().UpdateEquipmentTime(); }
    void UpdateInteriorTime() override { Audience().UpdateInteriorTime(); }
    void UpdatePetTime() override { Audience().UpdatePetTime(); }
    void UpdateCostumeTime() override { Audience().UpdateCostumeTime(); }
    void ClearChatting() override { Audience().ClearChatting(); }
    void PlayTransition() override;
    platform::Co Co_Transition();
    bool IsFeverRunning() const override { return rules.IsFeverOn(); }
    void PlayCharacterAnimation(int32_t _animation, int32_t _emotion) override;
    // How many flying icons a gain of that kind and amount releases.
    static int32_t GetItemIconCount(Datas _data, const Decimal& _amount);
    void OnProcessBounceMoney();
    void OnProcessBounceJewel();
    void UpdateUIReverse();
    void UpdateUIReverseForOpenWindow();
    void OnProcessClearForDataLoad();

    // The click of every button, a one-line notice, a word in the run's language.
    static void Click();
    static void ShortMsg(LOCALIZINGWORD word, float seconds = 1.0f);
    static std::string Word(LOCALIZINGWORD word);
    // The fever frame's object (spriteFever is one of its edges).
    platform::GameObject* FeverFrame() const;

    std::string_view WindowName() const override { return "BroadcastWindow"; }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void SetLocalizationWords() override;

private:
    void SetUp();
    void PerSecondTick(float dt);
    void LevelUpRepeat(float dt);
    void PulseIncomeLabels();
    void FeverCountdown(float dt);
    void CountDownAds(float dt);
    void ReadTouches(float dt);
    void StartFever();
    // The fever's end; lowerBonus false after a cloud load (the loader zeroes the sums).
    void EndFever(bool lowerBonus);
    void UseSnack(SHOP_ITEM item);
    void AutoTouch(float dt);
    void SpawnTapVisuals(platform::Vector3 localOnGet);
    void ChooseCamera(Camera_Position pos);
    void ShowPopup(POPUP type);
    // The item button of a slot at rest: white with its count when the player has one.
    void RefreshItemButton(SHOP_ITEM item);
    // Opens or closes a fold-out menu: its tween, its opener and the group of its choices.
    void FoldOut(platform::TweenPosition* tween, platform::GameObject* opener, platform::UISprite* firstChoice,
                 float y, bool open);

    UpdateFuntionList updateFuction;
    bool setUp_ = false;
    bool ready_ = false;  // the hooks are installed
};
