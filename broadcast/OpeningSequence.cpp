/*
 * Readies the broadcast screen and plays its opening, working on the window passed in and on the
 * player data held by the game manager. SetUp does its work in one pass, while SlideIn is a
 * coroutine that spreads its tweens over many frames. When the last group has been started,
 * SlideIn asks the window for the start rewards. GiveStartRewards decides these from the player
 * data, the stored quit time and the current time, and starts the tutorial after them if it is
 * still running.
 */
#include "broadcast/OpeningSequence.h"

#include <algorithm>
#include <optional>
#include <string>

#include "broadcast/BroadcastAudienceHooks.h"
#include "broadcast/BroadcastWindow.h"
#include "broadcast/ItemTray.h"
#include "broadcast/StartRewards.h"
#include "core/TextFormat.h"
#include "broadcast/TweenPlay.h"
#include "core/Constants.h"
#include "core/GetRandomVar.h"
#include "core/TutorialProgress.h"
#include "core/UserData.h"
#include "platform/NowSource.h"
#include "platform/Preferences.h"
#include "platform/TweenPosition.h"
#include "platform/UIAnchor.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"
#include "progression/LuckyBox.h"
#include "progression/UploadChannel.h"
#include "shell/SoundManager.h"
#include "shell/UIManager.h"

namespace {

// SetUp moves a slot from none to standby; any of the other three states turns the upload alarm
// on.
constexpr int32_t kUploadNone = 0;
constexpr int32_t kUploadStandby = 1;
constexpr int32_t kUploadEditing = 2;
constexpr int32_t kUploadEditComplete = 3;

}  // namespace

// Without a game manager only the screen layout and the window parents are set. With one, its user
// data must already exist, as it is used unchecked from there on.
void OpeningSequence::SetUp(BroadcastWindow& w) {
    GameManager* gm = GameManager::Instance();
    // 1. The fever animation covers the screen exactly; the frame, drawn as its edges, is laid
    // out overhanging the fixed design space by the resource.
    if (w.spriteFever && !w.objFeverFrame)
        platform::UIAnchor::StretchToScreen(w.spriteFever->gameObject(), -45, -45, 48, 48);
    if (w.spriteFeverAnim) platform::UIAnchor::StretchToScreen(w.spriteFeverAnim->gameObject(), 0, 0, 0, 0);
    // 2. Windows and popups open inside the screen.
    if (UIManager* ui = UIManager::Instance()) {
        // A missing anchor leaves the parent as it was, rather than setting it to null.
        if (w.trsLeftTopAnchor) ui->UI_BaseParent = w.trsLeftTopAnchor;
        if (w.trsPopupAnchor) ui->UI_PopupParent = w.trsPopupAnchor;
    }
    if (!gm) return;
    UserData& user = *gm->userData;
    // 3. Counters.
    w.UpdateUIMoney();
    w.UpdateUIJewel();
    w.UpdateUIViewer();
    w.UpdateUIBroadcastLevel();
    w.UpdateUITouchMoney();
    w.UpdateUISecondMoney();
    w.UpdateUICareerPoint();
    if (w.labelUpload) w.labelUpload->SetText(w.Word(LOCALIZINGWORD::UI_UPLOAD));
    // 4. Main-mission banner.
    if (w.labelMainMissionTitle) w.labelMainMissionTitle->SetText(w.Word(LOCALIZINGWORD::UI_MAIN_MISSION));
    if (w.spriteMainMissionBanner) {
        static constexpr float kBannerWidth[] = {228, 285, 315};
        // The clamp keeps the index inside the three widths: language 1 gives 285, and anything
        // above 2 gives 315.
        const int lang = std::clamp(ToInt(gm->gameData.nLanguage), 0, 2);
        w.spriteMainMissionBanner->SetWidth(kBannerWidth[lang]);
    }
    w.Update_MainMission();
    user.CheckMainMissionComplete();
    user.CheckSubMissionComplete();
    // 5. Recorded videos wait for editing.
    for (UploadYoutubeData& slot : user.UploadYoutube)
        if (slot.nState == kUploadNone) slot.nState = kUploadStandby;
    // Saved on each set-up, even when no slot changed state.
    user.SaveData(Datas::UPLOAD_YOUTUBE);
    // The upload button says so while any of them waits (the upload window keeps it in step).
    w.SetUploadAlarm(std::any_of(user.UploadYoutube.begin(), user.UploadYoutube.end(), [](const UploadYoutubeData& s) {
        return s.nState == kUploadStandby || s.nState == kUploadEditing || s.nState == kUploadEditComplete;
    }));
    // 6. One timer and one bonus per consumable.
    w.rules.itemsActiveTime.fill(0);
    // Only the window's own records are cleared; the player's bonus sums are not changed here.
    w.rules.itemsActiveMoney.fill(Decimal(0));
    // 7. Ten of each pooled object before the first tap.
    for (int i = 0; i < 10; ++i) {
        gm->AddTouchMoney(CString::TouchMoney);
        // A tap takes one of the two effects depending on whether the fever is on, so both are
        // stocked: thirty objects in all with the money pop-ups.
        gm->AddEffect(CString::TouchEffect);
        gm->AddEffect(CString::TouchEffectFever);
    }
    // 8. Music.
    static constexpr SOUNDENUM::BGMS kLobby[] = {
        SOUNDENUM::BGMS::S_BGM_LOBBY_1, SOUNDENUM::BGMS::S_BGM_LOBBY_2, SOUNDENUM::BGMS::S_BGM_LOBBY_3};
    // The index must stay within 0 to 2, as there are three lobby tracks.
    const int32_t track = GetRandomVar::Cosmetic::Range(0, 3);
    if (SoundManager* sound = SoundManager::Instance()) sound->ChangeSound_BGM(kLobby[track]);
    // 9. Camera icon.
    const int cam = ToInt(user.cameraPos) - 1;
    if (w.spriteCameraCur && cam >= 0 && cam < static_cast<int>(w.spriteCameras.size()) && w.spriteCameras[cam])
        w.spriteCameraCur->SetSprite(w.spriteCameras[cam]->spriteName, true);
    // Done after the timers and bonuses were cleared, so no button is refreshed from values left
    // over from before.
    for (int i = 0; i < BroadcastRules::kItemCount; ++i) ItemTray::RefreshButton(w, static_cast<SHOP_ITEM>(i));
}


