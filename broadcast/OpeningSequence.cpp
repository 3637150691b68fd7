#include "broadcast/OpeningSequence.h"

#include <optional>
#include <string>

#include "broadcast/BroadcastAudienceHooks.h"
#include "broadcast/BroadcastWindow.h"
#include "broadcast/StartRewards.h"
#include "core/TextFormat.h"
#include "broadcast/TweenPlay.h"
#include "core/TutorialProgress.h"
#include "core/UserData.h"
#include "platform/NowSource.h"
#include "platform/Preferences.h"
#include "platform/TweenPosition.h"
#include "progression/LuckyBox.h"
#include "progression/UploadChannel.h"

platform::Co OpeningSequence::SlideIn(BroadcastWindow& w) {
    // With the normal layout the bottom elements come in this order.
    static constexpr int kBottomOrder[] = {2, 0, 1, 5, 3, 4};
    float wait = 0;
    size_t index = 0;
    while (index < w.tweenPosTopContents.size() || index < w.tweenPosBottomContents.size() ||
           index < w.tweenPosRightContents.size()) {
        wait -= 0.016f;  // per frame, not per second
        if (wait <= 0) {
            const UserData* user = GameManager::Instance() ? GameManager::Instance()->userData.get() : nullptr;
            if (index < w.tweenPosTopContents.size()) PlayOnce(w.tweenPosTopContents[index], 0.4f);
            if (index < w.tweenPosBottomContents.size()) {
                const bool mirrored = user && user->IsBottomUIReverse;
                const size_t e = mirrored || index >= std::size(kBottomOrder) ? index : kBottomOrder[index];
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
                chat->from = {-65, h, z};
                chat->to = {65, h, z};
                PlayOnce(chat, 0.4f);
            }
            ++index;
            wait = 0.08f;
        }
        co_await platform::NextFrame{};
    }
    w.GiveStartRewards();
}

void OpeningSequence::GiveStartRewards() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    UserData& user = *gm->userData;
    UploadChannel::StandByNewSlots(user);
    const DateTime now = gm->Now().LocalNow();
    if (StartRewards::TakeDailyPackage(user, now)) {
        const std::string msg = TextFormat::Format(BroadcastWindow::Word(LOCALIZINGWORD::MENT_DAILY_PACKAGE_JEWEL),
                                                   {std::to_string(StartRewards::kDailyJewels)});
        LuckyBox::OpenLuckyBoxOnlyResult(REWARD::Jewel, Decimal(StartRewards::kDailyJewels), msg);
    }
    if (!user.RewardItems.empty()) LuckyBox::OpenLuckyBoxOnlyResult();
    const std::optional<std::string> exit = gm->Store().GetText(DatasName(Datas::APP_EXIT_TIME));
    const int32_t jewels =
        StartRewards::ComebackJewels(exit ? std::optional<std::string_view>(*exit) : std::nullopt, now);
    if (jewels > 0) {
        const std::string msg = TextFormat::Format(BroadcastWindow::Word(LOCALIZINGWORD::UI_COMEBACK_REWARD_MENT),
                                                   {std::to_string(jewels)});
        LuckyBox::OpenLuckyBoxOnlyResult(REWARD::Jewel, Decimal(jewels), msg);
    }
    if (TutorialProgress::IsRunning(user.TutorialStep)) BroadcastWindow::Audience().StartTutorialSequence();
}
