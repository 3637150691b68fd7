#include "broadcast/BroadcastWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "broadcast/BroadcastAudienceHooks.h"
#include "broadcast/MissionRows.h"
#include "broadcast/ObjectItem.h"
#include "broadcast/PopupMenuPage.h"
#include "broadcast/ScreenTouchWindow.h"
#include "broadcast/StartRewards.h"
#include "broadcast/TouchEffect.h"
#include "broadcast/TouchMoney.h"
#include "core/Constants.h"
#include "core/GetRandomVar.h"
#include "core/Global.h"
#include "core/SaturatingAdd.h"
#include "core/TextFormat.h"
#include "core/UserData.h"
#include "platform/DesignSpace.h"
#include "platform/Engine.h"
#include "platform/HitTest.h"
#include "platform/NowSource.h"
#include "platform/Preferences.h"
#include "platform/TweenAlpha.h"
#include "platform/TweenPosition.h"
#include "platform/TweenScale.h"
#include "platform/UIAnchor.h"
#include "platform/UILabel.h"
#include "platform/UIProgressBar.h"
#include "platform/UISprite.h"
#include "progression/LuckyBox.h"
#include "progression/UploadChannel.h"
#include "services/AdNetworkRouting.h"
#include "shell/LanguageMGR.h"
#include "shell/MessageWindow.h"
#include "shell/PopupManager.h"
#include "shell/SoundManager.h"
#include "shell/UIManager.h"

namespace {

using platform::Color;
using platform::Vector3;
using E = SOUNDENUM::EFFECTS;

constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kGrey{180, 180, 180, 255};
constexpr Color kClear{255, 255, 255, 0};
constexpr float kLiveMax = 300;
constexpr float kViewerMax = 100;
constexpr int32_t kMaxLevel = 3000;
constexpr int32_t kUploadNone = 0;
constexpr int32_t kUploadStandby = 1;

BroadcastAudienceHooks& NoAudience() {
    static BroadcastAudienceHooks none;
    return none;
}

void Sound(E id) {
    if (SoundManager* s = SoundManager::Instance()) s->AddSound_Effect(id, false);
}

void Sound(int32_t id) {
    if (SoundManager* s = SoundManager::Instance()) s->AddSound_Effect(id, false);
}

GameManager& GM() {
    return *GameManager::Instance();
}
UserData& User() {
    return *GM().userData;
}

std::string Hex8(Color c) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return buf;
}

Color Lerp(Color a, Color b, float t) {
    auto ch = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
    };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

float PingPong(double t, float length) {
    const double period = 2.0 * length;
    const double m = std::fmod(t, period);
    return static_cast<float>(length - std::abs(m - length));
}

Decimal NotBelowZero(const Decimal& d) {
    return d < Decimal(0) ? Decimal(0) : d;
}

void PlayOnce(platform::Tweener* t, float duration) {
    if (!t) return;
    t->duration = duration;
    t->style = platform::TweenStyle::Once;
    t->ResetToBeginning();
    t->PlayForward();
}

void SetDot(platform::UISprite* dot, bool lit) {
    if (dot) dot->SetColor(lit ? kWhite : kClear);
}

bool DotLit(const platform::UISprite* dot) {
    return dot && dot->alpha() > 0;
}

// The mission window's rows when it is the popup on show and has more than minRows rows.
MissionRows* ShownMissionRows(int32_t minRows) {
    const PopupManager* popups = PopupManager::Instance();
    if (!popups || popups->nPopupType != POPUP::Mission || !popups->uwPopup) return nullptr;
    auto* rows = dynamic_cast<MissionRows*>(popups->uwPopup);
    return rows && rows->RowCount() > minRows ? rows : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- life

BroadcastAudienceHooks& BroadcastWindow::Audience() {
    return audience ? *audience : NoAudience();
}

BroadcastWindow::BroadcastWindow()
    : color226_206_38{226, 206, 38, 255},
      color219_1_76{219, 1, 76, 255},
      color38_193_226{38, 193, 226, 255},
      colorTouch{226, 206, 38, 255},
      colorSecond{226, 206, 38, 255},
      RevenuePerTouch(CString_Format::RevenuePerTouch),
      RevenuePerSecond(CString_Format::RevenuePerSecond) {
    itemsActiveTime.assign(kItemCount, 0.0f);
    itemsActiveMoney.assign(kItemCount, Decimal(0));
}

BroadcastWindow::~BroadcastWindow() {
    if (Instance == this) Instance = nullptr;
}

void BroadcastWindow::OpenWindow() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    platform::GameObject* obj = ui->CreateUI("BroadcastWindow", ui->UI_parent);
    if (obj) Instance = obj->GetComponent<BroadcastWindow>();
}

void BroadcastWindow::OpenForPlay() {
    if (GameManager* gm = GameManager::Instance()) gm->gameData.nGameState = GAME_STATE::PLAY;
    OpenWindow();
    if (!Instance) return;
    if (Instance->objLive) Instance->objLive->SetActive(true);
    Instance->TweenActionForOpenWindow();
}

void BroadcastWindow::SetLocalizationWords() {
    using W = LOCALIZINGWORD;
    const W words[] = {
        W::UI_ITEM_EFFECT_1, W::UI_ITEM_EFFECT_2, W::UI_ITEM_EFFECT_3,    W::UI_PACKAGE,   W::UI_SHOP,
        W::UI_HOBBY,         W::UI_MISSION,       W::UI_ABILITY,          W::UI_EQUIPMENT, W::UI_PET,
        W::UI_UPDATE,        W::UI_INTERIOR,      W::UI_BROADCAST_UPGRADE};
    for (size_t i = 0; i < localizationWord.size() && i < std::size(words); ++i)
        localizationWord[i] = words[i];
}

void BroadcastWindow::Awake() {
    if (!Instance) Instance = this;
    UI_Window::Awake();
    if (GameManager* gm = GameManager::Instance()) gm->screen = this;
    if (PopupManager* popups = PopupManager::Instance()) popups->broadcast = this;
    ProgressionHooks::Instance = this;
    ready_ = true;
}

void BroadcastWindow::Start() {
    if (!setUp_) SetUp();
    UI_Window::Start();
}