// Each step starts the element with the same index in the top, bottom and right groups together,
// then waits before the next. The window must outlive the coroutine, which holds it by reference.
platform::Co OpeningSequence::SlideIn(BroadcastWindow& w) {
    // With the normal layout the bottom elements come in this order.
    static constexpr int kBottomOrder[] = {2, 0, 1, 5, 3, 4};
    float wait = 0;
    size_t index = 0;
    // Runs for the longest of the three groups; a shorter one simply has nothing more to start.
    while (index < w.tweenPosTopContents.size() || index < w.tweenPosBottomContents.size() ||
           index < w.tweenPosRightContents.size()) {
        // A wait of 0.08 lowered by 0.016 a frame lasts about five frames, so the pace of the
        // steps follows the frame rate.
        wait -= 0.016f;  // per frame, not per second
        if (wait <= 0) {
            // Looked up again at each step, since the coroutine was suspended in between. Without
            // user data the normal layout and the default chat height apply.
            const UserData* user = GameManager::Instance() ? GameManager::Instance()->userData.get() : nullptr;
            if (index < w.tweenPosTopContents.size()) PlayOnce(w.tweenPosTopContents[index], 0.4f);
            if (index < w.tweenPosBottomContents.size()) {
                const bool mirrored = user && user->IsBottomUIReverse;
                // In the normal layout step 0 starts element 2 and step 3 starts element 5. The
                // mirrored layout, and steps past the sixth, use the list's own order.
                const size_t e = mirrored || index >= std::size(kBottomOrder) ? index : kBottomOrder[index];
                // The order table can name an element that a shorter list does not have, hence
                // this second check.
                if (e < w.tweenPosBottomContents.size()) PlayOnce(w.tweenPosBottomContents[e], 0.4f);
            }
            if (index < w.tweenPosRightContents.size()) PlayOnce(w.tweenPosRightContents[index], 0.4f);
            if (index == 0 && !w.tweenPosLeftContents.empty() && w.tweenPosLeftContents[0]) {
                // The chat panel slides in at the height its size option gives it.
                platform::TweenPosition* chat = w.tweenPosLeftContents[0];
                float h = 960;
                if (user && user->chatScale == CHAT_SCALE::ChatScale_1) h = 500;
                if (user && user->chatScale == CHAT_SCALE::ChatScale_10) h = 1415;
                const float z = chat->transform().localPosition.z;
                // Both ends are set before the tween is played and share the same height and
                // depth, so the panel moves only sideways, from -65 to 65.
                chat->from = {-65, h, z};
                chat->to = {65, h, z};
                PlayOnce(chat, 0.4f);
            }
            ++index;
            wait = 0.08f;
        }
        co_await platform::NextFrame{};
    }
    // Reached one frame after the last elements were started, not when their tweens have finished.
    w.GiveStartRewards();
}

void OpeningSequence::GiveStartRewards() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    UserData& user = *gm->userData;
    UploadChannel::StandByNewSlots(user);
    // Read once, so the daily and comeback rules judge the same moment.
    const DateTime now = gm->Now().LocalNow();
    // The grant is counted and saved inside this call, before the result opens. A second call on
    // the same day returns false.
    if (StartRewards::TakeDailyPackage(user, now)) {
        const std::string msg = TextFormat::Format(BroadcastWindow::Word(LOCALIZINGWORD::MENT_DAILY_PACKAGE_JEWEL),
                                                   {std::to_string(StartRewards::kDailyJewels)});
        LuckyBox::OpenLuckyBoxOnlyResult(REWARD::Jewel, Decimal(StartRewards::kDailyJewels), msg);
    }
    if (!user.RewardItems.empty()) LuckyBox::OpenLuckyBoxOnlyResult();
    const std::optional<std::string> exit = gm->Store().GetText(DatasName(Datas::APP_EXIT_TIME));
    // The view borrows the text held by exit, which must stay alive during the call. A missing
    // entry is passed on as no value and earns nothing.
    const int32_t jewels =
        StartRewards::ComebackJewels(exit ? std::optional<std::string_view>(*exit) : std::nullopt, now);
    if (jewels > 0) {
        const std::string msg = TextFormat::Format(BroadcastWindow::Word(LOCALIZINGWORD::UI_COMEBACK_REWARD_MENT),
                                                   {std::to_string(jewels)});
        LuckyBox::OpenLuckyBoxOnlyResult(REWARD::Jewel, Decimal(jewels), msg);
    }
    // Kept last, so the reward results are requested before the tutorial begins.
    if (TutorialProgress::IsRunning(user.TutorialStep)) BroadcastWindow::Audience().StartTutorialSequence();
}
