/*
 * Opens the touch overlay and, for the fever, pops notes at random places until told to stop.
 * Opening stores the created window in the shared Instance pointer; the fever variant then calls
 * SettingWindow, which collects each note's tweens and starts the coroutine that replays them. The
 * loop ends once isTerminated is set.
 */
#include "broadcast/ScreenTouchWindow.h"

#include "core/GameManager.h"
#include "core/GetRandomVar.h"
#include "platform/DesignSpace.h"
#include "platform/Engine.h"
#include "platform/TweenAlpha.h"
#include "platform/TweenScale.h"
#include "platform/UILabel.h"
#include "shell/UIManager.h"

void ScreenTouchWindow::OpenWindow() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    platform::GameObject* obj = ui->CreateUI("ScreenTouchWindow", ui->UI_parent);
    Instance = obj ? obj->GetComponent<ScreenTouchWindow>() : nullptr;
}

void ScreenTouchWindow::OpenWindowForFever() {
    OpenWindow();
    if (Instance) Instance->SettingWindow();
}

void ScreenTouchWindow::Awake() {
    Instance = this;
    UI_Window::Awake();
}

void ScreenTouchWindow::OnDestroy() {
    // Cleared only if it still points here, so destroying an old window does not wipe the pointer
    // to a newer one.
    if (Instance == this) Instance = nullptr;
    UI_Window::OnDestroy();
}

void ScreenTouchWindow::SettingWindow() {
    // Must be reset before the coroutine starts, or its loop would end at once.
    isTerminated = false;
    if (labelScreenTouch) labelScreenTouch->gameObject().SetActive(false);
    // Rebuilt in the order of the labels, so one index finds a note and both its tweens. A missing
    // tween keeps its place as null.
    tweenScaleTouchNote.clear();
    tweenAlphaTouchNote.clear();
    for (platform::UILabel* l : labelTouchNote) {
        tweenScaleTouchNote.push_back(l->GetComponent<platform::TweenScale>());
        tweenAlphaTouchNote.push_back(l->GetComponent<platform::TweenAlpha>());
    }
    StartCoroutine(Co_TouchNote(), "Co_TouchNote");
}

platform::Co ScreenTouchWindow::Co_TouchNote() {
    const float interval = 0.15f;
    float countdown = 0;
    std::vector<int32_t> weights(labelTouchNote.size(), 1);
    GameManager* gm = GameManager::Instance();
    // Notes land within 80% of the half-width either side of the centre: a half-width of 500 gives
    // -400 to 400.
    const float rx = 0.8f * ((gm && gm->screenRect.x > 0) ? gm->screenRect.x : platform::kDesignWidth * 0.5f);
    const float ry =
        0.8f * ((gm && gm->screenRect.y > 0) ? gm->screenRect.y : platform::kDesignHeight * 0.5f);
    while (!isTerminated) {
        countdown -= engine().time().deltaTime;
        if (countdown <= 0 && !labelTouchNote.empty()) {
            countdown = interval;
            const auto pick = static_cast<size_t>(GetRandomVar::Cosmetic::Get_RandomIndex(weights));
            // The note just shown gets weight 0, so the next pick is a different one: after note 1
            // of three, the weights are 1, 0, 1.
            for (size_t i = 0; i < weights.size(); ++i) weights[i] = i == pick ? 0 : 1;
            platform::UILabel* note = labelTouchNote[pick];
            note->transform().localPosition = {GetRandomVar::Cosmetic::Range(-rx, rx), GetRandomVar::Cosmetic::Range(-ry, ry), 0};
            note->transform().localEulerAngles = {0, 0, static_cast<float>(GetRandomVar::Cosmetic::Range(-20, 20))};
            note->SetAlpha(1);
            if (platform::TweenScale* s = tweenScaleTouchNote[pick]) {
                s->duration = 0.2f;
                s->ResetToBeginning();
                s->PlayForward();
            }
            if (gm) StartCoroutine(gm->Co_ShakeObject(tweenScaleTouchNote[pick], &note->transform()));
            if (platform::TweenAlpha* a = tweenAlphaTouchNote[pick]) {
                a->from = 1;
                a->to = 0;
                // Fully visible for 0.3 s, then faded over 0.3 s: with a new note every 0.15 s,
                // about four overlap.
                a->delay = 0.3f;
                a->duration = 0.3f;
                a->ResetToBeginning();
                a->PlayForward();
            }
        }
        co_await platform::NextFrame{};
    }
    for (platform::UILabel* l : labelTouchNote) l->SetAlpha(0);
}
