/*
 * Runs the broadcast screen: while the game is in play, Update steps the rules once a frame and
 * hands the results to helpers that draw them. A tap comes in through TouchAtDesignPoint or
 * AutoTouch; both end in TouchScreen, which pays it and feeds the two gauges, and a full live
 * gauge starts a fever. Awake publishes the window to the game, popup and progression singletons,
 * Start does the set-up once, and OnDestroy withdraws what Awake published. After a cloud load,
 * OnProcessClearForDataLoad stops what was running before it redraws the counters.
 */
#include "broadcast/BroadcastWindow.h"

#include <algorithm>

#include "broadcast/BottomLayout.h"
#include "broadcast/BroadcastAudienceHooks.h"
#include "broadcast/BroadcastMissions.h"
#include "broadcast/FeverShow.h"
#include "broadcast/FlyingIcons.h"
#include "broadcast/FoldOutMenu.h"
#include "broadcast/IncomeLabels.h"
#include "broadcast/ItemTray.h"
#include "broadcast/LevelUpPlate.h"
#include "broadcast/MainMissionBanner.h"
#include "broadcast/MenuAlarms.h"
#include "broadcast/MainMissionRules.h"
#include "broadcast/OpeningSequence.h"
#include "shell/MissionRows.h"
#include "broadcast/ScreenTouchWindow.h"
#include "broadcast/TapVisuals.h"
#include "core/TextFormat.h"
#include "broadcast/TopBar.h"
#include "broadcast/TouchReader.h"
#include "broadcast/TouchEffect.h"
#include "progression/UpdateWindow.h"
#include "broadcast/TouchMoney.h"
#include "broadcast/TweenPlay.h"
#include "core/Constants.h"
#include "core/GetRandomVar.h"
#include "core/Global.h"
#include "core/TutorialProgress.h"
#include "core/UserData.h"
#include "platform/DesignSpace.h"
#include "platform/Engine.h"
#include "platform/TweenAlpha.h"
#include "platform/TweenPosition.h"
#include "platform/TweenScale.h"
#include "platform/UIAnchor.h"
#include "platform/UILabel.h"
#include "platform/UIProgressBar.h"
#include "platform/UISprite.h"
#include "progression/LuckyBox.h"
#include "services/AdNetworkRouting.h"
#include "shell/LanguageMGR.h"
#include "shell/MessageWindow.h"
#include "shell/PopupManager.h"
#include "shell/PopupMenuPage.h"
#include "shell/SoundManager.h"
#include "shell/UIManager.h"

namespace {

using platform::Color;
using platform::Vector3;
using E = SOUNDENUM::EFFECTS;
using TutorialProgress::IsFinished;


// Gives callers an object to call when no audience is attached, so they need no null test. It is
// static, so the reference stays valid after the return.
BroadcastAudienceHooks& NoAudience() {
    static BroadcastAudienceHooks none;
    return none;
}

void Sound(int32_t id) {
    if (SoundManager* s = SoundManager::Instance()) s->AddSound_Effect(id, false);
}

// Needs a live GameManager, and User() needs its userData too. Methods that may run without one
// test GameManager::Instance() before they call either.
GameManager& GM() { return *GameManager::Instance(); }
UserData& User() { return *GM().userData; }

// The mission window's rows when it is the popup on show and has more than minRows rows.
MissionRows* ShownMissionRows(int32_t minRows) {
    const PopupManager* popups = PopupManager::Instance();
    // The popup's type is checked before the cast, so another popup that also has mission rows
    // isn't taken for the mission window.
    if (!popups || popups->nPopupType != POPUP::Mission || !popups->uwPopup) return nullptr;
    auto* rows = dynamic_cast<MissionRows*>(popups->uwPopup);
    // The comparison is strict because callers go on to use a row by its index: passing 6 demands
    // at least seven rows, which makes row 6 valid.
    return rows && rows->RowCount() > minRows ? rows : nullptr;
}

platform::UISprite* FirstOf(const std::vector<platform::UISprite*>& v) {
    return v.empty() ? nullptr : v[0];
}

}  // namespace

// ---------------------------------------------------------------- life

BroadcastAudienceHooks& BroadcastWindow::Audience() {
    return audience ? *audience : NoAudience();
}

