#pragma once
// The donation window: a viewer from the chat sends jewels. It names the donor, quotes the
// line, shows the streamer in her costume, and pays the base amount at once or twice the amount
// after a rewarded ad. Closing it keeps donations away for 30 seconds of chat time.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Vector3.h"
#include "shell/UI_Window.h"

namespace platform {
class UILabel;
class UISprite;
class UISpriteAnimation;
}  // namespace platform

class Donation : public UI_Window {
public:
    inline static Donation* Instance = nullptr;

    static constexpr int32_t kChatReward = 10;
    static constexpr float kChance = 0.025f;
    static constexpr float kBlockSeconds = 30;
    static constexpr int kFramesPerSecond = 8;

    std::array<int32_t, 2> c_nReward{};
    platform::UILabel* lblMent = nullptr;
    std::vector<platform::UILabel*> lblReward;
    platform::UISprite* sprImage = nullptr;
    platform::UISpriteAnimation* aniImage = nullptr;
    bool isProduction = true;
    int32_t charIdx = 0;
    int32_t charState = 0;

    static void OpenDonation(const std::string& _nick, int32_t _reward, const std::string& _ment, bool _isProduction);

    void SettingWindow(const std::string& _nick, int32_t _reward, const std::string& _ment);
    void OnClickBaseReward();
    void OnClickFreeMovieReward();
    void DonationAdsCallback();
    void Close();
    void SetAnimation(int32_t charType, int32_t aniType);

    std::string_view WindowName() const override { return "Donation"; }
    void Start() override;
    void OnDestroy() override;

protected:
    void SetLocalizationWords() override;

private:
    // Steps shared by both collections: count, pay, zero, save, close.
    void Collect(size_t which);
    platform::Vector3 RewardPosition(size_t which) const;
    bool askReview_ = false;
};
