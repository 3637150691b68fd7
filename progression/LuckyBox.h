#pragma once
// The reward window: opens lucky boxes from stock, shows and grants every reward the game
// hands out, and replays rewards queued while it was busy or the game was closed. Every reward
// kind takes effect here, when it is shown, so queued rewards survive a restart.
#include <array>
#include <string>
#include <string_view>

#include "core/Decimal.h"
#include "core/Enums.h"
#include "platform/Coroutine.h"
#include "platform/Vector3.h"
#include "shell/UI_Window.h"

namespace platform {
class GameObject;
class SpriteCatalog;
class TweenPosition;
class TweenScale;
class UILabel;
class UISprite;
}  // namespace platform

class LuckyBox : public UI_Window {
public:
    // The open reward window, or null.
    inline static LuckyBox* Instance = nullptr;

    // Where the OK button sits with and without the Continue button beside it.
    static constexpr float kOkXWithContinue = 200;
    static constexpr float kButtonY = -279;
    // The colour mark around the standard reward texts.
    static constexpr std::string_view kRewardTextFormat = "[26C1E2]{0}";

    // [0] shop items and money, [1] hobbies, [2] jewels and goods, [3] portraits; null entries
    // use the shared sprite catalog.
    std::array<const platform::SpriteCatalog*, 4> atlas{};
    platform::UISprite* spriteImage = nullptr;
    platform::UILabel* labelAmount = nullptr;
    platform::GameObject* btnContinue = nullptr;
    platform::GameObject* btnOk = nullptr;
    // Both on the picture's parent: it grows and moves up as a reward is shown.
    platform::TweenScale* tweenScaleImage = nullptr;
    platform::TweenPosition* tweenPosImage = nullptr;
    bool isRelay = false;       // queued rewards are being replayed
    bool isProcessing = false;  // the replay may show the next one

    // One box from stock (the caller checked the stock and that no reward window is open).
    static void OpenLuckyBox();
    // Shows and grants one reward, or queues it behind the one on screen.
    static void OpenLuckyBoxOnlyResult(REWARD _reward, Decimal _amount, std::string _msg = {});
    // Replays the queued rewards, if no reward window is open.
    static void OpenLuckyBoxOnlyResult();

    void SettingWindow();
    void SettingWindowOnlyReward();
    void AddRewardItem(REWARD _reward, Decimal _amount, std::string _msg);
    void OnClickContinue();
    void Close();

    platform::Co Co_OnProcessProduction();
    platform::Co Co_OnProcessProductionReward(REWARD _reward, Decimal _amount, bool _showContinueBtn,
                                              std::string _msg);
    platform::Co Co_OnProcessProductionRelay();

    std::string_view WindowName() const override { return "LuckyBox"; }
    void OnDestroy() override;

protected:
    void SetLocalizationWords() override;

private:
    // Appends to the saved queue; works without a window, so a reward is never dropped.
    static void QueueReward(REWARD _reward, Decimal _amount, std::string _msg);
    static LuckyBox* Create();
    void HideResult();
    // Grants the reward and sets the picture and the text.
    void ApplyReward(REWARD _reward, const Decimal& _amount, const std::string& _msg);
    void SetPicture(int atlasIndex, std::string_view sprite, float scale, float raise);
    // Where the picture is, in design units from the screen centre (the window fills the screen).
    platform::Vector3 PicturePosition() const;
};