// The two revenue formats start out plain. UpdateItems puts them back to these values when the
// kimbab or the drink runs out.
BroadcastWindow::BroadcastWindow()
    : color226_206_38{226, 206, 38, 255},
      color219_1_76{219, 1, 76, 255},
      color38_193_226{38, 193, 226, 255},
      colorTouch{226, 206, 38, 255},
      colorSecond{226, 206, 38, 255},
      RevenuePerTouch(CString_Format::RevenuePerTouch),
      RevenuePerSecond(CString_Format::RevenuePerSecond) {}

BroadcastWindow::~BroadcastWindow() {
    // Cleared only while it still points here, because OpenWindow may already have stored a newer
    // window in it.
    if (Instance == this) Instance = nullptr;
}

void BroadcastWindow::OpenWindow() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    platform::GameObject* obj = ui->CreateUI("BroadcastWindow", ui->UI_parent);
    // Overwrites whatever Awake left in Instance. Awake sets it only when it is empty, so without
    // this line a second window would stay unknown while the first still lives.
    if (obj) Instance = obj->GetComponent<BroadcastWindow>();
}

void BroadcastWindow::OpenForPlay() {
    // Update returns at once in any other state, so the state is set before the window is made.
    if (GameManager* gm = GameManager::Instance()) gm->gameData.nGameState = GAME_STATE::PLAY;
    OpenWindow();
    if (!Instance) return;
    if (Instance->objLive) Instance->objLive->SetActive(true);
    Instance->TweenActionForOpenWindow();
}

void BroadcastWindow::SetLocalizationWords() {
    using W = LOCALIZINGWORD;
    // Copied by position, so the order here has to match the order of the labels in
    // localizationWord.
    const W words[] = {
        W::UI_ITEM_EFFECT_1, W::UI_ITEM_EFFECT_2, W::UI_ITEM_EFFECT_3,    W::UI_PACKAGE,   W::UI_SHOP,
        W::UI_HOBBY,         W::UI_MISSION,       W::UI_ABILITY,          W::UI_EQUIPMENT, W::UI_PET,
        W::UI_UPDATE,        W::UI_INTERIOR,      W::UI_BROADCAST_UPGRADE, W::UI_MANAGER};
    // Stops at the shorter of the two lists, so a label beyond the 14 words keeps the word it had.
    for (size_t i = 0; i < localizationWord.size() && i < std::size(words); ++i)
        localizationWord[i] = words[i];
}

void BroadcastWindow::Awake() {
    if (!Instance) Instance = this;
    UI_Window::Awake();
    if (GameManager* gm = GameManager::Instance()) gm->screen = this;
    if (PopupManager* popups = PopupManager::Instance()) popups->broadcast = this;
    ProgressionHooks::Instance = this;
    // Tells OnDestroy that the registrations above were made and have to be undone.
    ready_ = true;
}

void BroadcastWindow::Start() {
    // SetUp may already have been called directly; the flag keeps Start from running the opening
    // set-up a second time.
    if (!setUp_) SetUp();
    UI_Window::Start();
}

void BroadcastWindow::OnDestroy() {
    // A window destroyed before its Awake has published nothing and skips this. Each pointer is
    // cleared only if it still names this window, so one that registered later keeps its place.
    if (ready_) {
        if (GameManager* gm = GameManager::Instance(); gm && gm->screen == this) gm->screen = nullptr;
        if (PopupManager* popups = PopupManager::Instance(); popups && popups->broadcast == this)
            popups->broadcast = nullptr;
        if (ProgressionHooks::Instance == this) ProgressionHooks::Instance = nullptr;
        if (UIManager* ui = UIManager::Instance()) ui->RestoreDefaultAnchors();
    }
    if (Instance == this) Instance = nullptr;
    UI_Window::OnDestroy();
}

void BroadcastWindow::SetUp() {
    setUp_ = true;
    OpeningSequence::SetUp(*this);
}

// ---------------------------------------------------------------- opening

void BroadcastWindow::TweenActionForOpenWindow() {
    // The bottom layout is placed in its opening form before the slide-in coroutine is started.
    UpdateUIReverseForOpenWindow();
    StartCoroutine(Co_TweenActionForOpenWindow(), "Co_TweenActionForOpenWindow");
}