void BroadcastWindow::OnDestroy() {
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

int32_t BroadcastWindow::AddUpdateFuction(UpdateFuntion fn) {
    const int32_t token = nextToken_++;
    updateFuction.push_back({token, std::move(fn)});
    return token;
}

void BroadcastWindow::RemoveUpdateFuction(int32_t token) {
    std::erase_if(updateFuction, [token](const Registered& r) { return r.token == token; });
}

void BroadcastWindow::SetUp() {
    setUp_ = true;
    GameManager* gm = GameManager::Instance();
    // 1. The fever animation covers the screen exactly; the frame, drawn as its edges, is laid
    // out overhanging the fixed design space by the resource.
    if (spriteFever && !objFeverFrame)
        platform::UIAnchor::StretchToScreen(spriteFever->gameObject(), -45, -45, 48, 48);
    if (spriteFeverAnim) platform::UIAnchor::StretchToScreen(spriteFeverAnim->gameObject(), 0, 0, 0, 0);
    // 2. Windows and popups open inside the screen.
    if (UIManager* ui = UIManager::Instance()) {
        if (trsLeftTopAnchor) ui->UI_BaseParent = trsLeftTopAnchor;
        if (trsPopupAnchor) ui->UI_PopupParent = trsPopupAnchor;
    }
    if (!gm) return;
    UserData& user = *gm->userData;
    // 3. Counters.
    UpdateUIMoney();
    UpdateUIJewel();
    UpdateUIViewer();
    UpdateUIBroadcastLevel();
    UpdateUITouchMoney();
    UpdateUISecondMoney();
    UpdateUICareerPoint();
    if (labelUpload) labelUpload->SetText(Word(LOCALIZINGWORD::UI_UPLOAD));
    // 4. Main-mission banner.
    if (labelMainMissionTitle) labelMainMissionTitle->SetText(Word(LOCALIZINGWORD::UI_MAIN_MISSION));
    if (spriteMainMissionBanner) {
        static constexpr float kBannerWidth[] = {228, 285, 315};
        const int lang = std::clamp(ToInt(gm->gameData.nLanguage), 0, 2);
        spriteMainMissionBanner->SetWidth(kBannerWidth[lang]);
    }
    Update_MainMission();
    user.CheckMainMissionComplete();
    user.CheckSubMissionComplete();
    // 5. Recorded videos wait for editing.
    for (UploadYoutubeData& slot : user.UploadYoutube)
        if (slot.nState == kUploadNone) slot.nState = kUploadStandby;
    user.SaveData(Datas::UPLOAD_YOUTUBE);
    // 6. One timer and one bonus per consumable.
    itemsActiveTime.assign(kItemCount, 0.0f);
    itemsActiveMoney.assign(kItemCount, Decimal(0));
    // 7. Ten of each pooled object before the first tap.
    for (int i = 0; i < 10; ++i) {
        gm->AddTouchMoney(CString::TouchMoney);
        gm->AddEffect(CString::TouchEffect);
        gm->AddEffect(CString::TouchEffectFever);
    }
    // 8. Music.
    static constexpr SOUNDENUM::BGMS kLobby[] = {
        SOUNDENUM::BGMS::S_BGM_LOBBY_1, SOUNDENUM::BGMS::S_BGM_LOBBY_2, SOUNDENUM::BGMS::S_BGM_LOBBY_3};
    const int32_t track = GetRandomVar::Range(0, 3);
    if (SoundManager* sound = SoundManager::Instance()) sound->ChangeSound_BGM(kLobby[track]);
    // 9. Camera icon.
    const int cam = ToInt(user.cameraPos) - 1;
    if (spriteCameraCur && cam >= 0 && cam < static_cast<int>(spriteCameras.size()) && spriteCameras[cam])
        spriteCameraCur->SetSprite(spriteCameras[cam]->spriteName, true);
    for (int i = 0; i < kItemCount; ++i) RefreshItemButton(i);
}

// ---------------------------------------------------------------- opening

void BroadcastWindow::TweenActionForOpenWindow() {
    UpdateUIReverseForOpenWindow();
    StartCoroutine(Co_TweenActionForOpenWindow(), "Co_TweenActionForOpenWindow");
}

platform::Co BroadcastWindow::Co_TweenActionForOpenWindow() {
    static constexpr int kBottomOrder[] = {2, 0, 1, 5, 3, 4};
    float wait = 0;
    size_t index = 0;
    for (;;) {
        if (index >= tweenPosTopContents.size() && index >= tweenPosBottomContents.size() &&
            index >= tweenPosRightContents.size())
            break;
        wait -= 0.016f;
        if (wait <= 0) {
            if (index < tweenPosTopContents.size()) PlayOnce(tweenPosTopContents[index], 0.4f);
            if (index < tweenPosBottomContents.size()) {
                const bool mirrored = GameManager::Instance() && User().IsBottomUIReverse;
                const size_t e = mirrored || index >= std::size(kBottomOrder) ? index : kBottomOrder[index];
                if (e < tweenPosBottomContents.size()) PlayOnce(tweenPosBottomContents[e], 0.4f);
            }
            if (index < tweenPosRightContents.size()) PlayOnce(tweenPosRightContents[index], 0.4f);
            if (index == 0 && !tweenPosLeftContents.empty() && tweenPosLeftContents[0]) {
                platform::TweenPosition* chat = tweenPosLeftContents[0];
                float h = 960;
                if (GameManager::Instance()) {
                    if (User().chatScale == CHAT_SCALE::ChatScale_1) h = 500;
                    if (User().chatScale == CHAT_SCALE::ChatScale_10) h = 1415;
                }
                const float z = chat->transform().localPosition.z;
                chat->from = {-65, h, z};
                chat->to = {65, h, z};
                PlayOnce(chat, 0.4f);
            }
            ++index;
            wait = 0.08f;
        }
        co_await platform::NextFrame{};
    }
    GiveStartRewards();
}

void BroadcastWindow::GiveStartRewards() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    UserData& user = *gm->userData;
    UploadChannel::StandByNewSlots(user);
    const DateTime now = gm->Now().LocalNow();
    if (StartRewards::TakeDailyPackage(user, now)) {
        const std::string msg = TextFormat::Format(Word(LOCALIZINGWORD::MENT_DAILY_PACKAGE_JEWEL),
                                                   {std::to_string(StartRewards::kDailyJewels)});
        LuckyBox::OpenLuckyBoxOnlyResult(REWARD::Jewel, Decimal(StartRewards::kDailyJewels), msg);
    }
    if (!user.RewardItems.empty()) LuckyBox::OpenLuckyBoxOnlyResult();
    const std::optional<std::string> exit = gm->Store().GetText(DatasName(Datas::APP_EXIT_TIME));
    const int32_t jewels =
        StartRewards::ComebackJewels(exit ? std::optional<std::string_view>(*exit) : std::nullopt, now);
    if (jewels > 0) {
        const std::string msg =
            TextFormat::Format(Word(LOCALIZINGWORD::UI_COMEBACK_REWARD_MENT), {std::to_string(jewels)});
        LuckyBox::OpenLuckyBoxOnlyResult(REWARD::Jewel, Decimal(jewels), msg);
    }
    if (user.TutorialStep <= 9) Audience().StartTutorialSequence();
}

// ---------------------------------------------------------------- the step

void BroadcastWindow::Update() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->gameData.nGameState != GAME_STATE::PLAY) return;
    UserData& user = *gm->userData;
    const float dt = engine().time().deltaTime;

    PerSecondTick(dt);                         // 1
    if (isPressLevelUpBtn) LevelUpRepeat(dt);  // 2
    UpdateItems(dt);                           // 3
    PulseIncomeLabels();                       // 4
    FeverCountdown(dt);                        // 5
    if (waitUpdateLeaderboadScoreTime > 0) {   // 6
        waitUpdateLeaderboadScoreTime -= dt;
        if (waitUpdateLeaderboadScoreTime <= 0)
            Audience().PostLeaderboardScore(int64_t{user.Viewers()} + gm->GetTotalView());
    }
    if (luckyAdsTime > 0) {  // 7
        luckyAdsTime -= dt;
        if (luckyAdsTime <= 0) {
            if (spriteLuckyAds) spriteLuckyAds->SetSprite("ui_lobby_adsbox_0");
            if (labelLuckyAds) labelLuckyAds->gameObject().SetActive(false);
        } else if (labelLuckyAds) {
            const int whole = static_cast<int>(luckyAdsTime);
            labelLuckyAds->SetText(TextFormat::Format(
                "{0:00}:{1:00}", {TextFormat::TwoDigits(whole / 60), TextFormat::TwoDigits(whole % 60)}));
        }
    }
    if (missionAdsTime > 0) missionAdsTime -= dt;  // 8
    // 9. The power-saving window does not exist yet, so only the two conditions below hold.
    if (itemsActiveTime[3] <= 0 && user.IsBright) ReadTouches(dt);
    if (user.TutorialStep <= 9) {  // 10
        const double oldest = engine().time().timeSinceLevelLoad - 1.0;
        std::erase_if(listTaps, [oldest](float t) { return t < oldest; });
    }
    if (Audience().HasCharacterManager() && user.TutorialStep > 9) Audience().CharacterUpdateFunc();  // 11
    // 12. A function may remove itself (or others) while the list runs.
    for (size_t i = 0; i < updateFuction.size(); ++i) {
        const UpdateFuntion fn = updateFuction[i].fn;
        if (fn) fn();
    }
    // 13, 14: the reward flag first, so a skip reported in the same frame cannot drop a
    // reward that was earned.
    HandOverAdResults();
}

