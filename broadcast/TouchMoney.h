#pragma once
// The pooled income pop-up of a tap: the amount with a coin, which fades out while rising and
// then parks itself in the broadcast screen's default panel, free for the next tap.
#include <string>

#include "core/Decimal.h"
#include "platform/Component.h"
#include "platform/IAlphaTarget.h"
#include "platform/Vector3.h"

namespace platform {
class TweenAlpha;
class TweenPosition;
class UILabel;
class UISprite;
}  // namespace platform

class TouchMoney : public platform::Component, public platform::IAlphaTarget {
public:
    platform::UILabel* labelMoney = nullptr;
    platform::UISprite* spriteIcon = nullptr;
    platform::TweenAlpha* tweenAlphaObj = nullptr;
    platform::TweenPosition* tweenPosObj = nullptr;

    // The money the pop-up stands for: one tap's, or the steps of a slide that joined it.
    Decimal amount;

    // Shows the amount, in the fever's pink while a fever runs.
    void OpenTouchMoney(const std::string& _money, bool _fever);
    // A new amount on a pop-up already on show; its rise and fade go on.
    void ShowAmount(const std::string& _money);
    // Moves the pop-up, and the rise it has ahead, by delta (local units).
    void MoveBy(platform::Vector3 delta);
    bool isShowing() const { return showing_; }

    // The pop-up's alpha, applied to the amount and the coin.
    float GetAlpha() const override { return alpha_; }
    void SetAlpha(float a) override;

    void Update() override;

private:
    float alpha_ = 1;
    bool showing_ = false;
};