platform::Co BroadcastWindow::Co_TweenActionForOpenWindow() { return OpeningSequence::SlideIn(*this); }

void BroadcastWindow::GiveStartRewards() { OpeningSequence::GiveStartRewards(); }

// ---------------------------------------------------------------- the step

void BroadcastWindow::Update() {
    GameManager* gm = GameManager::Instance();
    // Outside play the whole step is skipped, so the fever, the snacks and the other countdowns
    // stand still and resume where they were.
    if (!gm || gm->gameData.nGameState != GAME_STATE::PLAY) return;
    UserData& user = *gm->userData;
    const float dt = engine().time().deltaTime;

    PerSecondTick(dt);                               // 1
    if (rules.isPressLevelUpBtn) LevelUpRepeat(dt);  // 2
    // Runs before the fever's step, so a kimbab that ends on this frame is taken out of the
    // fever's bonus while that fever is still on.
    UpdateItems(dt);                                 // 3
    PulseIncomeLabels();                             // 4
    FeverCountdown(dt);                              // 5
    // TickCountdown is true once per countdown, so one score goes out each time the wait is set.
    // The viewers are widened to 64 bits before the addition, which keeps the sum from overflowing
    // an int32_t.
    if (BroadcastRules::TickCountdown(rules.waitUpdateLeaderboadScoreTime, dt))  // 6
        Audience().PostLeaderboardScore(int64_t{user.Viewers()} + gm->GetTotalView());
    CountDownAds(dt);  // 7, 8
    // 9. The power-saving window does not exist yet, so only the two conditions below hold.
    if (!rules.IsRunning(SHOP_ITEM::EnergyDrink) && user.IsBright) ReadTouches(dt);
    // Keeps just the last second of tutorial taps: at 12.3 s, those stamped before 11.3 s are
    // dropped. Once the tutorial is finished, TouchAtDesignPoint adds no more and the list needs
    // no trimming.
    if (!IsFinished(user.TutorialStep)) {  // 10
        const double oldest = engine().time().timeSinceLevelLoad - 1.0;
        std::erase_if(listTaps, [oldest](float t) { return t < oldest; });
    }
    if (Audience().HasCharacterManager() && IsFinished(user.TutorialStep)) Audience().CharacterUpdateFunc();  // 11
    updateFuction.Run();  // 12
    // 13, 14: the reward flag first, so a skip reported in the same frame cannot drop a
    // reward that was earned.
    HandOverAdResults();
}

void BroadcastWindow::PerSecondTick(float dt) {
    UserData& user = User();
    // False on most frames; the labels and the mission progress below move once per payment.
    if (!rules.TickSecond(user, dt)) return;
    UpdateUIMoney();
    // With the mission window open the second counts on its play-time row (the main mission
    // does not advance meanwhile).
    if (MissionRows* rows = ShownMissionRows(6)) {
        // Row 6 is in range because ShownMissionRows(6) returns the rows only when there are at
        // least seven.
        rows->SetRowProgress(6, 1);
    } else {
        user.OnProgressMissionForDelta(MISSION::PlayTime, 1);
    }
}

void BroadcastWindow::CountDownAds(float dt) { ItemTray::CountDownAds(*this, dt); }

void BroadcastWindow::OnProcessProgressViewer(int32_t _delta) {
    GameManager& gm = GM();
    const int32_t gain = rules.AddViewerProgress(*gm.userData, _delta, gm.GetTotalViewerIncrease());
    // Drawn before the test for a gain, so the tap that fills the gauge shows it empty again: 99
    // plus 1 reaches 100, the rules reset it to 0 and the bar is set to 0.
    if (progressViewer) progressViewer->SetValue(rules.progressViewerCur / BroadcastRules::kViewerMax);
    if (gain == 0) return;
    // The viewer count and the per-second income have both changed in the rules by now, so both
    // labels are redrawn.
    UpdateUIViewer();
    UpdateUISecondMoney();
    if (tweenScaleviewerBG) PlayOnce(tweenScaleviewerBG, 0.3f);
    if (tweenAlphaviewerBG) {
        // Holds the fade back by 0.15 s, so it begins after the scale tween has been started.
        tweenAlphaviewerBG->delay = 0.15f;
        PlayOnce(tweenAlphaviewerBG, 0.15f);
    }
    if (labelViewer) StartCoroutine(gm.Co_HeightShakeObject(&labelViewer->transform()));
}