void BroadcastWindow::PerSecondTick(float dt) {
    MoneyPerSecondtime -= dt;
    if (MoneyPerSecondtime > 0) return;
    MoneyPerSecondtime = 1;
    UserData& user = User();
    user.Money(user.Money() + user.MoneyPerSecond());
    UpdateUIMoney();
    // With the mission window open the second counts on its play-time row (the main mission
    // does not advance meanwhile).
    if (MissionRows* rows = ShownMissionRows(6)) {
        rows->SetRowProgress(6, 1);
    } else {
        user.OnProgressMissionForDelta(MISSION::PlayTime, 1);
    }
}

void BroadcastWindow::OnProcessProgressViewer(int32_t _delta) {
    progressViewerCur = std::min(progressViewerCur + static_cast<float>(_delta), kViewerMax);
    if (progressViewer) progressViewer->SetValue(progressViewerCur / kViewerMax);
    if (progressViewerCur < kViewerMax) return;
    progressViewerCur = 0;
    if (progressViewer) progressViewer->SetValue(0);
    GameManager& gm = GM();
    UserData& user = *gm.userData;
    const int32_t gain = SaturatingAdd(user.viewerIncrease, gm.GetTotalViewerIncrease());
    user.Viewers(SaturatingAdd(user.Viewers(), gain));
    UpdateUIViewer();
    user.OnProgressMissionForDelta(MISSION::CollectViewerIncrease, gain);
    user.UpdateMoneyPerSecond();
    UpdateUISecondMoney();
    if (tweenScaleviewerBG) PlayOnce(tweenScaleviewerBG, 0.3f);
    if (tweenAlphaviewerBG) {
        tweenAlphaviewerBG->delay = 0.15f;
        PlayOnce(tweenAlphaviewerBG, 0.15f);
    }
    if (labelViewer) StartCoroutine(gm.Co_HeightShakeObject(&labelViewer->transform()));
}

// ---------------------------------------------------------------- touches and fever

void BroadcastWindow::ReadTouches(float dt) {
    const platform::Input& input = engine().input();
    const uint32_t uiMask = platform::Layers::Mask(platform::Layers::UI);
    auto onInterface = [&](float x, float y) {
        return static_cast<bool>(platform::HitTest(engine(), x, y, uiMask));
    };
    if (!User().IsTouchDrag) {
        for (const platform::Touch& t : input.touches()) {
            if (t.phase != platform::TouchPhase::Began || onInterface(t.x, t.y)) continue;
            TouchAtDesignPoint(t.x, t.y, true);
        }
        return;
    }
    if (input.touchCount() == 0) return;
    const platform::Touch t = input.GetTouch(0);
    if (t.phase == platform::TouchPhase::Began) {
        if (!onInterface(t.x, t.y)) {
            prevPos = {t.x, t.y, 0};
            time = 0;
        }
    } else if (t.phase == platform::TouchPhase::Moved) {
        if (time > 0) time -= dt;
        curPos = {t.x, t.y, 0};
        if (time <= 0) {
            time = 0.05f;
            if (!onInterface(t.x, t.y) && (curPos - prevPos).Magnitude() >= 10) {
                prevPos = curPos;
                TouchAtDesignPoint(t.x, t.y, true);
            }
        }
    }
}

void BroadcastWindow::SpawnTapVisuals(Vector3 localOnGet) {
    GameManager& gm = GM();
    platform::GameObject* effect =
        gm.LoadEffect(IsFeverOn() ? CString::TouchEffectFever : CString::TouchEffect, "");
    if (effect) {
        effect->transform().SetParent(trsGetAnchor, false);
        effect->transform().localPosition = localOnGet;
        effect->transform().localScale = Vector3::One();
        if (auto* te = effect->GetComponent<TouchEffect>()) te->EndEffect(0.5f);
    }
    platform::GameObject* popup = gm.LoadTouchMoney(CString::TouchMoney, "");
    if (popup) {
        if (popup->transform().parent() != objPanelDefault)
            popup->transform().SetParent(objPanelDefault, false);
        popup->transform().localScale = Vector3::One();
        // The default panel and the effect anchor share the window's origin.
        popup->transform().localPosition = localOnGet + Vector3(0, 50, 0);
        if (auto* tm = popup->GetComponent<TouchMoney>())
            tm->OpenTouchMoney(Global::Get_NumberString(User().MoneyPerTouch(), true, false));
    }
}

void BroadcastWindow::TouchAtDesignPoint(float x, float y, bool fromFinger) {
    const platform::DesignPoint w = platform::WorldFromDesign(x, y);
    const Vector3 local =
        trsGetAnchor ? trsGetAnchor->InverseTransformPoint({w.x, w.y, 0}) : Vector3(w.x, w.y, 0);
    SpawnTapVisuals({local.x, local.y, 0});
    if (fromFinger && User().TutorialStep <= 9)
        listTaps.push_back(static_cast<float>(engine().time().timeSinceLevelLoad));
    TouchScreen();
}

void BroadcastWindow::TouchScreen() {
    UserData& user = User();
    Sound(ToInt(E::S_UI_EFF_TOUCH_1) + GetRandomVar::Range(0, 4));
    user.Money(user.Money() + user.MoneyPerTouch());
    user.TotalTouchCount(SaturatingAdd(user.TotalTouchCount(), 1));
    if (MissionRows* rows = ShownMissionRows(1)) {
        rows->SetRowProgress(0, 1);
    } else {
        user.OnProgressMissionForDelta(MISSION::TouchCount, 1);
    }
    if (user.TutorialStep == 0 && tweenAlphaFeverBg && tweenAlphaFeverBg->isPlaying()) {
        if (ScreenTouchWindow::Instance) ScreenTouchWindow::Instance->CloseUI();
        tweenAlphaFeverBg->from = spriteFever ? spriteFever->alpha() : 1;
        tweenAlphaFeverBg->to = 0;
        tweenAlphaFeverBg->delay = 0;
        PlayOnce(tweenAlphaFeverBg, 0.5f);
    }
    UpdateUIMoney();
    OnProcessProgressLive(1);
    OnProcessProgressViewer(1);
}

void BroadcastWindow::OnProcessProgressLive(int32_t _delta) {
    progressLiveCur = std::min(progressLiveCur + static_cast<float>(_delta), kLiveMax);
    const bool showsFull = progressLive && progressLive->value() == 1.0f;
    if (progressLiveCur >= kLiveMax && !showsFull && !IsFeverOn()) {
        StartFever();
    } else if (!IsFeverOn() && progressLive) {
        progressLive->SetValue(progressLiveCur / kLiveMax);
    }
}

