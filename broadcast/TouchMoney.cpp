/*
 * Shows a tap's income in the fever or normal colour, lets two tweens fade and lift it, and parks
 * it when the fade is over. Opening it turns Update on; Update turns itself off again once nothing
 * is showing.
 */
#include "broadcast/TouchMoney.h"

#include "broadcast/BroadcastWindow.h"
#include "core/GameManager.h"
#include "platform/TweenAlpha.h"
#include "platform/TweenPosition.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"

void TouchMoney::SetAlpha(float a) {
    alpha_ = a;
    if (labelMoney) labelMoney->SetAlpha(a);
    if (spriteIcon) spriteIcon->SetAlpha(a);
}

void TouchMoney::OpenTouchMoney(const std::string& _money, bool _fever) {
    const platform::Color pink{219, 1, 76, 255};
    const platform::Color yellow{226, 206, 38, 255};
    const platform::Color c = _fever ? pink : yellow;
    if (labelMoney) {
        // The label's colour stands for both parts: the icon is recoloured only together with it.
        if (!(labelMoney->color() == c)) {
            labelMoney->SetColor(c);
            if (spriteIcon) spriteIcon->SetColor(c);
        }
    }
    ShowAmount(_money);
    SetAlpha(1);
    if (tweenAlphaObj) {
        tweenAlphaObj->target = this;
        tweenAlphaObj->from = 1;
        tweenAlphaObj->to = 0;
        tweenAlphaObj->delay = 0.3f;
        tweenAlphaObj->duration = 0.5f;
        tweenAlphaObj->ResetToBeginning();
        tweenAlphaObj->PlayForward();
    }
    if (tweenPosObj) {
        // The rise starts where the pop-up stands, so it must be placed before it is opened.
        tweenPosObj->from = transform().localPosition;
        tweenPosObj->to = transform().localPosition + platform::Vector3(0, 50, 0);
        tweenPosObj->delay = 0.3f;
        tweenPosObj->duration = 0.5f;
        tweenPosObj->ResetToBeginning();
        tweenPosObj->PlayForward();
    }
    showing_ = true;
    SetUpdateWanted(true);
}

void TouchMoney::ShowAmount(const std::string& _money) {
    if (!labelMoney) return;
    labelMoney->SetText(_money);
    // Keeps the icon 10 units left of a centred text: a width of 80 puts it at -50.
    if (spriteIcon) spriteIcon->transform().localPosition.x = -(labelMoney->width() * 0.5f) - 10;
}

void TouchMoney::MoveBy(platform::Vector3 delta) {
    transform().localPosition = transform().localPosition + delta;
    if (tweenPosObj) {
        // Both ends of the rise move too, or the tween would pull the pop-up back to its old path.
        tweenPosObj->from = tweenPosObj->from + delta;
        tweenPosObj->to = tweenPosObj->to + delta;
    }
}

void TouchMoney::Update() {
    if (!showing_) {
        SetUpdateWanted(false);  // parked in the pool until the next tap opens it
        return;
    }
    // The fade alone decides the end; without that tween the pop-up parks at the next Update.
    if (tweenAlphaObj && tweenAlphaObj->isPlaying()) return;
    showing_ = false;
    BroadcastWindow* window = BroadcastWindow::Instance;
    if (window && window->objPanelDefault && transform().parent() != window->objPanelDefault)
        transform().SetParent(window->objPanelDefault, false);
    transform().localPosition = GameManager::kParkedPosition;
}