// ---------------------------------------------------------------- touches and fever

void BroadcastWindow::ReadTouches(float dt) { TouchReader::Read(*this, dt); }

void BroadcastWindow::SpawnTapVisuals(Vector3 localOnGet) { TapVisuals::Show(*this, localOnGet); }

void BroadcastWindow::TouchAtDesignPoint(float x, float y, bool fromFinger) {
    const platform::DesignPoint w = platform::WorldFromDesign(x, y);
    // The visuals are placed in the anchor's local space, so the design point goes to world units
    // first and then into the anchor. Without an anchor the world point is used as it is.
    const Vector3 local =
        trsGetAnchor ? trsGetAnchor->InverseTransformPoint({w.x, w.y, 0}) : Vector3(w.x, w.y, 0);
    SpawnTapVisuals({local.x, local.y, 0});
    // Only finger taps made during the tutorial are stamped; Update discards them after a second.
    if (fromFinger && !IsFinished(User().TutorialStep))
        listTaps.push_back(static_cast<float>(engine().time().timeSinceLevelLoad));
    TouchScreen();
}

void BroadcastWindow::TouchScreen() {
    UserData& user = User();
    // Picks one of the touch sounds by adding a random offset to the first one's number, so their
    // values in the enum must stay consecutive.
    Sound(ToInt(E::S_UI_EFF_TOUCH_1) + GetRandomVar::Cosmetic::Range(0, 4));
    // Paid before the gauges move, so the tap that fills the live gauge still earns the rate from
    // before the fever.
    rules.PayTap(user);
    // Row 0 takes the tap while the mission window is open; otherwise the tap goes through the
    // player's own mission count. One tap is never counted both ways.
    if (MissionRows* rows = ShownMissionRows(1)) {
        rows->SetRowProgress(0, 1);
    } else {
        user.OnProgressMissionForDelta(MISSION::TouchCount, 1);
    }
    // The tutorial's first tap ends its touch prompt.
    if (TutorialProgress::IsFirstTap(user.TutorialStep) && tweenAlphaFeverBg && tweenAlphaFeverBg->isPlaying()) {
        if (ScreenTouchWindow::Instance) ScreenTouchWindow::Instance->CloseUI();
        // Starts from the alpha now on screen, so the prompt fades out without a jump from
        // wherever its running tween had got to.
        tweenAlphaFeverBg->from = spriteFever ? spriteFever->alpha() : 1;
        tweenAlphaFeverBg->to = 0;
        tweenAlphaFeverBg->delay = 0;
        PlayOnce(tweenAlphaFeverBg, 0.5f);
    }
    UpdateUIMoney();
    // A fever can start inside this call. The money label above has by then been redrawn with this
    // tap's pay.
    OnProcessProgressLive(1);
    OnProcessProgressViewer(1);
}

void BroadcastWindow::OnProcessProgressLive(int32_t _delta) {
    const bool full = rules.AddLiveProgress(_delta);
    // The bar has two uses: the gauge while no fever runs, and the fever's remaining time during
    // one. A bar already at exactly 1 withholds the start.
    const bool showsFull = progressLive && progressLive->value() == 1.0f;
    if (full && !showsFull) {
        // This branch leaves the bar alone, because FeverCountdown sets it from the remaining time
        // while the fever is on.
        StartFever();
    } else if (!IsFeverOn() && progressLive) {
        progressLive->SetValue(rules.progressLiveCur / BroadcastRules::kLiveMax);
    }
}

void BroadcastWindow::StartFever() {
    rules.StartFever(User());
    FeverShow::Start(*this);
}

void BroadcastWindow::FeverCountdown(float dt) {
    // Without this, the bar would be set to the fever's remaining time on frames with no fever and
    // would hide the live gauge.
    if (!IsFeverOn()) return;
    const bool ended = rules.TickFever(User(), dt);
    // Runs the bar backwards: with half of FEVER_TIME left it stands at 0.5. While isFever is
    // cleared the time doesn't fall, and the bar stays where it is.
    if (progressLive) progressLive->SetValue(rules.feverTime / Global::FEVER_TIME);
    // Calls the show directly and not EndFever, since TickFever has already ended the fever in the
    // rules and taken its bonus off; a second end would go through the rules again.
    if (ended) FeverShow::End(*this);
}