void BroadcastWindow::StartFever() {
    GameManager& gm = GM();
    UserData& user = *gm.userData;
    if (platform::GameObject* frame = FeverFrame()) frame->SetActive(true);
    if (progressLive) progressLive->SetValue(1);
    if (labelLive) labelLive->SetColor(kWhite);

    feverMoney = user.Get_MoneyPerTouch() + itemsActiveMoney[2];
    user.FeverCount = SaturatingAdd(user.FeverCount, 1);
    user.SaveData(Datas::FEVER_COUNT);
    user.addMoneyPerTouch += feverMoney;
    user.UpdateMoneyPerTouch();
    UpdateUITouchMoney();
    feverTime = Global::FEVER_TIME;

    if (tweenAlphaFever) {
        tweenAlphaFever->from = 1;
        tweenAlphaFever->to = 0.35f;
        tweenAlphaFever->duration = 0.85f;
        tweenAlphaFever->style = platform::TweenStyle::Loop;
        tweenAlphaFever->ResetToBeginning();
        tweenAlphaFever->PlayForward();
    }
    if (tweenScaleFever) {
        tweenScaleFever->from = {1, 1, 1};
        tweenScaleFever->to = {1.5f, 1.5f, 1};
        tweenScaleFever->duration = 0.85f;
        tweenScaleFever->style = platform::TweenStyle::Loop;
        tweenScaleFever->ResetToBeginning();
        tweenScaleFever->PlayForward();
    }
    if (tweenAlphaFeverBg) {
        tweenAlphaFeverBg->gameObject().SetActive(true);
        tweenAlphaFeverBg->from = 0.3f;
        tweenAlphaFeverBg->to = 1;
        tweenAlphaFeverBg->delay = 0;
        tweenAlphaFeverBg->duration = 0.5f;
        tweenAlphaFeverBg->style = platform::TweenStyle::PingPong;
        tweenAlphaFeverBg->ResetToBeginning();
        tweenAlphaFeverBg->PlayForward();
    }
    Sound(E::S_UI_EFF_FEVER);
    if (SoundManager* sound = SoundManager::Instance()) sound->ChangePitch_BGM(1.5f);
    Audience().UpdateFeverTime();
    colorTouch = color226_206_38;

    const auto dance = static_cast<Animations>(100 + ToInt(user.GetCostume()));
    if (user.TutorialStep < 10) {
        Audience().ChangeAnimation(dance);
    } else {
        const int32_t pick = GetRandomVar::Range(0, 12);
        Audience().ChangeAnimation(
            pick == 0 ? dance : static_cast<Animations>(ToInt(Animations::Fever_1) + pick - 1));
        Audience().OnOffEmotion(Emotions::Smile1, true);
    }
    Audience().Start_PetAnimationLoop(PetAnimations::Jump);
    user.OnProgressMissionForDelta(MISSION::Fever, 1);
    user.OnProgressMissionForDelta(MISSION::Tutorial, 1);
    if (spriteFeverAnim) {
        spriteFeverAnim->gameObject().SetActive(true);
        spriteFeverAnim->SetColor(kWhite);
    }
    StartCoroutine(Co_FeverNoteProduction(), "Co_FeverNoteProduction");
    if (user.TutorialStep >= 4) {
        const std::string name = "COSTUME_" + std::to_string(ToInt(user.GetCostume()) - 1) + "_FEVER_MENT_" +
                                 std::to_string(GetRandomVar::Range(1, 4));
        const LanguageMGR* words = LanguageMGR::Instance();
        Audience().OpenSpeechBalloon(words ? words->Get_LocalizingWord(name) : std::string(), 4, 1);
        MessageWindow::OpenWindowShortMsg(TextFormat::Format(Word(LOCALIZINGWORD::MENT_FEVER_EFFECT), {"10"}),
                                          false, 1, false, false);
    }
}

void BroadcastWindow::FeverCountdown(float dt) {
    if (feverTime <= 0) return;
    if (isFever) feverTime -= dt;
    if (progressLive) progressLive->SetValue(feverTime / Global::FEVER_TIME);
    if (feverTime <= 0) EndFever(true);
}

void BroadcastWindow::EndFever(bool lowerBonus) {
    UserData& user = User();
    if (platform::GameObject* frame = FeverFrame()) frame->SetActive(false);
    progressLiveCur = 0;
    if (progressLive) progressLive->SetValue(0);
    if (labelLive) labelLive->SetColor(kGrey);
    if (lowerBonus) user.addMoneyPerTouch = NotBelowZero(user.addMoneyPerTouch - feverMoney);
    feverMoney = Decimal(0);
    user.UpdateMoneyPerTouch();
    RevenuePerTouch = CString_Format::RevenuePerTouch;
    UpdateUITouchMoney();
    feverTime = 0;
    if (tweenAlphaFever) tweenAlphaFever->style = platform::TweenStyle::Once;
    if (tweenScaleFever) tweenScaleFever->style = platform::TweenStyle::Once;
    if (tweenAlphaFeverBg) {
        tweenAlphaFeverBg->from = spriteFever ? spriteFever->alpha() : 1;
        tweenAlphaFeverBg->to = 0;
        tweenAlphaFeverBg->delay = 0;
        PlayOnce(tweenAlphaFeverBg, 0.5f);
    }
    if (spriteFeverAnim) {
        spriteFeverAnim->gameObject().SetActive(false);
        spriteFeverAnim->SetAlpha(0);
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->ChangePitch_BGM(1);
    Audience().ChangeAnimation(Animations::Idle);
    Audience().OnOffEmotion(Emotions::Smile1, false);
    Audience().End_PetAnimationLoop();
    Audience().DeActiveFeverTime();
}

platform::GameObject* BroadcastWindow::FeverFrame() const {
    if (objFeverFrame) return objFeverFrame;
    return spriteFever ? &spriteFever->gameObject() : nullptr;
}

void BroadcastWindow::ApplyMoneyPerTouchForFever() {
    if (!(feverMoney > Decimal(0))) return;
    UserData& user = User();
    user.addMoneyPerTouch = NotBelowZero(user.addMoneyPerTouch - feverMoney);
    feverMoney = user.Get_MoneyPerTouch() + itemsActiveMoney[2];
    user.addMoneyPerTouch += feverMoney;
}

platform::Co BroadcastWindow::Co_FeverNoteProduction() {
    const float interval = 0.2f;
    float countdown = 0;
    std::vector<int32_t> weights(spriteFeverNote.size(), 1);
    GameManager* gm = GameManager::Instance();
    const float sx = (gm && gm->screenRect.x > 0) ? gm->screenRect.x : platform::kDesignWidth * 0.5f;
    const float sy = (gm && gm->screenRect.y > 0) ? gm->screenRect.y : platform::kDesignHeight * 0.5f;
    const float W = sx - 150;
    const float H = sy - 200;
    while (feverTime > 0) {
        if (isFever) countdown -= engine().time().deltaTime;
        if (isFever && countdown <= 0 && !spriteFeverNote.empty()) {
            countdown = interval;
            const auto pick = static_cast<size_t>(GetRandomVar::Get_RandomIndex(weights));
            for (size_t i = 0; i < weights.size(); ++i) weights[i] = i == pick ? 0 : 1;
            platform::UISprite* note = spriteFeverNote[pick];
            const bool left = pick == 0 || pick == 2;
            const bool high = pick < 2;
            const float x = left ? GetRandomVar::Range(-W, -100.0f) : GetRandomVar::Range(100.0f, W);
            const float y = high ? GetRandomVar::Range(H / 2, H) : GetRandomVar::Range(0.0f, H / 2);
            note->transform().localPosition = {x, y, 0};
            note->transform().localEulerAngles = {0, 0, static_cast<float>(GetRandomVar::Range(-20, 20))};
            note->SetSprite("ui_note_" + std::to_string(GetRandomVar::Range(0, 3)), true);
            note->SetColor(kWhite);
            platform::TweenScale* scale =
                pick < tweenScaleFeverNote.size() ? tweenScaleFeverNote[pick] : nullptr;
            if (scale) PlayOnce(scale, 0.2f);
            if (gm) StartCoroutine(gm->Co_ShakeObject(scale, &note->transform()));
            if (pick < tweenAlphaFeverNote.size() && tweenAlphaFeverNote[pick]) {
                platform::TweenAlpha* fade = tweenAlphaFeverNote[pick];
                fade->from = 1;
                fade->to = 0;
                fade->delay = 0.3f;
                PlayOnce(fade, 0.3f);
            }
        }
        co_await platform::NextFrame{};
    }
    for (platform::TweenAlpha* fade : tweenAlphaFeverNote)
        if (fade) fade->SetEnabled(false);
    for (platform::UISprite* note : spriteFeverNote) note->SetAlpha(0);
}

// ---------------------------------------------------------------- level-up

void BroadcastWindow::OnClickPressBoradcasgLevelUp() {
    PressPerLevelUptime = 0;
    levelupStepTime = 2;
    countLevelUp = 0;
    levelUpOneTime = 1;
    isPressLevelUpBtn = true;
}

void BroadcastWindow::OnClickReleaseBoradcasgLevelUp() {
    isPressLevelUpBtn = false;
}

void BroadcastWindow::BoradcastLevelUpOne() {
    OnClickBoradcastLevelUp(1);
}

void BroadcastWindow::LevelUpRepeat(float dt) {
    PressPerLevelUptime -= dt;
    if (PressPerLevelUptime <= 0) {
        const int32_t n = countLevelUp;
        PressPerLevelUptime = 0.2f - 0.01f * static_cast<float>(n);
        countLevelUp = std::min(n + 1, 15);
        OnClickBoradcastLevelUp(levelUpOneTime);
    }
    levelupStepTime -= dt;
    if (levelupStepTime <= 0) {
        levelupStepTime = 2;
        if (levelUpOneTime == 1) {
            levelUpOneTime = 10;
        } else if (levelUpOneTime == 10) {
            levelUpOneTime = 100;
        }
    }
}

void BroadcastWindow::OnClickBoradcastLevelUp(int32_t _upLevel) {
    GameManager& gm = GM();
    UserData& user = *gm.userData;
    const int32_t L = user.Broadcastlevel();
    LOCALIZINGWORD failure = LOCALIZINGWORD::NONE;
    int32_t bought = 0;
    if (L >= kMaxLevel) {
        failure = LOCALIZINGWORD::MENT_ALREADY_MAX_LEVEL;
    } else {
        if (L + _upLevel > kMaxLevel) _upLevel = kMaxLevel - L;
        if (_upLevel <= 0) {
            failure = LOCALIZINGWORD::MENT_NOT_ENOUGH_GOLD;
        } else {
            const Decimal price = gm.dataTable.Get_BroadcastLevelNeedMoneyByLevel(L);
            for (int32_t i = 0; i < _upLevel; ++i) {
                if (user.Money() < price) break;
                user.SetDeltaMoney(-price);
                ++bought;
            }
            if (bought == 0) failure = LOCALIZINGWORD::MENT_NOT_ENOUGH_GOLD;
        }
    }
    if (failure != LOCALIZINGWORD::NONE) {
        Sound(E::S_UI_EFF_CLICK);
        countLevelUp = 0;
        PressPerLevelUptime = 1;
        ShortMsg(failure);
        return;
    }
    const int32_t reached = L + bought;
    if (L < 1500 && reached >= 1500 && spriteAlram.size() > 6) SetDot(spriteAlram[6], true);
    static constexpr int32_t kMilestones[] = {100, 300, 500, 1000, 1500, 2000, 2500, 3000};
    for (int32_t m : kMilestones) {
        if (L < m && reached >= m) {
            gm.Links().LogEvent("level_up", "level", m);
            break;
        }
    }
    Sound(E::S_UI_EFF_LEVELUP);
    user.Broadcastlevel(reached);
    user.SaveData(Datas::MONEY);
    user.OnProgressMissionForDelta(MISSION::BroadcastLevelUp, bought);
    user.UpdateMoneyPerTouch();
    user.UpdateMoneyPerSecond();
    ApplyMoneyPerSeconForBuff();
    ApplyMoneyPerTouchForBuff();
    ApplyMoneyPerTouchForFever();
    UpdateUIMoney();
    UpdateUIBroadcastLevel();
    UpdateUISecondMoney();
    UpdateUITouchMoney();
}

void BroadcastWindow::UpdateUIBroadcastLevel() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const int32_t level = gm->userData->Broadcastlevel();
    if (labelLevel)
        labelLevel->SetText(
            TextFormat::Format(CString_Format::BroadCastLevel,
                               {Word(LOCALIZINGWORD::UI_BROADCAST_POWER), std::to_string(level)}));
    if (labelLevelUp) {
        if (level < kMaxLevel) {
            const Decimal price = gm->dataTable.Get_BroadcastLevelNeedMoneyByLevel(level);
            labelLevelUp->SetText(
                TextFormat::Format(CString_Format::Money, {Global::Get_NumberString(price, true, false)}));
        } else {
            labelLevelUp->SetText(std::string(CString::Max));
        }
    }
}

