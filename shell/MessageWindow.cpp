/*
 * Shows one notice at a time through the static slot instance_. OpenWindowShortMsg reuses the live
 * window or has UIManager create one, then Setup fills the widgets and starts Co_SettingWindow,
 * which fades, waits, fades back and closes the window. Awake claims the slot; Close, OnDestroy
 * and the end of the coroutine give it up, but only while it still points at this window. Update
 * moves nothing but the waiting dots, which LayOut places from the height of the text.
 */
#include "shell/MessageWindow.h"

#include <cmath>

#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/TweenAlpha.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"
#include "shell/PopupManager.h"
#include "shell/UIManager.h"

void MessageWindow::Awake() {
    UI_Window::Awake();
    // The one opened through OpenWindowShortMsg takes the slot; another copy stays out of it.
    if (!instance_) instance_ = this;
}

void MessageWindow::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
    UI_Window::OnDestroy();
}

void MessageWindow::OpenWindowShortMsg(std::string_view _msg, bool _isImmutable, float _duration,
                                       bool _showBG, bool _isCollider) {
    // A window already queued for destruction counts as gone: a message put on it would vanish
    // with it.
    if (!instance_ || instance_->gameObject().isDestroyQueued()) {
        UIManager* ui = UIManager::Instance();
        if (!ui) return;
        // Emptied first, so a failed creation leaves null here instead of the dying window, and
        // the new window's Awake finds the slot free.
        instance_ = nullptr;
        platform::GameObject* obj = ui->CreateUI("MessageWindow", ui->UI_parent);
        if (!obj) return;
        instance_ = obj->GetComponent<MessageWindow>();
        if (!instance_) return;
    } else if (instance_->isImmutable && !_isImmutable) {
        return;
    }
    instance_->Setup(_msg, _isImmutable, _duration, _showBG, _isCollider);
}

void MessageWindow::Setup(std::string_view msg, bool immutable, float duration, bool showBG,
                          bool isCollider) {
    isImmutable = immutable;
    UpdateShortMsgPos();
    if (spriteShortBG) spriteShortBG->gameObject().SetActive(true);
    if (spriteBG) spriteBG->gameObject().SetActive(showBG);
    if (boxColBG) boxColBG->SetEnabled(isCollider);
    if (labelShortMsg) labelShortMsg->SetText(std::string(msg));
    waiting_ = false;
    // Comes after SetText because LayOut reads the label's height.
    LayOut();
    isTerminated = false;
    // The earlier run must stop first, or it would drive the same tween and close the window under
    // the new message.
    StopCoroutine("Co_SettingWindow");
    StartCoroutine(Co_SettingWindow(duration), "Co_SettingWindow");
}

void MessageWindow::SetWaiting(bool waiting) {
    if (waiting_ == waiting) return;
    waiting_ = waiting;
    waitClock_ = 0;
    LayOut();
}

// With a text 30 high and the dots on, the box is 30 + 54 + 44 = 128 high, the text sits at y 22
// and the dots at 22 - 15 - 26 = -19, with x at -40, 0 and 40.
void MessageWindow::LayOut() {
    const float textHeight = labelShortMsg ? labelShortMsg->height() : 0;
    const float row = waiting_ ? kWaitRowHeight : 0;
    if (spriteShortBG) spriteShortBG->SetHeight(textHeight + kBoxPadding + row);
    // The text moves up to make room for the dots under it.
    if (trfLabel) trfLabel->localPosition.y = row / 2;
    for (size_t i = 0; i < spriteWaitDots.size(); ++i) {
        platform::UISprite* dot = spriteWaitDots[i];
        if (!dot) continue;
        dot->gameObject().SetActive(waiting_);
        dot->transform().localPosition =
            platform::Vector3((static_cast<float>(i) - 1) * 40, row / 2 - textHeight / 2 - 26, 0);
    }
}

void MessageWindow::Update() {
    if (!waiting_) return;
    waitClock_ += engine().time().deltaTime;
    // One dot after another brightens, a wave every 1.2 s.
    constexpr float kPeriod = 1.2f;
    for (size_t i = 0; i < spriteWaitDots.size(); ++i) {
        if (!spriteWaitDots[i]) continue;
        // Each dot lags the one before by 0.2 s; adding kPeriod keeps the argument of fmod from
        // going negative in the first moments. Dot 0 peaks at 0.3 s (phase 0.25, alpha 1), and in
        // the second half of its period it rests at alpha 0.3.
        const float phase = std::fmod(waitClock_ - static_cast<float>(i) * 0.2f + kPeriod, kPeriod) / kPeriod;
        const float pulse = phase < 0.5f ? std::sin(phase * 2 * 3.14159265f) : 0.0f;
        spriteWaitDots[i]->SetAlpha(0.3f + 0.7f * pulse);
    }
}

void MessageWindow::UpdateShortMsgPos() {
    if (!trfShortMsg) return;
    const PopupManager* popups = PopupManager::Instance();
    const bool popupOpen = popups && popups->uwPopup;
    trfShortMsg->localPosition =
        popupOpen ? platform::Vector3(0, 0, 0) : platform::Vector3(0, kPosWithoutPopup, 0);
}

void MessageWindow::Close() {
    StopAllCoroutines();
    CloseUI();
    if (instance_ == this) instance_ = nullptr;
}

platform::Co MessageWindow::Co_SettingWindow(float _duration) {
    if (tweenAlphaShort) {
        tweenAlphaShort->from = 0;
        tweenAlphaShort->to = 1;
        tweenAlphaShort->duration = kFadeSeconds;
        tweenAlphaShort->ResetToBeginning();
        tweenAlphaShort->PlayForward();
        while (tweenAlphaShort->isPlaying()) co_await platform::NextFrame{};
    }
    // kInfinite stays infinite however much frame time is subtracted, so such a notice leaves the
    // loop only through isTerminated.
    float left = _duration;
    while (!isTerminated && left > 0) {
        co_await platform::NextFrame{};
        left -= engine().time().deltaTime;
    }
    if (tweenAlphaShort) {
        tweenAlphaShort->from = 1;
        tweenAlphaShort->to = 0;
        tweenAlphaShort->duration = kFadeSeconds;
        tweenAlphaShort->ResetToBeginning();
        tweenAlphaShort->PlayForward();
        while (tweenAlphaShort->isPlaying()) co_await platform::NextFrame{};
    }
    CloseUI();
    if (instance_ == this) instance_ = nullptr;
}