void BroadcastWindow::EndFever(bool lowerBonus) {
    rules.EndFever(User(), lowerBonus);
    FeverShow::End(*this);
}

platform::GameObject* BroadcastWindow::FeverFrame() const {
    // Falls back on the fever sprite's own object when no frame is set. The result is null when
    // there is neither, so callers have to test it.
    if (objFeverFrame) return objFeverFrame;
    return spriteFever ? &spriteFever->gameObject() : nullptr;
}

void BroadcastWindow::ApplyMoneyPerTouchForFever() {
    rules.ApplyMoneyPerTouchForFever(User());
}

platform::Co BroadcastWindow::Co_FeverNoteProduction() {
    return FeverShow::Notes(*this);
}

// ---------------------------------------------------------------- level-up

void BroadcastWindow::OnClickPressBoradcasgLevelUp() {
    // The press itself buys nothing. It arms the hold, and LevelUpRepeat makes the first purchase
    // on the next Update.
    rules.PressLevelUp();
}

void BroadcastWindow::OnClickReleaseBoradcasgLevelUp() {
    rules.ReleaseLevelUp();
}

void BroadcastWindow::BoradcastLevelUpOne() {
    // Buys a single level directly, without touching the hold's pace or size unless the purchase
    // fails.
    OnClickBoradcastLevelUp(1);
}

void BroadcastWindow::LevelUpRepeat(float dt) {
    // TickLevelUpHold returns 0 between steps, and those frames must not reach the purchase:
    // asking for 0 levels would come back as a failure and put the hold back by a second.
    if (const int32_t levels = rules.TickLevelUpHold(dt); levels > 0) OnClickBoradcastLevelUp(levels);
}

void BroadcastWindow::OnClickBoradcastLevelUp(int32_t _upLevel) {
    GameManager& gm = GM();
    // Failures are passed on as well as purchases: the result carries the reason, the starting
    // level and the number bought.
    LevelUpPlate::Bought(*this, rules.BuyLevels(*gm.userData, gm.dataTable, _upLevel));
}

void BroadcastWindow::UpdateUIBroadcastLevel() { LevelUpPlate::Update(*this); }

void BroadcastWindow::UpdateUICareerPoint() {
    if (labelCareerPoint && GameManager::Instance())
        labelCareerPoint->SetText(FormatN0(int64_t{User().CareerPoint()}));
}

// ---------------------------------------------------------------- consumables


void BroadcastWindow::UseSnack(SHOP_ITEM item) { ItemTray::UseSnack(*this, item); }

void BroadcastWindow::OnClickLuckyBox() { ItemTray::OpenLuckyBox(*this); }

void BroadcastWindow::OnClickLuckyAds() { ItemTray::AskLuckyAds(*this); }

void BroadcastWindow::LuckyAdsCallback() { ItemTray::GrantLuckyAds(*this); }

void BroadcastWindow::RefreshItemButton(SHOP_ITEM item) { ItemTray::RefreshButton(*this, item); }

void BroadcastWindow::UpdateItems(float _deltaTime) {
    const std::array<bool, kItemCount> ended = rules.TickItems(User(), _deltaTime);
    if (ended[BroadcastRules::Slot(SHOP_ITEM::Kimbab)]) {
        // The plain format is restored before the label is redrawn, so the redraw no longer uses
        // the one left from the snack.
        RevenuePerTouch = CString_Format::RevenuePerTouch;
        UpdateUITouchMoney();
    }
    if (ended[BroadcastRules::Slot(SHOP_ITEM::Drink)]) {
        RevenuePerSecond = CString_Format::RevenuePerSecond;
        UpdateUISecondMoney();
    }
    // Comes after TickItems, so the buttons show this frame's remaining times.
    ItemTray::DrawFaces(*this);
    // Last, so an energy drink that ran out in this step makes no further tap, and a tap isn't
    // paid with a kimbab bonus that has just ended.
    AutoTouch(_deltaTime);
}