void BroadcastWindow::UpdateUICareerPoint() {
    if (labelCareerPoint && GameManager::Instance())
        labelCareerPoint->SetText(FormatN0(int64_t{User().CareerPoint()}));
}

// ---------------------------------------------------------------- consumables

void BroadcastWindow::OnClickDrink() {
    UseSnack(1);
}
void BroadcastWindow::OnClickKimbab() {
    UseSnack(2);
}
void BroadcastWindow::OnClickEnergyDrink() {
    UseSnack(3);
}

void BroadcastWindow::UseSnack(int32_t s) {
    using W = LOCALIZINGWORD;
    struct Words {
        W inUse, notEnough, effect;
        const char* analytics;
    };
    static constexpr Words kWords[] = {
        {W::NONE, W::NONE, W::NONE, ""},
        {W::MENT_DRINK_IS_USING, W::MENT_NOT_ENOUGH_DRINK, W::MENT_DRINK_EFFECT, "drink"},
        {W::MENT_KIMBAB_IS_USING, W::MENT_NOT_ENOUGH_KIMBAB, W::MENT_KIMBAB_EFFECT, "kimbab"},
        {W::MENT_ENERGYDRINK_IS_USING, W::MENT_NOT_ENOUGH_ENERGYDRINK, W::MENT_ENERGYDRINK_EFFECT,
         "energydrink"},
    };
    Click();
    GameManager& gm = GM();
    UserData& user = *gm.userData;
    const auto i = static_cast<size_t>(s);
    if (itemsActiveTime[i] > 0) {
        ShortMsg(kWords[i].inUse);
        return;
    }
    if (user.ShopItems[i] <= 0) {
        ShortMsg(kWords[i].notEnough);
        return;
    }
    Audience().UpdateUseItemTime();
    user.ShopItems[i] -= 1;
    if (s == 1) {
        itemsActiveMoney[1] = user.Get_MoneyPerSecond() * Decimal(4);
        user.addMoneyPerSecond += itemsActiveMoney[1];
        itemsActiveTime[1] += 20;
        UpdateUISecondMoney();
    } else if (s == 2) {
        itemsActiveMoney[2] = user.Get_MoneyPerTouch() * Decimal(4);
        user.addMoneyPerTouch += itemsActiveMoney[2];
        ApplyMoneyPerTouchForFever();
        itemsActiveTime[2] += 20;
        UpdateUITouchMoney();
    } else {
        autoTouchIntervalTime = 0.01f;
        itemsActiveTime[3] += 60;
    }
    user.SaveData(Datas::SHOPITEMS);
    user.OnProgressMissionForDelta(MISSION::UseItem, 1);
    if (s == 3) user.OnProgressMissionForDelta(MISSION::UseEnergyDrink, 1);
    if (s == 1) colorSecond = color226_206_38;
    if (s == 2) colorTouch = color226_206_38;
    ShortMsg(kWords[i].effect);
    user.useItemCount = SaturatingAdd(user.useItemCount, 1);
    user.SaveData(Datas::USE_ITEM_COUNT);
    gm.CheckUseItemAchievement();
    gm.Links().LogEvent("use_item", kWords[i].analytics, 1);
}

void BroadcastWindow::OnClickLuckyBox() {
    Click();
    if (User().ShopItems[0] <= 0) {
        ShortMsg(LOCALIZINGWORD::MENT_NOT_ENOUGH_LUCKYBOX);
        return;
    }
    GM().Links().LogEvent("open_lucky_box");
    if (!LuckyBox::Instance) LuckyBox::OpenLuckyBox();
}

void BroadcastWindow::OnClickLuckyAds() {
    if (luckyAdsTime > 0) {
        ShortMsg(LOCALIZINGWORD::UI_READY_AD, 1.5f);
        return;
    }
    GameManager& gm = GM();
    if (gm.userData->IsSkipAds) {
        LuckyAdsCallback();
        return;
    }
    gm.adsCallback = [] {
        if (BroadcastWindow::Instance) BroadcastWindow::Instance->LuckyAdsCallback();
    };
    gm.ShowAds();
}

void BroadcastWindow::LuckyAdsCallback() {
    if (spriteLuckyAds) spriteLuckyAds->SetSprite("ui_lobby_adsbox_1");
    if (labelLuckyAds) labelLuckyAds->gameObject().SetActive(true);
    luckyAdsTime = Global::LUCKYBOX_LIMITED_TIME;
    LuckyBox::OpenLuckyBoxOnlyResult(REWARD::LuckyBox, Decimal(1),
                                     Word(LOCALIZINGWORD::MENT_GET_LUCKYBOX_THROUGH_AD));
}

