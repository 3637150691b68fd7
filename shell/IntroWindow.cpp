/*
 * Runs the title from logo to main scene in two coroutines. Start points the UI manager at this
 * window's anchors and launches Co_Title, which plays the logo, starts the services and then sets
 * the prompt pulsing. That pulse is what lets OnStartBroadcast go on to Co_GoLive, which resizes
 * the button, loads the scene and closes the window. OnDestroy gives the anchors back.
 */
#include "shell/IntroWindow.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/Global.h"
#include "core/SoundEnum.h"
#include "platform/DesignSpace.h"
#include "platform/Engine.h"
#include "platform/SystemLanguage.h"
#include "platform/TweenAlpha.h"
#include "platform/TweenScale.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"
#include "platform/YieldInstructionCache.h"
#include "shell/LanguageMGR.h"
#include "shell/SoundManager.h"
#include "shell/TitleAnimController.h"
#include "shell/UIManager.h"

namespace {

std::string Word(LOCALIZINGWORD w) {
    const LanguageMGR* words = LanguageMGR::Instance();
    return words ? words->Get_LocalizingWord(w) : std::string();
}

}  // namespace

void IntroWindow::OpenWindow() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->CreateUI("IntroWindow", ui->UI_parent);
}

void IntroWindow::Start() {
    UI_Window::Start();
    if (UIManager* ui = UIManager::Instance()) {
        // An anchor that is not set leaves the manager's current one in place.
        if (trsBaseAnchor) ui->UI_parent = trsBaseAnchor;
        if (trsPopupAnchor) ui->UI_PopupParent = trsPopupAnchor;
    }
    StartCoroutine(Co_Title(), "Co_Title");
}

void IntroWindow::OnDestroy() {
    // Windows opened from now on go under the scene's own anchors again.
    if (UIManager* ui = UIManager::Instance()) {
        // Restores only if an anchor is still this window's own, so anchors that something else
        // has set since are left alone.
        if ((trsBaseAnchor && ui->UI_parent == trsBaseAnchor) || (trsPopupAnchor && ui->UI_PopupParent == trsPopupAnchor))
            ui->RestoreDefaultAnchors();
    }
    UI_Window::OnDestroy();
}

platform::Co IntroWindow::Co_Title() {
    co_await platform::YieldInstructionCache::WaitForSeconds(0.1f);

    if (labelMSG) labelMSG->SetText(Word(LOCALIZINGWORD::UI_BROADCAST_START));
    const std::string locale = systemLanguage ? systemLanguage->LocaleName() : std::string();
    platform::GameObject* logoObj = engine().Instantiate(TitleAnimController::ResourceForLocale(locale), titleParent);
    if (logoObj) {
        logoObj->transform().localScale = {kLogoScale, kLogoScale, kLogoScale};
        logoObj->transform().localPosition = platform::Vector3::Zero();
        logo_ = logoObj->GetComponent<TitleAnimController>();
        // Waits for the whole animation, so a slow service start cannot make it stutter. Without a
        // logo the sequence simply goes on.
        if (logo_) co_await logo_->Co_TitltAnimation();
    }

    co_await platform::NextFrame{};
    platform::GameObject* plugins = &gameObject();
    if (GameManager* gm = GameManager::Instance()) plugins = &gm->gameObject();
    // Runs all four rounds even with fewer starters: with two, the last two rounds only let a
    // frame pass. Starters past the fourth are not run. The first round needs no wait of its own,
    // as one was just made.
    for (int i = 0; i < kPluginCount; ++i) {
        if (i > 0) co_await platform::NextFrame{};
        if (i < static_cast<int>(pluginStarters.size()) && pluginStarters[static_cast<size_t>(i)])
            pluginStarters[static_cast<size_t>(i)](*plugins);
    }

    co_await platform::NextFrame{};
    if (labelMSG && labelMSG->transform().parent()) labelMSG->transform().parent()->gameObject().SetActive(true);
    if (tweenAlphaLine) {
        tweenAlphaLine->ResetToBeginning();
        tweenAlphaLine->PlayForward();
    }
    if (tweenScaleMsg) {
        tweenScaleMsg->ResetToBeginning();
        tweenScaleMsg->PlayForward();
    }
}

void IntroWindow::OnStartBroadcast() {
    // The screen's top-right corner in this window's units: the fever notes and automatic
    // taps place themselves inside it.
    if (GameManager* gm = GameManager::Instance()) {
        const platform::DesignPoint corner = platform::WorldFromDesign(platform::kDesignWidth, 0);
        gm->screenRect = transform().InverseTransformPoint({corner.x, corner.y, 0});
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->AddSound_Effect(SOUNDENUM::EFFECTS::S_UI_EFF_CLICK, false);

    // The pulse is the gate: a tap before it plays gets the click sound and the corner update but
    // starts nothing.
    if (!tweenScaleMsg || !tweenScaleMsg->isPlaying()) return;
    // Stopping the pulse also shuts that gate to further taps. The scale is reset because the
    // pulse can stop at any size.
    tweenScaleMsg->SetEnabled(false);
    tweenScaleMsg->transform().localScale = platform::Vector3::One();
    if (labelMSG) labelMSG->SetText(Word(LOCALIZINGWORD::UI_BROADCAST_STARTING));
    if (spriteBroadcast) spriteBroadcast->spriteName = "ui_title_button_2";
    StartCoroutine(Co_GoLive(), "Co_GoLive");
}

platform::Co IntroWindow::Co_GoLive() {
    for (;;) {
        co_await platform::NextFrame{};
        if (!spriteBroadcast) break;
        const float step = kButtonGrowPerSecond * engine().time().deltaTime;
        const float w = spriteBroadcast->width();
        // Moves towards the target from either side without passing it. A 0.016 second frame gives
        // a step of 16, so 740 becomes min(749, 756) = 749. The clamp returns the constant itself,
        // which is why the exact comparison below can end the loop.
        const float next = w < kLiveButtonWidth ? std::min(kLiveButtonWidth, w + step) : std::max(kLiveButtonWidth, w - step);
        spriteBroadcast->SetWidth(next);
        if (next == kLiveButtonWidth) break;
    }
    if (GameManager* gm = GameManager::Instance()) {
        gm->LoadScene(Global::SCENE_MAIN);
    } else {
        engine().scenes().LoadScene(Global::SCENE_MAIN);
    }
    CloseUI();
}