void BroadcastWindow::AutoTouch(float dt) {
    if (!rules.TickAutoTouch(dt)) return;
    GameManager& gm = GM();
    // The screen values are used as half sizes, since the range below runs from minus to plus.
    // Until they are set, half the design size takes their place.
    const float sx = gm.screenRect.x > 0 ? gm.screenRect.x : platform::kDesignWidth * 0.5f;
    const float sy = gm.screenRect.y > 0 ? gm.screenRect.y : platform::kDesignHeight * 0.5f;
    // The random point is for show: the pay in TouchScreen doesn't depend on where the tap lands.
    // No time is recorded for it in listTaps either.
    SpawnTapVisuals({GetRandomVar::Cosmetic::Range(-sx, sx), GetRandomVar::Cosmetic::Range(-sy, sy), 0});
    TouchScreen();
}

void BroadcastWindow::ApplyMoneyPerSeconForBuff() {
    rules.ApplyMoneyPerSeconForBuff(User());
}

void BroadcastWindow::ApplyMoneyPerTouchForBuff() {
    rules.ApplyMoneyPerTouchForBuff(User());
}

void BroadcastWindow::UpdateUITouchMoney() { IncomeLabels::UpdateTouch(*this); }

void BroadcastWindow::UpdateUISecondMoney() { IncomeLabels::UpdateSecond(*this); }

void BroadcastWindow::PulseIncomeLabels() { IncomeLabels::Pulse(*this); }

// ---------------------------------------------------------------- counters and menus

void BroadcastWindow::UpdateUIMoney() { TopBar::UpdateMoney(*this); }

void BroadcastWindow::UpdateUIJewel() { TopBar::UpdateJewel(*this); }

void BroadcastWindow::UpdateUIViewer() { TopBar::UpdateViewer(*this); }

void BroadcastWindow::Update_MainMission() {
    // The manager is tested as well as the banner, because User() is reached through it.
    if (mainMissionBanner && GameManager::Instance()) mainMissionBanner->Update_MainMission(User());
}

void BroadcastWindow::Setting_MainMission(Vector3 _pos) {
    if (!mainMissionBanner) return;
    // The point is in the chat anchor's parent (the default panel); the banner wants world units.
    mainMissionBanner->Setting_MainMission(objPanelDefault ? objPanelDefault->TransformPoint(_pos) : _pos);
}

void BroadcastWindow::OnClickMainMission() { OnClickMission(); }

void BroadcastWindow::Update_MainMissionComplete(bool _isComplete) {
    if (mainMissionBanner) mainMissionBanner->Update_MainMissionComplete(_isComplete);
}

void BroadcastWindow::OnProcessTopBar(bool _isPopUp) { TopBar::Tint(*this, _isPopUp); }

void BroadcastWindow::OnProcessAddChildGoods(platform::Transform* _parent) { TopBar::MoveUnder(*this, _parent); }


void BroadcastWindow::ShowPopup(POPUP type) {
    Click();
    if (PopupManager* popups = PopupManager::Instance()) popups->Show(type);
}

void BroadcastWindow::OnClickSkill() {
    Click();
    Audience().ChangeAnimation(Animations::Cuty);
}

// The counters open the shop on its money page and the package window on its jewel page; the
// page is set only when the popup on show is of the expected kind.
void BroadcastWindow::OnClickMoney() {
    ShowPopup(POPUP::Shop);
    const PopupManager* popups = PopupManager::Instance();
    if (popups && popups->nPopupType == POPUP::Shop)
        if (auto* pages = dynamic_cast<PopupMenuPage*>(popups->uwPopup)) pages->SetMenuType(0);
}

void BroadcastWindow::OnClickJewel() {
    ShowPopup(POPUP::Package);
    const PopupManager* popups = PopupManager::Instance();
    if (popups && popups->nPopupType == POPUP::Package)
        if (auto* pages = dynamic_cast<PopupMenuPage*>(popups->uwPopup)) pages->SetMenuType(1);
}