void BroadcastWindow::RefreshItemButton(int32_t i) {
    const auto k = static_cast<size_t>(i);
    if (k < spriteItems.size() && spriteItems[k])
        spriteItems[k]->SetRGB(User().ShopItems[k] > 0 ? 255 : 128, User().ShopItems[k] > 0 ? 255 : 128,
                               User().ShopItems[k] > 0 ? 255 : 128);
    if (k < labelItems.size() && labelItems[k])
        labelItems[k]->SetText(
            TextFormat::Format(Word(LOCALIZINGWORD::UI_COUNT), {std::to_string(User().ShopItems[k])}));
}

void BroadcastWindow::UpdateItems(float _deltaTime) {
    UserData& user = User();
    for (int32_t i = 0; i < kItemCount; ++i) {
        const auto k = static_cast<size_t>(i);
        if (itemsActiveTime[k] > 0) {
            itemsActiveTime[k] -= _deltaTime;
            if (itemsActiveTime[k] <= 0) {
                itemsActiveTime[k] = 0;
                if (i == 2) {
                    user.addMoneyPerTouch = NotBelowZero(user.addMoneyPerTouch - itemsActiveMoney[2]);
                    itemsActiveMoney[2] = Decimal(0);
                    ApplyMoneyPerTouchForFever();
                    RevenuePerTouch = CString_Format::RevenuePerTouch;
                    UpdateUITouchMoney();
                } else if (i == 1) {
                    user.addMoneyPerSecond = NotBelowZero(user.addMoneyPerSecond - itemsActiveMoney[1]);
                    itemsActiveMoney[1] = Decimal(0);
                    RevenuePerSecond = CString_Format::RevenuePerSecond;
                    UpdateUISecondMoney();
                }
            } else {
                if (k < spriteItems.size() && spriteItems[k]) spriteItems[k]->SetRGB(255, 255, 255);
                if (k < labelItems.size() && labelItems[k])
                    labelItems[k]->SetText(TextFormat::Format(
                        "00:{0:00}", {TextFormat::TwoDigits(std::lround(itemsActiveTime[k]))}));
                if (i == 3) AutoTouch();
            }
        }
        if (itemsActiveTime[k] <= 0) RefreshItemButton(i);
    }
}

void BroadcastWindow::AutoTouch() {
    if (autoTouchIntervalTime > 0) autoTouchIntervalTime -= engine().time().deltaTime;
    if (autoTouchIntervalTime > 0) return;
    autoTouchIntervalTime = Global::AUTO_TOUCH_INTERVAL_TIME;
    GameManager& gm = GM();
    const float sx = gm.screenRect.x > 0 ? gm.screenRect.x : platform::kDesignWidth * 0.5f;
    const float sy = gm.screenRect.y > 0 ? gm.screenRect.y : platform::kDesignHeight * 0.5f;
    SpawnTapVisuals({GetRandomVar::Range(-sx, sx), GetRandomVar::Range(-sy, sy), 0});
    TouchScreen();
}

void BroadcastWindow::ApplyMoneyPerSeconForBuff() {
    if (!(itemsActiveMoney[1] > Decimal(0))) return;
    UserData& user = User();
    user.addMoneyPerSecond = NotBelowZero(user.addMoneyPerSecond - itemsActiveMoney[1]);
    itemsActiveMoney[1] = user.Get_MoneyPerSecond() * Decimal(4);
    user.addMoneyPerSecond += itemsActiveMoney[1];
}

void BroadcastWindow::ApplyMoneyPerTouchForBuff() {
    if (!(itemsActiveMoney[2] > Decimal(0))) return;
    UserData& user = User();
    user.addMoneyPerTouch = NotBelowZero(user.addMoneyPerTouch - itemsActiveMoney[2]);
    itemsActiveMoney[2] = user.Get_MoneyPerTouch() * Decimal(4);
    user.addMoneyPerTouch += itemsActiveMoney[2];
}

void BroadcastWindow::UpdateUITouchMoney() {
    if (!labelTouch || !GameManager::Instance()) return;
    const std::string amount = Global::Get_NumberString(User().MoneyPerTouch(), true, false);
    labelTouch->SetText(Word(LOCALIZINGWORD::UI_PER_TOUCH) + TextFormat::Format(RevenuePerTouch, {amount}));
}

void BroadcastWindow::UpdateUISecondMoney() {
    if (!labelSecond || !GameManager::Instance()) return;
    const std::string amount = Global::Get_NumberString(User().MoneyPerSecond(), true, false);
    labelSecond->SetText(Word(LOCALIZINGWORD::UI_PER_SECOND) +
                         TextFormat::Format(RevenuePerSecond, {amount}));
}

void BroadcastWindow::PulseIncomeLabels() {
    const double t = engine().time().time;
    const Color c = Lerp(color226_206_38, color219_1_76, PingPong(t, 0.7f));
    if (IsFeverOn() || itemsActiveTime[2] > 0) {
        colorTouch = c;
        RevenuePerTouch = " [" + Hex8(c) + "] + {0:n0}[-]";
        UpdateUITouchMoney();
    }
    if (itemsActiveTime[1] > 0) {
        colorSecond = c;
        RevenuePerSecond = " [" + Hex8(c) + "] + {0:n0}[-]";
        UpdateUISecondMoney();
    }
}

// ---------------------------------------------------------------- counters and menus

void BroadcastWindow::UpdateUIMoney() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const UserData& user = *gm->userData;
    if (labelMoney)
        labelMoney->SetText(
            TextFormat::Format(CString_Format::Money, {Global::Get_NumberString(user.Money(), true, false)}));
    struct Menu {
        platform::UILabel* label;
        LOCALIZINGWORD word;
        size_t dot;
        const int32_t* owned;
        const Decimal* cost;
        size_t count;
    };
    const DataTable& t = gm->dataTable;
    const Menu menus[] = {
        {labelEquipment, LOCALIZINGWORD::UI_EQUIPMENT, 0, user.Equipment.data(), t.EquipmentBuyCost.data(),
         std::min(user.Equipment.size(), t.EquipmentBuyCost.size())},
        {labelPet, LOCALIZINGWORD::UI_PET, 1, user.Pet.data(), t.PetBuyCost.data(),
         std::min(user.Pet.size(), t.PetBuyCost.size())},
        {labelInterior, LOCALIZINGWORD::UI_INTERIOR, 3, user.Interior.data(), t.InteriorBuyCost.data(),
         std::min(user.Interior.size(), t.InteriorBuyCost.size())},
    };
    for (const Menu& m : menus) {
        if (m.label) m.label->SetText(Word(m.word));
        platform::UISprite* dot = m.dot < spriteAlram.size() ? spriteAlram[m.dot] : nullptr;
        if (DotLit(dot)) SetDot(dot, false);
        for (size_t i = 0; i < m.count; ++i) {
            if (m.owned[i] == 0 && m.cost[i] <= user.Money()) {
                SetDot(dot, true);
                break;
            }
        }
    }
}

void BroadcastWindow::UpdateUIJewel() {
    if (labelJewel && GameManager::Instance()) labelJewel->SetText(std::to_string(User().Jewel()));
}

void BroadcastWindow::UpdateUIViewer() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    UserData& user = *gm->userData;
    const int64_t n = int64_t{user.Viewers()} + gm->GetTotalView();
    if (labelViewer)
        labelViewer->SetText(TextFormat::Format(Word(LOCALIZINGWORD::UI_PEOPLE),
                                                {Global::Get_NumberString(Decimal(n), false, false)}));
    user.OnProgressMissionForAbsolute(MISSION::CollectViewer,
                                      static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX)));
}

void BroadcastWindow::Update_MainMission() {
    // The main missions fill the banner once they exist; until then it stays folded away.
}