// The item menu folds out at height -180, the camera menu at -315.
void BroadcastWindow::OnProcessOpenItems() { FoldOut(tweenPosItems, btnItems, FirstOf(spriteItems), -180, true); }
void BroadcastWindow::OnProcessCloseItems() { FoldOut(tweenPosItems, btnItems, FirstOf(spriteItems), -180, false); }
void BroadcastWindow::OnProcessOpenCameras() {
    FoldOut(tweenPosCameras, btnCameras, FirstOf(spriteCameras), -315, true);
}
void BroadcastWindow::OnProcessCloseCameras() {
    FoldOut(tweenPosCameras, btnCameras, FirstOf(spriteCameras), -315, false);
}

void BroadcastWindow::FoldOut(platform::TweenPosition* tween, platform::GameObject* opener,
                              platform::UISprite* firstChoice, float y, bool open) {
    Click();
    FoldOutMenu::Fold(tween, opener, firstChoice, y, open);
}

void BroadcastWindow::ChooseCamera(Camera_Position pos) {
    Click();
    // Positions count from 1 and the sprites from 0, so position 3 uses sprite 2. A position of 0
    // wraps to a huge index, which the bounds check below turns away.
    const auto i = static_cast<size_t>(ToInt(pos) - 1);
    // Shows the chosen camera's picture on the current-camera sprite. If either is absent just the
    // picture stays as it was; the choice is still stored and applied.
    if (spriteCameraCur && i < spriteCameras.size() && spriteCameras[i])
        spriteCameraCur->SetSprite(spriteCameras[i]->spriteName, true);
    UserData& user = User();
    // Stored in the record as well as applied, because LoadRoom reads it back to set the camera.
    user.cameraPos = pos;
    user.SaveData(Datas::CAMERA_POSITION);
    Audience().Change_CameraPosition(pos);
    user.OnProgressMissionForDelta(MISSION::ChangeCamera, 1);
}


int32_t BroadcastWindow::GetItemIconCount(Datas _data, const Decimal& _amount) {
    return FlyingIcons::Count(_data, _amount);
}

void BroadcastWindow::OnProcessGetItems(Datas _data, const Decimal& _amount, Vector3 _pos) {
    FlyingIcons::Release(*this, _data, _amount, _pos);
}

void BroadcastWindow::OnProcessBounceMoney() { TopBar::Bounce(tweenScaleMoney); }

void BroadcastWindow::OnProcessBounceJewel() { TopBar::Bounce(tweenScaleJewel); }

void BroadcastWindow::ShowHobbyAlarm() {
    MenuAlarms::Set(spriteAlram, MenuAlarms::Hobby, true);
}

void BroadcastWindow::PlayTransition() {
    if (!objTransition) return;
    // Ends a transition still under way, so two of them don't set the same alpha in turn.
    StopCoroutine("Co_Transition");
    StartCoroutine(Co_Transition(), "Co_Transition");
}

platform::Co BroadcastWindow::Co_Transition() {
    // Darkens while the broadcast starts over, then clears again.
    auto* dim = objTransition->GetComponent<platform::UISprite>();
    objTransition->SetActive(true);
    // Sixteen steps each way: the alpha climbs from 1/16 to 1, holds, and goes back down to 0.
    constexpr int kSteps = 16;
    for (int i = 1; i <= kSteps; ++i) {
        // Without a sprite the waits still run, so the object stays active for the same length of
        // time.
        if (dim) dim->SetAlpha(static_cast<float>(i) / kSteps);
        co_await Global::wfs_0_05;
    }
    co_await Global::wfs_0_3;
    // Starts at 15/16 because full alpha has already been shown throughout the hold.
    for (int i = kSteps - 1; i >= 0; --i) {
        if (dim) dim->SetAlpha(static_cast<float>(i) / kSteps);
        co_await Global::wfs_0_05;
    }
    objTransition->SetActive(false);
}

void BroadcastWindow::HideHobbyAlarm() {
    MenuAlarms::Set(spriteAlram, MenuAlarms::Hobby, false);
}

void BroadcastWindow::HideAbilityAlarm() {
    MenuAlarms::Set(spriteAlram, MenuAlarms::Profile, false);
}

void BroadcastWindow::SetUploadAlarm(bool _lit) {
    MenuAlarms::Set(spriteAlram, MenuAlarms::Upload, _lit);
}

void BroadcastWindow::SetMissionAlarm(bool _lit) {
    // A completed main mission keeps the dot lit too: the sub-mission check runs on every tap
    // and would otherwise put out the main mission's light at once.
    const bool main = GameManager::Instance() && MainMissionRules::IsComplete(User());
    MenuAlarms::Set(spriteAlram, MenuAlarms::Mission, _lit || main);
}


void BroadcastWindow::LoadRoom() {
    Audience().Load_Room();
    // The saved camera is applied again after the room has loaded, so the view matches the
    // player's choice.
    Audience().Change_CameraPosition(User().cameraPos);
}


void BroadcastWindow::PlayCharacterAnimation(int32_t _animation, int32_t _emotion) {
    Audience().ChangeAnimation(static_cast<Animations>(_animation));
    // A negative emotion means the animation plays without one.
    if (_emotion >= 0) Audience().OnOffEmotion(static_cast<Emotions>(_emotion), true);
}

// ---------------------------------------------------------------- layout

void BroadcastWindow::OnClickPromotion() {
    Click();
    UpdateWindow::OpenWindow();
}

void BroadcastWindow::UpdateUIReverse() {
    // Without a GameManager the layout takes its normal, unreversed form, and User() isn't
    // evaluated.
    BottomLayout::Place(*this, GameManager::Instance() && User().IsBottomUIReverse, false);
}
void BroadcastWindow::UpdateUIReverseForOpenWindow() {
    BottomLayout::Place(*this, GameManager::Instance() && User().IsBottomUIReverse, true);
}

void BroadcastWindow::OnProcessClearForDataLoad() {
    UserData& user = User();
    // A pulse cut off midway would leave the icon at an odd size, so the scale is put back to one.
    // The main mission's tween is reset along with it, and only when this one was playing.
    if (tweenScaleMission && tweenScaleMission->isPlaying()) {
        tweenScaleMission->SetEnabled(false);
        tweenScaleMission->transform().localScale = Vector3::One();
        if (tweenScaleMainMission) {
            tweenScaleMainMission->SetEnabled(false);
            tweenScaleMainMission->transform().localScale = Vector3::One();
        }
    }
    Audience().StopSpeechBalloon();
    // The live object may be hidden when the load comes in; a record with a finished tutorial
    // needs it showing.
    if (objLive && !objLive->activeSelf() && IsFinished(user.TutorialStep)) objLive->SetActive(true);
    // Passes false because the loader zeroes the income sums itself; lowering them here as well
    // would take the bonus off twice.
    if (IsFeverOn()) EndFever(false);
    Audience().CloseDonationWindow();
    Update_MainMission();
    user.CheckMainMissionComplete();
    ItemTray::StopForDataLoad(*this);
    // As the OK button closes it: a reward still queued is shown next.
    if (LuckyBox::Instance) LuckyBox::Instance->Close();
    // Redrawn after the fever and the snacks have stopped, so the income labels don't show a bonus
    // from before the load.
    UpdateUIMoney();
    UpdateUIJewel();
    UpdateUIViewer();
    UpdateUICareerPoint();
    UpdateUIBroadcastLevel();
    UpdateUITouchMoney();
    UpdateUISecondMoney();
    UpdateUIReverse();
    Audience().SetWaitIdleAnimation(Global::WAIT_IDLE_ANIMATION);
    // The loaded record decides how the screen goes on: chat resumes for a finished tutorial, and
    // an unfinished one starts its sequence.
    if (IsFinished(user.TutorialStep)) {
        Audience().SetChatUpdate(true);
    } else {
        Audience().StartTutorialSequence();
    }
}

// ---------------------------------------------------------------- helpers

void BroadcastWindow::Click() { Sound(ToInt(E::S_UI_EFF_CLICK)); }

void BroadcastWindow::ShortMsg(LOCALIZINGWORD word, float seconds) {
    MessageWindow::OpenWindowShortMsg(Word(word), false, seconds, false, false);
}

std::string BroadcastWindow::Word(LOCALIZINGWORD word) {
    const LanguageMGR* words = LanguageMGR::Instance();
    // With no language manager the word comes back empty, so callers get a blank text and need no
    // null test.
    return words ? words->Get_LocalizingWord(word) : std::string();
}