void BroadcastWindow::OnProcessTopBar(bool _isPopUp) {
    const Color c = _isPopUp ? Color{0, 27, 31, 255} : Color{0, 0, 0, 128};
    for (platform::UISprite* bg : {spriteMoneyBG, spriteJewelBG, spriteViewerBG})
        if (bg) bg->SetColor(c);
}

void BroadcastWindow::OnProcessAddChildGoods(platform::Transform* _parent) {
    if (!objTopRightAnchor) return;
    if (_parent == nullptr) _parent = objPanelDefault;
    if (_parent == objPanelDefault) {
        if (objOption) objOption->SetActive(true);
        if (objViewerGroup) objViewerGroup->SetActive(true);
        if (objCareerGroup) objCareerGroup->SetActive(false);
    } else {
        if (objOption) objOption->SetActive(false);
        const PopupManager* popups = PopupManager::Instance();
        if (popups && popups->nPopupType == POPUP::Shop) {
            if (objCareerGroup) objCareerGroup->SetActive(true);
            if (objViewerGroup) objViewerGroup->SetActive(false);
        }
    }
    objTopRightAnchor->SetParent(_parent, false);
    objTopRightAnchor->gameObject().SetActive(false);
    objTopRightAnchor->gameObject().SetActive(true);
}

void BroadcastWindow::OnProcessGoodsToDefault() {
    OnProcessAddChildGoods(objPanelDefault);
}

void BroadcastWindow::ShowPopup(POPUP type) {
    Click();
    if (PopupManager* popups = PopupManager::Instance()) popups->Show(type);
}

void BroadcastWindow::OnClickOption() {
    ShowPopup(POPUP::Option);
}
void BroadcastWindow::OnClickSkill() {
    Click();
    Audience().ChangeAnimation(Animations::Cuty);
}
void BroadcastWindow::OnClickEquipment() {
    ShowPopup(POPUP::Equipment);
}
void BroadcastWindow::OnClickPet() {
    ShowPopup(POPUP::Pet);
}
void BroadcastWindow::OnClickInterior() {
    ShowPopup(POPUP::Interior);
}
void BroadcastWindow::OnClickPackage() {
    ShowPopup(POPUP::Package);
}
void BroadcastWindow::OnClickShop() {
    ShowPopup(POPUP::Shop);
}
void BroadcastWindow::OnClickHobby() {
    ShowPopup(POPUP::Hobby);
}
void BroadcastWindow::OnClickMission() {
    ShowPopup(POPUP::Mission);
}
void BroadcastWindow::OnClickManager() {
    ShowPopup(POPUP::Manager);
}
void BroadcastWindow::OnClickUpload() {
    ShowPopup(POPUP::Upload);
}
void BroadcastWindow::OnClickAbility() {
    ShowPopup(POPUP::Ability);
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

void BroadcastWindow::OnClickPromotion() {
    Click();
}

void BroadcastWindow::OnProcessOpenItems() {
    Click();
    if (!tweenPosItems) return;
    tweenPosItems->duration = 0.15f;
    if (tweenPosItems->from.x == 110) {
        tweenPosItems->animationCurve = platform::AnimationCurve{};
        tweenPosItems->method = platform::TweenMethod::Linear;
    }
    tweenPosItems->from = tweenPosItems->transform().localPosition;
    tweenPosItems->to = {-510, -180, 0};
    tweenPosItems->ClearOnFinished();
    tweenPosItems->style = platform::TweenStyle::Once;
    tweenPosItems->ResetToBeginning();
    tweenPosItems->PlayForward();
    if (!spriteItems.empty() && spriteItems[0] && spriteItems[0]->transform().parent())
        spriteItems[0]->transform().parent()->gameObject().SetActive(true);
    if (btnItems) btnItems->SetActive(false);
}

void BroadcastWindow::OnProcessCloseItems() {
    Click();
    if (!tweenPosItems) return;
    tweenPosItems->duration = 0.15f;
    tweenPosItems->from = tweenPosItems->transform().localPosition;
    tweenPosItems->to = {-58, -180, 0};
    tweenPosItems->ClearOnFinished();
    tweenPosItems->AddOnFinished([this] {
        if (btnItems) btnItems->SetActive(true);
        if (!spriteItems.empty() && spriteItems[0] && spriteItems[0]->transform().parent())
            spriteItems[0]->transform().parent()->gameObject().SetActive(false);
    });
    tweenPosItems->style = platform::TweenStyle::Once;
    tweenPosItems->ResetToBeginning();
    tweenPosItems->PlayForward();
}

void BroadcastWindow::OnProcessOpenCameras() {
    Click();
    if (!tweenPosCameras) return;
    tweenPosCameras->duration = 0.15f;
    if (tweenPosCameras->from.x == 110) {
        tweenPosCameras->animationCurve = platform::AnimationCurve{};
        tweenPosCameras->method = platform::TweenMethod::Linear;
    }
    tweenPosCameras->from = tweenPosCameras->transform().localPosition;
    tweenPosCameras->to = {-510, -315, 0};
    tweenPosCameras->ClearOnFinished();
    tweenPosCameras->style = platform::TweenStyle::Once;
    tweenPosCameras->ResetToBeginning();
    tweenPosCameras->PlayForward();
    if (!spriteCameras.empty() && spriteCameras[0] && spriteCameras[0]->transform().parent())
        spriteCameras[0]->transform().parent()->gameObject().SetActive(true);
    if (btnCameras) btnCameras->SetActive(false);
}

void BroadcastWindow::OnProcessCloseCameras() {
    Click();
    if (!tweenPosCameras) return;
    tweenPosCameras->duration = 0.15f;
    tweenPosCameras->from = tweenPosCameras->transform().localPosition;
    tweenPosCameras->to = {-58, -315, 0};
    tweenPosCameras->ClearOnFinished();
    tweenPosCameras->AddOnFinished([this] {
        if (btnCameras) btnCameras->SetActive(true);
        if (!spriteCameras.empty() && spriteCameras[0] && spriteCameras[0]->transform().parent())
            spriteCameras[0]->transform().parent()->gameObject().SetActive(false);
    });
    tweenPosCameras->style = platform::TweenStyle::Once;
    tweenPosCameras->ResetToBeginning();
    tweenPosCameras->PlayForward();
}

void BroadcastWindow::ChooseCamera(Camera_Position pos) {
    Click();
    const auto i = static_cast<size_t>(ToInt(pos) - 1);
    if (spriteCameraCur && i < spriteCameras.size() && spriteCameras[i])
        spriteCameraCur->SetSprite(spriteCameras[i]->spriteName, true);
    UserData& user = User();
    user.cameraPos = pos;
    user.SaveData(Datas::CAMERA_POSITION);
    Audience().Change_CameraPosition(pos);
    user.OnProgressMissionForDelta(MISSION::ChangeCamera, 1);
}

void BroadcastWindow::OnClickCameraCloseUp() {
    ChooseCamera(Camera_Position::Camera_Pos_CloseUp);
}
void BroadcastWindow::OnClickCameraBasic() {
    ChooseCamera(Camera_Position::Camera_Pos_Basic);
}
void BroadcastWindow::OnClickCamera1() {
    ChooseCamera(Camera_Position::Camera_Pos_1);
}
void BroadcastWindow::OnClickCamera2() {
    ChooseCamera(Camera_Position::Camera_Pos_2);
}

int32_t BroadcastWindow::GetItemIconCount(Datas _data, const Decimal& _amount) {
    static constexpr int32_t kCounts[] = {5, 10, 15, 20, 25, 30};
    if (_data == Datas::JEWEL) {
        static constexpr int32_t kBounds[] = {10, 50, 100, 300, 1000, 4000};
        for (size_t i = 0; i < std::size(kBounds); ++i)
            if (_amount <= Decimal(kBounds[i])) return kCounts[i];
        return 40;
    }
    if (_data == Datas::MONEY) {
        static constexpr int kPowers[] = {5, 9, 12, 16, 20, 24};
        for (size_t i = 0; i < std::size(kPowers); ++i)
            if (_amount <= Decimal::Pow10(kPowers[i])) return kCounts[i];
        return 40;
    }
    return 10;
}

void BroadcastWindow::OnProcessGetItems(Datas _data, const Decimal& _amount, Vector3 _pos) {
    if (!trsGetAnchor) return;
    const int32_t n = GetItemIconCount(_data, _amount);
    GameManager* gm = GameManager::Instance();
    const float width = (gm && gm->default_screensize.width > 0)
                            ? static_cast<float>(gm->default_screensize.width)
                            : platform::kDesignWidth;
    const float a = 0.12f * width;
    const platform::UISprite* icon = _data == Datas::MONEY     ? spriteMoney
                                     : _data == Datas::JEWEL   ? spriteJewel
                                     : _data == Datas::VIEWERS ? spriteViewer
                                                               : nullptr;
    // The counter's icon in the anchor's space, wherever the top bar is parented now.
    const Vector3 target =
        icon ? trsGetAnchor->InverseTransformPoint(icon->transform().position()) : Vector3{};
    for (int32_t i = 0; i < n; ++i) {
        platform::GameObject* obj = engine().Instantiate("ObjectItem", trsGetAnchor);
        if (!obj) return;
        obj->transform().localScale = Vector3::One();
        obj->transform().localPosition = _pos;
        const Vector3 scatter = _pos + Vector3(GetRandomVar::Range(-a, a), GetRandomVar::Range(-a, a), 0);
        if (auto* item = obj->GetComponent<ObjectItem>())
            item->Init(_data, scatter, {target.x, target.y, 0}, 0.02f * static_cast<float>(i), i % 2 == 0);
    }
}

void BroadcastWindow::OnProcessBounceMoney() {
    if (tweenScaleMoney && !tweenScaleMoney->isPlaying()) PlayOnce(tweenScaleMoney, 0.2f);
}

void BroadcastWindow::OnProcessBounceJewel() {
    if (tweenScaleJewel && !tweenScaleJewel->isPlaying()) PlayOnce(tweenScaleJewel, 0.2f);
}

void BroadcastWindow::ShowHobbyAlarm() {
    if (spriteAlram.size() > 5 && !DotLit(spriteAlram[5])) SetDot(spriteAlram[5], true);
}

void BroadcastWindow::UpdateUseItemTime() {
    Audience().UpdateUseItemTime();
}
void BroadcastWindow::UpdateCostumeTime() { Audience().UpdateCostumeTime(); }
void BroadcastWindow::ClearChatting() { Audience().ClearChatting(); }
void BroadcastWindow::PlayTransition() {
    if (!objTransition) return;
    // Off and on again: the overlay's show plays from the start.
    objTransition->SetActive(false);
    objTransition->SetActive(true);
}

void BroadcastWindow::PlayCharacterAnimation(int32_t _animation, int32_t _emotion) {
    Audience().ChangeAnimation(static_cast<Animations>(_animation));
    if (_emotion >= 0) Audience().OnOffEmotion(static_cast<Emotions>(_emotion), true);
}

// ---------------------------------------------------------------- layout

void BroadcastWindow::PlaceBottom(bool forOpening) {
    if (!objBottomLeftAnchor || !objBottomRightAnchor) return;
    const bool mirrored = GameManager::Instance() && User().IsBottomUIReverse;
    struct Place {
        bool rightNormally;
        float nx, ny, mx;
    };
    // e0..e5: normal corner and position; mirrored x (same height).
    static constexpr Place kPlaces[kBottomCount] = {
        {true, -410, 170, 150}, {true, -150, 170, 410}, {false, 0, 0, 0},
        {true, -410, 70, 150},  {true, -150, 70, 410},  {false, 270, 70, -270},
    };
    for (size_t i = 0; i < tweenPosBottomContents.size() && i < std::size(kPlaces); ++i) {
        platform::TweenPosition* tw = tweenPosBottomContents[i];
        if (!tw) continue;
        const Place& p = kPlaces[i];
        const bool right = p.rightNormally != mirrored;
        tw->transform().SetParent(right ? objBottomRightAnchor : objBottomLeftAnchor, false);
        const Vector3 to{mirrored ? p.mx : p.nx, p.ny, 0};
        if (forOpening) {
            tw->to = to;
            tw->from = i == 2 ? Vector3(0, -250, 0) : Vector3(to.x, -75, 0);
            tw->transform().localPosition = tw->from;
        } else {
            tw->SetEnabled(false);
            tw->to = to;
            tw->transform().localPosition = to;
        }
    }
    if (trsLevelPlate) trsLevelPlate->localPosition.x = mirrored ? -280.0f : 280.0f;
    struct LabelPlace {
        platform::UILabel* label;
        float y;
    };
    for (const LabelPlace& l :
         {LabelPlace{labelSecond, 210}, LabelPlace{labelTouch, 180}, LabelPlace{labelLevel, 140}}) {
        if (!l.label) continue;
        l.label->transform().SetParent(mirrored ? objBottomRightAnchor : objBottomLeftAnchor, false);
        l.label->pivot = mirrored ? platform::UIWidget::Pivot::Right : platform::UIWidget::Pivot::Left;
        l.label->transform().localPosition = {mirrored ? -27.0f : 27.0f, l.y, 0};
    }
}

void BroadcastWindow::UpdateUIReverse() {
    PlaceBottom(false);
}
void BroadcastWindow::UpdateUIReverseForOpenWindow() {
    PlaceBottom(true);
}

void BroadcastWindow::OnProcessClearForDataLoad() {
    UserData& user = User();
    if (tweenScaleMission && tweenScaleMission->isPlaying()) {
        tweenScaleMission->SetEnabled(false);
        tweenScaleMission->transform().localScale = Vector3::One();
        if (tweenScaleMainMission) {
            tweenScaleMainMission->SetEnabled(false);
            tweenScaleMainMission->transform().localScale = Vector3::One();
        }
    }
    Audience().StopSpeechBalloon();
    if (objLive && !objLive->activeSelf() && user.TutorialStep > 9) objLive->SetActive(true);
    if (IsFeverOn()) EndFever(false);
    Audience().CloseDonationWindow();
    Update_MainMission();
    user.CheckMainMissionComplete();
    for (int32_t i = 0; i < kItemCount; ++i) {
        const auto k = static_cast<size_t>(i);
        if (itemsActiveTime[k] <= 0) continue;
        itemsActiveTime[k] = 0;
        if (i == 3) autoTouchIntervalTime = 0;
        if (i == 2) {
            itemsActiveMoney[2] = Decimal(0);
            RevenuePerTouch = CString_Format::RevenuePerTouch;
        }
        if (i == 1) {
            itemsActiveMoney[1] = Decimal(0);
            RevenuePerSecond = CString_Format::RevenuePerSecond;
        }
        RefreshItemButton(i);
    }
    if (LuckyBox::Instance) LuckyBox::Instance->CloseUI();
    UpdateUIMoney();
    UpdateUIJewel();
    UpdateUIViewer();
    UpdateUICareerPoint();
    UpdateUIBroadcastLevel();
    UpdateUITouchMoney();
    UpdateUISecondMoney();
    UpdateUIReverse();
    Audience().SetWaitIdleAnimation(Global::WAIT_IDLE_ANIMATION);
    if (user.TutorialStep < 10) {
        Audience().StartTutorialSequence();
    } else {
        Audience().SetChatUpdate(true);
    }
}

// ---------------------------------------------------------------- helpers

void BroadcastWindow::Click() {
    Sound(E::S_UI_EFF_CLICK);
}

void BroadcastWindow::ShortMsg(LOCALIZINGWORD word, float seconds) {
    MessageWindow::OpenWindowShortMsg(Word(word), false, seconds, false, false);
}

std::string BroadcastWindow::Word(LOCALIZINGWORD word) {
    const LanguageMGR* words = LanguageMGR::Instance();
    return words ? words->Get_LocalizingWord(word) : std::string();
}
